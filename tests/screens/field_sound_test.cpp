// The field's own sounds: each moment of the forest asks the sound manager
// for its effect at its level and with its least gap, and a bush that falls
// is not heard landing as a tree is. (The model's signals that the manager
// hears by itself — a hit, a gain of strength, a cleared plot — are its own
// tests' business.)
#include <functional>
#include <nlohmann/json.hpp>

#include "core/tables/crew.h"
#include "field_fixture.h"
#include "services/sound_api.h"

using field_test::Field;
using koren::SoundApi;
using koren::ThicketView;
using koren::WPt;

namespace {

// Writes down every effect asked for.
class Ear : public SoundApi {
public:
    struct Play {
        std::string id;
        double db, gap;
    };
    std::vector<Play> plays;
    // Keeps each request in order and does not apply the gap, so two asks closer together than
    // their gap count as two.
    void play(const std::string& id, double db, double gap) override { plays.push_back({id, db, gap}); }
    void theme(const std::string&) override {}
    void song(const std::string&) override {}
    void set_music_vol(double) override {}
    void set_sfx_vol(double) override {}
    double music_vol() const override { return 1; }
    double sfx_vol() const override { return 1; }
    void set_world(bool) override {}
    bool world() const override { return true; }
    void frame(double) override {}
    int count(const std::string& id) const {
        int n = 0;
        for (const Play& p : plays) n += p.id == id;
        return n;
    }
};

void view_run(Field& f, double secs, double dt = 1.0 / 60) {
    // The small slack keeps rounding in the summed t from adding a frame: 0.1 s at 1/60 is six
    // steps, even if six additions end just under 0.1. With secs at 0 no frame runs.
    for (double t = 0; t < secs - 1e-9; t += dt) {
        f.v->update(dt);
        f.root.frame(dt);
    }
}

// The test art, with Dobrynya's work: four frames, the blow on the third.
std::string art_with_dobrynya() {
    auto j = nlohmann::json::parse(field_test::test_art_json());
    // The strike index counts from 0, so 2 is c.png; at 8 frames a second the four pictures last
    // half a second.
    j["th_dobrynya"] = {{"frames", {"a.png", "b.png", "c.png", "d.png"}}, {"fps", 8}, {"w", 24}, {"strike", 2},
                        {"feet_x", {10, 13}}, {"feet_y", 30}};
    return j.dump();
}

}  // namespace

TEST(FieldSound, EachMomentAsksForItsEffectAtItsLevelAndGap) {
    struct Case {
        const char* what;
        std::function<void(Field&)> cause;
        // Field time run after the cause; 0.0 means the effect must be asked for inside the cause
        // itself.
        double secs;
        const char* id;
        double db, gap;
    };
    const double GAP = SoundApi::GAP;
    const Case cases[] = {
        {"a bubble pops up", [](Field& f) { f.v->say("Эх, дубинушка, ухнем!", 0.2); }, 0.3, "bubble", -6, 0.5},
        {"Ilya walks",
         [](Field& f) { f.v->walk_to = {f.v->ilya.x + 60, f.v->ilya.y - 40}; }, 1.0, "step", -12, 0.15},
        {"Ilya picks up logs",
         [](Field& f) {
             f.empty_plot();
             // The pile lies between him and the end of his walk, 14 px off with 20 more beyond
             // it, so the walk takes him past it.
             const WPt at{f.v->ilya.x + 14, f.v->ilya.y};
             f.g.piles.push_back({7, f.fp(at), 3.0, 3});
             f.v->walk_to = {at.x + 20, at.y};
         },
         1.0, "pick", -6, 0.5},
        {"a tree touches the ground",
         [](Field& f) {
             f.empty_plot();
             f.add_obj({0.5, 0.3});
             // Stays standing, so felling the first tree does not leave the plot bare.
             f.add_obj({0.2, 0.2});
             f.g.chop_obj(0, 1e9);
         },
         0.7, "tree_land", -3, 0.15},
        {"lightning strikes",
         [](Field& f) {
             f.empty_plot();
             f.add_obj({0.5, 0.3});
             f.v->groza_show(0);
         },
         1.0, "thunder", 2, 0.5},
        {"the firebird shows up", [](Field& f) { f.v->bird_wait = 0.01; }, 0.1, "flutter", 0, GAP},
        {"a scare starts",
         [](Field& f) {
             f.g.scare = 1;
             // Marks just over half the objects felled without a blow: of 10, the first six. The
             // plot must not be empty, as the bound is at least 1.
             for (size_t j = 0; j < f.g.objs.size() / 2 + 1; ++j) f.g.objs[j].left = 0;
         },
         0.1, "flutter", 0, GAP},
        {"a gift is picked up",
         [](Field& f) { f.g.gifts.push_back({"grib", f.v->to_field(f.v->ilya)}); }, 0.1, "found", 0, GAP},
        {"the firebird is caught",
         [](Field& f) {
             f.v->bird_wait = 0.01;
             view_run(f, 1.0);
             // A failed ASSERT leaves only this lambda, before the empty optional is read; the
             // loop below still runs its checks.
             ASSERT_TRUE(f.v->bird_at());
             f.v->catch_bird(*f.v->bird_at());
         },
         0.0, "reward", 0, GAP},
        {"the meter fills", [](Field& f) { f.g.razzudis.emit(); }, 0.0, "reward", 0, GAP},
        {"a named hero strikes",
         [](Field& f) {
             f.art.parse(art_with_dobrynya());
             f.empty_plot();
             const int t = f.add_obj({0.5, 0.6});
             f.add_obj({0.2, 0.2});
             f.g.k[koren::DOBRYNYA] = 1;
             // The count in k becomes a unit here, so crew[0] may be given its target only
             // afterwards.
             f.g._sync_crew();
             f.g.crew[0].target = t;
         },
         25.0, "chop", -14, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Field f;
        // Puts idle talk far beyond the longest case, 25 s, so that its bubbles do not mix with
        // the one under test.
        f.v->talk->chat_wait = f.v->talk->kosh_wait = 1e9;
        auto ear = std::make_unique<Ear>();
        // Taken before the move: the game owns the listener from then on, and the reference holds
        // as long as f does. It must be in place before the cause runs, since some cases sound at
        // once.
        Ear& heard = *ear;
        f.g.sound = std::move(ear);
        c.cause(f);
        view_run(f, c.secs);
        int n = 0;
        // Every request for this effect must match, not just the first; other effects are ignored,
        // and the count catches a case that stayed silent.
        for (const Ear::Play& p : heard.plays) {
            if (p.id != c.id) continue;
            ++n;
            EXPECT_DOUBLE_EQ(p.db, c.db);
            EXPECT_DOUBLE_EQ(p.gap, c.gap);
        }
        EXPECT_GE(n, 1) << c.id << " was never asked for";
    }
}

TEST(FieldSound, ABushThatFallsIsNotHeardLandingAsATreeIs) {
    Field f;
    auto ear = std::make_unique<Ear>();
    Ear& heard = *ear;
    f.g.sound = std::move(ear);
    f.empty_plot();
    f.add_obj({0.5, 0.3}, "куст");
    f.add_obj({0.3, 0.3});
    // Never felled, so the plot still has a standing tree after both falls.
    f.add_obj({0.2, 0.2});
    f.g.chop_obj(0, 1e9);
    view_run(f, 1.0);
    EXPECT_EQ(heard.count("tree_land"), 0);
    f.g.chop_obj(1, 1e9);
    view_run(f, 0.5);
    EXPECT_EQ(heard.count("tree_land"), 0) << "a tree lands a little after it starts to topple";
    // Brings the time since the blow to 0.6 s, which places the landing between 0.5 and 0.6 s; the
    // full second given to the bush was therefore long enough to hear one.
    view_run(f, 0.1);
    EXPECT_EQ(heard.count("tree_land"), 1);
}
