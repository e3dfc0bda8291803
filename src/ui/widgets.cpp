// widgets.cpp — containers, texts, pictures, buttons, bars, sliders and the
// scrolling list.
//
// Everything here lays out in whole pixels and centres on the 3-pixel grid,
// so pixel art inside stays crisp; frames are cut by NineStyle::pieces, the
// one place that decides where corners, edges and centres land.
#include "ui/widgets.h"

#include <cmath>

#include "platform/files.h"

namespace ui {

// ---- NineStyle ------------------------------------------------------------

std::vector<Rect> NineStyle::pieces(const Rect& r) const {
    // Slices are in image pixels and become screen pixels here. When the two ends do not fit, they
    // share the length in proportion, in whole pixels: ends of 9 and 9 in a width of 13 become 6
    // and 7, leaving no middle. Neither end may grow past its natural size.
    float L = slice.l * scale, R = slice.r * scale, T = slice.t * scale, B = slice.b * scale;
    if (L + R > r.w && L + R > 0) {
        float k = r.w / (L + R);
        L = std::floor(L * k);
        R = std::floor(r.w - L);
        R = std::min(R, slice.r * scale);
    }
    if (T + B > r.h && T + B > 0) {
        float k = r.h / (T + B);
        T = std::floor(T * k);
        B = std::floor(r.h - T);
        B = std::min(B, slice.b * scale);
    }
    const float xs[4] = {r.x, r.x + L, r.x + r.w - R, r.x + r.w};
    const float ys[4] = {r.y, r.y + T, r.y + r.h - B, r.y + r.h};
    std::vector<Rect> out;
    out.reserve(9);
    // Pieces come row by row from the top left; draw() relies on this order when it looks them up
    // as j * 3 + i.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) out.push_back({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]});
    return out;
}

void NineStyle::draw(Canvas& c, const Rect& r) const {
    if (r.w <= 0 || r.h <= 0) return;
    // A texture set directly wins over the path. With neither available, the flat colour is drawn
    // instead, unless it is fully transparent.
    plat::Texture t = tex ? tex : texture(c.r, path);
    if (!t) {
        if (flat.a > 0) c.r.rect(r, c.tint(mul(flat, tint)));
        return;
    }
    const float tw = float(t.w()), th = float(t.h());
    // The source cuts stay in image pixels, while pieces() gives destinations in screen pixels;
    // `scale` is the ratio between them for unshrunk corners.
    const float sx[4] = {0, slice.l, tw - slice.r, tw};
    const float sy[4] = {0, slice.t, th - slice.b, th};
    auto p = pieces(r);
    const Color col = c.tint(tint);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const Rect& d = p[size_t(j * 3 + i)];
            Rect s{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            if (d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0) continue;
            // A shrunk corner shows the part of the corner nearest the edge.
            if (i != 1 && d.w < s.w * scale) {
                // At scale 3, a 3-pixel corner squeezed to 6 screen pixels keeps 2 image pixels.
                // On the right side the source also moves 1 pixel right, so the outer edge
                // survives and the inner part is lost.
                float keep = d.w / scale;
                if (i == 2) s.x += s.w - keep;
                s.w = keep;
            }
            if (j != 1 && d.h < s.h * scale) {
                float keep = d.h / scale;
                if (j == 2) s.y += s.h - keep;
                s.h = keep;
            }
            c.r.draw(t, s, d, col);
        }
}

// ---- Box ------------------------------------------------------------------

Box::Box(bool vert, float sp) : vertical(vert), spacing(sp) { filter = Filter::pass; }

// Hidden and freed children take neither room nor spacing, and arrange() must skip the same ones.
// Three children of 10, 20 and 30 with a spacing of 4 need 60 + 8 = 68 along the box.
V2 Box::measure_content() {
    float along = 0, across = 0;
    int n = 0;
    for (auto& k : children()) {
        if (!k->visible || k->freed()) continue;
        V2 m = k->min();
        along += vertical ? m.y : m.x;
        across = std::max(across, vertical ? m.x : m.y);
        ++n;
    }
    if (n > 1) along += spacing * float(n - 1);
    return vertical ? V2{across, along} : V2{along, across};
}

void Box::arrange() {
    std::vector<Element*> kids;
    for (auto& k : children())
        if (k->visible && !k->freed()) kids.push_back(k.get());
    if (kids.empty()) return;
    const float len = vertical ? rect_.h : rect_.w;
    const size_t n = kids.size();
    std::vector<float> sz(n);
    float total = spacing * float(n - 1);
    for (size_t i = 0; i < n; ++i) {
        sz[i] = vertical ? kids[i]->min().y : kids[i]->min().x;
        total += sz[i];
    }
    // This can be negative. Then nobody is shrunk: the children keep their minimums, start at the
    // box's edge and run past its end.
    float spare = len - total;
    std::vector<bool> grow(n, false);
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        const Flags& f = vertical ? kids[i]->v : kids[i]->h;
        // An expander with ratio 0 counts as fixed, which also keeps the sum of ratios used as a
        // divisor below above zero.
        grow[i] = f.expand && f.ratio > 0;
        any = any || grow[i];
    }
    float lead = 0;
    if (spare > 0 && any) {
        // Share the pool (spare room plus the expanders' minimums) by ratio;
        // an expander whose share is below its minimum keeps the minimum and
        // leaves the sharing, until every share fits.
        std::vector<bool> open = grow;
        // Example with equal ratios and no spacing: minimums 60 and 10 in a length of 100 leave 30
        // spare, so the pool is 100 and each share 50. The first needs 60 and drops out; the next
        // round has a pool of 30 + 10 = 40, all for the second. Each repeat closes at least one
        // expander, so the loop ends.
        while (true) {
            float pool = spare, ratios = 0;
            for (size_t i = 0; i < n; ++i)
                if (open[i]) {
                    pool += vertical ? kids[i]->min().y : kids[i]->min().x;
                    ratios += (vertical ? kids[i]->v : kids[i]->h).ratio;
                }
            if (ratios <= 0) break;
            bool again = false;
            for (size_t i = 0; i < n; ++i) {
                if (!open[i]) continue;
                float m = vertical ? kids[i]->min().y : kids[i]->min().x;
                float share = pool * (vertical ? kids[i]->v : kids[i]->h).ratio / ratios;
                if (share < m) {
                    open[i] = false;
                    sz[i] = m;
                    again = true;
                }
            }
            if (again) continue;
            for (size_t i = 0; i < n; ++i)
                if (open[i]) sz[i] = pool * (vertical ? kids[i]->v : kids[i]->h).ratio / ratios;
            break;
        }
    } else if (spare > 0) {
        // Packing matters only when nobody expands, since expanders use up the spare room
        // themselves.
        if (pack == Pack::center) lead = center_x(len, total);
        else if (pack == Pack::end) lead = spare;
    }
    float at = (vertical ? rect_.y : rect_.x) + lead;
    for (size_t i = 0; i < n; ++i) {
        // The slot spans the box's whole cross size; fit_child() then places the child inside it.
        Rect slot = vertical ? Rect{rect_.x, at, rect_.w, sz[i]} : Rect{at, rect_.y, sz[i], rect_.h};
        fit_child(kids[i], slot);
        at += sz[i] + spacing;
    }
}

// ---- Grid -----------------------------------------------------------------

Grid::Grid(int cols, float hs, float vs) : columns(cols), hsep(hs), vsep(vs) { filter = Filter::pass; }

namespace {
// The shared measurement behind Grid's measuring and arranging: minimum column widths and row
// heights, which of them contain an expanding child, and the children that take part, in cell
// order.
struct GridDims {
    std::vector<float> cw, rh;
    std::vector<bool> cx, rx;
    std::vector<Element*> kids;
    int cols = 1;
};
GridDims grid_dims(const Element& g, int columns) {
    GridDims d;
    // At least one column, because the cell arithmetic below divides by this number.
    d.cols = std::max(1, columns);
    for (auto& k : g.children())
        if (k->visible && !k->freed()) d.kids.push_back(k.get());
    int n = int(d.kids.size());
    // Columns that no child reaches are not created, so two children in a five-column grid take
    // two columns and one separator. Rows are rounded up: 7 children in 3 columns give (7 + 2) / 3
    // = 3 rows.
    int used = std::min(n, d.cols);
    int rows = (n + d.cols - 1) / d.cols;
    d.cw.assign(size_t(std::max(used, 0)), 0);
    d.cx.assign(d.cw.size(), false);
    d.rh.assign(size_t(rows), 0);
    d.rx.assign(d.rh.size(), false);
    for (int i = 0; i < n; ++i) {
        size_t c = size_t(i % d.cols), r = size_t(i / d.cols);
        d.cw[c] = std::max(d.cw[c], d.kids[size_t(i)]->min().x);
        d.rh[r] = std::max(d.rh[r], d.kids[size_t(i)]->min().y);
        if (d.kids[size_t(i)]->h.expand) d.cx[c] = true;
        if (d.kids[size_t(i)]->v.expand) d.rx[r] = true;
    }
    return d;
}
}  // namespace

V2 Grid::measure_content() {
    GridDims d = grid_dims(*this, columns);
    float w = 0, hh = 0;
    for (float c : d.cw) w += c;
    for (float r : d.rh) hh += r;
    if (d.cw.size() > 1) w += hsep * float(d.cw.size() - 1);
    if (d.rh.size() > 1) hh += vsep * float(d.rh.size() - 1);
    return {w, hh};
}

void Grid::arrange() {
    GridDims d = grid_dims(*this, columns);
    if (d.kids.empty()) return;
    // Spare room is split evenly between the expanding columns or rows; the children's ratios play
    // no part here, unlike in Box. Without an expander the sizes stay at their minimums and the
    // grid sits at the top left.
    auto spread = [](std::vector<float>& sizes, const std::vector<bool>& ex, float room) {
        int n = 0;
        for (bool e : ex) n += e;
        if (room <= 0 || n == 0) return;
        for (size_t i = 0; i < sizes.size(); ++i)
            if (ex[i]) sizes[i] += room / float(n);
    };
    // The minimum total includes the separators, so the room handed to spread() is exactly what is
    // left after cells and gaps.
    V2 m = measure_content();
    spread(d.cw, d.cx, rect_.w - m.x);
    spread(d.rh, d.rx, rect_.h - m.y);
    std::vector<float> xs(d.cw.size()), ys(d.rh.size());
    float at = rect_.x;
    for (size_t i = 0; i < d.cw.size(); ++i) { xs[i] = at; at += d.cw[i] + hsep; }
    at = rect_.y;
    for (size_t i = 0; i < d.rh.size(); ++i) { ys[i] = at; at += d.rh[i] + vsep; }
    for (size_t i = 0; i < d.kids.size(); ++i) {
        size_t c = i % size_t(d.cols), r = i / size_t(d.cols);
        fit_child(d.kids[i], {xs[c], ys[r], d.cw[c], d.rh[r]});
    }
}

// ---- Margin, Panel, Fill, Center ------------------------------------------------

namespace {
// The children of these single-slot containers overlap in the same area, so the largest width and
// the largest height count, possibly from different children.
V2 max_child_min(const Element& e) {
    V2 m{0, 0};
    for (auto& k : e.children())
        if (k->visible && !k->freed()) {
            m.x = std::max(m.x, k->min().x);
            m.y = std::max(m.y, k->min().y);
        }
    return m;
}
}  // namespace

Margin::Margin(Edges m) : margin(m) { filter = Filter::pass; }

V2 Margin::measure_content() {
    V2 m = max_child_min(*this);
    return {m.x + margin.l + margin.r, m.y + margin.t + margin.b};
}

void Margin::arrange() {
    // Clamped at zero so that margins wider than the element never hand the children a negative
    // size.
    Rect in{rect_.x + margin.l, rect_.y + margin.t, std::max(0.0f, rect_.w - margin.l - margin.r),
            std::max(0.0f, rect_.h - margin.t - margin.b)};
    for (auto& k : children())
        if (k->visible && !k->freed()) fit_child(k.get(), in);
}

Panel::Panel(NineStyle s) : style(std::move(s)) {}

V2 Panel::measure_content() {
    V2 m = max_child_min(*this);
    V2 s = style.min();
    return {m.x + s.x, m.y + s.y};
}

void Panel::arrange() {
    Rect in = style.inner(rect_);
    for (auto& k : children())
        if (k->visible && !k->freed()) fit_child(k.get(), in);
}

void Panel::draw(Canvas& c) { style.draw(c, rect_); }

Fill::Fill(Color c) : color(c) {}

void Fill::draw(Canvas& c) {
    if (color.a > 0) c.r.rect(rect_, c.tint(color));
}

Center::Center() { filter = Filter::pass; }

V2 Center::measure_content() { return max_child_min(*this); }

void Center::arrange() {
    for (auto& k : children()) {
        if (!k->visible || k->freed()) continue;
        V2 m = k->min();
        // Gives the child exactly its minimum size, whatever its expand and fit flags say.
        // center_x() works on an outer and an inner length, so it serves the vertical axis too.
        place_child(k.get(), {rect_.x + center_x(rect_.w, m.x), rect_.y + center_x(rect_.h, m.y), m.x, m.y});
    }
}

// ---- fonts ------------------------------------------------------------------

namespace {
// Two slots on purpose: g_font is the settled choice, while g_fallback only bridges the time
// before the files are ready. Storing the early fallback in g_font would stop the real font from
// ever being loaded here.
std::shared_ptr<PixelFont> g_font;
std::shared_ptr<PixelFont> g_fallback;
}  // namespace

// Passing null is allowed and makes the next default_font() choose again.
void set_default_font(std::shared_ptr<PixelFont> f) { g_font = std::move(f); }

// The reference is to the global pointer itself, so a caller that must keep a font across
// set_default_font() has to copy the shared_ptr.
const std::shared_ptr<PixelFont>& default_font() {
    if (g_font) return g_font;
    if (plat::files_ready()) {
        g_font = PixelFont::load("interface");
        if (g_font) return g_font;
        // The data folder has no font: fall back for good rather than
        // asking the disk again for every text.
        g_font = PixelFont::fallback();
        return g_font;
    }
    if (!g_fallback) g_fallback = PixelFont::fallback();
    return g_fallback;
}

// ---- Label ------------------------------------------------------------------

Label::Label(std::string t) : text(std::move(t)) { filter = Filter::ignore; }

const PixelFont& Label::face() const { return font ? *font : *default_font(); }

// Wraps the text only when something that affects the result has changed: font, size, width, wrap
// mode or text. Measuring and drawing both call it, so a change to the public fields needs no
// notice to refresh the lines.
void Label::relines(float width) {
    const PixelFont* f = &face();
    // Without wrapping the width is irrelevant; storing 0 keeps a mere resize from discarding the
    // cached lines.
    float w = wrap == Wrap::off ? 0 : width;
    if (f == cached_font_ && size == cached_size_ && w == cached_w_ && wrap == cached_wrap_ && text == cached_text_)
        return;
    cached_font_ = f;
    cached_size_ = size;
    cached_w_ = w;
    cached_wrap_ = wrap;
    cached_text_ = text;
    lines_ = f->wrap(utf8_decode(text), size, w, wrap);
    // widths_ runs parallel to lines_, index by index; draw() needs it to align each line.
    widths_.clear();
    for (auto& l : lines_) widths_.push_back(f->width(l, size));
}

const std::vector<std::u32string>& Label::lines() {
    relines(rect_.w);
    return lines_;
}

// The size of the text as if it were not wrapped, computed afresh so that the cached lines for the
// current width stay untouched.
V2 Label::text_size() const {
    const PixelFont& f = face();
    auto ls = f.wrap(utf8_decode(text), size, 0, Wrap::off);
    int w = 0;
    for (auto& l : ls) w = std::max(w, f.width(l, size));
    float hh = float(ls.size()) * float(f.line_height(size)) + float(ls.size() - 1) * line_gap;
    return {float(w), hh};
}

V2 Label::measure_content() {
    // Uses the width from the previous layout, which may be out of date; arrange() requests
    // another pass when it is.
    relines(rect_.w);
    const PixelFont& f = face();
    float hh = float(lines_.size()) * float(f.line_height(size)) + float(lines_.size() - 1) * line_gap;
    // A wrapped text asks for no width and takes what its container gives. Reporting its longest
    // line would keep the container from becoming narrower.
    if (wrap != Wrap::off) return {0, hh};
    int w = 0;
    for (int x : widths_) w = std::max(w, x);
    return {float(w), hh};
}

void Label::arrange() {
    // A wrapped text's height depends on the width it has just been given.
    if (wrap != Wrap::off && rect_.w != cached_w_) mark_relayout();
    Element::arrange();
}

void Label::draw(Canvas& c) {
    relines(rect_.w);
    if (text.empty()) return;
    const PixelFont& f = face();
    const float sc = float(f.scale(size));
    const float lh = float(f.line_height(size));
    const float bh = float(lines_.size()) * lh + float(lines_.size() - 1) * line_gap;
    float y = rect_.y;
    // Moves in whole steps of the font's scale to stay on its grid: at scale 3, a 27-pixel block
    // in 40 pixels gets floor(13 / 6) * 3 = 6 pixels above it.
    if (valign == VAlign::center) y += std::floor((rect_.h - bh) / (2 * sc)) * sc;
    else if (valign == VAlign::bottom) y += rect_.h - bh;
    const Color col = c.tint(color), out = c.tint(outline);
    for (size_t i = 0; i < lines_.size(); ++i) {
        float lw = float(widths_[i]);
        float x = rect_.x;
        if (align == HAlign::center) x += std::floor((rect_.w - lw) / (2 * sc)) * sc;
        else if (align == HAlign::right) x += rect_.w - lw;
        f.draw(c.r, lines_[i], x, y, size, col, out, outline_px);
        y += lh + line_gap;
    }
}

// ---- ImageBox ---------------------------------------------------------------

ImageBox::ImageBox(std::string p) : path(std::move(p)) { filter = Filter::pass; }

plat::Texture ImageBox::current() const {
    if (tex) return tex;
    return texture(path);
}

V2 ImageBox::measure_content() {
    // Only a kept-size picture asks for room of its own. In the other modes the picture adapts to
    // the box, so the size must come from min_size or the container.
    if (stretch != Stretch::keep) return {0, 0};
    plat::Texture t = current();
    if (!t) return {0, 0};
    return {float(t.w()) * natural, float(t.h()) * natural};
}

Rect ImageBox::image_rect() const {
    plat::Texture t = current();
    if (!t || t.w() <= 0 || t.h() <= 0) return {};
    float tw = float(t.w()), th = float(t.h());
    float dw = rect_.w, dh = rect_.h;
    // The smaller factor wins, so the whole picture fits with its proportions kept: 14 × 7 in a 42
    // × 42 box gets a factor of 3 and becomes 42 × 21, centred vertically.
    if (stretch == Stretch::fit) {
        float k = std::min(rect_.w / tw, rect_.h / th);
        dw = std::round(tw * k);
        dh = std::round(th * k);
    } else if (stretch == Stretch::keep) {
        dw = tw * natural;
        dh = th * natural;
    }
    return {rect_.x + center_x(rect_.w, dw), rect_.y + center_x(rect_.h, dh), dw, dh};
}

void ImageBox::draw(Canvas& c) {
    plat::Texture t = tex ? tex : texture(c.r, path);
    if (!t) return;
    // image_rect() looks the picture up again without a canvas, through the bound renderer, so it
    // has to be bound before that call.
    if (!tex) bind_renderer(&c.r);
    Rect d = image_rect();
    if (d.w <= 0 || d.h <= 0) return;
    c.r.draw(t, {0, 0, float(t.w()), float(t.h())}, d, c.tint(tint), 0, std::nullopt, flip_x);
}

// ---- Button -----------------------------------------------------------------

Button::Button(std::string t) : text(std::move(t)) {}

const PixelFont& Button::face() const { return font ? *font : *default_font(); }

// The order sets the priority: a forced look beats disabled, disabled beats pressed, and pressed
// beats hover. A held button whose pointer has slid off is not shown as pressed.
Button::State Button::state() const {
    if (shown_as) return *shown_as;
    if (is_disabled) return DISABLED;
    if (held_ && inside_) return PRESSED;
    if (root()) {
        Element* hv = root()->hovered();
        // Elements placed inside the button may be the ones under the pointer, so a hovered
        // descendant counts as well.
        if (hv && (hv == this || is_ancestor_of(hv))) return HOVER;
    }
    return NORMAL;
}

plat::Texture Button::current_icon() const {
    if (icon) return icon;
    return texture(icon_path);
}

V2 Button::icon_size() const {
    if (!has_icon()) return {0, 0};
    plat::Texture t = current_icon();
    if (!t) {
        // With a renderer the picture was looked for and is missing: it takes
        // no room. Without one (layout before the window) keep an icon's size.
        if (!icon && bound_renderer()) return {0, 0};
        return {icon_max_w, icon_max_w};
    }
    float w = float(t.w()) * PX, hh = float(t.h()) * PX;
    // Only the width is limited. A 28 × 14 picture is 84 × 42 on screen; with a limit of 42 it
    // becomes 42 × 21.
    if (w > icon_max_w && w > 0) {
        hh = std::round(hh * icon_max_w / w);
        w = icon_max_w;
    }
    return {w, hh};
}

V2 Button::measure_content() {
    // The NORMAL look sets the margins for every state, here and in draw(), so the button keeps
    // its size and its content stays put when the look changes.
    V2 m = flat ? V2{0, 0} : looks[NORMAL].min();
    V2 is = icon_size();
    float tw = 0, th = 0;
    if (!text.empty()) {
        tw = float(face().width(text, size));
        th = float(face().line_height(size));
    }
    float w = is.x + tw + (is.x > 0 && tw > 0 ? sep : 0);
    return {m.x + w, m.y + std::max(is.y, th)};
}

void Button::draw(Canvas& c) {
    const State s = state();
    if (!flat) {
        // A state without a look of its own is drawn with the normal one.
        const NineStyle& look = looks[s].empty() ? looks[NORMAL] : looks[s];
        look.draw(c, rect_);
    }
    const NineStyle& look = looks[NORMAL];
    Rect in = flat ? rect_ : look.inner(rect_);
    V2 is = icon_size();
    const PixelFont& f = face();
    float tw = text.empty() ? 0 : float(f.width(text, size));
    float gw = is.x + tw + (is.x > 0 && tw > 0 ? sep : 0);
    // Centred in the content box but counted from the button's own edge: the
    // buttons' margins (14, 10.5) are not multiples of 3, and the icon must
    // sit on the same 3-pixel grid as the frame around it.
    auto from_edge = [](float edge, float inner_at, float inner_len, float len, float step) {
        // With a button edge at 0, a content box from 14 of width 92 and a group of 50, the offset
        // is 14 + 21 = 35, and steps of 3 bring it down to 33.
        float off = inner_at - edge + (inner_len - len) / 2;
        return edge + std::floor(off / step) * step;
    };
    float x = from_edge(rect_.x, in.x, in.w, gw, PX);
    if (is.x > 0) {
        plat::Texture t = icon ? icon : texture(c.r, icon_path);
        if (t) {
            Color ic = s == DISABLED ? icon_disabled : s == HOVER ? icon_hover : s == PRESSED ? icon_pressed : icon_tint;
            c.r.draw(t, {0, 0, float(t.w()), float(t.h())}, {x, from_edge(rect_.y, in.y, in.h, is.y, PX), is.x, is.y},
                     c.tint(ic));
        }
        x += is.x + (tw > 0 ? sep : 0);
    }
    if (tw > 0) {
        float sc = float(f.scale(size));
        float th = float(f.line_height(size));
        // Text snaps to its font's scale and not to PX, because that is the size of the font's own
        // pixels.
        float y = from_edge(rect_.y, in.y, in.h, th, sc);
        f.draw(c.r, utf8_decode(text), x, y, size, c.tint(text_color[s]), c.tint(outline), outline_px);
    }
}

bool Button::on_pointer(const PointerEvent& e) {
    switch (e.kind) {
        case PointerEvent::down:
            // The press is still consumed, so it does not fall through to what lies behind, but
            // held_ stays false and the release cannot fire.
            if (is_disabled) return true;
            held_ = true;
            inside_ = true;
            finger_ = e.finger;
            down.emit();
            return true;
        case PointerEvent::move:
            // Sliding off the button shows it released and sliding back shows it pressed again;
            // held_ is untouched, so the press remains valid.
            if (e.finger == finger_) inside_ = has_point(e.pos);
            return true;
        case PointerEvent::up: {
            if (e.finger != finger_) return true;
            // Decided before the fields are cleared, since it reads held_. The signal goes out
            // last, so handlers see a button that is already released.
            bool fire = held_ && has_point(e.pos) && !is_disabled;
            held_ = false;
            inside_ = false;
            finger_ = -1;
            if (fire) pressed.emit();
            return true;
        }
        case PointerEvent::cancel:
            // Ends the press like a release would, but without emitting `pressed`.
            if (e.finger == finger_) {
                held_ = false;
                inside_ = false;
                finger_ = -1;
            }
            return true;
        case PointerEvent::wheel:
            return false;
    }
    return false;
}

// ---- Bar --------------------------------------------------------------------

Bar::Bar() = default;

double Bar::ratio() const {
    double span = max_value - min_value;
    // Written as a negated comparison so that a NaN range is caught together with an empty or
    // reversed one.
    if (!(span > 0) || !std::isfinite(value)) return 0;
    return std::clamp((value - min_value) / span, 0.0, 1.0);
}

float Bar::fill_width() const {
    double r = ratio();
    // A full bar skips the snapping, which could otherwise leave a gap at the right: with a snap
    // of 3, a 100-pixel bar at half shows 48 pixels, but at full value all 100.
    if (r >= 1) return rect_.w;
    float w = float(rect_.w * r);
    if (fill_snap > 0) w = std::floor(w / fill_snap) * fill_snap;
    return std::max(0.0f, w);
}

namespace {
// A fill narrower than its two end caps is the left part of a fill just
// wide enough for them, cut off: it grows out of the left edge unsquashed.
void draw_fill(Canvas& c, const NineStyle& st, Rect r, float full_w) {
    if (r.w <= 0 || r.h <= 0) return;
    float caps = (st.slice.l + st.slice.r) * st.scale;
    // With caps of 18 pixels in total, a fill of 6 is drawn 18 wide and clipped to 6. If the whole
    // bar is no wider than the fill, there is no room to borrow and the frame is squeezed by
    // pieces() instead.
    if (r.w >= caps || full_w <= r.w) {
        st.draw(c, r);
        return;
    }
    c.r.push_clip(r);
    st.draw(c, {r.x, r.y, std::min(caps, full_w), r.h});
    c.r.pop_clip();
}
}  // namespace

void Bar::draw(Canvas& c) {
    bg.draw(c, rect_);
    float fw = fill_width();
    if (fw > 0) draw_fill(c, fill, {rect_.x, rect_.y, fw, rect_.h}, rect_.w);
}

// ---- Slider -----------------------------------------------------------------

Slider::Slider() = default;

V2 Slider::knob_size() const {
    plat::Texture t = knob ? knob : texture(knob_path);
    if (t) return {float(t.w()) * knob_scale, float(t.h()) * knob_scale};
    // A named picture that cannot be found still gets a nominal 14-pixel size, so the slider keeps
    // its height and its range of travel.
    if (!knob_path.empty()) return {14 * knob_scale, 14 * knob_scale};
    return {0, 0};
}

float Slider::knob_x() const {
    V2 k = knob_size();
    // The knob's centre travels from half a knob inside the left edge to half a knob inside the
    // right one: a 42-pixel knob on a 200-pixel slider covers 21 to 179 and stands at 100 for the
    // middle value.
    float x0 = rect_.x + k.x / 2, travel = std::max(0.0f, rect_.w - k.x);
    double span = max_value - min_value;
    double t = span > 0 ? std::clamp((value - min_value) / span, 0.0, 1.0) : 0.0;
    return std::round(x0 + float(t) * travel);
}

// The inverse of knob_x(), without rounding to steps; set_value() does that. Positions beyond the
// ends give the end values, and a slider no wider than its knob gives the minimum.
double Slider::value_at(float x) const {
    V2 k = knob_size();
    float x0 = rect_.x + k.x / 2, travel = rect_.w - k.x;
    double t = travel > 0 ? std::clamp(double((x - x0) / travel), 0.0, 1.0) : 0.0;
    return min_value + t * (max_value - min_value);
}

void Slider::set_value(double v, bool notify) {
    if (!std::isfinite(v)) return;
    // Steps count from min_value, not from zero. Clamping follows because rounding can overshoot:
    // in 0..100 with a step of 40, 100 rounds to 120 and is brought back to 100.
    if (step > 0) v = min_value + std::round((v - min_value) / step) * step;
    v = std::clamp(v, std::min(min_value, max_value), std::max(min_value, max_value));
    // Makes `changed` fire once per new step and not for every small pointer movement during a
    // drag.
    if (v == value) return;
    value = v;
    if (notify) changed.emit(v);
}

V2 Slider::measure_content() {
    V2 k = knob_size();
    float th = track.content.t + track.content.b;
    return {k.x * 2, std::max(k.y, th)};
}

void Slider::draw(Canvas& c) {
    float th = track.content.t + track.content.b;
    if (th <= 0) th = rect_.h;
    Rect tr{rect_.x, rect_.y + center_x(rect_.h, th), rect_.w, th};
    track.draw(c, tr);
    float kx = knob_x();
    // The fill ends at the knob's centre, so its cut edge is hidden under the knob.
    draw_fill(c, fill, {tr.x, tr.y, kx - tr.x, tr.h}, tr.w);
    plat::Texture t = knob ? knob : texture(c.r, knob_path);
    if (t) {
        V2 k = knob_size();
        c.r.draw(t, {0, 0, float(t.w()), float(t.h())},
                 {kx - std::floor(k.x / 2), rect_.y + center_x(rect_.h, k.y), k.x, k.y}, c.tint({1, 1, 1, 1}));
    }
}

bool Slider::on_pointer(const PointerEvent& e) {
    switch (e.kind) {
        case PointerEvent::down:
            finger_ = e.finger;
            set_value(value_at(e.pos.x));
            return true;
        case PointerEvent::move:
            if (e.finger == finger_) set_value(value_at(e.pos.x));
            return true;
        case PointerEvent::up:
        case PointerEvent::cancel:
            if (e.finger == finger_) finger_ = -1;
            return true;
        case PointerEvent::wheel:
            // Left unhandled so that the wheel can scroll a list the slider sits in.
            return false;
    }
    return false;
}

// ---- Scroll -----------------------------------------------------------------

Scroll::Scroll() { clip = true; }

V2 Scroll::measure_content() {
    Element* k = content();
    if (!k || !k->visible) return {0, 0};
    // Asks for no height: the list is meant to be shorter than its content, so its height comes
    // from the container or min_size.
    return {k->min().x, 0};
}

float Scroll::max_scroll() const { return std::max(0.0f, content_h_ - rect_.h); }

void Scroll::scroll_to(float y) {
    if (!std::isfinite(y)) return;
    // Before the first layout the content height is unknown, so a request is kept as it is, only
    // not below zero, and arrange() limits it once the height is known.
    scroll = content_h_ > 0 ? std::clamp(y, 0.0f, max_scroll()) : std::max(0.0f, y);
}

void Scroll::arrange() {
    Element::arrange();
    Element* k = content();
    if (!k || !k->visible) {
        content_h_ = 0;
        scroll = 0;
        return;
    }
    // Content that fills is stretched to at least the visible height, so a short list covers the
    // whole area and max_scroll() is still 0.
    content_h_ = k->v.fit == Fit::fill ? std::max(k->min().y, rect_.h) : k->min().y;
    scroll = std::clamp(scroll, 0.0f, max_scroll());
    // Only the placement is rounded; `scroll` keeps its fraction, so slow drags and glides still
    // add up while the pixel art stays on whole pixels.
    place_child(k, {rect_.x, rect_.y - std::round(scroll), rect_.w, content_h_});
}

bool Scroll::on_pointer(const PointerEvent& e) {
    switch (e.kind) {
        case PointerEvent::down:
            // Only notes where the press began and returns false, because it may still turn out to
            // be a tap. Clearing vel_ stops a glide that is under way.
            finger_ = e.finger;
            dragging_ = false;
            start_ = e.pos;
            start_scroll_ = scroll;
            last_y_ = e.pos.y;
            acc_ = 0;
            vel_ = 0;
            return false;
        case PointerEvent::move: {
            if (e.finger != finger_) return false;
            if (!dragging_ && std::fabs(e.pos.y - start_.y) > deadzone) {
                // The drag begins where the finger left the dead zone: the
                // content follows from there, without a jump, and whatever
                // the finger came down on lets go.
                dragging_ = true;
                // With a dead zone of 10 and a press at 100, a finger now at 88 moves the start to
                // 90, so the content shifts by 2 pixels and not by 12.
                start_.y += e.pos.y > start_.y ? deadzone : -deadzone;
                start_scroll_ = scroll;
                if (root()) root()->capture_only(e.finger, this);
            }
            if (dragging_) {
                scroll_to(start_scroll_ - (e.pos.y - start_.y));
                // Collects the finger's travel between frames, positive when the content moves up;
                // process() turns it into a speed.
                acc_ += last_y_ - e.pos.y;
            }
            last_y_ = e.pos.y;
            return dragging_;
        }
        case PointerEvent::up:
        case PointerEvent::cancel:
            if (e.finger != finger_) return false;
            // The speed survives only a real release at the end of a drag with `kinetic` on; a tap
            // or a cancelled drag leaves the list still.
            if (!(dragging_ && e.kind == PointerEvent::up && kinetic)) vel_ = 0;
            finger_ = -1;
            dragging_ = false;
            return false;
        case PointerEvent::wheel: {
            float before = scroll;
            scroll_to(scroll - e.dy * wheel_step);
            // A list that can scroll consumes the wheel even at its ends, so nothing behind it
            // starts moving; one whose content fits lets the wheel pass.
            return scroll != before || max_scroll() > 0;
        }
    }
    return false;
}

void Scroll::process(double dt) {
    // The speed below is a division by dt, so an empty frame is skipped.
    if (dt <= 0) return;
    if (dragging_) {
        float v = float(acc_ / dt);
        // Averages the new speed with the old one to smooth uneven frames. A finger that rests
        // before lifting halves the speed every frame, 400 to 200 to 100, so no glide starts from
        // an old movement.
        vel_ = vel_ * 0.5f + v * 0.5f;
        acc_ = 0;
        return;
    }
    if (finger_ < 0 && vel_ != 0) {
        scroll_to(scroll + vel_ * float(dt));
        // Exponential decay makes the glide independent of the frame rate: two frames of 0.01 s
        // slow it exactly as much as one of 0.02 s. It ends below 20 pixels per second or on
        // reaching either end.
        vel_ *= float(std::exp(-5.0 * dt));
        if (std::fabs(vel_) < 20 || scroll <= 0 || scroll >= max_scroll()) vel_ = 0;
    }
}

}  // namespace ui
