// update_banner.cpp — the restart banner: a panel 660 wide, centred on the
// 3-pixel grid, 90 pixels from the top, holding the news, the promise that
// progress is kept and the button «Перезапустить».
#include "shell/update_banner.h"

#include "core/game.h"
#include "ui/ui.h"

namespace koren {

using ui::UI;

UpdateBanner::UpdateBanner(std::function<bool()> ready, Game* game, std::function<void()> restart)
    : ui::Layer(ORDER), ready_(std::move(ready)), game_(game), restart_(std::move(restart)) {
    name = "update_banner";
    filter = ui::Filter::ignore;  // the game under it stays playable

    panel_ = make<ui::Panel>(UI::frame("panel", 12));
    panel_->name = "update_panel";
    panel_->visible = false;
    panel_->set_pos(UI::center_x(720, W), TOP);
    panel_->set_size(W, 0);

    auto* col = panel_->make<ui::Column>(GAP);
    auto* title = col->add(UI::text("Скачана новая версия игры", 24, UI::GOLD_T));
    title->align = ui::HAlign::center;
    auto* note = col->add(UI::text("Игра перезапустится, прогресс сохранится", 18, UI::DIM));
    note->align = ui::HAlign::center;
    button_ = col->add(UI::pbutton("Перезапустить", "", 24, "buy"));
    button_->min_size = {BUTTON_W, BUTTON_H};
    button_->h.fit = ui::Fit::center;
    button_->pressed.connect([this] {
        if (pressed_) return;
        pressed_ = true;
        if (game_) game_->save_game();
        if (restart_) restart_();
    });

    on_frame([this](ui::Element& self, double) {
        if (!panel_->visible && ready_ && ready_()) panel_->visible = true;
        panel_->set_pos(UI::center_x(self.size().x > 0 ? self.size().x : 720, W), TOP);
        panel_->set_size(W, 0);
    });
}

bool UpdateBanner::shown() const { return panel_->visible; }

}  // namespace koren
