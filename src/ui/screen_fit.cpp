// screen_fit.cpp — safe-area margins, drag-through, Russian line-break
// rules and icon-and-text buttons.
#include "ui/screen_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/files.h"
#include "ui/font.h"
#include "ui/ui.h"

namespace ui {

namespace {
// Borrowed, not owned: whatever use() is given must outlive later device() calls. While it is
// null, device() returns a default Device.
const plat::Platform* g_platform = nullptr;

bool one_letter(char32_t c) {
    switch (c) {
        case U'в': case U'и': case U'к': case U'с': case U'у': case U'о': case U'а': case U'я':
        case U'В': case U'И': case U'К': case U'С': case U'У': case U'О': case U'А': case U'Я':
            return true;
        default:
            return false;
    }
}
// The no-break space counts as blank, so a letter that follows one already glued by nb() still
// starts a word.
bool blank(char32_t c) { return c == ' ' || c == 0xA0 || c == '\t' || c == '\n' || c == '\r'; }

// An icon counts only when there is a picture to show: a name whose file is
// missing loads nothing, and must not leave an empty gap beside the text.
bool picture_present(const std::string& path, const plat::Texture& tex) {
    // A valid texture settles it. Otherwise the path is loaded through the bound renderer. With no
    // renderer only the file's existence can be checked, and before the data files are ready the
    // picture is taken as present.
    if (tex.valid()) return true;
    if (path.empty()) return false;
    if (bound_renderer()) return texture(path).valid();
    return !plat::files_ready() || plat::data_exists(path);
}
}  // namespace

void screen_fit::use(const plat::Platform* p) { g_platform = p; }

screen_fit::Device screen_fit::device() {
    Device d;
    if (!g_platform) return d;
    d.phone = g_platform->mobile();
    // Gives a device that is not a phone the phone margins too, since pad() accepts either flag.
    for (auto& a : g_platform->options().user_args)
        if (a == "--corners") d.corners = true;
    d.safe = g_platform->safe_area();
    plat::IRect s = g_platform->screen_size();
    d.screen_w = s.w;
    d.screen_h = s.h;
    d.view_w = g_platform->canvas_w();
    return d;
}

screen_fit::Pad screen_fit::pad() { return pad(device()); }

screen_fit::Pad screen_fit::pad(const Device& d) {
    Pad p;
    if (!d.phone && !d.corners) return p;
    // Canvas units per screen pixel; the floor of 1 avoids dividing by zero. With a canvas 2160
    // wide on a 1080-pixel screen k is 2, so a 50-pixel top inset becomes 100, unless CORNER is
    // larger. The side margin takes nothing from the safe area.
    double k = d.view_w / std::max(1, d.screen_w);
    p.top = std::round(std::max(d.safe.top * k, CORNER));
    p.bottom = std::round(std::max(d.safe.bottom * k, CORNER));
    p.side = CORNER;
    return p;
}

void screen_fit::scroll_through(Element* root) {
    if (!root) return;
    root->walk([](Element* e) {
        // Buttons leave before their filter is touched. Elsewhere only stop turns into pass, so an
        // ignoring element goes on ignoring.
        if (dynamic_cast<Button*>(e)) return false;
        if (e->filter == Filter::stop) e->filter = Filter::pass;
        return true;
    });
}

std::string screen_fit::nb(std::string_view s) {
    std::u32string u = utf8_decode(s);
    // Writing i + 1 < size keeps an empty text from wrapping below zero. In "и в доме" the space
    // after "и" becomes 0xA0, then "в" sees that as a blank before it and is glued too, leaving
    // one unbreakable run.
    for (size_t i = 0; i + 1 < u.size(); ++i) {
        if (!one_letter(u[i]) || u[i + 1] != U' ') continue;
        bool starts = i == 0 || blank(u[i - 1]) || u[i - 1] == U'«' || u[i - 1] == U'(';
        if (starts) u[i + 1] = 0xA0;
    }
    return utf8_encode(u);
}

void screen_fit::words(Label* label) {
    if (!label) return;
    // word_smart would cut a glued run wider than the box; word keeps it whole, even if it sticks
    // out.
    if (label->wrap == Wrap::word_smart) label->wrap = Wrap::word;
    label->text = nb(label->text);
}

void screen_fit::center(Button* b) {
    if (!b || b->ib_label || b->text.empty() || !picture_present(b->icon_path, b->icon)) return;
    // A copy is needed: set_ib_any() takes the text by reference and clears b->text before reading
    // it.
    std::string text = b->text;
    set_ib_any(b, text, b->icon ? std::string{} : b->icon_path, b->icon);
}

void screen_fit::set_ib(Button* b, const std::string& text, const std::string& icon_name) {
    set_ib_any(b, text, icon_name.empty() ? std::string{} : UI::icon_path(icon_name), {});
}

void screen_fit::set_ib(Button* b, const std::string& text, const plat::Texture& icon) {
    set_ib_any(b, text, {}, icon);
}

void screen_fit::set_ib_any(Button* b, const std::string& text, const std::string& path, const plat::Texture& tex) {
    if (!b) return;
    if (!b->ib_label) {
        // Saved once, before the first resize, so later calls measure against the button's own
        // minimum and a shorter text can shrink it again.
        b->ib_min = b->min_size;
        auto row = std::make_unique<Row>(9);
        row->fill();
        row->pack = Pack::center;
        row->filter = Filter::ignore;
        auto pic = std::make_unique<ImageBox>();
        pic->min_size = {42, 42};
        pic->stretch = Stretch::fit;
        pic->v.fit = Fit::center;
        pic->filter = Filter::ignore;
        auto lab = std::make_unique<Label>();
        lab->font = b->font;
        lab->size = b->size;
        lab->outline = b->outline;
        lab->outline_px = b->outline_px;
        lab->valign = VAlign::center;
        lab->v.fit = Fit::center;
        lab->color = b->text_color[Button::NORMAL];
        // The row owns both parts and the button owns the row; ib_icon and ib_label are plain
        // pointers into it, good only while the row stays there.
        b->ib_icon = row->add(std::move(pic));
        b->ib_label = row->add(std::move(lab));
        b->add(std::move(row));
        // Registered once, with the row, so that the colours follow the button's state at each
        // paint; every state but DISABLED uses the normal look.
        b->on_paint([](Element& e, Canvas&) {
            auto& btn = static_cast<Button&>(e);
            if (!btn.ib_label) return;
            bool off = btn.state() == Button::DISABLED;
            btn.ib_label->color = off ? btn.text_color[Button::DISABLED] : btn.text_color[Button::NORMAL];
            btn.ib_icon->tint = off ? btn.icon_disabled : Color{1, 1, 1, 1};
        });
    }
    b->text.clear();
    b->icon = {};
    b->icon_path.clear();
    if (b->ib_label->text != text) b->ib_label->text = text;
    b->ib_label->visible = !text.empty();
    const bool pic = picture_present(path, tex);
    b->ib_icon->path = pic ? path : std::string{};
    b->ib_icon->tex = tex;
    b->ib_icon->visible = pic;
    // Measured after the label has its new text. A text 100 wide with a picture needs 42 + 100 + 9
    // + 36 = 187; the 9 is dropped when either part is absent.
    float tw = text.empty() ? 0 : b->ib_label->min_now().x;
    float w = (pic ? 42.0f : 0.0f) + tw + (pic && !text.empty() ? 9.0f : 0.0f) + 36.0f;
    V2 keep = b->ib_min.value_or(V2{0, 0});
    b->min_size = {std::max(keep.x, w), std::max(keep.y, 54.0f)};
}

// Once the row exists b->text is empty, so the label holds the caption.
std::string screen_fit::ib_text(const Button* b) {
    if (!b) return {};
    return b->ib_label ? b->ib_label->text : b->text;
}

void screen_fit::hook(Root& root) {
    // The earlier handler is kept and runs first. The root is captured by address, so it must not
    // move while the hook is set.
    auto before = root.on_enter;
    Root* r = &root;
    root.on_enter = [before, r](Element* e) {
        if (before) before(e);
        if (auto* l = dynamic_cast<Label*>(e)) words(l);
        if (auto* b = dynamic_cast<Button*>(e)) {
            // The button may be gone when the deferred call runs, hence the weak handle. If
            // set_ib() got there first, center() finds ib_label set and does nothing.
            Weak<Button> w(b);
            r->defer([w] {
                if (Button* bb = w.get()) center(bb);
            });
        }
    };
}

}  // namespace ui
