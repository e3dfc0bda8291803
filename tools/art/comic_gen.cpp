// comic_gen.cpp — writes every story picture into art/comic/, the title
// picture (art/title_bg.png) and the studio's mark (art/studio_logo.png).
//
// Each row of the scene table (comic_scenes.h) becomes one picture: the
// setting is painted and graded by the light, then the actors of the back,
// cast and front columns are drawn and set down in that order. The
// generator fails, and with it the build, when a picture a story needs has
// no row, a row names a setting, actor or pose nobody can draw, two rows
// share a name, or a speaker's head is not where the comic points the
// bubble's tail: the intro's tail targets come from the shell's story
// table, the beauty comic's are fixed by its layout.
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "../../src/shell/story_content.h"
#include "comic_kit.h"
#include "comic_scenes.h"
#include "comic_title.h"
#include "palette.h"

namespace art::comic {

Light light_of(const std::string& n) {
    static const std::map<std::string, Light> m = {
        {"day", Light::day},     {"dusk", Light::dusk},   {"night", Light::night}, {"dark", Light::dark},
        {"fire", Light::fire},   {"gold", Light::gold},   {"snow", Light::snow},   {"water", Light::water},
        {"inside", Light::inside},
    };
    auto it = m.find(n);
    return it == m.end() ? Light::day : it->second;
}

Frame frame_of(const std::string& n) { return n == "wide" ? Frame::wide : n == "close" ? Frame::close : Frame::medium; }

const field::Item* field_item(const std::string& name) {
    static const std::vector<field::Item> items = field::all_items();
    static const std::map<std::string, const field::Item*> by = [] {
        std::map<std::string, const field::Item*> m;
        for (auto& it : items) m[it.name] = &it;
        return m;
    }();
    auto it = by.find(name);
    return it == by.end() ? nullptr : it->second;
}

Piece draw_actor(const Actor& a) {
    if (is_person(a.kind)) return draw_person(a);
    if (is_beast(a.kind)) return draw_beast(a);
    return draw_prop(a);
}

namespace {

// kind[.pose][+item][:mood]@x,y[*scale], with '<' (facing left), '!' (the
// speaker) and '~' (standing in water) anywhere in it.
struct Parsed {
    Actor a;
    bool speaker = false;
    bool wade = false;     // stands in water: nothing below the waist shows
    bool ok = false;
};

Parsed parse_actor(const std::string& tok) {
    Parsed r;
    std::string t;
    for (char ch : tok) {
        if (ch == '<') r.a.left = true;
        else if (ch == '!') r.speaker = true;
        else if (ch == '~') r.wade = true;
        else t += ch;
    }
    size_t at = t.find('@');
    if (at == std::string::npos) return r;
    std::string head = t.substr(0, at), place = t.substr(at + 1);
    size_t star = place.find('*');
    if (star != std::string::npos) {
        r.a.s = std::atof(place.substr(star + 1).c_str());
        place = place.substr(0, star);
    }
    size_t comma = place.find(',');
    if (comma == std::string::npos) return r;
    r.a.x = std::atof(place.substr(0, comma).c_str());
    r.a.y = std::atof(place.substr(comma + 1).c_str());
    size_t colon = head.find(':');
    if (colon != std::string::npos) { r.a.mood = head.substr(colon + 1); head = head.substr(0, colon); }
    size_t plus = head.find('+');
    if (plus != std::string::npos) { r.a.item = head.substr(plus + 1); r.a.has_item = true; head = head.substr(0, plus); }
    size_t dot = head.find('.');
    if (dot != std::string::npos) { r.a.pose = head.substr(dot + 1); head = head.substr(0, dot); }
    r.a.kind = head;
    r.ok = !head.empty() && r.a.s > 0;
    return r;
}

std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> v;
    std::istringstream in(s);
    std::string w;
    while (in >> w) v.push_back(w);
    return v;
}

// How a light changes the world (k: brightness, tint and its share) and,
// more gently, the people in it, so a figure still reads at night.
struct Grade { double k; RGBA tint; double t; };
Grade grade_of(Light l, bool figure) {
    auto C = [](uint32_t v) { return RGBA{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255}; };
    switch (l) {
        case Light::dusk: return figure ? Grade{0.96, C(0x6a3a5a), 0.08} : Grade{0.86, C(0x5a3a6a), 0.2};
        case Light::night: return figure ? Grade{0.88, C(0x1e2a5a), 0.16} : Grade{0.72, C(0x1a2450), 0.3};
        case Light::dark: return figure ? Grade{0.92, C(0x2a1a3a), 0.12} : Grade{0.66, C(0x2a1a3a), 0.3};
        case Light::fire: return figure ? Grade{0.96, C(0x8a3a1a), 0.1} : Grade{0.76, C(0x6a2a14), 0.26};
        case Light::snow: return figure ? Grade{1.0, C(0xe6f0ff), 0.04} : Grade{1.0, C(0xe6f0ff), 0.08};
        case Light::gold: return figure ? Grade{1.0, C(0xfff0a8), 0.04} : Grade{1.0, C(0xfff0a8), 0.08};
        case Light::water: return figure ? Grade{0.9, C(0x1e4a6a), 0.16} : Grade{0.86, C(0x1e4a6a), 0.22};
        case Light::inside: return figure ? Grade{0.98, C(0x5a3a20), 0.04} : Grade{0.9, C(0x5a3a20), 0.12};
        default: return {1.0, RGBA{}, 0.0};
    }
}

RGBA graded(RGBA c, const Grade& g) {
    if (g.t == 0 && g.k == 1.0) return c;
    RGBA d = shade(c, g.k);
    RGBA r = mix(d, g.tint, g.t);
    r.a = c.a;
    return r;
}

bool is_fx(const std::string& k) {
    static const std::set<std::string> fx = {"wind", "speed", "sparkle", "sparkle_gold", "sparkle_green", "sparkle_ice", "notes",
                                             "zzz", "echo", "bonk", "shout", "snow", "embers", "magic", "bang", "halo", "tears", "streams"};
    return fx.count(k) > 0;
}

// People and beasts standing on the ground and the things set on it cast
// a small flat shadow at their feet, as everything on the field does.
bool casts_shadow(const Actor& a) {
    static const std::set<std::string> airborne = {"fly", "glide", "carry", "fight", "dive", "hang", "fall", "shoulders", "swim", "lie",
                                                   "sprawl", "tumble", "lying", "skin", "ride"};
    if (is_fx(a.kind) || airborne.count(a.pose)) return false;
    static const std::set<std::string> flat = {"tree", "skatert", "apples", "thread", "chips", "dust", "feathers", "catkins",
                                               "leaves", "smoke", "wind", "speed", "fish", "boat", "ship", "fence", "table", "feast",
                                               "egg", "sword_ground", "dyatel", "bobr", "hauler"};
    return !flat.count(a.kind);
}

void shadow(Canvas& c, double fx, double fy, double rx, double ry) {
    for (int y = int(fy - ry - 1); y <= int(fy + ry + 1); ++y)
        for (int x = int(fx - rx - 1); x <= int(fx + rx + 1); ++x) {
            double dx = (x + 0.5 - fx) / rx, dy = (y + 0.5 - fy) / ry;
            if (dx * dx + dy * dy > 1 || !c.in(x, y)) continue;
            c.set(x, y, mix(c.get(x, y), RGBA{13, 12, 20, 255}, 0.3));
        }
}

struct Drawn {
    std::string kind;
    bool speaker = false;
    double hx = -1, hy = -1;   // head centre in the panel
};

struct Result {
    Canvas c;
    std::vector<Drawn> cast;
    std::vector<std::string> errors;
};

Result compose(const SceneRow& row, int W, int H) {
    Result r;
    SetCtx ctx;
    ctx.set = row.set;
    ctx.light = light_of(row.light);
    ctx.frame = frame_of(row.frame);
    ctx.seed = 0;
    for (const char* q = row.name; *q; ++q) ctx.seed = ctx.seed * 131 + *q;
    Pic bg(W, H);
    if (!paint_set(bg, ctx)) r.errors.push_back(std::string("unknown setting ") + row.set);
    Grade gw = grade_of(ctx.light, false), gf = grade_of(ctx.light, true);
    Canvas out(W, H, RGBA{0, 0, 0, 255});
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            RGBA c = bg.c.get(x, y);
            if (!c.a) c = RGBA{0x1b, 0x14, 0x16, 255};
            out.set(x, y, bg.mat[y * W + x] == SKY_MARK ? c : graded(c, gw));
        }
    for (const char* col : {row.back, row.cast, row.front}) {
        for (auto& tok : split(col)) {
            Parsed pa = parse_actor(tok);
            if (!pa.ok) { r.errors.push_back("cannot read actor " + tok); continue; }
            const Actor& a = pa.a;
            if (a.kind == "halo") {
                // A flat halo of light: the firebird's glow, a lamp, the sword.
                RGBA col2 = a.mood == "green" ? RGBA{0x8c, 0xff, 0x6a, 255} : a.mood == "blue" ? RGBA{0xe6, 0xf8, 0xff, 255}
                                                                                              : RGBA{0xff, 0xd2, 0x4a, 255};
                glow(out, a.x, a.y, 26 * a.s, col2, a.pose == "soft" ? 0.08 : 0.13);
                continue;
            }
            Piece pc = draw_actor(a);
            if (pc.c.w() <= 1 && pc.c.h() <= 1) { r.errors.push_back("nothing drawn for " + tok); continue; }
            bool fx = is_fx(a.kind);
            if (pa.wade) {
                // The water line: a little below the hips of a standing figure.
                int cut = pc.ay - int(std::lround(30 * a.s));
                for (int y = std::max(0, cut); y < pc.c.h(); ++y)
                    for (int x = 0; x < pc.c.w(); ++x) pc.c.set(x, y, RGBA{});
            }
            int ox = int(std::lround(a.x)) - pc.ax, oy = int(std::lround(a.y)) - pc.ay;
            if (casts_shadow(a) && !pa.wade) shadow(out, a.x, a.y, pc.c.w() * 0.42, 2.2 * a.s + 1);
            for (int y = 0; y < pc.c.h(); ++y)
                for (int x = 0; x < pc.c.w(); ++x) {
                    RGBA c = pc.c.get(x, y);
                    if (!c.a || !out.in(ox + x, oy + y)) continue;
                    out.set(ox + x, oy + y, fx ? c : graded(c, gf));
                }
            Drawn d;
            d.kind = a.kind;
            d.speaker = pa.speaker;
            if (pc.hx >= 0) { d.hx = ox + pc.hx; d.hy = oy + pc.hy; }
            r.cast.push_back(d);
        }
    }
    r.c = out;
    return r;
}

// Where the comics aim the bubble's tail at a speaker's head, in art px.
bool near(const Drawn& d, double fx, double fy, double tol) {
    if (d.hx < 0) return false;
    return std::hypot(d.hx - fx * PW, d.hy - fy * PH) <= tol;
}

constexpr double HEAD_TOL = 10.0;   // art px: the tail's tip stops short of the head anyway
// The beauty comic points her bubble at (0.72, 0.2) of the panel and
// Ilya's at (0.26, 0.27).
constexpr double HER_X = 0.72, HER_Y = 0.2, ILYA_X = 0.26, ILYA_Y = 0.27;

std::vector<std::string> check_heads(const SceneRow& row, const Result& r) {
    std::vector<std::string> e;
    std::string n = row.name;
    for (auto& p : koren::INTRO) {
        if (n != p.pic) continue;
        bool found = false;
        for (auto& d : r.cast)
            if (d.speaker) found = found || near(d, p.tx, p.ty, HEAD_TOL);
        if (!found) {
            std::string at;
            for (auto& d : r.cast)
                if (d.speaker) at = " (head at " + std::to_string(int(d.hx)) + "," + std::to_string(int(d.hy)) + ")";
            e.push_back(n + ": the speaker's head is not where the bubble points, " + std::to_string(int(p.tx * PW)) + "," +
                        std::to_string(int(p.ty * PH)) + at);
        }
    }
    if (n.rfind("bc_", 0) == 0) {
        std::string id = n.substr(3);
        bool her = false, ilya = false;
        for (auto& d : r.cast) {
            if (d.kind == id) her = her || near(d, HER_X, HER_Y, HEAD_TOL);
            if (d.kind.rfind("ilya", 0) == 0) ilya = ilya || near(d, ILYA_X, ILYA_Y, HEAD_TOL);
        }
        auto where = [&](bool ilya_side) {
            for (auto& d : r.cast)
                if (ilya_side ? d.kind.rfind("ilya", 0) == 0 : d.kind == id)
                    return " (head at " + std::to_string(int(d.hx)) + "," + std::to_string(int(d.hy)) + ")";
            return std::string(" (not in the picture)");
        };
        if (!her) e.push_back(n + ": her head is not where her bubble points" + where(false));
        if (!ilya) e.push_back(n + ": Ilya's head is not where his bubble points" + where(true));
    }
    return e;
}

}  // namespace

Canvas compose_picture(const SceneRow& row, int w, int h, std::vector<std::string>* errors) {
    Result r = compose(row, w, h);
    if (errors) *errors = r.errors;
    return r.c;
}

// The names every story needs, from the stories' list.
std::vector<std::string> required_names() {
    std::vector<std::string> v;
    for (auto& s : STORIES)
        for (int k = 1; k <= s.lines; ++k) v.push_back(std::string(s.prefix) + "_" + std::to_string(k));
    for (auto& p : koren::INTRO) v.push_back(p.pic);
    for (auto* b : BEAUTY_IDS) v.push_back(std::string("bc_") + b);
    return v;
}

}  // namespace art::comic

static art::Register reg("comic", [](const art::Ctx& c) {
    using namespace art::comic;
    bool ok = true;
    std::set<std::string> names;
    for (auto& row : SCENES) {
        if (!names.insert(row.name).second) {
            std::fprintf(stderr, "comic: %s drawn twice\n", row.name);
            ok = false;
        }
    }
    for (auto& n : required_names())
        if (!names.count(n)) {
            // A missing picture fails the build: the story would show an empty panel.
            std::fprintf(stderr, "comic: no picture for %s\n", n.c_str());
            ok = false;
        }
    for (auto& row : SCENES) {
        Result r = compose(row, PW, PH);
        for (auto& e : r.errors) std::fprintf(stderr, "comic: %s: %s\n", row.name, e.c_str());
        for (auto& e : check_heads(row, r)) std::fprintf(stderr, "comic: %s\n", e.c_str());
        if (!r.errors.empty() || !check_heads(row, r).empty()) ok = false;
        if (!r.c.save_png(c.out + "/art/comic/" + row.name + ".png")) {
            std::fprintf(stderr, "comic: cannot write %s\n", row.name);
            ok = false;
        }
    }
    std::vector<std::string> title_errors;
    art::Canvas title = compose_picture(TITLE, 240, 427, &title_errors);
    for (auto& e : title_errors) std::fprintf(stderr, "comic: title: %s\n", e.c_str());
    if (!title_errors.empty() || !title.save_png(c.out + "/art/title_bg.png")) ok = false;
    if (!studio_logo(c.src).save_png(c.out + "/art/studio_logo.png")) ok = false;
    return ok;
});
