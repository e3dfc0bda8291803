// koren-sfx — makes every sound effect of the game into the data folder:
// OUT/ID_N.ogg for each effect of the table and each of its variants.
//
// Usage: koren-sfx --out DIR
//
// Each variant is synthesized, cleared of DC, brought to one loudness (its
// loudest 100 ms window at EFFECT_LUFS) so the decibels of the effects table
// mean what they say, kept under −1 dBFS true peak, faded in over 2 ms and
// out over 5 ms, and written as Ogg Vorbis. The same build makes the same
// bytes.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "audio_kit.h"
#include "effects.h"

namespace {

using audio::EFFECT_LUFS;
constexpr double CEILING_DB = -1.5;    // true peak before encoding; the file stays under −1

void dc_block(plat::Clip& c) {
    // Two one-pole high-passes at 20 Hz.
    const double a = std::exp(-2.0 * 3.14159265358979 * 20.0 / c.rate);
    for (int pass = 0; pass < 2; ++pass) {
        double x1 = 0, y1 = 0;
        for (float& v : c.pcm) {
            double y = a * (y1 + v - x1);
            x1 = v;
            y1 = y;
            v = float(y);
        }
    }
}

void fades(plat::Clip& c, double in_s, double out_s) {
    const size_t n = c.frames();
    const size_t fi = std::min(n, size_t(in_s * c.rate)), fo = std::min(n, size_t(out_s * c.rate));
    for (size_t i = 0; i < fi; ++i) c.pcm[i] *= float(0.5 - 0.5 * std::cos(3.14159265358979 * double(i) / double(fi)));
    for (size_t i = 0; i < fo; ++i) c.pcm[n - 1 - i] *= float(0.5 - 0.5 * std::cos(3.14159265358979 * double(i) / double(fo)));
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a.rfind("--out=", 0) == 0) out = a.substr(6);
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: koren-sfx --out DIR\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    int made = 0;
    for (const sfx::EffectRow& e : sfx::EFFECT_TABLE) {
        for (int v = 0; v < e.variants; ++v) {
            plat::Clip c = sfx::make_effect(e.id, v);
            if (c.pcm.empty()) {
                std::fprintf(stderr, "koren-sfx: no recipe for %s\n", e.id);
                return 1;
            }
            // Four quiet milliseconds first: the encoder's smear of a sharp
            // attack then stays off the file's first sample.
            c.pcm.insert(c.pcm.begin(), size_t(0.004 * c.rate) * size_t(c.channels), 0.0f);
            dc_block(c);
            for (int pass = 0; pass < 3; ++pass) {
                double l = audio::loudest_window_lufs(c, 0.1);
                audio::apply_gain(c, std::pow(10.0, (EFFECT_LUFS - l) / 20.0));
                audio::limit(c, CEILING_DB, 0.002, 0.05);
            }
            fades(c, 0.002, 0.005);
            std::string path = out + "/" + e.id + "_" + std::to_string(v + 1) + ".ogg";
            if (!audio::write_ogg(path, c, 0.5f, audio::name_hash(path.substr(out.size())))) {
                std::fprintf(stderr, "koren-sfx: cannot write %s\n", path.c_str());
                return 1;
            }
            ++made;
        }
    }
    std::printf("koren-sfx: %d effects in %s\n", made, out.c_str());
    return 0;
}
