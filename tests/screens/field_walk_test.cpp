// Ilya walks as fast in the console's bot as in the window, by the one rule
// the model offers (Game::walk_speed): the "walk" skill, the gold buff and
// the "sapogi" curiosity each speed him up in both alike. The window is
// driven as a player drives it, by a tap on empty ground; the bot is sent to
// the same point. Both walk a quarter of a second.
#include <cmath>

#include "core/tables/chopping.h"
#include "core/tables/daily.h"
#include "core/tables/skills.h"
#include "field_fixture.h"
#include "sim/bot.h"

using field_test::Field;

namespace {

struct Boosts {
    bool skill, gold, sapogi;
};

// The multipliers of a case, set on a game; the factor they should make.
double boost(koren::Game& g, const Boosts& b) {
    double k = 1.0;
    if (b.skill) {
        for (int i = 0; i < koren::TECH_N; ++i)
            if (std::string(koren::TECH[i].kind) == "walk") {
                g.owned.insert(i);
                k *= koren::TECH[i].factor;
            }
    }
    if (b.gold) {
        g.gold_until = g.now + 100;
        k *= koren::GOLD_BUFF_K;
    }
    if (b.sapogi) {
        g.dikoviny.insert("sapogi");
        for (const auto& d : koren::DIKOVINY)
            if (std::string(d.id) == "sapogi") k *= d.effect;
    }
    return k;
}

constexpr double T = 0.25;         // seconds walked
constexpr double FIELD_PX = 240;   // art pixels across the field in the game's window

TEST(FieldWalk, TheBotWalksAsFastAsTheWindowWithEveryBoost) {
    const Boosts cases[] = {
        {false, false, false}, {true, false, false}, {false, true, false},
        {false, false, true},  {true, true, true},
    };
    for (const Boosts& c : cases) {
        SCOPED_TRACE(testing::Message() << "skill " << c.skill << ", gold " << c.gold << ", sapogi " << c.sapogi);

        // The window: a tap on empty ground far to Ilya's left, then frames.
        Field f;
        f.empty_plot();
        const double k = boost(f.g, c);
        ASSERT_NEAR(f.g.walk_speed(), koren::ILYA_SPEED * k, 1e-9);
        const koren::WPt from = f.v->ilya;
        f.tap_world({from.x - 100, from.y});
        f.run(T, 1.0 / 64);
        const double window_px = from.x - f.v->ilya.x;
        EXPECT_NEAR(f.v->ilya.y, from.y, 1e-9) << "straight to the left";

        // The bot: the same game state, sent to the same point.
        Field b(false);
        b.empty_plot();
        boost(b.g, c);
        b.g.ilya_pos = f.fp(from);
        const koren::P start = b.g.ilya_pos;
        koren::sim::Bot bot(b.g, [](double) {});
        bot.walk_to({start.x - 100 / FIELD_PX, start.y});
        for (int i = 0; i < 16; ++i) bot.walk(T / 16);
        EXPECT_TRUE(bot.walking()) << "still on the way";
        const double bot_px = (start.x - b.g.ilya_pos.x) * FIELD_PX;

        EXPECT_NEAR(window_px, koren::ILYA_SPEED * k * T, 1e-6);
        EXPECT_NEAR(bot_px, window_px, 1e-6);
    }
}

}  // namespace
