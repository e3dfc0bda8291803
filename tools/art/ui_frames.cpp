// ui_frames.cpp — the nine-slice frames of the interface (art/ui/frame_KIND.png).
//
// The game slices every frame 3 art px from each edge and stretches the
// rest, so each frame here keeps its whole design inside a 3-px border:
// the edge strips are uniform along their length (a pattern would smear
// when stretched), the centre is one flat colour, and ornaments live only
// in the 3 × 3 corners. Light falls from the upper left: top and left
// rims are lit, bottom and right rims are in shadow; a pressed button
// swaps them and darkens, so its face looks pushed in.
#include <algorithm>
#include <string>

#include "canvas.h"
#include "palette.h"

namespace {

using art::Canvas;
using art::RGBA;
namespace pal = art::pal;
using pal::C;

constexpr int N = 12;  // image side: 3 border + 6 centre + 3 border

struct Look {
    RGBA hi1, lo1;   // second ring (inside the outline): lit top/left, shaded bottom/right
    RGBA hi2, lo2;   // third ring
    RGBA face;       // flat centre
    RGBA dot = {};   // corner ornament (alpha 0 = none)
    RGBA dot2 = {};  // its highlight
    bool rounded = true;
    enum Corner { KNOT, RING, BEAD } corner = KNOT;
};

Canvas make(const Look& k) {
    Canvas c(N, N);
    c.fill_rect(0, 0, N, N, pal::OUT);
    // Ring 1: the rim, lit on the top and left.
    for (int i = 1; i < N - 1; ++i) {
        c.set(i, 1, k.hi1);
        c.set(1, i, k.hi1);
        c.set(i, N - 2, k.lo1);
        c.set(N - 2, i, k.lo1);
    }
    for (int i = 2; i < N - 2; ++i) {
        c.set(i, 2, k.hi2);
        c.set(2, i, k.hi2);
        c.set(i, N - 3, k.lo2);
        c.set(N - 3, i, k.lo2);
    }
    // The corners where a lit side meets a shaded one split on the diagonal.
    c.set(N - 2, 1, k.hi1);
    c.set(1, N - 2, k.lo1);
    c.set(N - 3, 2, k.hi2);
    c.set(2, N - 3, k.lo2);
    c.fill_rect(3, 3, N - 6, N - 6, k.face);
    if (k.rounded) {
        // Cut the outer corner pixel and close the outline one step in.
        for (auto [x, y] : {std::pair{0, 0}, {N - 1, 0}, {0, N - 1}, {N - 1, N - 1}}) {
            c.set(x, y, pal::CLEAR);
            c.set(x == 0 ? 1 : N - 2, y == 0 ? 1 : N - 2, pal::OUT);
        }
    }
    if (k.dot.a) {
        // The corners carry the ornament, as on the lubok borders: a knot
        // where the rims cross, a ring, or a single bead inside the corner.
        // Each stays inside its 3 × 3 slice, so it never stretches.
        for (int sx : {0, 1})
            for (int sy : {0, 1}) {
                auto at = [&](int x, int y, RGBA col) { c.set(sx ? N - 1 - x : x, sy ? N - 1 - y : y, col); };
                if (k.corner == Look::KNOT) {
                    at(1, 1, k.dot); at(2, 1, k.dot); at(1, 2, k.dot); at(2, 2, k.dot);
                    if (k.dot2.a && !sx && !sy) at(1, 1, k.dot2);
                } else if (k.corner == Look::RING) {
                    // A gold ring round a dark eye, its outer pixels on the outline.
                    at(1, 0, k.dot); at(0, 1, k.dot); at(2, 1, k.dot); at(1, 2, k.dot);
                    at(1, 1, pal::OUT); at(0, 0, pal::CLEAR); at(2, 0, pal::OUT); at(0, 2, pal::OUT);
                    at(2, 2, k.dot2.a ? k.dot2 : k.dot);
                } else {
                    at(2, 2, k.dot);
                }
            }
    }
    return c;
}

// Darkens (k < 1) or brightens (k > 1) keeping the hue: a hovered button
// glows in its own colour instead of fading toward white.
RGBA lift(RGBA c, double k) {
    if (k <= 1.0) return art::shade(c, k);
    auto f = [&](uint8_t v) { return static_cast<uint8_t>(std::min(255.0, v * k + 0.5)); };
    return RGBA{f(c.r), f(c.g), f(c.b), c.a};
}

Look lighter(Look k, double f) {
    for (RGBA* p : {&k.hi1, &k.lo1, &k.hi2, &k.lo2, &k.face}) *p = lift(*p, f);
    return k;
}

// Pressed: darker, and the rims swap so the face sinks in.
Look pressed(Look k) {
    Look p = k;
    p.hi1 = lift(k.lo1, 0.8);
    p.lo1 = lift(k.face, 0.9);
    p.hi2 = lift(k.lo2, 0.85);
    p.lo2 = lift(k.face, 0.85);
    p.face = lift(k.face, 0.85);
    return p;
}

}  // namespace

static art::Register reg("ui_frames", [](const art::Ctx& c) {
    const std::string dir = c.out + "/art/ui/frame_";
    bool ok = true;
    auto put = [&](const std::string& kind, const Look& k) { ok = make(k).save_png(dir + kind + ".png") && ok; };

    // Dark wooden board with a gilded rule: the top and tab bars, popups.
    Look panel{C(0xc8903c), C(0x8a5a26), C(0x2a1c18), C(0x2a1c18), C(0x3a2a25), pal::GOLD, C(0x8a5a26)};
    panel.corner = Look::RING;
    put("panel", panel);
    // A list row sits on a panel: the same board, a quieter brown rim.
    Look card{C(0x7a5638), C(0x4e3626), C(0x433029), C(0x34251f), C(0x3d2c26), C(0xc8903c)};
    card.corner = Look::BEAD;
    put("card", card);
    // An icon cell is sunk into the board: shadow on top, light below.
    Look slot{C(0x140e0f), C(0x6a4c36), C(0x211815), C(0x2c201c), C(0x261c19)};
    put("slot", slot);

    // The main action: green like a thing that is ready.
    Look buy{C(0x9ad05a), C(0x2f6b3a), C(0x6cb648), C(0x3f8236), C(0x58a442)};
    put("buy", buy);
    put("buy_hover", lighter(buy, 1.15));
    put("buy_press", pressed(buy));

    Look gold{pal::FIRE_PALE, C(0xb07a1e), C(0xffe27a), C(0xd9a52e), pal::GOLD, {}, {}};
    put("gold", gold);
    put("gold_hover", lighter(gold, 1.15));
    put("gold_press", pressed(gold));

    // Secondary buttons and idle tabs: plain planed wood.
    Look tab{C(0x9c6c42), C(0x3e2618), C(0x7e5634), C(0x573a24), C(0x6a4830)};
    put("tab", tab);
    // The chosen tab: lighter wood in a gold rim.
    Look tab_on{pal::FIRE_PALE, C(0xb07a1e), C(0xc8965a), C(0x8a5e34), C(0xa8784a), {}, {}};
    put("tab_on", tab_on);
    put("tab_on_hover", lighter(tab_on, 1.1));
    put("tab_on_press", pressed(tab_on));

    Look off{C(0x8a8488), C(0x3a3438), C(0x6e686c), C(0x4c464a), C(0x5c5659)};
    put("off", off);

    // Progress bars: a sunken track and three fills that lie on top of it.
    Look bar{C(0x0e0a0b), C(0x3a2a25), C(0x1a1213), C(0x1f1716), C(0x1f1716), {}, {}, false};
    put("bar", bar);
    Look red{C(0xf4a080), C(0x8a2416), pal::BAD, C(0xb8321f), pal::BAD, {}, {}, false};
    put("bar_red", red);
    Look goldbar{pal::FIRE_PALE, C(0xa06a18), pal::GOLD, C(0xd49a26), pal::GOLD, {}, {}, false};
    put("bar_gold", goldbar);
    Look green{pal::Z0_GREEN_HI, pal::Z0_GREEN_DARK, pal::GOOD, pal::Z0_GREEN, pal::GOOD, {}, {}, false};
    put("bar_green", green);
    return ok;
});
