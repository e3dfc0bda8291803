// fresh_game.h — the fixture most model tests start from: a new game on a
// fixed clock and time zone, saving into a folder of its own that is removed
// afterwards.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/game.h"

class FreshGame : public ::testing::Test {
protected:
    koren::Game g;
    std::filesystem::path dir;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "koren_" + std::string(info->test_suite_name()) + "_" + std::to_string(::getpid()) +
                           "_" + info->name();
        // A parameterised test's names hold "/": one folder, not a tree whose
        // top would be left behind.
        for (char& c : name)
            if (c == '/') c = '_';
        dir = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(dir);
        g.user_dir = dir.string();
        g.unix_clock = [] { return 1.8e9; };
        g.tz_minutes = [] { return 180; };
        g.start({"--fresh"});
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};
