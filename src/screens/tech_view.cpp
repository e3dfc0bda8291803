// tech_view.cpp — the skill-tree screen: the tree's layout, its canvas
// (links, centre plate, nodes, branch labels, the selection), the pan and
// zoom gestures and the information panel with the buy button.
//
// The skill table is read in layout_tree() and through the model's
// operations only, so a change of the table's home touches one place.
#include "screens/tech_view.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/tables/skills.h"
#include "ui/font.h"
#include "ui/screen_fit.h"

namespace koren {

namespace {

using ui::Rect;
using ui::UI;
using ui::V2;

// Floors rather than truncates, so negative coordinates land on the same 3-pixel grid as positive
// ones: 7 gives 6 and -1 gives -3.
float snap_down3(float v) { return std::floor(v / 3.0f) * 3.0f; }
Rect grow(Rect r, float d) { return {r.x - d, r.y - d, r.w + 2 * d, r.h + 2 * d}; }
// Blends alpha along with the colour and does not clamp m. lighten() and darken() pass the
// colour's own alpha in the target, so they leave opacity as it was.
ui::Color mix(ui::Color a, ui::Color b, float m) {
    return {a.r + (b.r - a.r) * m, a.g + (b.g - a.g) * m, a.b + (b.b - a.b) * m, a.a + (b.a - a.a) * m};
}
ui::Color lighten(ui::Color c, float m) { return mix(c, {1, 1, 1, c.a}, m); }
ui::Color darken(ui::Color c, float m) { return mix(c, {0, 0, 0, c.a}, m); }

// The canvas: draws the tree and hands its pointer events to the screen.
class TreeCanvas : public ui::Element {
public:
    explicit TreeCanvas(TechView& v) : v_(v) { clip = true; }
    void draw(ui::Canvas& c) override { v_.draw_canvas(c, rect_); }
    bool on_pointer(const ui::PointerEvent& e) override {
        // Hands over positions relative to the canvas corner. draw_canvas() shifts its drawing by
        // the same corner, so origin, node_rect() and touches all share one set of pixels.
        return v_.canvas_pointer(e, {e.pos.x - rect_.x, e.pos.y - rect_.y});
    }

private:
    TechView& v_;
};

// Frames by kind, looked up once (the kit checks the data folder each time).
const ui::NineStyle& frame_of(const std::string& kind) {
    // A std::map keeps its elements in place as it grows, so a reference returned earlier stays
    // valid when another kind is added.
    static std::map<std::string, ui::NineStyle> cache;
    auto it = cache.find(kind);
    if (it == cache.end()) it = cache.emplace(kind, UI::frame(kind, 0)).first;
    return it->second;
}

}  // namespace

// Gives the row in BRANCHES, or -1 for a name not in the table; layout_tree() leaves out a root
// whose branch gives -1.
int TechView::branch_row(const std::string& branch) {
    for (int b = 0; b < BRANCHES_N; ++b)
        if (branch == BRANCHES[b].branch) return b;
    return -1;
}

// The layout can run before build() because it works in tree units round the plate at (0, 0).
// Screen pixels come in later through fit and origin.
TechView::TechView(Game& game) : Screen(game) { layout_tree(); }

// ---- effect texts ------------------------------------------------------------------

std::string TechView::effect_text(const std::string& kind, double x) {
    // The factor 2 has its own word; the tolerance lets a computed value such as 2.0000000001
    // still count as 2.
    const std::string times = std::fabs(x - 2.0) < 1e-9 ? "вдвое" : "в " + Game::_x(x) + " раза";
    auto with = [&](const char* a, const char* b) { return std::string(a) + times + b; };
    if (kind == "tap") return with("Илья бьёт ", " сильнее");
    if (kind == "help") return with("Дружина рубит ", " быстрее");
    if (kind == "prod") return with("Киев приносит копеек и смекалки ", " больше");
    if (kind == "logs") return with("С каждого дерева брёвен ", " больше");
    if (kind == "glory") return with("Славы за зимовку ", " больше");
    if (kind == "slot") return "Строить можно сразу на одну постройку больше";
    if (kind == "build") {
        // This factor multiplies the building time, so the speed shown is its inverse: 0.5 reads
        // as 2 times faster. Zero, negative and non-finite factors fall back to 1.
        const double k = x > 0 && std::isfinite(x) ? 1.0 / x : 1.0;
        return "Стройка идёт в " + Game::_x(k) + " раза быстрее";
    }
    if (kind == "grain") return with("Зерна ", " больше");
    if (kind == "stone") return with("Камня ", " больше");
    if (kind == "iron") return with("Железа ", " больше");
    if (kind == "honey") return with("Мёда ", " больше");
    if (kind == "fur") return with("Мехов ", " больше");
    if (kind == "autohire") return "Дружина нанимается сама, пока хватает копеек";
    if (kind == "walk") return with("Илья ходит ", " быстрее");
    if (kind == "carry") {
        // The node's factor is a whole number of pieces; the word follows it.
        const auto n = static_cast<int64_t>(std::isfinite(x) ? std::trunc(x) : 0);
        // The count is cut, not rounded, so 2.7 shows 2, and a non-finite factor shows 0. The same
        // whole number picks the plural form.
        return "Илья уносит на " + std::to_string(n) + " " + Game::pl(n, "полено", "полена", "поленьев") +
               " больше";
    }
    if (kind == "rate") return with("Илья машет топором ", " чаще");
    if (kind == "haul_speed") return with("Возчики ходят ", " быстрее");
    if (kind == "haul_load") return with("Возчик увозит ", " больше поленьев");
    // An unlisted kind gives an empty description, so a new kind in the skill table needs its own
    // line above.
    return "";
}

// ---- the tree's layout ---------------------------------------------------------------

void TechView::layout_tree() {
    // Everything is reset first, so the layout can be run again. A node the walk below never
    // reaches keeps the position (0, 0).
    pos_.assign(TECH_N, V2{0, 0});
    icon_.assign(TECH_N, "");
    branch_.assign(TECH_N, -1);
    for (int i = 0; i < TECH_N; ++i) {
        icon_[size_t(i)] = TECH[i].icon;
        branch_[size_t(i)] = branch_row(TECH[i].branch);
    }
    pieces_.clear();
    labels_.clear();
    std::vector<std::vector<int>> kids(TECH_N);
    std::vector<int> roots;
    for (int i = 0; i < TECH_N; ++i) {
        const int p = TECH[i].parent;
        // A negative parent marks a root. A node that names itself or an index past the table
        // becomes neither root nor child, so the walk does not reach it.
        if (p < 0) roots.push_back(i);
        else if (p < TECH_N && p != i) kids[size_t(p)].push_back(i);
    }
    std::array<int, BRANCHES_N> next_lane{};
    std::vector<double> lane(TECH_N, 0), depth(TECH_N, 0);
    std::vector<bool> seen(TECH_N, false);
    for (int r : roots) {
        const int b = branch_[size_t(r)];
        // Without a branch row there is no direction to grow in, so the root is skipped together
        // with everything under it: no links and no label.
        if (b < 0) continue;
        const V2 dir{float(BRANCHES[b].dx), float(BRANCHES[b].dy)};
        // A branch with dx of 0 grows up or down and spreads its lanes along x; the others grow
        // sideways and spread along y. The step and the first distance are chosen to match.
        const bool vertical = BRANCHES[b].dx == 0;
        const V2 across = vertical ? V2{1, 0} : V2{0, 1};
        const double step = vertical ? STEP_V : STEP_H, r0 = vertical ? R0_V : R0_H;
        std::vector<int> sub;
        // Depth first, children in table order: leaves take the next lane,
        // an inner node the middle of its first and last child.
        std::function<void(int, int)> walk = [&](int n, int d) {
            if (seen[size_t(n)]) return;  // a loop in the table must not hang the screen
            seen[size_t(n)] = true;
            sub.push_back(n);
            depth[size_t(n)] = d;
            std::vector<int> placed_kids;
            for (int c : kids[size_t(n)])
                if (!seen[size_t(c)]) {
                    walk(c, d + 1);
                    placed_kids.push_back(c);
                }
            // Example: a root has child A with two leaves, then leaf B. The leaves take lanes 0
            // and 1, A gets 0.5, B gets 2 and the root (0.5 + 2) / 2 = 1.25. Children must be
            // walked first, since a parent's lane is made from theirs.
            if (placed_kids.empty()) lane[size_t(n)] = next_lane[size_t(b)]++;
            else lane[size_t(n)] = (lane[size_t(placed_kids.front())] + lane[size_t(placed_kids.back())]) / 2;
        };
        walk(r, 0);
        for (int n : sub) {
            const double along = r0 + depth[size_t(n)] * step;
            // Measured from the root's lane, so the root sits exactly on the branch axis. With
            // lanes A 0.5, B 2 and root 1.25, A stands 0.75 lanes to one side and B 0.75 to the
            // other.
            const double off = (lane[size_t(n)] - lane[size_t(r)]) * LANE;
            pos_[size_t(n)] = {float(dir.x * along + across.x * off), float(dir.y * along + across.y * off)};
        }
        // The link from the plate carries the root's index, so it takes the branch colour once the
        // root is owned.
        pieces_.push_back({V2{0, 0}, pos_[size_t(r)], r});
        for (int p : sub)
            for (int c : kids[size_t(p)]) {
                const V2 a = pos_[size_t(p)], to = pos_[size_t(c)];
                // Half a step out from the parent. The link runs along the branch to here, crosses
                // to the child's lane, then runs along the branch again.
                const V2 mid{float(a.x + dir.x * step / 2), float(a.y + dir.y * step / 2)};
                // The bend: mid moved across to the child's lane.
                const V2 bend = vertical ? V2{to.x, mid.y} : V2{mid.x, to.y};
                // A child in its parent's lane has bend equal to mid, so the empty middle piece is
                // dropped. Each piece carries the child's index, because the child's ownership
                // decides the link's colour.
                for (auto [u, w] : {std::pair{a, mid}, std::pair{mid, bend}, std::pair{bend, to}})
                    if (u.x != w.x || u.y != w.y) pieces_.push_back({u, w, c});
            }
        labels_.push_back({b, r, dir});
    }
    // Starting from zeros keeps the plate's centre inside the box. A full NODE is added on each
    // side of a position, twice the node's half-width, which leaves room at the edges when
    // clamp_origin() stops a pan.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const V2& p : pos_) {
        x0 = std::min(x0, float(p.x - NODE));
        y0 = std::min(y0, float(p.y - NODE));
        x1 = std::max(x1, float(p.x + NODE));
        y1 = std::max(y1, float(p.y + NODE));
    }
    box_ = {x0, y0, x1 - x0, y1 - y0};
}

// ---- state -------------------------------------------------------------------------

int TechView::state(int i) const {
    // Ownership is tested first, so an owned node is OWNED whatever tech_open() says about it.
    if (g.owned.count(i)) return OWNED;
    return g.tech_open(i) ? OPEN : LOCKED_ST;
}

// Without a selection the panel and the brackets follow the model's next node, so they move on by
// themselves as nodes are bought.
int TechView::current() const { return sel >= 0 ? sel : g.tech_next(); }

// Only notes the request. The canvas may have no size yet, so sync_canvas() does the centring when
// it has one and then clears focus_i.
void TechView::focus(int i) {
    sel = i;
    focus_i = i;
}

void TechView::on_show() {
    // A focus asked for just before the tab came up keeps its node.
    if (focus_i < 0) sel = -1;
    // A negative size makes the next sync_canvas() treat the layout as new and centre the plate
    // again. The zoom in fit is kept.
    laid_ = {-1, -1};
    // A finger whose release never arrived would otherwise stay counted, and the next single touch
    // would start a pinch.
    fingers_.clear();
    tap_ok_ = false;
}

// ---- geometry ----------------------------------------------------------------------

V2 TechView::canvas_size() const {
    // Before build() there is no canvas; the zero size makes sync_canvas() wait.
    if (!canvas_) return {0, 0};
    return canvas_->size();
}

// Rounded to whole steps of 3 pixels and never below one step: NODE * fit of 50 gives 17 steps, or
// 51 pixels.
int TechView::node_side() const { return std::max(3, int(std::lround(NODE * fit / 3)) * 3); }

int TechView::line_w() const {
    // At fit equal to FIT0 the width is 4, which snaps to 3; at twice that zoom it is 8, which
    // snaps to 9. It never falls below 3.
    const double lw = std::max(3.0, double(std::lround(4 * fit / FIT0)));
    return std::max(3, int(std::lround(lw / 3)) * 3);
}

// A whole multiple, at least 1, so every pixel of an icon is drawn at the same size.
int TechView::icon_scale() const { return std::max(1, int(std::lround(2 * ICON * fit / FIT0 / 14))); }

// The offset from origin is rounded, not the final position. Panning therefore moves the whole
// tree as one piece, and distances between nodes stay multiples of 3.
V2 TechView::snap_pt(V2 p) const {
    return {origin.x + 3.0f * std::round(float(p.x * fit) / 3.0f), origin.y + 3.0f * std::round(float(p.y * fit) / 3.0f)};
}

Rect TechView::node_rect(int i) const {
    if (!placed(i)) return {};
    const float s = float(node_side());
    const V2 c = snap_pt(pos_[size_t(i)]);
    // Half the side is floored to the grid as well: a side of 51 gives 24, so the node reaches 24
    // pixels before its centre and 27 past it, with its edges on the grid.
    const float h = snap_down3(s / 2);
    return {c.x - h, c.y - h, s, s};
}

Rect TechView::plate_rect() const {
    const float s = float(std::max(3, int(std::lround(PLATE * NODE * fit / 3)) * 3));
    const float h = snap_down3(s / 2);
    return {origin.x - h, origin.y - h, s, s};
}

int TechView::node_at(V2 p) const {
    int best = -1;
    float best_d = 0;
    for (int i = 0; i < int(pos_.size()); ++i) {
        const Rect r = grow(node_rect(i), float(TAP_GROW));
        if (!r.contains(p.x, p.y)) continue;
        const float dx = p.x - (r.x + r.w / 2), dy = p.y - (r.y + r.h / 2);
        const float d = dx * dx + dy * dy;
        // Enlarged touch areas of neighbours may overlap, so the nearest centre wins; on a tie the
        // lower index stays. Squared distance is enough for comparing.
        if (best < 0 || d < best_d) {
            best = i;
            best_d = d;
        }
    }
    return best;
}

void TechView::clamp_origin() {
    const V2 sz = canvas_size();
    auto axis = [&](float& o, float lo_u, float hi_u, float len) {
        const float lo = float(lo_u * fit), hi = float(hi_u * fit);
        // A tree that fits is centred; a larger one may move only until its edge meets the canvas
        // edge. With lo -300, hi 500 and len 600, o is held in 100..300; with len 1000 it is fixed
        // at 400. The first test also guarantees that std::clamp gets its bounds in order.
        if (hi - lo <= len) o = (len - lo - hi) / 2;
        else o = std::clamp(o, len - hi, -lo);
        o = std::round(o);
    };
    // A NaN would pass through std::clamp and stay in origin for good, so the view restarts from
    // the middle.
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) origin = {sz.x / 2, sz.y / 2};
    axis(origin.x, box_.x, box_.right(), sz.x);
    axis(origin.y, box_.y, box_.bottom(), sz.y);
}

void TechView::zoom_about(double nf, V2 p) {
    if (!std::isfinite(nf)) return;
    nf = std::clamp(nf, FIT_MIN, FIT_MAX);
    // The tree point under p is found at the old zoom and put back under p at the new one. With
    // p.x 400, origin.x 100 and fit going from 1 to 1.5, the point is 300 and origin.x becomes 400
    // - 450 = -50. clamp_origin() may then shift it near the tree's edges.
    const double tx = (p.x - origin.x) / fit, ty = (p.y - origin.y) / fit;
    fit = nf;
    origin = {float(p.x - tx * fit), float(p.y - ty * fit)};
    clamp_origin();
}

// Called before drawing, input and the panel update, so each of them works with an origin that
// suits the current canvas size. A waiting focus survives until there is a real size.
void TechView::sync_canvas() {
    const V2 sz = canvas_size();
    if (sz.x <= 0 || sz.y <= 0) return;
    if (sz.x != laid_.x || sz.y != laid_.y) {
        // Only a fresh showing centres the plate; a later size change keeps the player's pan and
        // just clamps it.
        const bool first = laid_.x < 0;
        laid_ = sz;
        if (first) origin = {std::round(sz.x / 2), std::round(sz.y / 2)};
        clamp_origin();
    }
    if (focus_i >= 0) {
        // An index with no place in the tree centres the plate instead. Clamping comes afterwards,
        // so a node near the tree's edge may end up off centre.
        const V2 p = placed(focus_i) ? pos_[size_t(focus_i)] : V2{0, 0};
        origin = {std::round(float(sz.x / 2 - p.x * fit)), std::round(float(sz.y / 2 - p.y * fit))};
        clamp_origin();
        focus_i = -1;
    }
}

// ---- input -------------------------------------------------------------------------

bool TechView::canvas_pointer(const ui::PointerEvent& e, V2 p) {
    sync_canvas();
    switch (e.kind) {
        case ui::PointerEvent::down:
            fingers_[e.finger] = p;
            if (fingers_.size() == 1) {
                press_ = p;
                dragged_ = 0;
                tap_ok_ = true;
            } else if (fingers_.size() == 2) {
                const V2 a = fingers_.begin()->second, b = std::next(fingers_.begin())->second;
                // The starting distance is kept at 1 or more because the move handler divides by
                // it.
                pinch_d0_ = std::max(1.0, double(std::hypot(a.x - b.x, a.y - b.y)));
                pinch_f0_ = fit;
                // A second finger rules out a tap until a new first finger goes down, so lifting
                // out of a pinch selects nothing.
                tap_ok_ = false;
            }
            return true;
        case ui::PointerEvent::move: {
            auto it = fingers_.find(e.finger);
            // A move without a press on the canvas is swallowed and changes nothing.
            if (it == fingers_.end()) return true;
            const V2 old = it->second;
            it->second = p;
            if (fingers_.size() >= 2) {
                const V2 a = fingers_.begin()->second, b = std::next(fingers_.begin())->second;
                const double d = std::hypot(a.x - b.x, a.y - b.y);
                // The zoom is worked out from the pinch's start, not from the last move, so errors
                // do not add up: fingers 200 apart at first and 300 now give 1.5 times the
                // starting fit.
                zoom_about(pinch_f0_ * d / pinch_d0_, {(a.x + b.x) / 2, (a.y + b.y) / 2});
            } else {
                origin = {origin.x + p.x - old.x, origin.y + p.y - old.y};
                clamp_origin();
                // Sums the path, not the distance from the press, so dragging out and back to the
                // same spot does not count as a tap.
                dragged_ += std::hypot(p.x - old.x, p.y - old.y);
            }
            return true;
        }
        case ui::PointerEvent::up: {
            auto it = fingers_.find(e.finger);
            if (it == fingers_.end()) return true;
            fingers_.erase(it);
            // Only the last finger up can tap. The direct distance is checked too, since a release
            // can come at a new position with no move before it.
            if (fingers_.empty() && tap_ok_ && dragged_ <= TAP_SLOP &&
                std::hypot(p.x - press_.x, p.y - press_.y) <= TAP_SLOP)
                tap(p);
            if (fingers_.empty()) tap_ok_ = false;
            return true;
        }
        case ui::PointerEvent::cancel:
            // A cancelled touch ends like a release but never taps.
            fingers_.erase(e.finger);
            if (fingers_.empty()) tap_ok_ = false;
            return true;
        case ui::PointerEvent::wheel:
            // Each wheel unit multiplies the zoom, so equal turns up and down cancel out unless a
            // zoom limit was reached.
            zoom_about(fit * std::pow(WHEEL, double(e.dy)), p);
            return true;
    }
    return false;
}

void TechView::tap(V2 p) {
    const int n = node_at(p);
    // Nodes are tried before the plate. A tap on the plate clears the selection, returning to the
    // model's next node; a tap on empty ground keeps the selection.
    if (n >= 0) {
        sel = n;
        return;
    }
    const float s = float(PLATE_TAP * NODE * fit);
    const Rect plate{origin.x - s / 2, origin.y - s / 2, s, s};
    if (plate.contains(p.x, p.y)) sel = -1;
}

// ---- drawing -----------------------------------------------------------------------

Rect TechView::label_rect(const BranchLabel& l) const {
    const ui::PixelFont& f = *UI::font();
    // These two sizes must match the ones in draw_canvas(), which puts its text into this
    // rectangle. The lower limits stop the text shrinking further when zoomed out.
    const int s1 = UI::fs(int(std::max(12L, std::lround(27 * fit / FIT0))));
    const int s2 = UI::fs(int(std::max(10L, std::lround(18 * fit / FIT0))));
    const std::string level = "уровень " + std::to_string(g.branch_level(BRANCHES[l.row].branch));
    const float tw = float(std::max(f.width(BRANCHES[l.row].label, s1), f.width(level, s2)));
    const float th = float(f.line_height(s1) + f.line_height(s2));
    const float pad = 3 + 9;  // outline, then room
    // Rounded up to the grid so the text always fits: a text width of 100 needs 124 with padding
    // and gets 126.
    const float w = 3 * std::ceil((tw + 2 * pad) / 3), h = 3 * std::ceil((th + 2 * 6 + 6) / 3);
    // On the branch's axis, halfway between the plate's edge and the root's.
    const bool vertical = l.dir.x == 0;
    const double r0 = vertical ? R0_V : R0_H;
    // Both distances run from the plate's centre. With a 90-pixel plate, the root 200 away and
    // nodes of 60, the free stretch is 45..170 and the label's centre lies at 107.5.
    const double from = plate_rect().w / 2.0, to = r0 * fit - node_side() / 2.0;
    const double mid = (from + to) / 2;
    const float cx = float(origin.x + l.dir.x * mid), cy = float(origin.y + l.dir.y * mid);
    return {snap_down3(cx - w / 2), snap_down3(cy - h / 2), w, h};
}

void TechView::draw_canvas(ui::Canvas& c, Rect r) {
    sync_canvas();
    plat::Renderer& rr = c.r;
    rr.push_clip(r);
    rr.rect(r, c.tint(UI::BG));
    if (pos_.empty()) {
        rr.pop_clip();
        return;
    }
    // Everything below is in the canvas's own pixels.
    rr.push_transform(r.x, r.y);
    const float lw = float(line_w());
    const float half = snap_down3(lw / 2);
    auto piece_rect = [&](const Piece& p) {
        const V2 a = snap_pt(p.a), b = snap_pt(p.b);
        const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
        const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        // The rectangle is one line width longer than the distance between its ends, so pieces
        // that meet at a bend share a full square and leave no notch.
        return Rect{x0 - half, y0 - half, x1 - x0 + lw, y1 - y0 + lw};
    };
    // Three passes: all outlines first, so none cuts across a neighbour's line, then unowned
    // links, then owned ones. Siblings share the first stretch from their parent, and the late
    // pass keeps it coloured if any of them is owned.
    for (const Piece& p : pieces_) rr.rect(grow(piece_rect(p), 3), c.tint(UI::OUT));
    for (const Piece& p : pieces_)
        if (!g.owned.count(p.node)) rr.rect(piece_rect(p), c.tint(LINE_OFF));
    for (const Piece& p : pieces_)
        if (g.owned.count(p.node)) {
            const int b = branch_[size_t(p.node)];
            // The colour follows the node's own branch entry, which may be -1 even under a root
            // with a known branch; hence the spare colour.
            rr.rect(piece_rect(p), c.tint(ui::Color::hex(b >= 0 ? BRANCHES[b].color : 0xd9a03a)));
        }

    const int is = icon_scale();
    auto draw_icon = [&](const std::string& name, Rect in, ui::Color tint) {
        plat::Texture t = ui::texture(rr, UI::icon_path(name));
        if (!t) return;
        const float w = float(t.w() * is), h = float(t.h() * is);
        const float x = in.x + ui::center_x(in.w, w), y = in.y + ui::center_x(in.h, h);
        rr.draw(t, {0, 0, float(t.w()), float(t.h())}, {x, y, w, h}, c.tint(tint));
    };

    // The centre plate.
    bool root_owned = false;
    for (const BranchLabel& l : labels_)
        if (g.owned.count(l.root)) root_owned = true;
    const Rect plate = plate_rect();
    frame_of(root_owned ? "tab_on" : "card").draw(c, plate);
    draw_icon("drevo", plate, plat::WHITE);

    // The nodes.
    const float pulse = float(0.3 + 0.6 * (0.5 + 0.5 * std::sin(4 * t)));
    for (int i = 0; i < int(pos_.size()); ++i) {
        const int st = state(i);
        const Rect nr = node_rect(i);
        // The ring marks a node that can be bought right now, the same condition that enables the
        // panel's button. Its opacity swings between 0.3 and 0.9 about every 1.6 seconds of t.
        if (st == OPEN && g.smek >= g.tech_cost(i)) {
            const float rw = lw;
            const float gw = 3 * std::round(1.5f * rw / 3);
            rr.rect_outline(grow(nr, gw + rw), rw, c.tint(UI::GOOD.with_alpha(pulse)));
        }
        frame_of(st == OWNED ? "tab_on" : st == OPEN ? "buy" : "slot").draw(c, nr);
        draw_icon(icon_[size_t(i)], nr, st == LOCKED_ST ? LOCKED : plat::WHITE);
    }

    // The branch labels.
    const ui::PixelFont& f = *UI::font();
    const int s1 = UI::fs(int(std::max(12L, std::lround(27 * fit / FIT0))));
    const int s2 = UI::fs(int(std::max(10L, std::lround(18 * fit / FIT0))));
    for (const BranchLabel& l : labels_) {
        const Rect lr = label_rect(l);
        const ui::Color bc = ui::Color::hex(BRANCHES[l.row].color);
        rr.rect(lr, c.tint(UI::OUT));
        // The 3 pixels taken off here are the outline that label_rect() counted in its padding.
        const Rect in = grow(lr, -3);
        rr.rect(in, c.tint(bc));
        rr.rect({in.x, in.y, in.w, 3}, c.tint(lighten(bc, 0.35f)));
        rr.rect({in.x, in.bottom() - 3, in.w, 3}, c.tint(darken(bc, 0.3f)));
        const std::string level = "уровень " + std::to_string(g.branch_level(BRANCHES[l.row].branch));
        const float h1 = float(f.line_height(s1)), h2 = float(f.line_height(s2));
        float y = in.y + ui::center_x(in.h, h1 + h2);
        const std::u32string a = ui::utf8_decode(BRANCHES[l.row].label), b = ui::utf8_decode(level);
        f.draw(rr, a, in.x + ui::center_x(in.w, float(f.width(a, s1))), y, s1, c.tint(UI::OUT));
        f.draw(rr, b, in.x + ui::center_x(in.w, float(f.width(b, s2))), y + h1, s2,
               c.tint(UI::OUT.with_alpha(0.8f)));
    }

    // The selection: brackets round the current node, or round the plate
    // when it has no place in the tree (a repeat).
    const int cur = current();
    const Rect target = grow(placed(cur) ? node_rect(cur) : plate, 9);
    const ui::Color bc = UI::TEXT.with_alpha(float(0.75 + 0.25 * (0.5 + 0.5 * std::sin(4 * t))));
    const float L = BRACKET_LEN, W = BRACKET_W;
    const float x0 = target.x, y0 = target.y, x1 = target.right(), y1 = target.bottom();
    for (Rect q : {Rect{x0, y0, L, W}, Rect{x0, y0, W, L}, Rect{x1 - L, y0, L, W}, Rect{x1 - W, y0, W, L},
                   Rect{x0, y1 - W, L, W}, Rect{x0, y1 - L, W, L}, Rect{x1 - L, y1 - W, L, W},
                   Rect{x1 - W, y1 - L, W, L}})
        rr.rect(q, c.tint(bc));

    rr.pop_transform();
    rr.pop_clip();
}

// ---- the screen --------------------------------------------------------------------

void TechView::build() {
    auto* col = make<ui::Column>(0);
    col->fill();
    // The column owns the canvas; canvas_ is a plain pointer, as are the widget pointers set
    // below.
    canvas_ = col->add(std::make_unique<TreeCanvas>(*this));
    canvas_->v.expand = true;
    canvas_->name = "tree";

    auto* m = col->make<ui::Margin>(ui::Edges{12, 0, 12, 12});
    info = m->make<ui::Panel>(UI::frame("panel"));
    info->name = "info";
    auto* row = info->make<ui::Row>(12);
    row->pack = ui::Pack::center;

    slot = row->make<ui::Panel>(UI::frame("slot", 0));
    slot->min_size = {float(PANEL_SLOT), float(PANEL_SLOT)};
    slot->v.fit = ui::Fit::center;
    slot_icon = slot->make<ui::ImageBox>();
    slot_icon->stretch = ui::Stretch::keep;
    slot_icon->natural = 2 * UI::PX;  // the node's icon at double size

    auto* texts = row->make<ui::Column>(6);
    texts->h.expand = true;
    texts->v.fit = ui::Fit::center;
    name_l = texts->add(UI::text("", 27));
    name_l->wrap = ui::Wrap::word;
    name_l->align = ui::HAlign::center;
    desc_l = texts->add(UI::text("", 20));
    desc_l->wrap = ui::Wrap::word;
    desc_l->align = ui::HAlign::center;

    // As wide as the button's price needs, so a dear node's button stays
    // inside the panel and the texts beside it wrap instead.
    auto* holder = row->make<ui::Margin>();
    holder->min_size = {float(BUY_W), float(BUY_H)};
    holder->v.fit = ui::Fit::center;
    buy = holder->add(UI::pbutton("", "smekalka", 24, "buy"));
    buy->name = "buy";
    buy->min_size = {float(BUY_W), float(BUY_H)};
    buy->fill();
    // A starting price only; refresh_panel() replaces it when the real one differs.
    ui::screen_fit::set_ib(buy, "0", "smekalka");
    buy->pressed.connect([this] { press_buy(); });
    // The button and the check mark share one holder, and refresh_panel() shows one or the other,
    // by whether the node is owned.
    check = holder->add(UI::icon("galka", 2));
    check->fill();
    check->visible = false;
    refresh_panel();
}

void TechView::update(double dt) {
    // The clock runs while hidden too. A NaN step is refused because it would stay in t and spoil
    // every pulse.
    if (std::isfinite(dt) && dt > 0) t += dt;
    if (!visible) return;
    sync_canvas();
    refresh_panel();
}

void TechView::refresh_panel() {
    if (!buy) return;
    const int i = current();
    const int st = i >= 0 ? state(i) : LOCKED_ST;
    // The texts, frame and icon are rewritten only when the node or its state changes. The price
    // and the button's state are checked on every call below, since cost and funds can change
    // without either.
    if (i != shown_node || st != shown_state) {
        shown_node = i;
        shown_state = st;
        const TechNode node = g.tech_node(i);
        slot->style = UI::frame(st == OWNED ? "tab_on" : st == OPEN ? "buy" : "slot", 0);
        slot_icon->path = node.icon.empty() ? "" : UI::icon_path(node.icon);
        slot_icon->tint = st == LOCKED_ST ? LOCKED : plat::WHITE;
        name_l->text = ui::screen_fit::nb(node.name);
        name_l->color = st == LOCKED_ST ? UI::DIM : UI::TEXT;
        desc_l->text = ui::screen_fit::nb(effect_text(node.kind, node.factor));
        desc_l->color = st == OWNED ? UI::GOLD_T : st == OPEN ? UI::GOOD : UI::DIM;
        buy->visible = st != OWNED;
        check->visible = st == OWNED;
    }
    if (i < 0) {
        // With nothing to buy the button is disabled and the last price text stays on it.
        buy->is_disabled = true;
        return;
    }
    const double cost = g.tech_cost(i);
    const std::string price = Game::fmt(cost);
    if (ui::screen_fit::ib_text(buy) != price) ui::screen_fit::set_ib(buy, price, "smekalka");
    buy->is_disabled = !(st == OPEN && g.smek >= cost);
    ui::Color mod = plat::WHITE;
    if (!buy->is_disabled && g.lit_on("tech", int64_t(i)))
        mod = mix(plat::WHITE, LIT_TINT, float(0.5 + 0.5 * std::sin(6 * t)));
    // Set on every call, so the tint returns to white as soon as the button is disabled or the
    // highlight ends.
    buy->modulate = mod;
}

void TechView::press_buy() {
    const int i = current();
    // When the model refuses the purchase, the selection and the panel stay as they are.
    if (i < 0 || !g.buy_tech(i)) return;
    sel = -1;
    // The selection is already cleared here, so listeners find the screen on the next node while
    // receiving the index of the one just bought. The refresh comes last and picks up whatever
    // they changed.
    bought.emit(i);
    refresh_panel();
}

}  // namespace koren
