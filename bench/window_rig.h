// window_rig.h — one hidden 720 × 1280 game window for a screen's benchmark,
// opened once per run with the interface fonts and the field's pictures, in
// a throw-away user folder that goes with it.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/platform.h"
#include "screens/thicket_view.h"
#include "ui/ui.h"

struct WindowRig {
    std::filesystem::path dir;
    std::unique_ptr<plat::Platform> p;
    bool ok = false;

    // `name` names the window and the folder ("bench_field" → koren_bench_field_<pid>).
    explicit WindowRig(const std::string& name) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir = std::filesystem::temp_directory_path() / ("koren_" + name + "_" + std::to_string(::getpid()));
        p = std::make_unique<plat::Platform>();
        plat::Options o;
        o.data_dir = KOREN_DATA_DIR;
        o.user_dir = dir.string();
        plat::WindowConfig w;
        w.hidden = true;
        w.vsync = false;
        w.w = 720;
        w.h = 1280;
        if (!p->init(o, w, name.c_str())) return;
        ui::UI::pixel_fonts(&p->renderer());
        koren::ThicketArt::shared().load();
        ok = true;
    }
    ~WindowRig() {
        p.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};
