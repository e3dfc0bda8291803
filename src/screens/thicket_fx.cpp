// thicket_fx.cpp — the field's effect lists: what each signal of the model
// adds, how every entry moves and when it goes, and how they are drawn.
//
// Random choices use the effects' own cosmetic generator: the model's
// serves its rules alone. Everything moves in art pixels per
// second; floats rise in screen pixels per second, as they are read.
#include "screens/thicket_fx.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/tables/kiev.h"
#include "screens/thicket_view.h"
#include "services/sound_api.h"
#include "ui/font.h"

namespace koren {

namespace {

constexpr double PX = 3.0;  // screen pixels per art pixel

// The factor multiplies the colour's own alpha and is held to 0..1, so fades may pass values above
// 1 for "still solid": a chip with 0.6 s left passes 0.6 / 0.3 = 2 and is drawn at full strength.
plat::Color alpha_of(plat::Color c, double a) { return {c.r, c.g, c.b, float(c.a * std::clamp(a, 0.0, 1.0))}; }

double dist(WPt a, WPt b) { return std::hypot(a.x - b.x, a.y - b.y); }

const ui::PixelFont& face() {
    const auto& f = ui::UI::font();
    if (f) return *f;
    // Built on the first call that finds no UI font and kept from then on, so the returned
    // reference stays valid between calls.
    static const std::shared_ptr<ui::PixelFont> fb = ui::PixelFont::fallback();
    return *fb;
}

}  // namespace

// ---- making and ending ---------------------------------------------------------

FieldFx::FieldFx(Game& g, FxHost& host) : g_(g), host_(host), rng_(view_seed(g)) {
    // The handlers below turn each signal into entries on the effect lists; update() ages, moves
    // and drops those entries, and draw_world() and draw_screen() read them. The lambdas hold a
    // bare this, so the connections are kept in conns_ and must not outlive the object.
    conns_.push_back(g_.hit.connect([this](double d, bool h) { on_hit(d, h); }));
    conns_.push_back(g_.obj_down.connect([this](int j) { on_obj_down(j); }));
    conns_.push_back(g_.log_out.connect([this](int id, P p) { on_log_out(id, p); }));
    conns_.push_back(g_.delivered.connect([this](double a, P p) { on_delivered(a, p); }));
    conns_.push_back(g_.res_got.connect([this](std::string r, double a, P p) { on_res_got(r, a, p); }));
    conns_.push_back(g_.hero_up.connect([this](int l) { on_hero_up(l); }));
    conns_.push_back(g_.razzudis.connect([this] { on_razzudis(); }));
    conns_.push_back(g_.beauty_found.connect([this](std::string id, P p) { on_beauty_found(id, p); }));
    conns_.push_back(g_.groza_hit.connect([this](int j) { on_groza_hit(j); }));
}

FieldFx::~FieldFx() = default;  // the connections end themselves

// Forgets every running effect at once, without landing anything: flying pieces vanish with no
// sparks, and pending() is 0 for every pile afterwards. The clock and the random generator run on
// undisturbed.
void FieldFx::resync() {
    chip_list.clear();
    leaf_list.clear();
    flying.clear();
    floaters.clear();
    splashes.clear();
    spark_list.clear();
    arrows.clear();
    waves.clear();
    floats.clear();
    thrown_n = 0;
}

double FieldFx::rnd(double lo, double hi) { return rng_.randf_range(lo, hi); }

// ---- small bursts ---------------------------------------------------------------

void FieldFx::chips(WPt at, int n, ChipKind kind, bool big) {
    n = std::clamp(n, 0, 64);
    for (int i = 0; i < n; ++i) {
        Chip c;
        c.p = at;
        c.v = {rnd(-45, 45), rnd(-75, -25)};
        c.big = big;
        switch (kind) {
            case ChipKind::wood: c.c = i % 2 ? RING : CUT; break;
            case ChipKind::leaf: c.c = LEAF[size_t(rng_.randi_range(0, int(LEAF.size()) - 1))]; break;
            case ChipKind::dust:
                c.c = DUST;
                c.v = {rnd(-18, 18), rnd(-30, -10)};
                break;
            case ChipKind::fire: c.c = FIRE[size_t(i) % FIRE.size()]; break;
        }
        push(chip_list, c, MAX_CHIPS);
    }
}

void FieldFx::sparks(WPt at, int n, const std::vector<plat::Color>& colours, double speed_lo, double speed_hi,
                     double life_lo, double life_hi) {
    n = std::clamp(n, 0, 96);
    for (int i = 0; i < n; ++i) {
        Spark s;
        s.p = at;
        // Direction and speed are drawn separately, so the burst spreads evenly round the full
        // circle. Sparks get no gravity in update() and fly straight until their life ends.
        const double a = rnd(0, 2 * std::numbers::pi), v = rnd(speed_lo, speed_hi);
        s.v = {std::cos(a) * v, std::sin(a) * v};
        // Colours are dealt out in turn, so with three colours the fourth spark takes the first
        // again. An empty list falls back to one gold, which also keeps the modulo from dividing
        // by zero.
        s.c = colours.empty() ? ui::UI::GOLD_T : colours[size_t(i) % colours.size()];
        s.life = std::max(0.05, rnd(life_lo, life_hi));
        push(spark_list, s, MAX_SPARKS);
    }
}

void FieldFx::gold_sparks(WPt at, int n) {
    sparks(at, n, {GOLD.begin(), GOLD.end()}, 10, 40, 0.5, 1.0);
}

void FieldFx::rise(WPt at, plat::Color c, double speed, double life) {
    Spark s;
    s.p = at;
    // The sign of speed is ignored: 20 and -20 both climb at 20 art pixels per second.
    s.v = {0, -std::fabs(speed)};
    s.c = c;
    s.life = std::max(0.05, life);
    push(spark_list, s, MAX_SPARKS);
}

void FieldFx::arrow(WPt from, WPt to) {
    Arrow a;
    a.from = from;
    a.to = to;
    // Flight time follows the distance, with a floor of 0.15 s. The floor keeps a point-blank shot
    // visible and keeps draw_world() from dividing by a zero duration. When the time is up,
    // update() throws wood chips at the target.
    a.dur = std::max(0.15, dist(from, to) / ARROW_SPEED);
    push(arrows, a, MAX_ARROWS);
}

void FieldFx::wave(WPt at, double facing) {
    Wave w;
    w.p = at;
    // Facing is reduced to -1 or 1 because draw_world() multiplies the horizontal reach by it; a 0
    // would flatten the arcs into a vertical line, so it counts as facing right.
    w.facing = facing < 0 ? -1 : 1;
    push(waves, w, MAX_WAVES);
}

void FieldFx::add_float(const FxFloat& f) {
    Float e;
    e.f = f;
    // Written as a negated test so that a NaN duration gets the default too. With NaN, the age
    // test in update() would never come true and the float would stay on the list.
    if (!(e.f.dur > 0)) e.f.dur = 0.9;
    push(floats, e, MAX_FLOATS);
}

std::vector<plat::Color> FieldFx::leaf_palette(const std::string& look) {
    std::vector<plat::Color> pal;
    // Colours come from the art of this look when there are any, and the bright leaf tones are
    // added to them. Without art or without colours the built-in LEAF set stands in, so
    // leaf_burst() has something to pick from.
    if (ThicketArt* a = host_.art()) pal = a->colours(look, &rng_);
    if (pal.empty()) return {LEAF.begin(), LEAF.end()};
    pal.insert(pal.end(), LEAF_BRIGHT.begin(), LEAF_BRIGHT.end());
    return pal;
}

void FieldFx::leaf_burst(int j, int n) {
    const WPt ft = host_.foot(j);
    const auto rect = host_.sprite(j);
    // A missing sprite counts as 16 by 16, so the burst still has an area to start from.
    const double w = rect ? rect->w : 16, h = rect ? rect->h : 16;
    const auto pal = leaf_palette(host_.look(j));
    const WPt mid{ft.x, ft.y - h / 2};
    for (int i = 0; i < n; ++i) {
        Leaf l;
        // Leaves start spread over the crown instead of at one point: for a sprite 40 high,
        // between 6 and 34 above the foot and up to 35% of the width to either side.
        l.p = {ft.x + rnd(-0.35, 0.35) * w, ft.y - rnd(0.15, 0.85) * h};
        double dx = l.p.x - mid.x, dy = l.p.y - mid.y;
        double len = std::hypot(dx, dy);
        // A leaf that starts right at the middle has no outward direction, and dividing by its
        // length would spoil the velocity. It gets a random unit direction instead.
        if (len < 1e-6) {
            const double a = rnd(0, 2 * std::numbers::pi);
            dx = std::cos(a);
            dy = std::sin(a);
            len = 1;
        }
        const double v = rnd(55, 115);
        // The outward push has a separate upward kick of 60 to 130 on top, so leaves from the
        // lower half mostly get thrown up as well before they flutter down.
        l.v = {dx / len * v, dy / len * v - rnd(60, 130)};
        l.c = pal[size_t(rng_.randi_range(0, int(pal.size()) - 1))];
        l.phase = rnd(0, 2 * std::numbers::pi);
        l.big = rng_.randf() < 0.35;
        l.life = rnd(1.0, 1.8);
        push(leaf_list, l, MAX_LEAVES);
    }
}

// ---- log pieces ------------------------------------------------------------------

int FieldFx::pending(int pile_id) const {
    int n = 0;
    for (const Flying& f : flying)
        if (f.pile == pile_id) ++n;
    return n;
}

WPt FieldFx::stack_point() const {
    const WPt il = host_.ilya();
    // The carried stack sits 3 art pixels behind the hero, on the side away from where he faces,
    // at 55% of head height: with a head height of 40 that is 22 above his feet.
    return {il.x - 3 * host_.face(), il.y - 0.55 * host_.head_up()};
}

WPt FieldFx::pile_top(int pile_id) const {
    const int i = g_.pile_index(pile_id);
    // A pile that is no longer in the model has no place of its own, so the hero's position serves
    // as the target and the piece still has somewhere to fly.
    if (i < 0) return host_.ilya();
    const Pile& pl = g_.piles[size_t(i)];
    const WPt at = host_.world(pl.p);
    // The top of the pile's picture as it stands now.
    double up = 4;
    if (ThicketArt* a = host_.art()) {
        // The picture steps up with the pile: 3 logs use pile3, 4 use pile6, 10 use pile10, and
        // anything above 10 uses pile15. These steps have to agree with the ones used where the
        // pile itself is drawn, or pieces land above or below its top.
        const char* name = pl.n <= 3 ? "pile3" : pl.n <= 6 ? "pile6" : pl.n <= 10 ? "pile10" : "pile15";
        const ArtEntry& e = a->at(name);
        if (e.ok()) up = std::max(2.0, e.base_y - 1);
    }
    return {at.x, at.y - up};
}

void FieldFx::picked(int pile_id, WPt from, int pieces) {
    (void)pile_id;
    const int n = std::clamp(pieces, 0, PICK_MAX);
    for (int i = 0; i < n; ++i) {
        Flying f;
        f.from = {from.x + rnd(-2, 2), from.y - 2};
        f.to = stack_point();
        // The hero may walk on while the piece is in the air, so update() moves the target to the
        // current stack point each frame. The target set here is just the first one.
        f.to_stack = true;
        f.arc = 10;
        f.dur = PICK_T;
        // A negative age is a delay: piece 3 starts at -0.12 and is neither drawn nor moved along
        // until its age reaches 0. Pieces therefore leave one after another, and each still gets
        // its full flight time.
        f.t = -0.04 * i;
        push(flying, f, MAX_FLYING);
    }
}

void FieldFx::thrown(int pieces) {
    // The whole count is kept for on_delivered(), even when more pieces are thrown than THROW_MAX
    // lets fly on screen.
    thrown_n = std::max(0, pieces);
    const WPt from = stack_point();
    const double x = host_.ilya().x;
    const int n = std::min(thrown_n, THROW_MAX);
    for (int i = 0; i < n; ++i) {
        const double tx = x + rnd(-6, 6);
        // The river is asked at each piece's own x, since its centre line can differ along the
        // way; the piece then lands within 3 art pixels of that centre.
        const auto [centre, half] = host_.band(tx);
        (void)half;
        Flying f;
        f.from = {from.x + rnd(-2, 2), from.y - rnd(0, 6)};
        f.to = {tx, centre + rnd(-3, 3)};
        f.arc = 14;
        f.dur = THROW_T;
        f.t = -0.04 * i;
        push(flying, f, MAX_FLYING);
    }
}

void FieldFx::plot_change() {
    const WPt il = host_.ilya();
    // World coordinates of the view's top left corner: x takes no camera offset, while y has to
    // include the camera. The target is fixed at the start, so later camera movement doesn't shift
    // it.
    const WPt corner{4, host_.cam() + 4};
    for (int i = 0; i < CHANGE_PIECES; ++i) {
        Flying f;
        f.from = {il.x + rnd(-8, 8), il.y - rnd(4, 20)};
        f.to = {corner.x + rnd(0, 6), corner.y + rnd(0, 6)};
        f.arc = 30;
        f.dur = 0.6;
        f.t = -0.08 * i;
        push(flying, f, MAX_FLYING);
    }
}

void FieldFx::land(const Flying& f) {
    // The gold flag was stored when the piece set out, so landing needs nothing from the model,
    // where the object it came from may have changed.
    if (f.gold) gold_sparks(f.to, 10);
}

// ---- signal answers ------------------------------------------------------------------

void FieldFx::on_hit(double dmg, bool by_hand) {
    // The signal carries only the damage; which object was struck is read from last_hit, so the
    // model must have set it before emitting. The range check covers a field without such an
    // object.
    const int j = g_.last_hit;
    if (j < 0 || j >= int(g_.objs.size())) return;
    host_.shake(j, 0.25);
    const Obj& o = g_.objs[size_t(j)];
    const WPt ft = host_.foot(j);
    const auto rect = host_.sprite(j);
    const bool bush = o.kind == "куст";
    const double h = rect ? rect->h : 20;
    // Bushes are struck at 45% of their height, other objects at 30% but no higher than 12, within
    // reach of the axe: a sprite 60 high gives 18, which is cut to 12.
    const WPt at{ft.x, ft.y - (bush ? h * 0.45 : std::min(12.0, h * 0.3))};
    if (g_.raz_on()) {
        // The meter's blows throw sparks of fire, a third of them big.
        for (int i = 0; i < 6; ++i) chips(at, 1, ChipKind::fire, i % 3 == 0);
    } else {
        chips(at, 6, bush ? ChipKind::leaf : ChipKind::wood);
    }
    FxFloat f;
    f.text = "-" + Game::fmt(dmg);
    f.big = by_hand;
    f.size = by_hand ? 27 : 18;
    f.color = ui::UI::TEXT;
    f.at = {ft.x - 40 / PX + rnd(-10, 10) / PX, ft.y - 100 / PX + rnd(-10, 10) / PX};
    // Numbers that would cover one another climb above it instead.
    for (int guard = 0; guard < int(MAX_FLOATS); ++guard) {
        bool moved = false;
        for (const Float& e : floats) {
            if (!e.f.icon.empty() || e.f.screen) continue;
            const WPt p = float_at(e);
            if (std::abs(p.x - f.at.x) < 160 / PX && std::abs(p.y - f.at.y) < 36 / PX) {
                f.at.y = p.y - 36 / PX;
                moved = true;
            }
        }
        if (!moved) break;
    }
    add_float(f);
}

void FieldFx::on_obj_down(int j) {
    // Once the cleared timer has started, falling objects add no bursts of their own; on_log_out()
    // holds to the same rule.
    if (host_.cleared_t() >= 0) return;
    if (j < 0 || j >= int(g_.objs.size())) return;
    const Obj& o = g_.objs[size_t(j)];
    const WPt ft = host_.foot(j);
    const auto rect = host_.sprite(j);
    const double h = rect ? rect->h : 20;
    if (o.gold) gold_sparks({ft.x, ft.y - h / 2}, 36);
    const bool bush = o.kind == "куст";
    const bool tree = o.kind == "молодняк" || o.kind == "дерево" || o.kind == "большое";
    if (bush) leaf_burst(j, 26);
    else if (tree && o.res.empty()) leaf_burst(j, 14);
    if (!bush) chips({ft.x, ft.y - 4}, 14, ChipKind::leaf);
}

void FieldFx::on_log_out(int pile_id, P from) {
    if (host_.cleared_t() >= 0) return;
    bool gold = false;
    for (const Obj& o : g_.objs)
        if (o.p == from && o.gold) gold = true;
    const WPt at = host_.world(from);
    Flying f;
    f.from = {at.x + rnd(-3, 3), at.y - 12};
    f.to = pile_top(pile_id);
    f.arc = 16;
    f.dur = POP_T;
    f.pile = pile_id;
    f.gold = gold;
    push(flying, f, MAX_FLYING);
}

void FieldFx::on_delivered(double amount, P at) {
    WPt p = host_.world(at);
    // Keeps the splash on the water: y grows downwards, so the larger value lies at least 6 art
    // pixels below the river's upper edge even when the delivery point is on the bank.
    p.y = std::max(p.y, host_.river_top(p.x) + 6);
    push(splashes, Splash{p, 0}, MAX_SPLASHES);

    FxFloat f;
    f.text = "+" + Game::fmt(amount);
    f.icon = "brevno";
    f.color = ui::UI::GOLD_T;
    f.size = 30;
    f.dur = 1.6;
    int young = 0;
    // Labels with an icon younger than 0.8 s push the new one up by 24 art pixels each. With two
    // of them the offset is 5 - 48 = -43, so it appears 43 above the splash point and not over the
    // others.
    for (const Float& e : floats)
        if (!e.f.icon.empty() && e.t < 0.8) ++young;
    f.at = {p.x + 90 / PX, p.y + 15 / PX - young * 72 / PX};
    add_float(f);

    // Shows as many logs as thrown() noted just before, up to FLOAT_MAX; a delivery with no noted
    // throw shows 4. The count is then cleared so that a second delivery cannot use it again.
    const int n = std::clamp(thrown_n > 0 ? thrown_n : 4, 1, FLOAT_MAX);
    thrown_n = 0;
    for (int i = 0; i < n; ++i) {
        Floater fl;
        fl.p = {p.x + rnd(-10, 10), p.y};
        fl.f = rnd(-0.45, 0.45);
        fl.speed = rnd(10, 18);
        fl.phase = rnd(0, 2 * std::numbers::pi);
        // The logs wait below zero age before they appear and drift: the first for 0.35 s, the
        // third for 0.43 s. That leaves time for the thrown pieces and the splash to be seen
        // first.
        fl.t = -(0.35 + 0.04 * i);
        push(floaters, fl, MAX_FLOATERS);
    }
}

void FieldFx::on_res_got(const std::string& r, double amount, P at) {
    const WPt p = host_.world(at);
    // The height of the object on that cell places the sparks and the label; 30 stands in when no
    // object or no sprite is found.
    double h = 30;
    for (int j = 0; j < int(g_.objs.size()); ++j)
        if (g_.objs[size_t(j)].p == at)
            if (auto rect = host_.sprite(j)) h = rect->h;
    gold_sparks({p.x, p.y - h * 0.6}, 14);
    std::string icon;
    // A resource without a row in the table keeps an empty icon name, and draw_screen() then shows
    // its text without icon or plate.
    for (const StockRow& s : RES_ICON)
        if (r == s.name) icon = s.icon;
    FxFloat f;
    f.text = r + " +" + Game::fmt(amount);
    f.icon = icon;
    f.color = ui::UI::GOLD_T;
    f.size = 27;
    f.dur = 2.2;
    f.rise = 35;
    f.at = {p.x, p.y - h - 4};
    add_float(f);
}

void FieldFx::on_hero_up(int level) {
    const WPt il = host_.ilya();
    const WPt head{il.x, il.y - host_.head_up() - 8};
    FxFloat f;
    f.text = "Богатырь " + std::to_string(level) + "!";
    f.icon = "silushka";
    f.color = ui::UI::GOLD_T;
    f.size = 30;
    f.dur = 1.8;
    f.at = head;
    add_float(f);
    gold_sparks(head, 18);
}

void FieldFx::on_razzudis() {
    // The sound manager answers the same signal with the same sound: inside
    // one gap the two are heard once.
    play_sound(g_, "reward");
    const WPt il = host_.ilya();
    FxFloat f;
    f.text = "Раззудись, плечо!";
    f.icon = "topor";
    f.color = FIRE[0];
    f.size = 30;
    f.dur = 1.8;
    f.at = {il.x, il.y - host_.head_up() - 8};
    add_float(f);
    sparks({il.x, il.y - host_.head_up() / 2}, 24, {FIRE.begin(), FIRE.end()}, 20, 60, 0.5, 1.0);
}

void FieldFx::on_beauty_found(const std::string& id, P at) {
    (void)id;
    const WPt p = host_.world(at);
    gold_sparks({p.x, p.y - 24}, 30);
}

void FieldFx::on_groza_hit(int j) {
    if (j < 0 || j >= int(g_.objs.size())) return;
    host_.shake(j, 0.6);
    const WPt ft = host_.foot(j);
    sparks({ft.x, ft.y - 24}, 30, {STORM.begin(), STORM.end()}, 15, 60, 0.5, 1.0);
}

// ---- the frame ---------------------------------------------------------------------

WPt FieldFx::float_at(const Float& e) const {
    // Rising is counted in screen pixels; a world float's point is in art pixels.
    const double up = e.f.rise * e.t;
    return {e.f.at.x, e.f.at.y - (e.f.screen ? up : up / PX)};
}

void FieldFx::update(double dt) {
    // A NaN, infinite or negative step would spread into every position and age, so it counts as
    // no time passing.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    clock += dt;
    // A throw's delivery follows it at once; a throw that delivered nothing
    // must not lend its count to the next hauler's.
    thrown_n = 0;

    for (Chip& c : chip_list) {
        c.t += dt;
        // Speed changes before position, so gravity already acts in the chip's first frame.
        c.v.y += CHIP_G * dt;
        c.p.x += c.v.x * dt;
        c.p.y += c.v.y * dt;
    }
    std::erase_if(chip_list, [](const Chip& c) { return c.t >= CHIP_T; });

    // Sideways speed loses 1.6 times dt of itself each step: at 0.02 s that is 3.2%. The cap of 1
    // makes a very long step stop the leaf instead of throwing it backwards.
    const double damp = std::min(1.0, 1.6 * dt);
    for (Leaf& l : leaf_list) {
        l.t += dt;
        // The limit applies to falling only. Upward speeds are negative and pass through, so the
        // burst's kick is kept while the leaf later settles at LEAF_FALL.
        l.v.y = std::min(l.v.y + LEAF_G * dt, LEAF_FALL);
        l.v.x -= l.v.x * damp;
        l.p.x += (l.v.x + 14 * std::sin(7 * l.t + l.phase)) * dt;
        l.p.y += l.v.y * dt;
    }
    std::erase_if(leaf_list, [](const Leaf& l) { return l.t >= l.life; });

    const WPt stack = stack_point();
    // Landed pieces are copied out before the erase, then answered once the list is settled. Their
    // sparks join spark_list ahead of its own loop below and so already move in this frame, while
    // the chips from arrows, made after the chip loop, wait for the next.
    std::vector<Flying> landed;
    for (Flying& f : flying) {
        f.t += dt;
        if (f.to_stack) f.to = stack;
        if (f.t >= f.dur) landed.push_back(f);
    }
    std::erase_if(flying, [](const Flying& f) { return f.t >= f.dur; });
    for (const Flying& f : landed) land(f);

    // The margin of 30 art pixels lets a log drift fully out of sight before it is dropped.
    const double right = host_.view_w() + 30;
    for (Floater& f : floaters) {
        f.t += dt;
        if (f.t > 0) f.p.x += f.speed * dt;
    }
    std::erase_if(floaters, [right](const Floater& f) { return f.t >= FLOAT_T || f.p.x > right; });

    for (Splash& s : splashes) s.t += dt;
    std::erase_if(splashes, [](const Splash& s) { return s.t >= SPLASH_T; });

    for (Spark& s : spark_list) {
        s.t += dt;
        s.p.x += s.v.x * dt;
        s.p.y += s.v.y * dt;
    }
    std::erase_if(spark_list, [](const Spark& s) { return s.t >= s.life; });

    std::vector<WPt> hits;
    for (Arrow& a : arrows) {
        a.t += dt;
        if (a.t >= a.dur) hits.push_back(a.to);
    }
    std::erase_if(arrows, [](const Arrow& a) { return a.t >= a.dur; });
    for (const WPt& p : hits) chips(p, 3, ChipKind::wood);

    for (Wave& w : waves) w.t += dt;
    std::erase_if(waves, [](const Wave& w) { return w.t >= WAVE_T; });

    for (Float& f : floats) f.t += dt;
    std::erase_if(floats, [](const Float& f) { return f.t >= f.f.dur; });
}

// ---- drawing -------------------------------------------------------------------------

void FieldFx::draw_log(plat::Renderer& r, WPt at, float alpha) {
    ThicketArt* a = host_.art();
    const ArtEntry* e = a ? a->find("log2") : nullptr;
    plat::Texture t = e && e->ok() ? a->still(r, *e) : plat::Texture{};
    // Positions are floored to whole art pixels so the picture doesn't blur or shimmer as it
    // moves, and the base point is subtracted because the given point marks the log's base, not
    // its corner.
    if (t) {
        r.draw(t, ui::Rect{0, 0, float(t.w()), float(t.h())},
               ui::Rect{float(std::floor(at.x - e->base_x)), float(std::floor(at.y - e->base_y)), float(e->w),
                        float(e->h)},
               plat::Color{1, 1, 1, alpha});
        return;
    }
    // No picture: a plain little log.
    r.rect({float(std::floor(at.x - 3)), float(std::floor(at.y - 2)), 6, 2}, alpha_of(RING, alpha));
    r.rect({float(std::floor(at.x + 2)), float(std::floor(at.y - 2)), 1, 2}, alpha_of(CUT, alpha));
}

void FieldFx::draw_world(plat::Renderer& r, WorldLayer layer) {
    if (layer != WorldLayer::effects) return;
    const plat::Color white{1, 1, 1, 1};

    // Plain shapes first, in one run of the renderer's own texture.
    for (const Arrow& a : arrows) {
        const double k = std::clamp(a.t / a.dur, 0.0, 1.0);
        const WPt p{a.from.x + (a.to.x - a.from.x) * k, a.from.y + (a.to.y - a.from.y) * k};
        // The lower bound covers an arrow whose ends coincide: its direction becomes zero and it
        // is drawn as a dot instead of dividing by zero.
        const double len = std::max(1e-6, dist(a.from, a.to));
        const double ux = (a.to.x - a.from.x) / len, uy = (a.to.y - a.from.y) / len;
        r.line(float(p.x - ux * 6), float(p.y - uy * 6), float(p.x), float(p.y), 1, plat::Color::hex(0x8a6a44));
        r.rect({float(std::floor(p.x)), float(std::floor(p.y)), 1, 1}, plat::Color::hex(0xd8dce0));
        r.rect({float(std::floor(p.x - ux * 6)), float(std::floor(p.y - uy * 6)), 1, 1}, white);
    }
    for (const Wave& w : waves) {
        const double k = w.t / WAVE_T;
        const float a = float(1 - k);
        for (int ring = 0; ring < 3; ++ring) {
            // Three arcs grow together, 5 apart, each made of seven dots within 0.84 radians of
            // the facing. Halfway through, the radii are 3 + 11 = 14, 19 and 24, and the outer
            // arcs are fainter.
            const double rad = 3 + 22 * k + ring * 5;
            for (int s = -3; s <= 3; ++s) {
                const double ang = s * 0.28;
                const double x = w.p.x + w.facing * std::cos(ang) * rad, y = w.p.y + std::sin(ang) * rad;
                r.rect({float(std::floor(x)), float(std::floor(y)), 1, 1}, alpha_of(white, a * (0.8 - 0.2 * ring)));
            }
        }
    }
    for (const Chip& c : chip_list) {
        const double left = CHIP_T - c.t;
        r.rect({float(std::floor(c.p.x)), float(std::floor(c.p.y)), c.big ? 2.0f : 1.0f, 1},
               alpha_of(c.c, left / 0.3));
    }
    for (const Leaf& l : leaf_list) {
        const double a = std::min(1.0, (l.life - l.t) / 0.35);
        const float x = float(std::floor(l.p.x)), y = float(std::floor(l.p.y));
        // It flips as it flutters: lying, then on edge.
        const bool flat = std::sin(9 * l.t + l.phase) > 0;
        r.rect({x + 1, y + 3, 2, 1}, alpha_of(plat::Color{0.05f, 0.08f, 0.04f, 1}, 0.25 * a));
        if (flat) r.rect({x, y, l.big ? 3.0f : 2.0f, 1}, alpha_of(l.c, a));
        else r.rect({x, y, 1, l.big ? 2.0f : 1.0f}, alpha_of(l.c, a));
        if (l.big && flat) r.rect({x + 1, y - 1, 1, 1}, alpha_of(l.c, a));
    }
    for (const Spark& s : spark_list) {
        const double a = std::min(1.0, (s.life - s.t) / 0.25);
        r.rect({float(std::floor(s.p.x)), float(std::floor(s.p.y)), 1, 1}, alpha_of(s.c, a));
    }

    // The logs on the water, then the splashes, then the pieces in the air.
    for (const Floater& f : floaters) {
        if (f.t < 0) continue;
        const auto [centre, half] = host_.band(f.p.x);
        // The log's place across the river is a share of its width, from -0.45 to 0.45, so it
        // follows the bends and narrows with the banks. With a half-width of 10, a share of 0.45
        // lies 9 from the centre, plus a small bob.
        const double y = centre + f.f * 2 * half + 0.8 * std::sin(3 * f.t + f.phase);
        const float a = float(std::clamp(FLOAT_T - f.t, 0.0, 1.0));
        draw_log(r, {f.p.x, y}, a);
        // Now and then the sun catches it.
        if (std::fmod(f.t + f.phase, 2.3) < 0.18)
            r.rect({float(std::floor(f.p.x)), float(std::floor(y - 2)), 1, 1}, alpha_of(white, a));
    }
    for (const Splash& s : splashes) {
        const double k = s.t / SPLASH_T;
        // Eight dots on a flattened ring that looks as if it lay on the water: halfway through it
        // is 7 wide and 2.8 high from the centre.
        const double rx = 2 + 10 * k, ry = rx * 0.4;
        for (int i = 0; i < 8; ++i) {
            const double ang = i * std::numbers::pi / 4;
            r.rect({float(std::floor(s.p.x + std::cos(ang) * rx)), float(std::floor(s.p.y + std::sin(ang) * ry)), 1,
                    1},
                   alpha_of(white, 1 - k));
        }
    }
    for (const Flying& f : flying) {
        if (f.t < 0) continue;
        const double k = std::clamp(f.t / f.dur, 0.0, 1.0);
        const WPt p{f.from.x + (f.to.x - f.from.x) * k,
                    f.from.y + (f.to.y - f.from.y) * k - f.arc * std::sin(std::numbers::pi * k)};
        draw_log(r, p, 1);
    }
}

void FieldFx::draw_screen(plat::Renderer& r) {
    const double cam = host_.cam();
    const double sw = host_.view_w() * PX;
    const ui::PixelFont& fnt = face();
    // Laid out first, then drawn in three runs (plates, icons, texts), so the
    // texts of all floats go out together from the font's one texture.
    struct Shown { const Float* e; float a; int size; double left, top, tw, th, icon, gap; };
    std::vector<Shown> shown;
    shown.reserve(floats.size());
    for (const Float& e : floats) {
        const FxFloat& f = e.f;
        const WPt at = float_at(e);
        const double x = f.screen ? at.x : PX * at.x;
        // The camera is rounded to whole screen pixels before it is subtracted, so its fractions
        // don't make the texts tremble against the field.
        const double y = f.screen ? at.y : PX * at.y - std::round(PX * cam);
        const float a = float(std::clamp((f.dur - e.t) / FLOAT_FADE, 0.0, 1.0));
        if (a <= 0) continue;
        Shown s{&e, a, ui::UI::fs(f.size), 0, 0, 0, 0, 0, 0};
        s.tw = fnt.width(f.text, s.size);
        s.th = fnt.line_height(s.size);
        // Icons grow in whole steps to keep their pixels square: a laid-out size of 27 gives 14 *
        // 3 = 42, and sizes below 9 keep 14.
        s.icon = f.icon.empty() ? 0 : 14.0 * std::max(1, s.size / 9);
        s.gap = f.icon.empty() ? 0 : 6;
        const double w = s.icon + s.gap + s.tw;
        // Centres icon, gap and text together on x, then snaps to the art pixel grid: x = 100 and
        // w = 53 give 73.5, which becomes 72.
        s.left = std::floor((x - w / 2) / PX) * PX;
        // Keeps the float 6 pixels inside the view. The inner max matters when the text is wider
        // than the view: the upper limit would otherwise fall below the lower one, which
        // std::clamp doesn't allow. Then the left edge wins.
        if (sw > 0) s.left = std::clamp(s.left, 6.0, std::max(6.0, sw - 6 - w));
        s.top = std::floor((y - s.th / 2) / PX) * PX;
        shown.push_back(s);
    }
    for (const Shown& s : shown) {
        if (s.icon <= 0) continue;
        // A float with an icon sits on a dark plate.
        const double ph = std::max(s.th, s.icon) + 12;
        r.rect({float(s.left - 6), float(s.top + s.th / 2 - ph / 2), float(s.icon + s.gap + s.tw + 12), float(ph)},
               alpha_of(ui::UI::OUT, 0.72 * s.a));
    }
    ui::Canvas c{r};
    size_t nl = 0, ni = 0;
    for (const Shown& s : shown) {
        if (s.icon <= 0) continue;
        // Image boxes are kept between frames and handed out in order, so a box may have shown
        // another icon last time. Everything that depends on the float is therefore set again on
        // each use; the labels below work the same way.
        if (ni == icons_.size()) icons_.push_back(ui::UI::icon(s.e->f.icon));
        ui::ImageBox* b = icons_[ni++].get();
        b->path = ui::UI::icon_path(s.e->f.icon);
        b->stretch = ui::Stretch::keep;
        b->natural = float(std::max(1, s.size / 9));
        c.mod = {1, 1, 1, s.a};
        b->measure_tree();
        b->layout_tree({float(s.left), float(s.top + s.th / 2 - s.icon / 2), float(s.icon), float(s.icon)});
        b->draw_tree(c);
    }
    for (const Shown& s : shown) {
        const FxFloat& f = s.e->f;
        if (nl == labels_.size()) labels_.push_back(ui::UI::text("", f.size, f.color));
        ui::Label* l = labels_[nl++].get();
        l->text = f.text;
        l->size = s.size;
        l->color = f.color;
        l->outline = ui::UI::OUT;
        l->outline_px = ui::UI::outline_for(f.size);
        c.mod = {1, 1, 1, s.a};
        l->measure_tree();
        l->layout_tree({float(s.left + s.icon + s.gap), float(s.top), float(s.tw), float(s.th)});
        l->draw_tree(c);
    }
}

// ---- the field's effects ----------------------------------------------------------------

namespace {

// The effects as the field builds them: its geometry read straight from the view.
class ViewHost : public FxHost {
public:
    // Keeps a reference and reads the view at each call, so effects follow the hero and camera as
    // they are now. The view must outlive this object.
    explicit ViewHost(ThicketView& v) : v_(v) {}
    WPt world(P p) const override { return v_.to_world(p); }
    WPt foot(int j) const override { return v_.foot(j); }
    std::optional<ui::Rect> sprite(int j) const override { return v_.sprite_rect(j); }
    std::string look(int j) const override { return v_.look_of(j); }
    WPt ilya() const override { return v_.ilya; }
    double face() const override { return v_.face; }
    double head_up() const override { return v_.head_up; }
    double cam() const override { return v_.cam; }
    double view_w() const override { return v_.view_w(); }
    double river_top(double x) const override { return v_.river_top(x); }
    std::pair<double, double> band(double x) const override {
        const auto b = v_.river_band(x);
        return {b.centre, b.half};
    }
    double cleared_t() const override { return v_.cleared_t; }
    void shake(int j, double secs) override { v_.shake(j, secs); }
    ThicketArt* art() const override { return &v_.art; }

private:
    ThicketView& v_;
};

class ViewFx : public FieldFx {
public:
    // The base is built first and takes its reference while the parameter still owns the host.
    // Moving the pointer afterwards doesn't move the host itself, so that reference stays good.
    ViewFx(std::unique_ptr<ViewHost> host, Game& g) : FieldFx(g, *host), host_(std::move(host)) {}

private:
    // Goes before the base's destructor, whose connections end themselves.
    std::unique_ptr<ViewHost> host_;
};

}  // namespace

std::unique_ptr<ThicketFx> make_thicket_fx(ThicketView& view, Game& g) {
    auto host = std::make_unique<ViewHost>(view);
    return std::make_unique<ViewFx>(std::move(host), g);
}

}  // namespace koren
