// shots.h — the screenshot tool's registry. Each area of the game keeps its
// shots in its own file (field_shots.cpp, …) and registers them with
//     static const ShotReg reg("name", [](ShotEnv& env, const std::string& png) { … return ok; });
// koren-shots runs every registered shot in name order (or the one asked
// for with --only=NAME) and writes OUT_DIR/NAME.png at 720 × 1280.
//
// Every shot builds its own fresh model in a throw-away user folder
// (ShotDir), with a fixed clock, and never touches the player's saves.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "ui/element.h"

namespace shots {

constexpr int W = 720, H = 1280;

// What every shot gets: the headless platform (its renderer draws into
// offscreen targets) and the data folder it mounted.
struct ShotEnv {
    plat::Platform& p;
    plat::Renderer& r;
};

using ShotFn = std::function<bool(ShotEnv&, const std::string& png_path)>;
struct Shot {
    std::string name;
    ShotFn make;
};
std::vector<Shot>& registry();

struct ShotReg {
    ShotReg(const char* name, ShotFn fn) { registry().push_back({name, std::move(fn)}); }
};

// A throw-away user folder for one shot, removed with the object.
struct ShotDir {
    std::filesystem::path dir;
    explicit ShotDir(const std::string& name);
    ~ShotDir();
    ShotDir(const ShotDir&) = delete;
    ShotDir& operator=(const ShotDir&) = delete;
};

// Lays out and draws `root` at W × H into an offscreen target over the
// interface background and writes it as a PNG.
bool save_root(plat::Renderer& r, ui::Root& root, const std::string& path);

}  // namespace shots
