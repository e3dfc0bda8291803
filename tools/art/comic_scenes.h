// comic_scenes.h — the scene table of the story pictures: one row per panel.
//
// A row names its picture (art/comic/NAME.png), the setting, the light and
// the framing, and three columns of actors drawn in this order: what stands
// behind the people, the people and beasts with their poses, and what comes
// in front of them (props, effects). An actor is written
//     kind[.pose][+item][:mood]@x,y[*scale][<][!]
// where (x, y) is the anchor in art px of the 220 × 147 panel (the feet, the
// foot of a prop), scale 1 is a grown man about 90 px tall, '<' faces left,
// '~' stands waist-deep in water and '!' marks the intro's speaker, whose head must be where the comic
// points the bubble's tail (the beauty comics' speakers are found by kind).
// The generator fails the build when a picture a story needs has no row,
// so this table and the stories below stay in step; a test that links the
// model checks the stories against the tales themselves.
//
// A story varies its framing like a storyteller: no two of its panels share
// both setting and framing.
#pragma once

namespace art::comic {

// One panel as seven strings filled by position. All seven fields have the same type, so two
// swapped columns still compile and simply draw in the wrong layer or name the wrong setting; keep
// to the column headings above the rows. A column with nothing to draw still gets its own entry,
// because leaving it out would shift the later ones forward. The pointers refer to string
// literals, which live for the whole program, so nothing here is owned or freed. TITLE uses the
// same struct on a much larger canvas, so what an anchor such as 104,338 means depends on which
// picture the row describes.
struct SceneRow {
    // The key that links a row to whatever needs it, so it must match the derived name exactly.
    // There are three patterns: c1 to c6 for the intro, "bc_" plus an entry of BEAUTY_IDS ("marya"
    // gives bc_marya), and prefix, underscore and panel number for STORIES. For example {"d_pero",
    // 6} asks for d_pero_1 up to d_pero_6. Change an id or a prefix and every row built from it
    // has to be renamed with it. Keep names unique, since each one also names a picture file.
    const char* name;
    // The place, chosen apart from the light and the framing. Together with the framing it must be
    // unique within a story; a change of light alone does not make two panels differ enough. The
    // yarn tale shows the usual way round this: d_klubok_6 and d_klubok_7 both use "clearing", but
    // one is wide and the other close. When adding a panel, compare this pair with every other row
    // of the same prefix, not just with its neighbours, because stories come back to a place
    // later, as d_skatert does with "village_edge" in panels 1 and 7.
    const char* set;
    // Not implied by the setting, so it has to be stated in each row. The same "izba" is lit
    // "inside" in a1_in_4 and d_skatert_2 but "day" in d_gusli_6, and "yaga_hut" goes from "snow"
    // to "dusk" between d_klubok_4 and d_klubok_5. The rows set in "winter" all pair it with
    // "snow", yet "snow" is not tied to that setting either. Nine words are in use: water, fire,
    // day, dusk, night, dark, gold, snow and inside.
    const char* light;
    // One of "wide", "medium" or "close". The actors' own scales are chosen to go with it, so
    // changing the framing normally means rescaling and moving the actors too. Taking a grown man
    // at 90 px, Ilya in a3_in_1 (wide, 0.5) is about 45 px tall, in a1_in_4 (medium, 1.2) about
    // 108 px, and in d_pero_6 (close, 1.6) about 144 px. In that last panel his feet are at y 176,
    // below the 147 px panel, which puts his head near y 32 and crops the legs.
    const char* frame;
    // Drawn first, so the cast covers it. Actors are separated by spaces, and one actor's text
    // therefore holds none. An object the cast stands in, sits on or rides goes here with an
    // anchor matched to theirs: in d_sapogi_3 the stump at 90,146 lies under the sitter at 92,146,
    // and in a2_in_3 the horse at 150,140 carries the rider at 152,127, 13 px higher. An object
    // can also be split over two columns. In c1 the chest's lid is here and its box in front, both
    // at 118,122*2, with Koshchei between them, so move both halves together.
    const char* back;
    // Taking "ilya.wave+none:smile@53,124*1.2" apart gives the kind ilya, pose wave, item none,
    // mood smile, feet at 53,124 and a height of about 108 px, so the head is near y 16. Two items
    // are joined with an ampersand, as in "ilya.hold_up+kladenets&axe:proud". In the rows the
    // marks ! and ~ stand just before the @, after the mood if there is one, while < closes the
    // actor after the scale. Each of c1 to c6 marks exactly one actor with !, and that actor's
    // position and scale cannot change without checking where the bubble's tail lands.
    const char* cast;
    // Drawn last, over everyone, so this column is about depth and not about what kind of thing an
    // actor is. Beasts and people appear here too, such as the fish in c1 and the running leshaks
    // in d_sapogi_3. In a3_out_4 the table stands at y 144, lower than the feasters' feet at y
    // 128, and so covers their legs; moved to the back column it would be covered by them instead.
    // Things that belong together are placed by matching anchors, as with the table at 104,150 and
    // the cloth at 104,122 laid on it in d_skatert_2.
    const char* front;
};

// The picture stories of the game and their lengths: a curiosity's tale is
// "d_" + its id, a chapter's the chapter key; panel k is PREFIX_k from 1.
struct StoryRow { const char* prefix; int lines; };

// The counts add up to 96 panels: 60 for the nine curiosities and 36 for the eight chapter
// openings and endings. Each count must equal the number of rows in SCENES with that prefix,
// numbered from 1 without gaps. To lengthen a tale, raise its count and add the row with the next
// number in the same change; raising d_pero to 7 calls for a d_pero_7. The curiosities come first
// here but last in SCENES, so rows are matched by name and never by position. The intro and the
// beauty comics have no entry in this table.
inline constexpr StoryRow STORIES[] = {
    // prefix        lines
    {"d_skatert",    8},
    {"d_pero",       6},
    {"d_sapogi",     6},
    {"d_klubok",     7},
    {"d_kolco",      6},
    {"d_yabloki",    6},
    {"d_voda",       7},
    {"d_gusli",      7},
    {"d_mech",       7},
    {"a1_in",        5},
    {"a1_out",       4},
    {"a2_in",        4},
    {"a2_out",       4},
    {"a3_in",        5},
    {"a3_out",       5},
    {"a4_in",        4},
    {"a4_out",       5},
};

// The beauties whose comic shows her freed: "bc_" + id.
inline constexpr const char* BEAUTY_IDS[] = {"lyagushka", "vasilisa", "marya", "zabava", "lebed",
                                             "snegurochka", "nesmeyana", "hozyaika", "morevna", "elena"};

// The array takes its size from its rows: 6 for the intro, 10 for the beauties and 96 for STORIES,
// 112 in all. The beauty rows share one composition, with the split tree at 160,146*2.2 and the
// woman at 162,118*1.35 facing left, so her feet are 28 px above the foot of the tree and she
// appears to stand on its stump; change one of these numbers and the others need to follow.
// Anchors may lie outside the panel on purpose: Koshchei in a1_out_3 has his feet at y 184 and, at
// scale 1.9, his head near y 13, which leaves only his upper body in view.
inline constexpr SceneRow SCENES[] = {
    // name             setting          light     frame     behind                                                    people and beasts                                                                                   in front
    // ---- the intro -------------------------------------------------------------------------------------------------------------------------------------------------------------------
    {"c1",              "riverbed",      "water",  "close",  "chest.lid_ajar@118,122*2",                                "koshchei.grip:grin!@141,124*0.9<",                                                                 "chest.box@118,122*2 fish.swim@34,52 fish.swim@200,96*0.7< halo.soft:green@138,62*0.8"},
    {"c2",               "river",         "dusk",   "medium", "boat@92,104*0.8 magic@160,78*0.55",                       "rybak2.pull+net@18,137*0.92 rybak.hands_up:fear!@50,129 koshchei.laugh@162,112*0.8<",               "chest.box@160,136*1.1 net@160,137*1.1"},
    {"c3",              "field",         "dusk",   "medium", "sprout.small@86,140*1.3",                                 "koshchei.pour+flask_dark!@136,141*1.3<",                                                          "drops@97,117*0.5"},
    {"c4",               "dark_plain",    "night",  "wide",   "",                                                        "kievlyanka.cry@150,132*0.85< kievlyanin.spread:wonder!@181,136<",                                   ""},
    {"c5",               "kiev_ashes",    "fire",   "medium", "",                                                        "kievlyanka.cry@36,132*0.8 knyaz.spread:sad!@103,137*1.1 kievlyanin.think@186,133*0.85<",            "embers@110,96"},
    {"c6",              "field_edge",    "dusk",   "medium", "",                                                        "ilya.march!@38,130*1.15",                                                                           ""},
    // ---- the beauty comics: she steps off the stump of her tree -------------------------------------------------------------------------------------------------------------------------
    {"bc_lyagushka",     "clearing",      "day",    "medium", "split_tree.aspen@160,146*2.2",                            "ilya.scratch+none:wonder@53,124*1.2 lyagushka.stand+arrow:smile@162,118*1.35<",                    "frog.skin@122,142*1.4 sparkle@166,64"},
    {"bc_vasilisa",      "field",         "dusk",   "medium", "split_tree.alder@160,146*2.2",                            "ilya.stand:wonder@53,124*1.2 vasilisa.offer+book:smile@162,118*1.35<",                             "sparkle_gold@164,60"},
    {"bc_marya",         "clearing_birch", "day",    "medium", "split_tree.oak_embroidered@160,146*2.2",                  "ilya.think+none@53,124*1.2 marya.offer+towel:smile@162,118*1.35<",                                 "sparkle@164,64"},
    {"bc_zabava",        "birch",         "day",    "medium", "split_tree.birch@160,146*2.2",                            "ilya.wave+none:smile@53,124*1.2 zabava.wave:smile@162,118*1.35<",                                  "sparkle@164,60"},
    {"bc_lebed",         "river",         "day",    "medium", "split_tree.aspen@160,146*2.2",                            "ilya.shade+none:wonder@53,124*1.2 lebed.stand:smile@162,118*1.35<",                                 "feathers:white@140,70*1.1"},
    {"bc_snegurochka",   "winter",        "snow",   "medium", "split_tree.ice@160,146*2.2",                              "ilya.cross+none:strain@53,124*1.2 snegurochka.stand:smile@162,118*1.35<",                          "snow@110,70 ice_shards@160,146*1.2"},
    {"bc_nesmeyana",     "bryn",          "day",    "medium", "split_tree.birch@160,146*2.2",                            "ilya.strike:grin@43,121*1.2 nesmeyana.laugh:laugh@162,118*1.35<",                                  "chips@120,110*0.5 tears@176,40*0.5"},
    {"bc_hozyaika",      "clearing_bryn", "day",    "medium", "tree.tree_gems@200,114 split_tree.malachite@160,146*2.2", "ilya.look_up+none:wonder@53,124*1.2 hozyaika.give+lizard:smile@162,118*1.35<",                     "sparkle_green@150,60"},
    {"bc_morevna",       "bryn",          "dusk",   "medium", "split_tree.pine@160,146*2.2",                             "ilya.spread+none:talk@53,124*1.2 morevna.point+sword:angry@162,118*1.35<",                         ""},
    {"bc_elena",         "bryn",          "gold",   "medium", "split_tree.oak@160,146*2.2",                              "ilya.stand+none:wonder@53,124*1.2 elena.stand:smile@162,118*1.35<",                                 "axe_ground@70,140*1.2 halo.soft@160,50*1.2 sparkle_gold@150,60"},
    // ---- chapter I: the field by Karacharovo -------------------------------------------------------------------------------------------------------------------------------------------
    {"a1_in_1",         "clearing",      "night",  "medium", "",                                                        "koshchei.cast:grin@70,140*1.15",                                                                  "magic@152,64*1.1 sparkle_green@150,62"},
    {"a1_in_2",         "forest_sea",    "night",  "wide",   "",                                                        "",                                                                                                 ""},
    {"a1_in_3",         "kiev_ashes",    "dusk",   "wide",   "",                                                        "kievlyanin.spread:sad@62,134*0.62 kievlyanka.cry@82,135*0.58",                                    "raven.perch@150,108*0.8<"},
    {"a1_in_4",         "izba",          "inside", "medium", "",                                                        "ilya_home.hold_up+axe:shout@124,140*1.2",                                                         "shout@140,30*0.8"},
    {"a1_in_5",         "river_town",    "day",    "wide",   "log_float@76,112 log_float@120,106*0.8 log_float@160,101*0.6", "ilya.throw+log@36,136*0.85",                                                                 ""},
    {"a1_out_1",        "field",         "day",    "wide",   "fallen.giant_iva@104,130",                                "ilya.stand:calm@190,134*0.62<",                                                                   "wind@90,60 leaves@100,70"},
    {"a1_out_2",         "sloboda",       "day",    "wide",   "",                                                        "plotnik.chop@50,134*0.62 plotnik2.raise@98,132*0.6< kievlyanka.walk+basket@150,137*0.6",            "stall@192,136*0.8"},
    {"a1_out_3",        "hollow",        "dark",   "close",  "",                                                        "koshchei.fists:angry@122,184*1.9<",                                                               ""},
    {"a1_out_4",        "road",          "day",    "medium", "",                                                        "ilya.march@108,138*1.0",                                                                          ""},
    // ---- chapter II: the birch wood by Murom ---------------------------------------------------------------------------------------------------------------------------------------------
    {"a2_in_1",         "birch",         "day",    "wide",   "",                                                        "ilya.think@108,134*0.6",                                                                          ""},
    {"a2_in_2",         "birch",         "night",  "close",  "enchanted.devica@112,164*1.55",                           "",                                                                                                 "tears@120,70*0.7"},
    {"a2_in_3",         "road",          "day",    "medium", "horse.trot@150,140*1.0<",                                 "ilya.wave+none:smile@48,140*1.0 alesha.ride:smile@152,127*1.0<",                                  ""},
    {"a2_in_4",         "kiev_gate",     "day",    "medium", "",                                                        "knyaz.point:talk@60,138*1.0 ilya.march@150,128*0.7 alesha.walk@176,127*0.66",                      ""},
    {"a2_out_1",        "birch",         "day",    "wide",   "fallen.giant_bereza@122,128",                             "ilya.stand@40,134*0.6 alesha.hands_up:joy@60,135*0.57",                                           "catkins@120,70"},
    {"a2_out_2",        "birch",         "day",    "medium", "split_tree.birch@70,142*0.9 split_tree.birch@160,142*0.9","devica.walk:smile@76,135*1.0 devica2.stand:smile@154,135*1.0<",                                  "songbird.sing@30,60 songbird.fly@190,40< notes@110,50*0.8"},
    {"a2_out_3",        "winter",        "snow",   "medium", "",                                                        "ilya.flex:proud@110,140*1.2",                                                                     "sparkle_ice@110,80 snow@110,70"},
    {"a2_out_4",        "field_edge",    "dusk",   "close",  "",                                                        "ilya.stand@48,178*1.7 alesha.point+none:talk@132,176*1.7",                                             ""},
    // ---- chapter III: the Bryn woods -------------------------------------------------------------------------------------------------------------------------------------------------------
    {"a3_in_1",         "bryn",          "dusk",   "wide",   "",                                                        "ilya.stand@110,138*0.5",                                                                          ""},
    {"a3_in_2",         "clearing_bryn", "day",    "medium", "tree.tree_iron@40,118 tree.tree_stone@182,116 tree.tree_gems@112,104", "ilya.look_up:wonder@100,142*1.1",                                                   "sparkle@110,60"},
    {"a3_in_3",         "bryn",          "day",    "medium", "",                                                        "volkh.stand@50,140*1.05 wolf.stand@82,143 dobrynya.stand@178,140*1.05< ilya.wave+none:smile@128,138<", ""},
    {"a3_in_4",         "oaks",          "dusk",   "wide",   "",                                                        "solovey.whistle@112,50*0.55",                                                                     "wind@60,70 leaves@60,80"},
    {"a3_in_5",         "oaks",          "dusk",   "close",  "",                                                        "ilya.shoulder:grin@50,172*1.6 solovey.shout:angry@150,76*0.8<",                                   ""},
    {"a3_out_1",        "oaks_fall",     "day",    "wide",   "",                                                        "ilya.strike@44,138*0.7",                                                                          "dust@150,120 chips@150,100"},
    {"a3_out_2",        "bryn",          "day",    "medium", "",                                                        "ilya.akimbo+none:grin@62,140*1.15 solovey.sprawl:shout@150,142",                                  "feathers@150,90"},
    {"a3_out_3",        "bryn",          "dusk",   "close",  "",                                                        "ilya.cross+none:proud@56,180*1.7 solovey.plead@166,176*1.5<",                                     ""},
    {"a3_out_4",        "terem",         "inside", "medium", "",                                                        "alesha.laugh+none@50,128*0.85 knyaz.hold_up+cup:joy@110,128*0.95 kievlyanka.stand:smile@170,128*0.85<", "table@110,144*1.3 feast@110,118*1.1"},
    {"a3_out_5",        "dark_plain",    "dark",   "wide",   "",                                                        "dobrynya.stand@24,139*0.53 ilya.stand@42,138*0.55 alesha.point@62,139*0.52 volkh.stand@82,140*0.52", ""},
    // ---- chapter IV: Чернокорень ---------------------------------------------------------------------------------------------------------------------------------------------------------
    {"a4_in_1",         "tree_section",  "dark",   "wide",   "",                                                        "",                                                                                                 "raven.perch@62,52*0.6 raven.fly@172,26*0.6<"},
    {"a4_in_2",         "clearing_bryn", "dusk",   "medium", "",                                                        "svyatogor.walk:grin@116,144*1.45 ilya.look_up:wonder@40,142*0.85 alesha.look_up:wonder@196,142*0.8<", "cracks@116,145"},
    {"a4_in_3",          "hollow",        "dark",   "medium", "",                                                        "koshchei.hands_up:laugh@86,132*1.05",                                                               "egg.glow@168,126*1.2"},
    {"a4_in_4",          "final_tree",    "dark",   "medium", "",                                                        "ilya.strike:shout@80,142*1.2",                                                                      "bang@128,100 echo@134,100*1.2"},
    {"a4_out_1",        "final_fall",    "day",    "wide",   "",                                                        "ilya.hands_up:joy@40,137*0.5 alesha.hands_up:joy@58,138*0.47",                                    ""},
    {"a4_out_2",        "final_tree",    "dusk",   "close",  "egg.broken@60,142*2",                                     "koshchei.stand:crumble@150,190*1.8<",                                                             "dust@150,100"},
    {"a4_out_3",        "clearing",      "gold",   "wide",   "",                                                        "ilya.hands_up:joy@110,137*0.7",                                                                   "songbird.fly@60,40 songbird.fly@170,30< sparkle_gold@110,60"},
    {"a4_out_4",        "kiev",          "gold",   "wide",   "",                                                        "",                                                                                                 "notes@110,30*0.8"},
    {"a4_out_5",         "stove_top",     "inside", "close",  "",                                                        "ilya_home.lie@112,88*1.2 cat.sleep@196,88*1.3<",                                                    "zzz@150,30*1.3"},
    // ---- the tablecloth ----------------------------------------------------------------------------------------------------------------------------------------------------------------------
    {"d_skatert_1",     "village_edge",  "day",    "medium", "",                                                        "babka.offer+skatert:smile@150,140*1.15<",                                                         ""},
    {"d_skatert_2",      "izba",          "inside", "close",  "",                                                        "babka.hands_up+none:joy@178,150*1.25<",                                                             "table.bare@104,150*1.4 skatert.spread@104,122*1.25 sparkle_gold@100,96"},
    {"d_skatert_3",     "final_tree",    "dusk",   "medium", "",                                                        "koshchei.point:grin@60,142*1.2",                                                                  "raven.fly@130,60*1.2 raven.fly@170,40 raven.glide@198,70*0.9"},
    {"d_skatert_4",     "sky",           "day",    "wide",   "",                                                        "raven.fight@80,50*1.4 raven.fight@118,44*1.4<",                                                   "skatert.fall@100,104*1.2 pies@100,90*0.8"},
    {"d_skatert_5",      "treetop",       "day",    "close",  "",                                                        "",                                                                                                  "skatert.hang@150,100*1.4 wind@70,60"},
    {"d_skatert_6",     "clearing",      "day",    "medium", "tree.alder@150,130",                                      "ilya.look_up:wonder@100,142*1.2",                                                                 "skatert.fall@108,30*1.0 speed@116,6*0.4"},
    {"d_skatert_7",      "village_edge",  "day",    "close",  "",                                                        "ilya.offer+skatert:smile@54,178*1.6 babka.wave+none:smile@170,168*1.5<",                            ""},
    {"d_skatert_8",      "clearing",      "day",    "wide",   "tree.pile10@196,128 stump_big@150,132*0.7 coins@176,136", "ilya.sit:smile@100,134*0.9 hauler@130,139 bobr@56,138 dyatel@150,118",                              "skatert.spread@104,142*1.0"},
    // ---- the firebird's feather ----------------------------------------------------------------------------------------------------------------------------------------------------------
    {"d_pero_1",        "garden",        "night",  "wide",   "goldtree@150,134",                                        "",                                                                                                 "halo@150,56*1.1 firebird.perch@152,52*0.95"},
    {"d_pero_2",         "garden",        "night",  "medium", "",                                                        "storozh.doze@70,140*1.1 dog.cover@124,142",                                                         "zzz@84,42*0.7 halo@206,58*1.2 firebird.perch@212,64*0.8<"},
    {"d_pero_3",         "garden",        "night",  "close",  "stump_big.bread@132,162*1.4",                             "ilya.reach+none@76,178*1.5",                                                                        ""},
    {"d_pero_4",        "garden_corner", "night",  "medium", "stump_big.bread@124,142",                                 "ilya.sneak@40,142",                                                                               "halo@130,104 firebird.wonder@130,120*0.8<"},
    {"d_pero_5",         "sky",           "dusk",   "wide",   "",                                                        "",                                                                                                  "firebird.fly@80,50*0.9< feather_fall@150,104"},
    {"d_pero_6",        "clearing",      "day",    "close",  "",                                                        "ilya.hold_up+feather:joy@90,176*1.6",                                                             "firebird.fly@176,30*0.6"},
    // ---- the seven-league boots ----------------------------------------------------------------------------------------------------------------------------------------------------------
    {"d_sapogi_1",      "swamp",         "day",    "medium", "",                                                        "leshak.pull:angry@88,140*1.3 leshak.pull:angry@136,140*1.3< leshak.hands_up:shout@176,136*1.0<",   "boots@112,122*1.2"},
    {"d_sapogi_2",       "swamp",         "day",    "wide",   "tree.oak@196,84",                                         "ilya.point+none:talk@50,134*0.75 leshak.look_up@90,136*0.8< leshak.stand@104,137*0.75< leshak.look_up@118,136*0.8<", ""},
    {"d_sapogi_3",      "road",          "day",    "close",  "stump_big@90,146*1.3",                                    "ilya_red.sit:grin@92,146*1.3",                                                                    "leshak.run@180,96*0.5 leshak.run@198,94*0.45"},
    {"d_sapogi_4",      "field",         "day",    "wide",   "tree.oak@172,112",                                        "leshak.run@26,128*0.38 leshak.run@40,126*0.4 leshak.run@58,127*0.4 ilya_red.stride@150,132*0.8",  "speed@92,110"},
    {"d_sapogi_5",      "clearing",      "day",    "close",  "tree.oak@110,120",                                        "leshak.laugh:laugh@70,168*1.7 leshak.laugh:laugh@150,170*1.6<",                                   ""},
    {"d_sapogi_6",      "clearing_birch","day",    "wide",   "",                                                        "ilya_red.run:grin@120,134*0.8",                                                                   "speed@60,100"},
    // ---- the magic ball of yarn --------------------------------------------------------------------------------------------------------------------------------------------------------
    {"d_klubok_1",      "yaga_in",       "inside", "medium", "prialka@118,142*1.3",                                     "yaga.spin@152,142*1.2<",                                                                          "cat.sleep@40,142 halo.soft@112,80*0.6"},
    {"d_klubok_2",      "yaga_in",       "inside", "close",  "",                                                        "yaga.offer+ball:grin@120,178*1.7<",                                                               "halo@104,96*0.8"},
    {"d_klubok_3",      "winter",        "snow",   "medium", "tree.pihtochka@150,134 tree.spruce@190,126 tree.birch_young@36,128", "ilya.scratch+none:puzzled@100,142*1.15",                                                 ""},
    {"d_klubok_4",      "yaga_hut",      "snow",   "wide",   "woodpile@54,134*0.8",                                     "ilya.chop@86,136*0.7",                                                                            "block@100,136*0.7 chips@100,120*0.5"},
    {"d_klubok_5",      "yaga_hut",      "dusk",   "medium", "",                                                        "ilya.offer+none@70,142*1.1 yaga.give+ball:smile@150,140<",                                        ""},
    {"d_klubok_6",      "clearing",      "dusk",   "wide",   "stump_big@50,130*0.7 stump_big@116,124*0.6 stump_big@172,134*0.75", "",                                                                                      "thread@110,128*0.9 ball@194,134"},
    {"d_klubok_7",      "clearing",      "day",    "close",  "",                                                        "ilya.hold_up+ball:joy@100,176*1.6",                                                               "thread@134,142*0.9"},
    // ---- the ring of the water spirit --------------------------------------------------------------------------------------------------------------------------------------------------
    {"d_kolco_1",        "river",         "day",    "medium", "snag@116,124",                                            "vodyanoy.sit_hold+ring:smile@116,118*1.05<",                                                        "ripple@118,120 sparkle_gold@92,84*0.35"},
    {"d_kolco_2",       "river",         "day",    "close",  "log_float@60,150*1.6",                                    "vodyanoy.cry:angry~@150,196*1.7<",                                                                 "bonk@150,64*1.1 ripple@150,146*1.5"},
    {"d_kolco_3",       "river",         "dusk",   "wide",   "log_float@40,104*0.6 log_float@70,98*0.5",                "vodyanoy.throw:angry~@160,132*0.85<",                                                              "ripple@160,108*0.9 ring_arc@100,80"},
    {"d_kolco_4",       "sloboda",       "day",    "medium", "frame_hut@130,138",                                       "plotnik.chop@80,140*0.95 plotnik2.raise@178,140*0.95<",                                           "log_ring@52,141 sparkle_gold@52,124*0.5"},
    {"d_kolco_5",       "bank",          "day",    "medium", "",                                                        "ilya_bare.bow+none@70,142*1.1 vodyanoy.wave:smile~@166,150*1.1<",                                      "bonk@166,66*0.6 ripple@166,118*1.2"},
    {"d_kolco_6",       "kiev",          "day",    "close",  "",                                                        "ilya.hold_up+ring:joy@90,178*1.6",                                                                ""},
    // ---- the apples of youth -----------------------------------------------------------------------------------------------------------------------------------------------------------
    {"d_yabloki_1",     "far_garden",    "day",    "wide",   "magic_apple@120,132",                                     "",                                                                                                 "sparkle_gold@120,60"},
    {"d_yabloki_2",     "apple_branch",  "day",    "close",  "",                                                        "",                                                                                                 "sparkle_gold@110,80"},
    {"d_yabloki_3",     "far_garden",    "dusk",   "medium", "magic_apple@150,140",                                     "tetka.stand+broom:angry@80,142*1.15",                                                             ""},
    {"d_yabloki_4",     "road",          "day",    "medium", "",                                                        "ilya.walk@40,140*0.95 tetka.spread:fear@120,140*1.05",                                            "basket.broken@150,140 apples.red@150,142"},
    {"d_yabloki_5",     "far_garden",    "day",    "close",  "",                                                        "ilya_bare.offer+helmet_apples:smile@60,176*1.6 tetka.give+apple:smile@166,170*1.5<",              ""},
    {"d_yabloki_6",     "clearing",      "day",    "close",  "",                                                        "ilya.bite+apple:grin@100,176*1.6",                                                                "sparkle_gold@100,70"},
    // ---- the water of life and death ---------------------------------------------------------------------------------------------------------------------------------------------------
    {"d_voda_1",        "ravine",        "day",    "wide",   "",                                                        "",                                                                                                 "sparkle_ice@80,110*0.5 sparkle@140,110*0.5"},
    {"d_voda_2",        "ravine",        "day",    "close",  "flower@110,140*1.5",                                      "",                                                                                                 "sparkle@110,100*0.8"},
    {"d_voda_3",        "ravine",        "dusk",   "medium", "snag_branch@190,40",                                      "old_raven.perch@180,44*1.6<",                                                                     ""},
    {"d_voda_4",        "clearing",      "day",    "medium", "",                                                        "ilya.kneel@70,142*1.1 old_raven.snared@130,142*1.3<",                                             ""},
    {"d_voda_5",         "bryn",          "day",    "medium", "",                                                        "ilya.offer+none:smile@60,142*1.1 old_raven.carry@166,36*1.5<",                                      ""},
    {"d_voda_6",         "clearing",      "day",    "close",  "",                                                        "ilya.hold_up+flasks:grin@90,180*1.6",                                                               "streams@104,40*1.1 halo@102,88*0.7 sparkle_gold@102,88*0.5"},
    {"d_voda_7",        "clearing",      "day",    "wide",   "tree.oak@150,120",                                        "ilya.strike:shout@110,136*0.8",                                                                   "bang@140,96*0.6 old_raven.perch@196,70*0.8<"},
    // ---- Sadko's gusli -----------------------------------------------------------------------------------------------------------------------------------------------------------------
    {"d_gusli_1",       "sea",           "day",    "medium", "boulder@70,142*0.9",                                      "sadko.sit_play@72,134*1.1",                                                                       "notes@110,60"},
    {"d_gusli_2",        "sea",           "day",    "close",  "",                                                        "sadko.look_up+none:wonder@46,176*1.5 morskoy.give+gusli:smile@150,196*1.7<",                        "ripple@150,150*2"},
    {"d_gusli_3",       "terem",         "inside", "close",  "",                                                        "ilya.strike:gilded@160,120*0.8< sadko.play:smile@70,176*1.6",                                     "notes@120,50"},
    {"d_gusli_4",       "terem",         "inside", "medium", "",                                                        "knyaz.point:talk@60,140*1.05 sadko.think+none@160,140*1.05<",                                          ""},
    {"d_gusli_5",       "terem",         "inside", "wide",   "",                                                        "kievlyanka.hands_up:joy@50,136*0.7 sadko.play:joy@110,138*0.8 kievlyanin.wave:joy@170,136*0.7< alesha.laugh@196,136*0.7<", "shake@110,70 notes@110,50"},
    {"d_gusli_6",        "izba",          "day",    "medium", "bench@158,140*1.2",                                       "sadko.walk+none@112,140*0.9<",                                                                      "gusli@158,123*1.2 sparkle@158,110*0.5"},
    {"d_gusli_7",       "winter",        "snow",   "close",  "",                                                        "ilya.sit_play+gusli:smile@100,176*1.5",                                                           "notes@140,60 sparkle_ice@100,70"},
    // ---- the sword-kladenets -----------------------------------------------------------------------------------------------------------------------------------------------------------
    {"d_mech_1",        "underground",   "dark",   "wide",   "",                                                        "",                                                                                                 "sword_ground.lying@110,110*1.5 halo.soft:blue@110,108*0.9"},
    {"d_mech_2",        "mountains",     "dusk",   "wide",   "anvil@110,130*1.2",                                       "kuznec.hammer@76,130*0.95 kuznec.hammer@150,130*0.9<",                                            "sparkle_gold@110,100*0.6"},
    {"d_mech_3",        "final_tree",    "dusk",   "medium", "",                                                        "koshchei.push:grin@110,142*1.05",                                                                 "boulder@150,142*1.1"},
    {"d_mech_4",        "underground",   "dark",   "close",  "",                                                        "",                                                                                                 "boulder@100,46*1.3 sword_ground.up@130,90*1.5 halo.soft:blue@130,70*0.8"},
    {"d_mech_5",        "clearing_bryn", "dusk",   "medium", "",                                                        "nastasya.lift+kladenets:strain@110,142*1.2",                                                      ""},
    {"d_mech_6",        "bryn",          "day",    "medium", "",                                                        "ilya.hold_up+kladenets&axe:proud@110,142*1.2",                                                    "sparkle@110,60"},
    {"d_mech_7",        "clearing",      "day",    "wide",   "tree.oak@40,112 tree.birch@120,108 tree.alder@190,112",   "svyatogor.raise@30,136*0.75 dobrynya.strike@90,134*0.65 ilya.strike+kladenets@150,136*0.7 alesha.chop@200,135*0.62<", ""},
};

// The title picture behind «Чернокорень» (art/title_bg.png), composed the
// same way on the 240 × 427 screen: Ilya on the path, the black tree ahead.
inline constexpr SceneRow TITLE = {
    "title_bg", "title", "night", "wide", "halo.soft@106,290*0.9", "ilya.shoulder@104,338*1.4", ""};

}  // namespace art::comic
