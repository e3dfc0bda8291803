// sound_fixture.h — what the sound tests share: tones made into Ogg Vorbis
// in memory, a throw-away folder, a manager on a test clock whose mixer the
// test renders itself, and measures of the rendered output.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "audio_kit.h"
#include "core/game.h"
#include "platform/mixer.h"
#include "services/sound.h"

namespace sound_test {

constexpr int RATE = 48000;

// A sine of `hz` at `amp`, `sec` long, mono or stereo, with 5 ms fades.
inline std::shared_ptr<plat::Clip> tone(double hz, double sec, double amp = 0.5, int channels = 1, int rate = RATE) {
    auto c = std::make_shared<plat::Clip>();
    c->rate = rate;
    c->channels = channels;
    size_t n = size_t(sec * rate);
    c->pcm.resize(n * size_t(channels));
    const size_t f = size_t(0.005 * rate);
    for (size_t i = 0; i < n; ++i) {
        double e = std::min({1.0, double(i) / double(f), double(n - 1 - i) / double(f)});
        float v = float(amp * e * std::sin(2 * 3.14159265358979 * hz * double(i) / rate));
        for (int ch = 0; ch < channels; ++ch) c->pcm[i * size_t(channels) + size_t(ch)] = v;
    }
    return c;
}

inline std::vector<uint8_t> ogg(const plat::Clip& c) { return audio::encode_ogg(c, 0.5f, 7); }

// The amplitude of `hz` in a stretch of interleaved stereo output (left),
// through a Hann window so a louder tone nearby does not leak in.
inline double amplitude_at(const std::vector<float>& out, size_t from, size_t frames, double hz, int rate = RATE) {
    double re = 0, im = 0, wsum = 0;
    for (size_t i = 0; i < frames; ++i) {
        double win = 0.5 - 0.5 * std::cos(2 * 3.14159265358979 * double(i) / double(frames - 1));
        double x = out[(from + i) * 2] * win;
        double w = 2 * 3.14159265358979 * hz * double(i) / rate;
        re += x * std::cos(w);
        im += x * std::sin(w);
        wsum += win;
    }
    return 2.0 * std::sqrt(re * re + im * im) / wsum;
}

inline float peak(const std::vector<float>& v) {
    float p = 0;
    for (float x : v) p = std::max(p, std::fabs(x));
    return p;
}

// A folder under the system's temporary one, removed with the object.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& tag) {
        path = std::filesystem::temp_directory_path() / ("koren_sound_" + tag + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

// The game's data as a map of file names to bytes.
using Files = std::map<std::string, std::vector<uint8_t>>;

// A manager with its own mixer (rendered by the test or by frame()), a
// test clock, data from `files` and "sound.cfg" in a throw-away folder.
struct Rig {
    TempDir dir;
    koren::Game g;
    double clock = 1000.0;
    std::shared_ptr<plat::Mixer> mixer = std::make_shared<plat::Mixer>(RATE);
    std::unique_ptr<koren::Sound> s;
    std::shared_ptr<Files> files = std::make_shared<Files>();

    explicit Rig(const std::string& tag, bool render_self = false) : dir(tag) {
        g.user_dir = dir.path.string();
        make(render_self);
    }
    void make(bool render_self = false) {
        s.reset();
        koren::SoundSetup st;
        st.mixer = mixer;
        st.clock = [this] { return clock; };
        auto f = files;
        st.read = [f](const std::string& p) -> std::optional<std::vector<uint8_t>> {
            auto it = f->find(p);
            if (it == f->end()) return std::nullopt;
            return it->second;
        };
        st.render_self = render_self;
        s = std::make_unique<koren::Sound>(g, std::move(st));
    }
    // `sec` seconds of the mix, stereo.
    std::vector<float> render(double sec) {
        std::vector<float> out(size_t(sec * RATE) * 2, 0.0f);
        mixer->render(out.data(), int(out.size() / 2), 2);
        return out;
    }
};

}  // namespace sound_test
