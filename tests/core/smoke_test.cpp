#include <gtest/gtest.h>
#include "core/rng.h"

// The generator is the game's own: the same seed gives the same stream on
// every machine, and its reals stay inside [0, 1).
TEST(Rng, SameSeedSameStreamAndRealsInRange) {
    koren::Rng a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        double x = a.randf();
        EXPECT_EQ(x, b.randf());
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
        differs |= (x != c.randf());
    }
    EXPECT_TRUE(differs);
}

TEST(Rng, IntegerRangeCoversBothEnds) {
    koren::Rng r(7);
    bool lo = false, hi = false;
    for (int i = 0; i < 2000; ++i) {
        auto v = r.randi_range(1, 10);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 10);
        lo |= v == 1;
        hi |= v == 10;
    }
    EXPECT_TRUE(lo && hi);
}
