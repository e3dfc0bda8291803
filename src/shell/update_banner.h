// update_banner.h — the banner that offers the restart once the update
// service has installed a newer version: «Скачана новая версия игры».
//
// It is its own layer, above every other layer of the game, so no popup,
// comic or float ever covers it; the layer itself lets every touch through,
// only the panel takes them. Hidden until `ready` says so, then it stays
// until its button is pressed. Pressing saves the game (when there is one)
// and calls `restart`, which asks the platform to start the game again as
// it exits and ends the frame loop.
#pragma once

#include <functional>

#include "ui/element.h"
#include "ui/widgets.h"

namespace koren {

class Game;

class UpdateBanner : public ui::Layer {
public:
    static constexpr int ORDER = 1 << 24;  // above every layer of the shell
    static constexpr float W = 660, TOP = 90, GAP = 6, BUTTON_H = 66, BUTTON_W = 330;

    UpdateBanner(std::function<bool()> ready, Game* game, std::function<void()> restart);

    ui::Panel* panel() const { return panel_; }
    ui::Button* button() const { return button_; }
    bool shown() const;

private:
    std::function<bool()> ready_;
    Game* game_;
    std::function<void()> restart_;
    ui::Panel* panel_ = nullptr;
    ui::Button* button_ = nullptr;
    bool pressed_ = false;
};

}  // namespace koren
