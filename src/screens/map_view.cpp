// map_view.cpp — the map of the way: reading its art file, opening and
// closing, the walk between two markers, scrolling and dragging, and the
// drawing: the picture under the dusk's colour, the gloom over the way
// ahead, the markers, Ilya, the final tree's fire and frost, the title and
// premise, and Koschei's remark.
//
// Every flicker is a function of the map's clock and fixed per-index
// hashes, so the same moment always looks the same.
#include "screens/map_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "core/tables/forest.h"
#include "platform/files.h"
#include "screens/thicket_lines.h"
#include "screens/thicket_speech.h"
#include "ui/screen_fit.h"
#include "ui/ui.h"

namespace koren {

namespace {

using nlohmann::json;

// Shows the way as one tall scrolling picture with a marker per plot, either opened freely or as a
// short timed walk from one marker to the next. open() and open_walk() reset the clock t and set
// walk_from, which is -1 outside a walk; update() then advances t, the remark and the walk's
// scrolling, and close() emits closed. Markers, gloom and Ilya all take their place from
// position(), a fractional plot index, so they move together. Content is measured in art pixels
// counted from the top of the sky band, and scroll is in the same unit; texts are drawn in screen
// pixels, with P converting between the two.
uint32_t hash2(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}
// Uses the low 24 bits, so the result is at least 0 and always below 1.
double unit(uint32_t h) { return double(h & 0xFFFFFF) / double(0x1000000); }
// Floor instead of truncation keeps the result in 0..1 for negative x too: -0.25 gives 0.75.
double frac(double x) { return x - std::floor(x); }
// Snaps down to a multiple of 3, as up3 snaps up: 70 becomes 69 here and 72 there. The 1e-9 keeps
// a value that rounding left a hair off a multiple from jumping a whole step.
float dn3(double v) { return float(std::floor(v / 3.0 + 1e-9) * 3.0); }
float up3(double v) { return float(std::ceil(v / 3.0 - 1e-9) * 3.0); }

// Accepts an array whose first two entries are finite numbers and ignores further entries. The
// type checks come first because get<double>() throws on a value of another type.
std::optional<WPt> point(const json& v) {
    if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) return std::nullopt;
    const double x = v[0].get<double>(), y = v[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    return WPt{x, y};
}

// The fallback font is made on first need and kept in a static, so the returned reference stays
// valid.
const ui::PixelFont& face() {
    const auto& f = ui::UI::font();
    if (f) return *f;
    static const std::shared_ptr<ui::PixelFont> fb = ui::PixelFont::fallback();
    return *fb;
}

// Takes the size before interface scaling and applies fs() itself, so callers that measure the
// text must measure it at fs(size). The outline fades with the text's alpha.
void outlined(plat::Renderer& r, const ui::PixelFont& f, const std::string& s, float x, float y, int size,
              plat::Color c, int outline) {
    f.draw(r, ui::utf8_decode(s), x, y, ui::UI::fs(size), c, ui::UI::OUT.with_alpha(c.a), outline);
}

constexpr plat::Color RIM = plat::Color::hex(0x1b1416);
constexpr plat::Color FLAME_O = plat::Color::hex(0xff6a1e);
constexpr plat::Color FLAME_Y = plat::Color::hex(0xffb030);
constexpr plat::Color FLAME_P = plat::Color::hex(0xfff0a0);
constexpr plat::Color FROST = plat::Color::hex(0xe6f8ff);
constexpr plat::Color PLATE_LIGHT = plat::Color::hex(0xfff6c8);
constexpr plat::Color PLATE_DARK = plat::Color::hex(0x6a4a2a);

}  // namespace

// ---- the art file ---------------------------------------------------------------

MapArt MapArt::parse(const std::string& text) {
    MapArt m;
    // With exceptions switched off, broken JSON comes back as a discarded value and ends as an
    // empty map.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return {};
    if (auto it = j.find("file"); it != j.end() && it->is_string()) m.file = it->get<std::string>();
    // Both sizes are required: a missing, non-positive or huge one rejects the whole file, since
    // scrolling, centring and the gloom buffers are computed from them.
    for (const char* k : {"w", "h"}) {
        auto it = j.find(k);
        if (it == j.end() || !it->is_number()) return {};
        const double v = it->get<double>();
        if (!std::isfinite(v) || v <= 0 || v > 1e5) return {};
        (k[0] == 'w' ? m.w : m.h) = v;
    }
    // A malformed point is skipped, and the points after it move down one index.
    if (auto it = j.find("levels"); it != j.end() && it->is_array())
        for (const json& v : *it)
            if (auto p = point(v)) m.levels.push_back(*p);
    // The tree is optional; without it there is no fire, no frost and no remark.
    if (auto it = j.find("oak"); it != j.end()) m.oak = point(*it);
    if (!m.ok()) return {};
    return m;
}

MapArt MapArt::load(const std::string& data_path) {
    auto text = plat::read_text(data_path);
    if (!text) return {};
    return parse(*text);
}

// Read once, on the first call; later changes to the file are not picked up.
const MapArt& MapArt::shared() {
    static const MapArt m = load();
    return m;
}

// ---- making, opening, closing -----------------------------------------------------

MapView::MapView(Game& game, ThicketArt& a, const MapArt& d) : g(game), art(a), data(d) {
    name = "map_view";
    filter = ui::Filter::stop;
    fill();
    visible = false;
    auto btn = ui::UI::pbutton("Рубить", "topor", 28, "buy");
    chop = add(std::move(btn));
    chop->name = "map_chop";
    chop->anchor = {0.5f, 1, 0.5f, 1};
    // Offsets count from the bottom centre of the map, so the top and bottom edges are negative
    // and the height is BUTTON_TOP - BUTTON_BOTTOM.
    chop->offset = {float(-BUTTON_W / 2), float(-BUTTON_TOP), float(BUTTON_W / 2), float(-BUTTON_BOTTOM)};
    chop->min_size = {float(BUTTON_W), float(BUTTON_TOP - BUTTON_BOTTOM)};
    chop->pressed.connect([this] { close(); });
}

// A plot past the last marker stays on the last one: with 10 levels, plot 12 gives 9. The empty
// case is handled apart because clamp needs a range that is not reversed.
int MapView::current() const {
    const int n = int(data.levels.size());
    return n <= 0 ? 0 : std::clamp(g.plot, 0, n - 1);
}

// The remark's clock starts at -KOSH_AT and draw_bubble() shows nothing below zero, so the
// negative start is the delay before he speaks.
void MapView::remark_start() {
    // Koschei speaks only from a map that shows his tree.
    if (data.oak) remark = Remark{g.line("kosh_map", lines_of(KOSH_MAP)), -KOSH_AT};
    else remark.reset();
}

void MapView::show() {
    visible = true;
    drag_y.reset();
}

// Without usable map data nothing happens and closed is not emitted, unlike in open_walk().
void MapView::open() {
    if (!data.ok()) return;
    walk_from = -1;
    opened = true;
    t = 0;
    chop->visible = true;
    remark_start();
    centre_on(current());
    show();
}

// Plays the walk from marker `from` to the one after it. With no usable map it emits closed at
// once, so a listener waiting for the end of the walk still gets it.
void MapView::open_walk(int from) {
    if (!data.ok()) {
        closed.emit();
        return;
    }
    walk_from = std::clamp(from, 0, int(data.levels.size()) - 1);
    t = 0;
    chop->visible = false;
    remark_start();
    centre_on(walk_from);
    show();
}

// Can be called repeatedly: closed goes out only if the map was visible. The signal comes last,
// after the state is cleared, so a handler that opens the map again does not have its new state
// wiped.
void MapView::close() {
    const bool was = visible;
    visible = false;
    walk_from = -1;
    drag_y.reset();
    remark.reset();
    if (was) closed.emit();
}

// ---- geometry -------------------------------------------------------------------------

ui::Rect MapView::area() const {
    // A map that was never shown has not been laid out yet: it will fill its parent.
    if (rect_.w >= P && rect_.h >= P) return rect_;
    if (parent() && parent()->rect().w >= P) return parent()->rect();
    return rect_;
}

// The view's size in whole art pixels; a partly shown one at the edge is not counted.
double MapView::view_w() const { return std::floor(area().w / P); }
double MapView::view_h() const { return std::floor(area().h / P); }
double MapView::content_h() const { return SKY + data.h; }
// Never negative, so content shorter than the view does not scroll and clamp_scroll() gets a valid
// range.
double MapView::max_scroll() const { return std::max(0.0, content_h() - view_h()); }
double MapView::clamp_scroll(double s) const {
    if (!std::isfinite(s)) return 0;
    return std::clamp(s, 0.0, max_scroll());
}
// Centres a picture narrower than the view on a whole art pixel: a view of 360 and a picture of
// 300 give 30. A wider picture starts at 0.
double MapView::pic_x() const { return std::max(0.0, std::floor((view_w() - data.w) / 2)); }

// Turns a marker's place in the picture into content coordinates. An index outside the list gives
// the nearest end, which point_at() relies on when it asks for the marker after the last.
WPt MapView::level(int k) const {
    if (data.levels.empty()) return {0, SKY};
    const WPt p = data.levels[size_t(std::clamp(k, 0, int(data.levels.size()) - 1))];
    return {p.x + pic_x(), p.y + SKY};
}

// Stays 0 until WALK_AT, grows evenly over WALK_T and then holds at 1, so Ilya stands still before
// and after his walk.
double MapView::walk_k() const {
    if (walk_from < 0) return 0;
    return std::clamp((t - WALK_AT) / WALK_T, 0.0, 1.0);
}

// Half way through a walk from marker 4 this is 4.5.
double MapView::position() const {
    if (walk_from >= 0) return walk_from + walk_k();
    return current();
}

// For c = 4.25 it goes a quarter of the way from marker 4 to marker 5: x values of 100 and 140
// give 110.
WPt MapView::point_at(double c) const {
    const int a = int(std::floor(c));
    const double f = c - a;
    const WPt p = level(a), q = level(a + 1);
    return {p.x + (q.x - p.x) * f, p.y + (q.y - p.y) * f};
}

// Puts marker k at the share CENTRE_AT of the view's height, or as near to it as the ends of the
// content allow.
void MapView::centre_on(int k) { scroll = clamp_scroll(level(k).y - CENTRE_AT * view_h()); }

// The gloom's lower edge, GLOOM_ABOVE higher than the current position, so it draws back as a walk
// goes on. At a whole position floor and ceil name the same marker and the blend adds nothing.
double MapView::gloom_edge() const {
    const double c = position();
    const WPt a = level(int(std::floor(c))), b = level(int(std::ceil(c)));
    return a.y + (b.y - a.y) * (c - std::floor(c)) - GLOOM_ABOVE;
}

// Decides between a numbered plate and a plain disc. draw_markers() and draw_numbers() both ask
// here, which keeps each number on a plate.
bool MapView::plated(int k) const {
    if (k == current() && walk_from < 0) return true;
    if (walk_from >= 0 && (k == walk_from || k == walk_from + 1)) return true;
    // Indices start at 0, so k = 9 is the plot shown as 10.
    if ((k + 1) % 10 == 0) return true;
    return k >= 0 && k < int(g.trees.size()) && g.trees[size_t(k)].giant;
}

// The point the bubble's tail aims at, in screen pixels from the map's corner. The scroll is
// rounded just as in draw(), or the point would jitter against the tree while scrolling.
std::optional<ui::V2> MapView::kosh_anchor() const {
    if (!data.oak) return std::nullopt;
    const double x = data.oak->x + pic_x() + OAK_TOP.x, y = data.oak->y + SKY + OAK_TOP.y;
    return ui::V2{float(P * x), float(P * y - std::round(P * scroll) + 10)};
}

// ---- the frame ----------------------------------------------------------------------

void MapView::update(double dt) {
    // The clock stands still while the map is hidden.
    if (!visible) return;
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    t += dt;
    if (remark) {
        remark->t += dt;
        if (remark->t >= KOSH_T) remark.reset();
    }
    if (walk_from >= 0) {
        const double want = clamp_scroll(point_at(walk_from + walk_k()).y - CENTRE_AT * view_h());
        // Closes a share of the remaining distance each frame, about a tenth at 60 frames a
        // second. The cap of 1 keeps a long frame from overshooting the target.
        scroll += (want - scroll) * std::min(1.0, 6.0 * dt);
        scroll = clamp_scroll(scroll);
        // Has to stay the last step, since close() resets walk_from and runs the listeners.
        if (t >= SHOW_T) close();
    }
}

bool MapView::on_pointer(const ui::PointerEvent& e) {
    if (!visible) return false;
    switch (e.kind) {
        case ui::PointerEvent::down:
            // The walk is only a glimpse: any touch goes back to the field.
            if (walk_from >= 0) {
                close();
                return true;
            }
            drag_y = e.pos.y;
            break;
        case ui::PointerEvent::move:
            if (drag_y) {
                // The content follows the finger: moving down lowers scroll, and dividing by P
                // turns screen pixels into art pixels. The start point moves along with each
                // event, so a drag pushed past the end of the map turns back at once.
                scroll = clamp_scroll(scroll - (e.pos.y - *drag_y) / P);
                drag_y = e.pos.y;
            }
            break;
        case ui::PointerEvent::up:
        case ui::PointerEvent::cancel:
            drag_y.reset();
            break;
        case ui::PointerEvent::wheel:
            // Ignored during a walk, when update() steers the scroll.
            if (walk_from < 0) scroll = clamp_scroll(scroll - e.dy * 30.0);
            break;
    }
    // A visible map takes every event, including moves without a drag.
    return true;
}

// ---- drawing --------------------------------------------------------------------------

void MapView::draw(ui::Canvas& c) {
    if (rect_.w < P || rect_.h < P) return;
    plat::Renderer& r = c.r;
    // The way itself one art pixel per texel, scaled up as the field's world
    // is; the texts over it at full size.
    if (art_world && world_.begin(r, rect_, 0, scroll, P, ui::UI::BG)) {
        // Both branches draw the same content in the same coordinates; the second one serves when
        // art_world is off or its target cannot begin.
        draw_content(r);
        world_.end(r);
    } else {
        r.push_clip(rect_);
        r.rect(rect_, ui::UI::BG);
        // The scroll is rounded to whole screen pixels here and in every text position, so numbers
        // and plates shift together.
        r.push_transform(rect_.x, float(rect_.y - std::round(P * scroll)), float(P));
        draw_content(r);
        r.pop_transform();
        r.pop_clip();
    }
    r.push_clip(rect_);
    r.push_transform(rect_.x, rect_.y, 1);
    draw_numbers(r);
    r.pop_transform();
    // Ilya over the plates' numbers, which are drawn at the interface's
    // size: a plate he stands on is hidden by him, number and all. Drawn P
    // times bigger where the world put its art pixels, he keeps to its grid.
    r.push_transform(rect_.x, float(rect_.y - std::round(P * scroll)), float(P));
    draw_ilya(r);
    r.pop_transform();
    r.push_transform(rect_.x, rect_.y, 1);
    draw_caption(r);
    draw_bubble(r);
    r.pop_transform();
    r.pop_clip();
}

void MapView::draw_content(plat::Renderer& r) {
    const double vw = view_w();
    // 1. The sky band, the picture under the dusk's colour.
    r.rect({0, 0, float(std::max(vw, data.w + pic_x())), float(SKY)}, SHADE);
    plat::Texture pic = art.texture(r, data.file);
    // Only red, green and blue of the tint are used below; its alpha is the dusk's grey amount,
    // not an opacity, so the picture is drawn at alpha 1.
    const Color tint = g.dusk_tint(g.dusk());
    if (pic)
        r.draw(pic, plat::Rect{0, 0, float(pic.w()), float(pic.h())},
               plat::Rect{float(pic_x()), float(SKY), float(data.w), float(data.h)},
               plat::Color{float(tint.r), float(tint.g), float(tint.b), 1});
    // The order matters: markers stay readable above the gloom, and the tree's fire and frost
    // cover both.
    draw_gloom(r);
    draw_markers(r);
    draw_oak(r);
}

void MapView::draw_gloom(plat::Renderer& r) {
    const double edge = gloom_edge();
    const int W = int(data.w);
    if (edge <= SKY || W < 1) return;
    const double x0 = pic_x();
    // Only the rows the view shows: the gloom over the rest is never seen.
    const double top = std::max(SKY, std::floor(scroll)), bottom = std::ceil(scroll + view_h()) + 1;
    std::vector<double>& e = gloom_e_;
    e.resize(size_t(W));
    double lo = 1e18, hi = -1e18;
    for (int x = 0; x < W; ++x) {
        // Two waves running in opposite directions make the edge roll instead of sliding; together
        // they move it by at most 8 pixels either way.
        e[size_t(x)] = edge + 5 * std::sin(0.09 * x + 0.7 * t) + 3 * std::sin(0.23 * x - 0.45 * t);
        lo = std::min(lo, e[size_t(x)]);
        hi = std::max(hi, e[size_t(x)]);
        const double solid = std::floor(e[size_t(x)] - GLOOM_FADE);
        // Each column is filled solidly from the top of the view down to where its fringe begins.
        if (solid > top) r.rect({float(x0 + x), float(top), 1, float(std::min(solid, bottom) - top)}, GLOOM);
    }
    // The dithered fringe, one picture a frame: a few thousand single pixels
    // would each be a quad of their own.
    const int b0 = std::max(int(std::floor(lo - GLOOM_FADE)), int(top)), b1 = std::min(int(std::ceil(hi)), int(bottom));
    if (b1 <= b0) return;
    // The texture has a fixed height of GLOOM_ROWS, so it need not be remade as the fringe grows
    // and shrinks; a taller fringe is cut to that.
    const int bh = std::min(b1 - b0, GLOOM_ROWS);
    std::vector<uint8_t>& px = gloom_px_;
    // Zeroing the buffer each frame removes the previous fringe, as only covered pixels are
    // written below.
    px.assign(size_t(W) * size_t(GLOOM_ROWS) * 4, 0);
    const uint8_t cr = uint8_t(GLOOM.r * 255), cg = uint8_t(GLOOM.g * 255), cb = uint8_t(GLOOM.b * 255);
    for (int x = 0; x < W; ++x) {
        const double ex = e[size_t(x)], solid = std::floor(ex - GLOOM_FADE);
        for (int y = std::max(b0, int(solid)); y < std::min(b0 + bh, int(std::ceil(ex))); ++y) {
            // Coverage in sixteenths: 16 at GLOOM_FADE above the edge, 8 half way and 0 at the
            // edge. A pixel is set where this exceeds its cell of the 4 × 4 threshold table, so
            // the fringe thins out downward. Indexing by content coordinates keeps the pattern
            // still while the map scrolls.
            const double level = (ex - y) / GLOOM_FADE * 16.0;
            if (level <= BAYER[size_t((y % 4) * 4 + x % 4)]) continue;
            uint8_t* q = &px[(size_t(y - b0) * size_t(W) + size_t(x)) * 4];
            q[0] = cr, q[1] = cg, q[2] = cb, q[3] = 255;
        }
    }
    // Remade only for another renderer or picture width; otherwise the existing texture is
    // refilled.
    if (!gloom_tex_ || gloom_owner_ != &r || gloom_tex_.w() != W) {
        gloom_tex_ = r.make_texture(W, GLOOM_ROWS, px.data());
        gloom_owner_ = &r;
    } else {
        r.update_texture(gloom_tex_, 0, 0, W, GLOOM_ROWS, px.data());
    }
    if (gloom_tex_)
        r.draw(gloom_tex_, plat::Rect{0, 0, float(W), float(bh)}, plat::Rect{float(x0), float(b0), float(W), float(bh)},
               plat::Color{1, 1, 1, GLOOM.a});
}

void MapView::draw_markers(plat::Renderer& r) {
    // During a walk the plot left behind is already cleared: Ilya goes from
    // a gold marker to the green one of the plot he is entering.
    const int here = current();
    // The margin of 20 art pixels keeps a marker whose centre has just left the view from
    // vanishing while part of it still shows.
    const double top = scroll - 20, bottom = scroll + view_h() + 20;
    for (int k = 0; k < int(data.levels.size()); ++k) {
        const WPt p = level(k);
        if (p.y < top || p.y > bottom) continue;
        const plat::Color c = k < here ? DONE : k == here ? HERE : AHEAD;
        const float x = float(std::floor(p.x)), y = float(std::floor(p.y));
        if (!plated(k)) {
            // A disc of radius 3 with a one-pixel dark rim and a lit top-left.
            r.rect({x - 1, y - 3, 3, 7}, RIM);
            r.rect({x - 2, y - 2, 5, 5}, RIM);
            r.rect({x - 3, y - 1, 7, 3}, RIM);
            r.rect({x - 1, y - 2, 3, 5}, c);
            r.rect({x - 2, y - 1, 5, 3}, c);
            r.rect({x - 1, y - 1, 1, 1}, plat::Color{1, 1, 1, 0.45f});
            continue;
        }
        const std::string num = std::to_string(k + 1);
        // The text is measured in screen pixels and rounded up to whole art pixels, so the plate
        // is never narrower than its number. draw_numbers() repeats this arithmetic and has to
        // change with it.
        const double tw = std::ceil(face().width(num, ui::UI::fs(18)) / double(P));
        const float w = float(tw + 6), h = 11;
        const float px = x - std::floor(w / 2), py = y - 5;
        if (k == here && walk_from < 0) {
            // The halo's alpha swings between 0 and 0.7, once in about 1.26 seconds.
            const float a = float(0.35 + 0.35 * std::sin(5.0 * t));
            r.rect({px - 2, py - 2, w + 4, h + 4}, HERE.with_alpha(a * 0.5f));
            r.rect({px - 1, py - 1, w + 2, h + 2}, HERE.with_alpha(a));
        }
        r.rect({px, py, w, h}, RIM);
        r.rect({px + 1, py + 1, w - 2, h - 2}, c);
        r.rect({px + 1, py + 1, w - 2, 1}, PLATE_LIGHT.with_alpha(0.8f));
        r.rect({px + 1, py + h - 2, w - 2, 1}, PLATE_DARK.with_alpha(0.6f));
        if (k < int(g.trees.size()) && g.trees[size_t(k)].giant) {
            r.rect({px, py - 2, 1, 1}, DONE);
            r.rect({px + w - 1, py - 2, 1, 1}, DONE);
        }
    }
}

void MapView::draw_ilya(plat::Renderer& r) {
    // Falls back from the map animation to the field's one, and below to a plain block, so his
    // place shows even without art.
    const ArtEntry* e = art.find("th_ilya_map");
    if (!e || !e->animated()) e = art.find("th_ilya");
    const double c = position();
    const WPt at = point_at(c);
    const WPt feet{std::floor(at.x + 12), std::floor(at.y + 3)};
    const WPt next = point_at(std::floor(c) + 1);
    // Mirrored when the next marker lies to the left. On the last marker the next point is his
    // own, so he is not mirrored there.
    const bool flip = next.x < at.x - 0.5;
    if (!e || !e->animated()) {
        r.rect({float(feet.x - 3), float(feet.y - 14), 6, 14}, FLAME_O);
        return;
    }
    int k = 0;
    // Nine steps a second through at most the first four frames: half a second into the walk,
    // floor(4.5) % 4 gives frame 0 again. The min keeps a shorter animation within its own frames.
    if (walking()) k = int(std::floor((t - WALK_AT) * 9.0)) % std::min(4, e->frame_count());
    ThicketArt::Sprite sp = art.frame_sprite(r, *e, k);
    if (!sp) return;
    // The sprite may hold several texels per art pixel; dividing by hd gives its size in art
    // pixels.
    const double hd = art.hd > 0 ? art.hd : 1;
    const double w = sp.src.w / hd, h = sp.src.h / hd;
    double ax = e->anchor_x();
    // Mirroring moves the anchor to the other side: at width 40 an anchor of 15 becomes 25, which
    // keeps the feet in place.
    if (flip) ax = w - ax;
    r.draw(sp.tex, sp.src, {float(feet.x - ax), float(feet.y - e->anchor_y()), float(w), float(h)}, plat::WHITE, 0,
           std::nullopt, flip);
}

void MapView::draw_oak(plat::Renderer& r) {
    if (!data.oak) return;
    const WPt o{data.oak->x + pic_x(), data.oak->y + SKY};
    // Skips the tree when it is out of view, with 40 pixels to spare because the puffs rise up to
    // 30 above its top.
    if (o.y + OAK_ROOTS1.y < scroll - 40 || o.y + OAK_TOP.y - 40 > scroll + view_h()) return;
    // A warm glow breathing between the roots.
    const float glow = float(0.16 + 0.08 * std::sin(2.3 * t));
    const double gx = o.x + (OAK_ROOTS0.x + OAK_ROOTS1.x) / 2, gy = o.y + (OAK_ROOTS0.y + OAK_ROOTS1.y) / 2;
    // Three nested bars with half-widths 30, 22 and 14, each stronger than the one outside it,
    // build up a soft glow.
    for (int k = 0; k < 3; ++k) {
        const float hw = float(30 - 8 * k), hh = float(6 - k);
        r.rect({float(std::floor(gx - hw)), float(std::floor(gy - hh)), 2 * hw, 2 * hh},
               FLAME_O.with_alpha(glow * (0.5f + 0.25f * float(k))));
    }
    // Sixteen flames along the roots, each with a spark rising from it.
    for (int i = 0; i < 16; ++i) {
        const double f = (i + 0.5) / 16.0;
        const double x = std::floor(o.x + OAK_ROOTS0.x + f * (OAK_ROOTS1.x - OAK_ROOTS0.x));
        // The second argument of hash2 differs for each property, so a flame's height, phase and
        // spark do not follow from its place.
        const double base = std::floor(o.y + OAK_ROOTS0.y + unit(hash2(uint32_t(i), 5u)) * (OAK_ROOTS1.y - OAK_ROOTS0.y));
        const double ph = unit(hash2(uint32_t(i), 9u)) * 6.283;
        // The wave gives 0 to 2.5 and the hash less than 1, so after the floor a flame is 2 to 5
        // pixels tall.
        const int hgt = 2 + int(std::floor(2.5 * (0.5 + 0.5 * std::sin(t * 11.0 + ph)) + unit(hash2(uint32_t(i), 13u))));
        r.rect({float(x), float(base), 1, 1}, FLAME_P);
        for (int k = 1; k <= hgt; ++k)
            r.rect({float(x), float(base - k), 1, 1}, k * 2 <= hgt ? FLAME_Y : FLAME_O);
        if (hgt >= 4) r.rect({float(x + (i % 2 ? 1 : -1)), float(base - 1), 1, 1}, FLAME_Y);
        // Each spark climbs 14 pixels in 1.25 seconds while it fades out, so its jump back to the
        // flame is not seen.
        const double s = frac(t * 0.8 + unit(hash2(uint32_t(i), 17u)));
        const float sa = float(1.0 - s);
        r.rect({float(x + std::round(std::sin(t * 3 + ph))), float(std::floor(base - hgt - 1 - s * 14)), 1, 1},
               FLAME_Y.with_alpha(sa));
    }
    // Frost twinkling in the crown.
    for (int i = 0; i < 24; ++i) {
        const double x = std::floor(o.x + OAK_CROWN0.x + unit(hash2(uint32_t(i), 21u)) * (OAK_CROWN1.x - OAK_CROWN0.x));
        const double y = std::floor(o.y + OAK_CROWN0.y + unit(hash2(uint32_t(i), 23u)) * (OAK_CROWN1.y - OAK_CROWN0.y));
        const double c = frac(t * 1.1 + unit(hash2(uint32_t(i), 29u)));
        // A twinkle lasts the first 45 percent of its cycle, about 0.4 seconds, and rises and
        // falls as half a sine; the arms of the star show only near its peak.
        if (c >= 0.45) continue;
        const float a = float(std::sin(c / 0.45 * M_PI));
        r.rect({float(x), float(y), 1, 1}, FROST.with_alpha(a));
        if (a > 0.6f) {
            r.rect({float(x - 1), float(y), 3, 1}, FROST.with_alpha(a * 0.5f));
            r.rect({float(x), float(y - 1), 1, 3}, FROST.with_alpha(a * 0.5f));
        }
    }
    // Six faint puffs rising over its top.
    const WPt top{o.x + OAK_TOP.x, o.y + OAK_TOP.y};
    for (int i = 0; i < 6; ++i) {
        // Offsets of a sixth spread the puffs evenly over a four-second cycle. Their alpha is 0 at
        // both ends, which hides the restart.
        const double c = frac(t * 0.25 + i / 6.0);
        const double x = std::floor(top.x - 75 + (i + 0.5) * 25 + 3 * std::sin(t + i));
        const double y = std::floor(top.y - c * 30);
        const float a = float(0.22 * std::sin(c * M_PI));
        r.rect({float(x - 2), float(y), 5, 2}, plat::Color{1, 1, 1, a});
        r.rect({float(x - 1), float(y - 1), 3, 1}, plat::Color{1, 1, 1, a});
    }
}

// Plot numbers on their plates, at the interface's text size.
void MapView::draw_numbers(plat::Renderer& r) {
    const ui::PixelFont& f = face();
    const double top = scroll - 20, bottom = scroll + view_h() + 20;
    const int ns = ui::UI::fs(18);
    for (int k = 0; k < int(data.levels.size()); ++k) {
        if (!plated(k)) continue;
        const WPt p = level(k);
        if (p.y < top || p.y > bottom) continue;
        const std::string num = std::to_string(k + 1);
        const double tw = std::ceil(f.width(num, ns) / double(P));
        // The same place as the plate's corner in draw_markers(). The plate is 6 wider than the
        // text, hence the 3 added on the next line.
        const double px = std::floor(p.x) - std::floor((tw + 6) / 2), py = std::floor(p.y) - 5;
        const float sx = float(P * (px + 3)), sy = float(P * py - std::round(P * scroll));
        f.draw(r, ui::utf8_decode(num), sx, sy + float(ui::center_x(33, float(f.line_height(ns)))), ns, RIM);
    }
}

// 6. The title and the premise, on a veil of the night so they read over
// any part of the way. They never change, and their outlines make each
// letter many copies: drawn once into a picture, which is shown each frame.
void MapView::draw_caption(plat::Renderer& r) {
    const ui::PixelFont& f = face();
    const auto& tf = ui::UI::title_font();
    const ui::PixelFont& title = tf ? *tf : f;
    const float W = rect_.w;
    const int ts = ui::UI::fs(36), ss = ui::UI::fs(22);
    const float th = float(title.line_height(ts));
    const auto story = f.wrap(ui::utf8_decode(ui::screen_fit::nb(STORY)), ss, W - 48, ui::Wrap::word);
    // Snapped to the grid of 3, and used again below as the first line's y, so the veil's height
    // and the text agree.
    const float story_top = dn3(70 + th / 2) + 12;
    const float veil = up3(story_top + STORY_PAD * float(story.size()) + 9);
    r.rect({0, 0, W, veil}, SHADE.with_alpha(0.62f));
    r.rect({0, veil, W, 3}, SHADE.with_alpha(0.35f));
    // The cached picture depends on the renderer, the width and the veil's height, which changes
    // with the number of wrapped lines. A different text of the same size would not redraw it.
    if (!caption_ || caption_owner_ != &r || caption_.w() != int(W) || caption_.h() != int(veil)) {
        caption_ = r.make_target(int(W), int(veil));
        caption_owner_ = &r;
        if (!caption_) return;
        r.push_target(caption_);
        // Cleared to transparent, because the veil is drawn separately each frame beneath this
        // picture.
        r.clear(plat::CLEAR);
        outlined(r, title, TITLE, ui::center_x(W, float(title.width(TITLE, ts))), dn3(70 - th / 2), 36, ui::UI::GOLD_T,
                 6);
        float y = story_top;
        for (const std::u32string& l : story) {
            const std::string s = ui::utf8_encode(l);
            outlined(r, f, s, ui::center_x(W, float(f.width(s, ss))), y, 22, ui::UI::TEXT, 5);
            y += float(STORY_PAD);
        }
        r.pop_target();
    }
    if (caption_) r.draw(caption_, plat::Rect{0, 0, W, veil});
}

void MapView::draw_bubble(plat::Renderer& r) {
    if (!remark || remark->t < 0) return;
    auto anchor = kosh_anchor();
    // Shows no bubble while the tree's top is too near the upper or lower edge of the view; the
    // remark's clock runs on regardless.
    if (!anchor || anchor->y < 260 || anchor->y > rect_.h - 60) return;
    const ui::PixelFont& f = face();
    plat::Texture face_tex = ui::texture(r, FACE);
    SpeechBubble b;
    b.name = "Кощей";
    b.lines = FieldSpeech::wrap(remark->text, 390);
    double tw = f.width(b.name, ui::UI::fs(FieldSpeech::NAME_SIZE));
    for (const std::string& l : b.lines) tw = std::max(tw, double(f.width(l, ui::UI::fs(FieldSpeech::TEXT_SIZE))));
    const double fw = face_tex ? face_tex.w() * ui::UI::PX : 0, fh = face_tex ? face_tex.h() * ui::UI::PX : 0;
    const double w = up3(tw + 36 + (face_tex ? fw + 12 - 6 : 0));
    const double h = up3(std::max(fh + 24, FieldSpeech::LINE_STEP * double(b.lines.size()) + 18 + FieldSpeech::NAME_H));
    const double W = rect_.w;
    // Places the bubble so that the anchor falls 35 percent along its width, then keeps 12 pixels
    // to the sides. The inner max keeps the range valid when the bubble is wider than the view.
    const double x = std::clamp(double(anchor->x) - 0.35 * w, 12.0, std::max(12.0, W - w - 12));
    const double yb = std::clamp(double(anchor->y) - 24 - h, 12.0, std::max(12.0, rect_.h - h - 12));
    b.r = {dn3(x), dn3(yb), float(w), float(h)};
    b.head = *anchor;
    // There is a tail only when the anchor lies below the bubble; clamping at the top can push the
    // bubble down over it.
    b.tail = anchor->y > b.r.y + b.r.h;
    b.tail_x = dn3(std::clamp(double(anchor->x), double(b.r.x) + 15, double(b.r.x + b.r.w) - 15));
    // Fades in over 0.12 seconds and out over the last 0.3, reaching zero just as update() drops
    // the remark.
    b.alpha = float(std::clamp(remark->t / 0.12, 0.0, 1.0) * std::clamp((KOSH_T - remark->t) / 0.3, 0.0, 1.0));
    draw_speech_bubble(r, b, face_tex);
}

}  // namespace koren
