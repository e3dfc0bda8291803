// What a field frame costs: 5000 sprites from one atlas (each with its own
// place, turn and tint) against one full-screen textured quad, both drawn
// into the 720 × 1280 canvas and waited for (glFinish), in the same run.
// The sprite benchmark reports its cost as a multiple of the full-screen
// quad ("x_fullscreen"); an empty frame shows the fixed cost of a frame.
//
// Run headless: SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./bench_render
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/platform.h"
#include "temp_dir.h"

using namespace plat;

namespace {

struct Rig {
    // First in, last out: the window's folders go after the window.
    koren_test::TempDir dir{"bench_render"};
    Platform p;
    Texture atlas, full;
    bool ok = false;

    Rig() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::filesystem::create_directories(dir / "data");
        Options o;
        o.data_dir = (dir / "data").string();
        o.user_dir = (dir / "user").string();
        WindowConfig w;
        w.hidden = true;
        w.vsync = false;
        if (!p.init(o, w, "bench_render")) return;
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
        atlas = p.renderer().make_texture(a);
        Image f;
        f.w = 720;
        f.h = 1280;
        f.rgba.resize(size_t(720) * 1280 * 4);
        for (size_t i = 0; i < f.rgba.size(); ++i) f.rgba[i] = uint8_t((i * 2654435761u) >> 24);
        for (size_t i = 3; i < f.rgba.size(); i += 4) f.rgba[i] = 255;
        full = p.renderer().make_texture(f);
        ok = atlas.valid() && full.valid();
    }
};

Rig& rig() {
    static Rig r;
    return r;
}

double g_full_ns = 0;  // mean time of one full-screen quad frame

double run(benchmark::State& st, const std::function<void(Renderer&)>& draw) {
    Rig& r = rig();
    if (!r.ok) {
        st.SkipWithError("no GLES context");
        return 0;
    }
    Renderer& g = r.p.renderer();
    int64_t n = 0;
    double total = 0;
    for (auto _ : st) {
        auto t0 = std::chrono::steady_clock::now();
        g.begin_frame(720, 1280, Color{0.16f, 0.12f, 0.11f, 1});
        draw(g);
        g.end_frame();
        g.finish();
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        ++n;
    }
    st.counters["draw_calls"] = g.stats().draw_calls;
    return n ? total / double(n) : 0;
}

void BM_EmptyFrame(benchmark::State& st) { run(st, [](Renderer&) {}); }

void BM_FullScreenQuad(benchmark::State& st) {
    g_full_ns = run(st, [](Renderer& g) { g.draw(rig().full, Rect{0, 0, 720, 1280}); });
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

void BM_Sprites5000(benchmark::State& st) {
    double ns = run(st, [](Renderer& g) { draw_sprites(g, 48); });
    if (g_full_ns > 0) st.counters["x_fullscreen"] = ns / g_full_ns;
}

// The same 5000 sprites drawn 2 × 2 pixels big: what is left is the cost of
// building and sending the quads, with next to no pixels to fill.
void BM_Sprites5000Tiny(benchmark::State& st) {
    double ns = run(st, [](Renderer& g) { draw_sprites(g, 2); });
    if (g_full_ns > 0) st.counters["x_fullscreen"] = ns / g_full_ns;
}

}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScreenQuad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sprites5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sprites5000Tiny)->Unit(benchmark::kMillisecond);
