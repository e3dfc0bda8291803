// thicket_art.h — the field's art metadata (art/thicket/thicket.json), read
// once, and the rules that pick an object's look.
//
// Every field drawing (the field, the crew screen, the map) asks here what a
// picture is called, where its anchor lies and which texture holds it.
// Lengths are art pixels; a texture is drawn at its pixel size divided by
// `hd`, and sampling a picture multiplies art coordinates by `hd`.
//
// Missing data never breaks the field: an unknown name gives the empty
// entry (ok() false), which draws nothing and cannot be tapped; a "river"
// without "top" falls back to the straight river line.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "platform/render.h"

namespace koren {

struct ArtEntry {
    std::string name;
    std::string file;                    // texture path in the data folder
    double w = 0, h = 0;                 // sprite size
    double base_x = 0, base_y = 0;       // the anchor drawn on the foot point
    bool has_base = false;
    std::vector<std::string> frames;     // an animation's frames, in order
    std::optional<double> fps;
    std::optional<std::pair<double, double>> feet_x;
    std::optional<double> feet_y;
    int strike = -1;                     // work animation: the frame the blow lands on
    // "river" only: nominal waterline and the per-column water edges.
    double water = 0;
    std::vector<double> top, low;

    // Usable as a still picture: "file", "w", "h" and "base" were given.
    bool ok() const { return !file.empty() && w > 0 && h > 0 && has_base; }
    bool animated() const { return !frames.empty(); }
    int frame_count() const { return int(frames.size()); }
    double fps_or(double d) const { return fps && *fps > 0 ? *fps : d; }
    // A figure's anchor: floor((x0 + x1) / 2), "feet_y"; the base otherwise.
    double anchor_x() const;
    double anchor_y() const;
};

class ThicketArt {
public:
    static constexpr const char* PATH = "art/thicket/thicket.json";

    // The game's one copy, read from the data folder on first use.
    static ThicketArt& shared();

    // Reads the file again (tests, a freshly generated data folder).
    bool load(const std::string& data_path = PATH);
    // From JSON text; false (and an empty table) on bad JSON.
    bool parse(const std::string& json_text);
    bool loaded() const { return loaded_; }

    double hd = 1;  // texture pixels per art pixel

    bool has(const std::string& name) const;
    // The entry of an art name; the empty entry when absent.
    const ArtEntry& at(const std::string& name) const;
    const ArtEntry* find(const std::string& name) const;

    // Textures, loaded once per path and kept (also the missing ones, so a
    // missing file is looked for once). Invalid Texture when absent.
    plat::Texture texture(plat::Renderer& r, const std::string& path);
    plat::Texture still(plat::Renderer& r, const ArtEntry& e) { return texture(r, e.file); }
    // Frame i (wrapped) of an animation; the still "file" when it has none.
    plat::Texture frame(plat::Renderer& r, const ArtEntry& e, int i);

    // A picture inside the shared atlas: its page and its rectangle there
    // (texture pixels). Every picture the art file names is packed into a
    // few atlas pages on first use, so the field draws whole runs of
    // different pictures in one draw call. Falls back to the picture's own
    // texture (src = all of it) when it could not be packed.
    struct Sprite {
        plat::Texture tex;
        plat::Rect src;
        bool valid() const { return tex.valid(); }
        explicit operator bool() const { return valid(); }
    };
    Sprite sprite(plat::Renderer& r, const std::string& path);
    Sprite still_sprite(plat::Renderer& r, const ArtEntry& e) { return sprite(r, e.file); }
    Sprite frame_sprite(plat::Renderer& r, const ArtEntry& e, int i);
    int atlas_pages() const { return int(pages_.size()); }
    // A white patch on the first atlas page: flat fills drawn with it stay in
    // the same batch as the pictures around them.
    Sprite white(plat::Renderer& r);

    // The look of an object in a zone (clamped to 0..2): resource trees and
    // giants by their key and name, the rest from the zone's lists by `v`.
    std::string look(const Obj& o, int zone) const;
    static const std::vector<std::string>& looks_of(const std::string& kind, int zone);

    // Up to 6 colours sampled from a look's picture (opaque, luminance above
    // 0.22, saturation above 0.25, at most 400 tries), kept per name; empty
    // when the picture gives none. `rng` null: a generator seeded by the name.
    const std::vector<plat::Color>& colours(const std::string& name, Rng* rng = nullptr);

    // Art pixels from an entry's anchor row to its top opaque row (Ilya's
    // head height); `fallback` when there is no picture to read.
    double head_up(const std::string& name, double fallback = 50.0);

    // The picture of an entry in memory (sampling), read once per path.
    const plat::Image* image(const std::string& path);

    // The half width of a look's opaque pixels on the row `up` art px above
    // its anchor, on one side (+1 right, −1 left); `fallback` without picture.
    double half_width(const std::string& name, double up, int side, double fallback);

private:
    std::map<std::string, ArtEntry> entries_;
    std::map<std::string, plat::Texture> tex_;
    const plat::Renderer* tex_owner_ = nullptr;
    std::map<std::string, std::optional<plat::Image>> img_;
    std::map<std::string, std::vector<plat::Color>> colours_;
    bool loaded_ = false;
    // The atlas.
    std::vector<plat::Texture> pages_;
    std::map<std::string, Sprite> sprites_;
    Sprite white_;
    const plat::Renderer* atlas_owner_ = nullptr;
    bool atlas_built_ = false;
    void build_atlas(plat::Renderer& r);
};

}  // namespace koren
