// ui.cpp — the kit's factories and its fonts.
//
// A frame or look whose image is missing from the data folder is left empty,
// so a button falls back to its normal look instead of drawing nothing.
#include "ui/ui.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/files.h"

namespace ui {

namespace {
// The flag records that a load was attempted, so a missing title font costs one lookup and not one
// per call; a null g_title alone could not tell "not tried" from "not found".
std::shared_ptr<PixelFont> g_title;
bool g_title_tried = false;
}  // namespace

// A null `r` leaves whatever renderer is already bound. Clearing both title fields makes the next
// title_font() load again, so a reload covers both fonts.
void UI::pixel_fonts(plat::Renderer* r) {
    if (r) bind_renderer(r);
    auto f = PixelFont::load("interface");
    set_default_font(f ? f : PixelFont::fallback());
    g_title.reset();
    g_title_tried = false;
}

const std::shared_ptr<PixelFont>& UI::font() { return default_font(); }

const std::shared_ptr<PixelFont>& UI::title_font() {
    // Until the files are ready nothing is marked as tried, so an early call returns the default
    // font and a later one can still load the real title font.
    if (!g_title && !g_title_tried && plat::files_ready()) {
        g_title_tried = true;
        g_title = PixelFont::load("title");
    }
    return g_title ? g_title : default_font();
}

int UI::fs(int n) {
    // Integer rounding of n / 9, halves away from zero, in 64 bits so that
    // no request can overflow; absurd sizes stop at the largest multiple of 9.
    const long long m = n;
    // Adding half of the divisor before dividing does the rounding: 13 gives 35 / 18 = 1 and so 9,
    // 14 gives 37 / 18 = 2 and so 18, and 24 gives 57 / 18 = 3 and so 27. Zero and negative
    // requests end at 9 through the clamp.
    long long q = m >= 0 ? (2 * m + 9) / 18 : -((-2 * m + 9) / 18);
    q = std::clamp(q, 1LL, (long long)(std::numeric_limits<int>::max() / 9));
    return int(9 * q);
}

NineStyle UI::frame(const std::string& kind, int pad) {
    NineStyle s;
    s.path = "art/ui/frame_" + kind + ".png";
    // Existence can only be judged once the files are ready; before that the path is kept, so a
    // frame built early can still find its image when drawn.
    if (plat::files_ready() && !plat::data_exists(s.path)) s.path.clear();
    s.slice = {3, 3, 3, 3};
    s.scale = PX;
    float p = float(pad), q = float(pad) * 0.75f;
    s.content = {p, q, p, q};
    return s;
}

std::unique_ptr<Label> UI::text(const std::string& s, int size, Color color) {
    auto l = std::make_unique<Label>(s);
    l->size = fs(size);
    l->color = color;
    l->outline = OUT;
    // Taken from the requested size and not the rounded one: a request of 24 is drawn at 27 with
    // an outline of 6.
    l->outline_px = outline_for(size);
    l->wrap = Wrap::off;
    l->valign = VAlign::center;
    return l;
}

std::unique_ptr<ImageBox> UI::icon(const std::string& name, double k) {
    auto i = std::make_unique<ImageBox>(icon_path(name));
    // A broken scale falls back to the ordinary icon size.
    if (!std::isfinite(k) || k < 0) k = 1.0;
    float side = std::round(float(ICON * k));
    i->min_size = {side, side};
    i->stretch = Stretch::fit;
    i->v.fit = Fit::center;
    i->name = name;
    return i;
}

std::unique_ptr<Row> UI::amount(const std::string& icon_name, const std::string& s, int size, Color color,
                                double k) {
    auto r = std::make_unique<Row>(4);
    r->add(icon(icon_name, k));
    r->add(text(s, size, color));
    return r;
}

// Looks at direct children only and returns the first Label. The pointer is borrowed: the row
// still owns the text.
Label* UI::amount_label(Element* row) {
    if (!row) return nullptr;
    for (auto& k : row->children())
        if (auto* l = dynamic_cast<Label*>(k.get())) return l;
    return nullptr;
}

std::unique_ptr<Button> UI::pbutton(const std::string& s, const std::string& icon_name, int size,
                                    const std::string& kind) {
    auto b = std::make_unique<Button>(s);
    // Button text stops growing at 27: a request of 40 gives 27 here, where fs() would give 36.
    b->size = size >= 24 ? 27 : fs(size);
    b->looks[Button::NORMAL] = frame(kind, 14);
    // A tab keeps its plain frame under the pointer and shows the "tab_on" frame while pressed;
    // other kinds take their own "_hover" and "_press" images.
    b->looks[Button::HOVER] = kind == "tab" ? frame("tab", 14) : frame(kind + "_hover", 14);
    b->looks[Button::PRESSED] = kind == "tab" ? frame("tab_on", 14) : frame(kind + "_press", 14);
    b->looks[Button::DISABLED] = frame("off", 14);
    const Color c = kind == "gold" ? OUT : TEXT;
    b->text_color[Button::NORMAL] = b->text_color[Button::HOVER] = b->text_color[Button::PRESSED] = c;
    b->text_color[Button::DISABLED] = OFF_TEXT;
    b->icon_disabled = OFF_ICON;
    b->outline = OUT;
    b->outline_px = kind == "gold" ? 0 : 3;
    if (!icon_name.empty()) b->icon_path = icon_path(icon_name);
    b->icon_max_w = ICON;
    return b;
}

std::unique_ptr<Bar> UI::pbar(const std::string& fill, int height) {
    auto b = std::make_unique<Bar>();
    b->min_size.y = float(height);
    b->bg = frame("bar", 0);
    b->fill = frame(fill, 0);
    b->min_value = 0;
    b->max_value = 1;
    return b;
}

std::unique_ptr<Slider> UI::pslider(double min, double max, double step) {
    auto s = std::make_unique<Slider>();
    s->min_value = min;
    s->max_value = max;
    s->step = step;
    s->value = min;
    s->track = frame("bar", 0);
    // Slider takes its track height from these two margins, so the track is 18 pixels tall however
    // tall the slider itself is laid out.
    s->track.content.t = s->track.content.b = 9;
    s->fill = frame("bar_gold", 0);
    s->fill.content.t = s->fill.content.b = 9;
    s->knob_path = icon_path("kopeyka");
    return s;
}

}  // namespace ui
