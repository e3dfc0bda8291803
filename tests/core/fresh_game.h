// fresh_game.h — the fixture most model tests start from: a new game on a
// fixed clock and time zone, saving into a folder of its own that is removed
// afterwards.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/game.h"
#include "temp_dir.h"

class FreshGame : public ::testing::Test {
protected:
    koren::Game g;
    std::filesystem::path dir;
    // A folder of the test's own, whatever its name holds (a parameterised
    // case's name has slashes), removed with the fixture.
    std::unique_ptr<koren_test::TempDir> tmp;

    void SetUp() override {
        tmp = std::make_unique<koren_test::TempDir>("game");
        dir = tmp->path();
        g.user_dir = dir.string();
        g.unix_clock = [] { return 1.8e9; };
        g.tz_minutes = [] { return 180; };
        g.start({"--fresh"});
    }
    void TearDown() override { tmp.reset(); }
};
