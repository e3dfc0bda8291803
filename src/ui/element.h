// element.h — the retained tree of screen elements: geometry, layout,
// drawing order, pointer routing, layers and hooks.
//
// Every screen, dialog and comic is a tree of Elements under one Root. Once a
// frame the Root measures the tree bottom-up (each element's minimum size from
// its content and its children), then places it top-down (containers place
// their children, other elements place theirs by anchors), then draws it in
// tree order: parents under children, siblings in order, layers by number.
//
// Coordinates are canvas pixels (see platform/render.h). After layout every
// element knows its rectangle on the canvas, rect(). Edges computed by the
// layout are whole pixels.
//
// Pointer events (fingers; the mouse is finger 0) go to the topmost element
// under the finger whose filter is not `ignore`, then up through its parents
// while the elements on the way let them `pass`; an element that `stop`s (or
// says it used the event) ends the walk. The elements that saw a finger come
// down see the rest of that finger's gesture, wherever it moves.
//
// Safety: elements may be created, hidden or freed inside any handler. Use
// free() there (destroyed at the end of the frame); take() detaches at once.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/signal.h"
#include "platform/platform.h"
#include "platform/render.h"

namespace ui {

using Color = plat::Color;
using V2 = plat::Vec2;
using Rect = plat::Rect;

// Overlap of two rectangles (w = h = 0 when they do not meet).
Rect overlap(const Rect& a, const Rect& b);
inline Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// ---- signals ----------------------------------------------------------------
// The interface's events are the same signals as the model's (core/signal.h).
template <class... Args>
using Signal = koren::Signal<Args...>;
using koren::Connection;
using koren::ScopedConnection;

// ---- layout vocabulary ------------------------------------------------------
enum class Filter { stop, pass, ignore };   // what an element does with pointer events
enum class Fit { fill, begin, center, end }; // how a container fits it into its slot
enum class Grow { end, begin, both };       // which way an anchored element grows to its minimum

// How a container sizes an element along one axis: `expand` asks for a share
// of the spare room (by `ratio`), `fit` places it inside its slot.
struct Flags {
    Fit fit = Fit::fill;
    bool expand = false;
    float ratio = 1;
};
struct Anchors { float l = 0, t = 0, r = 0, b = 0; };
struct Edges {
    float l = 0, t = 0, r = 0, b = 0;
    static Edges all(float v) { return {v, v, v, v}; }
};

// The 3-pixel grid: free positions snap down; centred ones use
// floor((outer − inner) / 6) × 3 so both edges stay on the grid.
float snap3(float v);
float center_x(float outer, float inner);

// ---- pointer events ---------------------------------------------------------
struct PointerEvent {
    enum Kind { down, move, up, cancel, wheel };
    Kind kind = down;
    int finger = 0;
    V2 pos;           // canvas pixels
    float dy = 0;     // wheel steps, + away from the user
};

// What a draw sees: the renderer, the colour everything is multiplied by,
// and the clip rectangle in canvas pixels (when some ancestor clips).
struct Canvas {
    plat::Renderer& r;
    Color mod{1, 1, 1, 1};
    Rect clip{};
    bool clipped = false;
    bool transformed = false;
    Color tint(Color c) const { return mul(c, mod); }
};

class Element;
class Root;

// A handle that turns null when its element is destroyed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* e);
    T* get() const { return life_.expired() ? nullptr : p_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }

private:
    std::weak_ptr<char> life_;
    T* p_ = nullptr;
};

// The renderer the kit resolves pictures with outside drawing (sizes of
// icons during layout). Root::draw sets it; UI::pixel_fonts too.
void bind_renderer(plat::Renderer* r);
plat::Renderer* bound_renderer();
// A texture of the data folder through the bound renderer (none without
// one). A missing file is looked for once only.
plat::Texture texture(const std::string& data_path);
plat::Texture texture(plat::Renderer& r, const std::string& data_path);

class Element {
public:
    Element();
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // ---- tree -----------------------------------------------------------------
    template <class T>
    T* add(std::unique_ptr<T> child) {
        T* raw = child.get();
        if (raw) adopt(std::unique_ptr<Element>(std::move(child)));
        return raw;
    }
    template <class T, class... A>
    T* make(A&&... a) { return add(std::make_unique<T>(std::forward<A>(a)...)); }
    // Detaches a child at once and hands it back (null when not a child).
    std::unique_ptr<Element> take(Element* child);
    // Destroys this element at the end of the frame (at once when it is not
    // under a Root). Safe inside its own handlers.
    void free();
    bool freed() const { return freed_; }
    void clear_children();  // destroys them at once
    void move_child(Element* child, int index);
    Element* parent() const { return parent_; }
    Root* root() const { return root_; }
    const std::vector<std::unique_ptr<Element>>& children() const { return kids_; }
    Element* child(size_t i) const { return i < kids_.size() ? kids_[i].get() : nullptr; }
    size_t child_count() const { return kids_.size(); }
    bool is_ancestor_of(const Element* e) const;
    // Calls fn for every descendant, depth first; fn returning false skips
    // that element's own descendants.
    void walk(const std::function<bool(Element*)>& fn);
    Element* find(const std::string& name);
    std::weak_ptr<char> life() const { return life_; }

    std::string name;

    // ---- geometry ---------------------------------------------------------------
    V2 min_size{0, 0};  // the element's own minimum; content may ask for more
    Anchors anchor;     // fractions of the parent's size (when not in a container)
    Edges offset;       // pixels from the anchors
    Grow grow_h = Grow::end, grow_v = Grow::end;
    Flags h, v;         // sizing inside containers

    // Anchored top-left at (x, y) keeping the size; sets a fixed size; fills
    // the parent with a margin; centres in the parent (on the 3-pixel grid).
    void set_pos(float x, float y);
    void set_size(float w, float hgt);
    void fill(float margin = 0);
    void center_in_parent();
    void place(float x, float y, float w, float hgt) { set_pos(x, y); set_size(w, hgt); }
    V2 pos() const;  // relative to the parent after layout

    const Rect& rect() const { return rect_; }  // canvas rectangle after layout
    V2 size() const { return {rect_.w, rect_.h}; }
    bool has_point(V2 p) const { return rect_.contains(p.x, p.y); }
    // The minimum size of the last layout; min_now() measures the subtree now.
    V2 min() const { return min_; }
    V2 min_now();

    // ---- look -------------------------------------------------------------------
    bool visible = true;
    Color modulate{1, 1, 1, 1};       // this element and its children
    Color self_modulate{1, 1, 1, 1};  // this element only
    bool clip = false;                // children are cut to this rectangle
    float scale = 1;                  // drawn scaled about `pivot` (default: centre)
    std::optional<V2> pivot;          // relative to the top-left
    bool visible_in_tree() const;

    // ---- input ------------------------------------------------------------------
    Filter filter = Filter::stop;
    // Called with pointer events; return true to use one up (stops it even
    // when the filter passes). Hooks run before on_pointer.
    std::vector<std::function<bool(Element&, const PointerEvent&)>> input_hooks;
    void on_input(std::function<bool(Element&, const PointerEvent&)> fn) { input_hooks.push_back(std::move(fn)); }

    // ---- hooks ------------------------------------------------------------------
    // Paint hooks run every time the element draws, after its own look and
    // before its children, with its self colour in effect.
    std::vector<std::function<void(Element&, Canvas&)>> paint_hooks;
    void on_paint(std::function<void(Element&, Canvas&)> fn) { paint_hooks.push_back(std::move(fn)); }
    // Frame hooks run once a frame while the element is visible in the tree.
    std::vector<std::function<void(Element&, double)>> frame_hooks;
    void on_frame(std::function<void(Element&, double)> fn) { frame_hooks.push_back(std::move(fn)); }

    // ---- for element kinds ------------------------------------------------------
    virtual V2 measure_content();           // minimum from content; children are measured
    virtual void arrange();                 // places the children inside rect()
    virtual void draw(Canvas&) {}           // own look, under the children
    virtual bool on_pointer(const PointerEvent&) { return false;  }
    virtual void process(double) {}
    virtual int layer_order() const { return 0; }  // for children of a Root

    // Places a child (canvas rectangle; edges are rounded to whole pixels).
    void place_child(Element* c, Rect r);
    // Places a child in a slot by its flags (size at least its minimum).
    void fit_child(Element* c, Rect slot);

    // Driven by the Root.
    void measure_tree();
    void layout_tree(Rect r);
    virtual void draw_tree(Canvas& c);
    virtual Element* pick(V2 p);
    void process_tree(double dt);
    bool deliver(const PointerEvent& e);  // hooks, then on_pointer

protected:
    void draw_children(Canvas& c);
    void mark_relayout();  // a measure depended on the width it was given
    Rect rect_{};
    V2 min_{0, 0};

private:
    friend class Root;
    void adopt(std::unique_ptr<Element> c);
    void set_root(Root* r);
    std::vector<std::unique_ptr<Element>> kids_;
    Element* parent_ = nullptr;
    Root* root_ = nullptr;
    bool freed_ = false;
    bool entered_ = false;
    std::shared_ptr<char> life_;
};

template <class T>
Weak<T>::Weak(T* e) : life_(e ? e->life() : std::weak_ptr<char>{}), p_(e) {}

// A drawing layer: a child of the Root that fills it; layers draw by their
// number (ties in order of addition) and the highest takes pointer events first.
class Layer : public Element {
public:
    explicit Layer(int order = 0);
    int order;
    int layer_order() const override { return order; }
};

// The top of a tree: owns the frame cycle, the pointer routing and the hooks
// that see every element entering the tree. Driven from the platform:
//     root.set_canvas(p.canvas_w(), p.canvas_h());
//     p.on_touch = [&](const plat::Touch& t) { root.touch(t); };
//     p.on_wheel = [&](float dy) { if (auto h = p.hover()) root.wheel(dy, *h); };
//     p.on_canvas_resize = [&](int w, int h) { root.set_canvas(w, h); };
//     p.run([&](double dt) { root.set_hover(p.hover()); root.frame(dt); root.draw(p.renderer()); });
// touch() tells whether the interface used the event; a screen that is
// itself an element (the field) simply receives what nothing above it took.
class Root : public Element {
public:
    Root();
    ~Root() override;

    void set_canvas(float w, float hgt);
    // Once a frame: frame hooks, deferred calls, frees, then layout.
    void frame(double dt);
    void layout();
    // Draws the whole tree; the element's own draw(Canvas&) stays reachable.
    using Element::draw;
    void draw(plat::Renderer& r);

    // Pointer input; true when an element of the tree used the event (the
    // world behind the interface should then leave it alone).
    bool touch(const plat::Touch& t);
    bool pointer(const PointerEvent& e);
    bool wheel(float dy, V2 at);
    // The mouse position each frame (none on touch screens or outside).
    void set_hover(std::optional<V2> p);
    Element* hovered() const { return hovered_; }
    // True while `e` holds a finger that came down on it.
    bool holding(const Element* e) const;
    // A drag taken over (a scroll list): the others that saw the finger come
    // down get a cancel and see nothing more of it.
    void capture_only(int finger, Element* e);

    // Runs at the end of this frame (inside frame(), before layout).
    void defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
    // Called for every element that enters the tree, parents first.
    std::function<void(Element*)> on_enter;

    // Internals for elements.
    void forget(Element* e);
    void queue_free(Element* e);
    void entered(Element* e);
    void want_relayout() { relayout_ = true; }
    int layout_passes() const { return passes_; }

    Element* pick(V2 p) override;
    void draw_tree(Canvas& c) override;

private:
    std::vector<Element*> ordered();  // children in drawing order
    std::vector<Element*> chain_at(V2 p);
    bool send(std::vector<Element*>& chain, const PointerEvent& e, std::vector<Element*>* got);

    struct Capture {
        std::vector<Element*> list;  // who saw the finger come down, nearest first
        bool used = false;           // whether the interface used that press
    };
    std::map<int, Capture> captures_;
    int dispatching_ = 0;
    std::unordered_set<Element*> dead_;
    Element* hovered_ = nullptr;
    std::vector<std::function<void()>> deferred_;
    std::vector<Weak<Element>> frees_;
    bool relayout_ = false;
    bool dying_ = false;
    int passes_ = 0;
};

}  // namespace ui
