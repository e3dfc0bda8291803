// update_shots.cpp — the restart banner as the player sees it when an update
// has come in: over the game window with its bars and the field, and with
// its button held (the moment before the game saves and starts again); and
// over an open popup, which it stays above.
#include <string>

#include "screens/thicket_view.h"
#include "shell/update_banner.h"
#include "shell_stage.h"

namespace {

bool banner_shot(shots::ShotEnv& env, const std::string& png, const char* name, bool held, bool popup) {
    shots::ShellStage st(name);
    st.s->tabs.field->intro_t = 9;  // the plot's greeting is long gone
    auto* banner = st.root.make<koren::UpdateBanner>([] { return true; }, &st.g, [] {});
    if (popup)
        st.s->_popup("Настройки", koren::els(ui::UI::text("Игра сохраняется сама.", 24, ui::UI::DIM)),
                     {{"Закрыть", {}, "tab", ""}});
    st.run(2.0);
    if (held) banner->button()->shown_as = ui::Button::PRESSED;
    return st.save(env.r, png);
}

const shots::ShotReg update_shots[] = {
        {"update_banner",
         [](shots::ShotEnv& env, const std::string& png) {
             return banner_shot(env, png, "update_banner", false, false);
         }},
        {"update_banner_pressed",
         [](shots::ShotEnv& env, const std::string& png) {
             return banner_shot(env, png, "update_banner_pressed", true, false);
         }},
        {"update_banner_popup",
         [](shots::ShotEnv& env, const std::string& png) {
             return banner_shot(env, png, "update_banner_popup", false, true);
         }},
};

}  // namespace
