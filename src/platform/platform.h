// platform.h — window, GL context, events, input, files and clocks.
//
// plat::Platform is the one owner of SDL: it opens the window and a GLES 3.0
// context, owns the Renderer, turns SDL events into the game's touches, keys
// and application events, and runs the frame loop. Nothing else includes SDL.
//
// The screen: a logical portrait canvas 720 pixels wide and as tall as the
// window's shape gives (1280 at 9:16, more on taller windows). It is drawn
// into an offscreen target, then scaled uniformly into the window (bars on
// the sides of wider windows), nearest-neighbour when the scale is whole.
// All input arrives in canvas pixels.
//
// Headless runs: SDL_VIDEODRIVER=offscreen (SDL_AUDIODRIVER=dummy for audio)
// gives a real GLES 3.0 context through Mesa's EGL with llvmpipe; under
// xvfb-run the x11 driver gives a real window. The context is asked for as
// SDL_GL_CONTEXT_PROFILE_ES 3.0 with SDL_HINT_OPENGL_ES_DRIVER=1, so SDL
// creates it through EGL on every driver.
//
// Beside this header: render.h (drawing), files.h (data and user folders),
// audio.h (the sound output device).
//
// Input on a desktop: the left mouse button is finger 0 of the touch stream,
// so every gesture works with a mouse. SDL's own touch↔mouse synthesis is
// switched off so a touch never arrives twice.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/files.h"
#include "platform/pacing.h"
#include "platform/render.h"

namespace plat {

// ---- command line -------------------------------------------------------------
struct Options {
    std::string data_dir;               // "--data=DIR"; empty: default_data_dir()
    std::string user_dir;               // "--user-dir=DIR"; empty: SDL's pref path
    std::string frame_stats;            // "--frame-stats=FILE": on leaving the loop, what the frames did
    std::vector<std::string> user_args; // everything else, in order, for the game
    std::vector<std::string> args;      // every argument as given, for a restart
};
// argv[0] is skipped. "--data=", "--user-dir=" and "--frame-stats=" with an
// empty value are ignored (the default stays); every other argument passes
// through untouched.
Options parse_options(int argc, const char* const* argv);
Options parse_options(const std::vector<std::string>& args);  // without argv[0]

// ---- clocks -------------------------------------------------------------------
double unix_now();           // wall clock, Unix seconds with fractions
int tz_offset_minutes();     // local time zone's offset from UTC now (+180 for Moscow)
double mono_seconds();       // monotonic, for frame times; arbitrary origin

// ---- input --------------------------------------------------------------------
enum class TouchKind { Down, Move, Up, Cancel };
struct Touch {
    TouchKind kind = TouchKind::Down;
    int finger = 0;      // 0, 1, 2… lowest free index while the finger is down
    float x = 0, y = 0;  // canvas pixels; outside the canvas on the bars
};

// Num1…Num4: the digit keys of the top row and of the keypad (the tabs).
enum class Key { W, A, S, D, Left, Right, Up, Down, Escape, Space, Enter, F11, Num1, Num2, Num3, Num4, Other };

struct Insets {
    int top = 0, bottom = 0, left = 0, right = 0;
};
struct IRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Tracks which finger index belongs to which device finger; lowest free
// index first, so one finger is always 0. Exposed for tests.
class FingerMap {
public:
    int down(int64_t device_id);       // assigns (or returns the existing) index
    int find(int64_t device_id) const; // -1 when unknown
    int up(int64_t device_id);         // frees; returns the index or -1
    void clear();
    int count() const { return int(ids_.size()); }

private:
    std::vector<std::pair<int64_t, int>> ids_;
};

// ---- the platform -------------------------------------------------------------
struct WindowConfig {
    std::string title = "Чернокорень";
    int w = 720, h = 1280;         // window pixels; clamped to the usable screen
    bool resizable = true;
    bool hidden = false;           // tests: no visible window
    bool vsync = true;
    int canvas_width = 720;
    // The game itself: a window nobody can see is refused. SDL falls back to
    // its offscreen driver when there is no display; unless the caller chose
    // a driver (SDL_VIDEODRIVER), init then fails and no_display() is true.
    bool refuse_headless = false;
    // A picture of the data folder for the window's icon (task bar, window
    // list); none when empty or unreadable.
    std::string icon;
    PaceRates pace;                // the frame loop's rates (pacing.h)
};

class Platform {
public:
    Platform();
    ~Platform();  // closes the window; restarts the program if asked
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // SDL video + audio, the window, the GLES 3.0 context, the Renderer, the
    // data folder (PhysFS) and the user folder. False with error() on failure;
    // audio failing alone is not fatal (audio_ok() tells).
    bool init(const Options& opt, const WindowConfig& cfg = {}, const char* argv0 = nullptr);
    const std::string& error() const;
    bool no_display() const;       // init failed for want of a display
    bool audio_ok() const;
    Renderer& renderer();
    const Options& options() const;

    // ---- folders ----
    const std::string& data_dir() const;  // real path mounted as the data root
    const std::string& user_dir() const;  // ends without a slash; created at init

    // ---- display services ----
    IRect screen_size() const;     // the window's display, in pixels (x, y = 0)
    IRect usable_rect() const;     // that display minus task bars and docks
    int window_w() const;          // window size in window (event) units
    int window_h() const;
    int drawable_w() const;        // framebuffer pixels (differs on HiDPI)
    int drawable_h() const;
    Insets decorations() const;    // title bar and borders around the window
    void set_window_size(int w, int h);
    void window_position(int* x, int* y) const;
    void set_window_position(int x, int y);
    void set_decorated(bool on);
    bool fullscreen() const;
    void set_fullscreen(bool on);  // desktop fullscreen; F11 toggles
    bool mobile() const;           // true only on Android / iOS builds
    // Build feature flags: "mobile", and "updater" in builds compiled with
    // KOREN_UPDATER defined. Unknown names are false.
    bool has_feature(const std::string& name) const;
    Insets safe_area() const;      // device pixels; zero on a desktop
    // The system clipboard as text (UTF-8): what it holds, empty when it
    // holds no text; setting it is false when the system refused.
    std::string clipboard() const;
    bool set_clipboard(const std::string& text);

    // The canvas geometry of the current window.
    const Fit& fit() const;
    int canvas_w() const { return fit().canvas_w; }
    int canvas_h() const { return fit().canvas_h; }

    // ---- events (set what you need; all run on the frame loop's thread) ----
    std::function<void(const Touch&)> on_touch;
    std::function<void(Key, bool down)> on_key;       // no repeats
    std::function<void(float dy)> on_wheel;            // + is away from the user
    // A close of the window, SDL's quit, and SIGTERM, SIGINT and SIGHUP all
    // arrive here; then the loop stops. A second such signal while the game
    // is still closing ends it at once.
    std::function<void()> on_close;                    // then the loop stops
    // The display went away under the game (a fatal X error: the window was
    // destroyed from outside, the X server quit). Runs on the frame loop's
    // thread, inside the X call that met the error, so never in the middle
    // of a frame's model step; the program ends right after, so save here.
    std::function<void()> on_lost;
    std::function<void()> on_pause;                    // minimised / background
    std::function<void()> on_resume;
    std::function<void(int, int)> on_canvas_resize;    // new canvas size

    bool key_held(Key k) const;
    // Last mouse position in canvas pixels; nullopt when the pointer is
    // outside the window or has never been seen.
    std::optional<Vec2> hover() const;
    bool paused() const;

    // ---- frame loop ----
    // Polls events until the loop is stopped: each frame calls `frame(dt)`
    // (dt in seconds since the previous frame) between the renderer's
    // begin_frame and end_frame, then presents, then waits out the rest of
    // the frame as the pacer says (pacing.h): at most cfg.pace.fps frames a
    // second, fewer while nothing moves or the window has no focus, the full
    // rate again at once on input. While paused it draws nothing and waits
    // for events; the first frame after a resume gets a small dt.
    void run(const std::function<void(double dt)>& frame, Color bg = BLACK);
    // Called by the frame callback when what it drew moves (an animation
    // the player would miss at a resting rate): keeps the full rate.
    void animating();
    const FramePacer& pacer() const;
    // The frame report "--frame-stats=" writes: frames, seconds, fps, resting
    // frames, the swap's mean time and whether it waits for the display.
    std::string frame_stats() const;
    void stop();
    bool stopped() const;

    // Single steps for tests and tools, without the loop:
    void pump();                            // handle pending events
    void begin_frame(Color bg = BLACK);     // renderer.begin_frame(canvas)
    void present();                         // end frame, blit, swap

    // Feeds a synthetic SDL-like input event (tests): mouse in window units.
    void inject_mouse_button(bool down, float wx, float wy, bool left = true);
    void inject_mouse_move(float wx, float wy);

    // When set, the destructor starts this program again after closing
    // everything — an installed update takes effect: exec of its own path
    // (/proc/self/exe, else argv[0]) with exactly the arguments it was given
    // (Options::args; rebuilt from the parsed options when those are empty).
    void set_restart_on_exit(bool on);

    struct Impl;

private:
    std::unique_ptr<Impl> m_;
};

}  // namespace plat
