// saves_shots.cpp — what the player sees when the game cannot be saved: the
// field with the notice that the last save failed and why (a real failure:
// the save folder is taken away under the running game).
#include <filesystem>
#include <string>

#include "screens/thicket_view.h"
#include "shell_stage.h"

namespace {

using shots::ShellStage;

const shots::ShotReg save_error("save_error", [](shots::ShotEnv& env, const std::string& png) {
    ShellStage st("save_error");
    st.s->tabs.field->intro_t = 9;  // the plot's greeting is long gone
    st.g.logs = 1234;
    st.run(0.5);
    const std::filesystem::path away = st.dir.dir.string() + "_gone";
    std::filesystem::rename(st.dir.dir, away);
    st.g.save_game();
    st.run(0.7);
    std::filesystem::rename(away, st.dir.dir);
    return !st.g.save_error.empty() && st.save(env.r, png);
});

}  // namespace
