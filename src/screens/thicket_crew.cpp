// thicket_crew.cpp — the crew figures and haulers on the field, and the
// scare in which the trees run from Ilya.
//
// The model decides who chops what; the field only gives the units bodies.
// Two marks flow back: crew_seen every frame (the field is being shown) and
// a unit's going while its figure walks, which is how walking crew stop
// chopping. Figures pair with the model's units by position in its list.
#include <algorithm>
#include <cmath>

#include "core/tables/crew.h"
#include "core/tables/forest.h"
#include "screens/thicket_crew.h"
#include "screens/thicket_lines.h"
#include "screens/thicket_view.h"
#include "services/sound_api.h"
#include "ui/ui.h"

namespace koren {

namespace {

double dist(WPt a, WPt b) { return std::hypot(a.x - b.x, a.y - b.y); }
double frac(double x) { return x - std::floor(x); }

}  // namespace

// The row number is the index into the table, so the order of the lines must match the crew table.
// A row outside 0..HELPERS_N-1 gives the empty look, with speed 0 and no animation names, so
// callers need no range check of their own.
const CrewLook& crew_look(int row) {
    static const CrewLook rows[HELPERS_N] = {
        // speed  work            walk                stride
        {85.0,  "th_dyatel",     "th_dyatel_fly",      0.0},
        {45.0,  "th_bobr",       "th_bobr_walk",       4.0},
        {120.0, "th_alesha",     "th_alesha_walk",    12.0},
        {0.0,   "",              "",                   0.0},
        {55.0,  "th_volkh",      "th_volkh_walk",      6.0},
        {28.0,  "th_dobrynya",   "th_dobrynya_walk",   6.0},
        {60.0,  "th_nastasya",   "th_nastasya_walk",   6.0},
        {35.0,  "th_svyatogor",  "th_svyatogor_walk",  6.0},
        {60.0,  "th_solovey",    "th_solovey_walk",    6.0},
    };
    static const CrewLook none{};
    return row >= 0 && row < HELPERS_N ? rows[row] : none;
}

void ThicketView::update_crew(double dt) {
    const double vw = view_w();
    const FieldRect f = field();
    // 1. Figures for the units, paired by position.
    if (figures.size() > g.crew.size()) figures.resize(g.crew.size());
    // A figure's index is its unit's index, so the next missing figure takes its type from the
    // unit at figures.size(). Shrinking above and growing here leave both lists equally long,
    // which the loops below rely on when they index g.crew, slot and figures with the same i.
    while (figures.size() < g.crew.size()) {
        Figure fig;
        int row = g.crew[figures.size()].type;
        fig.row = row;
        double x = view_rng.randf_range(0.2, 0.8) * vw;
        // Named crew start 10 px below the near edge of the field and walk in from there; the
        // others start 12 px above the top of the view. Both heights are world coordinates, which
        // is why the second one is measured from cam.
        fig.at = {x, crew_named(row) ? f.y + f.h + 10 : cam - 12};
        fig.act = view_rng.randf_range(0.0, 4.0);
        fig.ground = fig.at.y;
        figures.push_back(fig);
    }
    g.crew_seen = g.now;

    // 2. Crowding at a tree: slots in crew order.
    std::vector<int> count(g.objs.size(), 0);
    // A unit whose target does not stand keeps slot 0 and takes no place from the others. Units on
    // the same tree are numbered in list order from 0.
    std::vector<int> slot(g.crew.size(), 0);
    for (size_t i = 0; i < g.crew.size(); ++i) {
        int t = g.crew[i].target;
        if (stands(t)) slot[i] = count[size_t(t)]++;
    }

    const bool felled = g.plot_felled();
    for (size_t i = 0; i < figures.size(); ++i) {
        Figure& fig = figures[i];
        CrewUnit& u = g.crew[i];
        const CrewLook& cl = crew_look(u.type);
        const int sl = slot[i];
        // Slots fill in pairs, right side first: slots 0 and 1 are rank 0 right and left, slots 2
        // and 3 are rank 1 right and left. The third unit at a tree therefore has slot 2, rank 1,
        // side +1.
        const int rank = sl / 2;
        const int side = sl % 2 == 0 ? 1 : -1;
        // 3. A new row (or another kind of unit) starts the figure afresh.
        if (fig.row != u.type || fig.rank != rank) {
            fig.row = u.type;
            fig.rank = rank;
            // A random start within the animation keeps units that begin together from striking in
            // step.
            fig.act = view_rng.randf_range(0.0, 4.0);
            fig.dist = 0;
            fig.k = 0;
            fig.last_frame = -1;
        }
        fig.slot = sl;
        fig.side = side;
        const bool pecker = u.type == 0;
        const WPt before = fig.at;
        bool walk = false;
        bool working = false;
        const int t = u.target;
        // While a plot change runs (cleared_t >= 0) a standing target counts for nothing, so no
        // figure walks to a tree of the next plot before the change is over.
        if (!stands(t) || cleared_t >= 0) {
            // 4. Nothing to chop.
            if (felled && cleared_t < 0) {
                if (pecker) {
                    // The woodpecker climbs at 1.3 times its speed, 110.5 px/s for 85, and stops
                    // rising WALL_SHOW + 40 above the far edge. Its sideways drift of 26 px/s goes
                    // on in the direction it faces.
                    double top = f.y - WALL_SHOW - 40;
                    fig.at.y = std::max(top, fig.at.y - 1.3 * cl.speed * dt);
                    fig.at.x += 26.0 * fig.face * dt;
                    fig.away = true;
                } else {
                    // The others leave by the nearer side and wait 40 px outside the view. The
                    // last step lands exactly on the goal, so the figure does not swing to and fro
                    // around it.
                    double to = fig.at.x < vw / 2 ? -40.0 : vw + 40.0;
                    double s = 1.6 * cl.speed * dt;
                    if (std::fabs(to - fig.at.x) > s) fig.at.x += (to > fig.at.x ? s : -s);
                    else fig.at.x = to;
                    fig.face = to > fig.at.x ? 1 : -1;
                }
                // Only a real change of place counts as walking, so a figure that has reached its
                // waiting spot stops its walk frames.
                walk = fig.at.x != before.x || fig.at.y != before.y;
            } else if (pecker && fig.at.y < fig.ground - 0.5) {
                // With no tree for it, the woodpecker sinks to the ground line of its last tree at
                // 0.6 of its speed. The min keeps it from passing that line, and the half pixel in
                // the test ends the descent.
                fig.at.y = std::min(fig.ground, fig.at.y + 0.6 * cl.speed * dt);
                walk = true;
            } else if (cleared_t > CLEAR_T) {
                fig.face = 1;
                // The figure steps on the spot here: its position stays, so the distance added
                // further down is zero. Adding it by hand keeps the stride frames turning.
                fig.dist += cl.speed * dt;
                walk = true;
            }
        } else {
            // 5. The spot at the tree.
            const WPt ft = foot(t);
            const std::string look = look_of(t);
            const double rr = std::max(3.0, radius(t) * 0.3);
            WPt spot;
            if (pecker) {
                const ArtEntry* e = look_entry(t);
                // The perch range runs from 10 px up to 55% of the anchor height, held within
                // 10..72. With base_y 100 the top is 55; slot 1 gives frac(0.53), so that bird
                // sits at 10 + 45 * 0.53 = 33.85 px. The 0.38 step spreads birds that share a
                // trunk over different heights.
                double hi = std::clamp(0.55 * (e ? e->base_y : 20.0), 10.0, 72.0);
                double h = std::min(10.0, hi) + (hi - std::min(10.0, hi)) * frac(0.15 + 0.38 * sl);
                double hw = art.half_width(look, h, side, rr);
                spot = {ft.x + side * (hw + 1), ft.y - h};
                // The bird's own y is up on the trunk, so the ground under it is kept apart; its
                // shadow and its later descent use this line.
                fig.ground = ft.y + 1;
            } else if (u.type == NASTASYA) {
                // She shoots from the river bank, 24 px to the side of the tree. The inner max
                // keeps the upper bound from falling under EDGE in a narrow view, since std::clamp
                // requires its bounds in order.
                double x = std::clamp(ft.x + 24.0 * side, EDGE, std::max(EDGE, vw - EDGE));
                spot = {x, river_top(x) - 8};
            } else {
                double hw = art.half_width(look, 3, side, rr);
                // Each rank stands 9 px further out and 2 px nearer to the viewer. With a half
                // width of 6, rank 1 stands 6 + 4 + 9 = 19 px from the foot point, and Svyatogor
                // 12 px more.
                double out = hw + 4 + 9.0 * rank + (u.type == SVYATOGOR ? 12.0 : 0.0);
                spot = {ft.x + side * out, ft.y + 2.0 * rank};
            }
            // 6. Walk there, or work.
            double d = dist(fig.at, spot);
            if (d > 1.5) {
                // The step is cut to the remaining distance, so the figure cannot overshoot. The
                // division by d below is sound because this branch has d above 1.5.
                double s = std::min(d, cl.speed * dt);
                double dx = spot.x - fig.at.x;
                fig.at.x += dx / d * s;
                fig.at.y += (spot.y - fig.at.y) / d * s;
                // Nearly vertical movement leaves the facing alone, otherwise tiny sideways steps
                // would flip the figure back and forth.
                if (std::fabs(dx) > 0.5) fig.face = dx > 0 ? 1 : -1;
                walk = true;
            } else {
                fig.at = spot;
                if (std::fabs(ft.x - fig.at.x) > 0.1) fig.face = ft.x > fig.at.x ? 1 : -1;
                working = true;
                // Chance scaled by dt gives about three chips a second at ordinary frame rates,
                // whatever their exact length.
                if (u.type != NASTASYA && u.type != SOLOVEY && fx && view_rng.randf() < 3.0 * dt)
                    fx->chips({fig.at.x + 4 * fig.face, fig.at.y - 8}, 1, ChipKind::wood);
            }
        }
        if (stands(t)) fig.away = false;  // a woodpecker that flew off comes back for a new tree
        fig.walking = walk;
        if (walk) fig.dist += dist(before, fig.at);
        // 7. Frames and the walking mark.
        if (walk || cleared_t >= 0) u.going = g.now;
        if (walk) {
            const ArtEntry* we = art.find(cl.walk);
            int n = we ? we->frame_count() : 0;
            // An animation that is absent or has no frames must not reach the modulo below.
            // Otherwise a frame lasts one stride: after 20 px with stride 6, floor(20 / 6) = 3 is
            // the frame, wrapped by n.
            if (n <= 0) fig.k = 0;
            else if (pecker) fig.k = int(std::floor(clock * we->fps_or(12.0) + fig.act)) % n;
            else fig.k = int(std::floor(fig.dist / std::max(1.0, cl.stride))) % n;
            fig.last_frame = -1;
        } else if (working) {
            const ArtEntry* ae = art.find(cl.work);
            int n = ae ? ae->frame_count() : 0;
            // While working, act counts frames and not seconds: at 8 fps a step of 0.05 s adds
            // 0.4. Alesha's factor of 1.8 speeds up his frames and, with them, his blows.
            fig.act += dt * (ae ? ae->fps_or(8.0) : 8.0) * (u.type == ALESHA ? 1.8 : 1.0);
            int k = n > 0 ? int(std::floor(fig.act)) % n : 0;
            // The strike frame usually stays up for several updates; comparing with last_frame
            // makes the blow land on entering it. Walking and idling set last_frame to -1, so the
            // first strike after them counts too.
            if (ae && ae->strike >= 0 && k == ae->strike && fig.last_frame != k) {
                crew_blow(int(i));
                if (crew_named(u.type)) play_sound(g, "chop", -14.0, 0.6);
            }
            fig.last_frame = k;
            fig.k = k;
        } else {
            fig.k = 0;
            fig.last_frame = -1;
        }
    }
}

// Called from update_crew on the strike frame; it turns the blow into shaking and particles by
// unit type. Types without a case show nothing here. The index must fit both lists, and fx may be
// null, so each effect tests it first.
void ThicketView::crew_blow(int i) {
    if (i < 0 || i >= int(figures.size()) || i >= int(g.crew.size())) return;
    const Figure& fig = figures[size_t(i)];
    const CrewUnit& u = g.crew[size_t(i)];
    const int t = u.target;
    auto chips_on = [&](int j, int n, bool leaves_for_bush) {
        if (!fx || !stands(j)) return;
        WPt ft = foot(j);
        bool bush = g.objs[size_t(j)].kind == "куст";
        fx->chips({ft.x, ft.y - 10}, n, leaves_for_bush && bush ? ChipKind::leaf : ChipKind::wood);
    };
    switch (u.type) {
    case DOBRYNYA:
        shake(t, 0.35);
        chips_on(t, 7, false);
        break;
    case SVYATOGOR: {
        // Without a list of several targets the blow falls on the unit's own target alone. Solovey
        // below has no such fallback: his wave goes out even when his list is empty.
        std::vector<int> list = u.many.empty() ? std::vector<int>{t} : u.many;
        for (int j : list) {
            shake(j, 0.3);
            chips_on(j, 4, true);
        }
        break;
    }
    case NASTASYA:
        if (fx && stands(t)) {
            WPt ft = foot(t);
            fx->arrow({fig.at.x + 9 * fig.face, fig.at.y - 27}, {ft.x, ft.y - 10});
        }
        break;
    case SOLOVEY:
        if (fx) fx->wave({fig.at.x + 7 * fig.face, fig.at.y - 25}, fig.face);
        for (int j : u.many) {
            shake(j, 0.4);
            if (fx && stands(j)) {
                WPt ft = foot(j);
                fx->chips({ft.x, ft.y - 10}, 3, ChipKind::leaf);
            }
        }
        break;
    case VOLKH:
        if (fx) {
            // Static, so the vector is built on the first spell and reused; the loop below picks a
            // colour from it by the figure's index, wrapped.
            static const std::vector<plat::Color> green{plat::Color::hex(0x8cff6a), plat::Color::hex(0xc8ff9a),
                                                        plat::Color::hex(0x4fd16a)};
            fx->sparks({fig.at.x + 17 * fig.face, fig.at.y - 27}, 10, green, 8, 26, 0.5, 0.9);
            for (size_t a = 0; a < figures.size() && a < g.crew.size(); ++a) {
                int row = g.crew[a].type;
                if (std::find(ANIMALS.begin(), ANIMALS.end(), row) == ANIMALS.end()) continue;
                fx->rise({figures[a].at.x, figures[a].at.y - 14}, green[a % green.size()], 12, 0.7);
            }
        }
        break;
    default:
        break;
    }
}

void ThicketView::update_haulers(double) {
    if (haul_figs.size() != g.haulers.size()) haul_figs.resize(g.haulers.size());
    const FieldRect f = field();
    for (size_t i = 0; i < g.haulers.size(); ++i) {
        HaulFig& h = haul_figs[i];
        // The model keeps hauler positions as fractions of the field, so movement in art pixels
        // has to be found by comparing with the last converted position.
        WPt now{f.x + g.haulers[i].p.x * f.w, f.y + g.haulers[i].p.y * f.h};
        // The first update only notes the position. Without this, the way from a blank starting
        // point would count as a walk.
        if (!h.init) {
            h.last = now;
            h.init = true;
            continue;
        }
        double dx = now.x - h.last.x, d = dist(now, h.last);
        if (d > 0) {
            // A jump of 20 px or more in one update is taken as a change of place and not as
            // steps, so the leg frames do not spin; facing and moved_at still follow it.
            if (d < 20) h.walked += d;
            if (std::fabs(dx) > 0.05) h.face = dx > 0 ? 1 : -1;
            h.moved_at = clock;
        }
        h.last = now;
    }
}

void ThicketView::update_leavers(double dt) {
    if (cleared_t < 0) return;
    for (auto& l : leavers) {
        // Position and walked distance grow by the same amount, which keeps the legs in time with
        // the ground covered.
        l.at.x += HAUL_LEAVE * dt;
        l.walked += HAUL_LEAVE * dt;
        l.face = 1;
    }
}

// ---- the scare ----------------------------------------------------------------------

void ThicketView::update_scare(double dt) {
    scare_note = std::max(0.0, scare_note - dt);
    // 1. Start.
    if (g.scare == 1 && cleared_t < 0 && !g.frozen && !reveal_on() && g.felled_share() >= SCARE_AT) {
        // g.scare goes from 1 (may start) to 2 (running) and then to 0, so one scare cannot start
        // itself twice. The end time is in game time, while scare_note counts down by dt.
        g.scare = 2;
        g.scare_until = g.now + SCARE_S;
        scare_note = 3.0;
        say(g.line("scare", lines_of(SCARE_START)), 0.3);
        play_sound(g, "flutter");
        runners.clear();
        for (int j = 0; j < int(g.objs.size()); ++j) {
            const Obj& o = g.objs[size_t(j)];
            // Trees that carry a beauty stay where they are, and so does every kind outside the
            // three listed below.
            if (!stands(j) || !o.beauty.empty()) continue;
            if (o.kind != "молодняк" && o.kind != "дерево" && o.kind != "большое") continue;
            Runner r;
            r.j = j;
            double a = view_rng.randf_range(0.0, 2 * M_PI), s = SCARE_RUN * view_rng.randf_range(0.7, 1.2);
            r.vx = std::cos(a) * s;
            r.vy = std::sin(a) * s;
            r.turn = view_rng.randf_range(0.7, 1.8);
            runners.push_back(r);
        }
    }
    // 2. End.
    if (g.scare == 2 && (!g.scare_on() || cleared_t >= 0)) {
        g.scare = 0;
        runners.clear();
        if (cleared_t < 0) say(g.line("scare_end", lines_of(SCARE_END)));
    }
    // 3. Running.
    if (g.scare != 2) return;
    const FieldRect f = field();
    if (f.w <= 0 || f.h <= 0) return;
    // Trees felled during the scare leave the list before the loop, so that they are not moved any
    // more.
    std::erase_if(runners, [this](const Runner& r) { return !stands(r.j); });
    for (Runner& r : runners) {
        r.turn -= dt;
        if (r.turn <= 0) {
            double a = view_rng.randf_range(0.0, 2 * M_PI), s = SCARE_RUN * view_rng.randf_range(0.7, 1.2);
            r.vx = std::cos(a) * s;
            r.vy = std::sin(a) * s;
            r.turn = view_rng.randf_range(0.7, 1.8);
        }
        koren::P& p = g.objs[size_t(r.j)].p;
        // Speed is in art pixels a second and p in fractions of the field: 30 px/s over a 300 px
        // wide field moves p.x by 0.01 in 0.1 s. This changes the model's own position, so the
        // tree stays where it ran to.
        p.x += r.vx * dt / f.w;
        p.y += r.vy * dt / f.h;
        // At a border the position is put back on it and the speed is given the sign that points
        // inward. Setting the sign, instead of negating it, keeps a tree from sticking when it
        // touches the border twice in a row.
        if (p.x < WALL_X0) { p.x = WALL_X0; r.vx = std::fabs(r.vx); }
        if (p.x > WALL_X1) { p.x = WALL_X1; r.vx = -std::fabs(r.vx); }
        if (p.y < WALL_TOP) { p.y = WALL_TOP; r.vy = std::fabs(r.vy); }
        if (p.y > WALL_Y0) { p.y = WALL_Y0; r.vy = -std::fabs(r.vy); }
        if (fx && view_rng.randf() < 6.0 * dt) fx->chips(foot(r.j), 1, ChipKind::dust);
    }
}

}  // namespace koren
