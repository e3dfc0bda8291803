// What the renderer's pieces cost, headless, each frame drawn into the
// 720 × 1280 canvas and waited for (glFinish):
//   empty        a frame with nothing in it: the fixed cost of a frame
//   fullscreen   one full-screen textured quad, blended
//   copy         the same quad laid down without blending (Blend::Copy)
//   sprites      5000 sprites from one atlas, each with its own place, turn
//                and tint
//   tiny         the same 5000 sprites 2 × 2 pixels big: the cost of
//                building and sending quads, with next to no pixels to fill
//
// All of them run in one interleaved loop (one frame of each per round), so
// on a noisy machine the ratios ("x_fullscreen": sprites ÷ fullscreen,
// "copy_x": copy ÷ fullscreen) compare frames made moments apart under the
// same load, not runs made seconds apart.
//
// Run headless: SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./bench_render
// (scripts/bench_frame.sh runs it with one rasterizer thread, LP_NUM_THREADS=0).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/platform.h"

using namespace plat;

namespace {

struct Rig {
    std::filesystem::path dir;
    std::unique_ptr<Platform> p;
    Texture atlas, full;
    bool ok = false;

    Rig() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir = std::filesystem::temp_directory_path() / ("koren_bench_render_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "data");
        p = std::make_unique<Platform>();
        Options o;
        o.data_dir = (dir / "data").string();
        o.user_dir = (dir / "user").string();
        WindowConfig w;
        w.hidden = true;
        w.vsync = false;
        if (!p->init(o, w, "bench_render")) return;
        // A 256 × 256 atlas of 64 little 32 × 32 sprites with see-through edges.
        Image a;
        a.w = a.h = 256;
        a.rgba.assign(size_t(256) * 256 * 4, 0);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                int lx = x % 32, ly = y % 32, cell = (y / 32) * 8 + x / 32;
                bool in = std::abs(lx - 16) + std::abs(ly - 16) < 14;
                uint8_t* px = &a.rgba[(size_t(y) * 256 + x) * 4];
                px[0] = uint8_t(40 + cell * 3);
                px[1] = uint8_t(120 + (lx * 4) % 100);
                px[2] = uint8_t(60 + ly * 3);
                px[3] = in ? 255 : 0;
            }
        atlas = p->renderer().make_texture(a);
        Image f;
        f.w = 720;
        f.h = 1280;
        f.rgba.resize(size_t(720) * 1280 * 4);
        for (size_t i = 0; i < f.rgba.size(); ++i) f.rgba[i] = uint8_t((i * 2654435761u) >> 24);
        for (size_t i = 3; i < f.rgba.size(); i += 4) f.rgba[i] = 255;
        full = p->renderer().make_texture(f);
        ok = atlas.valid() && full.valid();
    }
    ~Rig() {
        atlas = {};
        full = {};
        p.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Rig& rig() {
    static Rig r;
    return r;
}

void draw_sprites(Renderer& g, float size) {
    const Texture& a = rig().atlas;
    for (int i = 0; i < 5000; ++i) {
        int cell = i % 64;
        float x = float((i * 7919) % 700), y = float((i * 104729) % 1260);
        float rot = (i % 3 == 0) ? float(i % 17) * 0.1f : 0.0f;
        Color tint{0.8f + float(i % 5) * 0.1f, 1, 1.0f - float(i % 4) * 0.1f, i % 9 == 0 ? 0.5f : 1.0f};
        g.draw(a, Rect{float(cell % 8) * 32, float(cell / 8) * 32, 32, 32}, Rect{x, y, size, size}, tint, rot,
               std::nullopt, i % 2 == 1);
    }
}

// One frame of `draw`, in milliseconds, waited for.
double frame_ms(const std::function<void(Renderer&)>& draw) {
    Renderer& g = rig().p->renderer();
    auto t0 = std::chrono::steady_clock::now();
    g.begin_frame(720, 1280, Color{0.16f, 0.12f, 0.11f, 1});
    draw(g);
    g.end_frame();
    g.finish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_RenderPaired(benchmark::State& st) {
    if (!rig().ok) {
        st.SkipWithError("no GLES context");
        return;
    }
    const std::function<void(Renderer&)> cases[] = {
        [](Renderer&) {},
        [](Renderer& g) { g.draw(rig().full, Rect{0, 0, 720, 1280}); },
        [](Renderer& g) {
            g.set_blend(Blend::Copy);
            g.draw(rig().full, Rect{0, 0, 720, 1280});
            g.set_blend(Blend::Alpha);
        },
        [](Renderer& g) { draw_sprites(g, 48); },
        [](Renderer& g) { draw_sprites(g, 2); },
    };
    constexpr int N = 5;
    double sum[N] = {};
    int64_t rounds = 0;
    for (auto _ : st) {
        for (int i = 0; i < N; ++i) sum[i] += frame_ms(cases[i]);
        ++rounds;
    }
    const double k = rounds ? 1.0 / double(rounds) : 0;
    st.counters["empty_ms"] = sum[0] * k;
    st.counters["fullscreen_ms"] = sum[1] * k;
    st.counters["copy_ms"] = sum[2] * k;
    st.counters["sprites_ms"] = sum[3] * k;
    st.counters["tiny_ms"] = sum[4] * k;
    if (sum[1] > 0) {
        st.counters["x_fullscreen"] = sum[3] / sum[1];
        st.counters["tiny_x_fullscreen"] = sum[4] / sum[1];
        st.counters["copy_x"] = sum[2] / sum[1];
    }
}

}  // namespace

BENCHMARK(BM_RenderPaired)->Unit(benchmark::kMillisecond)->MinTime(3.0);
