// thicket_events.cpp — the forest's rare moments on the field: a freed
// beauty's reveal, the firebird, the thunderstorm's strike and bolt, forest
// gifts under Ilya's feet, the marks on trees that hold a beauty, the hint
// that sends a loaded Ilya to the river, and the scare's announcement.
//
// The model pays every reward and decides every strike; the field stages
// them and reports the player's catches through its signals.
#include <algorithm>
#include <cmath>

#include "core/tables/events.h"
#include "core/tables/forest.h"
#include "screens/thicket_view.h"
#include "services/sound_api.h"
#include "ui/ui.h"

namespace koren {

namespace {

double dist(WPt a, WPt b) { return std::hypot(a.x - b.x, a.y - b.y); }
// Floor rather than truncation keeps the result in [0, 1) for negative input too: frac(-0.25) is
// 0.75.
double frac(double x) { return x - std::floor(x); }

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<plat::Color>& gold_sparks() {
    static const std::vector<plat::Color> c{ui::UI::GOLD_T, plat::Color::hex(0xfff0a8), plat::Color::hex(0xffd24a)};
    return c;
}

constexpr plat::Color PINK = plat::Color::hex(0xffd6ec);
constexpr plat::Color HEART = plat::Color::hex(0xff7aa8);
constexpr plat::Color PALE = plat::Color::hex(0xfff6c0);
constexpr plat::Color ORANGE = plat::Color::hex(0xff8a2a);

// Takes the unscaled size and applies UI::fs itself, so callers that measure a string must use the
// fs size but pass the raw one here. The outline borrows the text's alpha, which makes both fade
// together.
void text(plat::Renderer& r, const std::shared_ptr<ui::PixelFont>& f, const std::string& s, float x, float y,
          int size, plat::Color c) {
    if (!f) return;
    f->draw(r, ui::utf8_decode(s), x, y, ui::UI::fs(size), c, ui::UI::OUT.with_alpha(c.a), ui::UI::outline_for(size));
}

}  // namespace

// ---- reveal ---------------------------------------------------------------------

bool ThicketView::can_reveal() const {
    // start_reveal makes none of these checks and would overwrite a running reveal, so this is the
    // test to make before calling it.
    return !reveal && cleared_t < 0 && !map_shown && visible_in_tree();
}

void ThicketView::start_reveal(const FoundBeauty& e) {
    Reveal rv;
    rv.id = e.id;
    // The event's coordinates belong to its own plot. If the field now shows another plot they
    // mean nothing here, and she appears where Ilya stands.
    rv.at = e.plot == g.plot ? to_world({e.x, e.y}) : ilya;
    reveal = rv;
    g.hold = false;
    if (talk) talk->speech.reset();
    if (fx) fx->sparks({rv.at.x, rv.at.y - 20}, 40, gold_sparks(), 10, 40, 0.5, 1.0);
}

void ThicketView::end_reveal() { reveal.reset(); }

// Needs a running reveal, since the optional is dereferenced unchecked.
void ThicketView::update_reveal(double dt) {
    Reveal& rv = *reveal;
    rv.t += dt;
    if (!rv.done && rv.t >= REVEAL_T) {
        // Set before the signal goes out, so reveal_done fires once per reveal. The reveal itself
        // stays up until end_reveal clears it.
        rv.done = true;
        reveal_done.emit(rv.id);
        // rv refers into the optional, so once a handler has emptied it nothing below may touch
        // rv.
        if (!reveal) return;  // the shell ended it at once
    }
    // Sparkles rise around her, about 30 a second.
    for (auto& s : rises) {
        s.t += dt;
        s.y -= s.v * dt;
    }
    std::erase_if(rises, [](const Rise& s) { return s.t >= s.life; });
    // The fraction carries over between frames, which keeps the rate independent of frame length:
    // at 1/60 s each frame adds 0.5 and every second one spawns a sparkle, while a 0.1 s frame
    // spawns three.
    rise_acc += 30.0 * dt;
    static const plat::Color cols[3] = {ui::UI::GOLD_T, PINK, PALE};
    while (rise_acc >= 1.0) {
        rise_acc -= 1.0;
        Rise s;
        s.x = rv.at.x + view_rng.randf_range(-10, 10);
        s.y = rv.at.y - view_rng.randf_range(4, 36);
        s.v = view_rng.randf_range(12, 30);
        s.life = view_rng.randf_range(0.6, 1.2);
        s.c = cols[view_rng.randi_range(0, 2)];
        rises.push_back(s);
    }
}

// ---- firebird -------------------------------------------------------------------

std::optional<WPt> ThicketView::bird_at() const {
    if (!bird) return std::nullopt;
    // Progress runs from 0 to 1 over BIRD_FLY and carries x in a straight line from x0 to x1. The
    // height is counted from cam, so the bird keeps its place on screen while the camera scrolls,
    // with a sine sway of amp around it.
    double k = std::clamp(bird->t / BIRD_FLY, 0.0, 1.0);
    return WPt{bird->x0 + (bird->x1 - bird->x0) * k, cam + bird->h + std::sin(2.2 * bird->t) * bird->amp};
}

// Drawn afresh after each flight, whether the bird was caught or got away.
void ThicketView::next_bird_wait() {
    const auto [lo, hi] = g.bird_every();
    bird_wait = view_rng.randf_range(lo, hi);
}

void ThicketView::update_bird(double dt) {
    if (!bird) {
        // The wait runs down only while the field is in play. With the map open, the view hidden
        // or the plot cleared it stands still and later resumes from the same value.
        if (visible_in_tree() && !map_shown && cleared_t < 0 && !g.at_end()) {
            bird_wait -= dt;
            if (bird_wait <= 0) {
                Bird b;
                b.dir = view_rng.randf() < 0.5 ? -1 : 1;
                const ArtEntry* e = art.find("th_firebird");
                // Without art or a width in it, 40 stands in, so the flight still has a margin to
                // start from.
                double w = e && e->w > 0 ? e->w : 40;
                // Both ends lie a full sprite width outside the view, so the bird neither pops in
                // nor vanishes at the edge. With w = 40 and dir = 1 it flies from -40 to view_w()
                // + 40.
                b.x0 = b.dir > 0 ? -w : view_w() + w;
                b.x1 = b.dir > 0 ? view_w() + w : -w;
                b.h = TOP + view_rng.randf_range(0.15, 0.55) * band_h();
                b.amp = view_rng.randf_range(6, 12);
                bird = b;
                play_sound(g, "flutter");
            }
        }
        return;
    }
    bird->t += dt;
    if (bird->t >= BIRD_FLY) {
        bird.reset();
        next_bird_wait();
        return;
    }
    bird_trail_ += 40.0 * dt;
    if (fx && bird_trail_ >= 1.0) {
        static const std::vector<plat::Color> trail{ui::UI::GOLD_T, ORANGE, PALE};
        int n = int(bird_trail_);
        // Only whole sparks are taken off. At 1/60 s a frame adds about 0.67, so the second frame
        // reaches 1.33, emits one and keeps 0.33.
        bird_trail_ -= n;
        fx->sparks(*bird_at(), n, trail, 2, 10, 0.8, 0.8);
    }
}

// Takes a world point, the same space as bird_at. A miss, or no bird at all, returns nullopt and
// changes nothing; a distance of exactly BIRD_HIT still counts as a catch.
std::optional<GiftPaid> ThicketView::catch_bird(WPt at) {
    auto b = bird_at();
    if (!b || dist(at, *b) > BIRD_HIT) return std::nullopt;
    GiftPaid gift = g.bird_gift();
    // b is a copy of the position, so the effects below can still use it after the bird is gone.
    bird.reset();
    next_bird_wait();
    play_sound(g, "reward");
    if (fx) {
        static const std::vector<plat::Color> burst{ui::UI::GOLD_T, ORANGE, PALE, plat::Color::hex(0xe0523a)};
        fx->sparks(*b, 28, burst, 10, 40, 0.5, 1.0);
        FxFloat f;
        f.text = "+" + Game::fmt(gift.amount);
        f.icon = gift.kind;
        f.at = *b;
        f.color = ui::UI::GOLD_T;
        f.size = 30;
        f.dur = 2.0;
        fx->add_float(f);
    }
    // Sent last, when the bird is already cleared and the next wait drawn, so a handler finds the
    // flight fully over.
    bird_caught.emit(gift);
    return gift;
}

// ---- thunderstorm ---------------------------------------------------------------

void ThicketView::groza_show(int j) {
    // A tree that no longer stands is ignored. Otherwise a new call replaces the pending wait, and
    // during those 0.8 s cam_wanted brings the tree to mid-view before the strike.
    if (!stands(j)) return;
    groza_wait = GrozaWait{j, 0.8};
}

void ThicketView::update_groza(double dt) {
    if (!groza_wait) return;
    groza_wait->left -= dt;
    if (groza_wait->left > 0) return;
    // The index is copied and the wait cleared before the model is called, so anything the strike
    // sets off sees no pending strike and may queue a new one.
    int j = groza_wait->j;
    groza_wait.reset();
    g.groza_strike(j);  // its groza_hit brings the bolt
}

// ---- gifts ----------------------------------------------------------------------

void ThicketView::take_gifts() {
    // Going from the back, with the bound tested again on each pass, keeps the index valid if
    // taking a gift shortens the list.
    for (int i = int(g.gifts.size()) - 1; i >= 0; --i) {
        if (i >= int(g.gifts.size())) continue;
        WPt at = to_world(g.gifts[size_t(i)].p);
        if (dist(at, ilya) > 12) continue;
        auto paid = g.take_gift(i);
        // The model has the last word: if it pays nothing, there is no sound, no sparks and no
        // change of course.
        if (!paid) continue;
        play_sound(g, "found");
        // A negative x means no walking target. If Ilya was heading for this very gift he has
        // arrived, so the target is dropped; a target farther than 12 from it is kept.
        if (walk_to.x >= 0 && dist(walk_to, at) <= 12) walk_to = {-1, -1};
        if (!fx) continue;
        fx->sparks({at.x, at.y - 6}, 12, gold_sparks(), 10, 40, 0.5, 1.0);
        // A kind without a table row still gets its float, with the raw kind as its name and no
        // icon.
        const GiftRow* row = gift_row(paid->kind);
        FxFloat f;
        f.text = std::string(row ? row->name : paid->kind.c_str()) + " +" + Game::fmt(paid->amount);
        f.icon = row ? row->icon : "";
        f.at = {at.x, at.y - 20};
        f.color = ui::UI::GOLD_T;
        f.size = 27;
        f.dur = 2.2;
        fx->add_float(f);
    }
}

// ---- the camera's other masters -------------------------------------------------

std::optional<double> ThicketView::cam_wanted() const {
    // Returns the wanted top edge of the view, or nullopt when no event claims the camera. The
    // order is the priority: reveal, pending strike, then the bolt for 1.4 s. A reveal at y = 1000
    // in a view 400 high gives 780, placing her 55% of the way down.
    const double vh = view_h();
    if (reveal) return reveal->at.y - vh * 0.55;
    // If the tree falls during the wait, the claim lapses and the next case is tried.
    if (groza_wait && stands(groza_wait->j)) return foot(groza_wait->j).y - vh / 2;
    if (bolt && clock - bolt->t0 < 1.4) return bolt->at.y - vh / 2;
    return std::nullopt;
}

// ---- drawing --------------------------------------------------------------------

void ThicketView::draw_events_world(plat::Renderer& r) {
    // The firebird, ringed by twinkling gold.
    if (auto b = bird_at()) {
        const ArtEntry* e = art.find("th_firebird");
        if (e) {
            int k = int(std::floor(bird->t * e->fps_or(10.0)));
            ThicketArt::Sprite t = art.frame_sprite(r, *e, k);
            // The art entry's size wins; without one, the sprite's pixels are divided by art.hd to
            // get field units.
            double w = e->w > 0 ? e->w : (t ? t.src.w / art.hd : 0), h = e->h > 0 ? e->h : (t ? t.src.h / art.hd : 0);
            double ax = e->anchor_x(), ay = e->anchor_y();
            bool flip = bird->dir < 0;
            // Mirroring moves the anchor to the other side: with w = 40, an anchor at 10 becomes
            // 30. Without this the bird would shift sideways when flying left.
            if (flip) ax = w - ax;
            if (t)
                r.draw(t.tex, t.src, plat::Rect{float(b->x - ax), float(b->y - ay), float(w), float(h)}, plat::WHITE, 0,
                       std::nullopt, flip);
        }
        // Ten steps of 0.628 rad make one full turn, so the dots sit evenly on the ellipse. They
        // are drawn even when the sprite is missing.
        for (int i = 0; i < 10; ++i) {
            double a = i * 0.628 + bird->t * 2.0;
            float al = float(0.5 + 0.5 * std::sin(bird->t * 9 + i * 1.7));
            r.rect({float(std::floor(b->x + std::cos(a) * 20)), float(std::floor(b->y + std::sin(a) * 12)), 1, 1},
                   ui::UI::GOLD_T.with_alpha(al));
        }
    }
}

// Hearts over trees that hold a beauty not yet freed: the lowest of the top
// layer, under the hit-point bars.
void ThicketView::draw_hearts(plat::Renderer& r) {
    if (cleared_t < 0)
        for (int j = 0; j < int(g.objs.size()); ++j) {
            const Obj& o = g.objs[size_t(j)];
            if (o.beauty.empty() || g.beauties.count(o.beauty) || !stands(j)) continue;
            auto sr = sprite_rect(j);
            if (!sr) continue;
            for (int k = 0; k < 4; ++k) {
                // The four hearts run a quarter of a cycle apart, each cycle lasting about 1.1 s.
                // c drives both the climb and the fade.
                double c = frac(clock * 0.9 + k * 0.25);
                // The column depends only on the tree and heart indices, so it holds still between
                // frames yet differs from tree to tree. It stays between 15% and 85% of the width:
                // j = 0, k = 0 gives about 0.41.
                double x = std::floor(sr->x + sr->w * (0.15 + 0.7 * frac(0.37 * (k + 1) + 0.13 * j)));
                double y = std::floor(sr->y + 4 - 10 * c);
                // Zero at both ends of the cycle, which hides the jump back to the bottom when c
                // wraps.
                float a = float(std::sin(c * M_PI));
                plat::Color hc = HEART.with_alpha(a);
                r.rect({float(x), float(y), 1, 1}, hc);
                r.rect({float(x + 2), float(y), 1, 1}, hc);
                r.rect({float(x), float(y + 1), 3, 1}, hc);
                r.rect({float(x + 1), float(y + 2), 1, 1}, hc);
            }
        }
}

// Over the bars and fireflies: the reveal, then the hint to the river.
void ThicketView::draw_events_top(plat::Renderer& r) {
    // The reveal: pink sparkles circling over her, her figure glowing.
    if (reveal) {
        const Reveal& rv = *reveal;
        for (const Rise& s : rises) {
            float a = float(std::clamp(1.0 - s.t / s.life, 0.0, 1.0));
            r.rect({float(std::floor(s.x)), float(std::floor(s.y)), 1, 1}, s.c.with_alpha(a));
        }
        const ArtEntry* e = art.find("bf_" + rv.id);
        if (e && e->ok()) {
            ThicketArt::Sprite t = art.still_sprite(r, *e);
            float br = float(1.15 + 0.25 * std::sin(6 * rv.t));
            // For the first second she flickers, with the lit share growing from half to all;
            // after that she stays solid. At 0.1 s frac(0.74) is not below 0.55, so she is dim; at
            // 0.5 s frac(6.5) is below 0.75, so she is lit.
            bool on = rv.t >= 1.0 || frac(rv.t * (6 + 14 * rv.t)) < 0.5 + rv.t / 2;
            float al = on ? 1.0f : 0.25f;
            if (t)
                r.draw(t.tex, t.src,
                       plat::Rect{float(rv.at.x - e->base_x), float(rv.at.y - e->base_y), float(e->w), float(e->h)},
                       {br, br, br, al});
        }
        for (int i = 0; i < 10; ++i) {
            double a = i * 0.628 + 1.6 * rv.t;
            float al = float(0.55 + 0.45 * std::sin(rv.t * 8 + i * 2.1));
            r.rect({float(std::floor(rv.at.x + std::cos(a) * 16)), float(std::floor(rv.at.y - 16 + std::sin(a) * 7)), 1,
                    1},
                   PINK.with_alpha(al));
        }
    }
    // The river hint: a full load and no way to the water chosen yet.
    if (cleared_t < 0 && !reveal && g.carry_n >= g.carry_cap() && !river_goal &&
        ilya.y < river_top(ilya.x) - 24 - 8) {
        // The arrow points just above the bank at Ilya's column. When the river is below the view,
        // the second term holds the tip 10 units above the bottom strip, so the hint stays
        // visible.
        double tip = std::min(river_top(ilya.x) - 2, cam + view_h() - BOTTOM - 10);
        double bob = std::fmod(clock, 1.0 / 3.0) < 1.0 / 6.0 ? 0 : 3;
        double x = std::floor(ilya.x), y = std::floor(tip - bob);
        // Rows go up from the tip with widths 1, 3, 5, 7 and 9, forming a head that points down;
        // the shaft is added above it.
        for (int row = 0; row < 5; ++row) {
            float w = float(1 + 2 * row);
            r.rect({float(x - row - 1), float(y - row - 1), w + 2, 1}, ui::UI::OUT);
            r.rect({float(x - row), float(y - row), w, 1}, ui::UI::GOLD_T);
        }
        r.rect({float(x - 2), float(y - 11), 5, 6}, ui::UI::OUT);
        r.rect({float(x - 1), float(y - 10), 3, 5}, ui::UI::GOLD_T);
    }
}

void ThicketView::draw_events_screen(plat::Renderer& r) {
    const float W = rect_.w;
    const auto& tf = ui::UI::title_font();
    // The bolt and its flash.
    if (bolt) {
        double age = clock - bolt->t0;
        // The flash fades from 0.7 to nothing in half a second; at 0.25 s its alpha is 0.35.
        if (age < 0.5) r.rect({0, 0, W, rect_.h}, {1, 1, 1, float(0.7 * (1 - age / 0.5))});
        if (age < 0.8) {
            ui::V2 end = to_screen(bolt->at);
            // The start and the kinks are rolled anew on each draw, which makes the bolt flicker.
            // It begins 8 units above the view so its upper end is out of sight.
            ui::V2 start = to_screen({bolt->at.x + view_rng.randf_range(-30, 30), cam - 8});
            std::vector<ui::V2> pts;
            for (int i = 0; i <= 9; ++i) {
                float k = float(i) / 9.0f;
                ui::V2 p{start.x + (end.x - start.x) * k, start.y + (end.y - start.y) * k};
                // The two end points are left alone, so the bolt always lands on its target. The
                // points are already in screen space, hence the factor P.
                if (i > 0 && i < 9) p.x += float(view_rng.randf_range(-7, 7) * P);
                pts.push_back(p);
            }
            // Drawn from widest to narrowest, so the pale core ends up on top of the blue glow.
            struct Stroke {
                float w;
                plat::Color c;
            } strokes[3] = {{14, plat::Color::hex(0x9fd4ff, 0.45f)}, {7, plat::Color::hex(0x9fd4ff)},
                            {3, plat::Color::hex(0xfffbe8)}};
            for (auto& st : strokes)
                for (size_t i = 0; i + 1 < pts.size(); ++i)
                    r.line(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, st.w, st.c);
        }
    }
    // The call over the firebird.
    if (auto b = bird_at()) {
        std::string s = "Лови, лови её!";
        int size = ui::UI::fs(27);
        if (tf) {
            float w = float(tf->width(s, size));
            ui::V2 at = to_screen(*b);
            // The inner max keeps the upper limit from dropping below 12, as std::clamp requires.
            // With W = 300 and w = 400 it would otherwise be -112; now the text starts at 12.
            float x = std::clamp(at.x - w / 2, 12.0f, std::max(12.0f, W - w - 12));
            float y = std::max(300.0f, at.y - 54 - float(tf->line_height(size)));
            float a = float(0.65 + 0.35 * std::sin(9 * clock));
            text(r, tf, s, ui::snap3(x), ui::snap3(y), 27, ui::UI::GOLD_T.with_alpha(a));
        }
    }
    // Her name over the revealed beauty.
    if (reveal && reveal->t >= 0.4 && tf) {
        int bi = g.beauty(reveal->id);
        // A negative index means the id is not among the beauties, and then no name is drawn.
        if (bi >= 0) {
            std::string s = std::string(BEAUTIES[bi].name) + "!";
            int size = ui::UI::fs(36);
            float w = float(tf->width(s, size));
            ui::V2 at = to_screen({reveal->at.x, reveal->at.y - 50});
            float x = std::clamp(at.x - w / 2, 12.0f, std::max(12.0f, W - w - 12));
            float y = std::max(300.0f, at.y - float(tf->line_height(size)));
            // The name fades in between 0.4 s and 0.65 s of the reveal.
            float a = float(std::clamp((reveal->t - 0.4) / 0.25, 0.0, 1.0));
            text(r, tf, s, ui::snap3(x), ui::snap3(y), 36, ui::UI::GOLD_T.with_alpha(a));
        }
    }
    // The scare: its running count under the boost row, its greeting for 3 s.
    if (g.scare == 2 && cleared_t < 0) {
        const auto& f = ui::UI::font();
        ui::Canvas cv{r};
        // Held at zero once the time has passed. The count is rounded up, so 2.3 s left reads as
        // 3.
        double left = std::max(0.0, g.scare_until - g.now);
        std::string s = "Лес разбежался!  " + std::to_string(int(std::ceil(left))) + " с";
        float tw = f ? float(f->width(s, ui::UI::fs(24))) : 300;
        float top = hud && hud->row_bottom() > 0 ? float(hud->row_bottom() + 9) : 204;
        // The width is rounded up to a multiple of 3: a text 200 wide needs 248 and gets 249.
        // Without a font, tw falls back to 300 and the panel and bar still appear.
        ui::Rect panel{12, ui::snap3(top), std::ceil((tw + 48) / 3) * 3, 66};
        ui::UI::frame("panel").draw(cv, panel);
        text(r, f, s, panel.x + 24, panel.y + 9, 24, ui::UI::GOLD_T);
        ui::Rect bar{panel.x + 24, panel.y + 45, panel.w - 48, 9};
        r.rect(bar, ui::UI::OUT);
        r.rect({bar.x + 3, bar.y + 3, ui::snap3(float((bar.w - 6) * std::clamp(left / SCARE_S, 0.0, 1.0))), 3},
               ui::UI::GOLD_T);
        if (scare_note > 0 && f) {
            // Fully opaque while scare_note is 0.4 or more, then fading with it: 0.2 gives an
            // alpha of 0.5.
            float a = float(std::clamp(scare_note / 0.4, 0.0, 1.0));
            std::string l1 = "Ты так напугал лес,", l2 = "что он от тебя убегает!";
            int sz = ui::UI::fs(30);
            // The wider line sets the panel's width, and each line is then centred in it on its
            // own.
            float w = float(std::max(f->width(l1, sz), f->width(l2, sz)));
            ui::Rect big{ui::center_x(W, std::ceil((w + 60) / 3) * 3), ui::snap3(rect_.h * 0.32f),
                         std::ceil((w + 60) / 3) * 3, 117};
            ui::Canvas ca{r};
            ca.mod = {1, 1, 1, a};
            // The frame is dropped at half alpha, while the two lines go on fading to nothing.
            if (a > 0.5f) ui::UI::frame("panel").draw(ca, big);
            text(r, f, l1, ui::snap3(big.x + (big.w - float(f->width(l1, sz))) / 2), big.y + 15, 30,
                 ui::UI::TEXT.with_alpha(a));
            text(r, f, l2, ui::snap3(big.x + (big.w - float(f->width(l2, sz))) / 2), big.y + 60, 30,
                 ui::UI::GOLD_T.with_alpha(a));
        }
    }
}

}  // namespace koren
