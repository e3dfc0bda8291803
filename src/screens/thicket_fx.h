// thicket_fx.h — the field's short-lived effects: chips, leaves, flying log
// pieces, logs floating down the river, splashes, sparks, arrows, whistle
// waves and rising floats, and the answers to the model's signals that make
// them (hit, obj_down, log_out, delivered, res_got, hero_up, razzudis,
// beauty_found, groza_hit).
//
// Rules: every list is bounded (the oldest entry goes first when one is
// full), so a long burst of play never grows memory or frame time; effects
// live in world points (art pixels) and are drawn in runs of one texture,
// except floats with the screen flag, which stay put in the view's screen
// pixels. The falls of felled trees, the shaking and the bolt belong to the
// field itself; a blow only asks the field to shake the object.
//
// What the effects need of the field goes through FxHost, so the lists can
// be driven and checked without a window.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "screens/thicket_art.h"
#include "screens/screen.h"
#include "screens/thicket_parts.h"
#include "ui/ui.h"

namespace koren {

// The field as the effects see it.
class FxHost {
public:
    virtual ~FxHost() = default;
    virtual WPt world(P p) const = 0;                       // a field point in world points
    virtual WPt foot(int j) const = 0;                      // object j's foot
    virtual std::optional<ui::Rect> sprite(int j) const = 0;  // its picture's world rectangle
    virtual std::string look(int j) const = 0;              // its look's art name
    virtual WPt ilya() const = 0;
    virtual double face() const = 0;
    virtual double head_up() const = 0;                     // feet to the top of his head
    virtual double cam() const = 0;
    virtual double view_w() const = 0;                      // art pixels
    virtual double river_top(double x) const = 0;
    virtual std::pair<double, double> band(double x) const = 0;  // river band: centre, half height
    virtual double cleared_t() const = 0;                   // −1 when no plot change runs
    virtual void shake(int j, double secs) = 0;
    virtual ThicketArt* art() const = 0;                    // null: pictures are drawn plain
};

class FieldFx : public ThicketFx {
public:
    // ---- constants ----
    static constexpr double POP_T = 0.4;        // a felled piece's flight onto its pile
    static constexpr int FLOAT_MAX = 14;        // floating logs per delivery at most
    static constexpr double FLOAT_T = 7.0;      // a floating log's longest life
    static constexpr double WAVE_T = 0.7;
    static constexpr double ARROW_SPEED = 260.0;
    static constexpr double CHIP_T = 0.7;
    static constexpr double CHIP_G = 160.0;
    static constexpr double LEAF_G = 150.0, LEAF_FALL = 26.0;
    static constexpr double SPLASH_T = 0.6;
    static constexpr double FLOAT_FADE = 0.35;
    static constexpr double THROW_T = 0.35;     // a thrown piece's flight to the water
    static constexpr int THROW_MAX = 20;        // thrown pieces shown at most
    static constexpr double PICK_T = 0.22;      // a picked piece's flight onto the stack
    static constexpr int PICK_MAX = 6;
    static constexpr int CHANGE_PIECES = 10;    // pieces that leave for the corner at a plot change
    // Bounds of the lists.
    static constexpr size_t MAX_CHIPS = 320, MAX_LEAVES = 240, MAX_FLYING = 160, MAX_FLOATERS = 64,
                            MAX_SPLASHES = 24, MAX_SPARKS = 420, MAX_ARROWS = 24, MAX_WAVES = 8,
                            MAX_FLOATS = 40;
    // Colours.
    static constexpr plat::Color CUT = plat::Color::hex(0xe8c48a), RING = plat::Color::hex(0xb88d5e);
    static constexpr std::array<plat::Color, 4> LEAF{plat::Color::hex(0x4f9a3e), plat::Color::hex(0x7cc24e),
                                                     plat::Color::hex(0xb8e06a), plat::Color::hex(0x2f6b3a)};
    static constexpr std::array<plat::Color, 5> LEAF_BRIGHT{
        plat::Color::hex(0xc8f060), plat::Color::hex(0xf2d04c), plat::Color::hex(0xf09a3c),
        plat::Color::hex(0xe05a3a), plat::Color::hex(0x9ae05a)};
    static constexpr std::array<plat::Color, 3> FIRE{plat::Color::hex(0xff8a2a), plat::Color::hex(0xffd24a),
                                                     plat::Color::hex(0xff5a1f)};
    static constexpr std::array<plat::Color, 3> GOLD{ui::UI::GOLD_T, plat::Color::hex(0xfff0a8),
                                                     plat::Color::hex(0xffd24a)};
    static constexpr std::array<plat::Color, 3> STORM{plat::Color::hex(0xfff6b0), plat::Color::hex(0xb0dcff),
                                                      ui::UI::GOLD_T};
    static constexpr plat::Color DUST = plat::Color::hex(0xc9b48a);

    // ---- entries ----
    struct Chip { WPt p, v; plat::Color c; bool big = false; double t = 0; };
    struct Leaf { WPt p, v; plat::Color c; double phase = 0; bool big = false; double t = 0, life = 1; };
    struct Flying {
        WPt from, to;
        double arc = 0, dur = 0.45, t = 0;  // t below 0: not started yet
        int pile = -1;                      // pending on this pile until it lands
        bool to_stack = false;              // the target follows Ilya's back
        bool gold = false;                  // bursts gold sparks on landing
    };
    struct Floater { WPt p; double f = 0, speed = 12, phase = 0, t = 0; };
    struct Splash { WPt p; double t = 0; };
    struct Spark { WPt p, v; plat::Color c; double t = 0, life = 0.7; };
    struct Arrow { WPt from, to; double dur = 0.15, t = 0; };
    struct Wave { WPt p; double facing = 1, t = 0; };
    struct Float { FxFloat f; double t = 0; };

    FieldFx(Game& g, FxHost& host);
    ~FieldFx() override;
    FieldFx(const FieldFx&) = delete;
    FieldFx& operator=(const FieldFx&) = delete;

    // ---- ThicketFx ----
    void update(double dt) override;
    void draw_world(plat::Renderer& r, WorldLayer layer) override;
    void draw_screen(plat::Renderer& r) override;
    void resync() override;
    int pending(int pile_id) const override;
    void picked(int pile_id, WPt from, int pieces) override;
    void thrown(int pieces) override;
    void plot_change() override;
    void chips(WPt at, int n, ChipKind kind, bool big = false) override;
    void sparks(WPt at, int n, const std::vector<plat::Color>& colours, double speed_lo, double speed_hi,
                double life_lo, double life_hi) override;
    void rise(WPt at, plat::Color c, double speed, double life) override;
    void arrow(WPt from, WPt to) override;
    void wave(WPt at, double facing) override;
    void add_float(const FxFloat& f) override;

    // ---- the signal answers (public so the field and tests can replay them) ----
    void on_hit(double dmg, bool by_hand);
    void on_obj_down(int j);
    void on_log_out(int pile_id, P from);
    void on_delivered(double amount, P at);
    void on_res_got(const std::string& r, double amount, P at);
    void on_hero_up(int level);
    void on_razzudis();
    void on_beauty_found(const std::string& id, P at);
    void on_groza_hit(int j);

    // A burst of leaves from a look's picture (colours sampled from it).
    void leaf_burst(int j, int n);
    void gold_sparks(WPt at, int n);
    // Where a float shown now would stand (its current point, world or screen).
    WPt float_at(const Float& f) const;
    // The palette leaves of a look are drawn from.
    std::vector<plat::Color> leaf_palette(const std::string& look);

    // ---- the lists ----
    std::deque<Chip> chip_list;
    std::deque<Leaf> leaf_list;
    std::deque<Flying> flying;
    std::deque<Floater> floaters;
    std::deque<Splash> splashes;
    std::deque<Spark> spark_list;
    std::deque<Arrow> arrows;
    std::deque<Wave> waves;
    std::deque<Float> floats;
    int thrown_n = 0;  // pieces of this frame's throw, for its delivery; 0: a hauler's
    double clock = 0;

private:
    Game& g_;
    FxHost& host_;
    Rng rng_;  // the effects' own looks; the model's generator is for its rules
    std::vector<ScopedConnection> conns_;  // to the model's signals; they end with the effects
    std::vector<std::unique_ptr<ui::Label>> labels_;
    std::vector<std::unique_ptr<ui::ImageBox>> icons_;

    template <class T>
    static void push(std::deque<T>& list, T e, size_t cap) {
        while (list.size() >= cap) list.pop_front();
        list.push_back(std::move(e));
    }
    double rnd(double lo, double hi);
    WPt stack_point() const;
    WPt pile_top(int pile_id) const;
    void land(const Flying& f);
    void draw_log(plat::Renderer& r, WPt at, float alpha);
};

}  // namespace koren
