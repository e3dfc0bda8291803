// village_town.cpp — the Kiev screen's town picture: its art data, which
// houses stand at which levels, where the carpenters work, the camera that
// frames them, the painting with the scaffolding, and the window lights
// for the dusk.
//
// All the picture's drawing is in draw_town and draw_lesa, in the picture's
// own pixels offset by the camera, so it can move onto an art-resolution
// target as a whole. The zoom rests only where an art pixel is a whole
// number of screen pixels (3 at full zoom, 2 when the whole town is
// framed), so the town is drawn crisp, nearest-neighbour, whenever the
// camera is still; while it glides between the two it is smoothed.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/files.h"
#include "core/tables/kiev.h"
#include "screens/village_view.h"
#include "ui/ui.h"

namespace koren {

// ---- the data file ------------------------------------------------------------------

bool RealmArt::parse(const std::string& text) {
    *this = RealmArt{};
    // With exceptions switched off, broken text comes back as a discarded value instead of a
    // throw. The struct was reset just before, so a failed parse leaves empty art and not a mix of
    // old and new.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    // A missing key, a value of another type and a non-finite number all give the default, so the
    // geometry built from these values starts out finite.
    auto num = [](const nlohmann::json& o, const char* k, double def = 0) {
        auto it = o.find(k);
        if (it == o.end() || !it->is_number()) return def;
        double v = it->get<double>();
        return std::isfinite(v) ? v : def;
    };
    auto str = [](const nlohmann::json& o, const char* k) {
        auto it = o.find(k);
        return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // An entry without a file name gets no key in thumbs, so the presence of a key means there is
    // a path to load.
    if (auto b = j.find("buildings"); b != j.end() && b->is_object())
        for (auto it = b->begin(); it != b->end(); ++it)
            if (it->is_object()) {
                std::string f = str(*it, "file");
                if (!f.empty()) thumbs[it.key()] = f;
            }
    if (auto v = j.find("village"); v != j.end() && v->is_object()) {
        size = num(*v, "size");
        // The camera and scaffold code divides by px, so it is held at 1 or more.
        px = std::max(1.0, num(*v, "px", 1));
        base = str(*v, "base");
        // The size alone decides whether there is a town. The camera and painting code tests this
        // flag before it divides by the size.
        has_village = size > 0;
        // "covers" counts the file's entries; an entry dropped as broken
        // shifts the ones after it.
        std::vector<int> kept;
        if (auto os = v->find("objs"); os != v->end() && os->is_array())
            for (auto& o : *os) {
                // One slot per entry of the file, -1 until the entry is accepted; it turns a
                // position in the file into an index in objs. With entry 1 broken, kept becomes
                // {0, -1, 1, 2}, so "covers": 2 in entry 3 points at objs[1].
                kept.push_back(-1);
                if (!o.is_object()) continue;
                Obj ob;
                ob.b = str(o, "b");
                ob.file = str(o, "file");
                ob.x = num(o, "x");
                ob.y = num(o, "y");
                ob.w = std::max(0.0, num(o, "w"));
                ob.h = std::max(0.0, num(o, "h"));
                const double cv = num(o, "covers", -1);
                // The last slot of kept is this entry's own, so for entry 2 only 0 and 1 pass. The
                // range is tested as a double, before the cast, because converting an out-of-range
                // value to int is undefined.
                const int at = cv >= 0 && cv < double(kept.size()) - 1 ? int(cv) : -1;  // only an earlier picture
                ob.covers = at >= 0 ? kept[size_t(at)] : -1;
                // A malformed window pair is skipped on its own; the house keeps its other
                // windows.
                if (auto ws = o.find("windows"); ws != o.end() && ws->is_array())
                    for (auto& w : *ws)
                        if (w.is_array() && w.size() == 2 && w[0].is_number() && w[1].is_number())
                            ob.windows.push_back({w[0].get<float>(), w[1].get<float>()});
                // A picture with no building can't be tied to a level. It is dropped and its slot
                // in kept stays -1, so whatever names it in "covers" covers nothing.
                if (ob.b.empty()) continue;
                kept.back() = int(objs.size());
                objs.push_back(std::move(ob));
            }
    }
    if (auto l = j.find("lesa"); l != j.end() && l->is_object()) {
        lesa.file = str(*l, "file");
        lesa.w = std::max(0.0, num(*l, "w"));
        lesa.h = std::max(0.0, num(*l, "h"));
        // The ground point inside the scaffold picture. Without a valid pair it falls back to the
        // middle of the lower edge.
        if (auto b = l->find("base"); b != l->end() && b->is_array() && b->size() == 2 && (*b)[0].is_number() &&
                                      (*b)[1].is_number()) {
            lesa.bx = (*b)[0].get<double>();
            lesa.by = (*b)[1].get<double>();
        } else {
            lesa.bx = lesa.w / 2;
            lesa.by = lesa.h;
        }
        if (auto s = l->find("slice"); s != l->end() && s->is_array() && s->size() == 4) {
            bool ok = true;
            for (int i = 0; i < 4; ++i) {
                ok = ok && (*s)[size_t(i)].is_number();
                if (ok) lesa.slice[size_t(i)] = std::max(0.0, (*s)[size_t(i)].get<double>());
            }
            // Slice is left, top, right, bottom. The ends must leave something between them on
            // both axes, since draw_lesa fills the extra length by repeating that middle.
            // Otherwise the picture is stretched as a whole.
            lesa.sliced = ok && lesa.slice[0] + lesa.slice[2] < lesa.w && lesa.slice[1] + lesa.slice[3] < lesa.h;
        }
    }
    // True means only that the text was a JSON object; a file without a usable village still
    // succeeds, with has_village false.
    return true;
}

bool RealmArt::load(const std::string& path) {
    // An unreadable file ends in the same empty state as an unparsable one, so earlier art does
    // not survive a failed load.
    auto text = plat::read_text(path);
    if (!text) {
        *this = RealmArt{};
        return false;
    }
    return parse(*text);
}

// ---- which houses stand ---------------------------------------------------------------

int VillageView::shown_count(int n, int l) {
    // For n pictures at level l, one picture stands per level. When there are more pictures than
    // top, the surplus is spread over levels 3 to 10. With n four above top, level 6 gives 6 +
    // round(4 * 4 / 8) = 8, and level 10 brings in all four. The result never exceeds n.
    const int top = CAP0 + CAP_STEP * (STAGES_N - 1);
    n = std::max(0, n);
    l = std::max(0, l);
    if (n <= top || l <= 2) return std::min(n, l);
    return std::min(n, l + int(std::lround(double(n - top) * (l - 2) / 8.0)));
}

// Returns indices into art.objs, building by building in BUILD_ORDER, taking the first pictures of
// each in file order. The file's order is therefore the order in which houses appear as a level
// rises.
std::vector<int> VillageView::shown() const {
    std::vector<int> out;
    for (const char* b : BUILD_ORDER) {
        auto it = pics_of.find(b);
        if (it == pics_of.end()) continue;
        auto lv = g.lvl.find(b);
        int k = shown_count(int(it->second.size()), lv == g.lvl.end() ? 0 : lv->second);
        for (int i = 0; i < k; ++i) out.push_back(it->second[size_t(i)]);
    }
    return out;
}

// The pictures that the next level would add. With three pictures, level 1 gives the second one.
// At level 3 nothing is left to add, so the work is shown on the last house standing. The result
// is empty when the building has no pictures, or none at this level or the next.
std::vector<int> VillageView::spots(const std::string& b) const {
    auto it = pics_of.find(b);
    if (it == pics_of.end() || it->second.empty()) return {};
    auto lv = g.lvl.find(b);
    const int l = lv == g.lvl.end() ? 0 : lv->second;
    const int n = int(it->second.size());
    const int a = shown_count(n, l), z = shown_count(n, l + 1);
    std::vector<int> out;
    for (int i = a; i < z; ++i) out.push_back(it->second[size_t(i)]);
    if (out.empty() && a > 0) out.push_back(it->second[size_t(a - 1)]);
    return out;
}

// A job whose next level adds several pictures gives several pairs, so the length is not the
// number of jobs.
std::vector<std::pair<std::string, int>> VillageView::all_spots() const {
    std::vector<std::pair<std::string, int>> out;
    for (const BuildJob& job : g.builds)
        for (int s : spots(job.b)) out.push_back({job.b, s});
    return out;
}

// ---- the camera ------------------------------------------------------------------------

double VillageView::min_zoom() const {
    if (!art.has_village || art.size <= 0) return ZOOM_MAX;
    // The width comes from the laid out picture, with 720 standing in until build() has made it.
    // Dividing the longer side of the view by the square town's size gives the smallest zoom that
    // leaves no empty strip on either axis, capped at ZOOM_MAX.
    const double vw = pic ? pic->rect().w : 720.0, vh = PIC_H;
    return std::min(ZOOM_MAX, std::max(vw, vh) / art.size);
}

// The box around the standing houses and the sites, in town pixels. Sites are taken separately
// because a picture under construction may not be in shown() yet. With nothing to frame it is the
// middle fifth of the town.
VillageView::Box VillageView::frame_box() const {
    Box b{1e18, 1e18, -1e18, -1e18};
    bool any = false;
    auto take = [&](int i) {
        const RealmArt::Obj& o = art.objs[size_t(i)];
        b.x0 = std::min(b.x0, o.x);
        b.y0 = std::min(b.y0, o.y);
        b.x1 = std::max(b.x1, o.x + o.w);
        b.y1 = std::max(b.y1, o.y + o.h);
        any = true;
    };
    for (int i : shown()) take(i);
    for (auto& [bld, i] : all_spots()) take(i);
    if (!any) return {0.4 * art.size, 0.4 * art.size, 0.6 * art.size, 0.6 * art.size};
    return b;
}

// Works out where the camera should rest without moving it; move_camera does the gliding. The box
// gets its margins, the zoom is fitted and snapped, and only then is the corner placed, because
// the size of the view in town pixels depends on the final zoom.
VillageView::View VillageView::camera_target() const {
    View v;
    if (!art.has_village) return v;
    const double vw = pic ? pic->rect().w : 720.0, vh = PIC_H;
    Box b = frame_box();
    b.x0 -= MARGIN;
    b.y0 -= MARGIN;
    b.x1 += MARGIN;
    b.y1 += MARGIN + 50;
    const double bw = std::max(1.0, b.x1 - b.x0), bh = std::max(1.0, b.y1 - b.y0);
    const double lo = min_zoom();
    double z = std::clamp(std::min(vw / bw, vh / bh), lo, ZOOM_MAX);
    // Rest where an art pixel is a whole number of screen pixels.
    const double crisp_z = std::floor(z * art.px + 1e-6) / art.px;
    // A step below the smallest zoom would show past the edge of the town, so in that case the
    // unsnapped zoom stays.
    if (crisp_z >= lo - 1e-9 && crisp_z > 0) z = crisp_z;
    v.zoom = z;
    const double sw = vw / z, sh = vh / z;
    double cx = (b.x0 + b.x1) / 2 - sw / 2, cy = (b.y0 + b.y1) / 2 - sh / 2;
    // Keep every construction site in view, its top before its foot.
    for (auto& [bld, i] : all_spots()) {
        const RealmArt::Obj& o = art.objs[size_t(i)];
        if (o.y + o.h + 40 > cy + sh) cy = o.y + o.h + 40 - sh;
        // Tested after the foot, so the top wins when a site is taller than the view. Among
        // several sites, the later ones in the job list have the last word.
        if (o.y - 30 < cy) cy = o.y - 30;
    }
    // The inner max keeps the upper limit from falling below zero when the view is larger than the
    // town; std::clamp needs its limits in order.
    cx = std::clamp(cx, 0.0, std::max(0.0, art.size - sw));
    cy = std::clamp(cy, 0.0, std::max(0.0, art.size - sh));
    v.cam = {float(cx), float(cy)};
    return v;
}

void VillageView::move_camera(double dt) {
    if (!art.has_village) return;
    const View v = camera_target();
    // The first placement jumps to the target, so the screen doesn't open with a glide from the
    // default position.
    if (!cam_placed) {
        cam = v.cam;
        zoom = v.zoom;
        cam_placed = true;
        return;
    }
    // The share of the remaining way covered this frame: 0.1 s covers a quarter, and 0.4 s or more
    // lands on the target. The cap prevents overshoot after a long frame.
    const double k = std::min(1.0, std::max(0.0, dt) * 2.5);
    zoom += (v.zoom - zoom) * k;
    cam.x += float((v.cam.x - cam.x) * k);
    cam.y += float((v.cam.y - cam.y) * k);
    const double vw = pic ? pic->rect().w : 720.0;
    // Zoom and corner are blended separately, so a point on the way can lie outside the town even
    // when both ends are inside. The limits are applied again with the current zoom.
    cam.x = float(std::clamp(double(cam.x), 0.0, std::max(0.0, art.size - vw / zoom)));
    cam.y = float(std::clamp(double(cam.y), 0.0, std::max(0.0, art.size - PIC_H / zoom)));
}

bool VillageView::crisp() const {
    const double s = zoom * art.px;
    // The glide only approaches its target, so a near miss has to count as arrived. With px 3, a
    // zoom of 0.99 gives 2.97 and is crisp, while 0.9 gives 2.7 and is not.
    return std::fabs(s - std::round(s)) < 0.06 && std::round(s) >= 1;
}

// The zoom to paint with: the exact step once crisp() accepts the current one. Painting and lights
// both use it instead of zoom, or they would drift apart by a fraction of a pixel.
double VillageView::draw_zoom() const { return crisp() ? std::round(zoom * art.px) / art.px : zoom; }

// From town pixels to pixels from the picture's own corner. The camera offset is rounded just as
// in draw_town, so a light stays on its house.
ui::V2 VillageView::to_screen(ui::V2 p) const {
    const double z = draw_zoom();
    const double ox = std::round(cam.x * z), oy = std::round(cam.y * z);
    return {float(p.x * z - ox), float(p.y * z - oy)};
}

// ---- lights ------------------------------------------------------------------------------

std::vector<Dusk::Light> VillageView::lights() const {
    std::vector<Dusk::Light> out;
    const std::vector<int> sh = shown();
    // Pictures covered by another standing one. A cover counts only once its own picture is shown;
    // until then the old house keeps its light.
    std::set<int> hidden;
    for (int i : sh)
        if (art.objs[size_t(i)].covers >= 0) hidden.insert(art.objs[size_t(i)].covers);
    const double z = draw_zoom();
    for (size_t k = 0; k < sh.size(); ++k) {
        const RealmArt::Obj& o = art.objs[size_t(sh[k])];
        // A house's light sits on its windows; a field, a hive or a wall has none,
        // and a house rebuilt over has its new one.
        if (o.windows.empty() || hidden.count(sh[k])) continue;
        ui::V2 c{0, 0};
        // The light sits at the mean of the windows, in town pixels. The list is known not to be
        // empty here, so the division holds.
        for (auto& w : o.windows) c.x += w.x, c.y += w.y;
        c.x /= float(o.windows.size());
        c.y /= float(o.windows.size());
        const ui::V2 s = to_screen(c);
        const double i = double(k);
        const double rad = std::max(o.w, o.h) / 2 * z;
        // A light wholly outside the picture only takes a place among the
        // overlay's few.
        if (pic && (s.x + rad < 0 || s.y + rad < 0 || s.x - rad > pic->rect().w || s.y - rad > PIC_H)) continue;
        Dusk::Light l;
        l.x = s.x;
        l.y = s.y;
        l.radius = float(rad);
        // The strength swings between 0.68 and 0.85. The position in shown() sets both the speed,
        // from 2 up to 3.5 radians a second, and the phase, so the houses don't flicker in step.
        l.strength = float(0.85 * (0.9 + 0.1 * std::sin(t * (2 + std::fmod(0.7 * i, 1.5)) + 1.3 * i)));
        l.r = WINDOW_GLOW.r;
        l.g = WINDOW_GLOW.g;
        l.b = WINDOW_GLOW.b;
        out.push_back(l);
    }
    return out;
}

// ---- painting --------------------------------------------------------------------------------

plat::Texture VillageView::tex(plat::Renderer& r, const std::string& path) {
    // Loaded on first use and cached by path. A failed load is cached too, so a missing picture is
    // not requested again each frame. A new texture takes the filter in force now, because
    // draw_town touches the cached ones only when the filter changes.
    if (path.empty()) return {};
    auto it = tex_.find(path);
    if (it != tex_.end()) return it->second;
    plat::Texture t = ui::texture(r, path);
    if (t) r.set_linear(t, tex_linear_);
    tex_[path] = t;
    return t;
}

void VillageView::draw_town(ui::Canvas& c) {
    if (!pic || !art.has_village) return;
    plat::Renderer& r = c.r;
    const ui::Rect R = pic->rect();
    // Smoothed only while the zoom is between the crisp steps.
    const bool want_linear = !crisp();
    if (want_linear != tex_linear_) {
        tex_linear_ = want_linear;
        for (auto& [p, t] : tex_)
            if (t) r.set_linear(t, tex_linear_);
    }
    const double z = draw_zoom();
    // The offset is rounded to whole pixels, since a fractional one would spoil nearest-neighbour
    // drawing even at a whole zoom.
    const float ox = float(R.x - std::round(cam.x * z)), oy = float(R.y - std::round(cam.y * z));
    const plat::Color col = c.tint({1, 1, 1, 1});
    if (plat::Texture b = tex(r, art.base)) r.draw(b, {ox, oy, float(art.size * z), float(art.size * z)}, col);

    std::vector<int> sh = shown();
    std::set<int> hidden;
    for (int i : sh)
        if (art.objs[size_t(i)].covers >= 0) hidden.insert(art.objs[size_t(i)].covers);
    // Lower houses cover higher ones; a rebuilt spot draws only its new house.
    std::stable_sort(sh.begin(), sh.end(), [this](int a, int b) {
        const auto& A = art.objs[size_t(a)];
        const auto& B = art.objs[size_t(b)];
        // Compares the feet, not the tops, so a tall house further back doesn't cover a low one in
        // front. Equal feet keep the order of shown().
        return A.y + A.h < B.y + B.h;
    });
    const ui::Rect view{R.x, R.y, R.w, R.h};
    for (int i : sh) {
        if (hidden.count(i)) continue;
        const RealmArt::Obj& o = art.objs[size_t(i)];
        const ui::Rect d{float(ox + o.x * z), float(oy + o.y * z), float(o.w * z), float(o.h * z)};
        if (ui::overlap(d, view).empty()) continue;
        if (plat::Texture t = tex(r, o.file)) r.draw(t, d, col);
    }
    // Scaffolds come after the houses, so none is hidden behind a house lower down.
    for (const BuildJob& job : g.builds) {
        const double span = g.build_time(job.b);
        // job.at is the finishing time: with a span of 100 and 25 left, progress is 0.75. A span
        // of zero counts as finished rather than dividing by it.
        const double k = std::clamp(span > 0 ? 1.0 - (job.at - g.now) / span : 1.0, 0.0, 1.0);
        for (int s : spots(job.b)) draw_lesa(r, art.objs[size_t(s)], k, ox, oy);
    }
}

void VillageView::draw_lesa(plat::Renderer& r, const RealmArt::Obj& spot, double progress, float ox, float oy) {
    const RealmArt::Lesa& L = art.lesa;
    plat::Texture t = tex(r, L.file);
    if (!t || L.w <= 0 || L.h <= 0) return;
    const double z = draw_zoom();
    const double px = art.px;
    // As wide as most of the spot, within 50 … 140 town pixels, its ground
    // point on the middle of the spot's foot.
    const double want = std::clamp(0.9 * spot.w, 50.0, 140.0);
    double tw = want / px, th = tw * L.h / L.w;  // texels
    if (L.sliced) {
        // Slices are copied texel for texel, so the size must be whole and at least hold both
        // ends. Without that floor the two end pieces would overlap.
        tw = std::max(std::round(tw), L.slice[0] + L.slice[2]);
        th = std::max(std::round(th), L.slice[1] + L.slice[3]);
    }
    const double foot_x = spot.x + spot.w / 2, foot_y = spot.y + spot.h;
    double left = foot_x - L.bx / L.w * tw * px;
    const double top = foot_y - th * px;
    // Town pixels to texels, rounded, and back. This lines the scaffold's texels up with those of
    // the town across the picture.
    left = std::round(left / px) * px;  // on the art grid
    const plat::Color col{1, 1, 1, 1};
    // Source values are texels of the scaffold picture; dx and dy are texels from its top left
    // corner on the town. One texel covers px * z screen pixels.
    auto put = [&](double sx, double sy, double sw, double sh, double dx, double dy) {
        r.draw(t, {float(sx), float(sy), float(sw), float(sh)},
               {float(ox + (left + dx * px) * z), float(oy + (top + dy * px) * z), float(sw * px * z),
                float(sh * px * z)},
               col);
    };
    if (!L.sliced) {
        r.draw(t, {0, 0, float(L.w), float(L.h)},
               {float(ox + left * z), float(oy + top * z), float(tw * px * z), float(th * px * z)}, col);
    } else {
        // The ends kept, the middle repeated, on both axes.
        auto segments = [](double total, double full, double a, double b) {
            std::vector<std::array<double, 3>> seg;  // src start, length, dst start
            seg.push_back({0, a, 0});
            double at = a, room = total - a - b;
            const double mid = full - a - b;
            // With total 30, full 20 and ends of 4, the middle is 12 and the room 22: pieces of 12
            // and 10 land at 4 and 16, and the far end at 26. The last repeat is cut short rather
            // than squeezed. The test on mid prevents an endless loop.
            while (room > 1e-6 && mid > 0) {
                double n = std::min(mid, room);
                seg.push_back({a, n, at});
                at += n;
                room -= n;
            }
            seg.push_back({full - b, b, total - b});
            return seg;
        };
        // Each column piece is paired with each row piece, so corners are drawn once while edges
        // and middle repeat.
        for (auto& cx : segments(tw, L.w, L.slice[0], L.slice[2]))
            for (auto& cy : segments(th, L.h, L.slice[1], L.slice[3])) put(cx[0], cy[0], cx[1], cy[1], cx[2], cy[2]);
    }
    // The job's bar under it, in screen pixels.
    const double sx = ox + left * z, sw = tw * px * z;
    const double sy = oy + foot_y * z;
    // The bar takes the middle 70 percent of the scaffold's width. Its position is rounded because
    // it is drawn in screen pixels, outside the art grid.
    const float bx = float(std::round(sx + 0.15 * sw)), bw = float(std::round(0.7 * sw));
    const float by = float(std::round(sy + 2));
    r.rect({bx, by, bw, 8}, ui::UI::OUT);
    // The fill lies inside a 2 pixel border: a bar 74 wide has 70 to fill, so half done is 35.
    const float fw = float(std::floor((bw - 4) * std::clamp(progress, 0.0, 1.0)));
    if (fw > 0) r.rect({bx + 2, by + 2, fw, 4}, SCAFFOLD_BAR);
}

// Called from the paint of the overlay element, which build() adds after the dusk, and not from
// draw_town.
void VillageView::draw_overlay(ui::Canvas& c) {
    if (!pic) return;
    const ui::Rect R = pic->rect();
    // The line along the picture's lower edge.
    c.r.rect({R.x, R.y + R.h - 3, R.w, 3}, c.tint(ui::UI::OUT));
}

}  // namespace koren
