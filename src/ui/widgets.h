// widgets.h — the element kinds every screen is built from: containers,
// texts, pictures, buttons, bars, sliders and scrolling lists.
//
// Containers place their visible children by the children's minimum sizes
// and flags (Element::h / Element::v); centring follows the 3-pixel grid.
// Pictures are drawn nearest-neighbour; frames are nine-slice images of the
// data folder whose corners are drawn at PX screen pixels per image pixel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/element.h"
#include "ui/font.h"

namespace ui {

inline constexpr int PX = 3;  // screen pixels per art pixel

// ---- nine-slice style -----------------------------------------------------
// A frame image with slice margins in image pixels (drawn at `scale`) and
// content margins in screen pixels (the room kept free inside for content).
struct NineStyle {
    std::string path;        // data-folder image, resolved when drawn
    plat::Texture tex;       // or a texture given directly
    plat::Renderer::Margins slice{3, 3, 3, 3};
    float scale = PX;
    Edges content;
    Color tint{1, 1, 1, 1};
    Color flat{0, 0, 0, 0};  // with no image: a plain fill in this colour

    bool empty() const { return path.empty() && !tex && flat.a <= 0; }
    V2 min() const { return {content.l + content.r, content.t + content.b}; }
    Rect inner(const Rect& r) const {
        return {r.x + content.l, r.y + content.t, std::max(0.0f, r.w - content.l - content.r),
                std::max(0.0f, r.h - content.t - content.b)};
    }
    // Screen rectangles of the nine pieces (corners, edges, centre), row by
    // row; a rectangle smaller than the corners shrinks them evenly.
    std::vector<Rect> pieces(const Rect& r) const;
    void draw(Canvas& c, const Rect& r) const;
};

// ---- containers -----------------------------------------------------------
enum class Pack { begin, center, end };  // where children sit when nothing expands

// A row (horizontal) or column (vertical) of children with spacing. Spare
// room goes to children that expand, by their ratio; the others keep their
// minimum. Across, children fit by their flags.
class Box : public Element {
public:
    explicit Box(bool vertical, float spacing = 0);
    bool vertical;
    float spacing;
    Pack pack = Pack::begin;
    V2 measure_content() override;
    void arrange() override;
};
class Row : public Box {
public:
    explicit Row(float spacing = 0) : Box(false, spacing) {}
};
class Column : public Box {
public:
    explicit Column(float spacing = 0) : Box(true, spacing) {}
};

// Children in `columns` columns, filled row by row; a column is as wide as
// its widest child, a row as tall as its tallest. Columns (rows) with an
// expanding child share the spare room equally.
class Grid : public Element {
public:
    explicit Grid(int columns = 1, float hsep = 0, float vsep = 0);
    int columns;
    float hsep, vsep;
    V2 measure_content() override;
    void arrange() override;
};

// Children inside its rectangle less the margins.
class Margin : public Element {
public:
    explicit Margin(Edges m = {});
    Edges margin;
    V2 measure_content() override;
    void arrange() override;
};

// A nine-slice frame with its children inside the content margins.
class Panel : public Element {
public:
    explicit Panel(NineStyle s = {});
    NineStyle style;
    V2 measure_content() override;
    void arrange() override;
    void draw(Canvas& c) override;
};

// A plain colour rectangle (a dimming cover catches the pointer).
class Fill : public Element {
public:
    explicit Fill(Color c = {0, 0, 0, 1});
    Color color;
    void draw(Canvas& c) override;
};

// Children at their minimum size, centred on the 3-pixel grid.
class Center : public Element {
public:
    Center();
    V2 measure_content() override;
    void arrange() override;
};

// ---- text -----------------------------------------------------------------
enum class HAlign { left, center, right };
enum class VAlign { top, center, bottom };

// A text in one pixel font. Sizes are used as given (the kit snaps them).
// A wrapping text's minimum width is its own min_size; its minimum height
// follows the width it was last given.
class Label : public Element {
public:
    explicit Label(std::string text = {});
    std::string text;
    std::shared_ptr<PixelFont> font;  // null: the default font
    int size = 27;
    Color color{1, 1, 1, 1};
    Color outline{0, 0, 0, 0};
    int outline_px = 0;
    HAlign align = HAlign::left;
    VAlign valign = VAlign::top;
    Wrap wrap = Wrap::off;
    float line_gap = 0;  // extra pixels between lines

    const PixelFont& face() const;
    // The lines as they are drawn (after the last layout).
    const std::vector<std::u32string>& lines();
    // Size of the text alone on one line per '\n' (no wrapping).
    V2 text_size() const;

    V2 measure_content() override;
    void arrange() override;
    void draw(Canvas& c) override;

private:
    void relines(float width);
    std::string cached_text_;
    const PixelFont* cached_font_ = nullptr;
    int cached_size_ = -1;
    float cached_w_ = -1;
    Wrap cached_wrap_ = Wrap::off;
    std::vector<std::u32string> lines_;
    std::vector<int> widths_;
};

// The font every text uses unless it names its own.
void set_default_font(std::shared_ptr<PixelFont> f);
const std::shared_ptr<PixelFont>& default_font();

// ---- pictures -------------------------------------------------------------
enum class Stretch {
    fit,   // as large as the box allows, keeping its shape, centred
    fill,  // stretched to the box
    keep,  // at `natural` screen pixels per image pixel, centred
};

class ImageBox : public Element {
public:
    explicit ImageBox(std::string path = {});
    std::string path;  // data-folder image
    plat::Texture tex; // or a texture given directly
    Stretch stretch = Stretch::fit;
    float natural = PX;
    Color tint{1, 1, 1, 1};
    bool flip_x = false;

    plat::Texture current() const;
    bool has_image() const { return !path.empty() || tex.valid(); }
    Rect image_rect() const;  // where the picture lands (after layout)
    V2 measure_content() override;
    void draw(Canvas& c) override;
};

// ---- buttons --------------------------------------------------------------
// A framed button with a text and an icon. It reacts on release inside
// after a press inside; while held it shows its pressed look, under the
// mouse its hover look, and when disabled its disabled look and colours.
class Button : public Element {
public:
    enum State { NORMAL = 0, HOVER = 1, PRESSED = 2, DISABLED = 3 };
    explicit Button(std::string text = {});

    std::string text;
    std::string icon_path;           // data-folder image
    plat::Texture icon;              // or a texture given directly
    NineStyle looks[4];              // by State; an empty look falls back to normal
    Color text_color[4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0.79f, 0.83f, 0.85f, 1}};
    Color icon_tint{1, 1, 1, 1};        // the icon in the normal look
    Color icon_hover{1, 1, 1, 1};       // under the mouse (a frameless gear brightens)
    Color icon_pressed{1, 1, 1, 1};     // while held
    Color icon_disabled{1, 1, 1, 0.45f};
    Color outline{0, 0, 0, 1};
    int outline_px = 0;
    int size = 27;
    std::shared_ptr<PixelFont> font;  // null: the default font
    float icon_max_w = 42;
    float sep = 9;                    // between icon and text
    bool is_disabled = false;
    bool flat = false;                // no frame in any state
    std::optional<State> shown_as;    // a look shown whatever the input (previews)

    Signal<> pressed;  // released inside after a press inside, while enabled
    Signal<> down;     // a finger came down on it (enabled)

    // Set by screen_fit::set_ib: the inner row's text and picture, and the
    // button's own minimum size before the first conversion.
    Label* ib_label = nullptr;
    ImageBox* ib_icon = nullptr;
    std::optional<V2> ib_min;

    State state() const;
    bool held() const { return held_; }
    bool has_icon() const { return !icon_path.empty() || icon.valid(); }
    plat::Texture current_icon() const;
    V2 icon_size() const;  // as drawn: at PX per image pixel, at most icon_max_w wide
    const PixelFont& face() const;

    V2 measure_content() override;
    void draw(Canvas& c) override;
    bool on_pointer(const PointerEvent& e) override;

private:
    bool held_ = false;
    bool inside_ = false;
    int finger_ = -1;
};

// ---- bars and sliders -----------------------------------------------------
// A progress bar: the background frame over the whole rectangle and the
// fill frame from the left edge, its width snapped down to the art grid.
class Bar : public Element {
public:
    Bar();
    double value = 0, min_value = 0, max_value = 1;
    NineStyle bg, fill;
    float fill_snap = PX;
    double ratio() const;
    float fill_width() const;  // after layout
    void draw(Canvas& c) override;
};

// A horizontal slider: a track as tall as its style's content margins,
// centred; the part left of the knob in the fill style; the knob picture
// at PX per image pixel. Dragging anywhere on it sets the value.
class Slider : public Element {
public:
    Slider();
    double value = 0, min_value = 0, max_value = 100, step = 1;
    NineStyle track, fill;
    std::string knob_path;
    plat::Texture knob;
    float knob_scale = PX;
    Signal<double> changed;

    void set_value(double v, bool notify = true);
    V2 knob_size() const;
    float knob_x() const;  // centre of the knob (after layout), canvas pixels
    double value_at(float x) const;

    V2 measure_content() override;
    void draw(Canvas& c) override;
    bool on_pointer(const PointerEvent& e) override;

private:
    int finger_ = -1;
};

// ---- scrolling list -------------------------------------------------------
// A vertical scroll over its first child (the content, as wide as the list).
// Dragging starts after the finger moves more than `deadzone` pixels; then
// the content follows the finger and elements under it get a cancel. The
// wheel scrolls too. There is no visible bar.
class Scroll : public Element {
public:
    Scroll();
    float scroll = 0;
    float deadzone = 24;
    float wheel_step = 60;
    bool kinetic = true;

    Element* content() const { return child(0); }
    float max_scroll() const;
    void scroll_to(float y);
    bool dragging() const { return dragging_; }

    V2 measure_content() override;
    void arrange() override;
    bool on_pointer(const PointerEvent& e) override;
    void process(double dt) override;

private:
    int finger_ = -1;
    bool dragging_ = false;
    V2 start_;
    float start_scroll_ = 0;
    float last_y_ = 0;
    float acc_ = 0;  // finger travel since the last frame
    float vel_ = 0;
    float content_h_ = 0;
};

}  // namespace ui
