// ui.h — the kit every screen, dialog and comic is built with: the palette,
// the pixel fonts and their size step, frames, texts, icons, amounts,
// buttons and bars, all on the 3-pixel grid.
//
// Sizes passed to the factories are requested sizes; every font size goes
// through fs() (multiples of 9), so a text is always drawn at a whole multiple
// of its font's grid and stays crisp. Factories hand back owned elements:
//     auto* row = box->add(UI::amount("kopeyka", "120"));
//     UI::amount_label(row)->text = "121";
// The kit holds no state apart from the lazily loaded fonts.
#pragma once

#include <memory>
#include <string>

#include "ui/element.h"
#include "ui/font.h"
#include "ui/widgets.h"

namespace ui {

struct UI {
    // ---- palette ----
    static constexpr Color TEXT = Color::hex(0xf4ead5);    // default text (light parchment)
    static constexpr Color DIM = Color::hex(0xd2ab7c);     // notes, things not yet available
    static constexpr Color GOLD_T = Color::hex(0xf2cf4a);  // titles, counts, highlights
    static constexpr Color GOOD = Color::hex(0x7cc24e);    // rewards, gains, ready
    static constexpr Color BAD = Color::hex(0xe0523a);     // shortages, danger, the badge
    static constexpr Color OUT = Color::hex(0x1b1416);     // every outline; dark text on gold
    static constexpr Color BG = Color::hex(0x2a1e1c);      // behind all screens
    static constexpr Color PAPER = Color::hex(0xf4ead5);   // paper speech bubbles
    static constexpr Color INK = Color::hex(0x3a2a1a);     // text on paper
    // Fixed inside the button factory.
    static constexpr Color OFF_TEXT = Color::hex(0xc9d3da);         // disabled button text
    static constexpr Color OFF_ICON = Color{1, 1, 1, 0.45f};       // disabled icon tint

    static constexpr int PX = ui::PX;  // screen pixels per art pixel
    static constexpr int ICON = 42;    // an icon's box: 14 art pixels

    // Loads the interface font and makes it every text's default; registers
    // the renderer the kit resolves pictures with. The shell calls it once
    // before building anything. Safe to call again (it reloads).
    static void pixel_fonts(plat::Renderer* r = nullptr);
    static const std::shared_ptr<PixelFont>& font();        // "interface"
    static const std::shared_ptr<PixelFont>& title_font();  // "title" (the interface font if missing)

    // 9 × max(1, n / 9 rounded half away from zero).
    static int fs(int n);
    // Outline of a kit text: max(4, size / 4) of the requested size.
    static int outline_for(int size) { return std::max(4, size / 4); }

    static float snap3(float v) { return ui::snap3(v); }
    static float center_x(float outer, float inner) { return ui::center_x(outer, inner); }

    // art/ui/frame_KIND.png, slices of 3 image pixels (9 screen pixels),
    // content margins pad left and right, pad × 0.75 top and bottom.
    static NineStyle frame(const std::string& kind, int pad = 12);
    static std::string icon_path(const std::string& name) { return "art/ui/" + name + ".png"; }

    // One line in the interface font at fs(size), outlined in OUT, centred
    // vertically; callers switch on wrapping where they need it.
    static std::unique_ptr<Label> text(const std::string& s, int size = 24, Color color = TEXT);
    // art/ui/NAME.png fitted into at least 42·k × 42·k, centred in rows.
    static std::unique_ptr<ImageBox> icon(const std::string& name, double k = 1.0);
    // A row (4 pixels apart) of icon(icon_name, k) and text(s, size, color).
    static std::unique_ptr<Row> amount(const std::string& icon_name, const std::string& s, int size = 24,
                                       Color color = TEXT, double k = 1.0);
    // The text of a row made by amount() (null for anything else).
    static Label* amount_label(Element* row);
    // The standard pixel button: kinds "buy", "gold", "tab", "tab_on".
    static std::unique_ptr<Button> pbutton(const std::string& s, const std::string& icon_name = "", int size = 24,
                                           const std::string& kind = "buy");
    // A progress bar 0..1 with no percentage, at least `height` tall.
    static std::unique_ptr<Bar> pbar(const std::string& fill = "bar_red", int height = 30);
    // The volume slider's look: track "bar" and fill "bar_gold" with 9
    // pixels of top and bottom content margin, the kopeck as the knob.
    static std::unique_ptr<Slider> pslider(double min = 0, double max = 100, double step = 5);
};

}  // namespace ui
