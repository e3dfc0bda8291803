// map_view.h — the map of the way: one tall picture of the road from
// Karacharovo through the birch woods of Murom and the Bryn forests to
// Чернокорень, a marker on it for every plot, Ilya at the current one, the
// way ahead under a purple gloom, the final tree burning and glittering at
// the top, and Koschei mocking from it.
//
// The field owns the map as a child that covers it while open. The player
// opens it from the plot plate (open()); a plot change to a new farthest or
// giant's plot shows it by itself for a short walk to the next marker
// (open_walk()), which any touch cuts short. Without the map's art file
// (art/map/map.json) it never opens, and a walk asked for closes at once.
//
// Units: art pixels for the content, measured from the top of the sky band
// (SKY art pixels above the picture), `scroll` art pixels from that top to
// the top of the view; one art pixel is P × P screen pixels. The title, the
// premise, Koschei's bubble and the button are drawn in screen pixels.
// Random choices are none: the map's flicker and sparkle are functions of
// its clock, so a shot of it is the same every time.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/render.h"
#include "screens/art_world.h"
#include "screens/thicket_art.h"
#include "screens/thicket_parts.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace koren {

// art/map/map.json: the picture, its size, the marker of every plot in plot
// order, and the final tree's point (all in art pixels on the picture).
struct MapArt {
    static constexpr const char* PATH = "art/map/map.json";
    std::string file;
    double w = 0, h = 0;
    std::vector<WPt> levels;
    std::optional<WPt> oak;

    // Usable: a picture of some size and at least one marker.
    bool ok() const { return !file.empty() && w > 0 && h > 0 && !levels.empty(); }
    // From JSON text; a broken or incomplete file gives a map that is not ok().
    static MapArt parse(const std::string& json_text);
    // From the data folder; not ok() when the file is missing.
    static MapArt load(const std::string& data_path = PATH);
    // The game's copy, read once.
    static const MapArt& shared();
};

class MapView : public ui::Element {
public:
    static constexpr int P = 3;
    static constexpr double SKY = 92.0;
    static constexpr double WALK_T = 1.2, WALK_AT = 0.3;  // the walk, and when it starts
    static constexpr double SHOW_T = 2.6;
    static constexpr double KOSH_T = 4.5, KOSH_AT = 0.6;  // Koschei's remark, and when it starts
    static constexpr double STORY_PAD = 30.0;
    static constexpr double CENTRE_AT = 0.55;             // a centred marker's place in the view
    static constexpr plat::Color SHADE{0.13f, 0.06f, 0.2f, 1.0f};
    static constexpr plat::Color GLOOM{0.2f, 0.07f, 0.3f, 0.8f};
    static constexpr double GLOOM_ABOVE = 14.0, GLOOM_FADE = 46.0;
    static constexpr WPt OAK_ROOTS0{-35, 29}, OAK_ROOTS1{35, 39};
    static constexpr WPt OAK_CROWN0{-100, -55}, OAK_CROWN1{85, 5};
    static constexpr WPt OAK_TOP{-10, -60};
    static constexpr std::array<int, 16> BAYER{0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    static constexpr plat::Color DONE = plat::Color::hex(0xf2cf4a);   // cleared plots
    static constexpr plat::Color HERE = plat::Color::hex(0x7cc24e);   // the current one
    static constexpr plat::Color AHEAD = plat::Color::hex(0x8a97a3);  // the rest
    static constexpr const char* TITLE = "Карта царства";
    static constexpr const char* FACE = "art/ui/koshchei_big.png";
    static constexpr double BUTTON_W = 300.0, BUTTON_TOP = 96.0, BUTTON_BOTTOM = 21.0;

    MapView(Game& g, ThicketArt& art, const MapArt& data = MapArt::shared());

    Game& g;
    ThicketArt& art;
    MapArt data;  // the map's art file (tests give their own)

    // ---- signals ----
    ui::Signal<> closed;

    // ---- state ----
    double scroll = 0;            // art pixels from the top of the content
    double t = 0;                 // since the map was shown
    int walk_from = -1;           // the plot the walk starts from; −1: no walk
    bool opened = false;          // the player opened it at least once in this run
    std::optional<double> drag_y; // the dragging finger's last y (it may lie off the canvas)
    struct Remark {
        std::string text;
        double t = 0;             // starts below 0
    };
    std::optional<Remark> remark;
    ui::Button* chop = nullptr;   // «Рубить»
    // The way is drawn one art pixel per texel and scaled up (art_world.h);
    // false draws it straight at full size, as a fallback and for comparison.
    bool art_world = true;

    // ---- operations ----
    void open();                  // the player's map
    void open_walk(int from);     // the plot-change walk from `from` to the next
    void close();
    bool shown() const { return visible; }
    void update(double dt);

    // ---- geometry (art pixels) ----
    ui::Rect area() const;        // its rectangle, or its parent's before the first layout
    double view_w() const;        // floor(width / P)
    double view_h() const;        // floor(height / P)
    double content_h() const;     // SKY + the picture's height
    double max_scroll() const;
    double clamp_scroll(double s) const;
    double pic_x() const;         // where the picture's left edge stands (centred when narrower)
    // Plot k's marker in the content (clamped to the list), SKY below the picture's point.
    WPt level(int k) const;
    // The walk's progress 0..1 (0 before it starts, 1 after it ends).
    double walk_k() const;
    bool walking() const { return walk_from >= 0 && t >= WALK_AT && t < WALK_AT + WALK_T; }
    // Ilya's place on the road: the current plot, or along the walk.
    double position() const;      // in plots, fractional during a walk
    WPt point_at(double c) const; // the road's point at a fractional plot
    void centre_on(int k);
    // Where the gloom's edge lies in the content (before its waver).
    double gloom_edge() const;
    // Marker plates: giants' plots, the current one and every tenth have one.
    bool plated(int k) const;
    // Koschei's bubble anchor in the view's screen pixels, when the map has the tree.
    std::optional<ui::V2> kosh_anchor() const;

    // ---- ui::Element ----
    void draw(ui::Canvas& c) override;
    bool on_pointer(const ui::PointerEvent& e) override;

    // The way in art pixels (the renderer's transform maps content points
    // to the canvas): the sky, the picture, the gloom, the markers and the
    // final tree. Ilya, the plates' numbers and everything in screen pixels
    // are drawn over it by draw().
    void draw_content(plat::Renderer& r);

private:
    static constexpr int GLOOM_ROWS = 72;  // the fringe's picture: 46 rows and the edge's waver
    ArtWorld world_;
    std::vector<double> gloom_e_;         // the edge per column, this frame
    std::vector<uint8_t> gloom_px_;
    plat::Texture gloom_tex_;
    const plat::Renderer* gloom_owner_ = nullptr;
    plat::RenderTarget caption_;          // the title and the premise, drawn once
    const plat::Renderer* caption_owner_ = nullptr;
    int current() const;
    void remark_start();
    void show();
    void draw_gloom(plat::Renderer& r);
    void draw_markers(plat::Renderer& r);
    void draw_numbers(plat::Renderer& r);  // screen pixels
    void draw_ilya(plat::Renderer& r);     // content points, as draw_content
    void draw_oak(plat::Renderer& r);
    void draw_caption(plat::Renderer& r);
    void draw_bubble(plat::Renderer& r);
};

}  // namespace koren
