// comic_sheets.cpp — contact sheets of the story pictures' pieces, for the
// people who draw them: every look standing side by side, Ilya in every
// pose, the creatures and props, and every setting in every framing.
//
// Not game data: it runs only when KOREN_ART_SHEETS names a folder, e.g.
//   KOREN_ART_SHEETS=build-x/sheets koren-art --src art-src --out build-x/data --only comic_sheets
// (the finished panels beside their captions are the gallery's comic
// sheets, tools/gallery/comic_sheets.cpp, which can read the stories).
// Labels use the interface font when the data folder already holds it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "comic_kit.h"
#include "palette.h"
#include "sheet_label.h"

namespace {

using namespace art;
using namespace art::comic;

// Draws labelled grids of figures, props and settings and saves each grid as a PNG. Once the
// output folder is known, the registered step fills one reusable list of label and actor pairs per
// sheet and hands it to row_sheet, which draws every actor into its own cell. The put helper
// shifts a piece by its own anchor, so the anchor and not the picture's corner lands on the given
// point. Settings take a separate path at the end, painted as whole pictures on a canvas of their
// own. One flag gathers the result of every save and becomes the step's result.
void put(Canvas& dst, const Piece& pc, int x, int y) { dst.blit(pc.c, x - pc.ax, y - pc.ay); }

// Lays the items out left to right, then top to bottom, in cells of cell_w by cell_h with a
// 14-pixel strip under each row for labels. cols must be above zero, since it divides. Nothing
// clips a piece to its cell, so a figure larger than the cell spills over its neighbours.
bool row_sheet(const std::string& path, const art::SheetFont& f, const std::vector<std::pair<std::string, Actor>>& items, int cell_w,
               int cell_h, int cols) {
    // Rounds up so a part-filled last row still gets its space: 38 items in 10 columns give (38 +
    // 9) / 10 = 4 rows.
    int rows = (int(items.size()) + cols - 1) / cols;
    Canvas sheet(cols * cell_w, rows * (cell_h + 14) + 6, RGBA{0x4a, 0x5a, 0x3a, 255});
    for (size_t i = 0; i < items.size(); ++i) {
        // The anchor point is the middle of the cell's bottom edge. In the looks sheet, item 12 is
        // column 2 of row 1, so cx = 2 * 60 + 30 = 150 and cy = 134 + 120 = 254.
        int cx = int(i % cols) * cell_w + cell_w / 2, cy = int(i / cols) * (cell_h + 14) + cell_h;
        Actor a = items[i].second;
        Piece pc = draw_actor(a);
        put(sheet, pc, cx, cy);
        art::sheet_label(sheet, f, items[i].first, cx - cell_w / 2 + 3, cy + 11);
    }
    return sheet.scaled(3).save_png(path);
}

}  // namespace

// Constructing this static object registers the step under its name before main runs.
static art::Register reg("comic_sheets", [](const art::Ctx& c) {
    const char* dir = std::getenv("KOREN_ART_SHEETS");
    // An unset or empty variable counts as success, so an ordinary build passes through here
    // without writing anything.
    if (!dir || !*dir) return true;
    std::string out = dir;
    // Parent folders are made too, and an existing folder is fine; a real failure throws instead
    // of clearing ok.
    std::filesystem::create_directories(out);
    const art::SheetFont f = art::sheet_font(c.out);
    bool ok = true;

    const char* looks[] = {"ilya", "ilya_bare", "ilya_home", "alesha", "volkh", "dobrynya", "nastasya", "svyatogor", "solovey",
                           "knyaz", "koshchei", "rybak", "rybak2", "kievlyanin", "kievlyanka", "plotnik", "plotnik2", "storozh",
                           "babka", "yaga", "tetka", "vodyanoy", "sadko", "morskoy", "kuznec", "leshak", "devica", "devica2",
                           "lyagushka", "vasilisa", "marya", "zabava", "lebed", "snegurochka", "nesmeyana", "hozyaika",
                           "morevna", "elena"};
    std::vector<std::pair<std::string, Actor>> v;
    for (auto* l : looks) {
        Actor a;
        a.kind = l;
        a.pose = "stand";
        v.push_back({l, a});
    }
    // The call stands before && ok on purpose: the other way round, one failed save would
    // short-circuit and skip every later sheet.
    ok = row_sheet(out + "/comic_looks.png", f, v, 60, 120, 10) && ok;

    const char* poses[] = {"stand", "walk", "stride", "run", "shoulder", "carry", "raise", "strike", "chop", "point", "wave",
                           "hands_up", "spread", "bow", "offer", "give", "hold_up", "sit", "sit_hold", "kneel", "plead",
                           "laugh", "fists", "cast", "pour", "scratch", "akimbo", "cross", "lift", "play", "sit_play", "throw",
                           "push", "shade", "cry", "doze", "ride", "reach", "look_up", "flex", "bite", "pour_self", "hammer",
                           "spit", "think", "lie", "sprawl", "tumble", "hug_gusli", "spin", "sneak", "pull"};
    for (const char* who : {"ilya", "koshchei", "babka"}) {
        v.clear();
        for (auto* q : poses) {
            Actor a;
            a.kind = who;
            a.pose = q;
            v.push_back({q, a});
        }
        ok = row_sheet(out + "/comic_poses_" + who + ".png", f, v, 70, 120, 10) && ok;
        Actor a;
        a.kind = who;
        a.pose = "stand";
        // Only the pose changes from here on, so one actor serves the whole loop; each push_back
        // stores its own copy.
        a.left = true;
        v.clear();
        for (auto* q : poses) {
            a.pose = q;
            v.push_back({std::string(q) + "<", a});
        }
        ok = row_sheet(out + "/comic_poses_" + who + "_left.png", f, v, 70, 120, 10) && ok;
    }

    // Faces at the scales the panels use, in a few moods.
    v.clear();
    for (const char* who : {"ilya", "lyagushka", "leshak", "vodyanoy", "knyaz", "babka", "koshchei", "alesha"})
        for (const char* md : {"", "smile", "shout", "sad", "laugh"}) {
            // Five moods match the five columns passed below, which puts one character on each
            // row. Adding a mood means changing that column count as well.
            Actor a;
            a.kind = who;
            a.pose = "stand";
            a.mood = md;
            a.s = 1.8;
            v.push_back({std::string(who) + ":" + md, a});
        }
    ok = row_sheet(out + "/comic_faces.png", f, v, 80, 190, 5) && ok;

    v.clear();
    // Appends to the shared list v, so v must be cleared before each new sheet. The effects pass
    // an empty pose and are labelled with a trailing dot, such as "wind.".
    auto add = [&](const std::string& k, const std::string& pose, double s = 1.0, const std::string& item = "") {
        Actor a;
        a.kind = k;
        a.pose = pose;
        a.s = s;
        if (!item.empty()) { a.item = item; a.has_item = true; }
        v.push_back({k + "." + pose, a});
    };
    add("raven", "perch"); add("raven", "caw"); add("raven", "fly"); add("raven", "glide"); add("raven", "fight");
    add("raven", "carry"); add("raven", "snared"); add("old_raven", "perch", 1.8); add("firebird", "perch");
    add("firebird", "fly"); add("firebird", "peck"); add("firebird", "wonder"); add("horse", "stand"); add("horse", "trot");
    add("dog", "sit"); add("dog", "cover"); add("wolf", "stand"); add("wolf", "run"); add("songbird", "sing");
    add("songbird", "fly"); add("fish", "swim"); add("cat", "sleep"); add("frog", "sit"); add("frog", "skin"); add("swan", "swim");
    add("dyatel", "peck"); add("bobr", "gnaw"); add("hauler", "walk");
    ok = row_sheet(out + "/comic_beasts.png", f, v, 110, 90, 7) && ok;

    v.clear();
    add("chest", "closed"); add("chest", "ajar"); add("chest", "open"); add("chest", "burst"); add("chest", "chained");
    add("boat", "side"); add("sprout", "small"); add("sprout", "tall"); add("skatert", "spread"); add("skatert", "empty");
    add("skatert", "fly"); add("skatert", "hang"); add("skatert", "fall"); add("skatert", "shoulders"); add("prialka", "side");
    add("woodpile", "big"); add("woodpile", "small"); add("boulder", "big"); add("sword_ground", "up");
    add("sword_ground", "lying"); add("egg", "whole"); add("egg", "glow"); add("egg", "broken"); add("anvil", "hot");
    add("table", "long"); add("bench", "plain"); add("feast", "dishes"); add("ship", "sail"); add("apples", "red");
    add("apples", "gold"); add("basket", "full"); add("basket", "broken"); add("fence", "stakes"); add("fence", "wattle");
    add("tree", "alder"); add("tree", "stump_m"); add("tree", "pile10");
    for (const char* fx : {"wind", "speed", "sparkle", "sparkle_gold", "notes", "zzz", "echo", "bonk", "shout", "feathers",
                           "catkins", "snow", "leaves", "embers", "dust", "chips", "smoke", "magic", "thread", "bang", "tears"})
        add(fx, "");
    ok = row_sheet(out + "/comic_props.png", f, v, 130, 110, 7) && ok;

    // Every setting in its three framings, each in a light that suits it.
    const auto& sets = set_names();
    Canvas sheet(3 * (PW + 6) + 6, int(sets.size()) * (PH + 16) + 6, pal::BG);
    for (size_t i = 0; i < sets.size(); ++i) {
        for (int fr = 0; fr < 3; ++fr) {
            SetCtx ctx;
            ctx.set = sets[i];
            ctx.frame = fr == 0 ? Frame::wide : fr == 1 ? Frame::medium : Frame::close;
            ctx.light = Light::day;
            // Each picture gets a different seed, since fr stays below 7: setting 2 in its close
            // framing gets 2 * 7 + 2 = 16. The seed follows the setting's place in the list, so
            // inserting one changes the seeds of all after it.
            ctx.seed = int(i) * 7 + fr;
            Pic p(PW, PH);
            paint_set(p, ctx);
            sheet.blit(p.c, 6 + fr * (PW + 6), 6 + int(i) * (PH + 16));
        }
        // The label's y lies 10 pixels below this row's pictures and 6 above the next row's,
        // within the 16-pixel gap.
        art::sheet_label(sheet, f, sets[i], 8, int(i) * (PH + 16) + PH + 16);
    }
    ok = sheet.scaled(2).save_png(out + "/comic_sets.png") && ok;
    return ok;
});
