// palette.h — the game's colours, shared by every generator of tools/art.
//
// One palette keeps one hand: interface art and field art pick from these
// names instead of inventing hex codes. Field families may be extended with
// shade()/mix() of a colour here, never with unrelated hues. Header-only,
// constexpr, so any generator can include it without linking anything.
#pragma once
#include "canvas.h"

namespace art::pal {

constexpr RGBA C(uint32_t rgb) {
    return RGBA{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
}

// ---- interface (fixed) ----
inline constexpr RGBA TEXT      = C(0xf4ead5);
inline constexpr RGBA DIM       = C(0xd2ab7c);
inline constexpr RGBA GOLD      = C(0xf2cf4a);
inline constexpr RGBA GOOD      = C(0x7cc24e);
inline constexpr RGBA BAD       = C(0xe0523a);
inline constexpr RGBA OUT       = C(0x1b1416);   // outline of interface art and figures
inline constexpr RGBA BG        = C(0x2a1e1c);
inline constexpr RGBA PAPER     = C(0xf4ead5);
inline constexpr RGBA INK       = C(0x3a2a1a);
inline constexpr RGBA SPEECH    = C(0xf4e8c8);
inline constexpr RGBA SPEECH_INK= C(0x3a2a2a);
inline constexpr RGBA SPEAKER   = C(0xa0401c);
inline constexpr RGBA BAR_GREEN = C(0x7cc24e);
inline constexpr RGBA BRANCH_RED   = C(0xe0603a);
inline constexpr RGBA BRANCH_GOLD  = C(0xf2cf4a);
inline constexpr RGBA BRANCH_GREEN = C(0x7cc24e);
inline constexpr RGBA BRANCH_BLUE  = C(0x62aee8);

// ---- zone 0: field by Karacharovo ----
inline constexpr RGBA Z0_GREEN_DARK  = C(0x2f6b3a);
inline constexpr RGBA Z0_GREEN       = C(0x4f9a3e);
inline constexpr RGBA Z0_GREEN_LIGHT = C(0x7cc24e);
inline constexpr RGBA Z0_GREEN_HI    = C(0xb8e06a);
inline constexpr RGBA BARK_DARK      = C(0x5a3a24);
inline constexpr RGBA BARK           = C(0x7a5230);
inline constexpr RGBA MEADOW_DARK    = C(0x4a5a2a);
inline constexpr RGBA MEADOW         = C(0x5e6e34);

// ---- zone 1: birch woods by Murom ----
inline constexpr RGBA BIRCH_WHITE = C(0xe8e4d4);
inline constexpr RGBA BIRCH_MARK  = C(0x2a2422);
inline constexpr RGBA ASPEN_LIGHT = C(0x9ac85a);
inline constexpr RGBA ASPEN_RED   = C(0xc8603a);

// ---- zone 2: Bryn forests ----
inline constexpr RGBA Z2_DEEP  = C(0x173a2e);
inline constexpr RGBA Z2_DARK  = C(0x22503c);
inline constexpr RGBA Z2_GREEN = C(0x2f6b4e);
inline constexpr RGBA PINE_BARK= C(0x8a4a2a);
inline constexpr RGBA MOSS     = C(0x4e6a2e);

// ---- river ----
inline constexpr RGBA RIVER_DEEP  = C(0x1e3a5a);
inline constexpr RGBA RIVER       = C(0x2a5a7a);
inline constexpr RGBA RIVER_LIGHT = C(0x4a8ab0);
inline constexpr RGBA FOAM        = C(0xd8eef8);

// ---- gold and fire, beauty, glory ----
inline constexpr RGBA FIRE_GOLD  = C(0xf2cf4a);
inline constexpr RGBA FIRE_YELLOW= C(0xffd24a);
inline constexpr RGBA FIRE_PALE  = C(0xfff0a8);
inline constexpr RGBA FIRE_ORANGE= C(0xff8a2a);
inline constexpr RGBA FIRE_RED   = C(0xff5a1f);
inline constexpr RGBA BEAUTY     = C(0xffd6ec);
inline constexpr RGBA GLORY      = C(0xe6f8ff);

inline constexpr RGBA CLEAR = RGBA{0, 0, 0, 0};

}  // namespace art::pal
