// state_test.cpp — start-up, reset, the frame tick, application events and
// the shared lookups of the Game object.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/game.h"
#include "temp_dir.h"
#include "core/tables/forest.h"
#include "core/tables/kiev.h"

namespace fs = std::filesystem;
using koren::Game;

namespace {

// Each test runs on its own started game, with a save directory of its own and a clock the test
// can move. The order in SetUp matters: directory, clock and zone are in place before start runs,
// so start already works with them.
struct State : ::testing::Test {
    Game g;
    fs::path dir;
    // Seconds, in the unit unix_now returns. The lambda set in SetUp captures the fixture and
    // reads this field on every call, so changing it between on_pause and on_resume is how a test
    // spends time away.
    double clock_now = 1.8e9;
    void SetUp() override {
        dir = koren_test::unique_dir("state");
        // Clearing comes before creating: a save left at this path would make saved() true before
        // the game had written anything.
        fs::remove_all(dir);
        fs::create_directories(dir);
        g.user_dir = dir.string();
        g.unix_clock = [this] { return clock_now; };
        g.tz_minutes = [] { return 180; };
        g.start({"--fresh"});
    }
    void TearDown() override { fs::remove_all(dir); }
    // Looks only at whether the file exists, not at its content or age. A test that wants to see a
    // second write has to delete the file first.
    bool saved() const { return fs::exists(g.save_path()); }
};

}  // namespace

// This game is never started, so both hooks are still the ones it was constructed with. The zone
// is in minutes, and the limits are the real-world offsets from -12 to +14 hours, that is -720 to
// 840.
TEST(StateBare, DefaultClockAndZoneWork) {
    Game g;
    EXPECT_GT(g.unix_now(), 1.6e9);  // a real clock, not 0
    const int tz = g.tz_minutes();
    EXPECT_GE(tz, -12 * 60);
    EXPECT_LE(tz, 14 * 60);
}

TEST_F(State, StartLaysOutANewGame) {
    EXPECT_EQ(g.trees.size(), 100u);
    EXPECT_EQ(g.save_name, "koren");
    EXPECT_EQ(g.n, 0);
    EXPECT_EQ(g.plot, 0);
    EXPECT_EQ(g.objs.size(), 140u);
    EXPECT_EQ(g.years, 1);
    EXPECT_DOUBLE_EQ(g.now, 0.0);
    // The size is compared before the lookups, because operator[] on a standard map adds a missing
    // key with value 0, and a forgotten building would then pass as level 0.
    EXPECT_EQ(g.lvl.size(), koren::BUILD_ORDER.size());
    for (const char* b : koren::BUILD_ORDER)
        EXPECT_EQ(g.lvl[b], std::string(b) == "Изба" ? koren::START_IZBA : 0) << b;
    EXPECT_EQ(g.res.size(), koren::RES.size());
    for (const char* r : koren::RES) EXPECT_EQ(g.res[r], 0.0) << r;
    EXPECT_EQ(g.placed, (std::vector<std::string>{"Изба", "Изба"}));
    EXPECT_EQ(g.comic_queue, (std::vector<std::string>{"a1_in"}));
    EXPECT_TRUE(g.chron.kind.empty());
    EXPECT_FALSE(saved());  // --fresh reads nothing and writes nothing yet
}

// Every field is first moved off its starting value, so one that reset() skips shows up below. The
// second group is the opposite case: these values must come through reset() untouched, and a new
// field has to be put in one group or the other.
TEST_F(State, ResetClearsTheGameAndKeepsWhatOutlivesIt) {
    g.now = 500.0;
    g.logs = 10.0;
    g.life = 99.0;
    g.glory = 3.0;
    g.glory_base = 2;
    g.years = 4;
    g.n = g.plot = 7;
    g.best_tree = 8;
    g.felled_total = 9;
    g.hero = 5;
    g.beauties.insert("lyagushka");
    g.smek = 7.0;
    g.kop = 8.0;
    g.k[0] = 3;
    g.tech = 2;
    g.owned = {0, 1};
    g.bag["kvas"] = 2;
    g.stats["plots"] = 4;
    g.comic_queue = {"a2_in", "a2_out"};
    g.lvl["Торг"] = 3;
    g.intro_seen = true;
    g.frozen = true;
    g.quest = 6;
    g.chron.kind = "build";
    // Kept across a full restart:
    g.said["x"] = {"a"};
    g.bright = true;
    g.logs_got = 42.0;
    g.ads_today["bird"] = 1;
    g.save_name = "other";
    g.spring_back = 3;

    g.reset();

    EXPECT_DOUBLE_EQ(g.now, 0.0);
    EXPECT_DOUBLE_EQ(g.logs, 0.0);
    EXPECT_DOUBLE_EQ(g.life, 0.0);
    EXPECT_DOUBLE_EQ(g.glory, 0.0);
    EXPECT_EQ(g.glory_base, 0);
    EXPECT_EQ(g.years, 1);
    EXPECT_EQ(g.n, 0);
    EXPECT_EQ(g.plot, 0);
    EXPECT_EQ(g.best_tree, 0);
    EXPECT_EQ(g.felled_total, 0);
    EXPECT_EQ(g.hero, 1);
    EXPECT_TRUE(g.beauties.empty());
    EXPECT_DOUBLE_EQ(g.smek, 0.0);
    EXPECT_DOUBLE_EQ(g.kop, 0.0);
    EXPECT_EQ(g.k[0], 0);
    EXPECT_EQ(g.tech, 0);
    EXPECT_TRUE(g.owned.empty());
    EXPECT_TRUE(g.bag.empty());
    EXPECT_TRUE(g.stats.empty());
    // The queue does not end up empty: reset() puts back the same opening entry that start leaves,
    // in place of the two queued above.
    EXPECT_EQ(g.comic_queue, (std::vector<std::string>{"a1_in"}));
    EXPECT_EQ(g.lvl["Торг"], 0);
    EXPECT_FALSE(g.intro_seen);
    EXPECT_FALSE(g.frozen);
    EXPECT_EQ(g.quest, 0);
    EXPECT_TRUE(g.chron.kind.empty());
    // The objects are checked as well as the counters, since a reset from plot 7 has to lay the
    // first plot out again.
    EXPECT_EQ(g.objs.size(), 140u);

    EXPECT_EQ(g.said["x"], std::vector<std::string>{"a"});
    EXPECT_TRUE(g.bright);
    EXPECT_DOUBLE_EQ(g.logs_got, 42.0);
    EXPECT_EQ(g.ads_today["bird"], 1);
    EXPECT_EQ(g.save_name, "other");
    EXPECT_EQ(g.spring_back, 3);
}

// Calls _new_year directly, without the winter around it, to pin down what the year itself owns:
// crew, piles, haulers, gifts, the load, the cut and the kop. The smek, the logs and the running
// clock belong to the longer game and stay.
TEST_F(State, NewYearClearsOnlyTheYear) {
    g.now = 1234.0;
    g.kop = 50.0;
    g.smek = 5.0;
    g.logs = 70.0;
    g.k.fill(4);
    g.crew.push_back({});
    g.piles.push_back({});
    g.haulers.push_back({});
    g.gifts.push_back({});
    g.carry = 3.0;
    g.carry_n = 2;
    g.year_felled = 9;
    g.cut = 10.0;
    g._new_year(5);
    EXPECT_EQ(g.n, 5);
    EXPECT_EQ(g.plot, 5);
    EXPECT_DOUBLE_EQ(g.cut, 0.0);
    EXPECT_DOUBLE_EQ(g.kop, 0.0);
    for (int c : g.k) EXPECT_EQ(c, 0);
    // The clock is not rewound for a new year. The year remembers the moment it began, here 1234,
    // and its age is the distance from there.
    EXPECT_DOUBLE_EQ(g.year_start, 1234.0);
    EXPECT_EQ(g.year_felled, 0);
    EXPECT_TRUE(g.crew.empty());
    EXPECT_TRUE(g.piles.empty());
    EXPECT_TRUE(g.haulers.empty());
    EXPECT_TRUE(g.gifts.empty());
    EXPECT_DOUBLE_EQ(g.carry, 0.0);
    EXPECT_EQ(g.carry_n, 0);
    EXPECT_EQ(g.objs.size(), 140u);
    EXPECT_DOUBLE_EQ(g.smek, 5.0);
    EXPECT_DOUBLE_EQ(g.logs, 70.0);
    EXPECT_DOUBLE_EQ(g.now, 1234.0);
}

// Arguments are read in order and the last valid one wins. A refused save name leaves the earlier
// one standing, so "good" survives "../bad". A speed that is not a number, or is negative, becomes
// 0 and does not fall back to 1.
TEST(StateArgs, SaveNameAndSpeed) {
    const struct {
        std::vector<std::string> args;
        const char* name;
        double speed;
    } cases[] = {
        {{"--fresh"}, "koren", 1.0},
        {{"--fresh", "--save=test_one"}, "test_one", 1.0},
        {{"--fresh", "--save=a", "--save=b"}, "b", 1.0},
        {{"--fresh", "--save=../x"}, "koren", 1.0},
        {{"--fresh", "--save=a/b"}, "koren", 1.0},
        {{"--fresh", "--save=a\\b"}, "koren", 1.0},
        {{"--fresh", "--save="}, "koren", 1.0},
        {{"--fresh", "--save=x\ny"}, "koren", 1.0},
        {{"--fresh", "--save=good", "--save=../bad"}, "good", 1.0},
        {{"--fresh", "--speed=2.5"}, "koren", 2.5},
        {{"--fresh", "--speed=abc"}, "koren", 0.0},
        {{"--fresh", "--speed=3", "--speed=0.5"}, "koren", 0.5},
        {{"--fresh", "--speed=-4"}, "koren", 0.0},
        {{"--fresh", "--speed=nan"}, "koren", 0.0},
    };
    for (const auto& c : cases) {
        Game g;
        // All rows share the plain temp directory. That works because each of them passes --fresh,
        // so start reads no save and no row can see another's.
        g.user_dir = fs::temp_directory_path().string();
        g.unix_clock = [] { return 1.8e9; };
        g.tz_minutes = [] { return 0; };
        g.start(c.args);
        EXPECT_EQ(g.save_name, c.name) << c.args.back();
        EXPECT_DOUBLE_EQ(g.time_scale, c.speed) << c.args.back();
    }
}

// The factory passed to start is called before the trees are built, and the game then owns what it
// returns. Anything the factory does with the game must therefore not count on the trees being
// there.
TEST(StateArgs, MakesTheSoundManagerFirst) {
    // Reports its own lifetime through a bool that belongs to the test. The bool is declared
    // outside the inner block because the destructor still writes to it when the game goes away.
    struct Probe : koren::Service {
        bool* alive;
        explicit Probe(bool* a) : alive(a) { *alive = true; }
        ~Probe() override { *alive = false; }
    };
    bool alive = false;
    // Starts as true, the failing value, so a factory that is never called cannot pass the test.
    bool trees_were_built = true;
    {
        Game g;
        g.user_dir = fs::temp_directory_path().string();
        g.unix_clock = [] { return 1.8e9; };
        g.start({"--fresh"}, [&](Game& game) {
            trees_were_built = !game.trees.empty();
            return std::unique_ptr<koren::Service>(new Probe(&alive));
        });
        EXPECT_TRUE(alive);
        EXPECT_NE(g.sound, nullptr);
    }
    EXPECT_FALSE(trees_were_built);
    EXPECT_FALSE(alive);  // owned by the game for its whole run, then gone
}

// frame() limits the time it is given to between 0 and 1 second: 3.0 counts as 1.0, 0.25 as itself
// and -2.0 as nothing. Longer stretches have to go through step or the resume path.
TEST_F(State, ALongFrameAdvancesOneSecond) {
    g.frame(3.0);
    EXPECT_DOUBLE_EQ(g.now, 1.0);
    g.frame(0.25);
    EXPECT_DOUBLE_EQ(g.now, 1.25);
    g.frame(-2.0);  // a broken frame time does not run the clock back
    EXPECT_DOUBLE_EQ(g.now, 1.25);
}

// The hundred frozen frames add up to 50 seconds with the button held, well past the ten-second
// autosave and dozens of swings, so a part of frame() that ignored the freeze would be noticed.
TEST_F(State, FrozenStandsStill) {
    g.frame(0.5);
    // Taken after one live frame, so the comparison is with what that frame left behind: the
    // freeze must neither add to it nor clear it.
    const double acc = g._save_acc;
    int swings = 0;
    g.hit.connect([&](double, bool) { ++swings; });
    g.frozen = true;
    g.hold = true;
    for (int i = 0; i < 100; ++i) g.frame(0.5);
    EXPECT_DOUBLE_EQ(g.now, 0.5);
    EXPECT_DOUBLE_EQ(g._save_acc, acc);
    EXPECT_EQ(swings, 0);
    EXPECT_FALSE(saved());
}

// At two swings a second the interval is 0.5 s, measured from the start of the frame in which the
// hold begins. The hold starts at 0.125, the first swing is heard at 0.25 when that frame has
// advanced the clock, and the second at 0.625. The frame length is a power of two, so the sums are
// exact.
TEST_F(State, HeldSwingsStartInTheSameFrame) {
    std::vector<double> at;
    std::vector<bool> by_hand;
    g.hit.connect([&](double, bool hand) {
        at.push_back(g.now);
        by_hand.push_back(hand);
    });
    ASSERT_DOUBLE_EQ(g.hit_rate(), 2.0);
    g.frame(0.125);  // not held yet
    EXPECT_TRUE(at.empty());
    g.hold = true;
    g.frame(0.125);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_DOUBLE_EQ(at[0], 0.25);
    for (int i = 0; i < 3; ++i) g.frame(0.125);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_DOUBLE_EQ(at[1], 0.625);  // 0.5 s after the hold began
    // The flag tells a swing made by holding from one made by a separate tap; held swings pass
    // false.
    EXPECT_FALSE(by_hand[0]);
    g.hold = false;
    g.frame(0.125);
    g.hold = true;
    g.frame(0.125);  // held again: the first swing is immediate once more
    EXPECT_EQ(at.size(), 3u);
}

// 39 frames of 0.25 s make 9.75 s, just short of the limit, and the fortieth reaches 10 exactly.
// The accumulator then starts again from 0.
TEST_F(State, AutosaveEveryTenSeconds) {
    for (int i = 0; i < 39; ++i) g.frame(0.25);
    EXPECT_FALSE(saved());
    g.frame(0.25);
    EXPECT_TRUE(saved());
    EXPECT_DOUBLE_EQ(g._save_acc, 0.0);
}

// The order of the two inner games is part of the test: the one started with --fresh must also
// leave the file alone, or the second could not read 123 back from it.
TEST_F(State, FreshIgnoresTheSaveAndTheLoadReadsIt) {
    g.logs = 123.0;
    g.save_game();
    ASSERT_TRUE(saved());
    {
        Game h;
        h.user_dir = dir.string();
        h.unix_clock = [] { return 1.8e9; };
        h.start({"--fresh"});
        EXPECT_DOUBLE_EQ(h.logs, 0.0);
    }
    {
        Game h;
        h.user_dir = dir.string();
        h.unix_clock = [] { return 1.8e9; };
        h.start({});
        EXPECT_DOUBLE_EQ(h.logs, 123.0);
    }
}

// 45 seconds away is too short for offline progress: no report, no advance of the clock and no
// save, but the update check still goes out. A paused_unix of 0 means that no pause is recorded,
// which is why the second on_resume does nothing.
TEST_F(State, ShortResumeGivesNoReportButChecksForUpdates) {
    int reports = 0, checks = 0;
    g.came_back.connect([&](const koren::OfflineReport&) { ++reports; });
    g.update_check.connect([&] { ++checks; });
    g.on_pause();
    EXPECT_TRUE(saved());
    EXPECT_DOUBLE_EQ(g.paused_unix, 1.8e9);
    // on_pause has just written this file. With it gone, saved() further down can only be true if
    // on_resume wrote a new one.
    fs::remove(g.save_path());
    clock_now += 45.0;
    g.on_resume();
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(saved());
    EXPECT_DOUBLE_EQ(g.paused_unix, 0.0);
    EXPECT_DOUBLE_EQ(g.now, 0.0);
    g.on_resume();  // no pause recorded: nothing at all
    EXPECT_EQ(checks, 1);
}

// The time away comes out as -7200 seconds. It has to count as no absence at all, while the pause
// is still closed and the update check still made, so that the next pause starts clean.
TEST_F(State, ClockSetBackWhileAwayGrantsNothing) {
    int reports = 0, checks = 0;
    g.came_back.connect([&](const koren::OfflineReport&) { ++reports; });
    g.update_check.connect([&] { ++checks; });
    g.on_pause();
    clock_now -= 7200.0;
    g.on_resume();
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(checks, 1);
    EXPECT_DOUBLE_EQ(g.now, 0.0);
    EXPECT_DOUBLE_EQ(g.logs, 0.0);
    EXPECT_DOUBLE_EQ(g.paused_unix, 0.0);
    EXPECT_FALSE(g.last_offline.has_value());
}

TEST_F(State, LongResumeReportsAndSaves) {
    std::vector<koren::OfflineReport> reports;
    g.came_back.connect([&](const koren::OfflineReport& r) { reports.push_back(r); });
    g.on_pause();
    fs::remove(g.save_path());
    clock_now += 600.0;
    g.on_resume();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_DOUBLE_EQ(reports[0].secs, 600.0);
    // All 600 seconds reach the clock here, although a single frame() call would pass on no more
    // than one.
    EXPECT_DOUBLE_EQ(g.now, 600.0);
    EXPECT_TRUE(saved());
}

TEST_F(State, CloseRequestSaves) {
    g.on_close_request();
    EXPECT_TRUE(saved());
}

// Hiring runs on its own accumulator: the first half second only fills it, the second brings it to
// 1, hires and empties it. The large kop keeps money from being the reason that nobody is hired.
TEST_F(State, AutoHireOncePerSecondWithItsSkill) {
    int passes_before = 0;
    g.owned.insert(20);  // "Алёша-закупщик"
    // The owned set holds row numbers, so this catches a reordered table before the hiring is
    // blamed.
    ASSERT_TRUE(g.perk("autohire"));
    g.kop = 1e6;
    g.step(0.5);
    passes_before = g.k[0];
    EXPECT_EQ(passes_before, 0);
    g.step(0.5);
    EXPECT_GT(g.k[0], 0);
    EXPECT_DOUBLE_EQ(g._hire_acc, 0.0);
}

// tm multiplies the factors of everything owned that carries the given key, and gives 1 when
// nothing does. Two shares of a tenth make 1.1 × 1.1 = 1.21, not 1.2. Three nodes of 2.0 make 8,
// the third being row 39, which repeats row 0.
TEST_F(State, TmAndPerk) {
    EXPECT_DOUBLE_EQ(g.tm("nothing"), 1.0);
    EXPECT_DOUBLE_EQ(g.tm("kop"), 1.0);
    EXPECT_FALSE(g.perk("autohire"));
    g.beauties = {"lyagushka", "zabava", "elena"};
    EXPECT_NEAR(g.tm("kop"), 1.21, 1e-12);
    EXPECT_NEAR(g.tm("glory"), 1.1, 1e-12);
    EXPECT_DOUBLE_EQ(g.tm("tap"), 1.0);
    g.owned = {0, 8};  // two "tap" nodes of 2.0
    EXPECT_DOUBLE_EQ(g.tm("tap"), 4.0);
    g.owned.insert(39);  // the first repeat copies row 0
    EXPECT_DOUBLE_EQ(g.tm("tap"), 8.0);
    EXPECT_FALSE(g.perk("autohire"));
}

// The console and offline progress call step directly; a broken time must
// neither run the clock backwards nor poison the stored reals.
TEST_F(State, StepIgnoresABrokenTime) {
    // With this level the first step earns some kop. Without it the value would be 0, and an
    // unchanged 0 would prove little.
    g.lvl["Торг"] = 1;
    g.step(1.0);
    const double now = g.now, kop = g.kop;
    ASSERT_GT(kop, 0.0);
    for (double dt : {-5.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        g.step(dt);
        EXPECT_DOUBLE_EQ(g.now, now) << dt;
        // A stored NaN would fail here too, since NaN compares equal to nothing, itself included.
        EXPECT_DOUBLE_EQ(g.kop, kop) << dt;
    }
}

// The owned nodes replaced between two steps by a set of the same size (a
// load, the console) are seen by the next step's blows.
TEST_F(State, MultipliersFollowSetsReplacedBetweenSteps) {
    // Enough hit points that no tree falls during the test, so cut is simply the sum of the blows.
    for (auto& o : g.objs) o.hp = o.left = 1e9;
    g.k[0] = 1;              // one woodpecker: 1.5 a second
    g.owned = {0};           // "tap"
    g.step(1.0);
    EXPECT_NEAR(g.cut, 1.5, 1e-12);
    // The sets are swapped for others of the same size, so noticing a change by size alone would
    // miss it. The woodpecker's rate goes from 1.5 to 1.5 × 1.5 = 2.25, and with the beauty to
    // 2.25 × 1.1 = 2.475. The "tap" node before that left it at 1.5.
    g.owned = {1};           // "help" 1.5, same size
    g.step(1.0);
    EXPECT_NEAR(g.cut, 1.5 + 2.25, 1e-12);
    g.beauties = {"morevna"};
    g.step(1.0);
    EXPECT_NEAR(g.cut, 1.5 + 2.25 + 2.25 * 1.1, 1e-12);
}

// Both lookups return an index into BEAUTIES, or -1 for an unknown id or a plot that has no
// beauty. Index 0 is a valid answer, so callers must compare with -1 and not test for zero.
TEST_F(State, BeautyLookups) {
    EXPECT_EQ(g.beauty("lyagushka"), 0);
    EXPECT_EQ(g.beauty("elena"), 9);
    EXPECT_EQ(g.beauty("nobody"), -1);
    EXPECT_EQ(g.beauty_at(9), 0);
    EXPECT_EQ(g.beauty_at(97), 9);
    EXPECT_EQ(g.beauty_at(10), -1);
    for (const auto& b : koren::BEAUTIES) {
        EXPECT_EQ(g.beauty_at(b.plot), g.beauty(b.id));
        // size() counts bytes, and a Cyrillic letter takes two in UTF-8, so this asks for little
        // more than that the remark is not empty.
        EXPECT_GT(std::string(b.remark).size(), 10u) << b.id;
    }
}

// With a single line a repeat cannot be avoided and is allowed. With two, using both in each cycle
// and never repeating across the border leaves strict alternation.
TEST_F(State, LineOverOneAndTwoLines) {
    for (int i = 0; i < 5; ++i) EXPECT_EQ(g.line("one", {"а"}), "а");
    std::string prev = g.line("two", {"а", "б"});
    for (int i = 0; i < 20; ++i) {
        const std::string cur = g.line("two", {"а", "б"});
        EXPECT_NE(cur, prev);
        prev = cur;
    }
}

TEST_F(State, LineUsesEveryLineOnceAndNeverRepeatsAcrossCycles) {
    const std::vector<std::string> lines{"а", "б", "в", "г"};
    std::string last;
    for (int cycle = 0; cycle < 30; ++cycle) {
        std::set<std::string> seen;
        for (int i = 0; i < 4; ++i) {
            const std::string s = g.line("many", lines);
            if (i == 0 && cycle > 0) {
                // The new cycle's first line is never the last one's.
                EXPECT_NE(s, last);
            }
            seen.insert(s);
            last = s;
        }
        EXPECT_EQ(seen.size(), 4u);
    }
    // After the last full cycle all four lines are still remembered as said. The memory is emptied
    // by the next call, not by the one that completes the cycle, which is how the last line stays
    // known at the border.
    EXPECT_EQ(g.said["many"].size(), 4u);
}
