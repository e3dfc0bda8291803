// comic_view.h — the comic player: a story told on paper in pages of two
// panels, each popping in with its caption and, a moment later, its speech
// bubble; "Далее" shows the next panel or turns the page, "Пропустить"
// skips the story when held for three seconds, and the end button leaves.
//
// The player draws everything itself (paper, panels, captions, bubbles,
// the page squares); its three buttons are children. It is a full-screen
// overlay that catches every touch; on a touch screen a touch outside the
// buttons moves it on, a mouse click does not. When the player leaves it,
// `finished` is raised and the overlay removes itself.
//
// The paper look (dots, caption boxes, bubbles with tails on the 3-pixel
// grid) is shared with the beauty comic through the helpers below.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/render.h"
#include "ui/element.h"
#include "ui/font.h"
#include "ui/widgets.h"

namespace koren {

// A panel of a story: the picture art/comic/PIC.png (missing: the panel
// stays empty), the caption, and a bubble (empty: none) with its centre and
// the tip of its tail as fractions of the panel.
struct ComicPanel {
    std::string pic;
    std::string cap;
    std::string say;
    double cx = 0.5, cy = 0.14;
    double tx = 0.5, ty = 0.4;
};
// The intro's six panels (story_content.h).
std::vector<ComicPanel> intro_panels();

namespace paper {
inline constexpr plat::Color PAPER = plat::Color::hex(0xefe2c4);
inline constexpr plat::Color PAPER_DOT = plat::Color::hex(0xe3d2ae);
inline constexpr plat::Color CAPTION_BG = plat::Color::hex(0xf6d36b);
inline constexpr plat::Color INK = plat::Color::hex(0x3a2a2a);
inline constexpr plat::Color BUBBLE_BG = plat::Color::hex(0xfbf4e2);

// The paper fill with 3 × 3 dots every 24 pixels, every other row shifted by 12.
void draw_paper(plat::Renderer& r, const plat::Rect& area, float alpha = 1);
// Lines of at most max_w pixels: split at spaces, a one-letter word glued
// to the next, a word wider than the limit alone on its line.
std::vector<std::u32string> break_lines(const ui::PixelFont& f, const std::string& text, int size, float max_w);
int widest(const ui::PixelFont& f, const std::vector<std::u32string>& lines, int size);
// A triangle filled on the 3-pixel grid, with an outline `outline` pixels
// wide around it (0: none). Points in canvas pixels.
void grid_triangle(plat::Renderer& r, plat::Vec2 a, plat::Vec2 b, plat::Vec2 c, plat::Color fill, float outline,
                   plat::Color line);
// A speech bubble: the box (OUT border, BUBBLE_BG inside) and a tail from
// the box edge point `base` (its x on the edge, bottom or top) to `tip`.
void draw_bubble(plat::Renderer& r, const plat::Rect& box, plat::Vec2 base, plat::Vec2 tip, bool from_bottom,
                 float alpha);
inline float ceil3(float v) { return std::ceil(v / 3.0f) * 3.0f; }
// A story picture of the data folder; none (and no console line) when the
// picture has not been drawn yet.
plat::Texture picture(plat::Renderer& r, const std::string& path);
}  // namespace paper

class ComicView : public ui::Element {
public:
    static constexpr float PANEL_W = 660, PANEL_H = 440;
    static constexpr double POP_T = 0.3;
    static constexpr double SAY_DELAY = 0.35;
    static constexpr double TURN_T = 0.35;
    static constexpr double HOLD_T = 3.0;
    static constexpr double HINT_T = 2.0;

    ComicView();  // the intro
    // New content before it is shown: the pages are consecutive pairs.
    void setup(std::vector<ComicPanel> panels, const std::string& end_label, const std::string& end_icon = "");

    ui::Signal<> finished;
    // Sounds asked for (the page turn's "book"); set by the shell.
    std::function<void(const std::string&)> sound;
    bool touch_advance = false;  // a touch outside the buttons moves on
    float low = 0;               // the safe area's bottom margin

    // ---- state ----
    std::vector<ComicPanel> panels;
    std::vector<std::vector<int>> pages;
    int page = 0;
    int shown = 1;                // panels of the page on show
    std::vector<double> clocks;   // per shown panel, seconds visible
    double turn = -1;             // the page-turn clock; −1: not turning
    double hold = -1;             // the skip hold; −1: not held
    double hint = 0;              // seconds the skip hint still shows
    bool done = false;

    ui::Button* skip = nullptr;
    ui::Button* next = nullptr;
    ui::Button* end = nullptr;

    void advance();                // "Далее"
    void finish();
    // Escape, Enter or Space: the button on show that moves on.
    void key_next();
    bool on_last() const;          // the last panel of the last page is on show
    bool end_ready() const;        // …and has popped in with its bubble
    plat::Rect slot_rect(int s) const;

    void process(double dt) override;
    void arrange() override;
    void draw(ui::Canvas& c) override;
    bool on_pointer(const ui::PointerEvent& e) override;

private:
    void build_buttons(const std::string& end_label, const std::string& end_icon);
    void draw_panel(ui::Canvas& c, const ComicPanel& p, const plat::Rect& slot, double t, float dx);
    void draw_footer(ui::Canvas& c);
    std::string end_label_, end_icon_;
};

}  // namespace koren
