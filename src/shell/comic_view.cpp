// comic_view.cpp — the comic player's pages, pop-ins, captions, bubbles,
// page turns and the held skip; the paper helpers shared with the beauty
// comic.
#include "shell/comic_view.h"

#include <algorithm>
#include <cmath>

#include "platform/files.h"
#include "shell/story_content.h"
#include "ui/ui.h"

namespace koren {

using ui::UI;

// Plays a story as pages of up to two panels and supplies the paper drawing helpers it uses.
// setup() groups the panels into pages and rebuilds the buttons. Input then only sets state, and
// process() moves the clocks on, completes page turns and the held skip, and picks which buttons
// show. Drawing reads that state without changing it: draw() hands a time to draw_panel(), which
// derives the pop-in, caption and bubble from it. clocks holds one entry per shown panel, so shown
// and clocks must change together.
std::vector<ComicPanel> intro_panels() {
    std::vector<ComicPanel> v;
    for (const IntroPanel& p : INTRO) v.push_back({p.pic, p.cap, p.say, p.cx, p.cy, p.tx, p.ty});
    return v;
}

// ---- paper -----------------------------------------------------------------------

namespace paper {

// The existence check applies only once files_ready() holds; before that the path goes straight to
// ui::texture. The result can be empty, so callers test it before drawing.
plat::Texture picture(plat::Renderer& r, const std::string& path) {
    if (plat::files_ready() && !plat::data_exists(path)) return {};
    return ui::texture(r, path);
}

void draw_paper(plat::Renderer& r, const plat::Rect& a, float alpha) {
    r.rect(a, PAPER.with_alpha(alpha));
    const plat::Color dot = PAPER_DOT.with_alpha(alpha);
    int row = 0;
    for (float y = a.y + 9; y < a.bottom(); y += 24, ++row) {
        float x0 = a.x + 9 + (row % 2 ? 12.0f : 0.0f);
        for (float x = x0; x < a.right(); x += 24) r.rect({x, y, 3, 3}, dot);
    }
}

std::vector<std::u32string> break_lines(const ui::PixelFont& f, const std::string& text, int size, float max_w) {
    // Words split at spaces; a one-letter word travels with the next one.
    std::u32string all = ui::utf8_decode(text);
    std::vector<std::u32string> words;
    std::u32string cur;
    for (char32_t ch : all) {
        // A no-break space (0xA0) splits words like a plain one. Runs of separators add no empty
        // words, because cur is pushed only when it holds something.
        if (ch == U' ' || ch == U'\n' || ch == 0xA0) {
            if (!cur.empty()) words.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) words.push_back(cur);
    std::vector<std::u32string> glued;
    for (size_t i = 0; i < words.size(); ++i) {
        std::u32string w = words[i];
        // "и в лес" stays together: each one-letter word takes the next along.
        while (words[i].size() == 1 && i + 1 < words.size()) w += U' ' + words[++i];
        glued.push_back(w);
    }
    std::vector<std::u32string> lines;
    std::u32string line;
    for (const auto& w : glued) {
        std::u32string cand = line.empty() ? w : line + U' ' + w;
        // The empty-line test comes first so that a word wider than max_w is still accepted;
        // without it an empty line would be pushed ahead of that word.
        if (line.empty() || float(f.width(cand, size)) <= max_w) {
            line = cand;
        } else {
            lines.push_back(line);
            line = w;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

int widest(const ui::PixelFont& f, const std::vector<std::u32string>& lines, int size) {
    int w = 0;
    for (const auto& l : lines) w = std::max(w, f.width(l, size));
    return w;
}

namespace {

float cross(plat::Vec2 a, plat::Vec2 b, plat::Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

bool inside(plat::Vec2 a, plat::Vec2 b, plat::Vec2 c, plat::Vec2 p) {
    float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    // Mixed signs mean the point is outside. Testing for a mix rather than for one sign makes the
    // corner order irrelevant, and a point exactly on an edge counts as inside.
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

float seg_dist(plat::Vec2 a, plat::Vec2 b, plat::Vec2 p) {
    float vx = b.x - a.x, vy = b.y - a.y;
    float l2 = vx * vx + vy * vy;
    // Clamping t keeps the nearest point on the segment rather than on its endless line. A
    // zero-length segment takes t = 0, which avoids the division and measures the distance to a.
    float t = l2 > 0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / l2, 0.0f, 1.0f) : 0.0f;
    float dx = a.x + t * vx - p.x, dy = a.y + t * vy - p.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Every 3 × 3 cell of the grid near the triangle: inside, or within `outline`.
template <class F>
void tri_cells(plat::Vec2 a, plat::Vec2 b, plat::Vec2 c, float outline, F&& fn) {
    // The start is rounded down to a multiple of 3 in canvas pixels, not relative to the triangle,
    // so separate calls share one grid. With a leftmost corner at 10 and an outline of 3, 7 / 3
    // floors to 2 and the scan starts at 6.
    float x0 = std::floor((std::min({a.x, b.x, c.x}) - outline) / 3) * 3;
    float y0 = std::floor((std::min({a.y, b.y, c.y}) - outline) / 3) * 3;
    float x1 = std::max({a.x, b.x, c.x}) + outline, y1 = std::max({a.y, b.y, c.y}) + outline;
    for (float y = y0; y <= y1; y += 3)
        for (float x = x0; x <= x1; x += 3) {
            // A cell is judged by its centre alone, so it is painted whole or not at all.
            plat::Vec2 m{x + 1.5f, y + 1.5f};
            if (inside(a, b, c, m)) {
                fn(plat::Rect{x, y, 3, 3}, true);
            } else if (outline > 0) {
                float d = std::min({seg_dist(a, b, m), seg_dist(b, c, m), seg_dist(c, a, m)});
                if (d <= outline) fn(plat::Rect{x, y, 3, 3}, false);
            }
        }
}

}  // namespace

void grid_triangle(plat::Renderer& r, plat::Vec2 a, plat::Vec2 b, plat::Vec2 c, plat::Color fill, float outline,
                   plat::Color line) {
    tri_cells(a, b, c, outline, [&](const plat::Rect& cell, bool in) { r.rect(cell, in ? fill : line); });
}

void draw_bubble(plat::Renderer& r, const plat::Rect& box, plat::Vec2 base, plat::Vec2 tip, bool from_bottom,
                 float alpha) {
    const plat::Color out = UI::OUT.with_alpha(alpha), bg = BUBBLE_BG.with_alpha(alpha);
    plat::Vec2 l{base.x - 12, base.y}, rr{base.x + 12, base.y};
    // The order matters: the outlined tail goes first, the box then covers the part of the tail
    // under it, and the last pass reopens the border between them.
    grid_triangle(r, l, rr, tip, bg, 3, out);
    r.rect(box, out);
    r.rect({box.x + 3, box.y + 3, box.w - 6, box.h - 6}, bg);
    // Where the tail meets the box, its fill runs over the box's outline.
    const float band_y = from_bottom ? box.bottom() - 3 : box.y;
    // Repaints only the tail cells in the one 3-pixel row of border it crosses. For a bottom tail
    // and a box ending at 90, band_y is 87 and just the cells at y = 87 pass. The x limits spare
    // the side borders. This relies on the box lying on the 3-pixel grid, as draw_panel()
    // arranges.
    tri_cells(l, rr, tip, 0, [&](const plat::Rect& cell, bool in) {
        if (in && cell.y >= band_y - 0.5f && cell.y < band_y + 2.5f && cell.x > box.x + 2 && cell.right() < box.right() - 2)
            r.rect(cell, bg);
    });
}

}  // namespace paper

// ---- the player -------------------------------------------------------------------

ComicView::ComicView() {
    name = "comic_view";
    fill();
    filter = ui::Filter::stop;
    setup(intro_panels(), "За дело!", "topor");
}

void ComicView::setup(std::vector<ComicPanel> ps, const std::string& end_label, const std::string& end_icon) {
    panels = std::move(ps);
    pages.clear();
    // Five panels give the pages {0, 1}, {2, 3} and {4}. An empty list gives no pages, which is
    // why on_last(), advance() and draw() test for that before indexing.
    for (size_t i = 0; i < panels.size(); i += 2) {
        std::vector<int> pg{int(i)};
        if (i + 1 < panels.size()) pg.push_back(int(i + 1));
        pages.push_back(pg);
    }
    page = 0;
    shown = 1;
    clocks.assign(1, 0.0);
    turn = hold = -1;
    hint = 0;
    build_buttons(end_label, end_icon);
}

void ComicView::build_buttons(const std::string& end_label, const std::string& end_icon) {
    end_label_ = end_label;
    end_icon_ = end_icon;
    // setup() can run again after the constructor's own call, so the previous buttons are released
    // before new ones are added.
    if (skip) skip->free();
    if (next) next->free();
    if (end) end->free();
    skip = add(UI::pbutton("Пропустить", "", 18, "tab"));
    skip->name = "comic_skip";
    // Pressing only starts the timer; process() adds the time while the button stays held and
    // finishes the story at HOLD_T.
    skip->down.connect([this] {
        hold = 0;
        hint = HINT_T;
        skip->text = "Зажми, чтобы пропустить";
    });
    // While held, the skip fills its button from the left.
    skip->on_paint([this](ui::Element& e, ui::Canvas& c) {
        if (hold < 0) return;
        const plat::Rect b = e.rect();
        const float k = float(std::clamp(hold / HOLD_T, 0.0, 1.0));
        // The bar grows in 3-pixel steps inside a 9-pixel margin: halfway through the hold, a
        // 360-pixel button shows (360 - 18) / 2 = 171 pixels.
        const float w = std::floor((b.w - 18) * k / 3) * 3;
        if (w > 0) c.r.rect({b.x + 9, b.y + 9, w, b.h - 18}, c.tint(UI::GOLD_T.with_alpha(0.4f)));
    });
    next = add(UI::pbutton("Далее", "", 28, "buy"));
    next->name = "comic_next";
    next->pressed.connect([this] { advance(); });
    end = add(UI::pbutton(end_label, end_icon, 28, "buy"));
    end->name = "comic_end";
    end->visible = false;
    end->pressed.connect([this] { finish(); });
}

bool ComicView::on_last() const {
    return !pages.empty() && page == int(pages.size()) - 1 && shown == int(pages.back().size());
}

bool ComicView::end_ready() const {
    // The newest panel must have been visible for more than 0.35 + 0.3 = 0.65 seconds, the time
    // its bubble needs to appear. The same wait applies to a panel without a bubble.
    return on_last() && turn < 0 && !clocks.empty() && clocks.back() > SAY_DELAY + POP_T;
}

void ComicView::advance() {
    // Requests during a page turn are dropped, not queued. A turn starts only when a next page
    // exists, and process() relies on that when it increments page.
    if (done || turn >= 0 || pages.empty()) return;
    if (shown < int(pages[size_t(page)].size())) {
        ++shown;
        clocks.push_back(0.0);
    } else if (page + 1 < int(pages.size())) {
        turn = 0;
        if (sound) sound("book");
    }
}

void ComicView::finish() {
    if (done) return;
    // Set before the signal is raised, so a handler that leads back here cannot raise it a second
    // time. free() comes last, after the listeners have run.
    done = true;
    finished.emit();
    free();
}

void ComicView::key_next() {
    if (end_ready()) finish();
    else advance();
}

plat::Rect ComicView::slot_rect(int s) const {
    const float w = rect_.w, h = rect_.h;
    // Tall screens centre the 1280-pixel layout, with the offset floored to a multiple of 3;
    // shorter ones keep the top at 96. At h = 1600, 160 becomes 159 and y0 is 255. The second slot
    // lies 440 + 81 = 521 lower.
    const float y0 = std::max(96.0f, std::floor((h - 1280) / 2 / 3) * 3 + 96);
    const float x = std::floor((w - PANEL_W) / 2) + (s == 0 ? -6.0f : 6.0f);
    return {rect_.x + x, rect_.y + y0 + float(s) * (PANEL_H + 81), PANEL_W, PANEL_H};
}

void ComicView::process(double dt) {
    if (done) return;
    // A negative or non-finite step counts as zero; a NaN added to the clocks would stay in them
    // for good.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    for (double& c : clocks) c += dt;
    if (turn >= 0) {
        turn += dt;
        if (turn >= TURN_T) {
            turn = -1;
            ++page;
            shown = 1;
            clocks.assign(1, 0.0);
        }
    }
    if (hold >= 0) {
        if (skip && skip->held()) {
            hold += dt;
            if (hold >= HOLD_T) {
                finish();
                // Leave at once: finish() has already called free(), so the buttons below must not
                // be touched.
                return;
            }
        } else {
            hold = -1;
        }
    }
    // The hint counts down only after release, so its text outlasts even a short press by HINT_T.
    if (hold < 0 && hint > 0) {
        hint -= dt;
        if (hint <= 0) {
            hint = 0;
            skip->text = "Пропустить";
        }
    }
    const bool fin = end_ready();
    end->visible = fin;
    next->visible = !fin;
    skip->visible = !fin;
}

void ComicView::arrange() {
    const float w = rect_.w, h = rect_.h;
    const float x = ui::center_x(w, 360);
    skip->place(x, h - 87 - low, 360, 54);
    next->place(x, h - 171 - low, 360, 72);
    // Shares its place with next; process() shows just one of the two at a time.
    end->place(x, h - 171 - low, 360, 72);
    Element::arrange();
}

bool ComicView::on_pointer(const ui::PointerEvent& e) {
    // On the last panel advance() has nothing left to do, so a touch outside the buttons does not
    // close the story.
    if (e.kind == ui::PointerEvent::down && touch_advance) advance();
    return true;
}

namespace {
double back_ease(double p) {
    const double q = p - 1;
    // Runs from 0 to 1 but overshoots on the way: p = 0.6 gives about 1.10, so a panel briefly
    // grows to about 1.014 of its size before settling.
    return 1 + 2.70158 * q * q * q + 1.70158 * q * q;
}
}  // namespace

void ComicView::draw_panel(ui::Canvas& c, const ComicPanel& p, const plat::Rect& slot0, double t, float dx) {
    plat::Renderer& r = c.r;
    const plat::Rect slot{slot0.x + dx, slot0.y, slot0.w, slot0.h};
    const double pp = std::clamp(t / POP_T, 0.0, 1.0);
    // The fade is three times as fast as the scaling, so the panel is opaque after 0.1 seconds. At
    // t = 0 nothing is drawn.
    const float a = float(std::clamp(3 * pp, 0.0, 1.0)) * c.mod.a;
    if (a <= 0) return;
    const float sc = float(0.86 + 0.14 * back_ease(pp));
    const float cx = slot.x + slot.w / 2, cy = slot.y + slot.h / 2;
    // The offset cx * (1 - sc) keeps the panel's centre fixed while it scales. The caption and
    // bubble are drawn after the pop, so they fade in without scaling.
    r.push_transform(cx * (1 - sc), cy * (1 - sc), sc);
    r.rect({slot.x - 9, slot.y - 9, slot.w + 18, slot.h + 18}, UI::OUT.with_alpha(a));
    r.rect({slot.x - 3, slot.y - 3, slot.w + 6, slot.h + 6}, paper::BUBBLE_BG.with_alpha(a));
    if (!p.pic.empty()) {
        plat::Texture tex = paper::picture(r, "art/comic/" + p.pic + ".png");
        if (tex) r.draw(tex, slot, plat::Color{1, 1, 1, a});
    }
    r.pop_transform();

    const ui::PixelFont& f = *ui::default_font();
    const int fs = UI::fs(18);
    if (!p.cap.empty()) {
        auto lines = paper::break_lines(f, p.cap, fs, 600);
        float bw = paper::ceil3(float(paper::widest(f, lines, fs)) + 30);
        float bh = paper::ceil3(float(lines.size()) * 27 + 15);
        // The bottom edge stays 12 pixels below the panel's top, so extra lines grow the box
        // upwards. Two lines make it 2 * 27 + 15 = 69 high.
        plat::Rect box{slot.x - 15, slot.y + 12 - bh, bw, bh};
        r.rect({box.x + 6, box.y + 6, box.w, box.h}, UI::OUT.with_alpha(a * 0.5f));
        r.rect(box, UI::OUT.with_alpha(a));
        r.rect({box.x + 3, box.y + 3, box.w - 6, box.h - 6}, paper::CAPTION_BG.with_alpha(a));
        for (size_t i = 0; i < lines.size(); ++i)
            f.draw(r, lines[i], box.x + 15, box.y + 7.5f + 27 * float(i), fs, paper::INK.with_alpha(a));
    }
    if (!p.say.empty() && t >= SAY_DELAY) {
        const double q = std::clamp((t - SAY_DELAY) / POP_T, 0.0, 1.0);
        const float ba = float(std::clamp(3 * q, 0.0, 1.0)) * c.mod.a;
        if (ba <= 0) return;
        auto lines = paper::break_lines(f, p.say, fs, 290);
        float bw = paper::ceil3(float(paper::widest(f, lines, fs)) + 33);
        float bh = paper::ceil3(float(lines.size()) * 27 + 18);
        float bx = slot.x + float(p.cx) * slot.w - bw / 2, by = slot.y + float(p.cy) * slot.h - bh / 2;
        // The inner max keeps the upper bound from falling below the lower one when the bubble is
        // larger than the panel; std::clamp requires that order.
        bx = std::clamp(bx, slot.x + 12, std::max(slot.x + 12, slot.right() - 12 - bw));
        by = std::clamp(by, slot.y + 12, std::max(slot.y + 12, slot.bottom() - 12 - bh));
        // Snapped after clamping, so that the border lines up with the tail's 3-pixel cells.
        bx = std::floor(bx / 3) * 3;
        by = std::floor(by / 3) * 3;
        plat::Rect box{bx, by, bw, bh};
        plat::Vec2 target{slot.x + float(p.tx) * slot.w, slot.y + float(p.ty) * slot.h};
        const bool below = target.y > box.y + box.h / 2;
        // The tail starts 3 pixels inside the box to overlap its border, and stays 24 from the
        // corners because it spreads 12 to each side.
        plat::Vec2 base{std::clamp(target.x, box.x + 24, box.right() - 24), below ? box.bottom() - 3 : box.y + 3};
        float dxt = target.x - base.x, dyt = target.y - base.y;
        float dist = std::sqrt(dxt * dxt + dyt * dyt);
        // The tail stops short of its target: a distance of 60 gives 42, while 100 is capped at
        // 54. At distance zero the tip falls back to the base, avoiding a division by zero.
        float len = std::min(dist * 0.7f, 54.0f);
        plat::Vec2 tip = dist > 0 ? plat::Vec2{base.x + dxt / dist * len, base.y + dyt / dist * len} : base;
        paper::draw_bubble(r, box, base, tip, below, ba);
        for (size_t i = 0; i < lines.size(); ++i) {
            float lw = float(f.width(lines[i], fs));
            float lx = box.x + std::floor((box.w - lw) / 2);
            f.draw(r, lines[i], lx, box.y + 9 + 27 * float(i), fs, paper::INK.with_alpha(ba));
        }
    }
}

void ComicView::draw_footer(ui::Canvas& c) {
    if (on_last() && turn < 0) return;
    const int n = int(pages.size());
    const float cx = rect_.x + rect_.w / 2, cy = rect_.y + rect_.h - 192 - low;
    const float a = c.mod.a;
    for (int i = 0; i < n; ++i) {
        // Squares sit 30 apart around the centre: three pages give offsets of -30, 0 and 30, less
        // 9 for half a square.
        float x = ui::snap3(cx + (float(i) - float(n - 1) / 2) * 30 - 9);
        float y = ui::snap3(cy - 9);
        c.r.rect({x, y, 18, 18}, UI::OUT.with_alpha(a));
        c.r.rect({x + 3, y + 3, 12, 12}, (i == page ? UI::GOLD_T : paper::PAPER_DOT).with_alpha(a));
    }
}

void ComicView::draw(ui::Canvas& c) {
    paper::draw_paper(c.r, rect_, c.mod.a);
    if (pages.empty()) return;
    const auto& pg = pages[size_t(page)];
    if (turn >= 0) {
        const double x = std::clamp(turn / TURN_T, 0.0, 1.0);
        // Smoothstep: the slide starts and ends gently and passes 0.5 at half time. The outgoing
        // panels get a huge time, so they are drawn fully popped in, bubbles included.
        const float k = float(x * x * (3 - 2 * x));
        for (size_t i = 0; i < pg.size(); ++i)
            draw_panel(c, panels[size_t(pg[i])], slot_rect(int(i)), 1e9, -rect_.w * k);
        if (page + 1 < int(pages.size()))
            draw_panel(c, panels[size_t(pages[size_t(page + 1)][0])], slot_rect(0), 0.0, rect_.w * (1 - k));
    } else {
        for (int i = 0; i < shown && i < int(pg.size()); ++i)
            draw_panel(c, panels[size_t(pg[size_t(i)])], slot_rect(i), clocks[size_t(i)], 0);
    }
    draw_footer(c);
}

}  // namespace koren
