// The skill tree: prices by branch, what is open, the proposal, the repeats
// and their numerals, the effect texts and the purchase.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game.h"
#include "temp_dir.h"
#include "core/tables/skills.h"

namespace {

namespace fs = std::filesystem;
using koren::Game;

class SkillsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = koren_test::unique_dir("skills");
        fs::create_directories(dir);
        g.user_dir = dir.string();
        g.unix_clock = [] { return 1.8e9; };
        g.tz_minutes = [] { return 180; };
        g.start({"--fresh"});
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Owns nodes [0, upto) without paying.
    void own_upto(int upto) {
        for (int i = 0; i < upto; ++i) g.owned.insert(i);
        g.tech = static_cast<int>(g.owned.size());
    }
    fs::path dir;
    Game g;
};

TEST_F(SkillsTest, NewGameOpensTheFourRootsAtSixAndProposesTheFirst) {
    for (int i = 0; i < koren::TECH_N; ++i) {
        const bool root = koren::TECH[i].parent < 0;
        EXPECT_EQ(g.tech_open(i), root) << i;
        if (root) EXPECT_DOUBLE_EQ(g.tech_cost(i), 6.0) << i;
    }
    EXPECT_EQ(g.tech_next(), 0);
    EXPECT_EQ(g.tech_node(0).name, "Острый топор");
    EXPECT_FALSE(g.tech_open(koren::TECH_N));
}

TEST_F(SkillsTest, BuyingTheFirstNodeRaisesItsBranchAndMovesTheProposal) {
    g.smek = 6.0;
    EXPECT_TRUE(g.tech_affordable());
    ASSERT_TRUE(g.buy_tech());
    EXPECT_DOUBLE_EQ(g.smek, 0.0);
    EXPECT_EQ(g.tech, 1);
    EXPECT_TRUE(g.owned.count(0));
    EXPECT_DOUBLE_EQ(g.stats["techs"], 1.0);
    EXPECT_EQ(g.branch_level("Герой"), 1);
    // Any node of "Герой" now costs the same, whichever it is.
    EXPECT_NEAR(g.tech_cost(6), 25.56, 0.005);
    EXPECT_NEAR(g.tech_cost(34), 25.56, 0.005);
    EXPECT_EQ(g.tech_next(), 1);
    EXPECT_EQ(g.tech_node(1).name, "Дятлы-сородичи");
    EXPECT_DOUBLE_EQ(g.tech_cost(), 6.0);
    EXPECT_FALSE(g.tech_affordable());
    // The effect takes hold at once.
    EXPECT_DOUBLE_EQ(g.tm("tap"), 2.0);
    // The node cannot be bought twice.
    g.smek = 1e9;
    EXPECT_FALSE(g.buy_tech(0));
}

TEST_F(SkillsTest, BranchRatesAndPricesOfTheFirstFiveNodes) {
    struct Case { const char* branch; double rate; double prices[5]; };
    const Case cases[] = {
        {"Герой",   4.2593, {6, 25.56, 108.85, 463.61, 1974.66}},
        {"Дружина", 7.9259, {6, 47.56, 376.92, 2987.46, 23678.4}},
        {"Деревня", 5.0034, {6, 30.02, 150.2, 751.51, 3760.08}},
        {"Добыча",  3.0486, {6, 18.29, 55.76, 170.01, 518.28}},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(g.branch_rate(c.branch), c.rate, 1e-4) << c.branch;
        std::vector<int> nodes;
        for (int i = 0; i < koren::TECH_N; ++i)
            if (std::string(koren::TECH[i].branch) == c.branch) nodes.push_back(i);
        g.owned.clear();
        for (int l = 0; l < 5; ++l) {
            // The prices are given to two decimals, the last one to one.
            const double tol = c.prices[l] < 10000 ? 0.0051 : 0.051;
            EXPECT_EQ(g.branch_level(c.branch), l);
            EXPECT_NEAR(g.tech_cost(nodes[l]), c.prices[l], tol) << c.branch << " " << l;
            EXPECT_NEAR(g.tech_cost(nodes.back()), c.prices[l], tol) << c.branch << " " << l;
            g.owned.insert(nodes[l]);
        }
    }
    g.owned.clear();
    // A whole branch bought brings every branch to the same price.
    const double full = 6.0 * std::pow(1.45, 39);
    for (const Case& c : cases) {
        int size = 0;
        for (const auto& row : koren::TECH) size += std::string(row.branch) == c.branch;
        EXPECT_NEAR(6.0 * std::pow(g.branch_rate(c.branch), size), full, full * 1e-9) << c.branch;
    }
}

TEST_F(SkillsTest, ProposalTakesTheCheapestBranchThenTheLowestIndex) {
    g.smek = 1e6;
    ASSERT_TRUE(g.buy_tech());      // 0, "Герой"
    EXPECT_EQ(g.tech_next(), 1);
    ASSERT_TRUE(g.buy_tech());      // 1, "Дружина"
    EXPECT_EQ(g.tech_next(), 2);
    ASSERT_TRUE(g.buy_tech());      // 2, "Деревня"
    EXPECT_EQ(g.tech_next(), 3);
    ASSERT_TRUE(g.buy_tech());      // 3, "Добыча"
    // "Добыча" is now the cheapest branch (18.29), and 4 its lowest open node.
    EXPECT_EQ(g.tech_next(), 4);
    EXPECT_NEAR(g.tech_cost(), 18.29, 0.005);
    const double before = g.smek;
    ASSERT_TRUE(g.buy_tech());
    EXPECT_NEAR(before - g.smek, 18.29, 0.005);
    EXPECT_EQ(g.tech, 5);
}

TEST_F(SkillsTest, RefusedPurchasesChangeNothing) {
    g.smek = 5.99;
    EXPECT_FALSE(g.buy_tech());
    EXPECT_FALSE(g.buy_tech(0));
    g.smek = 1e6;
    EXPECT_FALSE(g.buy_tech(8));    // its parent 0 is not owned
    EXPECT_FALSE(g.buy_tech(40));   // a repeat before the table is done
    EXPECT_DOUBLE_EQ(g.smek, 1e6);
    EXPECT_EQ(g.tech, 0);
    EXPECT_TRUE(g.owned.empty());
    EXPECT_EQ(g.stats.count("techs") ? g.stats["techs"] : 0.0, 0.0);
}

TEST_F(SkillsTest, RepeatsCopyTheFirstFiveRowsWithRomanNumerals) {
    struct Case { int i; const char* name; const char* kind; };
    const Case cases[] = {
        {39, "Острый топор II", "tap"},     {40, "Дятлы-сородичи II", "help"},
        {43, "Тучная нива II", "grain"},    {44, "Острый топор III", "tap"},
        {49, "Острый топор IV", "tap"},     {75, "Дятлы-сородичи IX", "help"},
        {78, "Тучная нива IX", "grain"},  {79, "Острый топор X", "tap"},
        {83, "Тучная нива X", "grain"},     {84, "Острый топор X", "tap"},
        {500, "Дятлы-сородичи X", "help"},
    };
    for (const Case& c : cases) {
        const koren::TechNode node = g.tech_node(c.i);
        EXPECT_EQ(node.name, c.name) << c.i;
        EXPECT_EQ(node.kind, c.kind) << c.i;
        EXPECT_EQ(node.parent, -1) << c.i;
    }
    EXPECT_EQ(g.tech_node(42).branch, "Добыча");
    EXPECT_EQ(g.tech_node(40).factor, 1.5);
    EXPECT_EQ(g.tech_node(40).icon, "dyatel");
}

TEST_F(SkillsTest, RepeatsOpenOnlyInIndexOrderAfterTheWholeTable) {
    own_upto(koren::TECH_N);
    g.owned.erase(20);
    EXPECT_FALSE(g.tech_open(39));
    EXPECT_EQ(g.tech_next(), 20);
    g.owned.insert(20);
    EXPECT_TRUE(g.tech_open(39));
    EXPECT_FALSE(g.tech_open(40));
    // Every branch costs the same after the table, so the lowest index wins.
    EXPECT_EQ(g.tech_next(), 39);
    g.smek = 1e12;
    ASSERT_TRUE(g.buy_tech());
    EXPECT_TRUE(g.owned.count(39));
    EXPECT_TRUE(g.tech_open(40));
    // A repeat raises the price of its row's branch.
    EXPECT_EQ(g.branch_level("Герой"), 11);
    EXPECT_DOUBLE_EQ(g.tm("tap"), std::pow(2.0, 5));
    // Past the first round of repeats the proposal counts up from 39.
    own_upto(50);
    EXPECT_EQ(g.tech_next(), 50);
    EXPECT_TRUE(g.tech_open(50));
}

TEST_F(SkillsTest, EffectTexts) {
    struct Case { int i; const char* text; };
    const Case cases[] = {
        {0, "удар Ильи ×2"},
        {1, "сила дружины ×1,5"},
        {2, "копейки, смекалка и промыслы ×1,4"},
        {3, "брёвна ×1,4"},
        {5, "ещё одна стройка одновременно"},
        {6, "Славы за зимовку ×1,2"},
        {13, "стройка быстрее ×1,4"},
        {20, "дружина нанимается сама"},
        {34, "Илья ходит быстрее ×1,3"},
        {35, "ноша +4 полена"},
        {36, "ударов чаще ×1,3"},
        {37, "возчики быстрее ×1,5"},
        {38, "возчик берёт ×2"},
        {43, "зерно ×1,5"},
    };
    for (const Case& c : cases) EXPECT_EQ(g.tech_text(c.i), c.text) << c.i;
    EXPECT_EQ(g.tech_text(-5), "");
}

}  // namespace
