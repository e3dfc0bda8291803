// effects.cpp — the recipes: modal synthesis for wood, metal and bells
// (sums of decaying partials), filtered noise for leaves, paper, earth and
// air, and brown noise for the thunder's roll.
#include "effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace sfx {

namespace {

constexpr double PI = 3.14159265358979323846;
using Buf = std::vector<double>;

// The generator's own random numbers (splitmix64): fixed across compilers.
struct Rand {
    // Every draw advances this one state, so the order and number of draws in a recipe is part of
    // its sound: one extra draw changes everything random after it.
    uint64_t s;
    explicit Rand(uint64_t seed) : s(seed) {}
    // The state just steps by an odd constant and the mixing happens on a copy, so any seed, zero
    // included, runs through all 2^64 states before repeating.
    uint64_t next() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Dropping 11 bits leaves 53, which a double holds exactly; the result is at least 0 and
    // always below 1.
    double u() { return double(next() >> 11) * 0x1.0p-53; }
    double range(double a, double b) { return a + (b - a) * u(); }
    double white() { return 2.0 * u() - 1.0; }
};

// Hashes the bytes of the id, then folds in the variant. Using v + 1 means variant 0 alters the
// hash too, and unsigned char keeps bytes above 127 the same where plain char is signed.
uint64_t seed_of(const std::string& id, int v) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : id) h = (h ^ c) * 1099511628211ull;
    return h ^ (uint64_t(v + 1) * 0x9E3779B97F4A7C15ull);
}

// Seconds to a sample index, rounded down. Negative times become 0, because converting a negative
// double to size_t is undefined; flutter's jittered first beat relies on this.
size_t at(double t) { return size_t(std::max(0.0, t) * RATE); }

// RBJ biquads.
struct BQ {
    // The defaults pass the signal through unchanged. z1 and z2 carry the filter's memory, so one
    // BQ must serve one continuous signal only.
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    // Dividing by a0 here lets run() leave it out for every sample.
    static BQ make(double b0, double b1, double b2, double a0, double a1, double a2) {
        BQ q;
        q.b0 = b0 / a0;
        q.b1 = b1 / a0;
        q.b2 = b2 / a0;
        q.a1 = a1 / a0;
        q.a2 = a2 / a0;
        return q;
    }
    // The cutoff is held to 0.45 of the rate: at half the rate the sine reaches zero and beyond it
    // turns negative, which would make the filter unstable. Gain at 0 Hz is 1, as the b terms sum
    // to 2(1 − c) and so do the a terms.
    static BQ lp(double f, double Q = 0.707) {
        double w = 2 * PI * std::min(f, RATE * 0.45) / RATE, c = std::cos(w), a = std::sin(w) / (2 * Q);
        return make((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
    }
    // Same denominator as lp, but the b terms sum to zero, so a constant offset is removed
    // completely.
    static BQ hp(double f, double Q = 0.707) {
        double w = 2 * PI * std::min(f, RATE * 0.45) / RATE, c = std::cos(w), a = std::sin(w) / (2 * Q);
        return make((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
    }
    // Transposed direct form II. z1 must be updated before z2, since it needs the z2 left by the
    // previous sample.
    double run(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// A band of noise: high-pass at lo and low-pass at hi, two poles each side twice.
struct Band {
    BQ h1, h2, l1, l2;
    // Each edge is two equal filters in series, each about 3 dB down at its cutoff, so the band is
    // about 6 dB down at lo and at hi.
    Band(double lo, double hi) : h1(BQ::hp(lo)), h2(BQ::hp(lo)), l1(BQ::lp(hi)), l2(BQ::lp(hi)) {}
    double run(double x) { return l2.run(l1.run(h2.run(h1.run(x)))); }
};

// A decaying partial: amp · e^(−t/decay) · sin(2π f t), its pitch gliding
// towards f · glide over the decay.
void mode(Buf& b, double t0, double f, double decay, double amp, double glide = 1.0) {
    size_t s0 = at(t0);
    // Phase is accumulated rather than computed as f · t, so a gliding pitch moves without jumps
    // in the waveform.
    double ph = 0;
    for (size_t i = s0; i < b.size(); ++i) {
        double t = double(i - s0) / RATE;
        double e = std::exp(-t / decay);
        // Stops at −100 dB, about 11.5 decays in: a decay of 0.012 s is worked for roughly 0.14 s,
        // whatever the buffer's length.
        if (e < 1e-5) break;
        // With f = 56 and glide = 0.8, the pitch is about 49 Hz after one decay and tends to 44.8
        // Hz.
        double fi = f * (1.0 + (glide - 1.0) * (1.0 - std::exp(-t / decay)));
        ph += 2 * PI * fi / RATE;
        // A one-millisecond onset keeps even the sharpest strike free of a step.
        double on = std::min(1.0, t / 0.0007);
        b[i] += amp * e * on * std::sin(ph);
    }
}

// Filtered noise shaped by an attack and an exponential decay.
void noise(Buf& b, Rand& r, double t0, double dur, double attack, double decay, double amp, double lo, double hi) {
    Band f(lo, hi);
    // dur is a hard stop with no fade, so it should span several decays. In tap, 4 ms with a 0.5
    // ms attack and 1.2 ms decay ends at about 5% of the peak.
    size_t s0 = at(t0), n = at(dur);
    // The filters' own gain in the pass band stays near 1; narrow bands lose
    // power, which the caller's amplitude accounts for by ear.
    for (size_t k = 0; k < n && s0 + k < b.size(); ++k) {
        double t = double(k) / RATE;
        // Peaks at 1 when t reaches attack. An attack of 0 skips the division and starts at full
        // level.
        double env = (t < attack ? t / attack : std::exp(-(t - attack) / decay));
        // One random draw per sample written, so changing dur, or a buffer length that cuts the
        // burst short, also changes every later random choice in the recipe.
        b[s0 + k] += amp * env * f.run(r.white());
    }
}

// Tiny clicks at random moments, each a few samples of filtered noise:
// twigs, grit, glitter, the grain of leaves.
void crackle(Buf& b, Rand& r, double t0, double dur, double per_s, double amp, double lo, double hi,
             double decay_of_rate = 1e9) {
    // The clicks gather in their own buffer so the band filter shapes them alone, not the layers
    // already in b.
    Buf tmp(b.size(), 0.0);
    size_t s0 = at(t0), n = at(dur);
    for (size_t k = 0; k < n && s0 + k < tmp.size(); ++k) {
        double t = double(k) / RATE;
        // Chance per sample is rate / RATE, so bag's 90 per second over 0.09 s gives about 8
        // clicks. The huge default decay keeps the rate practically constant.
        double rate = per_s * std::exp(-t / decay_of_rate);
        if (r.u() < rate / RATE) {
            double a = amp * r.range(0.3, 1.0) * (r.u() < 0.5 ? -1 : 1);
            // Length is in samples, not seconds. The decay is a third of it, so a click has faded
            // to about 5% when it ends; overlapping clicks add up.
            size_t len = size_t(r.range(8, 40));
            for (size_t j = 0; j < len && s0 + k + j < tmp.size(); ++j)
                tmp[s0 + k + j] += a * std::exp(-double(j) / (double(len) / 3.0)) * r.white();
        }
    }
    // Filtering runs to the end of the buffer, past dur, so the last clicks can ring out.
    Band f(lo, hi);
    for (size_t i = 0; i < tmp.size(); ++i) b[i] += f.run(tmp[i]);
}

// Brown noise (integrated white, leaking), low-passed: the body of a rumble.
void rumble(Buf& b, Rand& r, double t0, double dur, double attack, double decay, double amp, double cutoff,
            double swell_hz) {
    // The high-pass at 28 Hz takes out the slow drift that the integrated noise would otherwise
    // leave.
    BQ l1 = BQ::lp(cutoff), l2 = BQ::lp(cutoff), h = BQ::hp(28);
    size_t s0 = at(t0), n = at(dur);
    double x = 0, sw = 0.5, swt = 0.5;
    size_t swn = 0;
    for (size_t k = 0; k < n && s0 + k < b.size(); ++k) {
        double t = double(k) / RATE;
        // The leak bounds the walk: x can never exceed 0.1 / 0.005 = 20 and settles near 0.58 RMS.
        x = 0.995 * x + 0.1 * r.white();
        if (swn == 0) {
            swt = r.range(0.25, 1.0);
            // A new swell target comes every 1 / swell_hz seconds, 0.4 s at 2.5. swell_hz must be
            // above 0 and no more than RATE, or the count would be 0 and wrap at the decrement
            // below.
            swn = size_t(RATE / swell_hz);
        }
        --swn;
        // The time constant is a quarter of the target interval, so sw covers about 98% of the way
        // before the next target and the level never steps.
        sw += (swt - sw) * (swell_hz * 4.0 / RATE);
        double env = (t < attack ? t / attack : std::exp(-(t - attack) / decay));
        b[s0 + k] += amp * env * sw * h.run(l2.run(l1.run(x)));
    }
}

void scale(Buf& b, double g) {
    for (double& v : b) v *= g;
}

// ---- the recipes ---------------------------------------------------------------

Buf tap(Rand& r, int v) {
    Buf b(at(0.075), 0.0);
    // Each variant sits 5% of the base pitch above the last, with up to 1% of random drift, so
    // neighbours never overlap in pitch.
    double p = 0.9 + 0.05 * v + r.range(-0.01, 0.01);
    mode(b, 0.001, 1150 * p, 0.016, 0.6);
    mode(b, 0.001, 2630 * p * r.range(0.98, 1.02), 0.009, 0.32);
    mode(b, 0.001, 4100 * p, 0.005, 0.12);
    noise(b, r, 0.001, 0.004, 0.0005, 0.0012, 0.35, 1800, 7000);
    return b;
}

Buf bag(Rand& r, int v) {
    Buf b(at(0.144), 0.0);
    double lo = 500 + 120 * v, hi = 2600 + 300 * v;
    noise(b, r, 0.001, 0.14, 0.025, 0.04, 0.6, lo, hi);
    crackle(b, r, 0.005, 0.09, 90, 0.5, 900, 3200);
    // The thud lands at 30 ms, just after the rustle peaks at 26 ms.
    mode(b, 0.03, 105 * (1 + 0.06 * v), 0.035, 0.55);
    mode(b, 0.03, 185 * (1 + 0.05 * v), 0.025, 0.3);
    return b;
}

Buf hint(Rand& r, int v) {
    Buf b(at(0.144), 0.0);
    // Each pair rises by a fifth (1318.5 / 880 ≈ 1.5). Variants from 4 up reuse the rows; v must
    // not be negative, as the remainder would index before the table.
    static const double PAIRS[4][2] = {{880.0, 1318.5}, {784.0, 1174.7}, {1046.5, 1568.0}, {1174.7, 1760.0}};
    auto pluck = [&](double t0, double f, double a) {
        mode(b, t0, f, 0.09, a);
        mode(b, t0, f * 2.0, 0.05, a * 0.3);
        mode(b, t0, f * 3.01, 0.03, a * 0.12);
        noise(b, r, t0, 0.003, 0.0005, 0.001, a * 0.15, 3000, 9000);
    };
    pluck(0.001, PAIRS[v % 4][0], 0.55);
    pluck(0.055, PAIRS[v % 4][1], 0.5);
    return b;
}

Buf book(Rand& r, int v) {
    Buf b(at(0.144), 0.0);
    double lo = 1300 + 200 * v, hi = 6500 + 400 * v;
    noise(b, r, 0.001, 0.06, 0.05, 0.02, 0.18, lo, hi);       // the page lifting
    noise(b, r, 0.055 + 0.006 * v, 0.09, 0.004, 0.03, 0.8, lo * 0.8, hi);  // and flapping over
    crackle(b, r, 0.01, 0.11, 260, 0.35, 2500, 8000);
    // Shares the flap's shift of 6 ms per variant, so the puff stays 5 ms behind it.
    noise(b, r, 0.06 + 0.006 * v, 0.07, 0.005, 0.025, 0.5, 150, 600);  // the air it pushes
    return b;
}

Buf nail(Rand& r, int v) {
    Buf b(at(0.136), 0.0);
    double f = 2300 * (1 + 0.06 * v) * r.range(0.99, 1.01);
    // Close to the partials of a free metal bar; being far from whole multiples, they read as a
    // clink and not a note.
    static const double RATIO[4] = {1.0, 2.76, 5.40, 8.93};
    static const double DEC[4] = {0.06, 0.035, 0.02, 0.012};
    static const double AMP[4] = {0.45, 0.3, 0.16, 0.08};
    for (int i = 0; i < 4; ++i) mode(b, 0.001, f * RATIO[i], DEC[i], AMP[i]);
    mode(b, 0.001, 320 * (1 + 0.05 * v), 0.022, 0.5);   // the wood under the nail
    noise(b, r, 0.001, 0.003, 0.0004, 0.001, 0.5, 2000, 10000);
    return b;
}

// len stretches all four decays together. Higher partials die sooner, so the tone mellows as it
// rings.
void bell_tone(Buf& b, double t0, double f, double a, double len) {
    mode(b, t0, f, 0.35 * len, a);
    mode(b, t0, f * 2.0, 0.2 * len, a * 0.38);
    mode(b, t0, f * 3.0, 0.12 * len, a * 0.18);
    mode(b, t0, f * 4.2, 0.08 * len, a * 0.1);
}

Buf reward(Rand& r, int v) {
    Buf b(at(0.8), 0.0);
    static const int RUNS[4][4] = {{0, 4, 7, 12}, {0, 2, 7, 9}, {2, 7, 9, 14}, {0, 5, 7, 12}};
    // The 1.5 centres variants 0 to 3 on D6 in quarter-tone steps: variant 0 starts at about 1125
    // Hz.
    double base = 1174.7 * std::pow(2.0, (v - 1.5) / 24.0);  // D6, nudged by a quarter tone or so
    for (int i = 0; i < 4; ++i) {
        double f = base * std::pow(2.0, RUNS[v % 4][i] / 12.0) * r.range(0.998, 1.002);
        bell_tone(b, 0.001 + 0.075 * i, f, i == 3 ? 0.55 : 0.4, i == 3 ? 1.4 : 0.8);
    }
    crackle(b, r, 0.2, 0.45, 60, 0.25, 6000, 12000, 0.2);
    return b;
}

Buf chime(Rand& r, int v) {
    Buf b(at(0.95), 0.0);
    // Variants 0 to 3 shift by −3, −1, 1 and 3 semitones; variant 0 is about 440 Hz before the
    // random drift.
    double f = 523.25 * std::pow(2.0, (v * 2 - 3) / 12.0) * r.range(0.997, 1.003);
    // A bell's own series: hum, prime, minor third, fifth, nominal and above.
    static const double RATIO[8] = {0.5, 1.0, 1.2, 1.5, 2.0, 2.5, 3.0, 4.2};
    static const double AMP[8] = {0.35, 0.6, 0.42, 0.25, 0.5, 0.18, 0.14, 0.08};
    static const double DEC[8] = {0.8, 0.6, 0.45, 0.35, 0.4, 0.22, 0.18, 0.1};
    for (int i = 0; i < 8; ++i) mode(b, 0.001, f * RATIO[i], DEC[i], AMP[i]);
    // The gap of 0.4% gives about two beats a second near 523 Hz.
    mode(b, 0.001, f * 1.004, 0.55, 0.3);  // a second prime, a little apart, beats slowly
    noise(b, r, 0.001, 0.006, 0.0005, 0.002, 0.3, 2000, 9000);
    return b;
}

Buf found(Rand& r, int v) {
    Buf b(at(0.45), 0.0);
    static const double PAIRS[5][2] = {{1318.5, 1760.0}, {1174.7, 1568.0}, {1396.9, 2093.0}, {1568.0, 2093.0}, {1046.5, 1568.0}};
    bell_tone(b, 0.001, PAIRS[v % 5][0], 0.4, 0.55);
    bell_tone(b, 0.06, PAIRS[v % 5][1], 0.5, 0.7);
    crackle(b, r, 0.03, 0.35, 140, 0.3, 5000, 12000, 0.12);
    return b;
}

Buf chop(Rand& r, int v) {
    Buf b(at(0.36), 0.0);
    double p = 0.85 + 0.06 * v + r.range(-0.02, 0.02);
    // The bite: steel into the fibres.
    noise(b, r, 0.001, 0.014, 0.0004, 0.0035, 1.0, 2200, 9500);
    mode(b, 0.001, 3100 * p * r.range(0.97, 1.03), 0.018, 0.16);
    mode(b, 0.001, 4750 * p * r.range(0.97, 1.03), 0.012, 0.1);
    // The trunk's body answering.
    double f = 165 * p;
    static const double RATIO[5] = {1.0, 1.58, 2.37, 3.6, 5.1};
    static const double AMP[5] = {1.0, 0.6, 0.42, 0.24, 0.12};
    static const double DEC[5] = {0.085, 0.065, 0.045, 0.03, 0.018};
    // Every partial gets its own detuning of up to 4% and decay change of up to 15%, so variants
    // differ in timbre as well as pitch.
    for (int i = 0; i < 5; ++i) mode(b, 0.002, f * RATIO[i] * r.range(0.96, 1.04), DEC[i] * r.range(0.85, 1.15), AMP[i], 0.97);
    // Splitting and splinters.
    noise(b, r, 0.003, 0.06, 0.002, 0.018, 0.45, 700, 2600);
    // The 0.03 s rate decay crowds the splinters at the strike: about 7 are expected, against 19
    // at a steady rate.
    crackle(b, r, 0.004, 0.08, 240, 0.22, 2000, 6500, 0.03);
    return b;
}

Buf forage(Rand& r, int v) {
    Buf b(at(0.55), 0.0);
    noise(b, r, 0.001, 0.54, 0.03, 0.17, 0.22, 2000, 8000);   // leaves
    crackle(b, r, 0.001, 0.5, 420, 0.3, 1800, 7500, 0.2);
    noise(b, r, 0.001, 0.3, 0.02, 0.09, 0.25, 300, 900);      // the swish of branches
    // Two to four snaps, cycling with the variant, at random times that may overlap.
    int snaps = 2 + v % 3;
    for (int i = 0; i < snaps; ++i) {
        double t = r.range(0.005, 0.22);
        noise(b, r, t, 0.008, 0.0004, 0.002, 0.9, 1500, 5200);
        mode(b, t, r.range(850, 1450), 0.01, 0.25);
    }
    return b;
}

Buf tree_land(Rand& r, int v) {
    Buf b(at(0.95), 0.0);
    double p = 0.88 + 0.07 * v;
    // The trunk hits the earth.
    mode(b, 0.002, 56 * p, 0.22, 1.0, 0.8);
    // The two lowest modes glide down, so the thud sinks as it fades.
    mode(b, 0.002, 87 * p, 0.15, 0.6, 0.85);
    mode(b, 0.002, 131 * p, 0.09, 0.35);
    noise(b, r, 0.001, 0.35, 0.004, 0.11, 0.9, 40, 260);
    // Crunch of wood and branches breaking under it.
    noise(b, r, 0.002, 0.25, 0.003, 0.07, 0.45, 200, 1500);
    crackle(b, r, 0.001, 0.32, 320, 0.55, 250, 2200, 0.12);
    int snaps = 3 + v % 3;
    for (int i = 0; i < snaps; ++i) {
        double t = r.range(0.01, 0.26);
        noise(b, r, t, 0.01, 0.0005, 0.003, 0.7, 1000, 4200);
    }
    // And the leaves settling.
    noise(b, r, 0.03, 0.9, 0.06, 0.28, 0.16, 2600, 9000);
    crackle(b, r, 0.04, 0.85, 520, 0.22, 2500, 8500, 0.3);
    return b;
}

Buf bubble(Rand& r, int v) {
    Buf b(at(0.1), 0.0);
    double f0 = 380 * (1 + 0.07 * v) * r.range(0.98, 1.02), f1 = f0 * 2.15;
    double ph = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / RATE;
        double k = std::min(1.0, t / 0.05);
        // Eases out: at 25 ms k is 0.5 and 75% of the rise is done, so 380 Hz heading for 817 has
        // reached about 708.
        double f = f0 + (f1 - f0) * (1 - (1 - k) * (1 - k));
        ph += 2 * PI * f / RATE;
        double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.03);
        b[i] += env * (0.6 * std::sin(ph) + 0.12 * std::sin(2 * ph));
    }
    return b;
}

Buf step(Rand& r, int v) {
    Buf b(at(0.17), 0.0);
    double p = 0.85 + 0.06 * v;
    noise(b, r, 0.001, 0.09, 0.005, 0.028, 1.0, 55, 330 * p);
    mode(b, 0.003, 92 * p, 0.03, 0.35);
    noise(b, r, 0.045 + 0.004 * v, 0.07, 0.004, 0.022, 0.55, 70, 420 * p);   // heel, then toe
    crackle(b, r, 0.004, 0.08, 260, 0.12, 1400, 4200, 0.04);
    return b;
}

Buf pick(Rand& r, int v) {
    Buf b(at(0.26), 0.0);
    auto knock = [&](double t0, double f, double a) {
        mode(b, t0, f, 0.04, a);
        mode(b, t0, f * 1.72 * r.range(0.97, 1.03), 0.028, a * 0.6);
        mode(b, t0, f * 2.9 * r.range(0.97, 1.03), 0.018, a * 0.35);
        noise(b, r, t0, 0.004, 0.0005, 0.0012, a * 0.4, 1500, 6000);
    };
    double p = 0.9 + 0.05 * v;
    knock(0.001, 410 * p, 0.8);
    knock(0.05 + 0.008 * v, 530 * p, 0.55);
    noise(b, r, 0.01, 0.12, 0.02, 0.04, 0.12, 800, 3000);  // bark scraping
    return b;
}

Buf thunder(Rand& r, int v) {
    double len = 3.8 + 0.35 * v;
    Buf b(at(len), 0.0);
    noise(b, r, 0.001, 0.2, 0.002, 0.05, 1.0, 700, 9000);         // the crack
    crackle(b, r, 0.03, 0.45, 320, 0.7, 500, 5000, 0.18);          // tearing
    // Asks for the full len from a later start, so the buffer's end stops it. Amplitudes above 1
    // do no harm, as make_effect rescales the sum.
    rumble(b, r, 0.02, len, 0.22, 0.9 + 0.2 * v, 5.0, 170 + 25 * v, 2.5 + 0.5 * v);
    rumble(b, r, 0.6 + 0.2 * v, len, 0.35, 0.8, 3.5, 110, 1.8);   // a second roll from further off
    // A long, gentle end so it never stops short.
    size_t tail = at(1.0);
    // Counts back from the last sample, which becomes exactly zero; half a second before the end
    // the gain is 0.25. It has to follow every layer, or a later one would miss the fade.
    for (size_t k = 0; k < tail && k < b.size(); ++k) {
        double x = double(k) / double(tail);
        b[b.size() - 1 - k] *= x * x;
    }
    return b;
}

Buf flutter(Rand& r, int v) {
    Buf b(at(0.66), 0.0);
    int beats = 6 + v % 3;
    double rate = 11.0 + v;
    for (int i = 0; i < beats; ++i) {
        double t = 0.002 + i / rate + r.range(-0.004, 0.004);
        // A symmetric arch over the beats: with six, the first and last both get about 0.34 and
        // the middle ones nearly 1.
        double shape = std::sin(PI * (i + 0.7) / (beats + 0.4));
        double a = (i % 2 ? 0.65 : 0.9) * shape;
        noise(b, r, t, 0.06, 0.012, 0.02, a, 300 * r.range(0.9, 1.1), 1900);
        mode(b, t + 0.01, 140 * r.range(0.9, 1.1), 0.02, a * 0.35);
    }
    return b;
}

}  // namespace

// The result depends only on id and v, since the generator is seeded from them afresh on each
// call. An unknown id matches no recipe and returns a clip with no samples.
plat::Clip make_effect(const std::string& id, int v) {
    Rand r(seed_of(id, v));
    static const struct {
        const char* id;
        Buf (*fn)(Rand&, int);
    } RECIPES[] = {
        {"tap", tap},         {"bag", bag},         {"hint", hint},     {"book", book},
        {"nail", nail},       {"reward", reward},   {"chime", chime},   {"found", found},
        {"chop", chop},       {"forage", forage},   {"tree_land", tree_land}, {"bubble", bubble},
        {"step", step},       {"pick", pick},       {"thunder", thunder}, {"flutter", flutter},
    };
    Buf b;
    for (auto& rc : RECIPES)
        if (id == rc.id) b = rc.fn(r, v);
    plat::Clip c;
    c.rate = RATE;
    c.channels = 1;
    c.pcm.resize(b.size());
    // Out of the recipes the scale is arbitrary; the generator sets the level.
    double pk = 1e-9;
    for (double x : b) pk = std::max(pk, std::fabs(x));
    // Puts the largest sample at 0.5, about −6 dBFS: a peak of 2.0 gives a gain of 0.25. The tiny
    // starting value of pk avoids dividing by zero for a silent buffer.
    scale(b, 0.5 / pk);
    for (size_t i = 0; i < b.size(); ++i) c.pcm[i] = float(b[i]);
    return c;
}

}  // namespace sfx
