// The interface tests' world: a throw-away data folder with a tiny test font
// (every glyph a solid block, easy widths), frames with colour-coded pieces
// and two icons; and, for drawing tests, a hidden window with a real GLES
// context. One of each per test process.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "ui/font.h"
#include "ui/ui.h"

namespace ui_test {

using RGBA = std::array<int, 4>;

// The test font: grid 9, ascent 7, descent 2, line 11, space 3. Every glyph
// is a solid block 4 × 7 advancing 5, except 'i' (1 wide, advance 2), 'W'
// (7 wide, advance 8), 'g' (reaches 2 below the baseline) and '.' (one
// pixel on the baseline, advance 2). '?' exists, so unknown letters are 5.
std::string font_json(int grid = 9);
plat::Image font_atlas();
std::shared_ptr<ui::PixelFont> font(int grid = 9);  // parsed, atlas in memory

// The data folder (made on first use and mounted as the data root).
const std::filesystem::path& data_dir();
// A hidden platform over that folder, made on first use.
plat::Platform& gl();
plat::Renderer& renderer();

// Draws into a fresh w × h target cleared to `bg` and returns its pixels.
plat::Image shot(const std::function<void(plat::Renderer&)>& draw, int w, int h,
                 plat::Color bg = plat::BLACK);
// Lays out a root of w × h around `build`'s elements and draws it.
plat::Image shot_tree(ui::Root& root, int w, int h, plat::Color bg = plat::BLACK);

RGBA px(const plat::Image& img, int x, int y);
testing::AssertionResult near(const plat::Image& img, int x, int y, RGBA want, int tol = 3);

// Test frame colours: corners TL red, TR green, BL blue, BR white; edges
// top yellow, bottom cyan, left magenta, right grey; centre dark.
inline constexpr RGBA C_TL{255, 0, 0, 255}, C_TR{0, 255, 0, 255}, C_BL{0, 0, 255, 255}, C_BR{255, 255, 255, 255};
inline constexpr RGBA E_T{255, 255, 0, 255}, E_B{0, 255, 255, 255}, E_L{255, 0, 255, 255}, E_R{128, 128, 128, 255};
inline constexpr RGBA MID{32, 32, 32, 255};

// Each test starts from the test font as the default.
class UiKit : public testing::Test {
protected:
    void SetUp() override;
};

}  // namespace ui_test
