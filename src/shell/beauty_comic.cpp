// beauty_comic.cpp — the beauty comic's panel, caption, bubble, squares,
// effect line and its two buttons.
#include "shell/beauty_comic.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/game.h"
#include "core/tables/forest.h"
#include "ui/ui.h"

namespace koren {

using ui::UI;

// An unknown id still gives a working comic: the id stands in for her name, effect stays empty,
// and a null dialog makes lines(), who() and text() fall back to one greeting of hers.
BeautyComic::BeautyComic(std::string bid) : id(std::move(bid)) {
    name = "beauty_comic";
    fill();
    filter = ui::Filter::stop;
    her_name = id;
    for (const BeautyRow& b : BEAUTIES)
        if (id == b.id) {
            her_name = b.name;
            effect = b.effect;
        }
    // Keeps a pointer into the table, not a copy of the row.
    for (const BeautyDialog& d : DIALOGS)
        if (id == d.id) dialog = &d;

    next = add(UI::pbutton("Далее", "", 28, "buy"));
    next->name = "beauty_next";
    next->pressed.connect([this] { advance(); });
    go = add(UI::pbutton("В Киев!", "b_" + id, 28, "buy"));
    go->name = "beauty_go";
    go->visible = false;
    go->pressed.connect([this] { finish(); });
}

int BeautyComic::lines() const { return dialog ? std::max(1, dialog->n) : 1; }

const char* BeautyComic::who(int i) const {
    if (!dialog || i < 0 || i >= dialog->n) return "her";
    return dialog->lines[i].who;
}

std::string BeautyComic::text(int i) const {
    if (dialog && i >= 0 && i < dialog->n) return dialog->lines[i].text;
    return "Спасибо тебе, Илья Муромец!";
}

// Stops at the last line; leaving is finish()'s job. Resetting t restarts both the bubble's fade
// and the wait before the closing button appears.
void BeautyComic::advance() {
    if (done || on_last()) return;
    ++line;
    t = 0;
}

// Reached from the button and from key_next(); the done flag lets only the first call raise
// finished.
void BeautyComic::finish() {
    if (done) return;
    done = true;
    finished.emit();
    free();
}

// Goes by the button's visibility, which process() sets. A key pressed in the first 0.18 seconds
// of the last line therefore lands in advance(), which does nothing there.
void BeautyComic::key_next() {
    if (go->visible) finish();
    else advance();
}

// Dividing by 6, flooring and multiplying by 3 halves the free width and puts the offset on the
// 3-pixel grid. A width of 1090 leaves 430, giving 71 * 3 = 213 instead of 215.
plat::Rect BeautyComic::panel_rect() const {
    return {rect_.x + std::floor((rect_.w - PANEL_W) / 6) * 3, rect_.y + PANEL_Y, PANEL_W, PANEL_H};
}

void BeautyComic::process(double dt) {
    if (done) return;
    if (std::isfinite(dt) && dt > 0) t += dt;
    // The closing button waits until the last bubble has fully faded in, so a quick second tap on
    // the same spot does not end the comic at once.
    const bool fin = on_last() && t >= POP_T;
    next->visible = !on_last();
    go->visible = fin;
}

void BeautyComic::arrange() {
    const float x = ui::center_x(rect_.w, 360);
    // Both buttons share one rectangle. That works because process() shows next only before the
    // last line and go only on it.
    next->place(x, rect_.h - 126, 360, 84);
    go->place(x, rect_.h - 126, 360, 84);
    Element::arrange();
}

// Takes every event, so nothing passes to what lies beneath. A touch can step through the lines
// but cannot end the comic, since advance() stops at the last one.
bool BeautyComic::on_pointer(const ui::PointerEvent& e) {
    if (e.kind == ui::PointerEvent::down && touch_advance) advance();
    return true;
}

void BeautyComic::draw(ui::Canvas& c) {
    plat::Renderer& r = c.r;
    const float A = c.mod.a;
    paper::draw_paper(r, rect_, A);
    const plat::Rect p = panel_rect();
    // The frame is a larger rectangle painted first; the picture then covers all but a 6-pixel
    // border.
    r.rect({p.x - 6, p.y - 6, p.w + 12, p.h + 12}, UI::OUT.with_alpha(A));
    plat::Texture tex = paper::picture(r, "art/comic/bc_" + id + ".png");
    if (tex) r.draw(tex, p, plat::Color{1, 1, 1, A});
    else r.rect(p, NO_PIC.with_alpha(A));

    const ui::PixelFont& f = *ui::default_font();
    // The caption above everything.
    {
        const int fs = UI::fs(20);
        const std::string cap = "Расколдована " + her_name + "!";
        const float tw = float(f.width(cap, fs));
        const float bw = paper::ceil3(tw + 33), bh = 48;
        // The caption's bottom edge is fixed at 246 below the top, so a change of bh moves its
        // upper edge.
        plat::Rect box{ui::snap3(rect_.x + rect_.w / 2 - bw / 2), rect_.y + 246 - bh, bw, bh};
        r.rect({box.x + 6, box.y + 6, box.w, box.h}, UI::OUT.with_alpha(A * 0.5f));
        r.rect(box, UI::OUT.with_alpha(A));
        r.rect({box.x + 3, box.y + 3, box.w - 6, box.h - 6}, paper::CAPTION_BG.with_alpha(A));
        const float ty = box.y + std::floor((bh - float(f.line_height(fs))) / 2);
        f.draw(r, ui::utf8_decode(cap), box.x + 16, ty, fs, paper::INK.with_alpha(A));
    }
    // The bubble of the current line.
    {
        const bool her = std::strcmp(who(line), "ilya") != 0;
        const std::string speaker = her ? her_name : "Илья Муромец";
        const int ns = UI::fs(17), ts = UI::fs(20);
        auto ls = paper::break_lines(f, text(line), ts, 440);
        const float wide = std::max(float(f.width(speaker, ns)), float(paper::widest(f, ls, ts)));
        const float bw = paper::ceil3(wide + 36);
        // Height is 30 per text line, 27 for the speaker's name and 9 of margin above and below.
        // Two lines need 60 + 18 + 27 = 105; the text starts at 9 + 27 = 36 and ends at 96,
        // leaving the lower 9.
        const float bh = paper::ceil3(float(ls.size()) * 30 + 18 + 27);
        float cx = p.x + p.w * (her ? 0.6f : 0.4f);
        // The inner max keeps the upper bound from falling below the lower one when the bubble is
        // wider than the screen less its margins; std::clamp is undefined with swapped bounds.
        float bx = std::clamp(cx - bw / 2, rect_.x + 24, std::max(rect_.x + 24, rect_.right() - 24 - bw));
        bx = std::floor(bx / 3) * 3;
        const float by = ui::snap3(p.y - 30 - bh);
        const plat::Rect box{bx, by, bw, bh};
        // Where the tail points, as fractions of the panel: for her 0.72 * 660 = 475 across and
        // 0.2 * 440 = 88 down. New artwork with the heads elsewhere needs new fractions.
        const plat::Vec2 head = her ? plat::Vec2{p.x + p.w * 0.72f, p.y + p.h * 0.2f}
                                    : plat::Vec2{p.x + p.w * 0.26f, p.y + p.h * 0.27f};
        const plat::Vec2 base{std::clamp(head.x, box.x + 24, box.right() - 24), box.bottom() - 3};
        const float dx = head.x - base.x, dy = head.y - base.y;
        const float dist = std::sqrt(dx * dx + dy * dy);
        // The tail stops 18 short of the head but is at least 12 long: a distance of 100 gives 82,
        // and a distance of 20 gives 12, not 2.
        const float len = std::max(12.0f, dist - 18);
        // With the head exactly on the base there is no direction, and dividing by dist would give
        // NaN.
        const plat::Vec2 tip = dist > 0 ? plat::Vec2{base.x + dx / dist * len, base.y + dy / dist * len} : base;
        // The fade runs over POP_T: at t = 0.09 the bubble is half opaque, multiplied by the
        // overlay's own alpha.
        const float a = float(std::clamp(t / POP_T, 0.0, 1.0)) * A;
        if (a > 0) {
            paper::draw_bubble(r, box, base, tip, true, a);
            const float nw = float(f.width(speaker, ns));
            const float ny = box.y + 9 + std::floor((27 - float(f.line_height(ns))) / 2);
            f.draw(r, ui::utf8_decode(speaker), box.x + std::floor((bw - nw) / 2), ny, ns, NAME_C.with_alpha(a));
            for (size_t i = 0; i < ls.size(); ++i) {
                const float lw = float(f.width(ls[i], ts));
                f.draw(r, ls[i], box.x + std::floor((bw - lw) / 2), box.y + 36 + 30 * float(i), ts,
                       paper::INK.with_alpha(a));
            }
        }
    }
    // One square per line under the panel; the effect on the last line.
    {
        const int n = lines();
        const float cx = rect_.x + rect_.w / 2, cy = p.bottom() + 21;
        for (int i = 0; i < n; ++i) {
            // Squares stand 27 apart and are centred as a group: three lines give offsets -27, 0
            // and 27, two give -13.5 and 13.5. The 7 is half a square's side.
            const float x = std::round(cx + (float(i) - float(n - 1) / 2) * 27 - 7), y = std::round(cy - 7);
            r.rect({x, y, 14, 14}, UI::OUT.with_alpha(A));
            // Gold marks the lines shown so far, the current one included.
            r.rect({x + 3, y + 3, 8, 8}, (i <= line ? UI::GOLD_T : paper::PAPER_DOT).with_alpha(A));
        }
        if (on_last() && !effect.empty()) {
            const int es = UI::fs(30);
            const float ew = float(f.width(effect, es));
            const float ey = p.bottom() + 72 - float(f.line_height(es)) / 2;
            f.draw(r, ui::utf8_decode(effect), ui::snap3(cx - ew / 2), std::floor(ey), es, UI::GOOD.with_alpha(A),
                   UI::OUT.with_alpha(A), 9);
        }
    }
}

}  // namespace koren
