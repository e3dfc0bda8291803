// The window side: the canvas blit with bars, mouse-as-finger input, keys,
// application events, the frame loop, folders and files.
#include <SDL.h>

#include <atomic>
#include <fstream>

#include "platform/audio.h"

#include "platform_fixture.h"

using namespace plat;
using namespace koren_test;

namespace {

// Only queues the event: nothing reaches the platform until the test calls p.pump(). SDL_PushEvent
// copies the struct, so the local may go out of scope at once.
void push_window_event(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

// Fills in the scancode and leaves keysym.sym at zero, so the tests below pass only if keys are
// told apart by their place on the keyboard and not by the letter the layout gives them.
void push_key(SDL_Scancode sc, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = sc;
    SDL_PushEvent(&e);
}

using PlatInput = PlatformTest;  // 360 × 640: half the canvas size

// The window is 360 × 640 and the canvas 720 × 1280, so each window coordinate doubles on its way
// to on_touch: a press at 100, 200 arrives as 200, 400. The three touches expected are one press,
// one move while the button is down, and one release.
TEST_F(PlatInput, MouseLeftButtonIsFingerZeroInCanvasPixels) {
    std::vector<Touch> got;
    p.on_touch = [&](const Touch& t) { got.push_back(t); };
    EXPECT_EQ(p.canvas_w(), 720);
    EXPECT_EQ(p.canvas_h(), 1280);
    // Hover is an optional: it stays empty until the mouse has moved over the window, and empties
    // again when the pointer leaves.
    EXPECT_FALSE(p.hover().has_value());

    p.inject_mouse_move(50, 60);  // no button: hover only
    p.inject_mouse_button(true, 100, 200);
    p.inject_mouse_move(110, 210);
    p.inject_mouse_button(true, 300, 300, false);  // the right button is no finger
    p.inject_mouse_button(false, 120, 220);
    // The button is up again, so this move adds no touch and only updates hover: 10, 10 in the
    // window becomes 20, 20 on the canvas.
    p.inject_mouse_move(10, 10);
    p.pump();

    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].kind, TouchKind::Down);
    EXPECT_EQ(got[1].kind, TouchKind::Move);
    EXPECT_EQ(got[2].kind, TouchKind::Up);
    for (const Touch& t : got) EXPECT_EQ(t.finger, 0);
    EXPECT_FLOAT_EQ(got[0].x, 200);
    EXPECT_FLOAT_EQ(got[0].y, 400);
    EXPECT_FLOAT_EQ(got[1].x, 220);
    EXPECT_FLOAT_EQ(got[1].y, 420);
    EXPECT_FLOAT_EQ(got[2].x, 240);
    EXPECT_FLOAT_EQ(got[2].y, 440);
    ASSERT_TRUE(p.hover().has_value());
    EXPECT_FLOAT_EQ(p.hover()->x, 20);
    EXPECT_FLOAT_EQ(p.hover()->y, 20);

    push_window_event(SDL_WINDOWEVENT_LEAVE);
    p.pump();
    EXPECT_FALSE(p.hover().has_value());
}

// SDL's finger ids can be any numbers, while Touch::finger is a small index that starts at 0.
// Finger 41 gets 0 and 42 gets 1; once 41 lifts, 43 gets the free 0 and not 2, although 42 is
// still down.
TEST_F(PlatInput, RealFingersGetTheirOwnIndices) {
    std::vector<Touch> got;
    p.on_touch = [&](const Touch& t) { got.push_back(t); };
    // SDL gives finger positions as fractions of the window, not pixels. This window has no bars,
    // so the fraction times the canvas size is the expected point: 0.25, 0.75 becomes 0.25 × 720 =
    // 180 and 0.75 × 1280 = 960.
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    finger(SDL_FINGERDOWN, 41, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 42, 0.25f, 0.75f);
    // Finger 42 moves while 41 is still down, so the index must be found by id; taking the first
    // finger held would report 0 here.
    finger(SDL_FINGERMOTION, 42, 0.25f, 0.5f);
    finger(SDL_FINGERUP, 41, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 43, 0.0f, 0.0f);  // takes the freed index 0
    p.pump();
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].finger, 0);
    EXPECT_FLOAT_EQ(got[0].x, 360);
    EXPECT_FLOAT_EQ(got[0].y, 640);
    EXPECT_EQ(got[1].finger, 1);
    EXPECT_FLOAT_EQ(got[1].x, 180);
    EXPECT_FLOAT_EQ(got[1].y, 960);
    EXPECT_EQ(got[2].kind, TouchKind::Move);
    EXPECT_EQ(got[2].finger, 1);
    EXPECT_EQ(got[3].kind, TouchKind::Up);
    EXPECT_EQ(got[3].finger, 0);
    EXPECT_EQ(got[4].finger, 0);
}

TEST_F(PlatInput, KeysWheelAndFocusLoss) {
    std::vector<std::pair<Key, bool>> keys;
    std::vector<Touch> touches;
    float wheel = 0;
    p.on_key = [&](Key k, bool d) { keys.push_back({k, d}); };
    p.on_touch = [&](const Touch& t) { touches.push_back(t); };
    p.on_wheel = [&](float dy) { wheel += dy; };
    push_key(SDL_SCANCODE_W, true);
    push_key(SDL_SCANCODE_W, true, true);  // repeats are not new presses
    push_key(SDL_SCANCODE_LEFT, true);
    push_key(SDL_SCANCODE_ESCAPE, true);
    push_key(SDL_SCANCODE_ESCAPE, false);
    // Both the whole and the precise amount are set, so the sum is 2 whichever of the two fields
    // is read.
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = 2;
    w.wheel.preciseY = 2;
    w.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&w);
    // Pressed and not released: finger 0 has to be down still when the focus is lost further on.
    p.inject_mouse_button(true, 10, 10);
    p.pump();
    EXPECT_TRUE(p.key_held(Key::W));
    EXPECT_TRUE(p.key_held(Key::Left));
    EXPECT_FALSE(p.key_held(Key::Escape));
    EXPECT_FALSE(p.key_held(Key::D));
    // Four entries: W down, Left down, Escape down, Escape up. The repeated W is missing, which
    // puts the Escape press at index 2.
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[2], std::make_pair(Key::Escape, true));
    EXPECT_FLOAT_EQ(wheel, 2);
    ASSERT_EQ(touches.size(), 1u);

    // Losing focus lets go of everything: no key stays stuck, no drag hangs.
    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    p.pump();
    EXPECT_FALSE(p.key_held(Key::W));
    EXPECT_FALSE(p.key_held(Key::Left));
    // The open touch ends as Cancel and not as Up, so whoever receives it can tell a broken-off
    // drag from a real release.
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[1].kind, TouchKind::Cancel);
    EXPECT_EQ(touches[1].finger, 0);
    p.inject_mouse_button(false, 10, 10);  // the late release is no new touch
    p.pump();
    EXPECT_EQ(touches.size(), 2u);
}

// Pause and resume fire on the change of state, not on each event: the second MINIMIZED finds the
// platform already paused and the second RESTORED finds it already running, so both counts stay at
// 1.
TEST_F(PlatInput, MinimiseIsPauseRestoreIsResumeOnce) {
    int pauses = 0, resumes = 0;
    p.on_pause = [&] { ++pauses; };
    p.on_resume = [&] { ++resumes; };
    push_window_event(SDL_WINDOWEVENT_MINIMIZED);
    push_window_event(SDL_WINDOWEVENT_MINIMIZED);
    p.pump();
    EXPECT_TRUE(p.paused());
    push_window_event(SDL_WINDOWEVENT_RESTORED);
    push_window_event(SDL_WINDOWEVENT_RESTORED);
    p.pump();
    EXPECT_FALSE(p.paused());
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);
    // A phone sending the app to the background.
    SDL_Event e{};
    // One struct serves for three events because each push copies it. WILLENTER and
    // DIDENTERBACKGROUND describe the same trip to the background and together may raise pauses by
    // just one, from 1 to 2.
    e.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&e);
    e.type = SDL_APP_DIDENTERBACKGROUND;
    SDL_PushEvent(&e);
    e.type = SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&e);
    p.pump();
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(resumes, 2);
}

TEST_F(PlatInput, LoopRunsFramesStopsAndDrawsNothingWhilePaused) {
    int frames = 0, closes = 0;
    double total = 0;
    p.on_close = [&] { ++closes; };
    // run() does not return until the loop is stopped. A stop() from inside a frame lets that
    // frame finish and starts no further one, hence exactly three.
    p.run([&](double dt) {
        ++frames;
        total += dt;
        EXPECT_GE(dt, 0);
        p.renderer().rect({0, 0, 10, 10}, WHITE);
        if (frames == 3) p.stop();
    });
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(p.stopped());
    EXPECT_LT(total, 5.0);

    // Minimised after the first frame: no frame runs until the close.
    frames = 0;
    // The quit is queued from the pause callback, so it is bound to come after the pause. It is
    // also what ends the test: while paused no frame runs, so nothing in the frame function could
    // stop the loop and run() would hang.
    p.on_pause = [&] {
        SDL_Event q{};
        q.type = SDL_QUIT;
        SDL_PushEvent(&q);
    };
    // A second run() on a platform that was already stopped must start afresh; the stop from the
    // first run may not carry over.
    p.run([&](double) {
        ++frames;
        if (frames == 1) push_window_event(SDL_WINDOWEVENT_MINIMIZED);
    });
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(p.stopped());
}

TEST_F(PlatInput, TheLoopKeepsToItsRateAndReportsItsFrames) {
    // Frames that cost nothing and a swap that does not wait (the offscreen
    // driver): the pacer alone holds the loop to 60 a second. Only an upper
    // bound: a loaded machine may draw fewer, never more.
    int frames = 0;
    // Taken before run(), so whatever the loop does to start up eats into the half second and can
    // only lower the frame count, never push it over the bound.
    const double t0 = plat::mono_seconds();
    p.run([&](double) {
        ++frames;
        p.animating();
        if (plat::mono_seconds() - t0 > 0.5) p.stop();
    });
    // Half a second at 60 a second is 30 frames; the 3 on top leave room for the edges of the
    // measured time.
    EXPECT_LE(frames, 0.5 * 60 + 3);
    EXPECT_GE(frames, 2);
    EXPECT_EQ(p.pacer().frames(), frames);
    EXPECT_EQ(p.pacer().resting_frames(), 0);
    const std::string st = p.frame_stats();
    // The line break is part of the searched text: without it a count of 3 would also be found in
    // "frames 30".
    EXPECT_NE(st.find("frames " + std::to_string(frames) + "\n"), std::string::npos) << st;
    EXPECT_NE(st.find("swap_waits 0"), std::string::npos) << st;
}

// The canvas keeps its width of 720 and takes its height from the window's shape: 720 × 800 / 360
// = 1600. The last reported size is the one compared, since a resize may be announced more than
// once.
TEST_F(PlatInput, ResizeChangesTheCanvasHeight) {
    std::vector<std::pair<int, int>> sizes;
    p.on_canvas_resize = [&](int w, int h) { sizes.push_back({w, h}); };
    p.set_window_size(360, 800);
    p.pump();
    EXPECT_EQ(p.canvas_w(), 720);
    EXPECT_EQ(p.canvas_h(), 1600);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back(), std::make_pair(720, 1600));
    // The new height has to reach the renderer as well: the next frame must draw on a canvas of
    // 1600 rows, not on the old one of 1280.
    p.begin_frame(Color{0, 0, 1, 1});
    EXPECT_EQ(p.renderer().canvas().h(), 1600);
    p.present();
}

TEST_F(PlatInput, DisplayServicesOnADesktop) {
    EXPECT_FALSE(p.mobile());
    EXPECT_FALSE(p.has_feature("mobile"));
    EXPECT_FALSE(p.has_feature("no such feature"));
    Insets s = p.safe_area();
    EXPECT_EQ(s.top + s.bottom + s.left + s.right, 0);
    IRect scr = p.screen_size(), use = p.usable_rect();
    EXPECT_GT(scr.w, 0);
    EXPECT_GT(scr.h, 0);
    EXPECT_GT(use.w, 0);
    EXPECT_LE(use.w, scr.w);
    EXPECT_EQ(p.window_w(), 360);
    EXPECT_EQ(p.window_h(), 640);
    EXPECT_EQ(p.drawable_w(), 360);
    EXPECT_TRUE(p.audio_ok());  // SDL_AUDIODRIVER=dummy
}

// ---- the canvas in the window ----------------------------------------------------------

class PlatBlit : public PlatformTest {
protected:
    // Read by window() below. The derived fixtures overwrite them in their own override and then
    // call this one.
    int ww = 400, wh = 400;
    WindowConfig window() override {
        WindowConfig w = PlatformTest::window();
        w.w = ww;
        w.h = wh;
        return w;
    }
    // Runs one frame up to the point before the swap. The window is read without a present(),
    // because after a swap the contents of the back buffer are undefined. The blit is called for
    // windows of any size, so with a frame drawn straight into the window it must leave the
    // picture as it is.
    Image window_shot(const std::function<void(Renderer&)>& draw, Color bg) {
        p.begin_frame(bg);
        draw(r());
        r().end_frame();
        r().blit_canvas(p.drawable_w(), p.drawable_h(), p.fit());
        return r().read_window_pixels(p.drawable_w(), p.drawable_h());
    }
};

// The height decides the scale: 400 / 1280 = 0.3125, so the canvas becomes 720 × 0.3125 = 225
// wide. That leaves 175 columns, and half of them, 87.5, is rounded down to 87. The canvas then
// fills columns 87 to 311.
TEST_F(PlatBlit, WideWindowGetsBarsOnTheSides) {
    // 400 × 400: the canvas is 225 × 400 at x = 87.
    Image img = window_shot([](Renderer& g) { g.rect({0, 0, 360, 1280}, Color{0, 1, 0, 1}); }, Color{1, 0, 0, 1});
    EXPECT_EQ(p.fit().off_x, 87);
    EXPECT_TRUE(near(img, 10, 200, {0, 0, 0, 255}));
    EXPECT_TRUE(near(img, 86, 200, {0, 0, 0, 255}));
    EXPECT_TRUE(near(img, 100, 200, {0, 255, 0, 255}));
    // Window column 250 is canvas column (250 - 87) / 0.3125 = 521, right of the green half that
    // ends at 360, so the background shows. The bars stay black and do not take the red
    // background.
    EXPECT_TRUE(near(img, 250, 200, {255, 0, 0, 255}));
    EXPECT_TRUE(near(img, 313, 10, {0, 0, 0, 255}));
    EXPECT_TRUE(near(img, 390, 390, {0, 0, 0, 255}));
    // The canvas is still there to read at full size.
    Image c = r().read_pixels();
    EXPECT_EQ(c.w, 720);
    EXPECT_EQ(c.h, 1280);
    // The green rectangle covers columns 0 to 359; 360 is the first one it leaves alone. A canvas
    // read back at window scale could not show this edge to the pixel.
    EXPECT_TRUE(near(c, 359, 5, {0, 255, 0, 255}));
    EXPECT_TRUE(near(c, 360, 5, {255, 0, 0, 255}));
}

// A window exactly twice the canvas in both directions. The size must be set before the base's
// window() is called, since that copies ww and wh into the config.
class PlatBlitWhole : public PlatBlit {
protected:
    WindowConfig window() override {
        ww = 1440;
        wh = 2560;
        return PlatBlit::window();
    }
};

TEST_F(PlatBlitWhole, WholeScaleStaysCrispFractionalScaleIsSmoothed) {
    // Alternate one-pixel columns: at 2× each is exactly two window pixels.
    auto stripes = [](Renderer& g) {
        // White on even columns, black on odd ones. At 2× canvas column 0 fills window columns 0
        // and 1, and column 1 fills 2 and 3; the checks below allow no tolerance, so the slightest
        // smoothing fails them.
        for (int x = 0; x < 40; x += 2) g.rect({float(x), 0, 1, 40}, Color{1, 1, 1, 1});
    };
    Image img = window_shot(stripes, BLACK);
    EXPECT_TRUE(p.fit().whole);
    EXPECT_TRUE(near(img, 0, 10, {255, 255, 255, 255}, 0));
    EXPECT_TRUE(near(img, 1, 10, {255, 255, 255, 255}, 0));
    EXPECT_TRUE(near(img, 2, 10, {0, 0, 0, 255}, 0));
    EXPECT_TRUE(near(img, 3, 10, {0, 0, 0, 255}, 0));

    p.set_window_size(1080, 1920);  // 1.5×: sampled smoothly
    EXPECT_FALSE(p.fit().whole);
    Image soft = window_shot(stripes, BLACK);
    bool some_grey = false;
    // At 1.5× a canvas column is one and a half window pixels wide, so some window pixels lie
    // across a white and a black one and come out grey. Thirty window columns are 20 canvas
    // columns, well inside the 40 that carry stripes.
    for (int x = 0; x < 30; ++x) {
        int v = px(soft, x, 10)[0];
        if (v > 20 && v < 235) some_grey = true;
    }
    EXPECT_TRUE(some_grey);
}

class PlatBlitExact : public PlatBlit {
protected:
    WindowConfig window() override {
        ww = 720;
        wh = 1280;
        return PlatBlit::window();
    }
};

// OpenGL counts window rows from the bottom, so drawing without the canvas in between must turn
// both picture and clip over. A clip left unturned would put the blue square at rows 230 to 279
// instead of 1000 to 1049.
TEST_F(PlatBlitExact, AWindowOfTheCanvasSizeIsDrawnIntoDirectlyAndLooksTheSame) {
    // Clips, a target detour and the top at the top, straight in the window.
    RenderTarget t = r().make_target(4, 4);
    auto draw = [&](Renderer& g) {
        g.rect({0, 0, 720, 40}, Color{0, 1, 0, 1});
        g.push_clip({100, 1000, 50, 50});
        g.rect({0, 0, 720, 1280}, Color{0, 0, 1, 1});
        g.pop_clip();
        // Popping this target has to lead back to the window, as there is no canvas in this frame;
        // the red square at 600, 600 shows that it did.
        g.push_target(t);
        g.clear(Color{1, 0, 0, 1});
        g.pop_target();
        g.draw(t, Rect{600, 600, 40, 40});
    };
    Image img = window_shot(draw, BLACK);
    EXPECT_TRUE(r().window_frame());
    EXPECT_FALSE(r().canvas().valid());  // no offscreen canvas, no copy
    EXPECT_TRUE(near(img, 10, 10, {0, 255, 0, 255}));
    EXPECT_TRUE(near(img, 10, 60, {0, 0, 0, 255}));
    EXPECT_TRUE(near(img, 120, 1020, {0, 0, 255, 255}));
    EXPECT_TRUE(near(img, 99, 1020, {0, 0, 0, 255}));
    EXPECT_TRUE(near(img, 120, 999, {0, 0, 0, 255}));
    EXPECT_TRUE(near(img, 120, 1050, {0, 0, 0, 255}));
    EXPECT_TRUE(near(img, 620, 620, {255, 0, 0, 255}));
    // Another size goes through the canvas again.
    p.set_window_size(360, 640);
    Image half = window_shot(draw, BLACK);
    EXPECT_FALSE(r().window_frame());
    EXPECT_TRUE(r().canvas().valid());
    EXPECT_TRUE(near(half, 5, 5, {0, 255, 0, 255}));
    // The canvas is now halved, so the blue clip seen at 120, 1020 before is looked for at 60,
    // 510.
    EXPECT_TRUE(near(half, 60, 510, {0, 0, 255, 255}));
}

// ---- folders and files ------------------------------------------------------------------

using PlatFiles = PlatformTest;

TEST_F(PlatFiles, DataFolderReadsAndUserFolderWrites) {
    EXPECT_EQ(p.data_dir(), data.string());
    EXPECT_EQ(p.user_dir(), (root / "user").string());
    EXPECT_TRUE(std::filesystem::is_directory(p.user_dir()));
    {
        // The braces around this stream close it, and so flush it, before the file is read back
        // below.
        std::ofstream f(data / "build_version.txt");
        f << "0.1.7\n";
    }
    std::filesystem::create_directories(data / "art" / "ui");
    std::ofstream(data / "art" / "ui" / "b.png") << "x";
    std::ofstream(data / "art" / "ui" / "a.png") << "y";
    EXPECT_TRUE(data_exists("build_version.txt"));
    EXPECT_FALSE(data_exists("art/ui"));  // a folder is not a file
    EXPECT_FALSE(data_exists("nope.txt"));
    EXPECT_EQ(read_text("build_version.txt").value_or(""), "0.1.7\n");
    EXPECT_FALSE(read_text("nope.txt").has_value());
    EXPECT_FALSE(read_bytes("../outside.txt").has_value());
    // b.png was written before a.png, yet the list comes back sorted by name, so callers need not
    // depend on the order the file system gives.
    EXPECT_EQ(list_data("art/ui"), (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_TRUE(list_data("no/such/dir").empty());
    // An empty file is there and empty, not missing.
    std::ofstream(data / "empty.json");
    ASSERT_TRUE(read_bytes("empty.json").has_value());
    EXPECT_TRUE(read_bytes("empty.json")->empty());

    // The folder "sub" does not exist yet, so the first write has to create it; the second must
    // replace a file that is already there.
    std::string save = p.user_dir() + "/sub/koren.json";
    ASSERT_TRUE(write_file_atomic(save, "{\"a\":1}"));
    ASSERT_TRUE(write_file_atomic(save, "{\"a\":2}"));
    std::ifstream in(save);
    std::string got((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(got, "{\"a\":2}");
    EXPECT_FALSE(std::filesystem::exists(save + ".tmp"));
    // A folder where the file should go: refused, nothing broken.
    std::filesystem::create_directories(p.user_dir() + "/taken");
    EXPECT_FALSE(write_file_atomic(p.user_dir() + "/taken", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(p.user_dir() + "/taken"));
}

// Uses a Platform of its own, not the fixture, because here init() itself must fail. The error has
// to name the missing folder.
TEST(PlatInit, MissingDataFolderFailsWithAReason) {
    Platform p;
    Options o;
    o.data_dir = "/nonexistent/koren/data";
    o.user_dir = (std::filesystem::temp_directory_path() / "koren_plat_nodata").string();
    WindowConfig w;
    w.hidden = true;
    EXPECT_FALSE(p.init(o, w));
    EXPECT_NE(p.error().find("/nonexistent/koren/data"), std::string::npos);
    // A failed init() may already have made the user folder. remove_all does not mind if it is not
    // there.
    std::filesystem::remove_all(o.user_dir);
}

}  // namespace

namespace {

using PlatAudio = PlatformTest;

TEST_F(PlatAudio, DeviceCallsTheMixerAndStopsOnClose) {
    ASSERT_TRUE(p.audio_ok());
    AudioDevice dev;
    // The mixer callback runs on SDL's audio thread while the test waits on its own, so all that
    // both touch is atomic.
    std::atomic<int> calls{0};
    std::atomic<bool> zeroed{true};
    // The buffer holds frames × ch interleaved samples. Each call leaves 0.25 behind on purpose:
    // if a buffer were handed out again without being zeroed, the next call would see it and clear
    // the flag.
    ASSERT_TRUE(dev.open({48000, 2, 512}, [&](float* out, int frames, int ch) {
        for (int i = 0; i < frames * ch; ++i)
            if (out[i] != 0) zeroed = false;
        for (int i = 0; i < frames * ch; ++i) out[i] = 0.25f;
        ++calls;
    }));
    EXPECT_TRUE(dev.is_open());
    EXPECT_EQ(dev.format().channels, 2);
    EXPECT_GT(dev.format().rate, 0);
    // Waits for three blocks, but two seconds at the most. At 48000 a second a block of 512 lasts
    // about 11 ms, so this normally ends after a few turns.
    for (int i = 0; i < 200 && calls < 3; ++i) SDL_Delay(10);
    EXPECT_GE(calls.load(), 3);
    EXPECT_TRUE(zeroed);  // every block starts silent
    // Must come before the end of the test: calls and zeroed are destroyed before dev, and the
    // callback refers to both.
    dev.close();
    EXPECT_FALSE(dev.is_open());
    // Read after close(). The 100 ms that follow would hold about nine more blocks, so a callback
    // still running would raise the count.
    int after = calls;
    SDL_Delay(100);
    EXPECT_EQ(calls.load(), after);
}

}  // namespace
