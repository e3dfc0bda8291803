// element.cpp — the element tree: ownership, layout passes, drawing and
// pointer routing.
//
// Handlers may free elements while an event is on its way; the Root keeps
// the set of elements destroyed during a dispatch and skips them, so an
// event never reaches a dead element.
#include "ui/element.h"

#include <cmath>
#include <set>

namespace ui {

namespace {
// Borrowed, not owned: whoever binds a renderer must keep it alive while pictures may still be
// looked up through it. It is null until the first bind.
plat::Renderer* g_renderer = nullptr;
// Pictures found missing once: the renderer does not remember failures, and
// asking the disk for them every frame would flood the console.
std::set<std::string>& missing() {
    // Entries stay for the life of the process, so a picture that appears on disk after a failed
    // lookup is still reported as missing.
    static std::set<std::string> m;
    return m;
}
}  // namespace

void bind_renderer(plat::Renderer* r) { g_renderer = r; }
plat::Renderer* bound_renderer() { return g_renderer; }

plat::Texture texture(plat::Renderer& r, const std::string& data_path) {
    if (data_path.empty() || missing().count(data_path)) return {};
    plat::Texture t = r.texture(data_path);
    if (!t) missing().insert(data_path);
    return t;
}

plat::Texture texture(const std::string& data_path) {
    if (!g_renderer) return {};
    return texture(*g_renderer, data_path);
}

// Rectangles that only touch do not overlap: spans 0..10 and 10..15 give x0 = x1 = 10, hence the
// empty result.
Rect overlap(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Floor rather than truncation, so negative positions also move left: 7.5 becomes 6 and -1 becomes
// -3.
float snap3(float v) { return std::floor(v / 3.0f) * 3.0f; }
// For 720 and 660 this gives floor(60 / 6) * 3 = 30. An odd remainder goes to the far side: 720
// and 657 leave 30 before and 33 after. An inner size larger than the outer gives a negative
// start.
float center_x(float outer, float inner) { return std::floor((outer - inner) / 6.0f) * 3.0f; }

// ---- Element: tree ------------------------------------------------------------

Element::Element() : life_(std::make_shared<char>(0)) {}

// A Root has itself as root_, and by the time this body runs for it its own members are already
// gone, so forget() must not be called then.
Element::~Element() {
    if (root_ && root_ != this) root_->forget(this);
}

// A subtree may be built before it is attached. Its elements get their root when the topmost one
// is adopted, because set_root() recurses. The root is set before entered() runs, so on_enter
// already sees root().
void Element::adopt(std::unique_ptr<Element> c) {
    if (c->parent_) return;  // cannot happen with unique ownership; be safe
    c->parent_ = this;
    Element* raw = c.get();
    kids_.push_back(std::move(c));
    if (root_) {
        raw->set_root(root_);
        root_->entered(raw);
    }
}

// The old root must drop its captures and hover for this element before the pointer to it is lost.
// Clearing entered_ makes on_enter fire again if the element is attached later.
void Element::set_root(Root* r) {
    if (root_ && root_ != r && root_ != this) root_->forget(this);
    root_ = r;
    if (!r) entered_ = false;
    for (auto& k : kids_) k->set_root(r);
}

// The detached subtree is forgotten by the Root, so during a dispatch its elements receive nothing
// more of the event, even though the caller now keeps them alive.
std::unique_ptr<Element> Element::take(Element* child) {
    for (auto it = kids_.begin(); it != kids_.end(); ++it) {
        if (it->get() != child) continue;
        std::unique_ptr<Element> out = std::move(*it);
        kids_.erase(it);
        out->parent_ = nullptr;
        out->set_root(nullptr);
        return out;
    }
    return nullptr;
}

// The flag takes effect at once: layout, drawing, picking and frame processing skip the element
// although it stays in the tree until Root::frame() removes it. Repeated calls do nothing.
void Element::free() {
    if (freed_) return;
    freed_ = true;
    if (root_ && root_ != this) {
        root_->queue_free(this);
    } else if (parent_) {
        parent_->take(this);  // destroys this: nothing may follow
    }
}

void Element::clear_children() {
    // Detach first so that a destructor never sees a half-cleared vector.
    auto old = std::move(kids_);
    kids_.clear();
    // Setting a null root runs forget() for the whole subtree now, so the destructors that follow
    // have no root left to call.
    for (auto& k : old) {
        k->parent_ = nullptr;
        k->set_root(nullptr);
    }
    old.clear();
}

// The index counts positions after the child has been removed: in A B C D, moving A to 2 gives B C
// A D. A negative or too large index puts it last.
void Element::move_child(Element* child, int index) {
    for (size_t i = 0; i < kids_.size(); ++i) {
        if (kids_[i].get() != child) continue;
        auto keep = std::move(kids_[i]);
        kids_.erase(kids_.begin() + long(i));
        size_t at = index < 0 ? kids_.size() : std::min(kids_.size(), size_t(index));
        kids_.insert(kids_.begin() + long(at), std::move(keep));
        return;
    }
}

bool Element::is_ancestor_of(const Element* e) const {
    for (const Element* p = e ? e->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

// Children are reached by index because fn may add some and reallocate the vector. If fn returns
// true, the element it was given must still exist, as its children are walked next.
void Element::walk(const std::function<bool(Element*)>& fn) {
    for (size_t i = 0; i < kids_.size(); ++i) {
        Element* k = kids_[i].get();
        if (fn(k)) k->walk(fn);
    }
}

// Returns the first match in depth-first order and does not test this element itself. Once found,
// the callback returns false so no further subtrees are entered.
Element* Element::find(const std::string& n) {
    Element* found = nullptr;
    walk([&](Element* e) {
        if (found) return false;
        if (e->name == n) found = e;
        return !found;
    });
    return found;
}

bool Element::visible_in_tree() const {
    for (const Element* e = this; e; e = e->parent_)
        if (!e->visible || e->freed_) return false;
    return true;
}

// ---- Element: geometry --------------------------------------------------------

void Element::set_pos(float x, float y) {
    // With differing anchors the offsets are margins, not a size, so the width comes from the last
    // layout; before the first layout that is 0. The same holds for the height below.
    float w = anchor.l == anchor.r ? offset.r - offset.l : rect_.w;
    float hh = anchor.t == anchor.b ? offset.b - offset.t : rect_.h;
    anchor = {};
    offset = {x, y, x + w, y + hh};
}

void Element::set_size(float w, float hgt) {
    anchor.r = anchor.l;
    anchor.b = anchor.t;
    // Symmetric offsets keep a centred element centred at its new size, and they are what
    // anchored_axis() tests for. Otherwise the left edge stays and the right one moves.
    if (anchor.l == 0.5f && grow_h == Grow::both) {
        offset.l = -w / 2;
        offset.r = w / 2;
    } else {
        offset.r = offset.l + w;
    }
    if (anchor.t == 0.5f && grow_v == Grow::both) {
        offset.t = -hgt / 2;
        offset.b = hgt / 2;
    } else {
        offset.b = offset.t + hgt;
    }
}

void Element::fill(float m) {
    anchor = {0, 0, 1, 1};
    offset = {m, m, -m, -m};
}

void Element::center_in_parent() {
    float w = anchor.l == anchor.r ? offset.r - offset.l : rect_.w;
    float hh = anchor.t == anchor.b ? offset.b - offset.t : rect_.h;
    anchor = {0.5f, 0.5f, 0.5f, 0.5f};
    offset = {-w / 2, -hh / 2, w / 2, hh / 2};
    // Growing both ways lets a later set_size() recognise the element as centred.
    grow_h = grow_v = Grow::both;
}

V2 Element::pos() const {
    if (!parent_) return {rect_.x, rect_.y};
    return {rect_.x - parent_->rect_.x, rect_.y - parent_->rect_.y};
}

// This overwrites the stored minimums of the visible subtree but places nothing, so rect() keeps
// its old value.
V2 Element::min_now() {
    measure_tree();
    return min_;
}

V2 Element::measure_content() { return {0, 0}; }

// Children go first because a container's measure_content() may read their minimums. Hidden and
// freed children are not measured and keep their old values.
void Element::measure_tree() {
    for (auto& k : kids_)
        if (k->visible && !k->freed_) k->measure_tree();
    V2 c = measure_content();
    min_ = {std::max(min_size.x, c.x), std::max(min_size.y, c.y)};
}

void Element::layout_tree(Rect r) {
    rect_ = r;
    arrange();
}

// Edges are rounded, not sizes, so neighbours sharing an edge meet exactly. A child from 10.4 to
// 20.7 covers 10 to 21, and the next one, starting at 20.7, begins at 21.
void Element::place_child(Element* c, Rect r) {
    float x0 = std::round(r.x), y0 = std::round(r.y);
    float x1 = std::round(r.x + r.w), y1 = std::round(r.y + r.h);
    c->layout_tree({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
}

namespace {
// One axis of an anchored child: start and length inside the parent.
void anchored_axis(float pos, float len, float a0, float a1, float o0, float o1, float minv, Grow g,
                   float& out0, float& outlen) {
    // In a parent 720 wide, anchors 0 and 1 with offsets 10 and -10 give edges 10 and 710, a
    // length of 700.
    float s = pos + a0 * len + o0;
    float e = pos + a1 * len + o1;
    float w = e - s;
    if (a0 == 0.5f && a1 == 0.5f && o0 == -o1) {
        // Centred in the parent: both edges on the 3-pixel grid.
        w = std::max(w, minv);
        out0 = pos + center_x(len, w);
        outlen = w;
        return;
    }
    // A length below the minimum is raised to it, so set_size(w, 0) means "as high as the content
    // needs". With length 50 and minimum 80, `begin` moves the start back 30, `both` 15, and `end`
    // leaves it.
    if (w < minv) {
        float d = minv - w;
        if (g == Grow::begin) s -= d;
        else if (g == Grow::both) s -= std::floor(d / 2);
        w = minv;
    }
    out0 = s;
    outlen = w;
}
}  // namespace

void Element::arrange() {
    for (auto& kp : kids_) {
        Element* k = kp.get();
        if (!k->visible || k->freed_) continue;
        Rect r;
        anchored_axis(rect_.x, rect_.w, k->anchor.l, k->anchor.r, k->offset.l, k->offset.r, k->min_.x, k->grow_h,
                      r.x, r.w);
        anchored_axis(rect_.y, rect_.h, k->anchor.t, k->anchor.b, k->offset.t, k->offset.b, k->min_.y, k->grow_v,
                      r.y, r.h);
        place_child(k, r);
    }
}

void Element::fit_child(Element* c, Rect slot) {
    // A filling child is never smaller than its minimum and may therefore stick out of a short
    // slot. For a slot of 100 from 0 and a minimum of 30, `center` starts at 33 and `end` at 70.
    auto axis = [](const Flags& f, float s, float len, float minv, float& o0, float& olen) {
        if (f.fit == Fit::fill) {
            o0 = s;
            olen = std::max(len, minv);
            return;
        }
        olen = minv;
        if (f.fit == Fit::begin) o0 = s;
        else if (f.fit == Fit::center) o0 = s + center_x(len, minv);
        else o0 = s + len - minv;
    };
    Rect r;
    axis(c->h, slot.x, slot.w, c->min_.x, r.x, r.w);
    axis(c->v, slot.y, slot.h, c->min_.y, r.y, r.h);
    place_child(c, r);
}

void Element::mark_relayout() {
    if (root_) root_->want_relayout();
}

// ---- Element: drawing, frames, input --------------------------------------------

void Element::draw_tree(Canvas& c) {
    if (!visible || freed_) return;
    // Under a scale, rect_ no longer matches where things appear on the canvas, so it cannot be
    // compared with the clip and culling is skipped.
    if (c.clipped && !c.transformed) {
        // Outlines and badges may stick out a little; only cull what is far out.
        Rect big{rect_.x - 32, rect_.y - 32, rect_.w + 64, rect_.h + 64};
        if (overlap(big, c.clip).empty()) return;
    }
    const Color keep_mod = c.mod;
    c.mod = mul(c.mod, modulate);
    if (c.mod.a <= 0.0f) {
        c.mod = keep_mod;
        return;
    }
    const bool scaled = scale != 1.0f;
    const bool keep_tf = c.transformed;
    if (scaled) {
        // The shift pv * (1 - scale) keeps the pivot in place: for x = 100 and scale 2 it is -100,
        // and 100 * 2 - 100 = 100.
        V2 pv = pivot ? V2{rect_.x + pivot->x, rect_.y + pivot->y} : V2{rect_.x + rect_.w / 2, rect_.y + rect_.h / 2};
        c.r.push_transform(pv.x * (1 - scale), pv.y * (1 - scale), scale);
        c.transformed = true;
    }
    {
        const Color m = c.mod;
        c.mod = mul(c.mod, self_modulate);
        draw(c);
        for (size_t i = 0; i < paint_hooks.size(); ++i) paint_hooks[i](*this, c);
        c.mod = m;
    }
    const Rect keep_clip = c.clip;
    const bool keep_clipped = c.clipped;
    // The clip starts after the element's own look and paint hooks, so only the children are cut.
    // c.clip mirrors it, narrowed by outer clips, for the culling above.
    if (clip) {
        c.r.push_clip(rect_);
        c.clip = c.clipped ? overlap(c.clip, rect_) : rect_;
        c.clipped = true;
    }
    draw_children(c);
    if (clip) {
        c.r.pop_clip();
        c.clip = keep_clip;
        c.clipped = keep_clipped;
    }
    if (scaled) c.r.pop_transform();
    c.transformed = keep_tf;
    c.mod = keep_mod;
}

void Element::draw_children(Canvas& c) {
    for (size_t i = 0; i < kids_.size(); ++i) kids_[i]->draw_tree(c);
}

Element* Element::pick(V2 p) {
    if (!visible || freed_) return nullptr;
    if (clip && !has_point(p)) return nullptr;
    // Last child first, the reverse of drawing, so the one on top wins. An element that ignores
    // events still offers its children.
    for (size_t i = kids_.size(); i-- > 0;)
        if (Element* e = kids_[i]->pick(p)) return e;
    if (filter != Filter::ignore && has_point(p)) return this;
    return nullptr;
}

void Element::process_tree(double dt) {
    if (!visible || freed_) return;
    for (size_t i = 0; i < frame_hooks.size(); ++i) frame_hooks[i](*this, dt);
    process(dt);
    // Handles are taken because a child may destroy or detach its siblings while it runs; the
    // parent check skips those moved elsewhere. A child added during this loop waits for the next
    // frame.
    std::vector<Weak<Element>> kids;
    kids.reserve(kids_.size());
    for (auto& k : kids_) kids.emplace_back(k.get());
    for (auto& w : kids)
        if (Element* k = w.get(); k && k->parent_ == this) k->process_tree(dt);
}

bool Element::deliver(const PointerEvent& e) {
    Weak<Element> self(this);
    for (size_t i = 0; i < input_hooks.size(); ++i) {
        if (input_hooks[i](*this, e)) return true;
        // The hook destroyed this element, so no member may be touched again, not even the hook
        // list.
        if (!self) return true;
    }
    return on_pointer(e);
}

// ---- Layer ------------------------------------------------------------------

Layer::Layer(int o) : order(o) {
    // The layer covers the whole Root but ignores events itself, so touches that miss its children
    // fall through to lower layers.
    fill();
    filter = Filter::ignore;
}

// ---- Root -------------------------------------------------------------------

Root::Root() {
    // Being its own root lets adopt() attach children here like anywhere else, and it is why other
    // methods compare root_ with this.
    root_ = this;
    filter = Filter::ignore;
}

Root::~Root() {
    // From here forget() returns at once, and the children are destroyed while the Root's own
    // members still exist.
    dying_ = true;
    clear_children();
}

void Root::set_canvas(float w, float hgt) { rect_ = {0, 0, w, hgt}; }

void Root::entered(Element* e) {
    // on_enter may add children, which announce themselves through adopt(); the flag keeps the
    // loop below from announcing them twice.
    if (e->entered_) return;
    e->entered_ = true;
    if (on_enter) on_enter(e);
    for (size_t i = 0; i < e->kids_.size(); ++i) entered(e->kids_[i].get());
}

void Root::forget(Element* e) {
    if (dying_) return;
    // Only the address is kept, for comparison by the loops in send() and pointer(); it must not
    // be dereferenced.
    if (dispatching_ > 0) dead_.insert(e);
    for (auto it = captures_.begin(); it != captures_.end();) {
        auto& v = it->second.list;
        v.erase(std::remove(v.begin(), v.end(), e), v.end());
        if (v.empty()) it = captures_.erase(it);
        else ++it;
    }
    if (hovered_ == e) hovered_ = nullptr;
}

void Root::queue_free(Element* e) { frees_.emplace_back(e); }

// The order matters: hooks and deferred calls may change the tree, and frees come before layout so
// that it places only what remains.
void Root::frame(double dt) {
    process_tree(dt);
    // Deferred calls may defer more; a few rounds settle any sane chain.
    for (int round = 0; round < 8 && !deferred_.empty(); ++round) {
        // The list is moved out first, so a call that defers another appends to a fresh list.
        // Whatever is left after eight rounds runs next frame.
        auto calls = std::move(deferred_);
        deferred_.clear();
        for (auto& f : calls) f();
    }
    auto frees = std::move(frees_);
    frees_.clear();
    // An element destroyed earlier, for instance along with its parent, has a null handle here and
    // is skipped.
    for (auto& w : frees)
        if (Element* e = w.get(); e && e->parent_) e->parent_->take(e);
    layout();
}

void Root::layout() {
    passes_ = 0;
    // Placing may reveal that a measure depended on the given width, so the pass repeats on
    // request. The limit of four stops elements that keep asking.
    do {
        relayout_ = false;
        measure_tree();
        Rect r = rect_;
        layout_tree(r);
        ++passes_;
    } while (relayout_ && passes_ < 4);
}

std::vector<Element*> Root::ordered() {
    std::vector<Element*> v;
    v.reserve(child_count());
    for (auto& k : children()) v.push_back(k.get());
    // The stable sort keeps layers of equal order in the order they were added. Only this copy is
    // sorted, not the children.
    std::stable_sort(v.begin(), v.end(), [](Element* a, Element* b) { return a->layer_order() < b->layer_order(); });
    return v;
}

void Root::draw_tree(Canvas& c) {
    for (Element* e : ordered()) e->draw_tree(c);
}

void Root::draw(plat::Renderer& r) {
    bind_renderer(&r);
    Canvas c{r};
    draw_tree(c);
}

Element* Root::pick(V2 p) {
    auto v = ordered();
    for (size_t i = v.size(); i-- > 0;)
        if (Element* e = v[i]->pick(p)) return e;
    return nullptr;
}

std::vector<Element*> Root::chain_at(V2 p) {
    std::vector<Element*> chain;
    for (Element* e = pick(p); e && e != this; e = e->parent_) chain.push_back(e);
    return chain;
}

bool Root::send(std::vector<Element*>& chain, const PointerEvent& e, std::vector<Element*>* got) {
    for (Element* el : chain) {
        if (dead_.count(el)) continue;
        if (el->filter == Filter::ignore) continue;
        // Recorded before delivery, so the element that ends the walk also gets the rest of the
        // gesture.
        if (got) got->push_back(el);
        bool used = el->deliver(e);
        // This must be tested before el->filter is read, since the handler may have destroyed el.
        if (dead_.count(el)) return true;  // it went away handling the event
        if (used || el->filter == Filter::stop) return true;
    }
    return false;
}

bool Root::pointer(const PointerEvent& e) {
    // Cleared only by the outermost call: a handler may send another event, and the outer loop
    // still needs its dead elements.
    if (dispatching_ == 0) dead_.clear();
    ++dispatching_;
    bool used = false;
    switch (e.kind) {
        case PointerEvent::down: {
            if (captures_.count(e.finger)) {
                // A lost "up": finish the old gesture before a new one starts.
                PointerEvent c = e;
                c.kind = PointerEvent::cancel;
                auto old = captures_[e.finger].list;
                captures_.erase(e.finger);
                for (Element* el : old)
                    if (!dead_.count(el)) el->deliver(c);
            }
            auto chain = chain_at(e.pos);
            std::vector<Element*> got;
            used = send(chain, e, &got);
            // These elements are not in captures_ yet, so forget() could not remove those that
            // died during the walk.
            got.erase(std::remove_if(got.begin(), got.end(), [&](Element* x) { return dead_.count(x) > 0; }),
                      got.end());
            if (!got.empty()) captures_[e.finger] = Capture{got, used};
            break;
        }
        case PointerEvent::move:
        case PointerEvent::up:
        case PointerEvent::cancel: {
            auto it = captures_.find(e.finger);
            if (it == captures_.end()) break;
            used = it->second.used;
            // A copy, because handlers can change or erase the capture through forget() or
            // capture_only(); it is therefore looked up again before each delivery.
            auto list = it->second.list;
            for (Element* el : list) {
                if (dead_.count(el)) continue;
                auto cur = captures_.find(e.finger);
                // Someone took the gesture over while we were on the way.
                if (cur == captures_.end() ||
                    std::find(cur->second.list.begin(), cur->second.list.end(), el) == cur->second.list.end())
                    continue;
                el->deliver(e);
            }
            if (e.kind != PointerEvent::move) captures_.erase(e.finger);
            break;
        }
        case PointerEvent::wheel: {
            // The wheel climbs past elements that stop presses (a button in
            // a list) until something scrolls.
            auto chain = chain_at(e.pos);
            for (Element* el : chain) {
                if (dead_.count(el) || el->filter == Filter::ignore) continue;
                if (el->deliver(e)) { used = true; break; }
            }
            break;
        }
    }
    --dispatching_;
    return used;
}

bool Root::touch(const plat::Touch& t) {
    PointerEvent e;
    e.finger = t.finger;
    e.pos = {t.x, t.y};
    switch (t.kind) {
        case plat::TouchKind::Down: e.kind = PointerEvent::down; break;
        case plat::TouchKind::Move: e.kind = PointerEvent::move; break;
        case plat::TouchKind::Up: e.kind = PointerEvent::up; break;
        case plat::TouchKind::Cancel: e.kind = PointerEvent::cancel; break;
    }
    return pointer(e);
}

bool Root::wheel(float dy, V2 at) {
    PointerEvent e;
    e.kind = PointerEvent::wheel;
    e.pos = at;
    e.dy = dy;
    return pointer(e);
}

// A plain pointer is enough here, since forget() clears it when the element leaves the tree.
void Root::set_hover(std::optional<V2> p) { hovered_ = p ? pick(*p) : nullptr; }

bool Root::holding(const Element* e) const {
    for (auto& [f, c] : captures_)
        if (std::find(c.list.begin(), c.list.end(), e) != c.list.end()) return true;
    return false;
}

void Root::capture_only(int finger, Element* keep) {
    auto it = captures_.find(finger);
    if (it == captures_.end()) return;
    auto others = it->second.list;
    // The new owner is recorded before the cancels go out, so a pointer() loop already under way
    // skips the others. Marking the press as used makes later events of this finger count as used
    // too.
    it->second.list = {keep};
    it->second.used = true;
    PointerEvent c;
    c.kind = PointerEvent::cancel;
    c.finger = finger;
    for (Element* el : others)
        if (el != keep && !dead_.count(el)) el->deliver(c);
}

}  // namespace ui
