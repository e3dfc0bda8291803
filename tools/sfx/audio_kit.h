// audio_kit.h — what the sound tools share: writing Ogg Vorbis, and the
// measures a listener's ear is checked against (peak, true peak, loudness,
// DC offset, length).
//
// Loudness follows ITU-R BS.1770: K-weighting, 400 ms blocks, the absolute
// (−70 LUFS) and relative (−10 LU) gates. Short effects are measured by
// their loudest K-weighted window instead, which is what the ear compares
// between two short sounds.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/mixer.h"

namespace audio {

// Vorbis at `quality` (−0.1..1); the stream serial comes from `serial`, so
// the same samples always give the same bytes.
std::vector<uint8_t> encode_ogg(const plat::Clip& c, float quality, uint32_t serial);
bool write_ogg(const std::string& path, const plat::Clip& c, float quality, uint32_t serial);
uint32_t name_hash(const std::string& s);  // FNV-1a

struct Measure {
    double seconds = 0;
    double peak_db = -200;       // sample peak, dBFS
    double true_peak_db = -200;  // 4× oversampled peak, dBFS
    double rms_db = -200;        // over the whole file
    double lufs = -200;          // integrated (gated); −200 when all is gated away
    double window_lufs = -200;   // loudest K-weighted window of `window` seconds
    double dc = 0;               // largest mean of a channel
    double head_db = -200;       // level of the first and last two samples: the step a file starts or ends on
    double tail_db = -200;
};
Measure measure(const plat::Clip& c, double window = 0.1);

constexpr double MUSIC_LUFS = -16.0;   // every tune and song, integrated
constexpr double EFFECT_LUFS = -15.0;  // every effect variant, loudest 100 ms window

// What is wrong with a file of the game's audio, by the house rules for
// its kind (NAME without ".ogg": mel_*, song_*, or ID_N); empty when fine.
std::vector<std::string> judge(const std::string& name, const Measure& m);

double true_peak(const plat::Clip& c);            // linear
double integrated_lufs(const plat::Clip& c);
double loudest_window_lufs(const plat::Clip& c, double window);
inline double to_db(double v) { return v > 1e-10 ? 20.0 * std::log10(v) : -200.0; }

// The clip multiplied by a gain (linear).
void apply_gain(plat::Clip& c, double g);

// A look-ahead limiter for rendering: brings every true peak under
// `ceiling_db` with a smooth gain (attack `look_s`, release `release_s`).
void limit(plat::Clip& c, double ceiling_db, double look_s = 0.004, double release_s = 0.12);

}  // namespace audio
