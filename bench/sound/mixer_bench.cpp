// mixer_bench.cpp — the audio callback's cost: one second of output with 32
// voices sounding (effects detuned, two of them streams as the music is),
// against the second of audio time it must fit in. The counter "load" is
// that cost as a share of real time (0.01 = 1 % of one core). Also what a
// new tune costs the frame that starts it: opening the stream and decoding
// its first seconds ahead, on the main thread.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/mixer.h"

namespace {

std::shared_ptr<plat::Clip> noise_clip(double sec, int channels, int rate, uint32_t seed) {
    auto c = std::make_shared<plat::Clip>();
    c->rate = rate;
    c->channels = channels;
    c->pcm.resize(size_t(sec * rate) * size_t(channels));
    for (float& v : c->pcm) {
        seed = seed * 1664525u + 1013904223u;
        v = float(int32_t(seed >> 8) - (1 << 23)) / float(1 << 24) * 0.3f;
    }
    return c;
}

void BM_MixOneSecond(benchmark::State& state) {
    const int voices = int(state.range(0));
    const int rate = 48000, block = 1024;
    plat::Mixer m(rate);
    int music = m.add_bus("Music"), sfx = m.add_bus("SFX");
    m.set_limiter(true);
    auto effect = noise_clip(1.5, 1, 48000, 1);
    auto tune = noise_clip(8.0, 2, 44100, 2);
    std::vector<std::unique_ptr<plat::Player>> ps;
    auto start = [&] {
        ps.clear();
        for (int i = 0; i < voices; ++i) {
            bool stream = i < 2;
            ps.push_back(std::make_unique<plat::Player>(m, stream ? music : sfx));
            ps.back()->set_pitch(0.94 + 0.12 * (i % 7) / 6.0);
            if (stream) ps.back()->play(plat::clip_stream(tune));
            else ps.back()->play(effect);
        }
    };
    std::vector<float> out(size_t(block) * 2);
    for (auto _ : state) {
        state.PauseTiming();
        start();
        m.pump();
        state.ResumeTiming();
        for (int done = 0; done < rate; done += block) {
            m.render(out.data(), block, 2);
            benchmark::DoNotOptimize(out.data());
            if ((done / block) % 8 == 7) {
                state.PauseTiming();
                m.pump();  // the frame loop decoding ahead, not the callback's cost
                state.ResumeTiming();
            }
        }
    }
    state.counters["load"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kInvert);
}

void BM_StartTune(benchmark::State& state) {
    std::ifstream f(std::string(KOREN_DATA_DIR) + "/audio/music/mel_rozhok.ogg", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        state.SkipWithError("no mel_rozhok.ogg in the data folder");
        return;
    }
    plat::Mixer m(48000);
    plat::Player p(m, m.add_bus("Music"));
    std::vector<float> out(256 * 2);
    for (auto _ : state) {
        p.play(plat::open_ogg_stream(bytes));
        state.PauseTiming();
        m.render(out.data(), 256, 2);  // the audio side takes the start
        m.pump();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_StartTune)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixOneSecond)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);
