// koren-shots — pictures of the game in given states, drawn headless into
// PNG files, for anyone judging how the screens look and play.
//
// Usage: koren-shots [OUT_DIR] [--data=DIR] [--only=NAME] [--list]
//   OUT_DIR defaults to "shots" beside the executable; the data folder to
//   "data" beside it, as for the game. Each shot builds a fresh model (its
//   own throw-away user folder, a fixed clock), drives it to a state with the
//   model's own operations and some seconds of frames, and writes NAME.png
//   at 720 × 1280. The shots are registered by their areas' files (shots.h).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"
#include "screens/thicket_art.h"
#include "shots.h"
#include "ui/ui.h"

namespace shots {

std::vector<Shot>& registry() {
    static std::vector<Shot> all;
    return all;
}

ShotDir::ShotDir(const std::string& name) {
    dir = std::filesystem::temp_directory_path() / ("koren_shots_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::create_directories(dir);
}
ShotDir::~ShotDir() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

bool save_root(plat::Renderer& r, ui::Root& root, const std::string& path) {
    root.set_canvas(W, H);
    root.frame(0);
    plat::RenderTarget t = r.make_target(W, H);
    if (!t) return false;
    r.set_target(&t);
    r.clear(ui::UI::BG);
    root.draw(r);
    plat::Image img = r.read_pixels();
    r.set_target(nullptr);
    return img.save_png(path);
}

}  // namespace shots

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    plat::Options opt = plat::parse_options(argc, argv);
    std::string out, only;
    bool list = false;
    for (auto& a : opt.user_args) {
        if (a.rfind("--only=", 0) == 0) only = a.substr(7);
        else if (a == "--list") list = true;
        else if (a.rfind("--", 0) != 0) out = a;
    }
    auto& all = shots::registry();
    std::sort(all.begin(), all.end(), [](const shots::Shot& a, const shots::Shot& b) { return a.name < b.name; });
    if (list) {
        for (auto& s : all) std::printf("%s\n", s.name.c_str());
        return 0;
    }
    if (out.empty()) out = plat::exe_dir() + "/shots";

    // The platform's user folder is a throw-away one unless named: a tool
    // never touches a player's saves.
    plat::ScratchDir scratch("koren-shots");
    if (opt.user_dir.empty()) opt.user_dir = scratch.path();
    plat::Platform p;
    plat::WindowConfig w;
    w.w = 72;
    w.h = 128;
    w.hidden = true;
    w.vsync = false;
    if (!p.init(opt, w, argv[0])) {
        std::fprintf(stderr, "koren-shots: %s\n", p.error().c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    ui::UI::pixel_fonts(&p.renderer());
    koren::ThicketArt::shared().load();
    shots::ShotEnv env{p, p.renderer()};

    int failed = 0, ran = 0;
    for (const shots::Shot& sh : all) {
        if (!only.empty() && only != sh.name) continue;
        ++ran;
        std::string path = out + "/" + sh.name + ".png";
        if (sh.make(env, path)) {
            std::printf("%s\n", path.c_str());
        } else {
            std::fprintf(stderr, "koren-shots: cannot write %s\n", path.c_str());
            ++failed;
        }
    }
    if (!only.empty() && ran == 0) {
        std::fprintf(stderr, "koren-shots: no shot named %s (--list names them)\n", only.c_str());
        return 1;
    }
    return failed ? 1 : 0;
}
