// json_io.h — the console's JSON shapes for the model's types.
//
// Reals and integers are numbers, flags booleans, texts strings; a field
// point is [x, y], a colour [r, g, b, a], a pair a two-element array, a
// record an object with exactly its keys (optional keys only when present),
// a map an object with integer keys written in decimal. Reading is strict:
// a value of the wrong kind throws nlohmann's type_error, which the console
// turns into an error answer.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "core/game.h"

namespace nlohmann {
// Text or integer ids; absent is null.
template <>
struct adl_serializer<koren::TextOrInt> {
    // An id holding neither text nor an integer is written as null, which the reader below turns
    // back into monostate.
    static void to_json(json& j, const koren::TextOrInt& v) {
        if (auto s = std::get_if<std::string>(&v)) j = *s;
        else if (auto i = std::get_if<int64_t>(&v)) j = *i;
        else j = nullptr;
    }
    // The kind of JSON value picks the alternative, so "7" and 7 stay different ids. A real such
    // as 7.0 is refused, as it isn't stored as an integer.
    static void from_json(const json& j, koren::TextOrInt& v) {
        if (j.is_string()) v = j.get<std::string>();
        else if (j.is_number_integer()) v = j.get<int64_t>();
        else if (j.is_null()) v = std::monostate{};
        else throw json::type_error::create(302, "an id is a text or an integer", &j);
    }
};
template <class T>
struct adl_serializer<std::optional<T>> {
    // An empty optional becomes null rather than a missing key; records that want the key left out
    // test the optional themselves.
    static void to_json(json& j, const std::optional<T>& o) {
        if (o) j = *o; else j = nullptr;
    }
    // The value is converted before it is assigned, so a wrong kind throws and leaves o as it was.
    static void from_json(const json& j, std::optional<T>& o) {
        if (j.is_null()) o.reset(); else o = j.get<T>();
    }
};
}  // namespace nlohmann

namespace koren {
using nlohmann::json;

inline void to_json(json& j, const P& p) { j = json::array({p.x, p.y}); }
// The size must match exactly: [1, 2, 3] is refused rather than cut to a point.
inline void from_json(const json& j, P& p) {
    if (!j.is_array() || j.size() != 2) throw json::type_error::create(302, "a field point is [x, y]", &j);
    p.x = j.at(0).get<double>();
    p.y = j.at(1).get<double>();
}
inline void to_json(json& j, const Color& c) { j = json::array({c.r, c.g, c.b, c.a}); }
// All four components are required, alpha included, and are taken as given, without clamping. The
// size check has to precede the unchecked indexing below.
inline void from_json(const json& j, Color& c) {
    if (!j.is_array() || j.size() != 4) throw json::type_error::create(302, "a colour is [r, g, b, a]", &j);
    c = {j[0].get<double>(), j[1].get<double>(), j[2].get<double>(), j[3].get<double>()};
}
inline void to_json(json& j, const Reward& r) { j = json::array({r.key, r.amount}); }
inline void from_json(const json& j, Reward& r) {
    if (!j.is_array() || j.size() != 2) throw json::type_error::create(302, "a reward is [key, amount]", &j);
    r.key = j[0].get<std::string>();
    r.amount = j[1].get<double>();
}
// json::array keeps the result an array even when both halves are themselves [text, value] arrays;
// a plain brace list of such halves would become an object.
template <class A, class B>
void pair_to(json& j, const std::pair<A, B>& p) { j = json::array({p.first, p.second}); }

inline void to_json(json& j, const Tree& t) {
    j = {{"hp", t.hp}, {"zone", t.zone}, {"giant", t.giant}, {"name", t.name}, {"title", t.title}};
}
// Only "hp" is required. value() falls back when a key is absent, but a key present with the wrong
// kind, null included, still throws.
inline void from_json(const json& j, Tree& t) {
    t.hp = j.at("hp").get<double>(); t.zone = j.value("zone", 0); t.giant = j.value("giant", false);
    t.name = j.value("name", std::string()); t.title = j.value("title", std::string());
}
inline void to_json(json& j, const Obj& o) {
    j = {{"kind", o.kind}, {"name", o.name}, {"hp", o.hp}, {"r", o.r}, {"p", o.p}, {"left", o.left}, {"v", o.v}};
    // Empty texts and a false flag are left out, and the reader's defaults restore them, so an
    // object survives the round trip.
    if (!o.res.empty()) j["res"] = o.res;
    if (o.gold) j["gold"] = true;
    // Tests whether a value is present, not whether it is nonzero: a wood_k of 0 is still written.
    if (o.wood_k) j["wood_k"] = *o.wood_k;
    if (!o.beauty.empty()) j["beauty"] = o.beauty;
    if (!o.gift.empty()) j["gift"] = o.gift;
    if (o.wood) j["wood"] = *o.wood;
}
inline void from_json(const json& j, Obj& o) {
    // Starts from a blank object because wood_k and wood are assigned only when their keys exist;
    // otherwise old values in o would survive the read.
    o = Obj{};
    o.kind = j.at("kind").get<std::string>();
    o.name = j.value("name", std::string());
    o.hp = j.at("hp").get<double>();
    o.r = j.at("r").get<double>();
    o.p = j.at("p").get<P>();
    o.left = j.at("left").get<double>();
    // The type of the default decides the type value() returns, hence the unsigned 0u.
    o.v = j.value("v", 0u);
    o.res = j.value("res", std::string());
    o.gold = j.value("gold", false);
    if (j.contains("wood_k")) o.wood_k = j["wood_k"].get<double>();
    o.beauty = j.value("beauty", std::string());
    o.gift = j.value("gift", std::string());
    if (j.contains("wood")) o.wood = j["wood"].get<double>();
}
inline void to_json(json& j, const CrewUnit& u) {
    j = {{"type", u.type}, {"target", u.target}};
    if (u.going) j["going"] = *u.going;
    if (!u.many.empty()) j["many"] = u.many;
}
// The reset clears going and many, which are read only when present. A missing target becomes -1.
inline void from_json(const json& j, CrewUnit& u) {
    u = CrewUnit{};
    u.type = j.at("type").get<int>();
    u.target = j.value("target", -1);
    if (j.contains("going")) u.going = j["going"].get<double>();
    if (j.contains("many")) u.many = j["many"].get<std::vector<int>>();
}
inline void to_json(json& j, const Pile& p) { j = {{"id", p.id}, {"p", p.p}, {"amount", p.amount}, {"n", p.n}}; }
// All four keys are required. at() throws out_of_range for a missing one, and the console's
// handler for std::exception answers that as an error too.
inline void from_json(const json& j, Pile& p) {
    p.id = j.at("id").get<int>(); p.p = j.at("p").get<P>();
    p.amount = j.at("amount").get<double>(); p.n = j.at("n").get<int>();
}
inline void to_json(json& j, const Hauler& h) {
    j = {{"p", h.p}, {"state", h.state}, {"target", h.target}, {"load", h.load}, {"n", h.n}};
}
// Position and state are required; without the rest a hauler is read with target -1 and no load.
inline void from_json(const json& j, Hauler& h) {
    h.p = j.at("p").get<P>(); h.state = j.at("state").get<std::string>(); h.target = j.value("target", -1);
    h.load = j.value("load", 0.0); h.n = j.value("n", 0);
}
inline void to_json(json& j, const OfflineReport& r) {
    j = {{"secs", r.secs}, {"logs", r.logs}, {"kop", r.kop}, {"smek", r.smek}, {"felled", r.felled},
         {"res", r.res}, {"capped", r.capped}};
}
inline void from_json(const json& j, OfflineReport& r) {
    // The defaults are written 0.0 because value() returns the default's type: with a plain 0, a
    // secs of 12.5 would be read as 12. An empty object reads as a report of zeros.
    r.secs = j.value("secs", 0.0); r.logs = j.value("logs", 0.0); r.kop = j.value("kop", 0.0);
    r.smek = j.value("smek", 0.0); r.felled = j.value("felled", 0);
    r.res = j.value("res", std::map<std::string, double>{}); r.capped = j.value("capped", false);
}
inline void to_json(json& j, const FoundBeauty& b) {
    j = {{"id", b.id}, {"x", b.x}, {"y", b.y}, {"plot", b.plot}};
    // Written only when true; the reader takes a missing key as false.
    if (b.away) j["away"] = true;
}
inline void from_json(const json& j, FoundBeauty& b) {
    b.id = j.at("id").get<std::string>(); b.x = j.value("x", 0.0); b.y = j.value("y", 0.0);
    b.plot = j.value("plot", 0); b.away = j.value("away", false);
}
inline void to_json(json& j, const BuildJob& b) { j = {{"b", b.b}, {"at", b.at}}; }
inline void from_json(const json& j, BuildJob& b) { b.b = j.at("b").get<std::string>(); b.at = j.at("at").get<double>(); }
inline void to_json(json& j, const DailyTask& t) {
    j = {{"id", t.id}, {"stat", t.stat}, {"need", t.need}, {"base", t.base}, {"done", t.done}, {"got", t.got}};
}
inline void from_json(const json& j, DailyTask& t) {
    t.id = j.at("id").get<std::string>(); t.stat = j.value("stat", std::string());
    t.need = j.value("need", 0.0); t.base = j.value("base", 0.0);
    t.done = j.value("done", false); t.got = j.value("got", false);
}
inline void to_json(json& j, const DailyGift& g) {
    j = {{"n", g.n}, {"streak", g.streak}, {"gifts", g.gifts}, {"dik", g.dik}};
}
inline void from_json(const json& j, DailyGift& g) {
    // A missing gifts key gives an empty map, replacing whatever g held before.
    g.n = j.value("n", 0); g.streak = j.value("streak", 0);
    g.gifts = j.value("gifts", std::map<std::string, int>{}); g.dik = j.value("dik", std::string());
}
inline void to_json(json& j, const GroundGift& g) { j = {{"kind", g.kind}, {"p", g.p}}; }
inline void from_json(const json& j, GroundGift& g) { g.kind = j.at("kind").get<std::string>(); g.p = j.at("p").get<P>(); }
// Has a writer but no matching reader here, so this record only goes out. p appears only when the
// optional holds a point.
inline void to_json(json& j, const GiftPaid& g) {
    j = {{"kind", g.kind}, {"amount", g.amount}};
    if (g.p) j["p"] = *g.p;
}
inline void to_json(json& j, const Lit& l) { j = {{"kind", l.kind}, {"id", l.id}, {"need", l.need}}; }
inline void from_json(const json& j, Lit& l) {
    // The id is converted through the TextOrInt serializer above, so null is accepted as well as a
    // missing key.
    l.kind = j.value("kind", std::string()); l.id = j.contains("id") ? j["id"].get<TextOrInt>() : TextOrInt{};
    l.need = j.value("need", 0);
}
inline void to_json(json& j, const Chron& c) {
    j = json::object();
    // A record without a kind is written as {}, dropping its other members; the reader turns {}
    // back into a blank Chron.
    if (c.kind.empty()) return;
    j["kind"] = c.kind;
    if (!std::holds_alternative<std::monostate>(c.id)) j["id"] = c.id;
    if (c.need) j["need"] = *c.need;
    if (c.pct) j["pct"] = *c.pct;
    // opened is an optional flag, so three states are kept apart: true, false and no key at all.
    if (c.opened) j["opened"] = *c.opened;
    j["t0"] = c.t0;
}
inline void from_json(const json& j, Chron& c) {
    c = Chron{};
    // Anything without a kind, including null, reads as a blank record instead of an error. The
    // reset comes first so that nothing of the old record remains.
    if (!j.is_object() || !j.contains("kind")) return;
    c.kind = j["kind"].get<std::string>();
    if (j.contains("id")) c.id = j["id"].get<TextOrInt>();
    if (j.contains("need")) c.need = j["need"].get<int>();
    if (j.contains("pct")) c.pct = j["pct"].get<int>();
    if (j.contains("opened")) c.opened = j["opened"].get<bool>();
    c.t0 = j.value("t0", 0.0);
}
inline void to_json(json& j, const Quest& q) {
    j = {{"kind", q.kind}, {"what", q.what}, {"target", q.target}, {"text", q.text},
         {"reward", q.reward}, {"who", q.who}, {"remark", q.remark}};
}
inline void from_json(const json& j, Quest& q) {
    // Only kind is required. A missing reward becomes a default Reward, while one that is present
    // must be a full [key, amount] pair.
    q.kind = j.at("kind").get<std::string>(); q.what = j.value("what", std::string());
    q.target = j.value("target", 0.0); q.text = j.value("text", std::string());
    q.reward = j.contains("reward") ? j["reward"].get<Reward>() : Reward{};
    q.who = j.value("who", std::string()); q.remark = j.value("remark", std::string());
}
inline void to_json(json& j, const QuestGo& q) { j = json::array({q.dest, q.target}); }
inline void to_json(json& j, const UseResult& u) {
    j = {{"ok", u.ok}, {"text", u.text}};
    if (!u.items.empty()) j["items"] = u.items;
}
inline void to_json(json& j, const TechNode& t) {
    // Written by position, without keys, so readers depend on this order.
    j = json::array({t.name, t.branch, t.kind, t.factor, t.parent, t.icon});
}

// "map id → true" fields are kept as sets in the model.
template <class T>
json set_as_map(const std::set<T>& s) {
    // Starting from an object makes an empty set come out as {} rather than null.
    json j = json::object();
    for (auto& k : s) {
        // JSON keys are texts, so integer members are written in decimal: {3, 10} becomes the keys
        // "3" and "10". if constexpr is needed because std::to_string doesn't accept a string.
        if constexpr (std::is_same_v<T, std::string>) j[k] = true;
        else j[std::to_string(k)] = true;
    }
    return j;
}
template <class T>
std::set<T> map_as_set(const json& j) {
    std::set<T> s;
    // A plain array of members is accepted as well as the object form; duplicates merge, so [1, 2,
    // 2] gives {1, 2}.
    if (j.is_array()) {
        for (auto& v : j) s.insert(v.get<T>());
        return s;
    }
    if (!j.is_object()) throw json::type_error::create(302, "expected an object of keys → true", &j);
    for (auto& [k, v] : j.items()) {
        // A key marked false counts as not in the set: {"3": true, "4": false} gives {3}. A value
        // that isn't a boolean throws.
        if (!v.template get<bool>()) continue;
        if constexpr (std::is_same_v<T, std::string>) s.insert(k);
        else s.insert(static_cast<T>(std::stoll(k)));
    }
    return s;
}

}  // namespace koren
