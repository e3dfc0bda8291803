// thicket_art.cpp — reading art/thicket/thicket.json, the look rules and
// sampling of pictures.
//
// Bad or missing values fall back to the empty entry or to defaults; a
// number given as text, a list too short, a negative size are all ignored
// rather than trusted, so a broken art file can only hide pictures.
#include "screens/thicket_art.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/tables/forest.h"
#include "platform/files.h"

namespace koren {

namespace {

using nlohmann::json;

// Returns nullopt for a missing key, a value that is not a number and a non-finite one alike, so a
// caller can tell an absent value from a real 0 and pick its own default.
std::optional<double> num(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return std::nullopt;
    double v = it->get<double>();
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

// A bad element becomes 0 instead of being dropped, so those after it keep their index: ["a", 5]
// reads as {0, 5}. The result is empty when the key is missing or holds no array.
std::vector<double> nums(const json& j, const char* key) {
    std::vector<double> out;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    out.reserve(it->size());
    for (auto& v : *it) {
        double d = v.is_number() ? v.get<double>() : 0.0;
        out.push_back(std::isfinite(d) ? d : 0.0);
    }
    return out;
}

const ArtEntry& empty_entry() {
    static const ArtEntry e;
    return e;
}

// Folds each byte in by xor and multiply; unsigned overflow simply wraps, so a name gives the same
// seed on every run. The unsigned char keeps bytes above 127, as in Cyrillic text, from being
// sign-extended.
uint64_t name_seed(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace

// With feet given, the anchor is the middle of their span rounded down: 10 and 15 give 12.
// Otherwise the base point serves.
double ArtEntry::anchor_x() const {
    if (feet_x) return std::floor((feet_x->first + feet_x->second) / 2.0);
    return base_x;
}

double ArtEntry::anchor_y() const {
    if (feet_y) return *feet_y;
    return base_y;
}

ThicketArt& ThicketArt::shared() {
    static ThicketArt a;
    if (!a.loaded_) a.load();
    return a;
}

bool ThicketArt::load(const std::string& data_path) {
    loaded_ = true;  // tried: a missing file is not looked for every frame
    auto text = plat::read_text(data_path);
    if (!text) {
        entries_.clear();
        hd = 1;
        return false;
    }
    return parse(*text);
}

// Drops what was derived from the previous entries before reading, so a failed parse leaves no
// entries and hd at 1. Clearing atlas_built_ makes the next sprite() or white() pack the atlas
// anew.
bool ThicketArt::parse(const std::string& text) {
    entries_.clear();
    colours_.clear();
    img_.clear();
    sprites_.clear();
    pages_.clear();
    white_ = {};
    atlas_built_ = false;
    hd = 1;
    loaded_ = true;
    // The last argument turns exceptions off; a syntax error yields a discarded value, tested
    // below.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return false;
    // hd is the number of picture pixels per art unit. head_up() and half_width() divide by it, so
    // zero and negative values must not get in.
    if (auto v = num(root, "hd"); v && *v > 0) hd = *v;
    for (auto it = root.begin(); it != root.end(); ++it) {
        // Top-level values that are not objects, such as hd itself, are settings and not entries.
        if (!it.value().is_object()) continue;
        const json& j = it.value();
        ArtEntry e;
        e.name = it.key();
        if (auto f = j.find("file"); f != j.end() && f->is_string()) e.file = f->get<std::string>();
        e.w = std::max(0.0, num(j, "w").value_or(0));
        e.h = std::max(0.0, num(j, "h").value_or(0));
        if (auto b = nums(j, "base"); b.size() >= 2) {
            e.base_x = b[0];
            e.base_y = b[1];
            e.has_base = true;
        }
        if (auto f = j.find("frames"); f != j.end() && f->is_array())
            for (auto& p : *f)
                if (p.is_string()) e.frames.push_back(p.get<std::string>());
        if (auto v = num(j, "fps"); v && *v > 0) e.fps = v;
        if (auto fx = nums(j, "feet_x"); fx.size() >= 2) e.feet_x = std::make_pair(fx[0], fx[1]);
        e.feet_y = num(j, "feet_y");
        if (auto v = num(j, "strike")) e.strike = int(*v);
        e.water = num(j, "water").value_or(0);
        e.top = nums(j, "top");
        e.low = nums(j, "low");
        // std::move is only a cast here, so e.name is still whole when it picks the slot; the
        // contents move in the assignment itself.
        entries_[e.name] = std::move(e);
    }
    return true;
}

bool ThicketArt::has(const std::string& name) const { return entries_.count(name) > 0; }

// The pointer leads into entries_ and dies with the next parse(), so it must not be kept across a
// reload.
const ArtEntry* ThicketArt::find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

const ArtEntry& ThicketArt::at(const std::string& name) const {
    const ArtEntry* e = find(name);
    return e ? *e : empty_entry();
}

// Textures belong to the renderer that made them, so a different renderer empties the cache. A
// path with no data is stored as an empty texture, which spares a new search on each draw.
plat::Texture ThicketArt::texture(plat::Renderer& r, const std::string& path) {
    if (path.empty()) return {};
    if (tex_owner_ != &r) {
        tex_.clear();
        tex_owner_ = &r;
    }
    auto it = tex_.find(path);
    if (it != tex_.end()) return it->second;
    plat::Texture t;
    if (plat::data_exists(path)) t = r.texture(path);
    tex_[path] = t;
    return t;
}

// The index wraps both ways: with 4 frames, 5 gives frame 1, and -1 stays -1 after the remainder
// and becomes 3. An entry without frames shows its single file for every i.
plat::Texture ThicketArt::frame(plat::Renderer& r, const ArtEntry& e, int i) {
    if (e.frames.empty()) return texture(r, e.file);
    int n = int(e.frames.size());
    i %= n;
    if (i < 0) i += n;
    return texture(r, e.frames[size_t(i)]);
}

// ---- the atlas --------------------------------------------------------------------

void ThicketArt::build_atlas(plat::Renderer& r) {
    // Packs pictures left to right on shelves, and shelves downwards on a page. The flag and the
    // owner are set first, so a picture that finds no place does not cause a rebuild on each
    // request.
    atlas_built_ = true;
    atlas_owner_ = &r;
    pages_.clear();
    sprites_.clear();
    white_ = {};
    // Every picture the file names, tallest first: shelves waste least that way.
    std::vector<std::pair<std::string, const plat::Image*>> pics;
    std::map<std::string, bool> seen;
    auto want = [&](const std::string& path) {
        if (path.empty() || seen.count(path)) return;
        seen[path] = true;
        // pics holds pointers into img_, so the elements of img_ must stay where they are while
        // later pictures are loaded.
        if (const plat::Image* im = image(path)) pics.push_back({path, im});
    };
    for (auto& [name, e] : entries_) {
        want(e.file);
        for (auto& f : e.frames) want(f);
    }
    std::stable_sort(pics.begin(), pics.end(), [](auto& a, auto& b) { return a.second->h > b.second->h; });
    // GAP leaves a clear pixel to the right of and below each picture, so that filtered drawing
    // does not pick up a neighbour's edge.
    constexpr int PAGE = 1024, GAP = 1;
    plat::Image page;
    int x = 0, y = 0, shelf = 0;
    std::vector<std::pair<std::string, plat::Rect>> placed;
    // The texture exists only once the page is complete, so placements wait in placed until then.
    // The empty path marks the white patch; want() refuses empty paths, so no picture can collide
    // with it.
    auto flush = [&] {
        if (placed.empty()) return;
        plat::Texture t = r.make_texture(page);
        for (auto& [path, rc] : placed) {
            if (path.empty()) white_ = Sprite{t, rc};
            else sprites_[path] = Sprite{t, rc};
        }
        pages_.push_back(t);
        placed.clear();
    };
    auto fresh = [&] {
        page = plat::Image{};
        page.w = PAGE;
        page.h = PAGE;
        page.rgba.assign(size_t(PAGE) * PAGE * 4, 0);
        x = y = shelf = 0;
    };
    fresh();
    // The white patch, at the first page's corner.
    for (int yy = 0; yy < 4; ++yy)
        for (int xx = 0; xx < 4; ++xx) std::fill_n(&page.rgba[(size_t(yy) * PAGE + size_t(xx)) * 4], 4, uint8_t(255));
    // The patch is 4 by 4 but only its inner 2 by 2 is used, so filtering at the rim still reads
    // white.
    placed.push_back({"", plat::Rect{1, 1, 2, 2}});
    x = 4 + GAP;
    shelf = 4 + GAP;
    for (auto& [path, im] : pics) {
        // A side of 1023 is the largest that fits with its gap. Bigger pictures are left out here
        // and sprite() handles them.
        if (im->w + GAP > PAGE || im->h + GAP > PAGE) continue;  // drawn from its own texture
        // The shelf is changed before the page height is tested, because the step down alters y.
        // With x at 900, a picture 124 wide needs 1025 and moves to the next shelf.
        if (x + im->w + GAP > PAGE) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        // A fresh page starts at its corner, where the size test above guarantees room. Filled
        // pages are not revisited.
        if (y + im->h + GAP > PAGE) {
            flush();
            fresh();
        }
        for (int row = 0; row < im->h; ++row)
            std::copy_n(&im->rgba[size_t(row) * size_t(im->w) * 4], size_t(im->w) * 4,
                        &page.rgba[(size_t(y + row) * PAGE + size_t(x)) * 4]);
        placed.push_back({path, plat::Rect{float(x), float(y), float(im->w), float(im->h)}});
        x += im->w + GAP;
        shelf = std::max(shelf, im->h + GAP);
    }
    // The last page is still pending when the loop ends; without this its pictures and, on a
    // single page, the white patch would be lost.
    flush();
}

// Packs the atlas on first use or when the renderer changes. A path the atlas lacks gets its own
// texture with a rectangle over the whole picture, and is remembered so that the fallback runs
// once.
ThicketArt::Sprite ThicketArt::sprite(plat::Renderer& r, const std::string& path) {
    if (path.empty()) return {};
    if (!atlas_built_ || atlas_owner_ != &r) build_atlas(r);
    auto it = sprites_.find(path);
    if (it != sprites_.end()) return it->second;
    plat::Texture t = texture(r, path);
    Sprite s{t, t ? plat::Rect{0, 0, float(t.w()), float(t.h())} : plat::Rect{}};
    sprites_[path] = s;
    return s;
}

ThicketArt::Sprite ThicketArt::white(plat::Renderer& r) {
    if (!atlas_built_ || atlas_owner_ != &r) build_atlas(r);
    return white_;
}

ThicketArt::Sprite ThicketArt::frame_sprite(plat::Renderer& r, const ArtEntry& e, int i) {
    if (e.frames.empty()) return sprite(r, e.file);
    int n = int(e.frames.size());
    i %= n;
    if (i < 0) i += n;
    return sprite(r, e.frames[size_t(i)]);
}

// look() picks by position, so reordering or resizing a list changes how existing objects look.
// Zones outside 0 to 2 use the nearest one, and an unknown kind gets the empty list.
const std::vector<std::string>& ThicketArt::looks_of(const std::string& kind, int zone) {
    using L = std::vector<std::string>;
    static const L bush[3] = {
        {"bush", "berry", "fern", "shipovnik", "buzina", "kalina", "leshina"},
        {"bush", "fern", "brushwood", "log_moss", "leshina", "kalina", "shipovnik", "mozhzhevelnik"},
        {"fern", "brushwood", "log_moss", "bush", "mozhzhevelnik", "buzina", "leshina"}};
    static const L young[3] = {
        {"birch_young", "willow", "ryabinka", "rakita", "klenok", "dubok", "yablonka"},
        {"birch_young", "willow", "osinka", "lipka", "ryabinka", "klenok"},
        {"spruce", "birch_young", "pihtochka", "dubok", "osinka"}};
    static const L tree[3] = {
        {"alder", "willow", "ryabina", "cheryomuha", "yablonya", "olha_chyornaya", "topol"},
        {"birch", "aspen", "bereza_plach", "lipa", "klen", "osina_red", "ryabina", "topol"},
        {"pine", "spruce", "listvennitsa", "sosna_krivaya", "vyaz", "olha_chyornaya"}};
    static const L big[3] = {
        {"oak", "lipa_big", "vyaz_big"},
        {"birch", "oak", "klen_big", "lipa_big"},
        {"oak", "pine", "sosna_big", "el_big", "listv_big", "vyaz_big"}};
    static const L none;
    int z = std::clamp(zone, 0, 2);
    if (kind == "куст") return bush[z];
    if (kind == "молодняк") return young[z];
    if (kind == "дерево") return tree[z];
    if (kind == "большое") return big[z];
    return none;
}

// Resource first, then giant, then the list of the kind. A giant with an unlisted name takes the
// nine-oaks look.
std::string ThicketArt::look(const Obj& o, int zone) const {
    if (!o.res.empty()) {
        const char* l = nullptr;
        if (o.res == "kamen") l = "tree_stone";
        else if (o.res == "zhelezo") l = "tree_iron";
        else if (o.res == "zoloto") l = "tree_gold";
        else if (o.res == "samocvet") l = "tree_gems";
        if (l && has(l)) return l;
    }
    if (o.kind == GIANT_KIND) {
        if (o.name == "Старая ива") return "giant_iva";
        if (o.name == "Кудрявая берёза") return "giant_bereza";
        if (o.name == "Девять дубов Соловья") return "giant_oak9";
        if (o.name == OAK.name) return "chernokoren";
        return "giant_oak9";
    }
    // A resource tree whose look is missing takes its kind's list like any other.
    const auto& list = looks_of(o.kind, zone);
    if (list.empty()) return {};
    // For a bush in zone 0 with v = 9, the list has 7 names, so index 2 gives "fern". The empty
    // check above also prevents a remainder by zero.
    return list[o.v % list.size()];
}

// A failed load is stored too, so each path is read once until parse() clears the cache. Callers
// get null for it.
const plat::Image* ThicketArt::image(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = img_.find(path);
    if (it == img_.end()) it = img_.emplace(path, plat::load_image(path)).first;
    return it->second && it->second->valid() ? &*it->second : nullptr;
}

// Draws random pixels until 6 pass or 400 tries are spent, so the result may be short or empty. It
// is cached by name either way: a passed rng matters, and advances, only on the first call.
const std::vector<plat::Color>& ThicketArt::colours(const std::string& name, Rng* rng) {
    auto it = colours_.find(name);
    if (it != colours_.end()) return it->second;
    std::vector<plat::Color> out;
    const ArtEntry* e = find(name);
    const plat::Image* img = e ? image(!e->file.empty() ? e->file : (e->frames.empty() ? "" : e->frames[0])) : nullptr;
    if (img) {
        Rng own(name_seed(name));
        Rng& rr = rng ? *rng : own;
        for (int tries = 0; tries < 400 && out.size() < 6; ++tries) {
            int x = int(rr.randi_range(0, img->w - 1));
            int y = int(rr.randi_range(0, img->h - 1));
            uint32_t p = img->at(x, y);
            // Pixels are packed with red in the top byte and alpha in the lowest. Mostly
            // transparent ones are skipped.
            if ((p & 255u) < 200u) continue;
            float r = float((p >> 24) & 255u) / 255.0f, g = float((p >> 16) & 255u) / 255.0f,
                  b = float((p >> 8) & 255u) / 255.0f;
            float lum = 0.299f * r + 0.587f * g + 0.114f * b;
            float mx = std::max({r, g, b}), mn = std::min({r, g, b});
            float sat = mx > 0 ? (mx - mn) / mx : 0.0f;
            // Rejects dark and greyish pixels. Equal channels give saturation 0 and fail; 200,
            // 100, 50 gives about 0.49 and 0.75 and passes.
            if (lum <= 0.22f || sat <= 0.25f) continue;
            out.push_back({r, g, b, 1});
        }
    }
    return colours_[name] = std::move(out);
}

// Finds the topmost row of the first frame with any visible pixel and returns its height above the
// anchor. With hd 2, row 10 and anchor 60, that is 60 - 5 = 55.
double ThicketArt::head_up(const std::string& name, double fallback) {
    const ArtEntry* e = find(name);
    if (!e || e->frames.empty()) return fallback;
    const plat::Image* img = image(e->frames[0]);
    if (!img) return fallback;
    for (int y = 0; y < img->h; ++y)
        for (int x = 0; x < img->w; ++x)
            if ((img->at(x, y) & 255u) > 0) return e->anchor_y() - y / hd;
    return fallback;
}

// Measures the silhouette at height up above the base, scanning from the outer edge inwards so
// holes do not matter. Base (40, 90), up 30 and hd 2 read row 120 around column 80.
double ThicketArt::half_width(const std::string& name, double up, int side, double fallback) {
    const ArtEntry* e = find(name);
    if (!e || !e->ok()) return fallback;
    const plat::Image* img = image(e->file);
    if (!img) return fallback;
    int y = int(std::floor((e->base_y - up) * hd));
    if (y < 0 || y >= img->h) return fallback;
    int cx = int(std::floor(e->base_x * hd));
    int best = -1;
    if (side >= 0) {
        // The centre column counts to the right half, hence the + 1: a last visible column of 101
        // gives 22 pixels, or 11 units at hd 2.
        for (int x = img->w - 1; x >= cx; --x)
            if ((img->at(x, y) & 255u) > 0) { best = x - cx + 1; break; }
    } else {
        for (int x = 0; x <= cx && x < img->w; ++x)
            if ((img->at(x, y) & 255u) > 0) { best = cx - x; break; }
    }
    // Only -1 means that nothing was visible on that side; a width of 0 is a real result.
    return best < 0 ? fallback : best / hd;
}

}  // namespace koren
