// screen_fit.h — adapting the interface to the device and to Russian text:
// safe-area margins, drags through list rows, no-break spaces after
// one-letter words, and icon-and-text buttons centred as one group.
//
// The shell calls hook(root) once: from then on every text that enters the
// tree goes through words() at once, and every button through center() at
// the end of the frame, so a text and icon set right after creation count.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace ui {

struct screen_fit {
    static constexpr double CORNER = 30.0;

    struct Pad {
        double top = 0, bottom = 0, side = 0;  // logical pixels
    };
    // What pad() looks at.
    struct Device {
        bool phone = false;     // a mobile platform
        bool corners = false;   // the user option "--corners"
        plat::Insets safe;      // safe-area insets, device pixels
        int screen_w = 0;       // device pixels
        int screen_h = 0;
        double view_w = 720;    // width of the visible interface, logical pixels
    };

    // Registers the platform pad() reads (the shell, at start).
    static void use(const plat::Platform* p);
    static Device device();
    // Zero on a desktop without "--corners"; otherwise at least CORNER on
    // every side, more where the safe area asks for it.
    static Pad pad();
    static Pad pad(const Device& d);

    // Lets pointer events pass through every non-button that stops them
    // below `root` (not into buttons), so drags reach the scroll list.
    static void scroll_through(Element* root);
    // A no-break space after every one-letter word (в и к с у о а я, either
    // case) that starts the text or follows whitespace, « or (.
    static std::string nb(std::string_view s);
    // Smart wrapping becomes wrapping between words; the text gets nb().
    static void words(Label* label);
    // Converts a button with both an icon and a text (once) by set_ib.
    static void center(Button* b);
    // An inner centred row of a 42 × 42 picture and a text replaces the
    // button's own icon and text; the minimum size grows to hold them.
    // `icon_name` empty: no picture.
    static void set_ib(Button* b, const std::string& text, const std::string& icon_name);
    static void set_ib(Button* b, const std::string& text, const plat::Texture& icon);
    static std::string ib_text(const Button* b);

    // Installs words() and center() for everything entering `root`.
    static void hook(Root& root);

private:
    static void set_ib_any(Button* b, const std::string& text, const std::string& path, const plat::Texture& tex);
};

}  // namespace ui
