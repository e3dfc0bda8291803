// The game's icon as the art pipeline draws it: two drawings, 16 and 32
// pixels, every larger size a whole-number enlargement of one of them (so
// it stays pixel art), a round badge on a clear background, in the
// interface's own colours.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "platform/render.h"

namespace {

plat::Image icon(int size) {
    std::ifstream f(std::string(KOREN_DATA_DIR) + "/art/icon/chernokoren_" + std::to_string(size) + ".png",
                    std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return plat::decode_image(bytes).value_or(plat::Image{});
}

std::set<uint32_t> legend() {
    std::set<uint32_t> out;
    std::ifstream f(std::string(KOREN_SRC_DIR) + "/art-src/ui/legend.txt");
    for (std::string key, hex; f >> key;) {
        if (key[0] == '#') {
            std::getline(f, hex);
            continue;
        }
        f >> hex;
        out.insert(uint32_t(std::stoul(hex, nullptr, 16)) << 8 | 0xff);
    }
    return out;
}

}  // namespace

TEST(AppIcon, EverySizeIsOneOfTwoDrawingsEnlarged) {
    struct Case { int size, drawing; };
    const Case cases[] = {{16, 16}, {32, 32}, {48, 16}, {64, 32}, {128, 32}, {256, 32}};
    const auto colours = legend();
    for (const Case& c : cases) {
        const plat::Image big = icon(c.size), small = icon(c.drawing);
        ASSERT_TRUE(big.valid()) << c.size;
        ASSERT_EQ(big.w, c.size);
        ASSERT_EQ(big.h, c.size);
        const int k = c.size / c.drawing;
        int opaque = 0;
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x) {
                const uint32_t p = big.at(x, y);
                ASSERT_EQ(p, small.at(x / k, y / k)) << c.size << " at " << x << "," << y;
                if ((p & 0xff) == 0) continue;
                ++opaque;
                EXPECT_EQ(p & 0xff, 0xffu) << "no half-clear pixels";
                EXPECT_TRUE(colours.count(p)) << std::hex << p << " is no colour of the legend";
            }
        // A round badge: clear corners, a solid middle, most of the square used.
        for (int corner : {0, c.size - 1}) EXPECT_EQ(big.at(corner, corner) & 0xff, 0u) << c.size;
        EXPECT_EQ(big.at(c.size / 2, c.size / 2) & 0xff, 0xffu);
        EXPECT_GT(opaque, c.size * c.size * 7 / 10) << c.size;
    }
}
