// comic_shots.cpp — the story pictures in the running game: the studio's
// splash as it opens, the title picture once the splash has gone, and a
// page of a curiosity's tale and of a chapter's tale in the comic player.
#include <string>
#include <vector>

#include "core/tables/content.h"
#include "shell_stage.h"

namespace {

using shots::ShellStage;

// A tale of the model told by the comic player, both panels of its second
// page shown.
bool story_page(shots::ShotEnv& env, const std::string& png, const std::string& dir, const std::string& prefix,
                const std::vector<std::string>& captions) {
    ShellStage st(dir);
    std::vector<koren::ComicPanel> panels;
    for (size_t k = 0; k < captions.size(); ++k) {
        koren::ComicPanel p;
        p.pic = prefix + "_" + std::to_string(k + 1);
        p.cap = captions[k];
        panels.push_back(p);
    }
    if (!st.s->show_story(panels, "Ясно!", "letopis", {})) return false;
    st.run(0.5);
    for (int i = 0; i < 2; ++i) {
        st.tap(st.find("comic_next"));
        st.run(0.6);
    }
    st.tap(st.find("comic_next"));
    st.run(0.8);
    return st.save(env.r, png);
}

const shots::ShotReg comic_shots[] = {
    shots::ShotReg("comic_splash",
                   [](shots::ShotEnv& env, const std::string& png) {
                       // A first start of a player's own save: the studio's mark over the title.
                       ShellStage st("comic_splash", "koren", false);
                       st.run(0.4);
                       return st.save(env.r, png);
                   }),
    shots::ShotReg("comic_title",
                   [](shots::ShotEnv& env, const std::string& png) {
                       // The same start once the splash has faded: the title picture.
                       ShellStage st("comic_title", "koren", false);
                       st.run(2.6);
                       return st.save(env.r, png);
                   }),
    shots::ShotReg("comic_tale",
                   [](shots::ShotEnv& env, const std::string& png) {
                       return story_page(env, png, "comic_tale", "d_skatert", koren::DIKOVINY_STORY.at("skatert"));
                   }),
    shots::ShotReg("comic_chapter",
                   [](shots::ShotEnv& env, const std::string& png) {
                       return story_page(env, png, "comic_chapter", "a3_in", koren::ARC_STORY.at("a3_in"));
                   }),
};

}  // namespace
