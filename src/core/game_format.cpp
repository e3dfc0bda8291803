// game_format.cpp — how the game writes numbers and picks Russian word forms.
//
// Pure functions: no game state, callable without a game. Every decimal is
// written with std::to_chars and its point turned into a comma, so no locale
// of the machine can ever change what the player reads. Callers cut pieces
// out of these texts (" 00 мин" and the like): keep the output exact.
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/game.h"

namespace koren {

namespace {

// v with `decimals` digits after the comma, rounded; decimals 0 on an
// integer-valued v writes it exactly.
std::string fixed(double v, int decimals) {
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string s(buf, res.ptr);
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

constexpr std::array<const char*, 7> SCALE{"", " тыс.", " млн", " млрд", " трлн", " квадрлн", " квинтлн"};

}  // namespace

std::string Game::fmt(double x) {
    if (std::isnan(x)) return "0";
    if (std::isinf(x)) return x < 0 ? "-∞" : "∞";
    double v = std::fabs(x);
    int i = 0;
    while (v >= 1000.0 && i < 6) {
        v /= 1000.0;
        ++i;
    }
    std::string digits;
    if (i == 0 || v >= 100.0)
        digits = fixed(std::trunc(v), 0);
    else if (v >= 10.0)
        digits = fixed(v, 1);
    else
        digits = fixed(v, 2);
    if (i == 0 && v < 10.0 && std::fabs(v - std::round(v)) >= 0.05) digits = fixed(v, 1);
    return (x < 0 ? "-" : "") + digits + SCALE[i];
}

std::string Game::clock(double secs) {
    // A duration is never negative; a broken one shows as nothing left.
    if (!(secs > 0.0)) secs = 0.0;
    const double up = std::ceil(std::min(secs, 1e15));
    const int64_t s = static_cast<int64_t>(up);
    char buf[64];
    if (s < 60)
        std::snprintf(buf, sizeof buf, "%lld с", static_cast<long long>(s));
    else if (s < 3600)
        std::snprintf(buf, sizeof buf, "%lld мин %02lld с", static_cast<long long>(s / 60),
                      static_cast<long long>(s % 60));
    else
        std::snprintf(buf, sizeof buf, "%lld ч %02lld мин", static_cast<long long>(s / 3600),
                      static_cast<long long>(s % 3600 / 60));
    return buf;
}

std::string Game::_x(double v) {
    if (!std::isfinite(v)) return fmt(v);
    std::string s = fixed(v, 1);
    if (s.size() >= 2 && s.compare(s.size() - 2, 2, ",0") == 0) s.resize(s.size() - 2);
    if (s == "-0") s = "0";
    return s;
}

std::string Game::small(double x) {
    if (!std::isfinite(x)) return fmt(x);
    if (std::fabs(x) <= 0.00001) return "0";
    if (std::fabs(x) >= 100.0) return fmt(x);
    if (std::fabs(x) >= 10.0) return fixed(x, 1);
    return fixed(x, 2);
}

std::string Game::pl(int64_t n, const std::string& one, const std::string& few, const std::string& many) {
    // C++'s remainder keeps the sign of n, as the rule wants: negative
    // counts other than those ending in the digits below fall to `many`.
    const int64_t m10 = n % 10;
    const int64_t m100 = n % 100;
    if (m10 == 1 && m100 != 11) return one;
    if (m10 >= 2 && m10 <= 4 && (m100 < 12 || m100 > 14)) return few;
    return many;
}

}  // namespace koren
