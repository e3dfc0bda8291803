// Pure parts of the platform: the portrait fit, window→canvas mapping,
// command-line options, finger indices and the clocks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/platform.h"

using namespace plat;

TEST(PlatFit, WindowSizesGiveCanvasScaleAndBars) {
    struct Case {
        int ww, wh;
        int cw, ch;
        float scale;
        int off_x, off_y;
        bool whole;
    };
    const Case cases[] = {
        // window        canvas       scale   offsets  whole
        {720, 1280, /**/ 720, 1280, /**/ 1.0f, 0, 0, true},       // the design size
        {1440, 2560, /**/ 720, 1280, /**/ 2.0f, 0, 0, true},      // 2× exactly
        {360, 640, /**/ 720, 1280, /**/ 0.5f, 0, 0, false},       // half: smooth
        {1080, 1920, /**/ 720, 1280, /**/ 1.5f, 0, 0, false},     // 1.5×: smooth
        {1080, 2340, /**/ 720, 1560, /**/ 1.5f, 0, 0, false},     // a tall phone: more canvas
        {1440, 3200, /**/ 720, 1600, /**/ 2.0f, 0, 0, true},      // taller still, whole 2×
        {1920, 1080, /**/ 720, 1280, /**/ 0.84375f, 656, 0, false},  // landscape: side bars
        {1000, 1280, /**/ 720, 1280, /**/ 1.0f, 140, 0, true},    // wider than 9:16: bars
        {800, 800, /**/ 720, 1280, /**/ 0.625f, 175, 0, false},
        {0, 0, /**/ 720, 1280, /**/ 1.0f / 1280, 0, 0, false},     // degenerate: a 1×1 window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ww << "x" << c.wh);
        Fit f = fit_canvas(c.ww, c.wh);
        EXPECT_EQ(f.canvas_w, c.cw);
        EXPECT_EQ(f.canvas_h, c.ch);
        EXPECT_NEAR(f.scale, c.scale, 1e-5);
        EXPECT_EQ(f.off_x, c.off_x);
        EXPECT_EQ(f.off_y, c.off_y);
        EXPECT_EQ(f.whole, c.whole);
        // The drawn canvas never leaves the window and is centred in it.
        int ww = std::max(1, c.ww), wh = std::max(1, c.wh);
        EXPECT_LE(f.off_x + f.out_w, ww);
        EXPECT_LE(f.off_y + f.out_h, wh);
        EXPECT_LE(std::abs((ww - f.out_w) - 2 * f.off_x), 1);
        EXPECT_LE(std::abs((wh - f.out_h) - 2 * f.off_y), 1);
    }
}

TEST(PlatFit, TallWindowFillsEdgeToEdge) {
    // A taller-than-9:16 window gets a taller canvas, not bars top and bottom.
    for (int wh : {1300, 1500, 1700, 2000}) {
        Fit f = fit_canvas(720, wh);
        EXPECT_EQ(f.off_x, 0);
        EXPECT_LE(f.off_y, 1) << wh;
        EXPECT_GE(f.canvas_h, 1280);
        EXPECT_EQ(f.out_w, 720);
    }
}

TEST(PlatFit, WindowPointsMapToCanvas) {
    struct Case {
        int ww, wh;
        float wx, wy;
        float cx, cy;
    };
    const Case cases[] = {
        {720, 1280, 0, 0, 0, 0},
        {720, 1280, 719, 1279, 719, 1279},
        {360, 640, 100, 200, 200, 400},     // half-size window: doubles
        {1440, 2560, 720, 1280, 360, 640},  // 2×: halves
        {1000, 1280, 140, 10, 0, 10},       // the left bar ends at 140
        {1000, 1280, 500, 640, 360, 640},   // window centre is canvas centre
        {1000, 1280, 20, 10, -120, 10},     // inside the bar: off the canvas
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ww << "x" << c.wh << " at " << c.wx << "," << c.wy);
        Vec2 p = window_to_canvas(fit_canvas(c.ww, c.wh), c.wx, c.wy);
        EXPECT_NEAR(p.x, c.cx, 0.01);
        EXPECT_NEAR(p.y, c.cy, 0.01);
    }
}

TEST(PlatOptions, DataAndUserFoldersAreTakenTheRestPassesThrough) {
    const char* argv[] = {"chernokoren", "--save=test_a", "--data=/opt/koren/data", "--fresh",
                          "--user-dir=/tmp/u", "--speed=4", "--data=", "--fit=0.8"};
    Options o = parse_options(8, argv);
    EXPECT_EQ(o.data_dir, "/opt/koren/data");
    EXPECT_EQ(o.user_dir, "/tmp/u");
    // An empty --data= keeps the earlier value and is swallowed.
    EXPECT_EQ(o.user_args, (std::vector<std::string>{"--save=test_a", "--fresh", "--speed=4", "--fit=0.8"}));

    Options none = parse_options(std::vector<std::string>{});
    EXPECT_TRUE(none.data_dir.empty());
    EXPECT_TRUE(none.user_dir.empty());
    EXPECT_TRUE(none.user_args.empty());

    // Look-alikes are the game's own arguments.
    Options like = parse_options(std::vector<std::string>{"--database=x", "-data=y", "--user-dirs=z"});
    EXPECT_TRUE(like.data_dir.empty());
    EXPECT_TRUE(like.user_dir.empty());
    EXPECT_EQ(like.user_args.size(), 3u);
}

TEST(PlatOptions, TheFrameReportIsAskedForByName) {
    Options o = parse_options(std::vector<std::string>{"--frame-stats=/tmp/x.txt", "--save=a", "--frame-stats="});
    EXPECT_EQ(o.frame_stats, "/tmp/x.txt");
    EXPECT_EQ(o.user_args, (std::vector<std::string>{"--save=a"}));
    EXPECT_TRUE(parse_options(std::vector<std::string>{"--save=a"}).frame_stats.empty());  // quiet unless asked
}

TEST(PlatFingers, LowestFreeIndexAndReuse) {
    FingerMap f;
    EXPECT_EQ(f.down(500), 0);
    EXPECT_EQ(f.down(77), 1);
    EXPECT_EQ(f.down(500), 0);  // the same finger again keeps its index
    EXPECT_EQ(f.find(77), 1);
    EXPECT_EQ(f.up(500), 0);
    EXPECT_EQ(f.find(500), -1);
    EXPECT_EQ(f.down(9), 0);  // index 0 is free again
    EXPECT_EQ(f.down(10), 2);
    EXPECT_EQ(f.up(12345), -1);
    EXPECT_EQ(f.count(), 3);
    f.clear();
    EXPECT_EQ(f.down(10), 0);
}

TEST(PlatClock, TimeZoneOffsetFollowsTheZone) {
    const char* old = std::getenv("TZ");
    std::string keep = old ? old : "";
    // POSIX zone strings name the offset west of UTC.
    setenv("TZ", "MSK-3", 1);
    tzset();
    EXPECT_EQ(tz_offset_minutes(), 180);
    setenv("TZ", "NST3:30", 1);
    tzset();
    EXPECT_EQ(tz_offset_minutes(), -210);
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_EQ(tz_offset_minutes(), 0);
    if (old) setenv("TZ", keep.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST(PlatClock, WallAndMonotonicClocks) {
    double u = unix_now();
    EXPECT_NEAR(u, double(std::time(nullptr)), 2.0);
    double a = mono_seconds(), b = mono_seconds();
    EXPECT_GE(b, a);
}
