// field_gen.cpp — writes the field's pictures and art/thicket/thicket.json.
//
// The metadata file is what the field screen, the crew screen and the map
// read: "hd" (texture pixels per art pixel; 1 here, the pictures are in
// art pixels) and per art name its "file", "w", "h", "base", and for an
// animation "frames", "fps", "feet_x", "feet_y". The generator fails —
// and with it the build — when a name the field asks for has no picture,
// or when the frames of one animation differ in size.
#include <cstdio>
#include <map>
#include <set>

#include "field_items.h"
#include "palette.h"

namespace art::field {

Item finish(Pic& p, int fx, int fy, const std::string& name, const std::string& group) {
    // A trunk meets the ground at its foot: nothing of it hangs below the
    // row under the anchor (round stroke ends would).
    for (int y = fy + 2; y < p.h(); ++y)
        for (int x = 0; x < p.w(); ++x) p.put(x, y, RGBA{}, -1);
    p.outline(pal::OUT);
    Item it;
    it.name = name;
    it.group = group;
    int ax = fx, ay = fy;
    it.frames.push_back(trim(p.c, ax, ay));
    it.bx = ax;
    it.by = ay;
    return it;
}

const std::vector<LookList>& looks_table() {
    static const std::vector<LookList> t = {
        {"куст", 0, {"bush", "berry", "fern", "shipovnik", "buzina", "kalina", "leshina"}},
        {"куст", 1, {"bush", "fern", "brushwood", "log_moss", "leshina", "kalina", "shipovnik", "mozhzhevelnik"}},
        {"куст", 2, {"fern", "brushwood", "log_moss", "bush", "mozhzhevelnik", "buzina", "leshina"}},
        {"молодняк", 0, {"birch_young", "willow", "ryabinka", "rakita", "klenok", "dubok", "yablonka"}},
        {"молодняк", 1, {"birch_young", "willow", "osinka", "lipka", "ryabinka", "klenok"}},
        {"молодняк", 2, {"spruce", "birch_young", "pihtochka", "dubok", "osinka"}},
        {"дерево", 0, {"alder", "willow", "ryabina", "cheryomuha", "yablonya", "olha_chyornaya", "topol"}},
        {"дерево", 1, {"birch", "aspen", "bereza_plach", "lipa", "klen", "osina_red", "ryabina", "topol"}},
        {"дерево", 2, {"pine", "spruce", "listvennitsa", "sosna_krivaya", "vyaz", "olha_chyornaya"}},
        {"большое", 0, {"oak", "lipa_big", "vyaz_big"}},
        {"большое", 1, {"birch", "oak", "klen_big", "lipa_big"}},
        {"большое", 2, {"oak", "pine", "sosna_big", "el_big", "listv_big", "vyaz_big"}},
    };
    return t;
}

std::vector<Item> all_items() {
    std::vector<Item> v;
    add_ground(v);
    add_plants(v);
    add_giants(v);
    add_things(v);
    add_figures(v);
    add_crew(v);
    return v;
}

namespace {

// Names the field asks for beyond the looks table.
std::vector<std::string> required_names() {
    std::vector<std::string> r = {"ground_wild", "river", "tree_stone", "tree_iron", "tree_gold", "tree_gems",
                                  "giant_iva", "giant_bereza", "giant_oak9", "chernokoren", "stump_s", "stump_m",
                                  "stump_l", "stump_xl", "sawdust", "log2", "pile3", "pile6", "pile10", "pile15",
                                  "th_ilya", "th_ilya_map", "form_frog", "form_swan", "form_ice"};
    for (const char* g : {"zemlyanika", "chernika", "malina", "grib"}) r.push_back(std::string("gift_") + g);
    for (const char* b : {"lyagushka", "vasilisa", "marya", "zabava", "lebed", "snegurochka", "nesmeyana", "hozyaika",
                          "morevna", "elena"})
        r.push_back(std::string("bf_") + b);
    for (const char* c : {"dyatel", "bobr", "alesha", "volkh", "dobrynya", "nastasya", "svyatogor", "solovey"}) {
        r.push_back(std::string("th_") + c);
        r.push_back(std::string("th_") + c + (std::string(c) == "dyatel" ? "_fly" : "_walk"));
    }
    for (auto& l : looks_table())
        for (const char* n : l.looks) r.push_back(n);
    return r;
}

}  // namespace

}  // namespace art::field

static art::Register reg("field", [](const art::Ctx& c) {
    using namespace art::field;
    std::vector<Item> items = all_items();
    std::map<std::string, const Item*> by_name;
    bool ok = true;
    for (auto& it : items) {
        if (by_name.count(it.name)) {
            std::fprintf(stderr, "field: picture %s drawn twice\n", it.name.c_str());
            ok = false;
        }
        by_name[it.name] = &it;
        if (it.frames.empty()) {
            std::fprintf(stderr, "field: %s has no frames\n", it.name.c_str());
            ok = false;
            continue;
        }
        for (auto& f : it.frames)
            if (f.w() != it.frames[0].w() || f.h() != it.frames[0].h()) {
                std::fprintf(stderr, "field: frames of %s differ in size\n", it.name.c_str());
                ok = false;
            }
    }
    for (auto& n : required_names())
        if (!by_name.count(n)) {
            // A missing picture fails the build: the field would show a gap there.
            std::fprintf(stderr, "field: no picture for %s\n", n.c_str());
            ok = false;
        }
    if (!ok) return false;

    nlohmann::ordered_json j;
    j["hd"] = 1;
    for (auto& it : items) {
        nlohmann::ordered_json e;
        std::string file = "art/thicket/" + it.name + ".png";
        const art::Canvas& f0 = it.frames[0];
        if (it.frames.size() > 1 || it.fps > 0) {
            nlohmann::ordered_json frames = nlohmann::ordered_json::array();
            for (size_t k = 0; k < it.frames.size(); ++k) {
                std::string fk = "art/thicket/" + it.name + "_" + std::to_string(k) + ".png";
                if (!it.frames[k].save_png(c.out + "/" + fk)) ok = false;
                frames.push_back(fk);
            }
            file = frames[0].get<std::string>();
            e["file"] = file;
            e["w"] = f0.w();
            e["h"] = f0.h();
            e["base"] = {it.bx, it.by};
            e["frames"] = frames;
            e["fps"] = it.fps;
            e["feet_x"] = {it.feet_x0, it.feet_x1};
            e["feet_y"] = it.by;
        } else {
            if (!f0.save_png(c.out + "/" + file)) ok = false;
            e["file"] = file;
            e["w"] = f0.w();
            e["h"] = f0.h();
            e["base"] = {it.bx, it.by};
        }
        for (auto& [k, v] : it.extra.items()) e[k] = v;
        j[it.name] = e;
    }
    if (!art::write_text(c.out + "/art/thicket/thicket.json", j.dump(1) + "\n")) ok = false;
    if (!ok) std::fprintf(stderr, "field: could not write art/thicket\n");
    return ok;
});
