// platform.cpp — SDL window, GLES context, events and the frame loop.
//
// The GL context is always GLES 3.0 created through EGL
// (SDL_HINT_OPENGL_ES_DRIVER), which is what both the "offscreen" driver
// (headless tests, Mesa llvmpipe) and x11/wayland windows give on this
// machine and what phones have. Mouse and touch are merged into one touch
// stream here; nothing else sees SDL events.
#include "platform/platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <thread>

#if !defined(_WIN32)
#include <unistd.h>
#endif
#if defined(__linux__) || defined(__FreeBSD__)
#include <dlfcn.h>
// Where this is defined the real guard_x11 is built; on other systems the empty one below takes
// its place, so callers need no #ifdef of their own.
#define KOREN_X11_GUARD 1
#endif

namespace plat {

// ---- options -------------------------------------------------------------------------

Options parse_options(const std::vector<std::string>& args) {
    // Sorts the arguments into three known options and the rest. A prefix with nothing after it,
    // such as a bare "--data=", is swallowed: the default stays and the argument does not reach
    // user_args.
    Options o;
    const std::string data = "--data=", user = "--user-dir=", stats = "--frame-stats=";
    // Kept whole and in order, because the destructor hands this very list to the new process on a
    // restart.
    o.args = args;
    for (const std::string& a : args) {
        // rfind with position 0 can match at the start only, so this is a prefix test: "x--data=y"
        // falls through to user_args.
        if (a.rfind(data, 0) == 0) {
            if (a.size() > data.size()) o.data_dir = a.substr(data.size());
        } else if (a.rfind(user, 0) == 0) {
            if (a.size() > user.size()) o.user_dir = a.substr(user.size());
        } else if (a.rfind(stats, 0) == 0) {
            if (a.size() > stats.size()) o.frame_stats = a.substr(stats.size());
        } else {
            o.user_args.push_back(a);
        }
    }
    return o;
}

// Skips argv[0], the program's own name, and null entries, then leaves the sorting to the overload
// above.
Options parse_options(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        if (argv[i]) args.emplace_back(argv[i]);
    return parse_options(args);
}

// ---- clocks --------------------------------------------------------------------------------

double unix_now() {
    using namespace std::chrono;
    // Wall-clock time, which jumps when the system clock is set. Frame times and the pacer use
    // mono_seconds() instead.
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Minutes to add to UTC to get local time, summer time included: three hours ahead gives 180, five
// behind gives -300.
int tz_offset_minutes() {
    std::time_t t = std::time(nullptr);
#if defined(_WIN32)
    std::tm loc{}, utc{};
    // Windows' struct tm has no offset field, so the same instant is split twice, as local time
    // and as UTC. mktime then reads both as local time and the gap is the offset: 15:00 against
    // 12:00 is 10800 s, so 180.
    localtime_s(&loc, &t);
    gmtime_s(&utc, &t);
    // With the flag at 0 in both, mktime corrects neither for summer time, and the summer hour
    // stays in the difference.
    loc.tm_isdst = 0;
    utc.tm_isdst = 0;
    return int(std::lround(std::difftime(std::mktime(&loc), std::mktime(&utc)) / 60.0));
#else
    std::tm loc{};
    localtime_r(&t, &loc);
    // tm_gmtoff is in seconds east of UTC and already counts summer time.
    return int(loc.tm_gmtoff / 60);
#endif
}

// A clock that never runs backwards. Its zero point is arbitrary, so only differences between two
// readings mean anything.
double mono_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// ---- fingers ------------------------------------------------------------------------------

int FingerMap::down(int64_t id) {
    // A second down for an id already held gets its old index back, so one device id never takes
    // two indices.
    int have = find(id);
    if (have >= 0) return have;
    int idx = 0;
    // Looks for the lowest index nobody holds. With 0 and 1 down and 0 lifted, the next new finger
    // gets 0 again while the other keeps 1.
    for (;; ++idx) {
        bool used = false;
        for (auto& p : ids_)
            if (p.second == idx) used = true;
        if (!used) break;
    }
    ids_.push_back({id, idx});
    return idx;
}

// The index given by down(), or -1 for an id that is not held; callers drop the event on -1.
int FingerMap::find(int64_t id) const {
    for (auto& p : ids_)
        if (p.first == id) return p.second;
    return -1;
}

// Forgets the id and returns the index it had, which is free for the next down() from then on. -1
// means it was not held.
int FingerMap::up(int64_t id) {
    for (size_t i = 0; i < ids_.size(); ++i)
        if (ids_[i].first == id) {
            int idx = ids_[i].second;
            ids_.erase(ids_.begin() + long(i));
            return idx;
        }
    return -1;
}

void FingerMap::clear() { ids_.clear(); }

// ---- the platform -------------------------------------------------------------------------

namespace {
constexpr int64_t MOUSE_FINGER = -1;  // the mouse's id in the finger map
// Size of an array indexed by int(Key). It relies on Key::Other being the last enumerator: a key
// added after it would index past the end.
constexpr int KEY_N = int(Key::Other) + 1;

Key key_of(SDL_Scancode sc) {
    // Scancodes, not key codes: W/A/S/D stay where they are on a Russian layout.
    switch (sc) {
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_AC_BACK: return Key::Escape;  // a phone's back button
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_F11: return Key::F11;
        case SDL_SCANCODE_1:
        case SDL_SCANCODE_KP_1: return Key::Num1;
        case SDL_SCANCODE_2:
        case SDL_SCANCODE_KP_2: return Key::Num2;
        case SDL_SCANCODE_3:
        case SDL_SCANCODE_KP_3: return Key::Num3;
        case SDL_SCANCODE_4:
        case SDL_SCANCODE_KP_4: return Key::Num4;
        // Many physical keys end up here, so handle() drops Other before it reaches the key state.
        default: return Key::Other;
    }
}
}  // namespace

namespace {

// ---- ways out from outside: signals and a lost display ----------------------------
// A terminal's Ctrl-C, a hang-up (the terminal that started the game was
// closed) and a polite kill all become a close, which saves; the handler
// only notes the signal, the frame loop does the rest. A second signal while
// the game is still closing is taken as "now": it ends the game at once.
volatile std::sig_atomic_t g_quit_signal = 0;
// Lets pump() turn the signal into a close once, while g_quit_signal stays set so that the handler
// can tell a second signal from the first.
bool g_quit_seen = false;

extern "C" void on_quit_signal(int s) {
    if (g_quit_signal) {
        // Under sigaction a signal is blocked while its handler runs, so the raised one strikes,
        // with the default action, as soon as this handler returns.
        std::signal(s, SIG_DFL);
        std::raise(s);
        return;
    }
    g_quit_signal = s;
}

void catch_quit_signals() {
#if defined(_WIN32)
    std::signal(SIGINT, on_quit_signal);
    std::signal(SIGTERM, on_quit_signal);
#else
    // Zeroed, so no SA_RESTART is set: a system call cut short by one of these signals may return
    // EINTR.
    struct sigaction sa {};
    sa.sa_handler = on_quit_signal;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &sa, nullptr);
#endif
}

// The platform whose window the X error handlers guard (one at a time).
Platform::Impl* g_guarded = nullptr;
// Declared here and defined at the end of the file, because its body needs the complete
// Platform::Impl and the X handlers come before that.
void lost_display();

#ifdef KOREN_X11_GUARD
// SDL talks to X through a libX11 it loads itself; the handlers are set in
// that very library (asked for without loading it: no X, nothing to guard).
// Xlib's own handlers print the error and exit; they still do, after the save.
using XErrorFn = int (*)(void*, void*);
using XIOErrorFn = int (*)(void*);
using SetXErrorFn = XErrorFn (*)(XErrorFn);
using SetXIOErrorFn = XIOErrorFn (*)(XIOErrorFn);
// The handlers that were in place before ours. Ours call on to them, and guard_x11(false) puts
// them back.
XErrorFn g_prev_x_error = nullptr;
XIOErrorFn g_prev_x_io = nullptr;
// Non-null exactly while the guard is on; it also holds the reference on the library that dlclose
// gives back.
void* g_xlib = nullptr;

// The save comes first, because the previous handler may end the program and never return here.
extern "C" int on_x_error(void* display, void* event) {
    lost_display();
    return g_prev_x_error ? g_prev_x_error(display, event) : 0;
}

extern "C" int on_x_io_error(void* display) {
    lost_display();
    if (g_prev_x_io) g_prev_x_io(display);
    // Xlib ends the program when this returns; say why, as its own would.
    std::fprintf(stderr, "platform: the connection to the display was lost\n");
    // Leaves without atexit handlers or static destructors, which might touch the dead display.
    // lost_display() has flushed the open files before this.
    std::_Exit(1);
}

// Installs or removes both handlers. Turning it on twice or off twice does nothing the second
// time.
void guard_x11(bool on) {
    if (on) {
        // Installing again would record our own handler as the previous one, and it would then
        // call itself without end.
        if (g_xlib) return;
        // RTLD_NOLOAD gives a handle only if the library is already in the process, so this has to
        // run after SDL has brought up its X11 driver.
        g_xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
        if (!g_xlib) return;
        auto set_err = reinterpret_cast<SetXErrorFn>(dlsym(g_xlib, "XSetErrorHandler"));
        auto set_io = reinterpret_cast<SetXIOErrorFn>(dlsym(g_xlib, "XSetIOErrorHandler"));
        // The setter returns the handler it replaces, which is kept for chaining and for the way
        // back.
        if (set_err) g_prev_x_error = set_err(on_x_error);
        if (set_io) g_prev_x_io = set_io(on_x_io_error);
    } else if (g_xlib) {
        auto set_err = reinterpret_cast<SetXErrorFn>(dlsym(g_xlib, "XSetErrorHandler"));
        auto set_io = reinterpret_cast<SetXIOErrorFn>(dlsym(g_xlib, "XSetIOErrorHandler"));
        // The old handlers go back before the handle is closed and the saved pointers are cleared.
        // A null one makes Xlib return to its default.
        if (set_err) set_err(g_prev_x_error);
        if (set_io) set_io(g_prev_x_io);
        dlclose(g_xlib);
        g_xlib = nullptr;
        g_prev_x_error = nullptr;
        g_prev_x_io = nullptr;
    }
}
#else
void guard_x11(bool) {}
#endif

}  // namespace

// All the state behind Platform, and the code that turns SDL events into its callbacks. Events
// enter through handle(), which updates the state here and calls on_touch, on_key, on_wheel,
// on_pause and the others through self. Touches and keys are recorded as they are reported, so
// that a pause or a loss of focus can end what is still held.
struct Platform::Impl {
    Options opt;
    WindowConfig cfg;
    std::string error;
    std::string data_dir, user_dir;
    SDL_Window* win = nullptr;
    SDL_GLContext gl = nullptr;
    std::unique_ptr<Renderer> renderer;
    // What init() has brought up so far. The destructor reads sdl_up and files_up, so an init()
    // that failed halfway is undone just as far as it got.
    bool sdl_up = false, audio = false, files_up = false;
    Fit fit;
    FingerMap fingers;
    bool mouse_down = false;
    // The state last reported through on_key, not that of the keyboard: after release_keys() a key
    // may still be physically down and read false here.
    bool keys[KEY_N] = {};
    // The last mouse position in canvas pixels; empty until the mouse first acts and after it
    // leaves the window. Finger events do not set it.
    std::optional<Vec2> hover;
    // Two flags, because a pause can come from the app going to the background as well as from the
    // window: while minimised is set, a return to the foreground does not resume.
    bool paused = false, minimised = false;
    bool stopped = false;
    bool no_display = false;
    bool lost = false;  // on_lost is running
    bool restart = false;
    // A begin_frame() is open and present() still has to close it.
    bool in_frame = false;
    std::string argv0;
    FramePacer pacer;
    double last_swap_s = 0;  // what the last swap took
    // Negative means not set yet: loop_from before the first run(), loop_to before the first run()
    // has ended.
    double loop_from = -1, loop_to = -1;  // the loop's time, for the frame report

    Platform* self = nullptr;

    // Recomputes the canvas mapping from the drawable's size in pixels. The new fit is stored
    // before on_canvas_resize is called, so a callback that asks for fit() sees the new one; no
    // call is made when the canvas size stays the same.
    void refit() {
        int dw = 1, dh = 1;
        if (win) SDL_GL_GetDrawableSize(win, &dw, &dh);
        Fit old = fit;
        fit = fit_canvas(dw, dh, cfg.canvas_width);
        if ((old.canvas_w != fit.canvas_w || old.canvas_h != fit.canvas_h) && self->on_canvas_resize)
            self->on_canvas_resize(fit.canvas_w, fit.canvas_h);
    }

    // Window units (events) → canvas pixels.
    Vec2 to_canvas(float wx, float wy) const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        if (win) {
            SDL_GetWindowSize(win, &ww, &wh);
            SDL_GL_GetDrawableSize(win, &dw, &dh);
        }
        // On a high-density display the drawable has more pixels than the window has units: 1600
        // over 800 gives 2, so x = 100 becomes pixel 200 before the fit is undone. A size of zero
        // falls back to 1 rather than dividing by it.
        float kx = ww > 0 ? float(dw) / ww : 1, ky = wh > 0 ? float(dh) / wh : 1;
        return window_to_canvas(fit, wx * kx, wy * ky);
    }

    void touch(TouchKind k, int finger, Vec2 p) {
        if (self->on_touch) self->on_touch(Touch{k, finger, p.x, p.y});
    }

    // Lifts every finger (focus lost, pause): no gesture may hang half done.
    void cancel_touches() {
        // Walks a copy, so a callback that changes held cannot upset the loop.
        for (int64_t id : held_ids()) {
            int idx = fingers.up(id);
            // No last position is stored per finger, so the cancel carries the mouse's last
            // position, or a default Vec2 if there is none.
            if (idx >= 0) touch(TouchKind::Cancel, idx, hover.value_or(Vec2{}));
        }
        fingers.clear();
        held.clear();
        // With this cleared and the map empty, the moves and releases that still arrive for these
        // presses are ignored until a new press.
        mouse_down = false;
    }
    std::vector<int64_t> held_ids() const {
        std::vector<int64_t> v;
        for (int64_t id : held) v.push_back(id);
        return v;
    }
    // Kept beside the finger map to give cancel_touches() its order: the fingers are cancelled in
    // the order they went down.
    std::vector<int64_t> held;  // device ids down, in order

    // Reports changes only. A release that arrives after release_keys() has already reported it is
    // therefore not told twice.
    void set_key(Key k, bool down) {
        bool& s = keys[int(k)];
        if (s == down) return;
        s = down;
        if (self->on_key) self->on_key(k, down);
    }

    // Goes through set_key() so that each key still down gets its own release call rather than
    // being cleared in silence.
    void release_keys() {
        for (int i = 0; i < KEY_N; ++i)
            if (keys[i]) set_key(Key(i), false);
    }

    // Several events can announce one pause, such as both background events or minimised and then
    // hidden; the flag lets the first one through. Touches and keys end before on_pause, so that
    // callback finds no gesture open.
    void pause() {
        if (paused) return;
        paused = true;
        cancel_touches();
        release_keys();
        if (self->on_pause) self->on_pause();
    }

    void resume() {
        if (!paused) return;
        paused = false;
        if (self->on_resume) self->on_resume();
    }

    void finger_down(int64_t id, Vec2 p) {
        int idx = fingers.down(id);
        held.push_back(id);
        touch(TouchKind::Down, idx, p);
    }
    // A move for an id that is not down, for instance after a cancel, finds no index and is
    // dropped.
    void finger_move(int64_t id, Vec2 p) {
        int idx = fingers.find(id);
        if (idx >= 0) touch(TouchKind::Move, idx, p);
    }
    void finger_up(int64_t id, Vec2 p) {
        int idx = fingers.up(id);
        for (size_t i = 0; i < held.size(); ++i)
            if (held[i] == id) {
                held.erase(held.begin() + long(i));
                break;
            }
        if (idx >= 0) touch(TouchKind::Up, idx, p);
    }

    void handle(const SDL_Event& e) {
        // This first switch only tells the pacer that the player did something. It stands apart
        // from the second so that events dropped there, such as key repeats and right clicks,
        // still bring the full rate back.
        switch (e.type) {
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEWHEEL:
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
            case SDL_KEYDOWN:
            case SDL_KEYUP:
            case SDL_TEXTINPUT:
                pacer.input(mono_seconds());
                break;
            default:
                break;
        }
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                if (self->on_close) self->on_close();
                // Set after on_close has returned, so the callback can save but cannot keep the
                // loop going.
                stopped = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                pause();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                // A window that is still minimised stays paused here; the restore event below
                // resumes it.
                if (!minimised) resume();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // SDL may send both for one resize. The second refit() finds the same canvas
                    // size and calls nobody.
                    case SDL_WINDOWEVENT_RESIZED:
                        refit();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        // A window created hidden on purpose must go on running, so its own hidden
                        // event is not taken for a pause.
                        if (e.window.event == SDL_WINDOWEVENT_HIDDEN && cfg.hidden) break;
                        minimised = true;
                        pause();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        // A window shown for the first time also comes through here; without a
                        // minimise before it there is nothing to resume.
                        if (minimised) {
                            minimised = false;
                            resume();
                        }
                        refit();
                        break;
                    case SDL_WINDOWEVENT_LEAVE:
                        hover.reset();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // From now on releases may go to another window, so whatever is held is
                        // ended here; otherwise a key or a drag would stay down.
                        cancel_touches();
                        release_keys();
                        // A window hidden on purpose has no focus to win back and must not drop to
                        // the slow rates because of that.
                        if (!cfg.hidden) pacer.focus(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        pacer.focus(true);
                        // Counted as input, so the loop is at its full rate the moment the player
                        // comes back.
                        pacer.input(mono_seconds());
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEMOTION:
                // Mouse events that SDL makes out of touches carry this id. The finger events
                // already report those touches, so taking both would double them.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                hover = to_canvas(float(e.motion.x), float(e.motion.y));
                if (mouse_down) finger_move(MOUSE_FINGER, *hover);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                hover = to_canvas(float(e.button.x), float(e.button.y));
                // Only the left button acts as a finger, and mouse_down keeps a second press
                // without a release from starting another touch.
                if (!mouse_down) {
                    mouse_down = true;
                    finger_down(MOUSE_FINGER, *hover);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                hover = to_canvas(float(e.button.x), float(e.button.y));
                // False when the press was cancelled meanwhile, by a pause or lost focus; the late
                // release then reports nothing.
                if (mouse_down) {
                    mouse_down = false;
                    finger_up(MOUSE_FINGER, *hover);
                }
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                float dy = e.wheel.preciseY;
                // With reversed scrolling SDL delivers the opposite sign. Turning it back gives
                // on_wheel one meaning for dy whatever the system's setting.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
                if (dy != 0 && self->on_wheel) self->on_wheel(dy);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int ww = 1, wh = 1;
                if (win) SDL_GetWindowSize(win, &ww, &wh);
                // SDL gives finger positions as fractions of the window, while to_canvas() takes
                // window units: 0.5 across a window 800 wide becomes 400.
                Vec2 p = to_canvas(e.tfinger.x * ww, e.tfinger.y * wh);
                // Device and finger together name one finger.
                int64_t id = (int64_t(e.tfinger.touchId) << 20) ^ int64_t(e.tfinger.fingerId);
                // The mouse's id is taken, and a touch that happened to hash to it would share the
                // mouse's entry in the map.
                if (id == MOUSE_FINGER) id = -2;
                if (e.type == SDL_FINGERDOWN) finger_down(id, p);
                else if (e.type == SDL_FINGERMOTION) finger_move(id, p);
                else finger_up(id, p);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat is not a new press: on_key hears one down and one up however long
                // the key is held.
                if (e.key.repeat) break;
                Key k = key_of(e.key.keysym.scancode);
                bool down = e.type == SDL_KEYDOWN;
                // Fullscreen is switched here for the whole program, and F11 still goes on to
                // on_key like any other known key.
                if (k == Key::F11 && down) self->set_fullscreen(!self->fullscreen());
                // Other stands for many keys at once, so one held flag could not tell them apart.
                if (k != Key::Other) set_key(k, down);
                break;
            }
            default:
                break;
        }
    }
};

// Must be set before anything is handled, since Impl calls every callback through self without
// checking it.
Platform::Platform() : m_(std::make_unique<Impl>()) { m_->self = this; }

// Takes things down in the reverse order of init(), skipping what was never started, and then, if
// a restart was asked for, replaces the process with a fresh run.
Platform::~Platform() {
    Impl& m = *m_;
    std::vector<std::string> again = m.opt.args;
    if (m.restart && again.empty()) {
        // Options made by hand, not from a command line: the same run again.
        if (!m.opt.data_dir.empty()) again.push_back("--data=" + m.opt.data_dir);
        if (!m.opt.user_dir.empty()) again.push_back("--user-dir=" + m.opt.user_dir);
        for (auto& a : m.opt.user_args) again.push_back(a);
    }
    // First of all, while Xlib is still loaded: from here on no X handler may reach an Impl that
    // is being destroyed.
    if (g_guarded == m_.get()) {
        guard_x11(false);
        g_guarded = nullptr;
    }
    // The renderer was built with the GL context current, so it goes while that context still
    // exists.
    m.renderer.reset();
    if (m.gl) SDL_GL_DeleteContext(m.gl);
    if (m.win) SDL_DestroyWindow(m.win);
    if (m.files_up) files_quit();
    if (m.sdl_up) {
        IMG_Quit();
        SDL_Quit();
    }
#if !defined(_WIN32) && !defined(__ANDROID__)
    // execv replaces the whole process and returns only on failure, so this comes after the
    // shutdown and no code after a successful call runs.
    if (m.restart) {
        std::error_code ec;
        // On Linux this link names the running binary wherever it was started from. Where it
        // cannot be read, ec is set and argv0 is left as the one path to try.
        std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
        if (ec) exe.clear();
        std::vector<std::string> paths;
        if (!exe.empty()) paths.push_back(exe);
        // The second choice, for when the first cannot be started, for example because the binary
        // was replaced on disk while running. An equal path is not tried twice.
        if (!m.argv0.empty() && m.argv0 != exe) paths.push_back(m.argv0);
        // Lines still buffered would be lost with the old process image.
        std::fflush(nullptr);
        for (const std::string& path : paths) {
            std::vector<char*> av;
            av.push_back(const_cast<char*>(path.c_str()));
            // execv wants char* but does not write through the pointers. The strings in again and
            // paths must outlive the call, and they do.
            for (auto& a : again) av.push_back(const_cast<char*>(a.c_str()));
            // execv finds the end of the argument list by this null.
            av.push_back(nullptr);
            execv(path.c_str(), av.data());
        }
        std::fprintf(stderr, "platform: could not start %s again\n", paths.empty() ? "the game" : paths[0].c_str());
    }
#endif
}


// Brings up SDL, then files and folders, then the window, the context and the renderer, each
// needing the ones before. On failure it returns false with error() set and leaves what was
// started to the destructor.
bool Platform::init(const Options& opt, const WindowConfig& cfg, const char* argv0) {
    Impl& m = *m_;
    m.opt = opt;
    m.cfg = cfg;
    m.pacer = FramePacer(cfg.pace);
    m.argv0 = argv0 ? argv0 : "";
    // Stores and prints the reason and returns false, so a step can end init() with "return
    // fail(...)". The no-display exits do not use it, as the caller reports those.
    auto fail = [&](const std::string& what) {
        m.error = what;
        std::fprintf(stderr, "platform: %s\n", what.c_str());
        return false;
    };

    // One touch stream: no touches turned into mouse clicks, nor back.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // Otherwise a fullscreen window could minimise itself when another window takes the focus, and
    // that would pause the game.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The back button then arrives as a key, which key_of() maps to Escape, instead of closing the
    // app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Signals are ours (below): SDL's would cover two of the three.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        const std::string why = SDL_GetError();
        if (cfg.refuse_headless) {
            m.no_display = true;
            m.error = "no display (" + why + ")";
            return false;
        }
        return fail("SDL video: " + why);
    }
    m.sdl_up = true;
    catch_quit_signals();
    if (cfg.refuse_headless) {
        // Debian's SDL picks its offscreen driver when no display answers: the
        // game would run, and save, where nobody sees it.
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string d = driver ? driver : "";
        // No driver name at all is treated like the two drivers that show nothing.
        if (d == "offscreen" || d == "dummy" || d.empty()) {
            // Said once, by the caller, in the player's terms.
            m.no_display = true;
            m.error = "no display (SDL found only its \"" + d + "\" driver)";
            return false;
        }
    }
    // Sound is optional: a failure is printed and audio_ok() stays false, but init() goes on.
    m.audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!m.audio) std::fprintf(stderr, "platform: no audio: %s\n", SDL_GetError());
    IMG_Init(IMG_INIT_PNG);

    // Folders.
    m.data_dir = opt.data_dir.empty() ? default_data_dir() : opt.data_dir;
    if (!files_init(argv0 ? argv0 : "chernokoren", m.data_dir)) return fail("no data folder " + m.data_dir);
    m.files_up = true;
    if (!opt.user_dir.empty()) {
        m.user_dir = opt.user_dir;
    } else {
        char* pref = SDL_GetPrefPath("chernokoren", "chernokoren");
        // Without a preference path from SDL the current directory is used.
        m.user_dir = pref ? pref : ".";
        SDL_free(pref);
    }
    while (m.user_dir.size() > 1 && m.user_dir.back() == '/') m.user_dir.pop_back();
    std::error_code ec;
    std::filesystem::create_directories(m.user_dir, ec);
    // The check is on the result, not on create_directories: a folder that was already there is as
    // good as a new one.
    if (!std::filesystem::is_directory(m.user_dir, ec)) return fail("cannot make user folder " + m.user_dir);

    // Window and context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The canvas is drawn without depth or stencil, so neither buffer is asked for.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // High density makes the drawable larger than the window's own units on some displays; that is
    // why sizes are asked for separately in both.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (cfg.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (cfg.hidden) flags |= SDL_WINDOW_HIDDEN;
    int w = std::max(1, cfg.w), h = std::max(1, cfg.h);
    if (!cfg.hidden && !mobile()) {
        // A tall window must not run off a small screen: keep its shape.
        SDL_Rect ub;
        // Asked for 540 x 960 where 768 is usable: nh is 708 and w becomes 540 * 708 / 960 = 398.
        // The test for more than 100 keeps nh above 40, and the 64-bit product cannot overflow.
        if (SDL_GetDisplayUsableBounds(0, &ub) == 0 && ub.h > 100 && h > ub.h - 60) {
            int nh = ub.h - 60;
            w = std::max(1, int(int64_t(w) * nh / h));
            h = nh;
        }
    }
    m.win = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!m.win) return fail(std::string("window: ") + SDL_GetError());
    if (!cfg.icon.empty()) {
        // A missing or broken icon is passed over: the window simply keeps the default one.
        if (auto png = read_bytes(cfg.icon)) {
            // This reads straight from the bytes without copying them, so png has to live until
            // the stream is closed below.
            SDL_RWops* rw = SDL_RWFromConstMem(png->data(), int(png->size()));
            if (SDL_Surface* icon = rw ? IMG_LoadPNG_RW(rw) : nullptr) {
                SDL_SetWindowIcon(m.win, icon);
                // SDL keeps its own copy of the icon, so the surface can go at once.
                SDL_FreeSurface(icon);
            }
            if (rw) SDL_RWclose(rw);
        }
    }
    // One platform at a time holds the guard. A second one leaves it with the first, and its
    // destructor then leaves the handlers alone.
    if (std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") == "x11" && !g_guarded) {
        g_guarded = m_.get();
        guard_x11(true);
    }
    m.gl = SDL_GL_CreateContext(m.win);
    if (!m.gl) return fail(std::string("GLES 3.0 context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(m.win, m.gl);
    // If the driver refuses to wait for the display, waiting is switched off explicitly; the pacer
    // holds the rate either way.
    if (SDL_GL_SetSwapInterval(cfg.vsync ? 1 : 0) != 0 && cfg.vsync) SDL_GL_SetSwapInterval(0);
    // Needs the context to be current, so it cannot move above SDL_GL_MakeCurrent.
    m.renderer = std::make_unique<Renderer>();
    if (!m.renderer->ok()) return fail("renderer programs did not build");
    m.refit();
    return true;
}

const std::string& Platform::error() const { return m_->error; }
bool Platform::no_display() const { return m_->no_display; }
bool Platform::audio_ok() const { return m_->audio; }
// Valid only after init() has got as far as building the renderer; before that the pointer is
// empty.
Renderer& Platform::renderer() { return *m_->renderer; }
const Options& Platform::options() const { return m_->opt; }
const std::string& Platform::data_dir() const { return m_->data_dir; }
const std::string& Platform::user_dir() const { return m_->user_dir; }

IRect Platform::screen_size() const {
    SDL_DisplayMode dm;
    // SDL returns a negative index on failure, which becomes display 0; the same goes for a
    // platform without a window.
    int d = m_->win ? std::max(0, SDL_GetWindowDisplayIndex(m_->win)) : 0;
    if (SDL_GetCurrentDisplayMode(d, &dm) != 0) return {};
    return {0, 0, dm.w, dm.h};
}

IRect Platform::usable_rect() const {
    SDL_Rect r;
    int d = m_->win ? std::max(0, SDL_GetWindowDisplayIndex(m_->win)) : 0;
    // Without usable bounds the whole screen is the best answer there is.
    if (SDL_GetDisplayUsableBounds(d, &r) != 0) return screen_size();
    return {r.x, r.y, r.w, r.h};
}

int Platform::window_w() const {
    int w = 0, h = 0;
    if (m_->win) SDL_GetWindowSize(m_->win, &w, &h);
    return w;
}
int Platform::window_h() const {
    int w = 0, h = 0;
    if (m_->win) SDL_GetWindowSize(m_->win, &w, &h);
    return h;
}
int Platform::drawable_w() const {
    int w = 0, h = 0;
    if (m_->win) SDL_GL_GetDrawableSize(m_->win, &w, &h);
    return w;
}
int Platform::drawable_h() const {
    int w = 0, h = 0;
    if (m_->win) SDL_GL_GetDrawableSize(m_->win, &w, &h);
    return h;
}

Insets Platform::decorations() const {
    Insets i;
    // SDL may fail here, for instance where the window system does not tell; all four sides are
    // then zero rather than half filled in.
    if (m_->win && SDL_GetWindowBordersSize(m_->win, &i.top, &i.left, &i.bottom, &i.right) != 0) i = {};
    return i;
}

void Platform::set_window_size(int w, int h) {
    if (!m_->win) return;
    SDL_SetWindowSize(m_->win, std::max(1, w), std::max(1, h));
    // Refitted at once, so fit() need not wait for the resize event to come through pump().
    m_->refit();
}

void Platform::window_position(int* x, int* y) const {
    int a = 0, b = 0;
    if (m_->win) SDL_GetWindowPosition(m_->win, &a, &b);
    if (x) *x = a;
    if (y) *y = b;
}

void Platform::set_window_position(int x, int y) {
    if (m_->win) SDL_SetWindowPosition(m_->win, x, y);
}

void Platform::set_decorated(bool on) {
    if (m_->win) SDL_SetWindowBordered(m_->win, on ? SDL_TRUE : SDL_FALSE);
}

bool Platform::fullscreen() const {
    // The desktop flag contains the plain fullscreen bit as well, so a non-zero result covers
    // either kind of fullscreen.
    return m_->win && (SDL_GetWindowFlags(m_->win) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Platform::set_fullscreen(bool on) {
    if (!m_->win || mobile()) return;
    // The desktop kind covers the screen at its present mode, so the display does not change
    // resolution.
    SDL_SetWindowFullscreen(m_->win, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    m_->refit();
}

bool Platform::mobile() const {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    return true;
#else
    return false;
#endif
}

bool Platform::has_feature(const std::string& name) const {
    if (name == "mobile") return mobile();
#if defined(KOREN_UPDATER)
    if (name == "updater") return true;
#endif
    return false;
}

std::string Platform::clipboard() const {
    if (!SDL_HasClipboardText()) return {};
    char* t = SDL_GetClipboardText();
    std::string out = t ? t : "";
    // SDL allocates this text for the caller, who has to release it with SDL_free.
    SDL_free(t);
    return out;
}

bool Platform::set_clipboard(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

Insets Platform::safe_area() const {
    Insets i;
    if (!mobile()) return i;
    // SDL 2 has no notch API; the usable bounds leave out the status and
    // navigation bars, which is where phones put their cut-outs.
    IRect s = screen_size(), u = usable_rect();
    if (s.w <= 0 || u.w <= 0) return i;
    // Each side is the strip of screen outside the usable rectangle. On a 1080 x 2400 screen with
    // usable y = 80 and height 2200, top is 80 and bottom is 2400 - 2280 = 120. A negative gap
    // counts as none.
    i.top = std::max(0, u.y - s.y);
    i.left = std::max(0, u.x - s.x);
    i.bottom = std::max(0, (s.y + s.h) - (u.y + u.h));
    i.right = std::max(0, (s.x + s.w) - (u.x + u.w));
    return i;
}

const Fit& Platform::fit() const { return m_->fit; }

// For Key::Other this stays false, because handle() never records it.
bool Platform::key_held(Key k) const { return m_->keys[int(k)]; }
std::optional<Vec2> Platform::hover() const { return m_->hover; }
bool Platform::paused() const { return m_->paused; }

// The loop looks at this after the current frame, so that frame is still finished. run() clears it
// on entry: a stop() before run() has no effect.
void Platform::stop() { m_->stopped = true; }
bool Platform::stopped() const { return m_->stopped; }

void Platform::pump() {
    // The signal handler may do next to nothing, so the close happens here, in ordinary code,
    // through the same path as a click on the window's close button.
    if (g_quit_signal && !g_quit_seen) {
        g_quit_seen = true;
        SDL_Event q{};
        q.type = SDL_QUIT;
        m_->handle(q);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) m_->handle(e);
}

void Platform::begin_frame(Color bg) {
    Impl& m = *m_;
    if (!m.renderer) return;
    int dw = 1, dh = 1;
    if (m.win) SDL_GL_GetDrawableSize(m.win, &dw, &dh);
    // A window of exactly the canvas's size is drawn into directly; any
    // other is drawn via the canvas and scaled.
    const bool direct = m.fit.whole && m.fit.scale == 1.0f && m.fit.off_x == 0 && m.fit.off_y == 0 &&
                        dw == m.fit.canvas_w && dh == m.fit.canvas_h;
    if (direct) m.renderer->begin_window_frame(dw, dh, bg);
    else m.renderer->begin_frame(m.fit.canvas_w, m.fit.canvas_h, bg);
    m.in_frame = true;
}

void Platform::present() {
    Impl& m = *m_;
    if (!m.renderer) return;
    // Closed only if begin_frame() opened it, so end_frame() is not called twice for one frame.
    if (m.in_frame) m.renderer->end_frame();
    m.in_frame = false;
    int dw = 1, dh = 1;
    SDL_GL_GetDrawableSize(m.win, &dw, &dh);
    m.renderer->blit_canvas(dw, dh, m.fit);
    // Times the swap alone, without the drawing, so that the pacer can tell a swap that waits from
    // a frame that is slow to draw.
    const double t0 = mono_seconds();
    SDL_GL_SwapWindow(m.win);
    m.last_swap_s = mono_seconds() - t0;
}

namespace {
// Sleeps `secs` (short waits: the rest of a frame at the full rate).
void nap(double secs) {
    if (secs > 0) std::this_thread::sleep_for(std::chrono::duration<double>(secs));
}
}  // namespace

// One turn is: events, frame, present, wait. The pacer alone decides the wait; this loop only
// chooses between a plain sleep and a wait that an event can end.
void Platform::run(const std::function<void(double dt)>& frame, Color bg) {
    Impl& m = *m_;
    m.stopped = false;
    double last = mono_seconds();
    // Set by the first run() only, so a later run() counts on from the same start in the report.
    if (m.loop_from < 0) m.loop_from = last;
    while (!m.stopped) {
        pump();
        // A close taken in pump() ends the loop here, before another frame is drawn.
        if (m.stopped) break;
        if (m.paused) {
            // Nothing is drawn while minimised; wake for events only.
            SDL_WaitEventTimeout(nullptr, 200);
            // Moves the clock along, so the first frame after a pause does not get the whole pause
            // as its dt.
            last = mono_seconds();
            continue;
        }
        const double start = mono_seconds();
        // From start to start, so dt includes the last frame's drawing, swap and wait.
        const double dt = std::max(0.0, start - last);
        last = start;
        begin_frame(bg);
        if (frame) frame(dt);
        present();
        const double done = mono_seconds();
        const double wait = m.pacer.frame_done(start, done, m.last_swap_s);
        if (wait <= 0) continue;
        if (!m.pacer.resting(done)) {
            // At the full rate a blind nap: input waits at most one frame,
            // and a stream of pointer moves cannot push the rate higher.
            nap(wait);
            continue;
        }
        // Resting: wait for an event, so that a touch is answered at once.
        const int ms = int(std::ceil(wait * 1000.0));
        // With a null pointer the event stays in the queue for the next pump(). The short nap
        // after it keeps a stream of events from driving frames faster than the full rate.
        if (SDL_WaitEventTimeout(nullptr, ms) == 1) nap(m.pacer.wait_after_wake(mono_seconds()));
    }
    m.loop_to = mono_seconds();
    if (!m.opt.frame_stats.empty()) {
        // A report that cannot be written is skipped without a word; it does not affect how the
        // loop ends.
        if (std::FILE* f = std::fopen(m.opt.frame_stats.c_str(), "w")) {
            std::fputs(frame_stats().c_str(), f);
            std::fclose(f);
        }
    }
}

// Meant to be called while the frame is being drawn, so the pacer knows about the movement when
// frame_done() works out the wait.
void Platform::animating() { m_->pacer.animating(mono_seconds()); }
const FramePacer& Platform::pacer() const { return m_->pacer; }

std::string Platform::frame_stats() const {
    const Impl& m = *m_;
    // Up to the end of the loop once it has ended; asked from inside the first run, up to now.
    const double to = m.loop_to >= 0 ? m.loop_to : mono_seconds();
    const double secs = m.loop_from >= 0 ? std::max(0.0, to - m.loop_from) : 0.0;
    const FramePacer& p = m.pacer;
    char buf[256];
    // The casts match %lld, since int64_t is plain long on some systems. With no time passed, fps
    // is given as 0 instead of dividing by zero.
    std::snprintf(buf, sizeof buf, "frames %lld\nseconds %.3f\nfps %.2f\nresting_frames %lld\nswap_ms %.3f\nswap_waits %d\n",
                  (long long)p.frames(), secs, secs > 0 ? double(p.frames()) / secs : 0.0,
                  (long long)p.resting_frames(), p.swap_mean() * 1000.0, p.swap_waits() ? 1 : 0);
    return buf;
}

// Goes through SDL's queue, so the click takes effect at the next pump() by the same path as a
// real one. Coordinates are window units, rounded to whole ones. A right click starts no touch but
// counts as input for the pacer.
void Platform::inject_mouse_button(bool down, float wx, float wy, bool left) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = m_->win ? SDL_GetWindowID(m_->win) : 0;
    // Not SDL_TOUCH_MOUSEID, which handle() would drop.
    e.button.which = 0;
    e.button.button = left ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = int(std::lround(wx));
    e.button.y = int(std::lround(wy));
    SDL_PushEvent(&e);
}

// Queued like the button. It moves hover, and reports a touch move only while the left button is
// down.
void Platform::inject_mouse_move(float wx, float wy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = m_->win ? SDL_GetWindowID(m_->win) : 0;
    e.motion.which = 0;
    e.motion.x = int(std::lround(wx));
    e.motion.y = int(std::lround(wy));
    SDL_PushEvent(&e);
}

// Only remembered here: the destructor acts on it, after the loop has ended and everything is shut
// down.
void Platform::set_restart_on_exit(bool on) { m_->restart = on; }

namespace {
void lost_display() {
    // Not latched: Xlib's handlers end the program after this, but one set
    // by someone else might not, and a later loss must save again. Only a
    // loss met while saving (the save itself touching X) is not followed.
    Platform::Impl* m = g_guarded;
    if (!m || m->lost) return;
    m->lost = true;
    if (m->self->on_lost) m->self->on_lost();
    // Written out now, because the exit that may follow in the X handler does not flush buffered
    // files.
    std::fflush(nullptr);
    m->lost = false;
}
}  // namespace

}  // namespace plat
