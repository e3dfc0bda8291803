// Texts that state a number of the rules say the number the rules use: a
// building's description and its effect constant, a curiosity's description
// and its effect value, a beauty's effect and her factor, an advert's words
// and its bonus, a speed-up's name and its length, a hero's line and his
// blow. A balance change that forgets its text fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/tables/bag.h"
#include "core/tables/chopping.h"
#include "core/tables/crew.h"
#include "core/tables/daily.h"
#include "core/tables/events.h"
#include "core/tables/forest.h"
#include "core/tables/kiev.h"
#include "core/tables/winter.h"
#include "fresh_game.h"

namespace {

using koren::Game;

// A share as the texts write it: 0.3 → "30 %".
std::string pct(double share) { return std::to_string(std::lround(100.0 * share)) + " %"; }

// How many times, as the texts say it.
std::string times(double k) {
    // Two and three have words of their own in Russian; other factors are written with a number.
    // The tolerance is there because callers may pass a quotient such as 1 / effect, which need
    // not land exactly on 2 or 3.
    if (std::fabs(k - 2.0) < 1e-9) return "вдвое";
    if (std::fabs(k - 3.0) < 1e-9) return "втрое";
    return "в " + Game::_x(k) + " раза";
}

// A count of whole units with its noun, the way "на … дольше" needs it.
std::string span(double n, const char* one_word, const char* one, const char* few, const char* many) {
    // The count is rounded to a whole number first. For 1 the text names the unit without a digit,
    // as in "на час дольше", so one_word is returned alone. The form in `one` is still needed,
    // since Russian uses the singular after numbers such as 21.
    const auto whole = std::llround(n);
    if (whole == 1) return one_word;
    return std::to_string(whole) + " " + Game::pl(whole, one, few, many);
}

// A plain byte search that respects case. An empty part is found in every text, so the expected
// phrase must never come out empty.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The expected opening is built from the constant the rules use and compared with the start of the
// description. The barn's constant is in seconds and is turned into hours; the others hold a
// share, so 0.3 must read "+30 % ".
TEST(Texts, BuildingDescriptionsStateTheirEffect) {
    // Rows without a leading "+" are skipped, so a description that lost its plus would silently
    // drop out. The count at the end turns that into a failure, and has to be raised when a
    // building with a stated number is added.
    int checked = 0;
    for (const auto& b : koren::BUILDINGS) {
        const std::string desc = b.desc;
        if (desc.rfind("+", 0) != 0) continue;  // the producers and the boosters name no number
        const std::string says = std::string(b.name) == "Амбар"
                                     ? "+" + std::to_string(std::lround(koren::AMBAR_S / 3600.0)) + " ч "
                                     : "+" + pct(b.eff_k) + " ";
        EXPECT_EQ(desc.rfind(says, 0), 0u) << b.name << ": \"" << desc << "\" should begin \"" << says << "\"";
        ++checked;
    }
    EXPECT_EQ(checked, 9);
}

const koren::DikRow& curiosity(const std::string& id) {
    for (const auto& d : koren::DIKOVINY)
        if (id == d.id) return d;
    // Records the failure without stopping the test. Row 0 is returned only because the function
    // owes its caller a reference that is valid.
    ADD_FAILURE() << "no curiosity " << id;
    return koren::DIKOVINY[0];
}

// The effect values do not share one meaning, so each row turns its own into words: seconds for
// the tablecloth and the water, a multiplier above 1 for the boots or the sword, one below 1 for
// the feather and the ring. For the ring an effect of 0.8 would have to read "20 %", for the boots
// 1.2 would.
TEST(Texts, CuriositiesDescribeTheirEffectValue) {
    auto effect = [](const char* id) { return curiosity(id).effect; };
    struct Case { const char* id; std::string says; };
    const Case cases[] = {
        {"skatert", "на " + span(effect("skatert") / 3600.0, "час", "час", "часа", "часов") + " дольше"},
        {"pero",    times(1.0 / effect("pero")) + " чаще"},
        {"sapogi",  "на " + pct(effect("sapogi") - 1.0) + " быстрее"},
        {"klubok",  "до " + std::to_string(std::lround(effect("klubok"))) + " урочищ, а не до " +
                        std::to_string(koren::WINTER_BACK)},
        {"kolco",   "на " + pct(1.0 - effect("kolco")) + " быстрее"},
        {"yabloki", "на " + pct(effect("yabloki") - 1.0) + " быстрее"},
        {"voda",    "на " + span(effect("voda"), "секунду", "секунду", "секунды", "секунд") + " дольше"},
        {"gusli",   "на " + pct(effect("gusli") - 1.0) + " больше"},
        {"mech",    "на " + pct(effect("mech") - 1.0) + " сильнее"},
    };
    // A curiosity added to the table without a row here fails at this line, not by going
    // unchecked.
    ASSERT_EQ(std::size(cases), static_cast<size_t>(koren::DIKOVINY_N));
    for (const Case& c : cases) {
        const std::string desc = curiosity(c.id).desc;
        EXPECT_TRUE(has(desc, c.says)) << c.id << ": \"" << desc << "\" should say \"" << c.says << "\"";
    }
}

// An effect is written either as "×" with the factor or as a percentage. The distance from 1 is
// taken without its sign, so 1.1 and 0.9 both ask for "10 %", after "+" or after "на".
TEST(Texts, BeautiesEffectsStateTheirFactor) {
    for (const auto& b : koren::BEAUTIES) {
        const std::string text = b.effect;
        if (has(text, "×")) {
            EXPECT_TRUE(has(text, "×" + Game::_x(b.factor))) << b.id << ": " << text;
        } else {
            const std::string n = pct(std::fabs(b.factor - 1.0));
            EXPECT_TRUE(has(text, "+" + n) || has(text, "на " + n)) << b.id << ": " << text << " vs " << n;
        }
    }
}

TEST(Texts, AdvertWordsAndSpeedUpNamesStateTheirNumbers) {
    struct Case { std::string text, says; };
    std::vector<Case> cases = {
        {koren::ad_row("bird")->words, "×" + Game::_x(koren::AD_BIRD_K)},
        {koren::ad_row("winter")->words, "×" + Game::_x(koren::AD_WINTER_K)},
    };
    for (const auto& it : koren::ITEMS) {
        // A length of 0 marks an item that is not a speed-up. The total of five below is the two
        // adverts plus three speed-ups, so one that loses its length is noticed.
        if (it.secs <= 0.0) continue;
        // Lengths under an hour are named in minutes and the rest in hours: 900 s gives "15 мин",
        // exactly 3600 s gives "1 ч".
        const std::string len = it.secs < 3600.0 ? Game::fmt(it.secs / 60.0) + " мин" : Game::fmt(it.secs / 3600.0) + " ч";
        cases.push_back({it.name, "Ускорение на " + len});
    }
    EXPECT_EQ(cases.size(), 5u);
    for (const Case& c : cases) EXPECT_TRUE(has(c.text, c.says)) << "\"" << c.text << "\" should say \"" << c.says << "\"";
}

TEST(Texts, SvyatogorsLineCountsTheTreesHeFells) {
    const char* words[] = {"", "одно", "два", "три", "четыре", "пять", "шесть"};
    // Keeps the index inside the seven words above. The stem " дерев" in the next check fits the
    // noun after any of these numerals, whichever ending it takes.
    ASSERT_LT(koren::SVYAT_N, 7);
    EXPECT_TRUE(has(koren::HELPERS[koren::SVYATOGOR].desc, std::string(words[koren::SVYAT_N]) + " дерев"));
}

using TextsInPlay = FreshGame;

TEST_F(TextsInPlay, TheAmbarHintAndTheKvassToastStateTheirNumbers) {
    // The goal is written by hand over an empty Chron, so the hint depends on this building alone
    // and on nothing the game has picked for itself.
    g.chron = koren::Chron{};
    g.chron.kind = "build";
    g.chron.id = std::string("Амбар");
    g.chron.need = 1;
    const std::string hours = span(koren::AMBAR_S / 3600.0, "час", "час", "часа", "часов");
    EXPECT_TRUE(has(g.chron_hint().second, "на " + hours + " дольше")) << g.chron_hint().second;

    g.bag["kvas"] = 1;
    const auto used = g.use_item("kvas");
    ASSERT_TRUE(used.ok);
    EXPECT_TRUE(has(used.text, "×" + Game::_x(koren::KVAS_K))) << used.text;
    EXPECT_TRUE(has(used.text, Game::fmt(koren::KVAS_S / 60.0) + " мин")) << used.text;
}

}  // namespace
