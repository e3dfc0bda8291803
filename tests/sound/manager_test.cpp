// The sound manager on a test clock: effects (gaps, variants, the forest
// flag, the volume), the model's signals, themes, songs and crossfades.
#include <gtest/gtest.h>

#include <set>

#include "sound_fixture.h"

using namespace sound_test;

namespace {

// Effects as short tones, each variant its own pitch.
void add_effect(Files& f, const std::string& id, int variants, double hz = 500) {
    for (int n = 1; n <= variants; ++n)
        f["audio/sfx/" + id + "_" + std::to_string(n) + ".ogg"] = ogg(*tone(hz * (1 + 0.25 * (n - 1)), 0.15, 0.4));
}

void add_all_effects(Files& f) {
    for (const char* id : koren::EFFECTS) add_effect(f, id, 3);
}

}  // namespace

TEST(SoundManager, GapsLetOnePlayThroughPerIdAndGap) {
    struct Case { const char* id; double gap; double apart; int heard; };
    const Case cases[] = {
        {"chop", koren::SoundApi::GAP, 0.03, 1},
        {"chop", koren::SoundApi::GAP, 0.061, 2},
        {"tree_land", 0.15, 0.1, 1},
        {"tree_land", 0.15, 0.16, 2},
        {"step", 0.0, 0.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.apart));
        Rig r("gap");
        add_all_effects(*r.files);
        r.s->play(c.id, 0, c.gap);
        r.clock += c.apart;
        r.s->play(c.id, 0, c.gap);
        EXPECT_EQ(r.s->effects_started(), c.heard);
        // Another id is not held back by the first one's gap.
        r.s->play("tap");
        EXPECT_EQ(r.s->effects_started(), c.heard + 1);
    }
}

TEST(SoundManager, VariantsNeverRepeatAtOnceAndASingleOneReplays) {
    Rig r("variants");
    add_effect(*r.files, "chop", 4);
    add_effect(*r.files, "nail", 1, 700);
    EXPECT_EQ(r.s->variants("chop"), 4);
    EXPECT_EQ(r.s->variants("nail"), 1);
    EXPECT_EQ(r.s->variants("nothing_here"), 0);
    // Which variant played is heard in the output: each has its own tone.
    auto heard = [&r](const std::string&, double base, int n) {
        auto out = r.render(0.1);
        int best = -1;
        double amp = 0.05;
        for (int v = 0; v < n; ++v)
            for (double p = 0.94; p <= 1.0605; p += 0.005)  // the detune moves the tone a little
                if (double a = amplitude_at(out, 0, out.size() / 2, base * (1 + 0.25 * v) * p); a > amp) {
                    amp = a;
                    best = v;
                }
        return best;
    };
    int last = -1;
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        r.clock += 1.0;
        r.s->play("chop");
        int v = heard("chop", 500, 4);
        ASSERT_GE(v, 0);
        EXPECT_NE(v, last);
        last = v;
        seen.insert(v);
        r.render(0.2);
    }
    EXPECT_EQ(seen.size(), 4u);
    for (int i = 0; i < 5; ++i) {
        r.clock += 1.0;
        r.s->play("nail");
        EXPECT_EQ(heard("nail", 700, 1), 0);
        r.render(0.2);
    }
    EXPECT_EQ(r.s->effects_started(), 45);
    // Effects overlap freely; finished players go back to the pool.
    for (int i = 0; i < 6; ++i) r.s->play("chop", 0, 0);
    r.mixer->pump();
    EXPECT_LE(r.s->effect_players(), 8);
}

TEST(SoundManager, ForestEffectsAreSilentOffTheField) {
    Rig r("world");
    add_all_effects(*r.files);
    r.s->set_world(false);
    for (const char* id : koren::EFFECTS) {
        SCOPED_TRACE(id);
        int before = r.s->effects_started();
        r.s->play(id);
        const bool forest = koren::is_world_effect(id);
        EXPECT_EQ(r.s->effects_started() - before, forest ? 0 : 1);
        auto out = r.render(0.2);
        EXPECT_EQ(peak(out) > 0.05f, !forest);
    }
    r.s->set_world(true);
    r.s->play("chop");
    EXPECT_GT(peak(r.render(0.2)), 0.05f);
}

TEST(SoundManager, AtZeroEffectsVolumeNothingPlaysTapsIncluded) {
    Rig r("sfx0");
    add_all_effects(*r.files);
    r.s->set_sfx_vol(0.0);
    EXPECT_TRUE(r.mixer->bus_mute(r.mixer->bus("SFX")));
    for (const char* id : koren::EFFECTS) r.s->play(id, 0, 0);
    r.s->play("tap", -4, 0.15);
    EXPECT_EQ(r.s->effects_started(), 0);
    EXPECT_EQ(peak(r.render(0.3)), 0.0f);
    r.s->set_sfx_vol(0.5);
    r.s->play("tap", -4);
    EXPECT_EQ(r.s->effects_started(), 1);
    EXPECT_NEAR(r.mixer->bus_db(r.mixer->bus("SFX")), -6.02, 0.01);
    EXPECT_GT(peak(r.render(0.2)), 0.02f);
}

TEST(SoundManager, TheModelsSignalsPlayTheirEffects) {
    // Each at the level the effects table gives it, heard in the output.
    struct Case { const char* what; std::function<void(koren::Game&)> emit; const char* id; double db; };
    const Case cases[] = {
        {"hit by hand", [](koren::Game& g) { g.hit.emit(10, true); }, "chop", 0},
        {"hit held", [](koren::Game& g) { g.hit.emit(10, false); }, "chop", -3},
        {"cleared", [](koren::Game& g) { g.cleared.emit(5); }, "chime", 0},
        {"built", [](koren::Game& g) { g.built.emit("kuznya"); }, "nail", 0},
        {"wintered", [](koren::Game& g) { g.wintered.emit(1); }, "reward", 0},
        {"hero_up", [](koren::Game& g) { g.hero_up.emit(2); }, "reward", 0},
        {"beauty", [](koren::Game& g) { g.beauty_found.emit("lyagushka", koren::P{}); }, "reward", 0},
        {"razzudis", [](koren::Game& g) { g.razzudis.emit(); }, "reward", 0},
        {"got_item", [](koren::Game& g) { g.got_item.emit("kvas", 1); }, "found", 0},
        {"res_got", [](koren::Game& g) { g.res_got.emit("zerno", 3, koren::P{}); }, "found", -2},
        {"quest", [](koren::Game& g) { g.quest_done.emit(); }, "hint", 0},
        {"daily", [](koren::Game& g) { g.daily_done.emit(1); }, "hint", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig r("signals");
        add_effect(*r.files, c.id, 1);
        c.emit(r.g);
        EXPECT_EQ(r.s->effects_started(), 1);
        auto out = r.render(0.2);
        EXPECT_NEAR(20 * std::log10(peak(out) / 0.4), c.db, 0.5);
        // Offline progress is quiet: the model's signals are muted then.
        r.clock += 1;
        r.g.quiet = true;
        c.emit(r.g);
        r.g.quiet = false;
        EXPECT_EQ(r.s->effects_started(), 1);
    }
    // A bush or young growth falling rustles; a tree does not (it lands later).
    for (auto [kind, heard] : {std::pair{"куст", 1}, {"молодняк", 1}, {"дерево", 0}}) {
        Rig r("forage");
        add_effect(*r.files, "forage", 1);
        r.g.objs.clear();
        r.g.objs.push_back(koren::Obj{});
        r.g.objs[0].kind = kind;
        r.g.obj_down.emit(0);
        r.g.obj_down.emit(7);  // out of range: nothing
        EXPECT_EQ(r.s->effects_started(), heard) << kind;
        if (heard) EXPECT_NEAR(20 * std::log10(peak(r.render(0.2)) / 0.4), -2.0, 0.5) << kind;
    }
    // The manager gone, the model's signals reach nothing.
    Rig r("gone");
    r.s.reset();
    r.g.hit.emit(1, true);
}
