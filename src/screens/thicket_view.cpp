// thicket_view.cpp — the field's geometry, its touch rules, Ilya's walk,
// carrying and throwing, the camera and the move to the next plot.
//
// The order of the steps inside update() and on_pointer() is the game's
// rule book: each step may end the frame or use up the event, so moving one
// changes how the field plays. The crew, haulers and the scare live in
// thicket_crew.cpp; the picture in thicket_draw.cpp.
#include "screens/thicket_view.h"

#include <algorithm>
#include <cmath>

#include "core/tables/chopping.h"
#include "core/tables/crew.h"
#include "core/tables/forest.h"
#include "screens/map_view.h"
#include "screens/thicket_shared.h"
#include "services/sound_api.h"
#include "ui/ui.h"

namespace koren {

namespace {

double dist(WPt a, WPt b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// The handlers are connected before the hud, fx and talk companions exist, so code reached from a
// signal has to test those pointers first, as on_cleared does with fx. The companions and the map
// come last because they take the view, its art or its signals as already set up.
ThicketView::ThicketView(Game& game, ThicketArt* a) : Screen(game), art(a ? *a : ThicketArt::shared()) {
    name = "thicket_view";
    filter = ui::Filter::stop;
    fill();
    head_up = art.head_up("th_ilya", 50.0);

    dusk = make<Dusk>(double(P), [this](double k) {
        Color c = g.dusk_tint(k);
        return plat::Color{float(c.r), float(c.g), float(c.b), float(c.a)};
    });

    // The top layer: drawn over the dusk, under the light button.
    auto* top = make<ui::Element>();
    top->name = "thicket_top";
    top->filter = ui::Filter::ignore;
    top->fill();
    top->on_paint([this](ui::Element&, ui::Canvas& c) { draw_top(c.r); });

    auto btn = ui::UI::pbutton("", "svetlyachok", 24, g.bright ? "tab_on" : "tab");
    light_btn = add(std::move(btn));
    light_btn->name = "light_button";
    light_btn->anchor = {1, 0, 1, 0};
    light_btn->offset = {float(-LIGHT_RIGHT - LIGHT_BTN), float(LIGHT_TOP), float(-LIGHT_RIGHT), float(LIGHT_TOP + LIGHT_BTN)};
    light_btn->min_size = {float(LIGHT_BTN), float(LIGHT_BTN)};
    light_btn->pressed.connect([this] { toggle_light(); });

    // swing_t is the time since the last hit: it restarts here, grows in update(), and tap_at()
    // compares it with TAP_GAP.
    conns_.push_back(g.hit.connect([this](double, bool) { swing_t = 0.0; }));
    conns_.push_back(g.cleared.connect([this](double b) { on_cleared(b); }));
    conns_.push_back(g.obj_down.connect([this](int j) { on_obj_down(j); }));
    conns_.push_back(g.groza_hit.connect([this](int j) {
        if (j < 0 || j >= int(g.objs.size())) return;
        // The bolt keeps a world point 24 units above the foot and its starting clock, not the
        // index, so it stays valid if the object goes. update() drops it after 1.4 seconds.
        bolt = Bolt{{foot(j).x, foot(j).y - 24}, clock};
        play_sound(g, "thunder", 2.0, 0.5);
    }));

    hud = make_thicket_hud(*this, g);
    fx = make_thicket_fx(*this, g);
    talk = std::make_unique<FieldSpeech>(*this, g);
    make_map();
}

ThicketView::~ThicketView() {
    // Companions first: they hold connections to the model and read the
    // view. The view's own connections end with it.
    talk.reset();
    fx.reset();
    hud.reset();
}

void ThicketView::arrange() {
    Element::arrange();
    // A resized window moves the river and the edges: keep Ilya on his ground.
    if (placed && (rect_.w != laid_w_ || rect_.h != laid_h_) && rect_.w >= P && rect_.h >= P) {
        ilya = clamp_walk(ilya);
        // A negative walk_to.x means he has no walking goal. Clamping that mark could turn it into
        // a real place and send him off.
        if (walk_to.x >= 0) walk_to = clamp_walk(walk_to);
    }
    laid_w_ = rect_.w;
    laid_h_ = rect_.h;
}

// ---- geometry -------------------------------------------------------------------

double ThicketView::view_w() const { return std::floor(rect_.w / P); }
double ThicketView::view_h() const { return std::floor(rect_.h / P); }
// The floor of 60 keeps the band, and with it the field's height, above zero in a window shorter
// than TOP plus BOTTOM.
double ThicketView::band_h() const { return std::max(60.0, view_h() - TOP - BOTTOM); }

// The field's bottom stays at TOP + h whatever FIELD_K is, so a field taller than the band grows
// upward. The camera uncovers that upper part with a negative offset, see cam_low().
ThicketView::FieldRect ThicketView::field() const {
    FieldRect f;
    double h = band_h();
    f.w = view_w();
    f.h = h * FIELD_K;
    f.x = 0;
    f.y = TOP + h - f.h;
    return f;
}

// Field fractions become whole world units. At width 350, x = 0.503 gives 176.05 and so 176;
// to_field() does not round, so the way back yields 0.50286. In this class the bare name P is the
// pixel scale, hence koren::P for the point type.
WPt ThicketView::to_world(koren::P p) const {
    FieldRect f = field();
    return {std::floor(f.x + p.x * f.w), std::floor(f.y + p.y * f.h)};
}

// Before the first layout the field may have no width; the fraction is then 0 instead of a
// division by zero.
koren::P ThicketView::to_field(WPt w) const {
    FieldRect f = field();
    return {f.w > 0 ? (w.x - f.x) / f.w : 0.0, f.h > 0 ? (w.y - f.y) / f.h : 0.0};
}

// The camera offset is rounded to a whole pixel, so still things do not shift against each other
// while it glides. from_screen() uses the unrounded offset and may differ from this by up to half
// a pixel.
ui::V2 ThicketView::to_screen(WPt w) const {
    return {float(P * w.x), float(P * w.y - std::round(P * cam))};
}

WPt ThicketView::from_screen(ui::V2 s) const { return {s.x / double(P), s.y / double(P) + cam}; }

WPt ThicketView::start_pos() const {
    double x = std::floor(view_w() / 2);
    return {x, river_top(x) - 6};
}

// Zero until cleared_t reaches CLEAR_T, which covers the idle value -1 too; then it eases to minus
// one field width over MOVE_T. The floor keeps the shift in whole units.
double ThicketView::slide() const {
    if (cleared_t < CLEAR_T) return 0.0;
    return -std::floor(ease(std::min(1.0, (cleared_t - CLEAR_T) / MOVE_T), -2.0) * field().w);
}

// The model has already moved on to the next plot while the change is shown, so one is taken off
// until it ends. With width 360 and the model at plot 4, the origin goes from -1080 to -1440 by
// the slide; afterwards done is 4 and it is still -1440, so the river does not jump.
double ThicketView::plot_x() const {
    int done = g.plot - (cleared_t >= 0 ? 1 : 0);
    return -double(done) * field().w + slide();
}

double ThicketView::river_line() const { return to_world({0.0, RIVER_Y}).y + 3; }

namespace {
// The tile column under world x, counted from the tile's scrolling left edge.
int tile_col(double x, double origin, size_t n) {
    if (n == 0) return 0;
    long c = long(std::floor(x - origin)) % long(n);
    // The remainder keeps the sign of the dividend in C++, so a point left of the origin needs one
    // tile added: for -5 in a tile of 64 columns the result is 59.
    if (c < 0) c += long(n);
    return int(c);
}
}  // namespace

double ThicketView::river_top(double x) const {
    const ArtEntry* r = art.find("river");
    double line = river_line();
    if (!r || r->top.empty()) return line;
    // The tile is placed so that its water row lies on the river line, and top holds the bank's
    // row for each column. With water 20 and top 17 the edge is 3 units above the line. Without
    // the art the line itself serves as a straight bank.
    return line - r->water + r->top[size_t(tile_col(x, plot_x(), r->top.size()))];
}

ThicketView::Band ThicketView::river_band(double x) const {
    const ArtEntry* r = art.find("river");
    double edge = river_top(x);
    if (!r || r->low.empty()) return {edge + 6, 1.5};
    double low = river_line() - r->water + r->low[size_t(tile_col(x, plot_x(), r->low.size()))];
    if (low < edge) std::swap(low, edge);
    // The result is the middle of the band and half its height: an edge at 500 and a low side at
    // 512 give 506 and 6. The swap above keeps the half height from going negative.
    return {(edge + low) / 2, (low - edge) / 2};
}

// The camera's upper stop, as an offset at or below zero. update_camera() passes it to std::clamp
// with 0 as the other bound, so it must not be greater than 0.
double ThicketView::cam_low() const { return field().y - TOP - WALL_SHOW; }

// ---- objects --------------------------------------------------------------------

bool ThicketView::stands(int j) const { return g.alive(j); }

WPt ThicketView::foot(int j) const {
    // An index out of range gives {-1, -1}, which is also a point that can be measured to, so
    // callers check stands() or the range first.
    if (j < 0 || j >= int(g.objs.size())) return {-1, -1};
    return to_world(g.objs[size_t(j)].p);
}

double ThicketView::radius(int j) const {
    if (j < 0 || j >= int(g.objs.size())) return 0;
    // The object's r is a share of the field's width: 0.05 at width 360 gives 18 units. It serves
    // the reach of the axe; walking is stopped by trunk() instead, so he can step under a wide
    // crown.
    return std::floor(g.objs[size_t(j)].r * field().w);
}

double ThicketView::trunk(int j) const {
    if (j < 0 || j >= int(g.objs.size())) return BLOCK_R;
    return g.objs[size_t(j)].kind == GIANT_KIND ? BLOCK_GIANT : BLOCK_R;
}

std::string ThicketView::look_of(int j) const {
    if (j < 0 || j >= int(g.objs.size())) return {};
    return art.look(g.objs[size_t(j)], g.zone());
}

const ArtEntry* ThicketView::look_entry(int j) const {
    const ArtEntry* e = art.find(look_of(j));
    // An entry that is not ok counts as absent. sprite_rect() is then empty, and such an object
    // can be tapped only through the foot search in tapped().
    return e && e->ok() ? e : nullptr;
}

std::optional<ui::Rect> ThicketView::sprite_rect(int j) const {
    const ArtEntry* e = look_entry(j);
    if (!e) return std::nullopt;
    WPt f = foot(j);
    return ui::Rect{float(f.x - e->base_x), float(f.y - e->base_y), float(e->w), float(e->h)};
}

bool ThicketView::reach_dist(int j) const {
    if (!stands(j)) return false;
    // The gap is measured to the object's edge, not its foot: a foot 26 units away with radius 18
    // leaves 8 to compare with REACH.
    return dist(ilya, foot(j)) - radius(j) <= REACH;
}

bool ThicketView::in_reach(int j) const {
    if (!reach_dist(j)) return false;
    // While he walks, things behind his back are out of reach, with half a radius of leeway.
    // Facing right with radius 18, a foot 12 units to his left gives -12, below -9, and is
    // refused; one 5 units to his left is still hit.
    if (walking && (foot(j).x - ilya.x) * face < -radius(j) / 2) return false;
    return true;
}

// Two passes: first the grown sprite rectangles, where the object standing lowest wins because it
// is drawn in front; then, if no sprite was touched, the nearest foot within TAP_FOOT_R. The
// result is -1 when both fail.
int ThicketView::tapped(WPt at) const {
    int best = -1;
    double best_y = -1e18;
    for (int j = 0; j < int(g.objs.size()); ++j) {
        if (!stands(j)) continue;
        auto r = sprite_rect(j);
        if (!r) continue;
        double gr = TAP_PICK_GROW;
        if (at.x >= r->x - gr && at.x < r->x + r->w + gr && at.y >= r->y - gr && at.y < r->y + r->h + gr) {
            double fy = foot(j).y;
            if (fy > best_y) {
                best_y = fy;
                best = j;
            }
        }
    }
    if (best >= 0) return best;
    double best_d = TAP_FOOT_R;
    for (int j = 0; j < int(g.objs.size()); ++j) {
        if (!stands(j)) continue;
        double d = dist(at, foot(j));
        if (d <= best_d) {
            best_d = d;
            best = j;
        }
    }
    return best;
}

// The radius is inclusive, and of two piles equally far the later one wins. The result is an
// index, good only until the list of piles changes; keep the id for longer use.
int ThicketView::pile_near(WPt at, double r) const {
    int best = -1;
    double best_d = r;
    for (int i = 0; i < int(g.piles.size()); ++i) {
        double d = dist(at, to_world(g.piles[size_t(i)].p));
        if (d <= best_d) {
            best_d = d;
            best = i;
        }
    }
    return best;
}

// ---- touches --------------------------------------------------------------------

bool ThicketView::on_pointer(const ui::PointerEvent& e) {
    // The map covers the field: a touch that reached the field past it (the
    // map not laid out yet in the frame it opened) is the map's, not Ilya's.
    if (map_shown) return map ? map->on_pointer(e) || true : true;
    const ui::V2 s{e.pos.x - rect_.x, e.pos.y - rect_.y};
    // 1. The stick finger lifts. (No finger holds it while stick_idx < 0.)
    const bool stick_finger = stick_idx >= 0 && e.finger == stick_idx;
    // This comes before the plot change swallows touches, otherwise a finger lifted during the
    // change would leave the stick held. Whether it was a tap is known only now: the finger must
    // not have left the dead zone, and a cancelled touch does not count.
    if ((e.kind == ui::PointerEvent::up || e.kind == ui::PointerEvent::cancel) && stick_finger) {
        bool was_tap = !stick_moved && cleared_t < 0 && e.kind == ui::PointerEvent::up;
        stick_idx = -1;
        stick_moved = false;
        if (was_tap) tap_screen(s);
        return true;
    }
    // 2. The stick finger moves.
    if (e.kind == ui::PointerEvent::move && stick_finger) {
        stick_at = s;
        // Once set, the flag stays until the finger lifts, so a drag that returns to the centre
        // does not end as a tap. The limit is the same dead zone that direction() uses.
        if (std::hypot(stick_at.x - stick_base.x, stick_at.y - stick_base.y) > STICK_R * STICK_DEAD) stick_moved = true;
        return true;
    }
    if (e.kind != ui::PointerEvent::down) return true;
    ui::PointerEvent local = e;
    local.pos = s;
    // 3. The chronicle plate, also during a plot change.
    if (hud && hud->touch(local, TouchStep::chronicle)) return true;
    // 4. A plot change swallows everything else.
    if (cleared_t >= 0) return true;
    // 5. The firebird.
    if (catch_bird(from_screen(s))) return true;
    if (fx && fx->touch(local, TouchStep::bird)) return true;
    if (hud && hud->touch(local, TouchStep::bird)) return true;
    // 6. The hero and boost plates.
    if (hud && hud->touch(local, TouchStep::plates)) return true;
    // 7. The plot plate opens the map.
    if (s.y < PLATE_H) {
        map_open.emit();
        return true;
    }
    // 8. The stick, or a tap.
    if (stick_idx < 0 && s.y > rect_.h * STICK_ZONE) {
        stick_idx = e.finger;
        stick_base = stick_at = s;
        stick_moved = false;
        return true;
    }
    // Besides touches above the stick's zone, a second finger inside it comes here while the first
    // holds the stick.
    tap_screen(s);
    return true;
}

void ThicketView::tap_screen(ui::V2 s) { tap_at(from_screen(s)); }

// A tap is either a blow or an errand. It is a blow when the tapped object is in reach, or when
// bare ground close to Ilya is tapped while his current swing target stands; otherwise it sets one
// goal for move_ilya() to carry out over the next frames.
void ThicketView::tap_at(WPt at) {
    int t = tapped(at);
    int target = -1;
    if (t >= 0 && in_reach(t)) target = t;
    else if (t < 0 && stands(g.swing_target) && dist(at, ilya) <= TAP_NEAR) target = g.swing_target;
    if (target >= 0) {
        g.ilya_target = target;
        // The blow lands on what was tapped, not on whatever he swung at before.
        g.swing_target = target;
        if (swing_t < TAP_GAP) g.raz_tap();
        else g.tap(true);
        return;
    }
    // Old errands go first: move_ilya() serves a river or pile goal before ilya_target, so a
    // leftover one would draw him away from the tree just tapped.
    walk_to = {-1, -1};
    pile_goal = -1;
    river_goal = false;
    reached_pile_ = -1;
    g.ilya_target = t;
    if (t >= 0) {
        g.raz_tap();
    } else {
        // The search centre is 2 units below the finger. With a full load piles are passed over,
        // and the tap counts as one on the river or the ground.
        int pi = pile_near({at.x, at.y + 2}, 12.0);
        if (pi >= 0 && g.carry_n < g.carry_cap()) {
            // The id is kept, not the index, because indices shift when other piles are taken
            // while he walks.
            pile_goal = g.piles[size_t(pi)].id;
        } else if (g.carry_n > 0 && at.y >= river_top(at.x) - 8) {
            river_goal = true;
            river_x = std::clamp(at.x, EDGE, std::max(EDGE, view_w() - EDGE));
        } else {
            walk_to = clamp_walk(at);
        }
    }
    // From here finish() calls raz_hold() in each frame he moves, and clears the flag in the first
    // frame he does not.
    tap_go = true;
}

// ---- walking --------------------------------------------------------------------

WPt ThicketView::clamp_walk(WPt q) const {
    // The std::max keeps the upper bound from falling below the lower one in a very narrow window,
    // which std::clamp does not allow. x is settled before y because the bank's height depends on
    // x.
    double x1 = std::max(EDGE, view_w() - EDGE);
    q.x = std::clamp(q.x, EDGE, x1);
    double y0 = field().y + 6;
    double y1 = std::max(y0, river_top(q.x) - 4);
    q.y = std::clamp(q.y, y0, y1);
    return q;
}

bool ThicketView::blocked(WPt q) const {
    for (int j = 0; j < int(g.objs.size()); ++j) {
        if (!stands(j)) continue;
        WPt c = foot(j);
        double dq = dist(q, c);
        // Only a step that brings him nearer to the trunk is blocked, so he can get out if he is
        // already inside one. With a limit of 10 and him at 6, a step to 8 passes and a step to 5
        // does not.
        if (dq < trunk(j) + ILYA_R && dq < dist(ilya, c)) return true;
    }
    return false;
}

bool ThicketView::step_by(WPt d) {
    // The whole step is tried first, then its x part, then its y part, so he slides along a trunk
    // instead of stopping dead.
    const WPt tries[3] = {{ilya.x + d.x, ilya.y + d.y}, {ilya.x + d.x, ilya.y}, {ilya.x, ilya.y + d.y}};
    for (const WPt& q : tries) {
        // A part with no length would pass the check and count as a move; skipping it keeps the
        // result true only when he really moved.
        if (q == ilya) continue;
        if (blocked(q)) continue;
        ilya = q;
        return true;
    }
    return false;
}

std::optional<WPt> ThicketView::direction() const {
    if (key_held) {
        double kx = 0, ky = 0;
        if (key_held(plat::Key::D) || key_held(plat::Key::Right)) kx += 1;
        if (key_held(plat::Key::A) || key_held(plat::Key::Left)) kx -= 1;
        if (key_held(plat::Key::S) || key_held(plat::Key::Down)) ky += 1;
        if (key_held(plat::Key::W) || key_held(plat::Key::Up)) ky -= 1;
        bool any = key_held(plat::Key::D) || key_held(plat::Key::Right) || key_held(plat::Key::A) ||
                   key_held(plat::Key::Left) || key_held(plat::Key::S) || key_held(plat::Key::Down) ||
                   key_held(plat::Key::W) || key_held(plat::Key::Up);
        if (any) {
            double l = std::hypot(kx, ky);
            if (l <= 0) return std::nullopt;  // opposite keys cancel: he stands
            // Scaling to length 1 keeps a diagonal from being faster: both parts become about
            // 0.71.
            return WPt{kx / l, ky / l};
        }
    }
    if (stick_idx < 0) return std::nullopt;
    double vx = (stick_at.x - stick_base.x) / STICK_R, vy = (stick_at.y - stick_base.y) / STICK_R;
    double l = std::hypot(vx, vy);
    // Speed grows from 0 at the dead zone's edge to 1 at STICK_FULL. If those were 0.2 and 0.8, a
    // stick pushed to 0.5 would give (0.5 - 0.2) / 0.6 = 0.5.
    double k = std::clamp((l - STICK_DEAD) / (STICK_FULL - STICK_DEAD), 0.0, 1.0);
    if (k <= 0 || l <= 0) return std::nullopt;
    return WPt{vx / l * k, vy / l * k};
}

void ThicketView::place_start() {
    ilya = start_pos();
    placed = true;
}

void ThicketView::throw_load() {
    int n = g.carry_n;
    // With nothing carried this does nothing, so move_ilya() may call it both at the water's edge
    // and on reaching the river goal.
    if (n <= 0 && g.carry <= 0) return;
    if (fx) fx->thrown(n);
    g.throw_logs(to_field({ilya.x, river_top(ilya.x) + 6}));
}

void ThicketView::pick_up() {
    if (g.carry_n >= g.carry_cap()) return;
    // Standing still he takes only a pile he was sent to; while walking he draws in whatever lies
    // within MAGNET_R. The previous frame's flag is used because move_ilya() has just reset
    // walking and has not moved him yet.
    if (!was_walking_ && pile_goal < 0 && reached_pile_ < 0) return;
    // Going backwards keeps the remaining indices right when pick_pile() removes an entry; the
    // test inside covers a list that shrank by more.
    for (int i = int(g.piles.size()) - 1; i >= 0; --i) {
        if (i >= int(g.piles.size())) continue;
        // A copy, since the id is still needed after pick_pile() may have removed the pile.
        const Pile pl = g.piles[size_t(i)];
        if (fx && fx->pending(pl.id) > 0) continue;
        double r = was_walking_ ? MAGNET_R : (pl.id == pile_goal || pl.id == reached_pile_ ? PICK_R : -1);
        if (r < 0) continue;
        WPt at = to_world(pl.p);
        if (dist(ilya, at) > r) continue;
        if (pl.id == pile_goal) pile_goal = -1;
        if (pl.id == reached_pile_) reached_pile_ = -1;
        int took = g.pick_pile(i);
        if (took > 0) play_sound(g, "pick", -6.0, 0.5);
        if (took > 0 && fx) fx->picked(pl.id, at, took);
        if (g.carry_n >= g.carry_cap()) break;
    }
}

void ThicketView::walk_toward(WPt goal, double maxd, bool) {
    double dx = goal.x - ilya.x, dy = goal.y - ilya.y;
    double l = std::hypot(dx, dy);
    if (l <= 0) return;
    // The step is cut to the distance left, so a long frame does not carry him past the goal.
    double s = std::min(l, maxd);
    if (step_by({dx / l * s, dy / l * s})) {
        if (std::fabs(dx) > 0.1) face = dx > 0 ? 1 : -1;
    }
}

void ThicketView::move_ilya(double dt) {
    const WPt before = ilya;
    const double speed = g.walk_speed();
    const double maxd = speed * dt;
    walking = false;

    // The common end of each walking branch: it measures the real movement, tells the model his
    // place, plays footsteps and, if swing is true, picks what he chops. Branches steered by the
    // stick, the river or a pile pass false, which releases the hold.
    auto finish = [&](bool swing) {
        double moved = dist(before, ilya);
        walking = moved > 1e-9;
        walk_dist += moved;
        g.ilya_pos = to_field(ilya);
        if (tap_go) {
            if (walking) g.raz_hold();
            else tap_go = false;
        }
        if (cleared_t < 0) {
            step_d += moved;
            // The remainder is carried over, so the rhythm does not depend on the frame rate: if
            // STEP_EVERY were 10, a sum of 23 would give two steps and keep 3.
            while (step_d >= STEP_EVERY) {
                step_d -= STEP_EVERY;
                play_sound(g, "step", -12.0, 0.15);
            }
        }
        if (!swing) {
            g.hold = false;
            return;
        }
        int st = -1;
        if (cleared_t < 0) {
            // His chosen target comes first; failing that, the nearest object in reach by its
            // foot. That lets him chop in passing on the way to a farther one.
            if (in_reach(g.ilya_target)) {
                st = g.ilya_target;
            } else {
                double best = 1e18;
                for (int j = 0; j < int(g.objs.size()); ++j) {
                    if (!in_reach(j)) continue;
                    double d = dist(ilya, foot(j));
                    if (d < best) {
                        best = d;
                        st = j;
                    }
                }
            }
        }
        g.swing_target = st;
        g.hold = st >= 0;
    };

    // 1. The walk back during a plot change.
    if (cleared_t >= 0) {
        WPt to = start_pos();
        // k runs from 0 at back_t0 to 1 when the change ends, and the 0.1 guards the division. The
        // path is a straight line that ignores trunks.
        double k = std::clamp((cleared_t - back_t0) / std::max(0.1, CLEAR_T + MOVE_T - back_t0), 0.0, 1.0);
        double e = ease(k, -1.6);
        ilya = {std::floor(back_from.x + (to.x - back_from.x) * e), std::floor(back_from.y + (to.y - back_from.y) * e)};
        double moved = dist(before, ilya);
        walk_dist += moved;
        // Taken from k, not from the distance moved, because the floored position can stay the
        // same for a frame and would make his walk flicker.
        walking = k < 1 && dist(back_from, to) > 2;
        if (walking && std::fabs(to.x - back_from.x) > 0.1) face = to.x > back_from.x ? 1 : -1;
        g.hold = false;
        g.swing_target = -1;
        g.ilya_pos = to_field(ilya);
        return;
    }
    // 2. Picking up.
    pick_up();
    // 3. Throwing at the river's edge.
    if (g.carry_n > 0 && ilya.y >= river_top(ilya.x) - 5) {
        throw_load();
        river_goal = false;
    }
    // 4. A direction takes over.
    if (auto d = direction()) {
        walk_to = {-1, -1};
        pile_goal = -1;
        river_goal = false;
        reached_pile_ = -1;
        g.ilya_target = -1;
        tap_go = false;
        step_by({d->x * maxd, d->y * maxd});
        // step_by() knows only about trunks; the field's edges and the bank are enforced here.
        ilya = clamp_walk(ilya);
        if (d->x > 0.1) face = 1;
        else if (d->x < -0.1) face = -1;
        finish(false);
        return;
    }
    // 5. A river or pile goal.
    if (pile_goal >= 0 && g.pile_index(pile_goal) < 0) pile_goal = -1;
    if (river_goal || pile_goal >= 0) {
        WPt goal;
        if (river_goal) goal = {river_x, river_top(river_x) - 2};
        else goal = to_world(g.piles[size_t(g.pile_index(pile_goal))].p);
        if (dist(ilya, goal) <= 1.5) {
            if (river_goal) {
                throw_load();
                river_goal = false;
            } else {
                // The goal is cleared on arrival, so this mark is what lets pick_up() take the
                // pile in the next frame although he stands still.
                reached_pile_ = pile_goal;
                pile_goal = -1;
            }
        } else {
            walk_toward(goal, maxd, true);
            if (dist(ilya, goal) <= 1.5) {
                if (river_goal) {
                    throw_load();
                    river_goal = false;
                } else {
                    reached_pile_ = pile_goal;
                    pile_goal = -1;
                }
            }
        }
        finish(false);
        return;
    }
    // 6. The target.
    int t = g.ilya_target;
    // Standing idle with no living target, he takes the nearest object already within reach. He
    // does not set out for anything farther by himself.
    if (!stands(t) && !was_walking_ && walk_to.x < 0) {
        t = -1;
        double best = 1e18;
        for (int j = 0; j < int(g.objs.size()); ++j) {
            if (!stands(j)) continue;
            double edge = dist(ilya, foot(j)) - radius(j);
            if (edge <= REACH && edge < best) {
                best = edge;
                t = j;
            }
        }
        g.ilya_target = t;
    }
    if (stands(t) && reach_dist(t)) {
        WPt f = foot(t);
        if (std::fabs(f.x - ilya.x) > 0.1) face = f.x > ilya.x ? 1 : -1;
        walk_to = {-1, -1};
    } else if (stands(t)) {
        WPt f = foot(t);
        double dx = ilya.x - f.x, dy = ilya.y - f.y;
        double l = std::hypot(dx, dy);
        // Standing exactly on the foot there is no direction to back off in, so he goes opposite
        // to where he faces.
        if (l <= 0) dx = -face, dy = 0, l = 1;
        // The goal lies 2 units inside the reach, more than the 1.5 at which he counts as arrived.
        // With radius 18 and a REACH of 10 it is 26 from the foot; stopping at 27.5 is still
        // within 28.
        double want = radius(t) + REACH - 2;
        WPt goal{f.x + dx / l * want, f.y + dy / l * want};
        goal.x = std::clamp(goal.x, EDGE, std::max(EDGE, view_w() - EDGE));
        if (dist(ilya, goal) > 1.5) walk_toward(goal, maxd, false);
        if (reach_dist(t) && std::fabs(f.x - ilya.x) > 0.1) face = f.x > ilya.x ? 1 : -1;
    } else if (walk_to.x >= 0) {
        if (dist(ilya, walk_to) <= 1.5) {
            walk_to = {-1, -1};
        } else {
            walk_toward(walk_to, maxd, false);
            if (dist(ilya, walk_to) <= 1.5) walk_to = {-1, -1};
        }
    } else {
        walk_to = {-1, -1};
    }
    finish(true);
}

// ---- camera ---------------------------------------------------------------------

void ThicketView::update_camera(double dt) {
    double want = std::clamp(ilya.y - view_h() * CAM_AT, cam_low(), 0.0);
    if (auto w = cam_wanted()) want = std::clamp(*w, cam_low(), 0.0);
    // Each frame closes a share of the gap, 10% at dt 0.02, and the cap at 1 prevents overshooting
    // in a long frame.
    cam += (want - cam) * std::min(1.0, 5.0 * dt);
    if (!std::isfinite(cam)) cam = 0;
}

// ---- the plot change ------------------------------------------------------------

void ThicketView::on_cleared(double b) {
    cleared_t = 0.0;
    bonus = b;
    cleared_plot = g.plot - 1;
    leavers.clear();
    for (size_t i = 0; i < g.haulers.size(); ++i) {
        Leaver l;
        l.h = g.haulers[i];
        // The place where the hauler was last shown is preferred, so he does not jump when he
        // turns into a leaver; the model's point is the fallback.
        l.at = i < haul_figs.size() && haul_figs[i].init ? haul_figs[i].last : to_world(g.haulers[i].p);
        l.face = 1;
        leavers.push_back(l);
    }
    back_from = ilya;
    back_t0 = BACK_T0;
    skip_first = false;
    map_walked = false;
    // With neither a record nor a giant the change starts directly at CLEAR_T, and the sum floats
    // over the moving field. Setting map_walked beforehand keeps update_change() from opening the
    // map.
    if (!g.clear_record && !g.clear_giant) {
        cleared_t = CLEAR_T;
        skip_first = true;
        map_walked = true;
        back_t0 = CLEAR_T;
        if (fx) {
            FxFloat f;
            f.text = "+" + Game::fmt(b);
            f.icon = "brevno";
            f.big = true;
            f.color = ui::UI::GOLD_T;
            f.size = 36;
            f.dur = 1.2;
            f.screen = true;
            f.at = {rect_.w / 2.0, 300.0};
            fx->add_float(f);
        }
    }
    walk_to = {-1, -1};
    pile_goal = -1;
    river_goal = false;
    reached_pile_ = -1;
    tap_go = false;
    g.hold = false;
    g.ilya_target = -1;
    g.swing_target = -1;
    // The stick stays held: its finger is still down, and once the new plot is
    // in he walks on with it.
    if (fx) fx->plot_change();
}

void ThicketView::update_change(double dt) {
    if (cleared_t < 0) return;
    cleared_t += dt;
    // The flag makes the signal go out once per change, although the condition on time holds for
    // many frames.
    if (!map_walked && cleared_t >= CLEAR_T) {
        map_walked = true;
        map_walk.emit(cleared_plot, g.plot);
    }
    if (cleared_t >= CLEAR_T + MOVE_T) end_change();
}

void ThicketView::end_change() {
    // This must come before start_pos(): the bank's height depends on plot_x(), which still counts
    // the old plot while cleared_t is not negative.
    cleared_t = -1;
    leavers.clear();
    old_objs.clear();
    walk_to = {-1, -1};
    intro_t = 0;
    ilya = start_pos();
    g.ilya_pos = to_field(ilya);
    for (size_t i = 0; i < figures.size() && i < g.crew.size(); ++i) {
        int row = g.crew[i].type;
        bool named = std::find(NAMED.begin(), NAMED.end(), row) != NAMED.end();
        // Only crew whose type is in NAMED are moved to Ilya, within 70 units to either side and 4
        // above the water.
        if (!named) continue;
        double x = ilya.x + view_rng.randf_range(-70.0, 70.0);
        x = std::clamp(x, EDGE, std::max(EDGE, view_w() - EDGE));
        figures[i].at = {x, river_top(x) - 4};
    }
}

void ThicketView::on_obj_down(int j) {
    if (cleared_t >= 0 || j < 0 || j >= int(g.objs.size())) return;
    const Obj& o = g.objs[size_t(j)];
    Fall f;
    f.look = art.look(o, g.zone());
    f.foot = foot(j);
    f.bush = o.kind == "куст";
    // A tree felled by Ilya topples the way he faces; others fall to a random side.
    bool his = j == g.ilya_target || j == g.swing_target || j == g.last_hit;
    f.dir = his ? face : (view_rng.randf() < 0.5 ? -1.0 : 1.0);
    falls.push_back(f);
    for (auto it = runners.begin(); it != runners.end();) {
        if (it->j == j) {
            it = runners.erase(it);
            if (fx) {
                FxFloat fl;
                fl.text = "Попался!";
                fl.color = ui::UI::GOLD_T;
                fl.size = 27;
                fl.dur = 1.4;
                fl.at = {f.foot.x, f.foot.y - 30};
                fx->add_float(fl);
            }
        } else {
            ++it;
        }
    }
    if (g.plot_felled()) {
        // Once the whole plot is down, the objects are copied along with their looks, so the copy
        // does not depend on what the model later does with its list or zone.
        old_objs.clear();
        old_objs.reserve(g.objs.size());
        for (const Obj& ob : g.objs) old_objs.push_back({ob, art.look(ob, g.zone())});
    }
}

void ThicketView::update_falls(double dt) {
    for (auto& f : falls) {
        f.t += dt;
        // A tree meets the ground a little after it starts to topple.
        if (!f.bush && !f.landed && f.t >= 0.55) {
            f.landed = true;
            play_sound(g, "tree_land", -3.0, 0.15);
        }
    }
    std::erase_if(falls, [](const Fall& f) { return f.t >= (f.bush ? 0.35 : 0.9); });
}

void ThicketView::shake(int j, double secs) {
    if (j < 0) return;
    if (shake_until.size() < g.objs.size()) shake_until.resize(g.objs.size(), -1);
    // The later end wins, so a short shake does not cut off a longer one.
    if (j < int(shake_until.size())) shake_until[size_t(j)] = std::max(shake_until[size_t(j)], clock + secs);
}

bool ThicketView::shaking(int j) const {
    return j >= 0 && j < int(shake_until.size()) && shake_until[size_t(j)] > clock;
}

// ---- speech and the map ---------------------------------------------------------

void ThicketView::say(const std::string& text, double delay, Speaker who, double dur) {
    if (talk) talk->say(text, delay, std::move(who), dur);
}

void ThicketView::make_map() {
    // Over everything of the field, the light button included: it covers the
    // field while open and takes every touch.
    map = make<MapView>(g, art);
    map->closed.connect([this] {
        map_shown = false;
        // intro_t also restarts in end_change(), but the map may still cover the field then.
        intro_t = 0;  // the plot's greeting again, now that the field is seen
    });
    map_open.connect([this] {
        map->open();
        map_shown = map->shown();
        map_opened = map->opened;
    });
    map_walk.connect([this](int from, int) {
        map->open_walk(from);
        map_shown = map->shown();
    });
}

// ---- the light button, resync ---------------------------------------------------

void ThicketView::toggle_light() {
    g.bright = !g.bright;
    // Recorded at once, so update() does not take this press for a change made by a loaded save.
    light_shown_ = g.bright;
    g.save_game();
    const std::string kind = g.bright ? "tab_on" : "tab";
    light_btn->looks[ui::Button::NORMAL] = ui::UI::frame(kind, 14);
    light_btn->looks[ui::Button::HOVER] = ui::UI::frame(kind == "tab" ? "tab" : "tab_on_hover", 14);
    light_btn->looks[ui::Button::PRESSED] = ui::UI::frame(kind == "tab" ? "tab_on" : "tab_on_press", 14);
    light_float(g.bright);
}

void ThicketView::light_float(bool on) {
    if (!fx) return;
    FxFloat f;
    f.text = on ? "Светло" : "Потёмки";
    f.color = ui::UI::GOLD_T;
    f.size = 24;
    f.dur = 1.4;
    f.rise = 0;
    f.screen = true;
    f.at = {rect_.w - LIGHT_RIGHT - LIGHT_BTN - 120.0, LIGHT_TOP + LIGHT_BTN / 2};
    fx->add_float(f);
}

void ThicketView::resync() {
    if (fx) fx->resync();
    if (hud) hud->resync();
    falls.clear();
    std::fill(shake_until.begin(), shake_until.end(), -1.0);
    runners.clear();
    leavers.clear();
    old_objs.clear();
    // A change caught midway is finished at once, which also puts Ilya at the start.
    if (cleared_t >= 0) end_change();
    bolt.reset();
    g.hold = false;
}

// ---- the frame ------------------------------------------------------------------

void ThicketView::update(double dt) {
    // A negative or non-finite step would spoil the clock and each sum built on it; the cap below
    // limits how far one slow frame can carry things.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    dt = std::min(dt, FRAME_MAX);
    clock += dt;
    if (light_shown_ != g.bright) {
        // A loaded save may have changed the setting behind the button's back.
        light_shown_ = g.bright;
        const std::string kind = g.bright ? "tab_on" : "tab";
        light_btn->looks[ui::Button::NORMAL] = ui::UI::frame(kind, 14);
        light_btn->looks[ui::Button::HOVER] = ui::UI::frame(g.bright ? "tab_on_hover" : "tab", 14);
        light_btn->looks[ui::Button::PRESSED] = ui::UI::frame(g.bright ? "tab_on_press" : "tab_on", 14);
    }
    if (map) {
        map->update(dt);
        map_shown = map->shown();
    }
    // A reveal holds the field still: only it, the sparks, the camera and the dusk go on.
    if (reveal) {
        update_reveal(dt);
        if (fx) fx->update(dt);
        update_camera(dt);
        update_dusk(dt);
        return;
    }
    // 1. Timers.
    swing_t += dt;
    intro_t += dt;
    if (!visible_in_tree()) {
        // A hidden view may not get the finger's release, and the stick would stay pushed when it
        // is shown again.
        stick_idx = -1;
        stick_moved = false;
    }
    // The list follows the number of objects, so an index into g.objs fits it as well.
    if (shake_until.size() != g.objs.size()) shake_until.resize(g.objs.size(), -1);
    // 2. The plot change.
    update_change(dt);
    // 3. The start position once there is a size.
    if (!placed && rect_.w >= P && rect_.h >= P) place_start();
    // 4. Gifts, Ilya, the crew, the effects and the forest's moments.
    if (placed && cleared_t < 0) take_gifts();
    if (placed) move_ilya(dt);
    // Set only after move_ilya(), which reads the previous frame's value in pick_up() and in its
    // choice of an idle target.
    was_walking_ = walking;
    update_falls(dt);
    update_scare(dt);
    update_crew(dt);
    update_haulers(dt);
    update_leavers(dt);
    update_bird(dt);
    update_groza(dt);
    if (bolt && clock - bolt->t0 > 1.4) bolt.reset();
    if (fx) fx->update(dt);
    if (talk) talk->update(dt);
    if (hud) hud->update(dt);
    // 5. Camera and dusk.
    update_camera(dt);
    update_dusk(dt);
}

void ThicketView::update_dusk(double dt) {
    if (!dusk) return;
    // The light setting overrides the plot's own dusk, and Dusk gets dt along with the wanted
    // level.
    double want = g.bright ? 0.0 : g.dusk(g.plot);
    dusk->shine(want, lights(), dt);
}

}  // namespace koren
