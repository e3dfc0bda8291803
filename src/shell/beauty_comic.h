// beauty_comic.h — the comic of a freed beauty: her picture in one panel,
// "Расколдована …!" above it, and the exchange between her and Ilya one
// line at a time in a bubble over the panel, with a square per line below.
// On the last line her effect is written under the panel and "В Киев!"
// ends the comic. There is no skip.
//
// Like the comic player it is a full-screen overlay on paper that catches
// every touch, draws itself, raises `finished` when the player leaves and
// then removes itself. The shell decides what freezing and music go with it.
#pragma once

#include <string>

#include "shell/comic_view.h"
#include "shell/story_content.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace koren {

class BeautyComic : public ui::Element {
public:
    static constexpr float PANEL_W = 660, PANEL_H = 440, PANEL_Y = 520;
    static constexpr double POP_T = 0.18;
    static constexpr plat::Color NAME_C = plat::Color::hex(0xa0401c);
    static constexpr plat::Color NO_PIC = plat::Color::hex(0x2c3442);

    explicit BeautyComic(std::string id);

    ui::Signal<> finished;
    bool touch_advance = false;

    std::string id;
    std::string her_name;  // her name (BEAUTIES)
    std::string effect;    // her effect text
    const BeautyDialog* dialog = nullptr;  // null for an unknown id: one line of greeting
    int line = 0;
    double t = 0;          // since the line appeared
    bool done = false;

    ui::Button* next = nullptr;
    ui::Button* go = nullptr;

    int lines() const;
    const char* who(int i) const;   // "her" or "ilya"
    std::string text(int i) const;
    bool on_last() const { return line >= lines() - 1; }
    void advance();
    void finish();
    void key_next();
    plat::Rect panel_rect() const;

    void process(double dt) override;
    void arrange() override;
    void draw(ui::Canvas& c) override;
    bool on_pointer(const ui::PointerEvent& e) override;
};

}  // namespace koren
