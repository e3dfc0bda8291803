// rng.h — the game's own random generator.
//
// Plot layouts must be the same on every compiler and platform, so nothing
// here leans on the standard library's distributions: every real and every
// integer is cut from the raw 64-bit output by fixed arithmetic.
// The core is xoshiro256** seeded through splitmix64.
#pragma once
#include <cstdint>

namespace koren {

class Rng {
public:
    explicit Rng(uint64_t seed = 0x9E3779B97F4A7C15ull) { seed_with(seed); }

    void seed_with(uint64_t seed) {
        uint64_t z = seed;
        for (auto& w : s_) w = splitmix(z);
    }

    uint64_t next_u64() {
        const uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

    // A uniform 32-bit integer: the high half of one draw.
    uint32_t randi() { return static_cast<uint32_t>(next_u64() >> 32); }

    // A uniform real in [0, 1): the top 53 bits scaled by 2^-53.
    double randf() { return static_cast<double>(next_u64() >> 11) * 0x1.0p-53; }

    // A uniform real in [a, b).
    double randf_range(double a, double b) { return a + (b - a) * randf(); }

    // A uniform integer in [a, b], both ends included (a <= b). Uses one
    // 32-bit draw and a multiply-shift, so the value depends only on the bits.
    int64_t randi_range(int64_t a, int64_t b) {
        if (b <= a) return a;
        const uint64_t span = static_cast<uint64_t>(b - a) + 1;
        const uint64_t r = randi();
        return a + static_cast<int64_t>((r * span) >> 32);
    }

private:
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static uint64_t splitmix(uint64_t& z) {
        uint64_t r = (z += 0x9E3779B97F4A7C15ull);
        r = (r ^ (r >> 30)) * 0xBF58476D1CE4E5B9ull;
        r = (r ^ (r >> 27)) * 0x94D049BB133111EBull;
        return r ^ (r >> 31);
    }
    uint64_t s_[4]{};
};

}  // namespace koren
