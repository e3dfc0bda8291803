// realm_gen.cpp — writes Kiev's pictures and art/realm/realm.json.
//
// The data file is what the Kiev screen reads (all lengths in town pixels,
// TOWN_PX to an art pixel; the textures hold one texel per art pixel):
//   "buildings".<name>."file"      the row's thumbnail
//   "village"."size", "base"       the square town and its base picture
//   "village"."px"                 town pixels per texel of every picture
//   "village"."objs"[i]            "b", "x", "y", "w", "h", "file", in each
//                                  building's growth order, buildings in the
//                                  model's order; "windows" (centres of the
//                                  lit panes) and "covers" (the earlier
//                                  picture of the same spot it replaces)
//   "lesa"."file", "w", "h", "base" the scaffolding in its own texels, its
//                                  ground point; "slice" the margins kept
//                                  when it is sized (its middle repeats)
// The generator — and with it the build — fails when a building of the
// model's table has fewer than two pictures or no thumbnail, when a picture
// leaves the town, when one does not stand on its ground line, or when a
// replacing picture leaves part of the one it replaces showing.
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "core/game.h"
#include "core/tables/kiev.h"
#include "realm_houses.h"

namespace {

using art::realm::HousePic;

// File names of the buildings' pictures: the transliterated words.
const std::map<std::string, std::string>& file_keys() {
    static const std::map<std::string, std::string> k = {
        {"Изба", "izba"},          {"Пашня", "pashnya"},     {"Торг", "torg"},       {"Мастерская", "masterskaya"},
        {"Пасека", "paseka"},      {"Каменоломня", "kamenolomnya"}, {"Кузня", "kuznya"}, {"Лесопилка", "lesopilka"},
        {"Охотник", "ohotnik"},    {"Рудник", "rudnik"},     {"Мельница", "melnitsa"}, {"Ярмарка", "yarmarka"},
        {"Амбар", "ambar"},        {"Терем", "terem"},       {"Храм", "hram"},       {"Кремль", "kreml"},
    };
    return k;
}

// Solid pixels of `old` left showing past `cover` (both at their town
// places), and the town box they lie in. Its translucent shadow and smoke
// may show: they lie on the ground or in the air beside the new house.
int peeking(const HousePic& old, const HousePic& cover, std::array<int, 4>& box) {
    int n = 0;
    box = {1 << 20, 1 << 20, -1, -1};
    for (int y = 0; y < old.piece.c.h(); ++y)
        for (int x = 0; x < old.piece.c.w(); ++x) {
            if (old.piece.c.get(x, y).a < 255) continue;
            int cx = old.left() + x - cover.left(), cy = old.top() + y - cover.top();
            if (cover.piece.c.get(cx, cy).a) continue;
            ++n;
            box = {std::min(box[0], old.left() + x), std::min(box[1], old.top() + y), std::max(box[2], old.left() + x),
                   std::max(box[3], old.top() + y)};
        }
    return n;
}

// Solid pixels on the picture's last row: a picture standing on its
// ground line touches it (a windmill on its trestle's feet at least).
int foot_px(const HousePic& h) {
    const art::Canvas& c = h.piece.c;
    int n = 0;
    for (int x = 0; x < c.w(); ++x)
        if (c.get(x, c.h() - 1).a == 255) ++n;
    return n;
}

}  // namespace

static art::Register reg("realm", [](const art::Ctx& c) {
    using namespace art::realm;
    std::vector<HousePic> pics = town_pictures();
    bool ok = true;

    // Every building of the model has its pictures, in the model's order.
    std::map<std::string, std::vector<size_t>> of;
    for (size_t i = 0; i < pics.size(); ++i) of[pics[i].b].push_back(i);
    for (auto& [b, list] : of) {
        bool known = false;
        for (const char* name : koren::BUILD_ORDER) known = known || b == name;
        if (!known) {
            std::fprintf(stderr, "realm: pictures for %s, which the model does not build\n", b.c_str());
            ok = false;
        }
    }
    for (const char* name : koren::BUILD_ORDER) {
        if (of[name].size() < 2) {
            std::fprintf(stderr, "realm: %s has %zu pictures, it needs at least two\n", name,
                         of[name].size());
            ok = false;
        }
        if (!file_keys().count(name)) {
            std::fprintf(stderr, "realm: no file name for %s\n", name);
            ok = false;
        }
    }
    if (!ok) return false;

    std::vector<size_t> order;
    for (const char* name : koren::BUILD_ORDER)
        for (size_t i : of[name]) order.push_back(i);

    // Where each picture stands, and which earlier one of its spot it replaces.
    std::map<size_t, size_t> covers;
    for (size_t oi = 0; oi < order.size(); ++oi) {
        const HousePic& h = pics[order[oi]];
        if (h.piece.c.w() <= 1 || h.piece.c.h() <= 1) {
            std::fprintf(stderr, "realm: a picture of %s is empty\n", h.b.c_str());
            ok = false;
            continue;
        }
        if (h.left() < 0 || h.top() < 0 || h.left() + h.piece.c.w() > TOWN_A || h.foot_y >= TOWN_A) {
            std::fprintf(stderr, "realm: a picture of %s leaves the town (%d, %d)\n", h.b.c_str(), h.foot_x,
                         h.foot_y);
            ok = false;
        }
        if (foot_px(h) < 2) {
            std::fprintf(stderr, "realm: a picture of %s does not stand on its ground line\n", h.b.c_str());
            ok = false;
        }
        for (size_t pj = oi; h.replaces && pj-- > 0;) {
            const HousePic& e = pics[order[pj]];
            if (e.b != h.b || e.foot_x != h.foot_x) continue;
            covers[oi] = pj;
            if (h.foot_y < e.foot_y) {
                std::fprintf(stderr, "realm: a picture of %s stands behind the one it replaces\n", h.b.c_str());
                ok = false;
            }
            std::array<int, 4> box{};
            if (int n = peeking(e, h, box)) {
                std::fprintf(stderr, "realm: %d pixels of %s's picture %zu show past the one replacing it (%d,%d-%d,%d)\n",
                             n, h.b.c_str(), pj, box[0], box[1], box[2], box[3]);
                ok = false;
            }
            break;
        }
    }

    const std::string dir = "art/realm/";
    nlohmann::ordered_json j;
    nlohmann::ordered_json bj = nlohmann::ordered_json::object();
    for (const char* name : koren::BUILD_ORDER) {
        art::Canvas t = thumbnail(name);
        if (t.w() != THUMB_W || t.h() != THUMB_H) {
            std::fprintf(stderr, "realm: the thumbnail of %s does not fit %d x %d (its tallest side %d)\n", name,
                         THUMB_W, THUMB_H, thumb_need(name));
            ok = false;
            continue;
        }
        std::string f = dir + "thumb_" + file_keys().at(name) + ".png";
        if (!t.save_png(c.out + "/" + f)) ok = false;
        bj[name] = {{"file", f}};
    }
    j["buildings"] = bj;

    art::Canvas base = town_base(pics);
    if (!base.save_png(c.out + "/" + dir + "base.png")) ok = false;
    nlohmann::ordered_json objs = nlohmann::ordered_json::array();
    std::map<std::string, int> count;
    for (size_t oi = 0; oi < order.size(); ++oi) {
        const HousePic& h = pics[order[oi]];
        std::string f = dir + file_keys().at(h.b) + "_" + std::to_string(count[h.b]++) + ".png";
        if (!h.piece.c.save_png(c.out + "/" + f)) ok = false;
        nlohmann::ordered_json o;
        o["b"] = h.b;
        o["x"] = h.left() * TOWN_PX;
        o["y"] = h.top() * TOWN_PX;
        o["w"] = h.piece.c.w() * TOWN_PX;
        o["h"] = h.piece.c.h() * TOWN_PX;
        o["file"] = f;
        nlohmann::ordered_json wins = nlohmann::ordered_json::array();
        for (auto& [wx, wy] : h.piece.windows)
            wins.push_back({(h.left() + wx) * TOWN_PX + TOWN_PX / 2, (h.top() + wy) * TOWN_PX + TOWN_PX / 2});
        o["windows"] = wins;
        if (covers.count(oi)) o["covers"] = covers[oi];
        objs.push_back(o);
    }
    j["village"] = {{"size", TOWN_A * TOWN_PX}, {"base", dir + "base.png"}, {"px", TOWN_PX}, {"objs", objs}};

    art::Canvas lesa = scaffolding();
    if (!lesa.save_png(c.out + "/" + dir + "lesa.png")) ok = false;
    j["lesa"] = {{"file", dir + "lesa.png"},
                 {"w", lesa.w()},
                 {"h", lesa.h()},
                 {"base", {lesa.w() / 2, lesa.h() - 1}},
                 {"slice", {LESA_SLICE[0], LESA_SLICE[1], LESA_SLICE[2], LESA_SLICE[3]}}};

    if (!art::write_text(c.out + "/" + dir + "realm.json", j.dump(1) + "\n")) ok = false;
    if (!ok) std::fprintf(stderr, "realm: could not write art/realm\n");
    return ok;
});
