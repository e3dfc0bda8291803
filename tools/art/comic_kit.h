// comic_kit.h — the pieces the story pictures are composed of.
//
// A story picture (220 × 147 art pixels, shown at 3 screen pixels per art
// pixel in the 660 × 440 comic panel) is a setting painted edge to edge
// and a cast of actors placed on it in the order the scene lists them:
// people in comic-scale poses, creatures, props and effects. Every actor
// is drawn on its own small picture with the field's drawing kit
// (field_draw.h: masks, four-tone ramps lit from the upper left), ringed
// in the outline colour like the field's figures, and then set down with
// its anchor (the feet, the base of a prop) on the point the scene gives.
// Actors facing left are built mirrored, not flipped, so the light stays
// in the upper left. The scene table itself is comic_scenes.h.
#pragma once
#include <string>
#include <vector>

#include "canvas.h"
#include "field_draw.h"
#include "field_items.h"

namespace art::comic {

using field::Mask;
using field::Pic;
using field::Pts;
using field::Ramp;

constexpr int PW = 220, PH = 147;
// Pixels of a setting's sky carry this mark, so the light's grade leaves
// them as the sky was painted for it.
inline constexpr int SKY_MARK = -5;

// One actor of a scene, as the cast column writes it:
//   kind[.pose][+item][:mood]@x,y[*scale][<]
// (x, y) is where its anchor lands in the panel, scale 1 is a grown man
// about 90 art px tall, '<' turns it to face left.
struct Actor {
    std::string kind, pose, item, mood;
    double x = 0, y = 0, s = 1;
    bool left = false;
    bool has_item = false;   // an item was named (+none clears the usual one)
};

// A drawn actor: its picture and where its anchor sits in it; for people
// also the centre of the head, which the comics aim their bubbles at.
struct Piece {
    Canvas c;
    int ax = 0, ay = 0;
    double hx = -1, hy = -1;
};

// The light a scene is told in. Backgrounds choose their sky by it, and
// the finished panel is graded by it (figures less than their world).
enum class Light { day, dusk, night, dark, fire, gold, snow, water, inside };
Light light_of(const std::string& name);

enum class Frame { wide, medium, close };
Frame frame_of(const std::string& name);

// Everything a background needs to know.
struct SetCtx {
    std::string set;
    Light light = Light::day;
    Frame frame = Frame::medium;
    int seed = 0;        // varies tufts and clouds from panel to panel
};

// Paints the setting over the whole panel. False for an unknown setting.
bool paint_set(Pic& p, const SetCtx& ctx);
// The settings that paint_set knows.
const std::vector<std::string>& set_names();

// Draws one actor; an empty canvas for an unknown kind or pose (the
// generator reports it and fails).
Piece draw_actor(const Actor& a);
// People, creatures, props and effects: comic_figures.cpp, comic_beasts.cpp,
// comic_props.cpp.
bool is_person(const std::string& kind);
Piece draw_person(const Actor& a);
bool is_beast(const std::string& kind);
Piece draw_beast(const Actor& a);
Piece draw_prop(const Actor& a);

// A field picture by name (the same pixels the field shows), or nullptr.
const field::Item* field_item(const std::string& name);

// Small shared helpers.
using V = std::pair<double, double>;
inline V vadd(V a, V b) { return {a.first + b.first, a.second + b.second}; }
inline V vsub(V a, V b) { return {a.first - b.first, a.second - b.second}; }
inline V vmul(V a, double k) { return {a.first * k, a.second * k}; }
V vnorm(V a);
V vrot(V a, double deg);   // rotates toward +x for positive degrees when a points up
double vlen(V a);

// A figure's ramp: the outline is the figures' outline colour.
Ramp fig(uint32_t deep, uint32_t shade, uint32_t base, uint32_t light, uint32_t hi);
// The same ramp one step darker (the far leg, the far arm).
Ramp back_of(const Ramp& r);

// Paints a form lit from the upper left with a band of shade on its right
// and lower side: the comic's way of giving a flat area its volume.
void form(Pic& p, const Mask& m, int ramp_id, int shade_w = 3, bool hi_rim = false);
// Rings the mask in the outline colour wherever it lies over something
// already painted, so overlapping parts (an arm over the chest) read.
void ring_over(Pic& p, const Mask& m);
// A flat two-step halo of light around a point, laid over what is there.
void glow(Canvas& c, double cx, double cy, double r, RGBA col, double strength = 0.35);

struct SceneRow;
// A scene row composed at any size (a panel is PW × PH; the title picture
// is the whole screen); errors name what could not be drawn.
Canvas compose_picture(const SceneRow& row, int w, int h, std::vector<std::string>* errors);

// Cuts a picture to its opaque box and keeps the anchor and head with it.
Piece finish_piece(Pic& p, double ax, double ay, double hx = -1, double hy = -1, bool outline = true);

}  // namespace art::comic
