// thicket_parts.h — how the field (ThicketView) and its two companions meet:
// the head-up display (ThicketHud, thicket_hud.*) and the short-lived
// effects (ThicketFx, thicket_fx.*).
//
// The view owns one of each, made by the factories below, and drives them:
// every frame update(dt), then while drawing draw_world() at the layer
// points of the field picture and draw_screen() on top; pointer events are
// offered to them at the steps of the field's touch order. Each companion
// connects to the model's signals it answers (hit, obj_down, log_out,
// delivered, res_got, hero_up, razzudis, beauty_found, groza_hit, ...) in
// its factory and keeps the connections as ScopedConnections, which end
// with it.
//
// Split of the work: the view keeps Ilya, the camera, the objects and their
// shaking, stumps and falls, the crew figures and haulers, the plot change
// and every touch rule; the effects keep chips, leaves, flying pieces,
// floating logs, splashes, sparks, arrows, waves and floats; the display
// keeps the plates, tips, notices and last-tree arrows.
//
// Coordinates: world points (WPt, in screens/view_types.h with the rising
// texts and bursts every screen may share) are art pixels (see
// thicket_view.h). During draw_world the renderer's transform maps world
// points to the canvas (scale 3, camera applied); during draw_screen it maps
// the view's own screen pixels (origin at the view's top-left).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render.h"
#include "screens/view_types.h"
#include "ui/element.h"

namespace koren {

class Game;
class ThicketView;

// Where in the field picture a companion draws.
enum class WorldLayer {
    ground,   // over the ground and river, under everything standing
    effects,  // over the depth-sorted objects and figures, under the dusk
    top,      // over the dusk: marks, bars, arrows, hints (still world points)
};

// The steps of the touch order at which the companions are asked.
enum class TouchStep {
    chronicle,  // a touch coming down on the chronicle plate (before all else)
    bird,       // a touch coming down near the firebird
    plates,     // a touch coming down on the hero or a boost plate
};

// ---- the head-up display ------------------------------------------------------
class ThicketHud {
public:
    virtual ~ThicketHud() = default;
    virtual void update(double dt) = 0;
    virtual void draw_world(plat::Renderer& r, WorldLayer layer) { (void)r; (void)layer; }
    virtual void draw_screen(plat::Renderer& r) = 0;
    // True when the touch was used. Called only for touches coming down;
    // e.pos is already in the view's own screen pixels (origin at its top-left).
    virtual bool touch(const ui::PointerEvent& e, TouchStep step) = 0;
    virtual void resync() {}
    // The shell took a quest reward.
    virtual void claimed(const std::string& icon, double amount) { (void)icon; (void)amount; }
    // Top of the chronicle plate in view screen pixels (speech keeps above it); −1 unknown.
    virtual double chron_top() const { return -1; }
    // Lowest edge of the boost row in view screen pixels (the scare's count
    // sits under it); −1 unknown.
    virtual double row_bottom() const { return -1; }
};

// ---- the effects ---------------------------------------------------------------
class ThicketFx {
public:
    virtual ~ThicketFx() = default;
    virtual void update(double dt) = 0;
    virtual void draw_world(plat::Renderer& r, WorldLayer layer) = 0;
    virtual void draw_screen(plat::Renderer& r) = 0;
    // As ThicketHud::touch: touches coming down, e.pos in view screen pixels.
    virtual bool touch(const ui::PointerEvent& e, TouchStep step) { (void)e; (void)step; return false; }
    // Drops every running effect and the thrown count.
    virtual void resync() = 0;

    // Pieces still flying onto a pile: such a pile cannot be picked up.
    virtual int pending(int pile_id) const = 0;
    // Ilya took `pieces` from the pile at `from`: up to 6 fly onto his stack.
    virtual void picked(int pile_id, WPt from, int pieces) = 0;
    // Ilya throws his load of `pieces`: they fly to the river around his x.
    // Called just before the model's throw_logs, whose `delivered` follows.
    virtual void thrown(int pieces) = 0;
    // A plot change began: the pieces that fly from Ilya to the top left.
    virtual void plot_change() = 0;
    // Small bursts the view's own rules ask for (crew blows, running trees).
    virtual void chips(WPt at, int n, ChipKind kind, bool big = false) = 0;
    virtual void sparks(WPt at, int n, const std::vector<plat::Color>& colours, double speed_lo,
                        double speed_hi, double life_lo, double life_hi) = 0;
    // One spark rising straight up at `speed` art px/s for `life` seconds.
    virtual void rise(WPt at, plat::Color c, double speed, double life) { (void)at, (void)c, (void)speed, (void)life; }
    virtual void arrow(WPt from, WPt to) = 0;
    virtual void wave(WPt at, double facing) = 0;
    virtual void add_float(const FxFloat& f) = 0;
};

// Made by the view when it is built; null means "none" (the view then
// simply does without). Defined in thicket_hud.cpp and thicket_fx.cpp.
std::unique_ptr<ThicketHud> make_thicket_hud(ThicketView& view, Game& g);
std::unique_ptr<ThicketFx> make_thicket_fx(ThicketView& view, Game& g);

}  // namespace koren
