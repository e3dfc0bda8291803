// thicket_view.h — the field screen, the tab "Рубка": the plot seen from
// above, Ilya walking, swinging, carrying and throwing, the camera, every
// touch rule, the move to the next plot, the crew figures and the haulers,
// and the field's picture with its dusk and lights.
//
// Units. Art pixels everywhere; one art pixel is P × P screen pixels.
//   world point  art pixels of this screen: x from its left edge, y down,
//                y = 0 at its top edge while the camera rests;
//   field point  the model's P: x 0..1 across, y 0 far edge .. 1 river side;
//   screen point the view's own pixels: world w is drawn at
//                (P·w.x, P·w.y − round(P·cam)).
// The model owns every rule of damage, logs and plots; this screen decides
// where Ilya is and what he swings at, and tells the model. It writes only
// ilya_pos, ilya_target, swing_target, hold, crew_seen, the units' going,
// the scare state and bright; everything else goes through operations.
//
// The owner calls update(dt) once every frame whichever tab is shown (the
// crew's walking marks and the plot change depend on it); drawing happens
// only while the view is visible.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/tables/chopping.h"
#include "core/tables/events.h"
#include "platform/platform.h"
#include "screens/dusk.h"
#include "screens/screen.h"
#include "screens/thicket_art.h"
#include "screens/thicket_parts.h"
#include "screens/thicket_speech.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace koren {

class MapView;

class ThicketView : public Screen {
public:
    // ---- constants ----
    static constexpr int P = 3;
    static constexpr double TOP = 42.0, BOTTOM = 36.0;
    static constexpr double TAP_NEAR = 28.0;
    static constexpr double TAP_GAP = 0.4;
    static constexpr double PICK_R = 7.0, MAGNET_R = 20.0;
    static constexpr double BLOCK_R = 15.0, BLOCK_GIANT = 30.0, ILYA_R = 4.0;
    static constexpr double EDGE = 18.0;
    static constexpr double CAM_AT = 0.62;
    static constexpr double WALL_SHOW = 50.0;
    static constexpr double STICK_R = 66.0, STICK_KNOB = 27.0;
    static constexpr double STICK_DEAD = 0.15, STICK_FULL = 0.7, STICK_ZONE = 0.5;
    static constexpr double STEP_EVERY = 22.0;
    static constexpr double WALK_FPS = 9.0;
    static constexpr double ILYA_STRIDE = ILYA_SPEED / WALK_FPS;  // art px per walk frame at base speed
    static constexpr double STACK_STEP = 4.0, STACK_MAX_H = 44.0;
    static constexpr double CLEAR_T = 2.0, MOVE_T = 1.4;
    static constexpr double BTN_TOP = 90.0, BTN_BOTTOM = 15.0;
    static constexpr double BACK_T0 = 0.3;       // the walk back starts this far into a change
    static constexpr double FRAME_MAX = 0.25;    // longest frame the field honours
    static constexpr double TAP_PICK_GROW = 2.0; // sprite rectangles grow by this for taps
    static constexpr double TAP_FOOT_R = 16.0;   // else the nearest foot within this
    static constexpr double LIGHT_BTN = 63.0;    // the light button: size, from the top, from the right
    static constexpr double LIGHT_TOP = 126.0, LIGHT_RIGHT = 18.0;
    static constexpr double PLATE_H = 126.0;     // touches above this open the map
    // Drawing (field picture).
    static constexpr int FIREFLIES = 12;
    static constexpr int WALL_ROWS = 3;
    static constexpr double STUMP_TALL = 50.0;
    static constexpr int GLINTS = 34;
    // Forest events.
    static constexpr double REVEAL_T = 2.6;
    static constexpr double BIRD_FLY = 9.0;
    static constexpr double BIRD_HIT = 26.0;
    // Crew and haulers.
    static constexpr double HAUL_STRIDE = 7.0;
    static constexpr double HAUL_LOAD_X = 9.0, HAUL_LOAD_Y = 33.0;
    static constexpr int HAUL_STAND = 0;
    static constexpr double HAUL_LEAVE = 60.0;
    static constexpr double SCARE_RUN = 55.0;
    static constexpr plat::Color SHADOW{0.05f, 0.08f, 0.04f, 0.35f};
    static constexpr plat::Color FOREST_SHADE{0.03f, 0.09f, 0.03f, 0.42f};

    explicit ThicketView(Game& g, ThicketArt* art = nullptr);
    ~ThicketView() override;

    ThicketArt& art;

    // ---- signals to the shell ----
    ui::Signal<std::string> reveal_done;   // a beauty's reveal has played out
    ui::Signal<> letopis;                  // the chronicle plate was tapped
    ui::Signal<GiftPaid> bird_caught;      // the firebird was caught
    ui::Signal<> map_open;                 // the plot plate was tapped
    ui::Signal<int, int> map_walk;         // at CLEAR_T of a recorded change: from, to plot

    // ---- Ilya ----
    WPt ilya{120, 300};
    double face = 1.0;
    bool walking = false;
    double swing_t = 99.0;
    double walk_dist = 0.0, step_d = 0.0;
    WPt walk_to{-1, -1};          // a point of empty ground; x < 0: none
    int pile_goal = -1;
    bool river_goal = false;
    double river_x = 0.0;
    bool tap_go = false;
    double head_up = 50.0;
    bool placed = false;          // put at the start position once the view has a size

    // ---- stick and keys ----
    int stick_idx = -1;
    ui::V2 stick_base{0, 0}, stick_at{0, 0};
    bool stick_moved = false;
    // Which keys are held (the shell wires it to the platform); null: none.
    std::function<bool(plat::Key)> key_held;

    // ---- camera and the plot change ----
    double cam = 0.0;
    double cleared_t = -1.0;
    double bonus = 0.0;           // the clearing bonus, for the banner
    bool skip_first = false;      // this change started at CLEAR_T (no map walk)
    bool map_walked = false;
    WPt back_from{0, 0};          // where Ilya stood when the plot was cleared
    double back_t0 = BACK_T0;
    int cleared_plot = 0;         // the plot that was cleared
    int done_plots = 0;           // plots done before the current one (river scroll)
    double intro_t = 0.0;         // seconds since the plot was entered
    bool map_shown = false;       // the map is open (set by the map)
    bool map_opened = false;      // the map has been opened at least once (set by the map)

    // The old plot during a change: its objects with their looks.
    struct OldObj {
        Obj o;
        std::string look;
    };
    std::vector<OldObj> old_objs;

    // ---- objects on screen ----
    std::vector<double> shake_until;  // per object: game-independent field clock
    struct Fall {
        std::string look;
        WPt foot;
        double dir = 1;
        bool bush = false;
        double t = 0;
        bool landed = false;
    };
    std::vector<Fall> falls;
    double clock = 0.0;               // the field's own clock (seconds of update)

    // ---- scare ----
    struct Runner {
        int j = -1;
        double vx = 0, vy = 0;
        double turn = 0;
    };
    std::vector<Runner> runners;
    double scare_note = 0.0;

    // ---- crew and haulers on the field ----
    struct Figure {
        WPt at;
        double face = 1;
        bool walking = false;
        int row = -1;
        double act = 0;
        double dist = 0;
        int k = 0;
        double ground = 0;
        bool away = false;
        int slot = 0, rank = 0, side = 1;
        int last_frame = -1;
    };
    std::vector<Figure> figures;
    struct HaulFig {
        WPt last{-1, -1};
        double face = 1;
        double walked = 0;
        double moved_at = -99;
        bool init = false;
    };
    std::vector<HaulFig> haul_figs;
    struct Leaver {
        Hauler h;
        WPt at;
        double face = 1;
        double walked = 0;
    };
    std::vector<Leaver> leavers;

    // ---- companions and children ----
    std::unique_ptr<ThicketHud> hud;
    std::unique_ptr<ThicketFx> fx;
    std::unique_ptr<FieldSpeech> talk;  // speech, chatter and Koschei (thicket_speech.*)
    MapView* map = nullptr;             // the map of the way, a child over the field (map_view.*)
    Dusk* dusk = nullptr;
    ui::Button* light_btn = nullptr;

    // ---- geometry ----
    struct FieldRect {
        double x = 0, y = 0, w = 0, h = 0;
    };
    double view_w() const;            // floor(width / P)
    double view_h() const;            // floor(height / P)
    double band_h() const;            // max(60, view height − TOP − BOTTOM)
    FieldRect field() const;
    WPt to_world(koren::P p) const;         // floored per axis
    koren::P to_field(WPt w) const;         // not rounded
    ui::V2 to_screen(WPt w) const;    // view screen pixels
    WPt from_screen(ui::V2 s) const;
    WPt start_pos() const;
    double slide() const;             // the slide shift of a plot change (≤ 0)
    double plot_x() const;            // world x of the current plot's ground and river
    double river_line() const;        // RIVER_Y in world y, + 3
    double river_top(double x) const; // the water's top edge at world x
    struct Band {
        double centre = 0, half = 1.5;
    };
    Band river_band(double x) const;
    double cam_low() const;           // lowest camera value

    // ---- objects ----
    bool stands(int j) const;
    WPt foot(int j) const;
    double radius(int j) const;       // art pixels
    double trunk(int j) const;        // blocking radius
    std::string look_of(int j) const;
    const ArtEntry* look_entry(int j) const;
    std::optional<ui::Rect> sprite_rect(int j) const;  // world rectangle
    bool in_reach(int j) const;       // by distance, and not behind while walking
    bool reach_dist(int j) const;     // by distance only
    int tapped(WPt g) const;          // the object a tap at g is on, or −1
    int pile_near(WPt g, double r) const;

    // ---- actions ----
    void tap_at(WPt g);
    bool blocked(WPt q) const;
    bool step_by(WPt d);              // true when Ilya moved
    WPt clamp_walk(WPt q) const;
    void throw_load();
    void update(double dt) override;
    void resync();
    void toggle_light();
    // Speech: replaces any current bubble; it shows after `delay`; dur < 0:
    // read_time(text).
    void say(const std::string& text, double delay = 0, Speaker who = {}, double dur = -1);
    static double read_time(const std::string& text) { return FieldSpeech::read_time(text); }
    // The shell took a quest reward: the display confirms it.
    void claimed(const std::string& icon, double amount) {
        if (hud) hud->claimed(icon, amount);
    }
    void shake(int j, double secs);
    bool shaking(int j) const;
    // A keyboard or stick direction this frame (length 0..1), if any.
    std::optional<WPt> direction() const;
    void place_start();

    // The carried stack: where its lowest log lies, and how many logs show.
    WPt stack_base() const;
    int stack_shown() const;
    WPt stack_top() const { return {stack_base().x, stack_base().y - stack_shown() * STACK_STEP}; }
    // Ilya's frame of "th_ilya" now: 0–3 walk, 4–7 swing, 8–11 walking swing, 7 holding.
    int ilya_frame() const;

    // ---- forest events (thicket_events.cpp) ----
    struct Reveal {
        std::string id;
        WPt at;
        double t = 0;
        bool done = false;
    };
    std::optional<Reveal> reveal;
    struct Bird {
        double t = 0, dir = 1, x0 = 0, x1 = 0, h = 0, amp = 0;
    };
    std::optional<Bird> bird;
    double bird_wait = BIRD_FIRST_S;
    struct GrozaWait {
        int j = -1;
        double left = 0;
    };
    std::optional<GrozaWait> groza_wait;
    struct Bolt {
        WPt at;
        double t0 = 0;
    };
    std::optional<Bolt> bolt;
    struct Rise {
        double x = 0, y = 0, v = 0, t = 0, life = 1;
        plat::Color c;
    };
    std::vector<Rise> rises;  // the reveal's sparkles
    double rise_acc = 0;

    // A beauty reveal runs (the field then only advances it).
    bool reveal_on() const { return reveal.has_value(); }
    // No reveal, no plot change, the map closed, the field on screen.
    bool can_reveal() const;
    void start_reveal(const FoundBeauty& e);
    void end_reveal();
    // Arms a storm strike on object j in 0.8 s.
    void groza_show(int j);
    // The firebird's position, while one flies.
    std::optional<WPt> bird_at() const;
    // A touch at world point `at` catches the bird when within BIRD_HIT.
    std::optional<GiftPaid> catch_bird(WPt at);

    // Lights of the field for the dusk overlay, in view screen pixels.
    std::vector<Dusk::Light> lights() const;

    // Whether what the field shows moves and would look wrong at a resting
    // frame rate (the owner of the frame loop then keeps the full rate):
    // Ilya walking, swinging or holding, the crew and haulers at work, a
    // fall, the plot change and every scene, the camera or the dusk still
    // settling, the plot intro, and for MOVING_AFTER seconds after anything
    // the model shows changed (a blow, a pile, a delivery, the meter), which
    // covers the effects it set off. Call once a frame, after update().
    bool moving();
    static constexpr double MOVING_AFTER = 8.0;  // the longest effect (floating logs) and a little more

    // ---- ui::Element ----
    void draw(ui::Canvas& c) override;
    bool on_pointer(const ui::PointerEvent& e) override;
    void arrange() override;

    // Drawing, in thicket_draw.cpp (public for the screenshot tool and the bench).
    // The world layers go through a target of one art pixel per texel
    // (art_world.h); false draws them straight at full size, as a fallback
    // and for comparing the two.
    bool art_world = true;
    void draw_world(plat::Renderer& r);
    void draw_top(plat::Renderer& r);
    // The forest shade: rebuilt (true) only when the plot, the year, the
    // number of standing objects or of objects, or the field size changed.
    bool shade_rebuild();
    int shade_builds = 0;  // rebuilds so far

    // The camera's wanted value while something else holds it (a reveal,
    // a storm); none: it follows Ilya.
    std::optional<double> cam_wanted() const;

private:
    struct Shared;
    mutable std::unique_ptr<Shared> s_;
    Shared& sh() const;
    std::vector<ScopedConnection> conns_;  // to the model's signals; they end with the view
    double bird_trail_ = 0;
    float laid_w_ = 0, laid_h_ = 0;
    int reached_pile_ = -1;   // the goal pile just reached (picked up standing, within PICK_R)
    bool was_walking_ = false;

    void on_cleared(double bonus);
    void on_obj_down(int j);
    void start_change_objects();
    void end_change();
    void move_ilya(double dt);
    void pick_up();
    void walk_toward(WPt goal, double maxd, bool straight);
    void update_change(double dt);
    void update_camera(double dt);
    void update_crew(double dt);
    void update_haulers(double dt);
    void update_scare(double dt);
    void update_leavers(double dt);
    void crew_blow(int i);
    void update_falls(double dt);
    void update_dusk(double dt);
    void make_map();
    void tap_screen(ui::V2 s);
    void light_float(bool bright);
    void update_reveal(double dt);
    void update_bird(double dt);
    void update_groza(double dt);
    void next_bird_wait();
    void take_gifts();
    void draw_events_world(plat::Renderer& r);
    void draw_hearts(plat::Renderer& r);
    void draw_events_top(plat::Renderer& r);
    void draw_events_screen(plat::Renderer& r);
    bool light_shown_ = false;
    // Drawing helpers (thicket_draw.cpp).
    void draw_ground(plat::Renderer& r);
    void draw_wall(plat::Renderer& r);
    void draw_shade(plat::Renderer& r);
    void draw_items(plat::Renderer& r);
    void draw_stick(plat::Renderer& r);
    void draw_glints(plat::Renderer& r);
    void draw_fireflies(plat::Renderer& r);
    void draw_bars(plat::Renderer& r);
    void draw_hauler(plat::Renderer& r, WPt at, double face, double walked, bool moving, int load);
    friend struct ThicketDraw;
};

}  // namespace koren
