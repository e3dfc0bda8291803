// comic_sheets.cpp — the story pictures as the player meets them: one sheet
// per story (the intro, each beauty's comic, each curiosity's tale, each
// chapter's opening and closing), every panel at its size in the game
// (660 × 440, 3 screen pixels per art pixel, in its dark frame) beside the
// caption it illustrates. The intro's panels carry their speech bubbles
// where the comic player puts them, so a reviewer sees that the speaker's
// head sits under the tail; the beauty comics mark where her and Ilya's
// bubbles point and list the exchange said over the picture.
//
// Written by koren-gallery into its output folder as comic_<story>.png.
#include "comic_sheets.h"

#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "core/tables/content.h"
#include "core/tables/daily.h"
#include "core/tables/forest.h"
#include "core/tables/quests.h"
#include "shell/story_content.h"
#include "ui/ui.h"

namespace gallery {

using namespace ui;

namespace {

constexpr Color PAPER = Color::hex(0xefe2c4), CAPTION_BG = Color::hex(0xf6d36b), INK = Color::hex(0x3a2a2a);
constexpr Color BUBBLE_BG = Color::hex(0xfbf4e2);
constexpr int PW = 660, PH = 440;

struct Mark { double x, y; };        // a point the bubble's tail aims at (fractions)
struct Bubble { std::string text; double cx, cy, tx, ty; };

// One panel: the frame, the picture stretched over it, and optionally the
// intro's bubble or the beauty comic's aim marks.
class PanelView : public Element {
public:
    PanelView(const std::string& pic, std::optional<Bubble> b, std::vector<Mark> marks)
        : pic_("art/comic/" + pic + ".png"), bubble_(std::move(b)), marks_(std::move(marks)) {
        min_size = {PW + 18.0f, PH + 18.0f};
        if (bubble_) {
            label_ = make<Label>(bubble_->text);
            label_->size = UI::fs(18);
            label_->color = INK;
            label_->wrap = Wrap::word;
            label_->align = HAlign::center;
        }
    }
    bool missing(plat::Renderer& r) { return !r.texture(pic_).valid(); }

    void arrange() override {
        if (!label_) return;
        // As the comic player lays a bubble out: lines of at most 290 px,
        // the box centred on the bubble centre and kept inside the panel.
        label_->min_size = {0, 0};
        float w = std::min(290.0f, label_->text_size().x);
        label_->min_size = {w, 0};
        V2 m = label_->min_now();
        float bw = std::ceil((m.x + 33) / 3) * 3, bh = std::ceil((m.y + 18) / 3) * 3;
        float x0 = rect_.x + 9, y0 = rect_.y + 9;
        float bx = std::clamp(float(x0 + bubble_->cx * PW - bw / 2), x0 + 12, x0 + PW - 12 - bw);
        float by = std::clamp(float(y0 + bubble_->cy * PH - bh / 2), y0 + 12, y0 + PH - 12 - bh);
        box_ = {bx, by, bw, bh};
        place_child(label_, {bx + (bw - m.x) / 2, by + 9, m.x, m.y});
    }

    void draw(Canvas& c) override {
        Rect r = rect_;
        c.r.rect(r, UI::OUT);
        Rect in{r.x + 9, r.y + 9, float(PW), float(PH)};
        plat::Texture t = c.r.texture(pic_);
        if (t.valid()) c.r.draw(t, in);
        else c.r.rect(in, Color::hex(0x2c3442));
        for (auto& m : marks_) {
            // A small gold cross on the point the tail aims at.
            float x = in.x + float(m.x * PW), y = in.y + float(m.y * PH);
            c.r.rect({x - 9, y - 1.5f, 18, 3}, UI::GOLD_T);
            c.r.rect({x - 1.5f, y - 9, 3, 18}, UI::GOLD_T);
        }
        if (bubble_) {
            float tx = in.x + float(bubble_->tx * PW), ty = in.y + float(bubble_->ty * PH);
            bool below = ty > box_.y + box_.h / 2;
            float ex = std::clamp(tx, box_.x + 24, box_.x + box_.w - 24);
            float ey = below ? box_.y + box_.h - 3 : box_.y + 3;
            float dx = tx - ex, dy = ty - ey, d = std::hypot(dx, dy);
            float len = std::min(d * 0.7f, 54.0f);
            float px = ex + (d > 0 ? dx / d * len : 0), py = ey + (d > 0 ? dy / d * len : 0);
            // The tail: a triangle from a 24 px base on the box to its tip,
            // filled row by row, outlined by a first, wider pass.
            auto tri = [&](float grow, Color col) {
                float ax = ex - 12 - grow, bx = ex + 12 + grow;
                float y0 = std::min({ey, py}), y1 = std::max({ey, py});
                for (float y = y0 - grow; y <= y1 + grow; y += 1) {
                    float t2 = std::fabs(py - ey) < 1 ? 1 : (y - ey) / (py - ey);
                    if (t2 < -0.05f || t2 > 1.05f) continue;
                    t2 = std::clamp(t2, 0.0f, 1.0f);
                    float l = ax + (px - ax) * t2, r2 = bx + (px - bx) * t2;
                    c.r.rect({std::min(l, r2) - grow * (1 - t2), y, std::fabs(r2 - l) + 2 * grow * (1 - t2) + 1, 1}, col);
                }
            };
            tri(3, UI::OUT);
            tri(0, BUBBLE_BG);
            c.r.rect(box_, UI::OUT);
            c.r.rect({box_.x + 3, box_.y + 3, box_.w - 6, box_.h - 6}, BUBBLE_BG);
        }
    }

private:
    std::string pic_;
    std::optional<Bubble> bubble_;
    std::vector<Mark> marks_;
    Label* label_ = nullptr;
    Rect box_{};
};

Label* text(Element* parent, const std::string& s, int size, Color c, float wrap_w = 0) {
    Label* l = parent->add(UI::text(s, size, c));
    // Ink on paper, as the comic writes it: no outline.
    l->outline_px = 0;
    l->outline = Color{0, 0, 0, 0};
    if (wrap_w > 0) {
        l->wrap = Wrap::word;
        l->min_size = {wrap_w, 0};
        l->h.expand = false;
    }
    return l;
}

struct Entry {
    std::string pic, caption;
    std::optional<Bubble> bubble;
    std::vector<Mark> marks;
    std::vector<std::string> lines{};  // what is said over the picture (a beauty's exchange)
};

bool story_sheet(Sheets& s, const std::string& file, const std::string& title, const std::vector<Entry>& entries) {
    Root root;
    auto* bg = root.make<Fill>(PAPER);
    bg->set_pos(0, 0);
    auto* m = root.make<Margin>(Edges::all(24));
    m->set_pos(0, 0);
    Column* col = m->make<Column>(24);
    text(col, title, 34, INK);
    bool ok = true;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        Row* row = col->make<Row>(24);
        auto* pv = row->make<PanelView>(e.pic, e.bubble, e.marks);
        if (pv->missing(s.r)) {
            s.notes.push_back("missing picture art/comic/" + e.pic + ".png");
            ok = false;
        }
        Column* side = row->make<Column>(12);
        text(side, std::to_string(i + 1) + ". " + e.pic, 18, Color::hex(0xa0401c));
        // The caption as the comic shows it, in its yellow box.
        auto* cap = side->make<Panel>(NineStyle{});
        cap->style.flat = CAPTION_BG;
        cap->style.content = Edges::all(15);
        text(cap, e.caption, UI::fs(18), INK, 600);
        if (e.bubble) text(side, "«" + e.bubble->text + "»", UI::fs(18), INK, 600);
        for (auto& l : e.lines) text(side, l, UI::fs(18), INK, 600);
    }
    int w = 24 * 2 + PW + 18 + 24 + 660;
    root.set_canvas(float(w), 60000);
    root.frame(0);
    root.frame(0);
    int h = int(std::ceil(col->rect().y + col->rect().h)) + 24;
    bg->set_size(float(w), float(h));
    return s.save(root, col, w, file, h) && ok;
}

}  // namespace

bool comic_sheets(Sheets& s) {
    using namespace koren;
    bool ok = true;
    // The intro with its bubbles.
    std::vector<Entry> intro;
    for (auto& p : INTRO) intro.push_back({p.pic, p.cap, Bubble{p.say, p.cx, p.cy, p.tx, p.ty}, {}});
    ok = story_sheet(s, "comic_intro.png", "Сказ: начало", intro) && ok;
    // The beauty comics: one panel each, on one sheet.
    std::vector<Entry> beauties;
    for (auto& b : BEAUTIES) {
        Entry e{std::string("bc_") + b.id, std::string("Расколдована ") + b.name + "! " + b.effect, std::nullopt,
                {{0.72, 0.2}, {0.26, 0.27}}, {}};
        for (auto& d : DIALOGS)
            if (std::string(d.id) == b.id)
                for (int k = 0; k < d.n; ++k)
                    e.lines.push_back(std::string(std::string(d.lines[k].who) == "her" ? b.name : "Илья Муромец") + ": " +
                                      d.lines[k].text);
        beauties.push_back(e);
    }
    ok = story_sheet(s, "comic_beauties.png", "Красавицы", beauties) && ok;
    // Every curiosity's tale.
    for (auto& d : DIKOVINY) {
        auto it = DIKOVINY_STORY.find(d.id);
        if (it == DIKOVINY_STORY.end()) continue;
        std::vector<Entry> v;
        for (size_t k = 0; k < it->second.size(); ++k)
            v.push_back({std::string("d_") + d.id + "_" + std::to_string(k + 1), it->second[k], std::nullopt, {}});
        ok = story_sheet(s, std::string("comic_d_") + d.id + ".png", d.name, v) && ok;
    }
    // Every chapter's opening and closing.
    for (int c = 0; c < ARCS_N; ++c)
        for (bool closing : {false, true}) {
            std::string key = arc_key(c, closing);
            auto it = ARC_STORY.find(key);
            if (it == ARC_STORY.end()) continue;
            std::vector<Entry> v;
            for (size_t k = 0; k < it->second.size(); ++k) v.push_back({key + "_" + std::to_string(k + 1), it->second[k], std::nullopt, {}});
            std::string title = std::string("Глава ") + ARC_NUM[c] + ". " + ARCS[c].title + (closing ? " — конец" : " — начало");
            ok = story_sheet(s, "comic_" + key + ".png", title, v) && ok;
        }
    return ok;
}

}  // namespace gallery
