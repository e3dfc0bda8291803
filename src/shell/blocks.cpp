// blocks.cpp — what popup bodies are built from: wrapped texts, icon lines,
// slots, item pictures, cards, row buttons, scroll lists, centred buttons,
// keep rows, icon rows, the pixel cross, the danger look and the badge.
//
// Every block is a fresh owned element; the caller puts it into a popup
// body. Sizes are requested sizes (the kit snaps them to the font grid).
#include <algorithm>
#include <cmath>

#include "shell/shell.h"
#include "ui/screen_fit.h"

namespace koren {

using ui::UI;

// Centred text with a minimum width of 500, for use across a popup body; _para() is the narrower
// kind that fits beside a picture.
std::unique_ptr<ui::Label> Shell::_wrap(const std::string& text, int size, ui::Color color) {
    auto l = UI::text(text, size, color);
    l->wrap = ui::Wrap::word;
    l->align = ui::HAlign::center;
    l->min_size.x = 500;
    return l;
}

std::unique_ptr<ui::Label> Shell::_para(const std::string& text, int size, ui::Color color) {
    auto l = UI::text(text, size, color);
    l->wrap = ui::Wrap::word;
    l->min_size.x = 150;
    l->line_gap = 3;
    return l;
}

// A part may carry an icon, a text or both; with both, the icon comes first. Empty halves add
// nothing, so they leave no extra gap.
std::unique_ptr<ui::Row> Shell::_line(const std::vector<LinePart>& parts, int size) {
    auto row = std::make_unique<ui::Row>(8);
    row->h.fit = ui::Fit::center;
    for (const LinePart& p : parts) {
        if (!p.icon.empty()) row->add(UI::icon(p.icon));
        if (!p.text.empty()) row->add(UI::text(p.text, size, p.color));
    }
    return row;
}

std::unique_ptr<ui::Panel> Shell::_slot(Els rows) {
    auto slot = std::make_unique<ui::Panel>(UI::frame("slot", 18));
    slot->h.fit = ui::Fit::center;
    auto* col = slot->make<ui::Column>(6);
    // Null rows are skipped, so a caller can leave an optional row empty in the list.
    for (auto& r : rows)
        if (r) col->add(std::move(r));
    return slot;
}

// A negative count means no count at all: a 66-wide cell with the icon centred. Zero is a real
// count and gives the 84-wide cell reading "0 шт.".
std::unique_ptr<ui::Panel> Shell::_pic(const std::string& icon, bool dark, int count) {
    auto cell = std::make_unique<ui::Panel>(UI::frame("slot", 9));
    cell->min_size = {count >= 0 ? 84.0f : 66.0f, 66};
    cell->v.fit = ui::Fit::begin;
    auto ic = UI::icon(icon);
    // A nearly black tint turns the icon into a silhouette.
    if (dark) ic->tint = {0.05f, 0.04f, 0.06f, 0.85f};
    if (count < 0) {
        auto* mid = cell->make<ui::Center>();
        mid->fill();
        mid->add(std::move(ic));
        return cell;
    }
    // The count sits under the icon, overlapping its empty lower edge.
    auto* holder = cell->make<ui::Element>();
    holder->fill();
    ic->place(12, -3, 42, 42);
    holder->add(std::move(ic));
    auto n = UI::text(std::to_string(count) + " шт.", 18, UI::GOLD_T);
    n->align = ui::HAlign::center;
    // Pins the label to the holder's bottom edge, 27 high and 12 wider on each side, which leaves
    // room for longer numbers.
    n->anchor = {0, 1, 1, 1};
    n->offset = {-12, -27, 12, 0};
    holder->add(std::move(n));
    return cell;
}

// Takes ownership of all the elements passed in. The picture and the text column share a row;
// below or button goes under it at full width. When both are given, below wins and the button is
// destroyed unused.
std::unique_ptr<ui::Panel> Shell::_card(std::unique_ptr<ui::Element> pic, const std::string& title,
                                        ui::Color title_color, std::vector<CardLine> lines,
                                        std::unique_ptr<ui::Element> button, std::unique_ptr<ui::Element> below) {
    auto card = std::make_unique<ui::Panel>(UI::frame("card", 15));
    auto row = std::make_unique<ui::Row>(15);
    // Remembered before the move: afterwards pic is null, and the column's spacing further down
    // still depends on whether there was a picture.
    const bool has_pic = pic != nullptr;
    if (pic) {
        pic->v.fit = ui::Fit::begin;
        row->add(std::move(pic));
    }
    auto col = std::make_unique<ui::Column>(has_pic ? 3.0f : 9.0f);
    col->h.expand = true;
    if (!title.empty()) col->add(_para(title, 18, title_color));
    for (CardLine& l : lines) {
        // A ready-made element takes precedence over the line's text; a line with neither is
        // dropped.
        if (l.el) col->add(std::move(l.el));
        else if (!l.text.empty()) col->add(_para(l.text, 18, l.color));
    }
    row->add(std::move(col));
    std::unique_ptr<ui::Element> extra = below ? std::move(below) : std::move(button);
    // With nothing to put underneath, the row goes straight into the card without a stack around
    // it.
    if (!extra) {
        card->add(std::move(row));
        return card;
    }
    auto stack = std::make_unique<ui::Column>(15);
    stack->add(std::move(row));
    extra->h.fit = ui::Fit::fill;
    stack->add(std::move(extra));
    card->add(std::move(stack));
    return card;
}

// ok drives both the look and the disabled state, so a button that looks unavailable is also
// disabled. The action is connected either way.
std::unique_ptr<ui::Button> Shell::_row_btn(const std::string& label, const std::string& icon, bool ok,
                                            std::function<void()> action) {
    auto b = UI::pbutton(label, icon, 27, ok ? "buy" : "tab");
    b->min_size = ROW_BTN;
    b->is_disabled = !ok;
    // Calling an empty std::function throws, so an action that was not given is not connected.
    if (action) b->pressed.connect(std::move(action));
    return b;
}

std::unique_ptr<ui::Scroll> Shell::_scroll(Els rows, float height, float spacing) {
    auto s = std::make_unique<ui::Scroll>();
    s->min_size = {float(LIST_W), height};
    s->h.fit = ui::Fit::center;
    s->deadzone = 24;
    auto col = std::make_unique<ui::Column>(spacing);
    for (auto& r : rows)
        if (r) col->add(std::move(r));
    // The column has been moved into the scroll, which now owns it; the returned pointer is how
    // scroll_through() gets at the filled list.
    ui::Element* c = s->add(std::move(col));
    ui::screen_fit::scroll_through(c);
    return s;
}

namespace {
// A button whose label is a row of its own: it is as large as that row
// needs, plus the frame's margins.
class RowButton : public ui::Button {
public:
    // Takes the larger of the button's own size and the row plus frame, per axis: a row 200 wide
    // with 30 of frame needs at least 230. The row must stay the first child. The margins come
    // from the NORMAL look, whatever state the button is in.
    ui::V2 measure_content() override {
        ui::V2 m = Button::measure_content();
        if (ui::Element* r = child(0)) {
            const ui::V2 f = looks[NORMAL].min();
            m.x = std::max(m.x, r->min().x + f.x);
            m.y = std::max(m.y, r->min().y + f.y);
        }
        return m;
    }
};
}  // namespace

std::unique_ptr<ui::Button> Shell::_center_btn(const std::string& label, const std::string& icon) {
    // A throwaway button that serves only as the source of the "tab" style. pbutton() does not
    // make a RowButton, so its looks and colours are copied over field by field; a style field
    // added later needs a line here too.
    auto plain = UI::pbutton("", "", 28, "tab");
    auto b = std::make_unique<RowButton>();
    for (int i = 0; i < 4; ++i) {
        b->looks[i] = plain->looks[i];
        b->text_color[i] = plain->text_color[i];
    }
    b->size = plain->size;
    b->outline = plain->outline;
    b->outline_px = plain->outline_px;
    b->icon_disabled = plain->icon_disabled;
    auto* row = b->make<ui::Row>(12);
    row->fill();
    row->pack = ui::Pack::center;
    // The row and its contents ignore the pointer, so a press on the label or icon counts as a
    // press on the button.
    row->filter = ui::Filter::ignore;
    if (!icon.empty()) {
        auto ic = UI::icon(icon);
        ic->filter = ui::Filter::ignore;
        row->add(std::move(ic));
    }
    auto l = UI::text(label, 27);
    l->outline_px = 3;
    l->filter = ui::Filter::ignore;
    l->v.fit = ui::Fit::center;
    row->add(std::move(l));
    return b;
}

std::unique_ptr<ui::Row> Shell::_keep_row(const std::string& icon, const std::string& text, ui::Color color) {
    auto row = std::make_unique<ui::Row>(10);
    row->min_size.x = 500;
    row->add(UI::icon(icon));
    auto l = UI::text(text, 18, color);
    l->wrap = ui::Wrap::word;
    // The text takes the width left beside the icon and wraps within it.
    l->h.expand = true;
    row->add(std::move(l));
    return row;
}

std::unique_ptr<ui::Row> Shell::_icons(const std::vector<std::string>& names, std::unique_ptr<ui::Element> mark,
                                       bool dim) {
    auto row = std::make_unique<ui::Row>(12);
    row->h.fit = ui::Fit::center;
    // The mark goes in front and keeps its full strength; dim fades only the named icons.
    if (mark) row->add(std::move(mark));
    for (const std::string& n : names) {
        auto ic = UI::icon(n);
        if (dim) ic->modulate.a = 0.45f;
        row->add(std::move(ic));
    }
    return row;
}

std::unique_ptr<ui::Element> Shell::_cross() {
    auto e = std::make_unique<ui::Element>();
    e->name = "cross";
    e->min_size = {42, 42};
    e->filter = ui::Filter::ignore;
    e->on_paint([](ui::Element& el, ui::Canvas& c) {
        const plat::Rect r = el.rect();
        // The outline of the whole cross is painted before any red. In a single pass, the outline
        // of a later square would cover red already drawn next to it.
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 2; i <= 10; ++i)
                for (int x : {i, 12 - i}) {
                    // Each step puts one square on either diagonal, meeting at x = 6. For i = 2
                    // the outline covers 3 to 15 and the red 6 to 12, a 3-pixel edge; the last
                    // outline ends at 39, so the 42-pixel box keeps 3 free on both sides.
                    if (pass == 0)
                        c.r.rect({r.x + float(x - 1) * 3, r.y + float(i - 1) * 3, 12, 12}, c.tint(UI::OUT));
                    else
                        c.r.rect({r.x + float(x) * 3, r.y + float(i) * 3, 6, 6}, c.tint(UI::BAD));
                }
    });
    return e;
}

// Accepts null. The disabled text colour is left alone, so a disabled button does not show red
// text.
void Shell::_danger(ui::Button* b) {
    if (!b) return;
    b->text_color[ui::Button::NORMAL] = b->text_color[ui::Button::HOVER] = b->text_color[ui::Button::PRESSED] = UI::BAD;
    b->outline_px = 3;
    // Where the button has a separate label element, that carries its own colour and outline and
    // must be changed as well.
    if (b->ib_label) {
        b->ib_label->color = UI::BAD;
        b->ib_label->outline_px = 3;
    }
}

std::unique_ptr<ui::Element> Shell::_badge() {
    auto e = std::make_unique<ui::Element>();
    e->name = "badge";
    e->min_size = {30, 30};
    e->filter = ui::Filter::ignore;
    e->on_paint([](ui::Element& el, ui::Canvas& c) {
        const plat::Rect r = el.rect();
        // Columns and rows count from 1 to 10 in 3-pixel cells, which fills the 30-pixel box:
        // column 10 starts at 27.
        auto px = [&](int col, int row, ui::Color k) {
            c.r.rect({r.x + float(col - 1) * 3, r.y + float(row - 1) * 3, 3, 3}, c.tint(k));
        };
        const ui::Color low = ui::Color::hex(0xb3302b);
        for (int row = 1; row <= 10; ++row) {
            int a = 1, b = 10;  // the outline's columns on this row
            if (row == 1 || row == 10) {
                for (int col = 3; col <= 8; ++col) px(col, row, UI::OUT);
                continue;
            }
            // Pulling the edges in by one here, with only columns 3 to 8 on the first and last
            // rows, rounds the corners.
            if (row == 2 || row == 9) a = 2, b = 9;
            px(a, row, UI::OUT);
            px(b, row, UI::OUT);
            for (int col = a + 1; col < b; ++col) {
                // The exclamation mark: a bar two cells wide on rows 3 to 6, a gap on row 7 and
                // the dot on row 8. Row 9 stays clear of it and takes the darker red as a shaded
                // lower edge.
                const bool mark = (col == 5 || col == 6) && ((row >= 3 && row <= 6) || row == 8);
                px(col, row, mark ? UI::TEXT : row == 9 ? low : UI::BAD);
            }
        }
    });
    return e;
}

}  // namespace koren
