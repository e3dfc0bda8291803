// A hidden window with a real GLES context and a throw-away data folder,
// shared by the drawing and input tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"

namespace koren_test {

using RGBA = std::array<int, 4>;

// Splits a texel with red in the top byte and alpha in the lowest: 0xFF800040 gives {255, 128, 0,
// 64}.
inline RGBA px(const plat::Image& img, int x, int y) {
    uint32_t v = img.at(x, y);
    return {int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)};
}

// The tolerance is inclusive and applies to each channel alone: with 3, a wanted 100 takes 97 to
// 103. The first channel outside it fails, and the message shows all four.
inline testing::AssertionResult near(const plat::Image& img, int x, int y, RGBA want, int tol = 3) {
    RGBA got = px(img, x, y);
    for (int i = 0; i < 4; ++i)
        if (std::abs(got[i] - want[i]) > tol)
            return testing::AssertionFailure() << "at (" << x << "," << y << ") got (" << got[0] << "," << got[1]
                                               << "," << got[2] << "," << got[3] << ") want (" << want[0] << ","
                                               << want[1] << "," << want[2] << "," << want[3] << ")";
    return testing::AssertionSuccess();
}

// A picture of solid blocks, for textures with known texels.
inline plat::Image solid(int w, int h, RGBA c) {
    plat::Image img;
    img.w = w;
    img.h = h;
    img.rgba.resize(size_t(w) * h * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        for (int k = 0; k < 4; ++k) img.rgba[i + k] = uint8_t(c[k]);
    return img;
}
// x and y must lie inside the picture, as nothing is checked here. In a picture 4 wide, texel (1,
// 2) starts at byte (2 * 4 + 1) * 4 = 36.
inline void put(plat::Image& img, int x, int y, RGBA c) {
    for (int k = 0; k < 4; ++k) img.rgba[(size_t(y) * img.w + x) * 4 + k] = uint8_t(c[k]);
}

class PlatformTest : public testing::Test {
protected:
    std::filesystem::path root;
    std::filesystem::path data;
    plat::Platform p;
    bool up = false;

    // Virtual so that a derived fixture can ask for another window; SetUp calls it before init.
    virtual plat::WindowConfig window() {
        plat::WindowConfig w;
        w.w = 360;
        w.h = 640;
        w.hidden = true;
        w.vsync = false;
        return w;
    }

    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders.
        root = std::filesystem::temp_directory_path() /
               ("koren_plat_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // A leftover folder under the same name would otherwise leak old files into this test.
        std::filesystem::remove_all(root);
        data = root / "data";
        std::filesystem::create_directories(data / "art");
        plat::Options o;
        o.data_dir = data.string();
        o.user_dir = (root / "user").string();
        up = p.init(o, window(), "test_platform");
        ASSERT_TRUE(up) << p.error();
    }

    void TearDown() override {
        std::error_code ec;
        // The error_code form doesn't throw when the removal fails, so cleanup can't fail a test.
        std::filesystem::remove_all(root, ec);
    }

    plat::Renderer& r() { return p.renderer(); }
};

}  // namespace koren_test
