// format_test.cpp — numbers and word forms exactly as the player reads them.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "core/game.h"

using koren::Game;

namespace {

struct NumCase {
    double in;
    const char* out;
};

}  // namespace

TEST(Format, FmtTable) {
    const NumCase cases[] = {
        {0.0, "0"},           {0.04, "0"},           {0.3, "0,3"},
        {3.02, "3"},          {3.5, "3,5"},          {2.98, "2"},
        {9.96, "9"},          {12.7, "12"},          {999.9, "999"},
        {1000.0, "1,00 тыс."}, {1234.0, "1,23 тыс."}, {12345.0, "12,3 тыс."},
        {123456.0, "123 тыс."}, {999999.0, "999 тыс."}, {1000000.0, "1,00 млн"},
        {-1500.0, "-1,50 тыс."}, {2.5e18, "2,50 квинтлн"}, {5e23, "500000 квинтлн"},
        {4.2e9, "4,20 млрд"}, {7.0e12, "7,00 трлн"}, {3.3e15, "3,30 квадрлн"},
    };
    for (const auto& c : cases) EXPECT_EQ(Game::fmt(c.in), c.out) << "fmt(" << c.in << ")";
}

TEST(Format, ClockTable) {
    const NumCase cases[] = {
        {0.0, "0 с"},           {0.2, "1 с"},           {59.5, "1 мин 00 с"},
        {61.0, "1 мин 01 с"},   {3599.0, "59 мин 59 с"}, {3600.0, "1 ч 00 мин"},
        {7199.0, "1 ч 59 мин"}, {86400.0, "24 ч 00 мин"},
    };
    for (const auto& c : cases) EXPECT_EQ(Game::clock(c.in), c.out) << "clock(" << c.in << ")";
}

// Callers cut " 00 мин" out of whole hours; a broken duration must still read
// as a duration, not as a negative or garbage number.
TEST(Format, ClockOfBrokenDurationsShowsZero) {
    EXPECT_EQ(Game::clock(-5.0), "0 с");
    EXPECT_EQ(Game::clock(std::nan("")), "0 с");
}

TEST(Format, MultiplierAndSmallRates) {
    const NumCase x_cases[] = {{1.0, "1"}, {10.0, "10"}, {0.7, "0,7"}, {1.5, "1,5"}, {2.0, "2"}, {1.44, "1,4"}};
    for (const auto& c : x_cases) EXPECT_EQ(Game::_x(c.in), c.out) << "_x(" << c.in << ")";
    const NumCase s_cases[] = {{0.0, "0"},     {0.000001, "0"}, {1.234, "1,23"}, {12.34, "12,3"},
                               {150.0, "150"}, {-0.5, "-0,50"}, {0.25, "0,25"},  {1234.0, "1,23 тыс."}};
    for (const auto& c : s_cases) EXPECT_EQ(Game::small(c.in), c.out) << "small(" << c.in << ")";
}

TEST(Format, RussianPlural) {
    auto w = [](int64_t n) { return Game::pl(n, "урочище", "урочища", "урочищ"); };
    for (int64_t n : {1, 21, 101}) EXPECT_EQ(w(n), "урочище") << n;
    for (int64_t n : {2, 22, 104}) EXPECT_EQ(w(n), "урочища") << n;
    for (int64_t n : {0, 5, 11, 12, 111, 112, 14, -1, -2}) EXPECT_EQ(w(n), "урочищ") << n;
}

// A machine whose locale writes decimals with a comma or a point must not
// change anything: the comma comes from the game, not from the locale.
TEST(Format, IndependentOfTheLocale) {
    const char* was = std::setlocale(LC_ALL, nullptr);
    const std::string saved = was ? was : "C";
    for (const char* loc : {"de_DE.UTF-8", "ru_RU.UTF-8", "C"}) {
        std::setlocale(LC_ALL, loc);
        EXPECT_EQ(Game::fmt(3.5), "3,5");
        EXPECT_EQ(Game::fmt(1234.0), "1,23 тыс.");
        EXPECT_EQ(Game::small(0.25), "0,25");
        EXPECT_EQ(Game::_x(1.5), "1,5");
    }
    std::setlocale(LC_ALL, saved.c_str());
}
