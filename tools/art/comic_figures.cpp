// comic_figures.cpp — the people of the story pictures at comic scale.
//
// One rig for everybody: hips, shoulders, elbows, knees and a head, placed
// by a pose (where the hands and feet go, how far the body leans) and
// solved with two-bone reach, so any look can take any pose. A look is the
// costume: coat, cloak, hair, beard, headgear and what the hand holds, in
// the same ramps as the field's figures and the interface portraits, so
// Ilya in a panel is the Ilya who chops on the field. Scale 1 is a grown
// man about 90 art px tall from the boots to the helmet spike.
//
// Drawing order is back to front: the cloak and long hair, the far leg and
// arm, the near leg, the body, the head, then the near arm ringed where it
// crosses the body. Every part is painted on the picture's own grid, so a
// figure facing left is built mirrored and still lit from the upper left.
#include <algorithm>
#include <cmath>
#include <map>

#include "comic_kit.h"
#include "field_palette.h"
#include "palette.h"

namespace art::comic {

namespace fc = field::fc;

// A zero-length vector comes back as {0, 0} instead of dividing by zero. Callers that need a real
// direction have to deal with that case themselves, as joint() does by falling back to straight
// down.
V vnorm(V a) {
    double l = std::hypot(a.first, a.second);
    return l > 0 ? V{a.first / l, a.second / l} : V{0, 0};
}
double vlen(V a) { return std::hypot(a.first, a.second); }
// y grows downward here, so a positive angle turns clockwise on screen: straight up {0, -1} turned
// by 90 gives {1, 0}, forward. That is why positive lean, tilt and item angles in the pose table
// all tip toward the front of the figure.
V vrot(V a, double deg) {
    double t = deg * M_PI / 180.0, c = std::cos(t), s = std::sin(t);
    return {a.first * c - a.second * s, a.first * s + a.second * c};
}

// The outline tone is the same for each costume ramp, so callers pass just the five tones from
// darkest to lightest. Keep that order: form() and the p.px() calls pick tones by number, with 2
// as the base and 4 as the brightest.
Ramp fig(uint32_t deep, uint32_t shade, uint32_t base, uint32_t light, uint32_t hi) {
    return field::ramp(0x1b1416, deep, shade, base, light, hi);
}
// Slides every tone one step down and repeats the deepest, so the far limbs and the cloak's inside
// read as shadow while keeping their hue. For KAFTAN the base slot changes from 0x4f9a3e to
// 0x2f6b3a, the old shade. The outline tone stays.
Ramp back_of(const Ramp& r) { return Ramp{r.out, r.deep, r.deep, r.shade, r.base, r.light}; }

// Paints a flat mask as a rounded form lit from the upper left, looking at nothing but each
// pixel's neighbours in the mask. Because it works on picture pixels and not on figure
// coordinates, a mirrored figure gets the same light. Tones run from 0, the low right edge, to 4,
// the bright upper left rim that hi_rim asks for; without hi_rim the rim is 3.
void form(Pic& p, const Mask& m, int id, int shade_w, bool hi_rim) {
    auto b = m.bounds();
    // An empty mask has zero width in its bounds. Clipping and subtracting often leave nothing of
    // a part, so callers pass such masks freely and rely on this return.
    if (!b[2]) return;
    for (int y = b[1]; y < b[1] + b[3]; ++y)
        for (int x = b[0]; x < b[0] + b[2]; ++x) {
            if (!m(x, y)) continue;
            int t = 2;
            // A missing diagonal neighbour alone is enough for the lit side, so the whole top row
            // and left column of a block are lit. This test comes before the dark one, which means
            // a part one pixel thick is painted lit and never turns into a black line.
            bool top_left = !m(x - 1, y - 1) || (!m(x - 1, y) && !m(x, y - 1));
            // Stricter than the lit test: the diagonal must be missing together with the right or
            // the lower neighbour. An inner corner, where only the diagonal is missing, falls
            // through to the softer shade below.
            bool low_right = !m(x + 1, y + 1) && (!m(x + 1, y) || !m(x, y + 1));
            if (top_left) t = hi_rim ? 4 : 3;
            else if (low_right) t = 0;
            else {
                bool shade = false;
                // Looks up to shade_w pixels right and diagonally down for the edge. In a block
                // whose last column is x = 20, a shade_w of 2 gives tone 0 at 20, tone 1 at 19 and
                // the base from 18 back; a shade_w of 1 leaves 19 at the base. So a straight side
                // gets shade_w - 1 columns of half shadow.
                for (int k = 1; k <= shade_w && !shade; ++k) shade = !m(x + k, y) || !m(x + k, y + k);
                if (shade) t = 1;
            }
            p.px(x, y, id, t);
        }
}

void ring_over(Pic& p, const Mask& m) {
    // The ring lies just outside the mask and never on it, so the part's own pixels are not
    // touched. Call it before painting the parts that belong on top of the ring, because it writes
    // over whatever lies beside the mask.
    Mask ring = m.grown(1) - m;
    auto b = ring.bounds();
    // Only pixels that already hold paint are darkened. The line therefore shows where a part
    // crosses something drawn earlier, and the silhouette against empty space is left to
    // outline_all() at the end.
    for (int y = b[1]; y < b[1] + b[3]; ++y)
        for (int x = b[0]; x < b[0] + b[2]; ++x)
            if (ring(x, y) && p.c.get(x, y).a) p.put(x, y, pal::OUT, -2);
}

void glow(Canvas& c, double cx, double cy, double r, RGBA col, double k) {
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
            // The box around the circle can stick out of the canvas, for instance when a held
            // thing is near the picture's edge, so each pixel is checked before it is read.
            if (!c.in(x, y)) continue;
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d > r) continue;
            RGBA o = c.get(x, y);
            // Empty pixels are skipped, so the glow tints the figure and does not leave a halo in
            // the space around it. It colours what is painted at the time of the call: a ball
            // painted after its glow keeps its own colours, while the big sword, which glows last,
            // is tinted too.
            if (!o.a) continue;
            // Two flat steps instead of a smooth fall-off: the inner 55 percent of the radius gets
            // 1.8 times the strength. With k = 0.2 that is 0.36 inside and 0.2 outside. The cap of
            // 0.85 below keeps some of the original colour for large k.
            double t = d < r * 0.55 ? k * 1.8 : k;
            RGBA n = mix(o, col, std::min(0.85, t));
            n.a = o.a;
            c.set(x, y, n);
        }
}

// Turns the full working picture into a cropped piece and moves the anchor (ax, ay) and the head
// point (hx, hy) from picture coordinates into the crop's. With ax = 97.6 and a crop starting at x
// = 40, the anchor becomes 98 - 40 = 58.
Piece finish_piece(Pic& p, double ax, double ay, double hx, double hy, bool outline) {
    // The outline goes on before the bounds are taken, so the crop includes any pixels the outline
    // adds around the figure.
    if (outline) p.outline_all(pal::OUT);
    Piece r;
    auto b = p.c.bounds();
    // Nothing was painted: the caller still gets a valid one-pixel canvas, with the piece's
    // default anchors, instead of a crop of zero size.
    if (!b[2]) { r.c = Canvas(1, 1); return r; }
    r.c = p.c.crop(b[0], b[1], b[2], b[3]);
    r.ax = int(std::lround(ax)) - b[0];
    r.ay = int(std::lround(ay)) - b[1];
    // A negative hx means the caller has no head point, and the piece then keeps its defaults for
    // it.
    if (hx >= 0) { r.hx = hx - b[0]; r.hy = hy - b[1]; }
    return r;
}

// The thing a hand holds, drawn from the hand along dir (below).
void draw_item(Pic& p, const std::string& item, V hand, V dir, double s, int f);

namespace {

// ---- costumes -------------------------------------------------------------

// The crew's and the beauties' colours, as on the field and in the portraits.
const Ramp KAFTAN    = fig(0x173a22, 0x2f6b3a, 0x4f9a3e, 0x7cc24e, 0xb8e06a);
const Ramp CURLS     = fig(0x7a5230, 0xa8763e, 0xd6a062, 0xecd098, 0xf8e8c0);
const Ramp WOLF      = fig(0x2e2a28, 0x4a4440, 0x6e665e, 0x948a7e, 0xbcb2a2);
const Ramp SABLE     = fig(0x140e10, 0x1e181a, 0x2a2226, 0x4a3e40, 0x6e4a30);
const Ramp FOREST    = fig(0x0c221a, 0x173a2e, 0x22503c, 0x2f6b4e, 0x5e9a6e);
const Ramp GREYHAIR  = fig(0x3a3a44, 0x5e6270, 0x8e94a0, 0xc8ccd4, 0xffffff);
const Ramp BLUECLOAK = fig(0x14283e, 0x1e3a5a, 0x2a5a7a, 0x4a8ab0, 0x9ad0ea);
const Ramp GLOW      = fig(0x2f8a3a, 0x4fd16a, 0x8cff6a, 0xc8ff9a, 0xf0ffe0);
const Ramp GREEN     = fig(0x24552e, 0x2f6b3a, 0x4f9a3e, 0x7cc24e, 0xb8e06a);
// The same five tones as BLUECLOAK under a second name. The two are separate values, so
// recolouring the dresses and kaftans here leaves Dobrynya's cloak as it was.
const Ramp BLUE      = fig(0x14283e, 0x1e3a5a, 0x2a5a7a, 0x4a8ab0, 0x9ad0ea);
const Ramp ICE       = fig(0x2a5a7a, 0x4a8ab0, 0x9ad0ea, 0xe6f8ff, 0xffffff);
const Ramp ROSE      = fig(0x8a3a5a, 0xb8587a, 0xe890b8, 0xffd6ec, 0xffffff);
// Tone for tone the same as FOREST, and independent of it: a change to the malachite dress does
// not reach Solovey's shirt.
const Ramp MALACHITE = fig(0x0c221a, 0x173a2e, 0x22503c, 0x2f6b4e, 0x5e9a6e);
const Ramp VEIN      = fig(0x173a2e, 0x2f6b4e, 0x5e9a6e, 0x9ad0a8, 0xd0f0d8);
const Ramp COPPER    = fig(0x5a1e10, 0x8a3a18, 0xb85a24, 0xe08a3a, 0xf4b060);
// Holds the same tones as CURLS. Sadko and several of the women take this one, while Alesha and
// some townsfolk take the other.
const Ramp FAIR      = fig(0x7a5230, 0xa8763e, 0xd6a062, 0xecd098, 0xf8e8c0);
const Ramp PALE      = fig(0x7a6e58, 0xa8987a, 0xd2c4a4, 0xf4ead5, 0xffffff);
const Ramp DARKHAIR  = fig(0x140c0a, 0x2a1a14, 0x4a2e20, 0x6e4a30, 0x9a6a40);
const Ramp LINING    = fig(0x3a0e1a, 0x5a1626, 0x7a1e34, 0xa02c46, 0xc8506a);
// Light and highlight are both pure white, so a lit rim on ermine has the same colour whether
// form() picks tone 3 or tone 4.
const Ramp ERMINE    = fig(0xa8987a, 0xd2c4a4, 0xf4ead5, 0xffffff, 0xffffff);
const Ramp BAST      = fig(0x7a6640, 0x9a8456, 0xb8a26e, 0xd2bc88, 0xe6d4a4);
const Ramp SWAMP     = fig(0x1e2c10, 0x34481c, 0x4e6a2e, 0x6a8a34, 0x90b048);   // the water spirit, the imps
const Ramp WEED      = fig(0x0c2224, 0x143436, 0x1e4a48, 0x2e6660, 0x4a8a7a);     // his beard of weed
const Ramp FROG      = fig(0x2a3a16, 0x44601e, 0x66862c, 0x8aa840, 0xb4c866);     // the water spirit's skin
const Ramp FROGBELLY = fig(0x6a7a3a, 0x8a9a4a, 0xb0b868, 0xd0d48a, 0xe8e8b0);
const Ramp SEA       = fig(0x0e2a32, 0x1a4048, 0x2a6060, 0x4a8a80, 0x8ac0a8);
const Ramp CORAL     = fig(0x7a1e16, 0xb8321f, 0xe0603a, 0xf49070, 0xffc0a0);
const Ramp VIOLET    = fig(0x2a1034, 0x4a1e5a, 0x6a2e7a, 0x8a4a9a, 0xb070c0);
const Ramp OLIVE     = fig(0x2a2a14, 0x46461e, 0x64602a, 0x847e3a, 0xa8a050);
const Ramp BROWNDRESS= fig(0x2a1a10, 0x3e2818, 0x5a3c24, 0x7a5434, 0x9a7048);
const Ramp YAGA_SKIN = fig(0x4a3a2a, 0x6a5a40, 0x8e7e5a, 0xb0a078, 0xd0c098);
const Ramp BARKSKIN  = fig(0x2e1c10, 0x4a3018, 0x6a4a24, 0x8a6a34, 0xa88a4a);
const Ramp MOSSHAIR  = fig(0x1a3a16, 0x2a5a1e, 0x3e7e26, 0x5ea030, 0x8ec848);

// The coat decides more than a colour. robe, dress and apron count as long garments, which hide
// the legs' cloth and reach to the feet; mail, kaftan, shirt and fur end near the knee; bare shows
// skin on the chest and arms and draws trousers instead of a coat.
enum class Coat { mail, kaftan, shirt, robe, dress, fur, apron, bare };
// A new hat needs its case in headgear(), and also a decision in head(): the lists behind ear and
// covered say which hats hide the ear and the hair on top. A hat left out of them gets hair drawn
// first and is painted over it.
enum class Hat {
    none, helmet, helmet_plume, helmet_round, helmet_big, red_cap, wolf_hood, knyaz_cap, iron_crown, kokoshnik,
    tall_kokoshnik, gold_crown, scarf, kerchief, fur_hat, war_crown, kolpak, sea_crown, leaves, bald
};
enum class Beard { none, full, long_, wild, thin, short_, wisp, grey_long };
enum class Hair { short_, curls, mane, long_, bald, wild, bun };
enum class Feet { boots, lapti, bare, shoes };

// The looks are written with designated initializers, which C++ accepts only in declaration order.
// Moving a field here breaks the looks that name it out of order, and a new field should go where
// the looks can name it in sequence. Everything a look leaves out takes the default given here.
struct Look {
    std::string id;
    Ramp skin = fc::SKIN, coat = fc::LINEN, trim = fc::CLOAK, pants = fc::CLOTH_BLUE, boots = fc::LEATHER;
    // The hat ramp does not colour all headgear. The helmets and the iron crown are painted in the
    // iron ramp, the prince's cap and the gold crown in gold, and the leaves in the hair ramp; red
    // cap, wolf hood, war crown, kokoshniks, kerchief, scarf, fur hat, kolpak and sea crown do use
    // it.
    Ramp hair = fc::HAIR_BROWN, hat = fc::MAIL, cloak = fc::CLOAK, belt = fc::LEATHER;
    Coat coat_kind = Coat::shirt;
    Hat hat_kind = Hat::none;
    Beard beard = Beard::none;
    Hair hair_kind = Hair::short_;
    Feet feet = Feet::boots;
    // woman reaches into many places: a shorter toe, softer nose, two eyes at any size, lashes,
    // cheeks, no ear, no bracers or tunic hem on mail, and no cloak drape over the shoulders.
    // skull replaces the whole face, so the usual eyes, brows and mouth are not drawn.
    bool cloak_on = false, woman = false, hooked = false, glow_eyes = false, skull = false;
    bool braid = false, veins = false, mail_top = false, sad = false, wings = false, sparkle = false;
    // tall stretches heights and wide stretches widths, but the head follows headk alone, so a
    // short figure keeps a full-sized head unless told otherwise. hunch is in degrees and is added
    // to the lean of every pose; belly pushes the waist forward in figure units; hair_len is how
    // far the hair hangs below the neck.
    double tall = 1.0, wide = 1.0, belly = 0, headk = 1.0, hunch = 0, hair_len = 0, skirt = 0;
    // Also decides extras drawn elsewhere: a bow brings the quiver, and a hammer brings the apron
    // and belt of a bare-chested smith. Both follow what is held in the picture, so they go away
    // when the scene puts something else in the hand.
    std::string item;          // what the hand holds unless the scene says otherwise
};

// Each look names only what differs from a plain man in linen; the rest
// keeps the defaults above on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
const std::vector<Look>& looks() {
    // Built once on the first call and never changed afterwards, so the pointers look_of() hands
    // out and the reference a Person keeps stay valid. Ids must be unique, because the search
    // stops at the first match.
    static const std::vector<Look> L = [] {
        std::vector<Look> v;
        auto add = [&](Look l) { v.push_back(std::move(l)); };
        // Ilya: mail over a red tunic, the red cloak, a broad brown beard,
        // the conical helmet on its gold band, the big axe.
        add({.id = "ilya", .coat = fc::MAIL_DARK, .trim = fc::CLOAK, .pants = fc::CLOTH_BLUE, .hair = fc::HAIR_BROWN,
             .hat = fc::MAIL, .cloak = fc::CLOAK, .coat_kind = Coat::mail, .hat_kind = Hat::helmet, .beard = Beard::full,
             .cloak_on = true, .wide = 1.16, .item = "axe"});
        // In the seven-league boots.
        add({.id = "ilya_red", .coat = fc::MAIL_DARK, .trim = fc::CLOAK, .pants = fc::CLOTH_BLUE, .boots = fc::CLOAK,
             .hair = fc::HAIR_BROWN, .hat = fc::MAIL, .cloak = fc::CLOAK, .coat_kind = Coat::mail, .hat_kind = Hat::helmet,
             .beard = Beard::full, .cloak_on = true, .wide = 1.16, .item = "axe"});
        // The same man bare-headed (his helmet is full of apples, or he
        // has bowed it off).
        add({.id = "ilya_bare", .coat = fc::MAIL_DARK, .trim = fc::CLOAK, .pants = fc::CLOTH_BLUE, .hair = fc::HAIR_BROWN,
             .cloak = fc::CLOAK, .coat_kind = Coat::mail, .beard = Beard::full, .cloak_on = true, .wide = 1.16,
             .item = "axe"});
        // And at home on the stove: a linen shirt with a red belt.
        add({.id = "ilya_home", .coat = fc::LINEN, .trim = fc::CLOAK, .pants = fc::CLOTH_BLUE, .hair = fc::HAIR_BROWN,
             .belt = fc::CLOAK, .coat_kind = Coat::shirt, .beard = Beard::full, .feet = Feet::lapti, .wide = 1.16});
        // The id itself is tested in head() and features(), where "alesha" gives a small nose and
        // a second eye at any size. Renaming him here means renaming him there too.
        add({.id = "alesha", .coat = KAFTAN, .trim = fc::GOLDF, .pants = fc::CLOAK, .hair = CURLS, .hat = fc::CLOAK,
             .belt = fc::CLOAK, .coat_kind = Coat::kaftan, .hat_kind = Hat::red_cap, .beard = Beard::wisp,
             .hair_kind = Hair::curls, .tall = 0.95, .item = "hatchet"});
        add({.id = "volkh", .coat = WOLF, .trim = WOLF, .pants = fc::CLOTH_BLUE, .hair = fc::HAIR_BROWN, .hat = WOLF,
             .cloak = WOLF, .coat_kind = Coat::fur, .hat_kind = Hat::wolf_hood, .beard = Beard::short_,
             .cloak_on = true, .item = "staff"});
        add({.id = "dobrynya", .coat = fc::MAIL_DARK, .trim = fc::CLOAK, .pants = fc::CLOTH_BLUE, .hair = fc::HAIR_BROWN,
             .hat = fc::MAIL, .cloak = BLUECLOAK, .belt = fc::CLOAK, .coat_kind = Coat::mail,
             .hat_kind = Hat::helmet_plume, .beard = Beard::short_, .cloak_on = true, .wide = 1.05, .item = "sword"});
        // Being a woman in mail, she gets neither the leather bracers nor the red hem under the
        // mail skirt. Her quiver comes from holding the bow and not from a flag here.
        add({.id = "nastasya", .coat = fc::MAIL_DARK, .trim = fc::CLOAK, .pants = fc::CLOAK, .hair = CURLS,
             .hat = fc::MAIL, .coat_kind = Coat::mail, .hat_kind = Hat::helmet_round, .woman = true, .braid = true,
             .tall = 0.95, .wide = 0.92, .hair_len = 14, .item = "bow"});
        add({.id = "svyatogor", .coat = fc::MAIL_DARK, .trim = fc::CLOAK, .pants = fc::CLOTH_BLUE, .hair = GREYHAIR,
             .hat = fc::MAIL, .coat_kind = Coat::mail, .hat_kind = Hat::helmet_big, .beard = Beard::grey_long,
             .tall = 1.08, .wide = 1.3, .item = "club"});
        // The leather patch on his shirt hangs on the id "solovey" in body(). It is painted with
        // the boots ramp, so changing his boots changes the patch.
        add({.id = "solovey", .coat = FOREST, .trim = fc::LEATHER, .pants = fc::CLOAK, .hair = SABLE,
             .coat_kind = Coat::shirt, .beard = Beard::wild, .hair_kind = Hair::mane, .wide = 1.02});
        // Prince Vladimir: a long red robe with an ermine edge, a white
        // beard, the gold cap on its band of sable.
        add({.id = "knyaz", .coat = fc::CLOAK, .trim = ERMINE, .pants = fc::CLOAK, .hair = PALE, .hat = fc::GOLDF,
             .belt = fc::GOLDF, .coat_kind = Coat::robe, .hat_kind = Hat::knyaz_cap, .beard = Beard::long_,
             .tall = 0.96, .wide = 1.08, .belly = 2.5, .skirt = 1});
        // Koschei: gaunt, a skull of a face with eyes burning green, an
        // iron crown, the black robe and the red-lined cape.
        add({.id = "koshchei", .skin = fc::DEATH, .coat = fc::ROBE_DARK, .trim = LINING, .pants = fc::ROBE_DARK,
             .boots = fc::ROBE_DARK, .hair = fc::DEATH, .hat = fc::MAIL, .cloak = LINING, .belt = fc::DEATH,
             .coat_kind = Coat::robe, .hat_kind = Hat::iron_crown, .beard = Beard::thin, .hair_kind = Hair::bald,
             .cloak_on = true, .glow_eyes = true, .skull = true, .tall = 1.08, .wide = 0.72, .skirt = 1});
        // Fishermen and townsfolk in linen with red belts.
        add({.id = "rybak", .coat = fc::LINEN, .trim = fc::CLOAK, .pants = fc::CLOTH_BLUE, .hair = fc::HAIR_BROWN,
             .hat = fc::CLOTH_BLUE, .belt = fc::CLOAK, .coat_kind = Coat::shirt, .hat_kind = Hat::kolpak,
             .beard = Beard::full, .feet = Feet::lapti, .wide = 1.0});
        add({.id = "rybak2", .coat = fc::CLOTH_BLUE, .trim = fc::CLOAK, .pants = fc::LINEN, .hair = GREYHAIR,
             .belt = fc::CLOAK, .coat_kind = Coat::shirt, .beard = Beard::full, .hair_kind = Hair::short_,
             .feet = Feet::lapti, .tall = 0.94});
        add({.id = "kievlyanin", .coat = fc::LINEN, .trim = fc::CLOAK, .pants = fc::CLOTH_BLUE, .hair = CURLS,
             .belt = fc::CLOAK, .coat_kind = Coat::shirt, .beard = Beard::short_, .feet = Feet::lapti});
        add({.id = "kievlyanka", .coat = fc::CLOAK, .trim = fc::GOLDF, .hair = fc::HAIR_BROWN, .hat = PALE,
             .coat_kind = Coat::dress, .hat_kind = Hat::kerchief, .woman = true, .tall = 0.92, .wide = 0.92});
        add({.id = "plotnik", .coat = fc::LINEN, .trim = fc::CLOAK, .pants = fc::CLOTH_BLUE, .hair = fc::HAIR_BROWN,
             .belt = fc::CLOAK, .coat_kind = Coat::shirt, .beard = Beard::full, .feet = Feet::lapti, .item = "hatchet"});
        add({.id = "plotnik2", .coat = fc::CLOTH_BLUE, .trim = fc::CLOAK, .pants = fc::LINEN, .hair = CURLS,
             .hat = fc::CLOAK, .belt = fc::CLOAK, .coat_kind = Coat::shirt, .hat_kind = Hat::kolpak,
             .beard = Beard::short_, .feet = Feet::lapti, .tall = 0.96, .item = "hatchet"});
        add({.id = "storozh", .coat = fc::CLOAK, .trim = fc::GOLDF, .pants = fc::CLOTH_BLUE, .hair = fc::HAIR_BROWN,
             .hat = fc::CLOAK, .coat_kind = Coat::kaftan, .hat_kind = Hat::kolpak, .beard = Beard::full,
             .item = "spear"});
        // The old healer of Karacharovo: bent, a red kerchief, a dark dress
        // and a linen apron, a stick.
        add({.id = "babka", .coat = BROWNDRESS, .trim = fc::LINEN, .hair = GREYHAIR, .hat = fc::CLOAK,
             .coat_kind = Coat::apron, .hat_kind = Hat::kerchief, .woman = true, .tall = 0.84, .hunch = 14,
             .item = "stick"});
        // Baba Yaga: a hooked nose, a wild grey mane under a dark kerchief,
        // a patched brown dress.
        add({.id = "yaga", .skin = YAGA_SKIN, .coat = BROWNDRESS, .trim = OLIVE, .hair = GREYHAIR, .hat = SABLE,
             .coat_kind = Coat::dress, .hat_kind = Hat::kerchief, .hair_kind = Hair::wild, .woman = true,
             .hooked = true, .tall = 0.86, .wide = 0.85, .hunch = 16});
        // Koschei's aunt: his grey-green skin, a violet kerchief.
        add({.id = "tetka", .skin = fc::DEATH, .coat = VIOLET, .trim = fc::LINEN, .hair = GREYHAIR, .hat = VIOLET,
             .coat_kind = Coat::apron, .hat_kind = Hat::kerchief, .woman = true, .hooked = true, .tall = 0.9,
             .wide = 0.8, .hunch = 8});
        // The water spirit: green and fat, a beard of weed.
        add({.id = "vodyanoy", .skin = FROG, .coat = FROG, .trim = WEED, .pants = FROG, .hair = WEED,
             .coat_kind = Coat::bare, .beard = Beard::long_, .hair_kind = Hair::long_, .feet = Feet::bare,
             .wide = 1.22, .belly = 6, .headk = 1.3, .hair_len = 6});
        add({.id = "sadko", .coat = BLUE, .trim = fc::GOLDF, .pants = fc::CLOAK, .hair = FAIR, .hat = SABLE,
             .belt = fc::GOLDF, .coat_kind = Coat::kaftan, .hat_kind = Hat::fur_hat, .beard = Beard::short_,
             .tall = 0.97, .item = "gusli"});
        // His id is one of the three in dark_skin(), which gives him large, bright eyes at any
        // distance.
        add({.id = "morskoy", .skin = SEA, .coat = BLUE, .trim = fc::GOLDF, .hair = SEA, .hat = CORAL,
             .coat_kind = Coat::robe, .hat_kind = Hat::sea_crown, .beard = Beard::long_, .hair_kind = Hair::long_,
             .tall = 1.05, .wide = 1.25, .hair_len = 10, .skirt = 1, .item = "trident"});
        // Giant smiths of the early world: bare arms, a leather apron.
        add({.id = "kuznec", .coat = fc::LEATHER, .trim = fc::LEATHER, .pants = BROWNDRESS, .hair = SABLE,
             .belt = fc::LEATHER, .coat_kind = Coat::bare, .beard = Beard::full, .hair_kind = Hair::bald,
             .wide = 1.3, .item = "hammer"});
        // The forest imps: small, bark-skinned, leaves for hair.
        add({.id = "leshak", .skin = BARKSKIN, .coat = MOSSHAIR, .trim = MOSSHAIR, .pants = BARKSKIN,
             .hair = MOSSHAIR, .coat_kind = Coat::fur, .hat_kind = Hat::leaves, .feet = Feet::bare, .tall = 0.5,
             .wide = 0.9, .headk = 1.45});
        // A maiden freed from a birch.
        add({.id = "devica", .coat = fc::CLOAK, .trim = fc::GOLDF, .hair = FAIR, .hat = fc::CLOAK,
             .coat_kind = Coat::dress, .hat_kind = Hat::kokoshnik, .woman = true, .braid = true, .tall = 0.9,
             .wide = 0.88, .hair_len = 10});
        add({.id = "devica2", .coat = BLUE, .trim = PALE, .hair = DARKHAIR, .hat = PALE, .coat_kind = Coat::dress,
             .hat_kind = Hat::kokoshnik, .woman = true, .braid = true, .tall = 0.88, .wide = 0.88, .hair_len = 12});
        // The ten beauties, dressed as on the field.
        auto beauty = [&](const char* id, Ramp dress, Ramp trim, Ramp hair, Ramp headr, Hat h, double hl) {
            Look l;
            l.id = id;
            l.coat = dress;
            l.trim = trim;
            l.hair = hair;
            l.hat = headr;
            l.coat_kind = Coat::dress;
            l.hat_kind = h;
            l.woman = true;
            l.braid = hl > 4;
            // Zero means no hair down the back at all, as for Marya under her scarf. A positive
            // value is raised to at least 8 units by back_layer(), so 1 and 8 would look the same.
            l.hair_len = hl;
            l.tall = 0.92;
            l.wide = 0.9;
            return l;
        };
        add(beauty("lyagushka", GREEN, fc::GOLDF, FAIR, fc::GOLDF, Hat::gold_crown, 8));
        add(beauty("vasilisa", BLUE, fc::GOLDF, DARKHAIR, BLUE, Hat::tall_kokoshnik, 12));
        add(beauty("marya", fc::CLOAK, fc::GOLDF, fc::HAIR_BROWN, fc::CLOAK, Hat::scarf, 0));
        add(beauty("zabava", ROSE, PALE, FAIR, PALE, Hat::kokoshnik, 12));
        {
            Look l = beauty("lebed", PALE, fc::GOLDF, DARKHAIR, fc::GOLDF, Hat::gold_crown, 10);
            // Draws the wings behind the body, and also puts the two bright pixels of a star on
            // the forehead, under the gold crown.
            l.wings = true;
            add(l);
        }
        {
            Look l = beauty("snegurochka", ICE, PALE, PALE, BLUE, Hat::fur_hat, 14);
            l.sparkle = true;
            add(l);
        }
        {
            Look l = beauty("nesmeyana", fc::CLOAK, fc::GOLDF, fc::HAIR_BROWN, fc::CLOAK, Hat::kokoshnik, 10);
            // Sets the sad face only when the scene names no mood; then it wins over the mood of
            // the pose. A scene that asks for "smile" gets a smile.
            l.sad = true;
            add(l);
        }
        {
            Look l = beauty("hozyaika", MALACHITE, fc::GOLDF, COPPER, MALACHITE, Hat::tall_kokoshnik, 14);
            // Adds the pale arcs across the dress and leaves out the dotted border above the hem,
            // which would run through them.
            l.veins = true;
            add(l);
        }
        {
            Look l = beauty("morevna", fc::CLOAK, fc::GOLDF, DARKHAIR, fc::MAIL, Hat::war_crown, 12);
            // Iron over the bodice, iron sleeves and shoulder puffs, and no embroidered cuffs; the
            // skirt stays a dress. Since she is a woman, the cloak set below hangs behind her
            // without the drape and pin on the shoulders.
            l.mail_top = true;
            l.cloak_on = true;
            l.cloak = fc::CLOAK;
            l.item = "sword";
            add(l);
        }
        add(beauty("elena", PALE, fc::GOLDF, fc::GOLDF, fc::GOLDF, Hat::gold_crown, 22));
        return v;
    }();
    return L;
}

#pragma GCC diagnostic pop

// Returns null for an unknown id. is_person() uses exactly that to tell people from other kinds of
// actor, and draw_person() checks it before building anything.
const Look* look_of(const std::string& id) {
    for (auto& l : looks())
        if (l.id == id) return &l;
    return nullptr;
}

// ---- poses ------------------------------------------------------------------
// Points are in figure units (art px at scale 1) from the point between the
// feet, x forward, y down; hands are given as if the body stood upright and
// turn with its lean. item: the held thing's direction in degrees from
// straight up, forward positive; layer 0 behind the body, 1 over the body
// but under the head, 2 in front. elbow: 0 down and back, 1 down, 2 out
// forward, 3 up, 4 back.
struct Pose {
    // Matched by its text in pose_of(), first row wins, so names must stay unique. The rows are
    // filled by position, so the order of the fields here has to match the columns of the table
    // below.
    const char* name;
    // lean turns the body above the hip, and tilt turns the head on top of that. drop lowers the
    // hip, scaled by the look's height, while the feet stay put, so the knees fold by themselves:
    // 15 makes a man sit and 14 makes him kneel.
    double lean, tilt, drop;
    V nh, fh, nf, ff;
    double item;
    // With two hands, rig() ignores fh and puts the far hand next to the near one, and near_arm()
    // paints the far fist again at the end so that both show.
    bool two;
    int layer, elbow;
    // Used only when the scene gives no mood and the look is not a sad one. The names are those of
    // mood_of().
    const char* mood;
    double rot;        // the whole figure turned (lying down), degrees
};

// Foot x values are used as they stand for every look, while heights scale with the look. Hands
// and feet may be placed out of reach: rig() pulls them back along the line to the shoulder or
// hip, so a row needs no exact arm length.
const std::vector<Pose>& poses() {
    static const std::vector<Pose> P = {
        // name       lean  tilt  drop   near hand       far hand        near foot     far foot      item  two  lay elb mood       rot
        {"stand",       0,    0,    0,  {9, -31},       {-9, -31},      {5, 0},       {-5, 0},        12, false, 2, 0, "",        0},
        {"walk",        3,    0,    0,  {13, -33},      {-12, -34},     {10, 0},      {-9, -1},       14, false, 2, 0, "",        0},
        {"stride",      6,    0,    1,  {16, -38},      {-14, -35},     {16, 0},      {-15, -1},      20, false, 2, 0, "",        0},
        {"run",        14,    0,    2,  {17, -47},      {-13, -36},     {15, -5},     {-14, -1},      30, false, 2, 1, "",        0},
        {"shoulder",    2,    0,    0,  {12, -45},      {-10, -33},     {7, 0},       {-7, 0},       -64, false, 1, 1, "",        0},
        {"carry",       2,    0,    0,  {12, -44},      {-9, -32},      {8, 0},       {-7, 0},         8, false, 2, 1, "",        0},
        {"raise",      -7,  -6,    0,  {-8, -90},      {-5, -88},      {8, 0},       {-8, 0},      -118, true,  0, 2, "shout",   0},
        {"strike",     14,    4,    2,  {23, -50},      {19, -49},      {14, 0},      {-11, 0},       98, true,  2, 1, "shout",   0},
        {"chop",       20,    6,    3,  {22, -34},      {18, -35},      {13, 0},      {-11, 0},      140, true,  2, 1, "",        0},
        {"point",       2,   -3,    0,  {27, -62},      {-9, -32},      {7, 0},       {-6, 0},        12, false, 2, 1, "talk",    0},
        {"wave",        0,   -2,    0,  {14, -88},      {-9, -32},      {6, 0},       {-5, 0},        10, false, 2, 2, "smile",   0},
        {"hands_up",   -4,   -4,    0,  {15, -86},      {-13, -84},     {7, 0},       {-7, 0},       -10, false, 2, 2, "shout",   0},
        {"spread",      0,    2,    0,  {23, -49},      {-21, -49},     {6, 0},       {-6, 0},        80, false, 2, 1, "sad",     0},
        {"bow",        38,   10,    2,  {14, -26},      {-2, -25},      {6, 0},       {-6, 0},        60, false, 2, 1, "",        0},
        {"offer",       8,    4,    0,  {21, -47},      {17, -46},      {8, 0},       {-6, 0},        90, false, 2, 1, "smile",   0},
        {"give",        6,    2,    0,  {23, -50},      {-9, -33},      {8, 0},       {-6, 0},        45, false, 2, 1, "smile",   0},
        {"hold_up",    -3,   -8,    0,  {12, -94},      {-9, -34},      {6, 0},       {-6, 0},         0, false, 2, 2, "joy",     0},
        {"sit",         4,    0,   15,  {15, -27},      {9, -26},       {14, 0},      {10, 0},        20, false, 2, 1, "",        0},
        {"sit_hold",    6,    2,   15,  {19, -40},      {14, -39},      {14, 0},      {10, 0},        85, false, 2, 1, "",        0},
        {"kneel",       6,    2,   14,  {15, -34},      {-6, -30},      {12, 0},      {-15, -1},      30, false, 2, 1, "",        0},
        {"plead",       4,   -6,   14,  {17, -52},      {15, -51},      {12, 0},      {-15, -1},      30, false, 2, 1, "shout",   0},
        {"laugh",      -6,  -14,    0,  {9, -43},       {5, -42},       {6, 0},       {-6, 0},        20, false, 2, 1, "laugh",   0},
        {"fists",       6,    4,    0,  {13, -62},      {7, -60},       {7, 0},       {-7, 0},        20, false, 2, 1, "angry",   0},
        {"cast",        8,   -4,    0,  {24, -74},      {17, -78},      {8, 0},       {-8, 0},        20, false, 2, 1, "grin",    0},
        {"pour",       10,    8,    0,  {21, -54},      {-8, -33},      {8, 0},       {-6, 0},       128, false, 2, 1, "grin",    0},
        {"scratch",     0,    4,    0,  {9, -31},       {-5, -83},      {6, 0},       {-6, 0},        10, false, 2, 4, "puzzled", 0},
        {"akimbo",     -2,   -2,    0,  {9, -41},       {-9, -41},      {7, 0},       {-7, 0},        10, false, 2, 2, "proud",   0},
        {"cross",      -2,   -2,    0,  {-1, -47},      {5, -48},       {7, 0},       {-7, 0},        10, false, 2, 1, "proud",   0},
        {"lift",       -9,   -4,    1,  {15, -42},      {11, -41},      {10, 0},      {-9, 0},        18, true,  2, 1, "strain",  0},
        {"play",        4,    4,    0,  {15, -44},      {7, -43},       {7, 0},       {-6, 0},        90, false, 2, 1, "smile",   0},
        {"sit_play",    6,    4,   15,  {16, -42},      {8, -41},       {14, 0},      {10, 0},        90, false, 2, 1, "smile",   0},
        {"throw",      -8,   -4,    0,  {-7, -82},      {15, -57},      {10, 0},      {-9, 0},       -40, false, 2, 2, "angry",   0},
        {"push",       30,    0,    2,  {25, -47},      {23, -45},      {11, 0},      {-17, 0},       20, false, 2, 1, "strain",  0},
        {"shade",       2,   -4,    0,  {10, -76},      {-9, -32},      {6, 0},       {-6, 0},        10, false, 2, 3, "",        0},
        {"cry",         8,   10,    0,  {8, -70},       {5, -69},       {5, 0},       {-5, 0},        10, false, 2, 1, "sad",     0},
        {"doze",        4,   18,    0,  {10, -52},      {-8, -31},      {5, 0},       {-5, 0},         2, false, 2, 1, "sleep",   0},
        {"ride",        2,    0,    0,  {16, -46},      {12, -45},      {7, -19},     {4, -17},       20, false, 2, 1, "",        0},
        {"reach",      34,   10,    2,  {26, -34},      {20, -32},      {8, 0},       {-10, 0},       60, false, 2, 1, "",        0},
        {"look_up",    -4,  -16,    0,  {9, -31},       {-9, -31},      {6, 0},       {-5, 0},        12, false, 2, 0, "wonder",  0},
        {"flex",        0,   -4,    0,  {10, -76},      {-9, -33},      {7, 0},       {-7, 0},        10, false, 2, 3, "proud",   0},
        {"bite",        2,    0,    0,  {11, -65},      {-9, -33},      {6, 0},       {-6, 0},        20, false, 2, 1, "grin",    0},
        {"pour_self",  -4,   -6,    0,  {2, -80},       {-9, -33},      {7, 0},       {-6, 0},      -130, false, 2, 3, "grin",    0},
        {"hammer",     -6,   -4,    0,  {-8, -90},      {-5, -88},      {9, 0},       {-9, 0},      -100, true,  0, 2, "angry",   0},
        {"spit",        6,    4,    0,  {14, -62},      {11, -61},      {7, 0},       {-7, 0},        20, false, 2, 1, "grin",    0},
        {"think",       2,    4,    0,  {10, -62},      {-2, -44},      {6, 0},       {-6, 0},        10, false, 2, 1, "puzzled", 0},
        {"lie",         0,    0,    0,  {8, -36},       {-6, -35},      {5, 0},       {-4, 0},        20, false, 2, 0, "sleep",  -90},
        {"sprawl",      0,  -10,    0,  {16, -84},      {-18, -78},     {12, -4},     {-12, 0},       20, false, 2, 2, "shout",  -80},
        {"tumble",      0,   -8,    0,  {20, -70},      {-20, -70},     {14, -6},     {-10, -8},      20, false, 2, 2, "shout",  150},
        {"hug_gusli",   2,    4,    0,  {15, -46},      {8, -44},       {6, 0},       {-6, 0},        90, false, 2, 1, "smile",   0},
        {"spin",        8,    6,   15,  {20, -42},      {14, -48},      {14, 0},      {10, 0},        20, false, 2, 1, "",        0},
        {"sneak",      18,    0,    6,  {14, -40},      {-6, -38},      {12, 0},      {-12, -2},      20, false, 2, 1, "",        0},
        {"pull",       -6,    0,    1,  {13, -36},      {10, -35},      {10, 0},      {-5, 0},        20, false, 2, 1, "strain",  0},
        {"march",       4,    0,    0,  {12, -45},      {-12, -36},     {11, 0},      {-10, -1},     -64, false, 1, 1, "",        0},
        {"grip",        4,    4,    0,  {15, -64},      {-13, -63},     {6, 0},       {-6, 0},        20, false, 2, 2, "grin",    0},
        {"whistle",     4,   -4,    0,  {9, -66},       {-12, -42},     {8, 0},       {-8, 0},        20, false, 2, 3, "talk",    0},
        {"shout",      -2,   -8,    0,  {11, -66},      {6, -66},       {8, 0},       {-8, 0},        20, false, 2, 1, "shout",   0},
    };
    return P;
}

// Null for an unknown name, which makes draw_person() return an empty piece. The comparison is
// between a std::string and the row's characters, so it is by content and case-sensitive.
const Pose* pose_of(const std::string& n) {
    for (auto& p : poses())
        if (n == p.name) return &p;
    return nullptr;
}

// ---- the rig --------------------------------------------------------------

// Comic heads are drawn a little larger than life, so a face reads at a
// glance.
constexpr double HEAD_K = 1.12;

// The elbow or knee of a limb from root r to target t, bending toward pref.
V joint(V r, V t, double l1, double l2, V pref) {
    V d = vsub(t, r);
    // The distance is kept strictly between folded and fully stretched, so the two bones always
    // form a triangle. For an arm of 15 and 14 units it stays within 1.01 and 28.99. Without this
    // the root below could get a negative value or the division a zero.
    double dist = std::clamp(vlen(d), std::fabs(l1 - l2) + 0.01, l1 + l2 - 0.01);
    V u = vnorm(d);
    // Root and target in the same place give no direction, so the limb is taken to point straight
    // down.
    if (u.first == 0 && u.second == 0) u = {0, 1};
    // By the law of cosines, a is how far along the line from root to target the joint lies, and h
    // how far it stands off to the side. For bones of 15 and 14 with 20 between the ends, a = (225
    // - 196 + 400) / 40, about 10.7, and h is about 10.5.
    double a = (l1 * l1 - l2 * l2 + dist * dist) / (2 * dist);
    double h = std::sqrt(std::max(0.0, l1 * l1 - a * a));
    V n{-u.second, u.first};
    // The joint could lie on either side of the line; the sign of the dot product picks the side
    // that pref points to. Only the direction of pref matters and not its length.
    if (n.first * pref.first + n.second * pref.second < 0) n = vmul(n, -1);
    return vadd(r, vadd(vmul(u, a), vmul(n, h)));
}

// The end of a limb that cannot reach: as far as it goes toward the target.
V reach(V r, V t, double len) {
    V d = vsub(t, r);
    double l = vlen(d);
    // A target within reach is returned exactly, so hands land where the pose says. Otherwise the
    // end stops at len on the straight line toward it.
    return l <= len ? t : vadd(r, vmul(vnorm(d), len));
}

// The convex outline of a set of points, by the monotone chain method. body() feeds it the hips,
// knees and feet, so a skirt or coat wraps the legs in any pose without a polygon that crosses
// itself.
Pts hull(std::vector<V> pts) {
    std::sort(pts.begin(), pts.end());
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    // Fewer than three different points have no outline; they are returned as they are, and the
    // caller's polygon then has no area to speak of.
    if (pts.size() < 3) return pts;
    auto cross = [](V o, V a, V b) { return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first); };
    Pts h(2 * pts.size());
    size_t k = 0;
    // First the chain along one side, from left to right. A point that makes no real turn is
    // dropped, and because the test includes zero, points on a straight edge go as well.
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    // Then the way back along the other side. The limit t keeps this pass from removing points of
    // the first chain.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
        h[k++] = pts[i - 1];
    }
    // The second pass ends on the starting point, so the last entry repeats the first and is cut
    // off.
    h.resize(k - 1);
    return h;
}

// All zeros is the neutral face: open eyes, closed mouth, level brows. mood_of() returns this for
// names it does not know.
struct Mood {
    int eye = 0;     // 0 open, 1 closed (sleep), 2 laughing arcs, 3 wide
    int mouth = 0;   // 0 closed, 1 open, 2 grin, 3 smile, 4 frown, 5 o
    int brow = 0;    // 0 level, 1 angry, 2 worried, 3 raised
};

Mood mood_of(const std::string& m) {
    static const std::map<std::string, Mood> M = {
        {"", {0, 0, 0}},        {"talk", {0, 1, 0}},   {"shout", {3, 1, 3}},  {"smile", {0, 3, 0}},
        {"grin", {0, 2, 1}},    {"sad", {0, 4, 2}},    {"angry", {0, 2, 1}},  {"laugh", {2, 1, 0}},
        {"sleep", {1, 0, 0}},   {"wonder", {3, 5, 3}}, {"puzzled", {0, 4, 3}}, {"proud", {0, 3, 1}},
        {"joy", {2, 3, 0}},     {"strain", {1, 2, 1}}, {"fear", {3, 5, 2}},   {"calm", {1, 3, 0}},
    };
    // An unknown name is not an error and gives the neutral face. "gilded" and "crumble" depend on
    // that: they are not expressions but effects that draw_person() applies to the finished piece,
    // and because they fill the mood they also switch off the face of the pose.
    auto it = M.find(m);
    return it == M.end() ? Mood{} : it->second;
}

// One figure in one pose, painted once. The constructor sizes the picture and solves the rig in
// figure units, always facing right; draw() then registers the colours, paints the layers from
// back to front and hands out the cropped result. The layers share the picture and its ramp ids,
// so their order in draw() is the depth order. The look and the pose are kept by reference and
// must outlive the object; both come from static tables.
class Person {
public:
    Person(const Look& l, const Pose& q, const Actor& a)
        : L(l), Q(q), s(a.s), f(a.left ? -1 : 1), p(int(170 * a.s * std::max(1.0, l.tall)) + 12,
                                                    int(150 * a.s * std::max(1.0, l.tall)) + 12) {
        // The origin is the ground point between the feet: centred across the picture and 34
        // scaled units above its bottom, which leaves room for lowered weapons and feet. At scale
        // 1 and normal height the picture is 182 by 162 and the origin {91, 128}. Looks shorter
        // than 1 get the full size, because their hands can hold full-sized things.
        ox = p.w() / 2.0;
        oy = p.h() - 34 * s;
        // has_item tells "the scene says nothing" from a deliberate choice. "none" empties the
        // hand even for a look that normally carries something.
        item = a.has_item ? a.item : L.item;
        if (item == "none") item.clear();
        // One string can name two things: "axe&apple" puts the axe in the near hand and the apple
        // in the far one. The split comes after "none" is handled, so "none" works only as the
        // whole text.
        size_t amp = item.find('&');
        if (amp != std::string::npos) {
            item2 = item.substr(amp + 1);
            item = item.substr(0, amp);
        }
        // A mood from the scene comes first, then the sad face of a look that has one, then the
        // mood of the pose.
        md = mood_of(a.mood.empty() ? std::string(q.mood) : a.mood);
        if (L.sad && a.mood.empty()) md = mood_of("sad");
        T = L.tall;
        Wd = L.wide;
        // Must stay last: the rig reads the height and width factors set just above.
        rig();
    }

    Piece draw() {
        // The ramp ids are all zero until this runs, so nothing may be painted before it.
        ids();
        back_layer();
        far_limbs();
        // Layer 0 goes in before the near leg and the body, so a weapon swung back passes behind
        // the head. The size factor keeps held things at full size for small figures: a look would
        // have to be taller than about 1.11 for them to grow, and the tallest here is 1.08.
        if (!item.empty() && Q.layer == 0) draw_item(p, item, px(item_hand()), item_dir(), s * std::max(1.0, T * 0.9), f);
        near_leg();
        body();
        // Layer 1 lies over the coat but under the head, which is how a spear or axe rests on the
        // shoulder without cutting across the face.
        if (!item.empty() && Q.layer == 1) draw_item(p, item, px(item_hand()), item_dir(), s * std::max(1.0, T * 0.9), f);
        // A hand raised behind the head (the wind-up of a blow) takes its
        // arm behind the head too, so the face stays in view.
        bool arm_back = ha_n.second < hc.second && ha_n.first < hc.first + 2;
        // The hand is above the centre of the head and at most 2 units in front of it. In "raise"
        // the hand is behind the head, so the arm goes first; in "wave" it is 14 units forward, so
        // the arm is painted after the head.
        if (arm_back) near_arm();
        head();
        if (!arm_back) near_arm();
        if (L.sparkle) sparkles();
        V h = px(hc);
        V a = px({0, 0});
        // A turned pose needs its own anchor, since the point between the feet is no longer what
        // touches the ground. Only the head point is carried along.
        if (Q.rot != 0) return turned(h);
        return finish_piece(p, a.first, a.second, h.first, h.second);
    }

private:
    const Look& L;
    const Pose& Q;
    double s;
    int f;
    Pic p;
    double ox = 0, oy = 0, T = 1, Wd = 1;
    std::string item, item2;
    Mood md;
    // Rig points in figure units.
    V hip, sh_n, sh_f, el_n, el_f, ha_n, ha_f, hp_n, hp_f, kn_n, kn_f, ft_n, ft_f, neck, hc;
    // The lean of the pose plus the hunch of the look, in degrees. The head adds the tilt to it
    // and the held thing its own angle.
    double lean = 0;
    // Ramp ids.
    int skin = 0, coat = 0, coat_b = 0, trim = 0, pants = 0, pants_b = 0, boots = 0, boots_b = 0, hair = 0, hat = 0;
    int cloak = 0, cloak_b = 0, belt = 0, gold = 0, iron = 0, linen = 0, red = 0, pink = 0, glowr = 0, vein = 0;

    // The step from figure units to picture pixels, and the place where a figure facing left is
    // mirrored. Everything in rig() can therefore assume that forward is positive x. At scale 1
    // the point {10, -31} lands on {101, 97} facing right and on {81, 97} facing left.
    V px(V u) const { return {ox + f * u.first * s, oy + u.second * s}; }
    Pts pxs(std::initializer_list<V> us) const {
        Pts r;
        for (auto& u : us) r.push_back(px(u));
        return r;
    }
    // A point of the upper body: turned with the lean about the hip.
    V up(V u) const {
        // Takes a point of the upright body, measured from the ground, and moves it with the real
        // hip: first relative to the standing hip at 37 units, then turned by the lean, then set
        // on the lowered hip. With no lean and a drop of 15, a shoulder at -57 comes out at -42.
        V base{0, -37 * T};
        return vadd(hip, vrot(vsub(u, base), lean));
    }
    Mask ellu(V c, double rx, double ry) const {
        // Only the centre follows the body; the axes of the ellipse stay level and upright however
        // far the figure leans. Polygons do turn, since each of their corners is converted.
        V q = px(c);
        return p.ell(q.first, q.second, rx * s, ry * s);
    }
    Mask polyu(std::initializer_list<V> us) const { return p.poly(pxs(us)); }
    Mask polyv(const std::vector<V>& us) const {
        Pts r;
        for (auto& u : us) r.push_back(px(u));
        return p.poly(r);
    }
    // A rounded stroke through the points that tapers from r0 at the first to r1 at the last.
    // Radii are in figure units and are scaled here, so do not scale them beforehand.
    Mask limb(std::initializer_list<V> us, double r0, double r1) const {
        Pts r;
        for (auto& u : us) r.push_back(px(u));
        return p.stroke(r, r0 * s, r1 * s);
    }

    void rig() {
        lean = Q.lean + L.hunch;
        // The hip stands at 37 units times the height, and the drop moves it down toward the
        // ground. Everything above hangs on it through up(), so it must be set before the
        // shoulders, neck and head.
        hip = {0, -37 * T + Q.drop * T};
        sh_n = up({7.6 * Wd, -57 * T});
        sh_f = up({-7.2 * Wd, -56.5 * T});
        neck = up({1.0, -61 * T});
        // The look's height is left out on purpose of scale: a short figure keeps its head size,
        // and only headk changes it.
        double hk = L.headk * HEAD_K;
        hc = vadd(up({2.2, -61 * T}), vrot({0.6 * hk, -8.6 * hk}, lean + Q.tilt));
        // Hands: where the pose puts them, turned with the body; the arm
        // reaches as far as it can.
        double ua = 15 * T, fa = 14 * T;
        // Heights scale with the figure, but the sideways position takes only 15 percent of the
        // width factor: at 1.3 a hand moves out by 4.5 percent. A broad man's hands thus stay
        // close to where the pose wants them.
        V tn = up({Q.nh.first * (0.85 + 0.15 * Wd), -37 * T + (Q.nh.second + 37) * T});
        V tf = up({Q.fh.first * (0.85 + 0.15 * Wd), -37 * T + (Q.fh.second + 37) * T});
        if (Q.two) tf = vadd(reach(sh_n, tn, ua + fa), vmul(item_dir(), 5.5));
        // The hand stops 0.2 units short of a straight arm, so the elbow never quite vanishes: at
        // 28.8 of 29 units it still stands about 1.7 units off the line. The drawn hand must be
        // this reached point and not the target, or it would come off the arm.
        ha_n = reach(sh_n, tn, ua + fa - 0.2);
        ha_f = reach(sh_f, tf, ua + fa - 0.2);
        auto pref = [&](V sh, V ha) -> V {
            // Picks the side to which the elbow bends. The default drops it down and back for a
            // lowered hand and forward for one above the shoulder, so that an arm swinging past
            // shoulder height does not bend the wrong way.
            switch (Q.elbow) {
                case 1: return {0, 1};
                case 2: return {1, 0.3};
                case 3: return {0.3, 1};
                case 4: return {-1, 0.2};
                default: return ha.second < sh.second ? V{0.4, 1} : V{-0.5, 1};
            }
        };
        el_n = joint(sh_n, ha_n, ua, fa, pref(sh_n, ha_n));
        el_f = joint(sh_f, ha_f, ua, fa, pref(sh_f, ha_f));
        // Legs: the hips sit under the body, the knees bend forward.
        double th = 19 * T, sn = 18 * T;
        // The hip joints turn with only 30 percent of the lean, so in a deep bow the trunk tips
        // over while the legs stay nearly under it.
        hp_n = vadd(hip, vrot({3.6 * Wd, 0}, lean * 0.3));
        hp_f = vadd(hip, vrot({-3.6 * Wd, 0}, lean * 0.3));
        // The solved point is the ankle, 3 units above the sole; leg() adds the boot below it. A
        // foot given as 0 in the pose table therefore rests on the ground.
        ft_n = {Q.nf.first, Q.nf.second * T - 3 * T};
        ft_f = {Q.ff.first, Q.ff.second * T - 3 * T};
        ft_n = reach(hp_n, ft_n, th + sn - 0.2);
        ft_f = reach(hp_f, ft_f, th + sn - 0.2);
        // Both knees always bend forward. With the hip lowered for sitting, the same bone lengths
        // push them far out in front, and that makes the lap.
        kn_n = joint(hp_n, ft_n, th, sn, {1, 0});
        kn_f = joint(hp_f, ft_f, th, sn, {1, 0});
    }

    V item_hand() const { return ha_n; }
    // The angle of the pose plus the lean, so a weapon tips with the body: in "strike" 98 + 14 =
    // 112 degrees, a little below level. The result already has its x mirrored, because
    // draw_item() works in picture directions.
    V item_dir() const {
        V d = vrot({0, -1}, Q.item + lean);
        return {d.first * f, d.second};
    }

    void ids() {
        skin = p.add(L.skin);
        coat = p.add(L.coat);
        coat_b = p.add(back_of(L.coat));
        trim = p.add(L.trim);
        pants = p.add(L.pants);
        pants_b = p.add(back_of(L.pants));
        // The footwear ramp is reused for more than feet: the quiver, the leather bracers, and the
        // bands of the red cap, the prince's cap, the kolpak and a man's fur hat. So a fisherman
        // in bast shoes has a band of bast colour on his cap.
        Ramp bt = L.feet == Feet::lapti ? BAST : L.feet == Feet::bare ? L.skin : L.boots;
        boots = p.add(bt);
        boots_b = p.add(back_of(bt));
        hair = p.add(L.hair);
        hat = p.add(L.hat);
        cloak = p.add(L.cloak);
        cloak_b = p.add(back_of(L.cloak));
        belt = p.add(L.belt);
        gold = p.add(fc::GOLDF);
        iron = p.add(fc::MAIL);
        linen = p.add(fc::LINEN);
        red = p.add(fc::CLOAK);
        pink = p.add(fc::PINK);
        glowr = p.add(GLOW);
        vein = p.add(VEIN);
    }

    // The one test for garments that reach the ground. leg() skips the trousers and trims the boot
    // for them, and body() paints trunk and skirt as one shape.
    bool long_robe() const { return L.coat_kind == Coat::robe || L.coat_kind == Coat::dress || L.coat_kind == Coat::apron; }

    // 1. Behind everything: the cloak, long hair, wings.
    void back_layer() {
        if (L.wings) {
            // The two wings mirror each other about the body, and both lean with it through up().
            for (int side = -1; side <= 1; side += 2) {
                V b = up({side * 4.0, -52 * T});
                std::vector<V> w = {b, up({side * 19.0, -62 * T}), up({side * 23.0, -46 * T}), up({side * 20.0, -24 * T}),
                                    up({side * 12.0, -12 * T}), up({side * 6.0, -30 * T})};
                Mask m = polyv(w);
                form(p, m, linen, 2, true);
                // Five feather lines per wing, each clipped to the inside of the wing so that it
                // does not break the rim.
                for (int k = 0; k < 5; ++k) {
                    V a = up({side * (9.0 + k * 2.6), -50 * T + k * 3.0}), c = up({side * (8.0 + k * 2.2), -22 * T - k * 1.0});
                    Mask fl = p.capsule(px(a).first, px(a).second, px(c).first, px(c).second, 0.5) & m.shrunk(1);
                    p.fill(fl, linen, 1);
                }
            }
        }
        if (L.cloak_on) {
            // A strongly leaning pose such as "run" throws the hem back by 6 units instead of 2.
            // It looks at the pose's lean only, so an old woman's hunch would not make a cloak
            // fly.
            double wave = Q.lean > 10 ? 6 : 2;
            V a = up({-9 * Wd, -59 * T}), b = up({7 * Wd, -59 * T});
            // The hem is hung 5 units behind whichever knee is further back, so the cloak trails
            // the legs in a stride instead of ending between them.
            V knee_back = {std::min(kn_f.first, kn_n.first) - 5, -14 * T};
            // Seated, the cloak falls behind him onto the seat.
            if (Q.drop >= 10) knee_back = {hip.first - 6, hip.second - 6 * T - Q.drop * 0.5};
            // The upper corners lean with the body while the hem is placed from the ground. Half
            // the drop is added to the hem, so at a drop of 15 it sinks from -8 to -0.5 at normal
            // height.
            std::vector<V> pts = {a, b, up({6 * Wd, -46 * T}), {knee_back.first + 6, -8 * T + Q.drop * 0.5},
                                  {knee_back.first - 2 - wave, -6 * T + Q.drop * 0.5},
                                  {knee_back.first - 7 - wave, -10 * T + Q.drop * 0.5}, up({-15 * Wd, -30 * T}),
                                  up({-12 * Wd, -52 * T})};
            if (L.skull) {
                // Koschei's cape reaches the ground and flares.
                pts = {a, b, up({7 * Wd, -46 * T}), {8 * Wd + 4, 0}, {-6, 1}, {-15 * Wd - wave, 0}, up({-14 * Wd, -38 * T}),
                       up({-11 * Wd, -54 * T})};
            }
            Mask m = polyv(pts);
            // The darker copy of the cloak's ramp is used here because this is the part behind the
            // body. The drape over the shoulders, painted later in body(), takes the full colours.
            form(p, m, cloak_b, 3);
            // Folds: darker lines down the cloak.
            for (int k = 0; k < 3; ++k) {
                V t = up({-9.0 + k * 4, -50 * T}), u = {knee_back.first - 4 + k * 4.0 - wave * 0.5, -9 * T + Q.drop * 0.5};
                if (L.skull) u = {-12.0 + k * 6, -2};
                V a1 = px(t), b1 = px(u);
                // Clipped two pixels inside the cloak, so the fold lines end before the edge and
                // leave the shading of the rim alone.
                p.fill(p.capsule(a1.first, a1.second, b1.first, b1.second, 0.45 * s + 0.1) & m.shrunk(2), cloak_b, 0);
            }
        }
        if (L.hair_len > 0 || L.hair_kind == Hair::long_) {
            double len = std::max(L.hair_len, 8.0);
            // The lower end is hung straight down from the neck: the length is added after the
            // lean is applied. In a bow the hair falls toward the ground and does not stick out
            // along the back.
            V top = vadd(hc, {-1.5, -1}), bot = vadd(up({-2.5, -56 * T}), {0, len});
            Mask m = limb({top, vadd(top, {-1, 5}), bot}, 6.4 * L.headk, 4.8);
            form(p, m, hair, 2);
            for (int k = -1; k <= 1; ++k) {
                V a = px(vadd(top, {k * 2.0, 4})), b = px(vadd(bot, {k * 2.0, -1}));
                p.fill(p.capsule(a.first, a.second, b.first, b.second, 0.45) & m.shrunk(1), hair, 1);
            }
        }
        // Depends on what is held in this picture, so an archer who was given something else by
        // the scene has no quiver either.
        if (item == "bow") {
            // The quiver on her back.
            V a = up({-6, -58 * T}), b = up({-9, -40 * T});
            Mask q = limb({a, b}, 2.2, 2.0);
            form(p, q, boots, 1);
            for (int k = 0; k < 3; ++k) {
                V t = px(vadd(a, {-1.0 + k * 1.6, -2.5 - (k % 2)}));
                p.px(int(t.first), int(t.second), k == 1 ? red : linen, 3);
            }
        }
    }

    // 2. The far leg and arm, a step darker.
    void leg(V hp, V kn, V ft, int cloth, int bt, bool near) {
        double r0 = 3.6 * Wd, r1 = 2.9 * std::max(0.9, Wd * 0.9);
        Mask m = limb({hp, kn, vadd(ft, {0, -2})}, r0, r1);
        // Under a long garment the leg is still solved, since the skirt is shaped from the knees
        // and feet, but its cloth is not painted.
        bool hidden = long_robe();
        if (!hidden) {
            // Only the near leg gets the dark ring. It separates the two legs where they cross;
            // the far leg is painted before it and needs none.
            if (near) ring_over(p, m);
            form(p, m, cloth, 2);
        }
        // The boot: a shaft from mid-shin, the toe forward.
        V mid = vadd(kn, vmul(vsub(ft, kn), 0.45));
        V shin_dir = vnorm(vsub(ft, kn));
        double toe = L.woman ? 5.0 : 7.0;
        Mask b = limb({mid, ft}, 3.1 * Wd, 3.0 * Wd);
        V fwd = {1, 0};
        // A shin that points mostly sideways means the figure kneels. The toe is then set at a
        // right angle to the shin: for a shin lying straight back, {-1, 0}, the foot points down,
        // {0, 1}. In "kneel" this happens to the far leg, whose shin is almost level.
        if (shin_dir.second < 0.4) fwd = vnorm({shin_dir.second, -shin_dir.first});  // kneeling: the foot lies back
        b |= polyv({vadd(ft, {-3.0, -2.5}), vadd(ft, vadd(vmul(fwd, 2.0), {0, -3.0})), vadd(ft, vadd(vmul(fwd, toe), {0, 0.2})),
                    vadd(ft, vadd(vmul(fwd, toe), {0, 2.8})), vadd(ft, {-3.2, 2.8})});
        // Keeps just a box around the ankle, 6 units up and down, so the boot's shaft cannot show
        // through or beside a skirt.
        if (hidden) b = b & polyv({vadd(ft, {-10, -6}), vadd(ft, {14, -6}), vadd(ft, {14, 6}), vadd(ft, {-10, 6})});
        if (near) ring_over(p, b);
        form(p, b, bt, 1);
        if (L.feet == Feet::lapti) {
            // Bast shoes: linen wraps to the knee crossed by the lacing.
            Mask wrap = limb({mid, vadd(ft, {0, -2.5})}, 2.8 * Wd, 2.6 * Wd);
            form(p, wrap, linen, 1);
            // Three crossings, at 0.15, 0.45 and 0.75 of the way from mid-shin to the ankle, each
            // made of two slanting pixels.
            for (double t = 0.15; t < 0.9; t += 0.3) {
                V c = vadd(mid, vmul(vsub(ft, mid), t));
                V q = px(c);
                p.px(int(q.first) - 1, int(q.second), bt, 1);
                p.px(int(q.first) + 1, int(q.second) + 1, bt, 1);
            }
        }
    }

    void arm(V sh, V el, V ha, int sleeve, bool near) {
        // Both radii have a lower limit, so the arms of a very thin figure such as Koschei, at
        // width 0.72, do not shrink to sticks.
        double r0 = 3.3 * std::max(0.8, Wd * 0.95), r1 = 2.5 * std::max(0.85, Wd * 0.9);
        Mask m = limb({sh, el, ha}, r0, r1);
        if (near) ring_over(p, m);
        // A bare-chested figure ignores the sleeve colour that was passed in and shows skin for
        // both arms.
        bool bare = L.coat_kind == Coat::bare;
        form(p, m, bare ? skin : sleeve, 2);
        if (L.coat_kind == Coat::mail && !L.woman) {
            // A leather bracer from the elbow to the wrist.
            V e2 = vadd(el, vmul(vsub(ha, el), 0.25));
            Mask br = limb({e2, ha}, r1 + 0.3, r1 + 0.1);
            form(p, br, near ? boots : boots_b, 1);
        }
        // A dress has cuffs in its trim unless mail covers the top. The cuff sits 2.2 units up the
        // forearm from the hand and is cut to the sleeve's shape, and the hand is painted after
        // it.
        if (L.coat_kind == Coat::kaftan || L.coat_kind == Coat::robe || L.coat_kind == Coat::fur ||
            (L.coat_kind == Coat::dress && !L.mail_top)) {
            // A cuff at the wrist (a blouse's is embroidered in the trim).
            V c = vadd(ha, vmul(vnorm(vsub(el, ha)), 2.2));
            Mask cf = ellu(c, 2.6, 2.6) & m;
            form(p, cf, trim, 1);
        }
        Mask h = ellu(ha, 2.7, 2.7);
        // The hand gets its own ring, so a fist in front of the sleeve or the coat can still be
        // made out.
        if (near) ring_over(p, h);
        form(p, h, skin, 1);
    }

    void far_limbs() {
        // The far limbs use the darkened ramps and pass near as false, so they get no rings. They
        // must come before body(), which covers their upper ends.
        leg(hp_f, kn_f, ft_f, pants_b, boots_b, false);
        arm(sh_f, el_f, ha_f, coat_b, false);
    }

    void near_leg() { leg(hp_n, kn_n, ft_n, pants, boots, true); }

    // 3. The body: coat or dress, the skirt, belt and trims.
    void body() {
        const double w = Wd;
        // Heights in figure units for the upright body; they go through up(), which adds the lean
        // and the drop. The belt, bands and aprons below are measured from the same three levels.
        double top = -59 * T, waist = -43 * T, hipy = -36 * T;
        std::vector<V> torso = {up({-8.6 * w, top + 1}), up({-6 * w, top - 0.5}), up({6.5 * w, top - 0.5}),
                                up({9.2 * w, top + 1.5}), up({9.6 * w + L.belly * 0.4, -50 * T}),
                                up({8.4 * w + L.belly, waist}), up({9.0 * w, hipy}), up({-8.8 * w, hipy}),
                                up({-7.8 * w, waist}), up({-9.4 * w, -50 * T})};
        // Round caps at both shoulders are joined to the trunk, so an arm lifted over the head
        // still grows out of the coat without a gap.
        Mask tm = polyv(torso) | ellu(sh_n, 3.6 * w, 3.6 * w) | ellu(sh_f, 3.4 * w, 3.4 * w);
        if (L.belly > 0) tm |= ellu(up({3.5 * w + L.belly * 0.6, -44 * T}), 7.5 * w, 8 * T);
        // The skirt: from the hips over the knees (a coat), to the ground
        // (a robe or dress), following the legs.
        Mask sk = p.none();
        // Says how far past or short of the knee the hem ends, and is scaled by 0.3 below. Counted
        // from hip to knee, mail reaches 0.955 of the way, a kaftan 1.03, fur exactly 1 and a
        // shirt 0.895.
        double below = L.coat_kind == Coat::mail ? -0.15 : L.coat_kind == Coat::kaftan ? 0.1 : L.coat_kind == Coat::fur ? 0.0 : -0.35;
        if (long_robe()) {
            // The flare of the skirt at each foot; the half width there is 0.55 of this plus 1,
            // about 7.3 units for a woman of width 1.
            double fl = L.woman ? 11.5 * w : 10.5 * w;
            std::vector<V> pts = {up({-8.8 * w, hipy}), up({9.0 * w, hipy}), up({8.6 * w + L.belly, waist}), up({-8 * w, waist})};
            for (V k : {kn_n, kn_f}) { pts.push_back(vadd(k, {4.5, 1})); pts.push_back(vadd(k, {-4.5, 1})); }
            for (V a : {ft_n, ft_f}) {
                pts.push_back(vadd(a, {fl * 0.55 + 1, -1.5}));
                pts.push_back(vadd(a, {-fl * 0.55 - 1, -1.5}));
            }
            // The hull over hips, knees and feet makes the skirt stretch with a stride and cover
            // the lap when seated, without a special case per pose.
            sk = polyv(hull(pts));
        } else if (L.coat_kind != Coat::bare) {
            std::vector<V> pts = {up({-8.8 * w, hipy - 2}), up({9.0 * w, hipy - 2})};
            for (V k : {kn_n, kn_f}) {
                V hpk = vadd(hip, vmul(vsub(k, hip), 1.0 + below * 0.3));
                pts.push_back(vadd(hpk, {5.0 * w, 0}));
                pts.push_back(vadd(hpk, {-5.0 * w, 0}));
            }
            sk = polyv(hull(pts));
        }
        if (L.coat_kind == Coat::mail && !L.woman) {
            // The red tunic's hem under the mail skirt.
            Mask hem = sk.shifted(0, int(std::lround(2.5 * s)));
            // What remains after shifting the skirt down and cutting the original away is a strip
            // 2.5 units deep under the mail. The coat is painted afterwards and covers anything of
            // the strip that lies behind it.
            hem = hem - sk;
            form(p, hem, trim, 1);
        }
        if (L.coat_kind == Coat::bare) {
            // Bare chest and arms; trousers to the knee, the smith's apron.
            form(p, tm, skin, 3);
            std::vector<V> pts = {up({-8.8 * w, hipy - 1}), up({9.0 * w, hipy - 1})};
            // Trousers end at the knees here; the lower legs were painted by leg() before the
            // body.
            for (V k : {kn_n, kn_f}) { pts.push_back(vadd(k, {3.8 * w, 0})); pts.push_back(vadd(k, {-3.8 * w, 0})); }
            Mask tr = polyv(hull(pts));
            form(p, tr, pants, 2);
            // The smith's apron goes with the hammer in his hand, and so does his belt further
            // down. With another thing in hand he has neither.
            if (item == "hammer") {
                Mask ap = polyv({up({-6 * w, -54 * T}), up({7 * w, -54 * T}), up({9 * w, hipy}), vadd(hip, {9 * w, 14}),
                                 vadd(hip, {-7 * w, 14}), up({-8 * w, hipy})});
                form(p, ap, coat, 2);
            }
            // An id test and not a flag: the pale belly and the hanging weed belong to this one
            // look, and the belly's ramp is registered only when it is needed.
            if (L.id == "vodyanoy") {
                // A pale frog's belly.
                Mask bl = ellu(up({4.0 * w + L.belly * 0.5, -45 * T}), 6.0 * w, 7.0 * T) & tm;
                form(p, bl, p.add(FROGBELLY), 2);
                // Weed hanging off him.
                for (int k = 0; k < 4; ++k) {
                    V a = up({-6.0 + k * 4, -44 * T}), b = vadd(a, {0.5, 6.0 + (k % 2) * 3});
                    Mask wd = limb({a, b}, 0.9, 0.6);
                    form(p, wd, trim, 1);
                }
            }
        } else if (long_robe()) {
            Mask all = tm | sk;
            // Trunk and skirt are painted as one mask, so no shaded edge appears at the waist
            // where the two would meet.
            form(p, all, coat, 3);
            if (L.veins) {
                for (int k = 0; k < 6; ++k) {
                    double yy = -50 * T + k * 8.0 * T;
                    std::vector<V> arc;
                    // Each vein is a shallow arc whose ends hang lower than its middle, by 0.15 *
                    // 25 = 3.75 units at the outermost points. Odd ones are lifted by 1.5, so the
                    // six are not evenly spaced. The fill below keeps them two pixels inside the
                    // dress.
                    for (int i = -5; i <= 5; ++i) arc.push_back(up({i * 2.2, yy + 0.15 * i * i - 1.5 * (k % 2)}));
                    Pts r;
                    for (auto& a : arc) r.push_back(px(a));
                    p.fill(p.stroke(r, 0.5, 0.5) & all.shrunk(2), vein, 2);
                }
            }
            if (L.coat_kind == Coat::dress) {
                // The sarafan's front band with its buttons, and the hem.
                Mask band = polyv({up({0.2 * w, top}), up({3.6 * w, top}), vadd(hip, {4.6 * w, 40}), vadd(hip, {-1.8 * w, 40})}) & all;
                form(p, band, trim, 1);
                // Buttons every 5 units from just under the collar to the hip. At normal height
                // that gives four, at -55, -50, -45 and -40.
                for (double yy = top + 4; yy < hipy; yy += 5) {
                    V b = px(up({1.9 * w, yy}));
                    p.px(int(b.first), int(b.second), trim, 4);
                }
                // A border of the lubok prints above the hem: a band of the
                // trim with triple dots of light along it.
                auto bb = all.bounds();
                if (bb[2] && !L.veins) {
                    // Measured up from the lowest row of the dress, because the skirt's bottom
                    // depends on the pose. It leaves room for the plain hem band, which is painted
                    // below this border later.
                    int y0 = bb[1] + bb[3] - 1 - int(std::lround(5 * s));
                    Mask border = all & p.rect(0, y0 - std::max(2.0, 2.4 * s), p.w(), std::max(2.0, 2.4 * s));
                    form(p, border, trim, 1);
                    // At least 4 pixels apart, so the dots stay separate in small pictures.
                    int step = std::max(4, int(std::lround(4 * s)));
                    for (int x = bb[0] + 2; x < bb[0] + bb[2] - 2; x += step) {
                        int yy = y0 - int(std::max(1.0, 1.2 * s));
                        // The border is cut to the dress, whose outline is slanted, so a dot
                        // position near the side may fall outside it and is left out.
                        if (!border(x, yy)) continue;
                        p.px(x, yy, linen, 4);
                        // The two extra dots that make a triple appear from scale 1.2 up; below
                        // that there is only the single one.
                        if (s >= 1.2) { p.px(x - 1, yy - 1, linen, 3); p.px(x + 1, yy - 1, linen, 3); }
                    }
                }
            }
            if (L.coat_kind == Coat::robe) {
                // The edge down the front and round the hem.
                Mask band = polyv({up({4.2 * w, top}), up({6.6 * w, top}), vadd(hip, {9 * w, 40}), vadd(hip, {5.5 * w, 40})}) & all;
                form(p, band, trim, 1);
            }
            if (L.coat_kind == Coat::apron) {
                // The apron starts at the chest and leans with the body, but its lower corners are
                // set from the hip, so it hangs straight down in front of a bent old woman.
                Mask ap = polyv({up({-2 * w, -50 * T}), up({8.6 * w, -50 * T}), vadd(hip, {12 * w, 34}), vadd(hip, {-3 * w, 34})}) & all;
                form(p, ap, trim, 2);
                for (double xx = -1; xx < 11; xx += 3) {
                    V b = px(vadd(hip, {xx * w, 20}));
                    p.px(int(b.first), int(b.second), red, 2);
                }
            }
            // Hem band along the bottom.
            auto b = all.bounds();
            // Cutting away the shape shifted upward leaves a strip 2.6 units deep along all the
            // edges that face down.
            Mask edge = all - all.shifted(0, -int(std::lround(2.6 * s)));
            // Edges under the arms or the chest would be caught too, so only the lower 40 percent
            // of the garment's height is painted.
            if (b[2]) form(p, edge & p.rect(0, b[1] + b[3] * 0.6, p.w(), p.h()), trim, 1);
        } else {
            Mask all = tm | sk;
            int id = coat;
            form(p, all, id, 3);
            if (L.coat_kind == Coat::mail) {
                // Rings of mail: a dot every other pixel on every other row.
                Mask in = all.shrunk(1);
                auto bb = in.bounds();
                // The dots go only on pixels that still belong to the coat and still have its base
                // colour. The shadows and lit rims that form() has just painted stay smooth, so
                // this has to run after form() and before anything else is painted on the coat.
                for (int y = bb[1]; y < bb[1] + bb[3]; ++y)
                    for (int x = bb[0]; x < bb[0] + bb[2]; ++x)
                        if (in(x, y) && y % 2 == 0 && (x + y / 2) % 2 == 0 && p.mat[y * p.w() + x] == id && p.c.get(x, y) == L.coat.base)
                            p.px(x, y, id, 1);
                // The hem: a row of lit rings.
                for (int x = bb[0] - 1; x < bb[0] + bb[2] + 1; ++x)
                    for (int y = p.h() - 1; y >= 0; --y)
                        if (all(x, y)) { if (x % 2) p.px(x, y, id, 3); break; }
            }
            if (L.coat_kind == Coat::kaftan) {
                // The gold edge down the front.
                Mask e = limb({up({4.0 * w, top + 1}), vadd(hip, {5.0 * w + 1, 10})}, 0.7, 0.7) & all;
                // Clipped to the coat, so the edge cannot run on below the hem, although its lower
                // end is set 10 units under the hip.
                form(p, e, trim, 1);
            }
            if (L.coat_kind == Coat::shirt) {
                // Embroidery at the collar and the hem.
                Mask col = limb({up({0.5 * w, top + 1}), up({2.5 * w, top + 6})}, 0.7, 0.7) & all;
                form(p, col, trim, 1);
                auto bb = all.bounds();
                // For every third column the lowest pixel of the shirt is searched from below, and
                // the stitch is set one pixel above it. Requiring cloth two pixels higher keeps
                // stitches off slivers.
                for (int x = bb[0]; x < bb[0] + bb[2]; x += 3)
                    for (int y = bb[1] + bb[3] - 1; y >= bb[1]; --y)
                        if (all(x, y) && all(x, y - 2)) { p.px(x, y - 1, trim, 2); break; }
                // The leather patch, painted in the boots ramp and cut to the shirt.
                if (L.id == "solovey") form(p, polyv({up({-1, -53 * T}), up({4, -53 * T}), up({4, -48 * T}), up({-1, -48 * T})}) & all, boots, 1);
            }
            if (L.coat_kind == Coat::fur) {
                for (int k = 0; k < 4; ++k) {
                    V a = px(up({-5.0 + k * 3.5, -54 * T})), b = px(vadd(hip, {-5.0 + k * 3.6, 8}));
                    p.fill(p.capsule(a.first, a.second, b.first, b.second, 0.45) & all.shrunk(1), id, 1);
                }
                // A ragged hem.
                auto bb = all.bounds();
                // Darkening the lowest pixel in every second column makes the hem look toothed
                // without changing the outline.
                for (int x = bb[0]; x < bb[0] + bb[2]; x += 2)
                    for (int y = bb[1] + bb[3] - 1; y >= bb[1]; --y)
                        if (all(x, y)) { p.px(x, y, id, 0); break; }
            }
        }
        if (L.mail_top) {
            Mask sh = polyv({up({-8 * w, top}), up({8.6 * w, top}), up({9.4 * w, -44 * T}), up({-8.6 * w, -44 * T})}) & tm;
            // Cut to the trunk alone, so the iron ends above the waist and the skirt keeps the
            // dress colours. It is painted after the dress and covers the upper part of the front
            // band and its buttons.
            form(p, sh, iron, 2);
        }
        // The belt.
        if (L.coat_kind != Coat::bare || item == "hammer") {
            double by = L.coat_kind == Coat::dress ? -47 * T : -40 * T;
            // Dresses and aprons have no belt. The others get one wide enough for the belly and
            // then cut to one pixel outside the body, so it wraps the waist whatever the width.
            if (L.coat_kind != Coat::dress && L.coat_kind != Coat::apron) {
                Mask bm = polyv({up({-9.5 * w, by - 1.6}), up({9.8 * w + L.belly * 0.8, by - 1.6}), up({9.8 * w + L.belly * 0.8, by + 1.6}),
                                 up({-9.5 * w, by + 1.6})}) & (tm | sk).grown(1);
                form(p, bm, belt, 1);
                V bu = up({4.6 * w, by});
                Mask bk = ellu(bu, 1.6, 1.6);
                // Only mail and the prince have the gold buckle; the prince is found by his id.
                if (L.coat_kind == Coat::mail || L.id == "knyaz") form(p, bk, gold, 1, true);
            }
        }
        if (L.cloak_on && !L.woman && !L.skull) {
            // The cloak over the shoulders, pinned with gold.
            Mask dr = polyv({up({-10 * w, -60 * T}), up({8.5 * w, -60.5 * T}), up({10 * w, -56 * T}), up({5.6 * w, -54.5 * T}),
                             up({-2 * w, -55.5 * T}), up({-10 * w, -54 * T})});
            // The front part of the cloak, in its full colours, over the coat. Women and Koschei
            // do not get it: her cloak only hangs behind, and his has the standing collar below.
            form(p, dr, cloak, 1);
            Mask pin = ellu(up({6.2 * w, -56.5 * T}), 1.5, 1.5);
            form(p, pin, gold, 1, true);
        }
        if (L.skull) {
            // Koschei's stiff collar standing behind his head.
            Mask col = polyv({up({-11 * w, -75 * T}), up({-5 * w, -58 * T}), up({6 * w, -58 * T}), up({11 * w, -75 * T}),
                              up({8 * w, -57 * T}), up({-8 * w, -57 * T})});
            // Although it stands behind the head, the collar can be painted here, over the body,
            // because head() runs later and covers its middle.
            ring_over(p, col);
            form(p, col, trim, 2);
            // A belt of bones down the front.
            for (double yy = -52 * T; yy < -6; yy += 6) {
                V b = px(up({1.6, yy}));
                // Down to the hip the bones follow the lean; below it they hang from the ground's
                // frame with a slight drift forward, like the robe they lie on.
                if (yy > -36 * T) b = px({1.6 + (yy + 36 * T) * 0.05, yy});
                Mask bone = p.ell(b.first, b.second, 1.2 * s, 1.0 * s);
                form(p, bone, skin, 1, true);
            }
        }
        if (L.id == "knyaz") {
            // The ermine collar.
            Mask col = ellu(up({1.0, -58.5 * T}), 10.5 * w, 3.2);
            form(p, col, trim, 1);
            // Five dark tail spots, 4 units apart, along the collar.
            for (int k = -2; k <= 2; ++k) {
                V d = px(up({1.0 + k * 4.0, -58.5 * T + (k % 2)}));
                p.put(int(d.first), int(d.second), pal::OUT, -2);
            }
        }
        if (L.woman && (L.coat_kind == Coat::dress)) {
            // Blouse sleeves at the shoulders.
            for (V sh : {sh_f, sh_n}) {
                Mask puff = ellu(sh, 3.8, 4.2);
                // The far shoulder comes first and gets no ring; the near one is ringed so that it
                // stands out from the bodice. The near arm is painted later and covers part of its
                // puff.
                if (sh == sh_n) ring_over(p, puff);
                form(p, puff, L.mail_top ? iron : linen, 1, true);
            }
        }
    }

    // 4. The head.
    void head() {
        const double hk = L.headk * HEAD_K;
        // The neck.
        Mask nk = limb({neck, vadd(hc, {-0.5, 3})}, 3.0 * Wd, 2.8);
        form(p, nk, skin, 1);
        Mask face = ellu(hc, 6.3 * hk, 7.1 * hk);
        // Two axes turned with the body and the tilt of the head. Every feature, beard and hat
        // below is placed with them.
        V fr = vrot({1, 0}, lean + Q.tilt);   // the face's forward and down
        V dn = vrot({0, 1}, lean + Q.tilt);
        // Head coordinates: x toward the face, y toward the chin, measured from the head's centre
        // and scaled by the head size. A hat or an eye given here follows lean, tilt and mirroring
        // by itself; at(3.2, -0.9) is the near eye in every pose.
        auto at = [&](double x, double y) { return vadd(hc, vadd(vmul(fr, x * hk), vmul(dn, y * hk))); };
        // Hair behind the head (a mane, curls, a bun).
        if (L.hair_kind == Hair::mane) {
            Mask mane = ellu(at(-2.0, -1.5), 8.6, 8.6) | ellu(at(-5.5, 3.5), 4.5, 4.8) | ellu(at(1.5, -6.0), 6.5, 3.6) |
                        ellu(at(-7.5, -3), 3.4, 3.4);
            form(p, mane, hair, 2);
        }
        if (L.hair_kind == Hair::wild) {
            Mask mane = ellu(at(-3.0, 0), 8.4, 8.0) | ellu(at(-6.5, 5.5), 4.0, 4.0) | ellu(at(-2, 7), 3.8, 3.6);
            form(p, mane, hair, 2);
            for (int k = 0; k < 4; ++k) {
                V a = px(at(-8.5 + k * 1.5, -2.0 + k * 2.5)), b = px(at(-11.5 + k * 0.8, 1.0 + k * 2.8));
                p.fill(p.capsule(a.first, a.second, b.first, b.second, 0.6 * s), hair, 2);
            }
        }
        if (L.hair_kind == Hair::curls) form(p, ellu(at(-3.0, -0.5), 5.0, 5.6) | ellu(at(-5.6, 3.0), 2.6, 2.6), hair, 2);
        // The ring separates the face from the hair, collar and shoulders painted before it. Hair
        // meant to lie behind the head must therefore be painted above this line.
        ring_over(p, face);
        form(p, face, skin, 3);
        // The nose: a hooked crone's or a plain one, past the face's edge.
        if (L.hooked) {
            Mask n = polyv({at(4.6, -1.5), at(10.5, 2.8), at(9.0, 4.2), at(5.0, 2.4)});
            form(p, n, skin, 1);
        } else if (!L.skull) {
            // The smaller nose goes to women and to two looks named by id.
            bool soft = L.woman || L.id == "alesha" || L.id == "leshak";
            Mask n = soft ? ellu(at(6.0, 0.9), 1.0, 1.2) : ellu(at(6.4, 0.6), 1.5, 1.7);
            form(p, n, skin, 1);
        }
        // Ear.
        bool ear = !L.woman && L.hat_kind != Hat::helmet && L.hat_kind != Hat::helmet_big && L.hat_kind != Hat::helmet_plume &&
                   L.hat_kind != Hat::wolf_hood && L.hair_kind != Hair::mane && L.hat_kind != Hat::fur_hat;
        // Hair over the top of the head.
        bool covered = L.hat_kind == Hat::helmet || L.hat_kind == Hat::helmet_big || L.hat_kind == Hat::helmet_plume ||
                       L.hat_kind == Hat::wolf_hood || L.hat_kind == Hat::kerchief || L.hat_kind == Hat::scarf ||
                       L.hat_kind == Hat::fur_hat || L.hat_kind == Hat::knyaz_cap || L.hat_kind == Hat::leaves;
        if (L.hair_kind != Hair::bald && !covered) {
            // One ellipse minus another set forward and down leaves a crescent over the crown and
            // the back of the head, which is the hairline. Growing the face by one pixel before
            // clipping lets the hair stand just proud of the skull.
            Mask cap = (ellu(at(-0.6, -1.4), 7.0, 7.4) - ellu(at(1.6, 1.9), 6.4, 6.6)) & face.grown(1);
            cap |= ellu(at(-4.2, -1.8), 3.2, 4.2) & face.grown(1);
            // Replaces the mask above for women: no extra patch at the back, and a more even
            // hairline around the face.
            if (L.woman) cap = (ellu(at(0.0, -1.6), 6.9, 7.2) - ellu(at(1.0, 2.0), 6.0, 6.4)) & face.grown(1);
            form(p, cap, hair, 1);
        }
        if (L.hair_kind == Hair::mane) {
            // Locks over the brow and temple, cut to the face; the bulk of the mane was already
            // painted behind it.
            Mask fr2 = face & (ellu(at(-0.5, -5.5), 7.5, 3.4) | ellu(at(-4.5, -1), 3.0, 5.5));
            form(p, fr2, hair, 1);
        }
        if (ear) {
            Mask e = ellu(at(-2.4, 0.8), 1.6, 2.2);
            form(p, e, skin, 1);
            V d = px(at(-2.4, 1.0));
            p.px(int(d.first), int(d.second), skin, 0);
        }
        // The order matters: the beard covers the chin and mouth, so beard() repaints some mouths
        // itself, and the hat comes last so its rim lies over the brow and its nose guard over the
        // nose.
        features(at);
        beard(at);
        headgear(face, at);
    }

    // The face's features, sized by how many art pixels a head unit covers
    // here (k): a close-up gets eyes with whites and lids, a mouth with
    // lips; a figure in the distance keeps the field's one-pixel eye.
    double face_k() const { return s * HEAD_K * L.headk; }
    // Three looks found by id. They get light eyes with whites even at a distance, where a plain
    // pair of dark pixels would be lost on their skin.
    bool dark_skin() const { return L.id == "leshak" || L.id == "vodyanoy" || L.id == "morskoy"; }

    void eye(V c, bool far) {
        double k = face_k();
        int x0 = int(std::floor(c.first)), y0 = int(std::floor(c.second));
        RGBA dark = pal::OUT, white = fc::LINEN.light;
        if (dark_skin()) white = L.id == "leshak" ? fc::FIRE.hi : fc::LINEN.hi;
        // Offsets are counted toward the front of the face and mirrored here, so the iris and the
        // lashes stay on their proper sides when the figure faces left.
        auto put = [&](int dx, int dy, RGBA col) { p.put(x0 + dx * f, y0 + dy, col, -2); };
        switch (md.eye) {
            case 1: {  // closed: a lid line
                // At scale 1 a normal head has k = 1.12, so the lid is 2 pixels wide, and 1 for
                // the far eye.
                int w = std::max(2, int(std::lround(1.4 * k))) - (far ? 1 : 0);
                for (int i = 0; i < std::max(1, w); ++i) put(i - w / 2, 1, dark);
                return;
            }
            case 2: {  // laughing: arcs (light ones on a dark face)
                int w = k >= 1.6 ? 2 : 1;
                RGBA arc = dark_skin() ? white : dark;
                put(0, 0, arc);
                for (int i = 1; i <= w; ++i) { put(-i, i, arc); put(i, i, arc); }
                return;
            }
            default: break;
        }
        bool wide = md.eye == 3;
        // Up to about scale 1.16 a normal head stays below 1.3 and gets this simple eye. Larger
        // figures get the drawn one below.
        if (k < 1.3 && !dark_skin()) {
            // The field's eye: two dark pixels (three when wide with fright).
            put(0, 0, dark);
            put(0, 1, dark);
            if (wide) { put(0, -1, dark); put(-1, 0, white); }
            return;
        }
        // Women have wider eyes, the dark-skinned ones wider still, and the far eye loses a pixel
        // for perspective. A woman at scale 2 has k = 2.24, so 4 pixels for the near eye and 3 for
        // the far one.
        int w = std::max(2, int(std::lround((L.woman ? 1.75 : dark_skin() ? 2.0 : 1.45) * k))) - (far ? 1 : 0);
        int h = k >= 2.0 || (dark_skin() && k >= 1.1) ? 3 : 2;
        if (wide) ++h;
        w = std::max(w, 1);
        // White of the eye, the dark iris toward the front, the upper lid.
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) put(i - w / 2, j, white);
        int iw = std::max(1, w / 2 + (w >= 3 ? 0 : 0));
        // In a wide eye the iris starts one row lower, so white shows above it. The iris fills the
        // front columns: with w = 4 the white covers -2 to 1 and the iris 0 and 1.
        for (int j = (wide ? 1 : 0); j < h; ++j)
            for (int i = 0; i < iw; ++i) put(w - w / 2 - 1 - i, j, dark);
        for (int i = -1; i <= w - w / 2 - 1; ++i) put(i - (w / 2 == 0 ? 0 : 0), -1, dark);
        if (L.woman && !far) put(-w / 2 - 1, -1, dark);      // lashes at the outer corner
        // The glint goes on the rear column of the iris, one row down in a tall eye, so it must be
        // set after the iris.
        if (k >= 2.0) put(w - w / 2 - iw, h > 2 ? 1 : 0, fc::LINEN.hi);  // a glint
    }

    template <class At>
    void features(At at) {
        double k = face_k();
        if (L.skull) {
            // Hollow sockets burning green.
            Mask sock = ellu(at(3.0, -0.6), 1.8, 1.6) | ellu(at(-0.6, -0.6), 1.4, 1.5);
            p.fill(sock, hair, 0);
            V e = px(at(3.2, -0.9));
            // The near socket carries the bright point, dimmed when the mood closes the eyes;
            // there is no lid to draw on a skull.
            p.px(int(e.first), int(e.second), glowr, md.eye == 1 ? 2 : 4);
            if (k >= 1.6) p.px(int(e.first) + f, int(e.second), glowr, 3);
            V e2 = px(at(-0.4, -0.6));
            p.px(int(e2.first), int(e2.second), glowr, 3);
            // Sharp cheekbones and a grin of teeth.
            V ck = px(at(1.5, 2.0));
            p.px(int(ck.first), int(ck.second), skin, 0);
            // At least four teeth, more in a close-up, spread over 4.4 head units. Light and dark
            // alternate, so the dark ones read as gaps.
            int n = std::max(4, int(std::lround(2.6 * k)));
            for (int i = 0; i < n; ++i) {
                V t = px(at(1.6 + i * 4.4 / n, 4.2));
                p.px(int(t.first), int(t.second), i % 2 ? skin : hair, i % 2 ? 4 : 0);
                // An open mouth adds a second row of teeth with a dark line between the two.
                if (md.mouth == 1) {
                    V t2 = px(at(1.6 + i * 4.4 / n, 5.4));
                    p.px(int(t2.first), int(t2.second), i % 2 ? skin : hair, i % 2 ? 4 : 0);
                    V t3 = px(at(1.6 + i * 4.4 / n, 4.8));
                    p.put(int(t3.first), int(t3.second), pal::OUT, -2);
                }
            }
            // A skull has no brows, cheeks or drawn mouth. Of the moods it shows just closed eyes
            // and an open mouth; the others look alike on it.
            return;
        }
        // At small scale a man is shown almost in profile with one eye. Women and the two looks
        // named here keep both at any size, and from k = 1.3 everybody has two.
        bool two = L.woman || L.id == "leshak" || L.id == "alesha" || k >= 1.3;
        eye(px(at(3.2, -0.9)), false);
        if (two) eye(px(at(-0.9, -0.9)), true);
        if (L.glow_eyes) { V e = px(at(3.2, -0.9)); p.px(int(e.first), int(e.second), glowr, 4); }
        // Brows: level, frowning toward the nose, lifted in worry or surprise.
        int bw = std::max(3, int(std::lround(2.6 * k)));
        // The near brow first, then the far one if there is a second eye; the far brow is one
        // pixel shorter at its front end.
        for (int side = 0; side < (two ? 2 : 1); ++side) {
            double cx = side ? -0.9 : 3.2;
            for (int i = 0; i < bw - side; ++i) {
                double u = (i - (bw - 1) / 2.0) / std::max(1.0, (bw - 1) / 2.0);   // −1 back … +1 front
                double dy = 0;
                // y grows downward, so for an angry brow the front end sinks toward the nose and
                // the back end rises, by up to 0.9 head units each. Worry is the same slope
                // reversed, and surprise lifts the whole brow.
                if (md.brow == 1) dy = u * 0.9;
                if (md.brow == 2) dy = -u * 0.9;
                if (md.brow == 3) dy = -0.9;
                V b = px(at(cx + u * 1.3, -3.1 + dy));
                p.put(int(b.first), int(b.second), L.hair.shade, -2);
            }
        }
        // Cheeks.
        if (L.woman || L.id == "leshak") {
            V c = px(at(2.0, 1.9));
            int cx = int(c.first), cy = int(c.second);
            p.px(cx, cy, pink, L.id == "leshak" ? 1 : 2);
            if (k >= 1.5) p.px(cx - f, cy, pink, L.id == "leshak" ? 1 : 2);
        }
        // Tears.
        if (md.mouth == 4 && (L.sad || L.woman)) {
            V t = px(at(3.0, 1.4));
            p.put(int(t.first), int(t.second), fc::GEM_BLUE.light, -2);
            p.put(int(t.first), int(t.second) + 1, fc::GEM_BLUE.hi, -2);
            if (k >= 1.5) p.put(int(t.first), int(t.second) + 2, fc::GEM_BLUE.light, -2);
        }
        mouth(at);
    }

    template <class At>
    void mouth(At at) {
        // The beards that cover the mouth. The short beard, the wisp and the thin one do not
        // count, although the short one is also painted over the lower face.
        bool bearded = L.beard == Beard::full || L.beard == Beard::long_ || L.beard == Beard::grey_long || L.beard == Beard::wild;
        double k = face_k();
        // Under a big beard the mouth sits half a head unit lower, in the gap beneath the
        // moustache.
        V m = px(at(3.6, bearded ? 4.8 : 4.3));
        int mx = int(m.first), my = int(m.second);
        auto put = [&](int dx, int dy, RGBA c) { p.put(mx + dx * f, my + dy, c, -2); };
        RGBA dark = pal::OUT, tongue = fc::CLOAK.shade, tooth = fc::LINEN.light, lip = L.skin.deep;
        if (L.woman) lip = fc::PINK.deep;
        int w = std::max(2, int(std::lround(1.9 * k)));
        // The columns from a0 to a1 are exactly w pixels: 0 to 1 for w = 2, -1 to 1 for w = 3, -1
        // to 2 for w = 4. An even width has its extra pixel toward the front.
        int a0 = -(w - 1) / 2, a1 = w / 2;
        switch (md.mouth) {
            case 1: {  // open: talking, shouting
                int h = k >= 1.6 ? 3 : 2;
                // The tongue fills the inside of the bottom row. A mouth 2 pixels wide has no
                // inside and stays all dark.
                for (int j = 0; j < h; ++j)
                    for (int i = a0; i <= a1; ++i) put(i, j, j == h - 1 && i > a0 && i < a1 ? tongue : dark);
                if (k >= 1.6) for (int i = a0 + 1; i < a1; ++i) put(i, 0, tooth);
                break;
            }
            case 2:  // grin: a row of teeth
                // The teeth run one pixel past the mouth on each side and close with a dark
                // corner.
                for (int i = a0 - 1; i <= a1 + 1; ++i) put(i, 0, (i == a0 - 1 || i == a1 + 1) ? dark : tooth);
                for (int i = a0; i <= a1; ++i) put(i, 1, dark);
                if (k >= 1.6) for (int i = a0; i <= a1; ++i) put(i, -1, dark);
                break;
            case 3:  // smile
                if (bearded && k < 1.3) { put(0, 0, dark); put(1, 0, dark); break; }
                // The corners are one row higher than the middle, which makes the smile; the frown
                // below turns the same shape over.
                put(a0 - 1, 0, lip);
                for (int i = a0; i <= a1; ++i) put(i, 1, lip);
                put(a1 + 1, 0, lip);
                break;
            case 4:  // frown
                if (bearded && k < 1.3) break;
                put(a0 - 1, 1, lip);
                for (int i = a0; i <= a1; ++i) put(i, 0, lip);
                put(a1 + 1, 1, lip);
                break;
            case 5:  // o
                for (int j = 0; j < (k >= 1.6 ? 3 : 2); ++j)
                    for (int i = 0; i < (k >= 1.6 ? 3 : 2); ++i) put(i - (k >= 1.6 ? 1 : 0), j, dark);
                break;
            default:
                // A closed mouth is a line in the lip colour. On a small bearded face it is left
                // out, since the beard covers that place.
                if (!bearded || k >= 1.3)
                    for (int i = a0; i <= a1; ++i) put(i, 0, lip);
        }
    }

    template <class At>
    void beard(At at) {
        if (L.beard == Beard::none || L.skull) {
            // Koschei's beard is drawn here whatever kind his look names, in the skin ramp, as a
            // narrow strip that ends 16 head units below the centre.
            if (L.skull) {
                // A long thin grey beard.
                Mask b = polyv({at(1.0, 5.8), at(5.6, 5.8), at(4.0, 16), at(2.6, 16)});
                form(p, b, skin, 1, true);
            }
            return;
        }
        double len = 0;
        switch (L.beard) {
            // Lengths in head units below the chin. The tip of the beard lies at 5.8 plus this, so
            // a full beard ends at 13.8 and the giant's grey one at 22.8 below the centre of the
            // head.
            case Beard::full: len = 8; break;
            case Beard::long_: len = 13; break;
            case Beard::grey_long: len = 17; break;
            case Beard::wild: len = 5; break;
            case Beard::short_: len = 3.5; break;
            default: len = 0;
        }
        // Three pixels at the upper lip, stepped forward with f, and no beard shape at all. It
        // returns early, so the mouth painted by features() stays visible.
        if (L.beard == Beard::wisp) {
            V m = px(at(4.6, 3.0));
            p.px(int(m.first), int(m.second), hair, 3);
            p.px(int(m.first) + f, int(m.second), hair, 3);
            p.px(int(m.first) + 2 * f, int(m.second) + 1, hair, 2);
            return;
        }
        double wide = L.beard == Beard::wild ? 1.2 : 1.0;
        // The outline starts at the ear, passes under the cheek and the nose and narrows to the
        // tip. Only the lower corners depend on the length, so all beards sit on the face in the
        // same way.
        Mask b = polyv({at(-2.4, 0.5), at(-0.5, 2.4), at(2.0, 3.2), at(6.8, 2.4), at(7.4, 4.6), at(5.8 * wide, 5.5 + len * 0.55),
                        at(3.6, 5.8 + len), at(0.8 * wide, 4.2 + len * 0.75), at(-2.6 * wide, 3.4 + len * 0.3)});
        ring_over(p, b & p.none());
        form(p, b, hair, 2);
        // Strands: darker lines down the beard.
        for (int k = 0; k < 3 && len > 3; ++k) {
            V t = px(at(1.4 + k * 1.9, 4.4)), u = px(at(1.8 + k * 1.2, 4.2 + len * 0.85));
            // One pixel is kept free along the edge, so the strands do not break the lit rim of
            // the beard.
            p.fill(p.capsule(t.first, t.second, u.first, u.second, 0.45) & b.shrunk(1), hair, 1);
        }
        // The moustache.
        Mask mo = ellu(at(4.4, 3.0), 2.8, 1.2) | ellu(at(2.4, 3.8), 1.6, 1.2);
        form(p, mo, hair, 1, true);
        // The beard has just covered the mouth, so the open mouth, the grin and the "o" are
        // painted once more on top. A closed mouth, smile or frown is not repeated.
        if (md.mouth == 1 || md.mouth == 2 || md.mouth == 5) mouth(at);
    }

    template <class At>
    void headgear(const Mask& face, At at) {
        switch (L.hat_kind) {
            case Hat::helmet:
            case Hat::helmet_big:
            case Hat::helmet_plume: {
                bool big = L.hat_kind == Hat::helmet_big;
                // Half the width at the rim and the height of the point, in head units from the
                // head's centre. The band, studs and spike are all placed from these two, so one
                // change moves the whole helmet.
                double hw = big ? 7.8 : 7.3, tip = big ? -17.5 : -16.5;
                // The mail curtain at the nape.
                Mask av = polyv({at(-7.2, -3.2), at(-1.6, -3.2), at(-2.0, 6.2), at(-6.6, 6.8)}) - face.shrunk(1).shifted(f, 0);
                form(p, av, iron, 1);
                auto avb = av.bounds();
                // Rings on every second row, one pixel inside the curtain, in the same staggered
                // pattern as the mail coat.
                for (int y = avb[1]; y < avb[1] + avb[3]; y += 2)
                    for (int x = avb[0]; x < avb[0] + avb[2]; ++x)
                        if (av.shrunk(1)(x, y) && (x + y / 2) % 2 == 0) p.px(x, y, iron, 1);
                // A triangle closed at the bottom by a flat ellipse, so the lower edge curves
                // around the head. The band is painted over the join afterwards.
                Mask cone = polyv({at(0.9, tip), at(0.9 + hw, -4.2), at(0.9 - hw, -4.2)}) | ellu(at(0.9, -4.6), hw, 2.4);
                ring_over(p, cone);
                form(p, cone, iron, 2, true);
                // A lit seam down the cone.
                V s0 = px(at(0.4, tip + 2)), s1 = px(at(-1.6, -5.5));
                p.fill(p.capsule(s0.first, s0.second, s1.first, s1.second, 0.4) & cone.shrunk(1), iron, 3);
                Mask band = polyv({at(0.9 - hw - 0.3, -5.2), at(0.9 + hw + 0.3, -5.2), at(0.9 + hw + 0.3, -2.6), at(0.9 - hw - 0.3, -2.6)});
                form(p, band, gold, 1, true);
                for (double xx = -hw + 2; xx < hw; xx += 3) {
                    V d = px(at(0.9 + xx, -3.9));
                    p.px(int(d.first), int(d.second), gold, 1);
                }
                Mask spike = polyv({at(0.4, tip - 2.6), at(1.5, tip - 2.6), at(1.6, tip + 0.5), at(0.3, tip + 0.5)});
                form(p, spike, gold, 1, true);
                // The nose guard.
                Mask ng = polyv({at(5.2, -2.8), at(6.4, -2.8), at(6.4, 1.2), at(5.2, 1.2)});
                // Painted after the face and the nose, and so it lies in front of both.
                form(p, ng, iron, 1, true);
                if (L.hat_kind == Hat::helmet_plume) {
                    Mask pl = ellu(at(-3.5, tip + 1.4), 4.2, 1.8) | ellu(at(-7.0, tip + 3.4), 3.0, 1.6);
                    // The plume is always in the cloak red of the shared ramp, whatever colour the
                    // hero's own cloak has.
                    form(p, pl, red, 1, true);
                }
                break;
            }
            case Hat::helmet_round: {
                // The lower part of the ellipse is cut off straight at -2.2, just above the eyes.
                // The other round hats use the same trick with their own cut.
                Mask hm = ellu(at(0.8, -2.6), 7.0, 6.2) & polyv({at(-12, -12), at(12, -12), at(12, -2.2), at(-12, -2.2)});
                ring_over(p, hm);
                form(p, hm, iron, 2, true);
                Mask band = polyv({at(-6.4, -3.4), at(8.2, -3.4), at(8.2, -1.6), at(-6.4, -1.6)});
                form(p, band, gold, 1, true);
                Mask tp = polyv({at(0.4, -11), at(1.4, -11), at(1.4, -8.4), at(0.4, -8.4)});
                form(p, tp, gold, 1, true);
                break;
            }
            case Hat::red_cap: {
                // A dome cut flat at the brow, joined with a tail that flops down behind the head.
                Mask cap = (ellu(at(0.6, -4.6), 7.0, 4.8) & polyv({at(-12, -14), at(12, -14), at(12, -3.6), at(-12, -3.6)})) |
                           polyv({at(-2.5, -7.5), at(-9.5, -5.5), at(-10.5, -1.5), at(-4.0, -4.0)});
                ring_over(p, cap);
                form(p, cap, hat, 1, true);
                Mask rim = polyv({at(-5.8, -4.4), at(8.0, -4.4), at(8.0, -1.6), at(-5.8, -1.6)});
                form(p, rim, boots, 1, true);
                break;
            }
            case Hat::wolf_hood: {
                // The face, moved forward and down by 1.5 units, is cut out of the hood. What is
                // left wraps the crown, the nape and the cheek and keeps the features painted
                // earlier visible.
                Mask hood = (ellu(at(-0.4, -0.8), 8.4, 8.4) - face.shifted(f * int(std::lround(1.5 * s)), int(std::lround(1.5 * s)))) &
                            polyv({at(-14, -14), at(14, -14), at(14, 6), at(-14, 6)});
                // Two ears, then the muzzle that juts out over the brow like a peak. The nose and
                // the yellow eye go on last.
                hood |= polyv({at(-4.0, -6.2), at(-2.6, -13.0), at(0.2, -7.0)}) | polyv({at(1.6, -7.5), at(4.6, -13.2), at(5.6, -6.4)});
                hood |= ellu(at(5.6, -5.2), 5.0, 2.4);
                ring_over(p, hood);
                form(p, hood, hat, 2, true);
                V nose = px(at(10.4, -5.4));
                p.put(int(nose.first), int(nose.second), pal::OUT, -2);
                p.put(int(nose.first), int(nose.second) + 1, pal::OUT, -2);
                V wy = px(at(4.6, -6.6));
                p.put(int(wy.first), int(wy.second), fc::FIRE.light, -2);
                break;
            }
            case Hat::knyaz_cap: {
                Mask dome = ellu(at(0.6, -5.5), 7.0, 6.6) & polyv({at(-14, -20), at(14, -20), at(14, -5), at(-14, -5)});
                ring_over(p, dome);
                // Always gold, with the band in the boots ramp; the hat ramp of the look is not
                // used for this cap.
                form(p, dome, gold, 2, true);
                // Stones on the dome and the cross-knob on top.
                V g1 = px(at(-1.5, -8.5)), g2 = px(at(3.0, -9.5));
                p.put(int(g1.first), int(g1.second), fc::GEM_RED.base, -2);
                p.put(int(g2.first), int(g2.second), fc::GEM_BLUE.light, -2);
                Mask knob = ellu(at(0.6, -13.2), 1.5, 1.5);
                form(p, knob, gold, 1, true);
                Mask band = polyv({at(-7.6, -6.2), at(8.6, -6.2), at(8.6, -2.2), at(-7.6, -2.2)});
                ring_over(p, band);
                form(p, band, boots, 1, true);
                break;
            }
            case Hat::iron_crown:
            case Hat::war_crown: {
                Mask c = polyv({at(-5.6, -8.6), at(6.6, -8.6), at(6.6, -5.6), at(-5.6, -5.6)});
                c |= polyv({at(-5.6, -8.6), at(-5.0, -13.6), at(-3.0, -8.6)}) | polyv({at(-1.0, -8.6), at(0.5, -15.5), at(2.0, -8.6)}) |
                     polyv({at(3.6, -8.6), at(5.6, -13.6), at(6.6, -8.6)});
                // The same crown for both: bare iron for Koschei, and the look's hat ramp for the
                // war crown. Base and three points are one mask, so no seams show between them.
                form(p, c, L.hat_kind == Hat::iron_crown ? iron : hat, 1, true);
                V g = px(at(0.5, -7.2));
                // Koschei's stone takes the red of his cape lining, registered on the spot; anyone
                // else has a gold one.
                p.px(int(g.first), int(g.second), L.skull ? p.add(LINING) : gold, 4);
                break;
            }
            case Hat::gold_crown: {
                Mask c = polyv({at(-4.6, -8.2), at(5.6, -8.2), at(5.6, -5.8), at(-4.6, -5.8)});
                c |= polyv({at(-4.6, -8.2), at(-4.6, -11.8), at(-2.4, -8.2)}) | polyv({at(-0.9, -8.2), at(0.5, -13.2), at(1.9, -8.2)}) |
                     polyv({at(3.4, -8.2), at(5.6, -11.8), at(5.6, -8.2)});
                form(p, c, gold, 1, true);
                V g = px(at(0.5, -7.0));
                p.px(int(g.first), int(g.second), red, 3);
                if (L.wings) {
                    V st = px(at(2.5, -4.6));
                    p.put(int(st.first), int(st.second), fc::LINEN.hi, -2);
                    p.put(int(st.first) + 1, int(st.second), fc::LINEN.hi, -2);
                }
                break;
            }
            case Hat::kokoshnik:
            case Hat::tall_kokoshnik: {
                // The only difference between the two kinds is the height of the ellipse; the
                // width, pearls and cut at the brow are shared.
                double hh = L.hat_kind == Hat::tall_kokoshnik ? 12.0 : 9.0;
                Mask k = ellu(at(0.4, -4.0), 8.2, hh) & polyv({at(-14, -24), at(14, -24), at(14, -4.4), at(-14, -4.4)});
                ring_over(p, k);
                form(p, k, hat, 2, true);
                // Pearls along the rim, a stone in the middle.
                Mask rim = k - k.shrunk(1);
                // Pearls sit on every other pixel of the rim, and only above the brow line, so the
                // straight cut at the bottom gets its own evenly spaced row further down.
                auto b = rim.bounds();
                for (int y = b[1]; y < b[1] + b[3]; ++y)
                    for (int x = b[0]; x < b[0] + b[2]; ++x)
                        if (rim(x, y) && (x + y) % 2 == 0 && y < px(at(0, -5.0)).second) p.px(x, y, linen, 4);
                Mask st = ellu(at(0.4, -4.0 - hh * 0.55), 1.8, 1.8);
                form(p, st, gold, 1, true);
                for (double xx = -6; xx <= 7; xx += 2.2) {
                    V d = px(at(xx, -4.8));
                    p.px(int(d.first), int(d.second), linen, 4);
                }
                break;
            }
            case Hat::scarf:
            case Hat::kerchief: {
                bool crone = L.hat_kind == Hat::kerchief;
                // Like the hood, a large ellipse minus a smaller one set forward leaves cloth
                // around the face. The corner at the nape is added next, and a kerchief also gets
                // the knot under the chin.
                Mask sc = (ellu(at(0.0, -1.0), 7.6, 8.2) - ellu(at(1.8, 1.4), 5.8, 6.4)) &
                          polyv({at(-14, -14), at(14, -14), at(14, 7), at(-14, 7)});
                sc |= polyv({at(-6.6, 3.0), at(-3.0, 5.5), at(-7.0, 11.5), at(-10.0, 8.0)});
                if (crone) sc |= polyv({at(3.0, 6.4), at(6.0, 6.8), at(5.0, 9.2), at(2.4, 8.4)});
                ring_over(p, sc);
                form(p, sc, hat, 2, true);
                // White dots of the print.
                auto b = sc.shrunk(1).bounds();
                Mask in = sc.shrunk(1);
                // Rows are 3 pixels apart and dots 4, with every second row moved by 2, so the
                // print is staggered. The dots keep one pixel away from the edge.
                for (int y = b[1]; y < b[1] + b[3]; y += 3)
                    for (int x = b[0] + (y / 3) % 2 * 2; x < b[0] + b[2]; x += 4)
                        if (in(x, y)) p.px(x, y, linen, 4);
                break;
            }
            case Hat::fur_hat: {
                Mask h = ellu(at(0.2, -4.6), 7.6, 5.6) & polyv({at(-14, -16), at(14, -16), at(14, -3.2), at(-14, -3.2)});
                ring_over(p, h);
                // A woman's hat swaps the parts: white fur with a band in the hat ramp and pearls
                // on it. A man's has fur in the hat ramp and a band in the boots ramp.
                form(p, h, L.woman ? linen : hat, 1, true);
                Mask band = polyv({at(-7.4, -4.6), at(8.0, -4.6), at(8.0, -2.0), at(-7.4, -2.0)});
                form(p, band, L.woman ? hat : boots, 1, true);
                if (L.woman)
                    for (double xx = -5; xx <= 6; xx += 3) {
                        V d = px(at(xx, -3.3));
                        p.px(int(d.first), int(d.second), linen, 4);
                    }
                break;
            }
            case Hat::kolpak: {
                Mask h = polyv({at(-6.6, -3.5), at(7.6, -3.5), at(5.0, -9.0), at(-1.0, -12.0), at(-6.0, -9.0)});
                ring_over(p, h);
                form(p, h, hat, 2, true);
                Mask band = polyv({at(-6.8, -4.8), at(7.8, -4.8), at(7.8, -2.4), at(-6.8, -2.4)});
                form(p, band, boots, 1, true);
                break;
            }
            case Hat::sea_crown: {
                Mask c = polyv({at(-6.0, -8.0), at(7.0, -8.0), at(7.0, -5.2), at(-6.0, -5.2)});
                for (int k = 0; k < 5; ++k) {
                    double x = -5.5 + k * 3.0;
                    // Five prongs, 3 head units apart. Odd ones are 2.5 taller, so the points end
                    // at 13 and 15.5 above the centre in turn.
                    c |= polyv({at(x - 1.0, -8.0), at(x + 0.2, -13.0 - (k % 2) * 2.5), at(x + 1.2, -8.0)});
                }
                form(p, c, hat, 1, true);
                break;
            }
            case Hat::leaves: {
                Mask lv = ellu(at(-1.0, -5.0), 7.6, 4.4) | ellu(at(-5.6, -2.0), 3.6, 3.6) | ellu(at(3.6, -7.4), 3.6, 2.6);
                // The face, shrunk and moved down, is cut out so that the leaves frame the brow
                // and do not hide the eyes.
                lv = lv - face.shrunk(2).shifted(0, int(std::lround(2 * s)));
                ring_over(p, lv);
                // The leaves are his hair: they use the hair ramp, and head() draws no other hair
                // under them.
                form(p, lv, hair, 2, true);
                // Twig horns.
                for (int k = -1; k <= 1; k += 2) {
                    V a = px(at(0.5 + k * 2.5, -8)), b = px(at(1.0 + k * 4.5, -14));
                    Mask tw = p.capsule(a.first, a.second, b.first, b.second, 0.7 * s);
                    form(p, tw, skin, 1);
                }
                break;
            }
            default: break;
        }
    }

    // 5. The near arm, ringed over the body; the item in front.
    void near_arm() {
        int sleeve = coat;
        // The near sleeve of a dress is the blouse's linen, or iron under a mail top, and not the
        // colour of the dress.
        if (L.woman && L.coat_kind == Coat::dress) sleeve = L.mail_top ? iron : linen;
        if (L.woman && L.coat_kind == Coat::apron) sleeve = coat;
        // A thing with a handle goes in before the arm, so the fist painted by arm() closes over
        // it. A thing from the palm list comes after the arm and covers the sleeve. Layers 0 and 1
        // were painted earlier and are skipped here.
        if (!item.empty() && Q.layer == 2 && behind_hand()) draw_item(p, item, px(item_hand()), item_dir(), s * std::max(1.0, T * 0.9), f);
        arm(sh_n, el_n, ha_n, sleeve, true);
        if (!item.empty() && Q.layer == 2 && !behind_hand()) draw_item(p, item, px(item_hand()), item_dir(), s * std::max(1.0, T * 0.9), f);
        if (!item.empty() && Q.layer == 2 && !behind_hand()) {
            // The fist closes over the handle.
            Mask h = ellu(ha_n, 2.6, 2.6);
            form(p, h, skin, 1);
        }
        if (!item2.empty()) {
            // A second thing in the other hand, raised the same way.
            V d = vrot({0, -1}, (Q.item - 30) + lean);
            // The second thing points 30 degrees further back than the first. The far arm was
            // painted long before, behind the body, so the thing and its fist are drawn here, in
            // front.
            draw_item(p, item2, px(ha_f), {d.first * f, d.second}, s * std::max(1.0, T * 0.9), f);
            Mask h = ellu(ha_f, 2.6, 2.6);
            ring_over(p, h);
            form(p, h, skin, 1);
        }
        // The far hand lies behind the body's paint, so in a two-handed grip its fist is painted
        // again on the handle, in front of the near arm.
        if (Q.two) {
            Mask h = ellu(ha_f, 2.6, 2.6);
            ring_over(p, h);
            form(p, h, skin, 1);
        }
    }
    bool behind_hand() const {
        // Things held in the palm show over the hand; handles pass under the fist.
        static const char* palm[] = {"ball", "apple", "feather", "ring", "bread", "flask", "flask_dark", "flasks", "egg",
                                     "helmet_apples", "skatert", "cup", "boots_pair", "berries", "towel", "book", "basket",
                                     "gusli", "cloth_folded", "pie", "gusli_play"};
        // A new thing that lies in the palm has to be added to the list by its exact name.
        // Whatever is not listed is treated as having a handle.
        for (auto* n : palm)
            if (item == n) return false;
        return true;
    }

    void sparkles() {
        const double fl[][2] = {{-14, -70}, {15, -58}, {-16, -34}, {13, -20}};
        for (auto& q : fl) {
            // Fixed places around the figure that follow its height but not its lean. Each is a
            // bright pixel with four bluish neighbours, painted directly and not through a ramp.
            V c = px({q[0], q[1] * T});
            int x = int(c.first), y = int(c.second);
            p.put(x, y, fc::LINEN.hi, -2);
            p.put(x - 1, y, fc::GEM_BLUE.hi, -2); p.put(x + 1, y, fc::GEM_BLUE.hi, -2);
            p.put(x, y - 1, fc::GEM_BLUE.hi, -2); p.put(x, y + 1, fc::GEM_BLUE.hi, -2);
        }
    }

    // Lying down: the whole figure turned by a right angle (or more).
    Piece turned(V head) {
        // Outlined before turning, unlike the upright path, where finish_piece() does it; the
        // result is therefore not passed through finish_piece() at all.
        p.outline_all(pal::OUT);
        Canvas src = p.c;
        // Multiplying by f makes a figure facing left fall the mirrored way, so that it still lies
        // on its back for the same pose.
        double a = Q.rot * M_PI / 180.0 * f;
        double cs = std::cos(a), sn = std::sin(a);
        int W = src.w(), H = src.h();
        // A square with the picture's diagonal as its side holds the picture at any angle: 182 by
        // 162 needs 244.
        int D = int(std::ceil(std::hypot(W, H)));
        Canvas dst(D, D);
        double cx = W / 2.0, cy = H / 2.0, dx = D / 2.0, dy = D / 2.0;
        for (int y = 0; y < D; ++y)
            for (int x = 0; x < D; ++x) {
                // Inverse map: destination pixel centre back into the source.
                double u = x + 0.5 - dx, v = y + 0.5 - dy;
                // Each target pixel asks where it came from, so no holes appear, as they would if
                // source pixels were thrown forward. Taking the nearest pixel without blending
                // keeps the hard edges and the exact palette colours.
                double sx = u * cs + v * sn + cx, sy = -u * sn + v * cs + cy;
                int ix = int(std::floor(sx)), iy = int(std::floor(sy));
                if (src.in(ix, iy)) dst.set(x, y, src.get(ix, iy));
            }
        // The forward turn, the opposite of the lookup above, for the head point. The two must use
        // the same angle and centres, or the head point would come off the head.
        auto map = [&](V q) {
            double u = q.first - cx, v = q.second - cy;
            return V{u * cs - v * sn + dx, u * sn + v * cs + dy};
        };
        V h = map(head);
        Piece r;
        auto b = dst.bounds();
        r.c = dst.crop(b[0], b[1], b[2], b[3]);
        // Lying figures rest on the bottom of what they cover.
        r.ax = b[2] / 2;
        // The bottom row of the crop, with the middle of its width set above: a lying figure is
        // placed by the ground under it and not by its feet.
        r.ay = b[3] - 1;
        r.hx = h.first - b[0];
        r.hy = h.second - b[1];
        return r;
    }
};

}  // namespace

// True exactly for the ids in looks(); a new look is recognised without any change here.
bool is_person(const std::string& kind) { return look_of(kind) != nullptr; }

namespace {

// Brightness from 0 to 1 with the usual weights for red, green and blue. Both effects below sort
// the pixels into tones by it, and alpha is ignored.
double luma(RGBA c) { return (0.3 * c.r + 0.59 * c.g + 0.11 * c.b) / 255.0; }

// A song's vision of a hero: the figure cast in gold, tone by tone.
void gild(Canvas& c) {
    const RGBA g[5] = {fc::GOLDF.deep, fc::GOLDF.shade, fc::GOLDF.base, fc::GOLDF.light, fc::GOLDF.hi};
    for (int y = 0; y < c.h(); ++y)
        for (int x = 0; x < c.w(); ++x) {
            RGBA o = c.get(x, y);
            // Outline pixels are kept dark by exact comparison with the outline colour, so the
            // eyes, mouths and rings drawn in it survive the gilding too.
            if (!o.a || o == pal::OUT) continue;
            double l = luma(o);
            // Five steps by brightness: a pixel of 0.5 falls under 0.55 and takes the gold's base
            // tone. The ramp's own five tones keep the modelling of the figure in a single colour.
            c.set(x, y, g[l < 0.2 ? 0 : l < 0.38 ? 1 : l < 0.55 ? 2 : l < 0.75 ? 3 : 4]);
        }
}

// Koschei falling to dust: below a ragged line he is grey powder, breaking
// into crumbs that drift away.
void crumble(Canvas& c) {
    const RGBA d[3] = {RGBA{0x6e, 0x66, 0x5e, 255}, RGBA{0x94, 0x8a, 0x7e, 255}, RGBA{0xbc, 0xb2, 0xa2, 255}};
    int h = c.h();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < c.w(); ++x) {
            RGBA o = c.get(x, y);
            if (!o.a) continue;
            // The edge of the dust runs at 42 percent of the height from the top and waves by up
            // to 6 pixels, from two sines with different periods. Above it the figure is
            // untouched.
            double line = h * 0.42 + std::sin(x * 0.35) * 4 + std::sin(x * 0.9) * 2;
            if (y < line) continue;
            // Blocks of 2 × 2 fall away more and more toward the feet.
            int bx = x / 2, by = y / 2;
            // The share that stays falls from all of it at the line to about a tenth at the feet.
            // The hash is taken per block, so neighbouring pixels mostly go together and leave
            // crumbs instead of noise.
            double keep = 1.0 - (y - line) / (h - line + 1) * 0.9;
            // Removed pixels become fully transparent. The canvas keeps its size, so the anchors
            // worked out before stay right.
            if (field::hash01(bx, by, 77) > keep) { c.set(x, y, RGBA{}); continue; }
            if (o == pal::OUT) continue;
            // What is left turns to one of three greys by its old brightness, while outline pixels
            // keep their dark colour.
            c.set(x, y, d[luma(o) < 0.25 ? 0 : luma(o) < 0.5 ? 1 : 2]);
        }
}

}  // namespace

Piece draw_person(const Actor& a) {
    const Look* l = look_of(a.kind);
    // An empty pose means "stand". An unknown kind or pose gives a default piece and no figure.
    const Pose* q = pose_of(a.pose.empty() ? "stand" : a.pose);
    if (!l || !q) return {};
    Person person(*l, *q, a);
    Piece pc = person.draw();
    // The two effects are chosen through the mood but work on the finished, cropped canvas. The
    // face was drawn neutral, because mood_of() does not know these names.
    if (a.mood == "gilded") gild(pc.c);
    if (a.mood == "crumble") crumble(pc.c);
    return pc;
}

// ---- held things ------------------------------------------------------------

void draw_item(Pic& p, const std::string& item, V hand, V dir, double s, int f) {
    // Everything here is in picture pixels: the hand is already converted and the direction
    // already mirrored. Unit lengths are still in figure units and multiplied by s. A name that
    // matches no branch draws nothing.
    V d = vnorm(dir);
    V n = {-d.second, d.first};                 // a quarter turn from the direction
    // Chooses which side is the cutting side: toward the front of the figure, or upward when the
    // thing is held nearly level. Pointing up and facing left, the normal {1, 0} becomes {-1, 0};
    // pointing straight forward, {0, 1} becomes {0, -1}, so the blade stands up.
    if (n.first * f < 0 || (std::fabs(n.first) < 0.2 && n.second > 0)) n = vmul(n, -1);
    // Coordinates of the held thing: u along its length from the hand, negative behind the fist,
    // and v across it toward the side chosen above. Shapes drawn through this turn with the pose.
    auto at = [&](double u, double v) { return vadd(hand, vadd(vmul(d, u * s), vmul(n, v * s))); };
    auto polyat = [&](std::initializer_list<std::pair<double, double>> uv) {
        Pts r;
        for (auto& q : uv) r.push_back(at(q.first, q.second));
        return p.poly(r);
    };
    auto cap = [&](double u0, double u1, double r0, double r1) {
        V a = at(u0, 0), b = at(u1, 0);
        return p.capsule(a.first, a.second, b.first, b.second, r0 * s, r1 * s);
    };
    int wood = p.add(fc::LEATHER), iron = p.add(fc::MAIL), gold = p.add(fc::GOLDF), red = p.add(fc::CLOAK);
    int linen = p.add(fc::LINEN), glowr = p.add(GLOW), fire = p.add(fc::FIRE), blue = p.add(fc::GEM_BLUE);
    int violet = p.add(fc::GEM_VIOLET), apple = p.add(fc::APPLE), bread = p.add(fc::CUT), berry = p.add(fc::BERRY_RED);
    if (item == "axe" || item == "hatchet") {
        bool big = item == "axe";
        // The hatchet is the same drawing with a handle of 19 units instead of 30 and a head at
        // 0.62 of the size, so a change to the blade shows in both.
        double len = big ? 30 : 19, bs = big ? 1.0 : 0.62;
        Mask h = cap(-5, len + 1, big ? 1.35 : 1.0, big ? 1.2 : 0.9);
        ring_over(p, h);
        p.bark(h, wood, 1, 1);
        // A broad bearded blade reaching along the handle both ways.
        Mask b = polyat({{len + 2.6 * bs, 0.6}, {len + 5.8 * bs, 5.5 * bs}, {len + 7.8 * bs, 12.5 * bs}, {len + 1.0 * bs, 13.2 * bs},
                         {len - 6.6 * bs, 12.4 * bs}, {len - 5.5 * bs, 8.6 * bs}, {len - 2.0 * bs, 2.8 * bs}, {len - 2.0 * bs, 0.4}});
        Mask poll = polyat({{len + 2.6 * bs, -0.3}, {len + 2.6 * bs, -3.6 * bs}, {len - 2.0 * bs, -3.6 * bs}, {len - 2.0 * bs, -0.3}});
        // Blade and poll are ringed and shaded as one, so no dark line separates them across the
        // handle.
        ring_over(p, b | poll);
        form(p, b | poll, iron, 2, true);
        // The bright cutting edge.
        auto bb = b.bounds();
        for (int y = bb[1]; y < bb[1] + bb[3]; ++y)
            for (int x = bb[0]; x < bb[0] + bb[2]; ++x) {
                if (!b(x, y)) continue;
                V q = vsub({x + 0.5, y + 0.5}, at(len, 0));
                // The distance of the pixel from the handle, measured along v in figure units. The
                // blade reaches out to 13.2, and whatever lies beyond 10.8, both times bs, becomes
                // the bright edge, at any angle.
                double v = (q.first * n.first + q.second * n.second) / s;
                if (v > 10.8 * bs) p.px(x, y, iron, 4);
            }
    } else if (item == "sword" || item == "kladenets") {
        bool big = item == "kladenets";
        // The magic sword is the common one with a blade of 46 units instead of 26; the point adds
        // 3 to either.
        double len = big ? 46 : 26;
        Mask bl = polyat({{2.5, -1.3}, {len, -1.1}, {len + 3, 0}, {len, 1.1}, {2.5, 1.3}});
        ring_over(p, bl);
        form(p, bl, iron, 1, true);
        Mask fuller = cap(4, len - 2, 0.35, 0.35) & bl.shrunk(1);
        p.fill(fuller, iron, 4);
        Mask guard = polyat({{1.2, -4.5}, {2.8, -4.5}, {2.8, 4.5}, {1.2, 4.5}});
        form(p, guard, gold, 1, true);
        Mask grip = cap(-4.2, 1.2, 0.9, 0.9);
        form(p, grip, wood, 1);
        Mask pm = p.ell(at(-4.8, 0).first, at(-4.8, 0).second, 1.5 * s, 1.5 * s);
        form(p, pm, gold, 1, true);
        if (big) {
            V c = at(len * 0.6, 0);
            // Comes after the blade, guard and grip, so the light falls on them as well as on the
            // figure behind.
            glow(p.c, c.first, c.second, 11 * s, pal::GLORY, 0.16);
        }
    } else if (item == "club") {
        Mask h = cap(-4, 20, 1.4, 2.6);
        ring_over(p, h);
        p.bark(h, wood, 1, 1);
        Mask hd = p.ell(at(23, 0).first, at(23, 0).second, 4.8 * s, 4.8 * s);
        ring_over(p, hd);
        form(p, hd, wood, 2);
        Mask band = cap(19.5, 19.5, 3.6, 3.6) & (cap(18.8, 20.2, 3.8, 3.8));
        form(p, band & hd.grown(1), iron, 1, true);
    } else if (item == "staff") {
        Mask h = cap(-16, 24, 1.0, 1.0);
        ring_over(p, h);
        p.bark(h, wood, 1, 1);
        Mask hook = p.ell(at(24, -2.5).first, at(24, -2.5).second, 1.4 * s, 1.4 * s);
        form(p, hook, wood, 1);
        V k = at(26.5, 0.5);
        // The glow is laid first and the flame painted over it, so the flame keeps its clean
        // colours while the staff and the body near it turn green.
        glow(p.c, k.first, k.second, 7 * s, GLOW.light, 0.22);
        Mask fire2 = p.ell(k.first, k.second, 2.4 * s, 2.4 * s);
        form(p, fire2, glowr, 1, true);
    } else if (item == "spear") {
        Mask h = cap(-18, 26, 0.9, 0.9);
        ring_over(p, h);
        p.bark(h, wood, 1, 1);
        Mask tip = polyat({{26, -2.4}, {33, 0}, {26, 2.4}, {24.5, 0}});
        form(p, tip, iron, 1, true);
    } else if (item == "bow") {
        // The bow held upright, its string a pale line.
        V up = {0, -1};
        // The direction of the pose is not used: the bow stands upright in any pose, reaching 13
        // units above the hand and 12 below.
        V top = vadd(hand, vmul(up, 13 * s)), bot = vadd(hand, vmul(up, -12 * s));
        V bend = vadd(hand, {3.4 * s * f, 0});
        Pts line = {top, vadd(vadd(hand, vmul(up, 7 * s)), {3.0 * s * f, 0}), bend, vadd(vadd(hand, vmul(up, -7 * s)), {3.0 * s * f, 0}), bot};
        Mask bow = p.stroke(line, 1.1 * s, 0.8 * s);
        ring_over(p, bow);
        form(p, bow, wood, 1);
        // The bow's own pixels are cut from the string, so the string passes behind the wood at
        // both ends.
        Mask str = p.capsule(top.first, top.second, bot.first, bot.second, 0.45) - bow;
        p.fill(str, linen, 3);
    } else if (item == "stick") {
        // Also ignores the direction: a walking stick stands on the ground. It leads forward by 3
        // units and ends 32 units below the hand.
        V a = vadd(hand, {0, -3 * s}), b = {hand.first + 3 * s * f, hand.second + 32 * s};
        Mask m = p.capsule(a.first, a.second, b.first, b.second, 1.0 * s);
        ring_over(p, m);
        p.bark(m, wood, 1, 1);
    } else if (item == "hammer") {
        Mask h = cap(-3, 22, 1.4, 1.4);
        ring_over(p, h);
        p.bark(h, wood, 1, 1);
        Mask hd = polyat({{20, -6.5}, {27, -6.5}, {27, 6.5}, {20, 6.5}});
        ring_over(p, hd);
        form(p, hd, iron, 2, true);
    } else if (item == "trident") {
        Mask h = cap(-14, 26, 1.0, 1.0);
        ring_over(p, h);
        form(p, h, gold, 1, true);
        for (int k = -1; k <= 1; ++k) {
            // The middle prong reaches 33 units and the outer two 31.5, each 4 units from its
            // neighbour.
            Mask t = polyat({{26, k * 4.0 - 0.9}, {33 - std::abs(k) * 1.5, k * 4.0}, {26, k * 4.0 + 0.9}});
            t |= cap(25, 26, 0.8, 0.8);
            Mask bar = polyat({{24.5, -4.8}, {26.2, -4.8}, {26.2, 4.8}, {24.5, 4.8}});
            form(p, t | bar, gold, 1, true);
        }
    } else if (item == "flask" || item == "flask_dark") {
        int c = item == "flask" ? blue : violet;
        V cc = at(2.5, 0);
        Mask body = p.ell(cc.first, cc.second, 3.2 * s, 3.2 * s) | cap(4, 8, 1.2, 1.2);
        ring_over(p, body);
        form(p, body, c, 1, true);
        Mask cork = cap(8, 9.5, 1.3, 1.3);
        form(p, cork, wood, 1);
    } else if (item == "flasks") {
        for (int k = 0; k < 2; ++k) {
            // One flask on each side of the hand, blue at -3.6 and violet at 3.6. The necks point
            // straight up in the picture, whatever the direction.
            V cc = at(1.5, k ? 3.6 : -3.6);
            Mask body = p.ell(cc.first, cc.second, 2.8 * s, 3.2 * s);
            V nk = vadd(cc, {0, -4 * s});
            body |= p.capsule(cc.first, cc.second, nk.first, nk.second, 1.1 * s);
            ring_over(p, body);
            form(p, body, k ? violet : blue, 1, true);
        }
    } else if (item == "ball") {
        V c = at(3.2, 0);
        // Laid down before the ball, so it warms the hand and sleeve around it and leaves the ball
        // itself red.
        glow(p.c, c.first, c.second, 8 * s, fc::FIRE.hi, 0.2);
        Mask b = p.ell(c.first, c.second, 3.6 * s, 3.6 * s);
        ring_over(p, b);
        form(p, b, red, 1, true);
        for (int k = -1; k <= 1; ++k) {
            V a = vadd(c, {-2.4 * s, k * 1.6 * s}), e = vadd(c, {2.4 * s, k * 1.6 * s + 0.6 * s});
            p.fill(p.capsule(a.first, a.second, e.first, e.second, 0.4) & b.shrunk(1), red, 1);
        }
    } else if (item == "feather") {
        V a = at(0, 0), b = at(13, 2);
        glow(p.c, (a.first + b.first) / 2, (a.second + b.second) / 2, 12 * s, fc::FIRE.hi, 0.22);
        Mask v = p.stroke({a, at(6, 1.6), b}, 2.2 * s, 0.8 * s) | p.stroke({at(2, 0), at(8, 3.6), at(12, 3.2)}, 1.6 * s, 0.6 * s);
        ring_over(p, v);
        form(p, v, fire, 1, true);
        Mask eye = p.ell(at(11, 2.2).first, at(11, 2.2).second, 1.6 * s, 1.4 * s);
        form(p, eye, gold, 1, true);
    } else if (item == "ring") {
        V c = at(3, 0);
        glow(p.c, c.first, c.second, 6 * s, fc::FIRE.hi, 0.25);
        // The middle is cut out, so whatever was painted behind the ring shows through it. Its
        // stone goes on the top of the picture and not along the direction.
        Mask r = p.ell(c.first, c.second, 2.6 * s, 2.6 * s) - p.ell(c.first, c.second, 1.2 * s, 1.2 * s);
        form(p, r, gold, 1, true);
        p.put(int(c.first), int(c.second - 2.6 * s), fc::GEM_BLUE.light, -2);
    } else if (item == "apple") {
        V c = at(3, 0);
        Mask a = p.ell(c.first, c.second, 3.0 * s, 2.8 * s);
        ring_over(p, a);
        form(p, a, apple, 1, true);
        p.put(int(c.first), int(c.second - 3 * s), fc::LEATHER.base, -2);
    } else if (item == "bread") {
        V c = at(3, 0);
        Mask a = p.ell(c.first, c.second, 4.2 * s, 2.8 * s);
        ring_over(p, a);
        form(p, a, bread, 1, true);
        Mask br = p.ell(c.first + 2 * s, c.second + 0.5 * s, 1.4 * s, 1.2 * s);
        p.fill(br, berry, 2);
    } else if (item == "cup") {
        V c = at(3, 0);
        // Built from picture axes around its centre, so the cup stays upright and does not tip
        // with the pose. The apple, bread, book and cloths are made the same way.
        Mask a = p.poly({{c.first - 2.6 * s, c.second - 3.5 * s}, {c.first + 2.6 * s, c.second - 3.5 * s},
                         {c.first + 1.6 * s, c.second + 0.5 * s}, {c.first - 1.6 * s, c.second + 0.5 * s}});
        a |= p.rect(c.first - 0.5 * s, c.second, 1.2 * s, 2.6 * s) | p.rect(c.first - 1.8 * s, c.second + 2.2 * s, 3.8 * s, 1.2 * s);
        ring_over(p, a);
        form(p, a, gold, 1, true);
    } else if (item == "skatert" || item == "towel" || item == "cloth_folded") {
        V c = at(3, 0);
        Mask a = p.rect(c.first - 6 * s, c.second - 3 * s, 12 * s, 7 * s);
        a |= p.rect(c.first - 5 * s, c.second + 3.5 * s, 10 * s, 5 * s);
        ring_over(p, a);
        form(p, a, linen, 1, true);
        for (double y = -1; y < 8; y += 3)
            for (double x = -5; x < 6; x += 2.5) {
                V q = {c.first + x * s, c.second + y * s};
                // The red pattern is laid on a grid larger than the cloth and kept only where it
                // falls at least one pixel inside, so the shape above can change freely.
                if (a.shrunk(1)(int(q.first), int(q.second))) p.px(int(q.first), int(q.second), red, 3);
            }
    } else if (item == "basket") {
        V c = at(4, 5);
        // An ellipse with its top cut off flat by the rectangle. The apples are painted later and
        // rise over that edge.
        Mask a = p.ell(c.first, c.second, 8 * s, 5.5 * s) & p.rect(c.first - 9 * s, c.second - 2 * s, 18 * s, 9 * s);
        ring_over(p, a);
        form(p, a, bread, 2);
        for (double x = -6; x <= 6; x += 3) {
            V q = {c.first + x * s, c.second};
            p.fill(p.rect(q.first, q.second - 1.5 * s, 1, 6 * s) & a.shrunk(1), bread, 1);
        }
        for (int k = 0; k < 3; ++k) {
            Mask ap = p.ell(c.first + (-4 + k * 4) * s, c.second - 2.5 * s, 2.4 * s, 2.2 * s);
            form(p, ap, apple, 1, true);
        }
    } else if (item == "helmet_apples") {
        V c = at(3, 2);
        // The helmet hangs upside down with its point below the hand; the band goes across the
        // opening and the apples are heaped above it, each ringed against the one before.
        Mask cone = p.poly({{c.first - 7 * s, c.second - 1 * s}, {c.first + 7 * s, c.second - 1 * s}, {c.first, c.second + 9 * s}});
        ring_over(p, cone);
        form(p, cone, iron, 2, true);
        Mask band = p.rect(c.first - 7.4 * s, c.second - 2.4 * s, 14.8 * s, 2.2 * s);
        form(p, band, gold, 1, true);
        for (int k = 0; k < 5; ++k) {
            double ax = (-5.5 + k * 2.8) * s, ay = (k % 2 ? -5.0 : -3.6) * s;
            Mask ap = p.ell(c.first + ax, c.second + ay, 2.4 * s, 2.2 * s);
            ring_over(p, ap);
            form(p, ap, apple, 1, true);
        }
    } else if (item == "gusli" || item == "gusli_play") {
        // A wing-shaped board with strings, held across the chest.
        V c = at(2, 0);
        // Mirrors the board by hand, because its corners are given in picture axes and not along
        // the direction: the wide end always points to the front.
        double k = f;
        Mask g = p.poly({{c.first - 9 * s * k, c.second - 2 * s}, {c.first + 9 * s * k, c.second - 6 * s},
                         {c.first + 10 * s * k, c.second + 1 * s}, {c.first - 9 * s * k, c.second + 4 * s}});
        ring_over(p, g);
        form(p, g, gold, 2, true);
        for (int i = 0; i < 4; ++i) {
            // The strings spread as they go forward, from 1.2 units apart at the narrow end to 1.6
            // at the wide one, and are clipped to the inside of the board.
            V a = {c.first - 7 * s * k, c.second - 1.0 * s + i * 1.2 * s}, b = {c.first + 8 * s * k, c.second - 4.6 * s + i * 1.6 * s};
            p.fill(p.capsule(a.first, a.second, b.first, b.second, 0.3) & g.shrunk(1), wood, 1);
        }
    } else if (item == "boots_pair") {
        for (int k = 0; k < 2; ++k) {
            V c = at(2 + k * 2.0, k * 4.0 - 2);
            Mask b = p.rect(c.first - 1.8 * s, c.second - 6 * s, 3.6 * s, 7 * s) | p.rect(c.first - 1.8 * s, c.second, 6.5 * s * f, 2.6 * s);
            // For a figure facing left the whole boot is built again, since the foot would
            // otherwise need a negative width. The foot runs from 4.7 in front of the shaft's
            // centre to 1.8 behind it, the mirror of the other case.
            if (f < 0) b = p.rect(c.first - 1.8 * s, c.second - 6 * s, 3.6 * s, 7 * s) | p.rect(c.first - 4.7 * s, c.second, 6.5 * s, 2.6 * s);
            ring_over(p, b);
            form(p, b, red, 1, true);
        }
    } else if (item == "book") {
        V c = at(3, 0);
        Mask b = p.rect(c.first - 4 * s, c.second - 3 * s, 8 * s, 6 * s);
        ring_over(p, b);
        form(p, b, red, 1);
        p.fill(p.rect(c.first - 3 * s, c.second - 2 * s, 6 * s, 1), gold, 3);
    } else if (item == "broom") {
        Mask h = cap(-8, 22, 0.9, 0.9);
        p.bark(h, wood, 1, 1);
        Mask br = polyat({{22, -1.5}, {32, -5}, {33, 5}, {22, 1.5}});
        form(p, br, bread, 2);
    } else if (item == "egg") {
        V c = at(3, 0);
        Mask e = p.ell(c.first, c.second, 2.6 * s, 3.3 * s);
        form(p, e, linen, 1, true);
    } else if (item == "berries") {
        V c = at(3, 0);
        for (int k = 0; k < 4; ++k) {
            // The four berries stand in a two by two block: k % 2 is the column and k / 2 the row.
            Mask b = p.ell(c.first + (k % 2) * 2.2 * s - 1 * s, c.second + (k / 2) * 2.0 * s - 1 * s, 1.3 * s, 1.3 * s);
            form(p, b, berry, 1, true);
        }
    } else if (item == "net") {
        // The fishing net's rope gathered in the hands and trailing.
        V a = hand, b = at(-8, 18);
        // From the hand along a bend to a point 8 units behind the hand and 18 to the side, so the
        // rope trails with the direction of the pose.
        Mask m = p.stroke({a, at(2, 8), b}, 0.8 * s, 0.8 * s);
        form(p, m, bread, 1);
    } else if (item == "arrow") {
        // Her arrow, the one the prince shot into the marsh.
        Mask sh = cap(-10, 16, 0.55, 0.55);
        form(p, sh, wood, 1);
        Mask tip = polyat({{16, -1.8}, {21, 0}, {16, 1.8}});
        form(p, tip, iron, 1, true);
        // Two vanes at the tail, mirrored about the shaft, with the nock 10 units behind the hand
        // and the head 16 to 21 in front.
        Mask fl = polyat({{-10, 0}, {-13, -2.6}, {-7, -2.2}}) | polyat({{-10, 0}, {-13, 2.6}, {-7, 2.2}});
        form(p, fl, red, 1);
    } else if (item == "log") {
        // A log on the shoulder, ready to be thrown in the river.
        Mask lg = cap(-10, 12, 3.4, 3.4);
        ring_over(p, lg);
        // The cut end is painted after the bark, as an ellipse at the front end of the log, so it
        // covers the rounded cap.
        p.bark(lg, wood, 1, 2);
        V e = at(12, 0);
        Mask end = p.ell(e.first, e.second, 2.6 * s, 3.0 * s);
        form(p, end, bread, 1, true);
    } else if (item == "lizard") {
        // A little copper-green lizard on her palm.
        Mask l = p.stroke({at(-2, 0), at(2, -1.2), at(6, -0.6), at(9, -2.4)}, 1.5 * s, 0.6 * s);
        ring_over(p, l);
        // Uses the ramp of the malachite dress's veins, registered only in this branch, so the
        // lizard matches them. The eye is a single gold pixel set on top.
        form(p, l, p.add(VEIN), 1, true);
        V e = at(-1.5, -0.6);
        p.put(int(e.first), int(e.second), fc::GOLDF.light, -2);
    } else if (item == "sprout") {
        V c = at(2, 0);
        Mask r = p.stroke({c, at(6, 2), at(9, -1), at(12, 1)}, 1.2 * s, 0.6 * s);
        form(p, r, p.add(fc::DARKWOOD), 1);
    }
}

}  // namespace art::comic
