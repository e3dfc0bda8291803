// The game's own audio as the build made it: every tune, song and effect
// is there, decodes, and passes the listening rules (level, true peak, DC,
// clicks, length); scores are read the way a musician means them, and no
// two tunes share their melody.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "score.h"
#include "sound_fixture.h"

using namespace sound_test;

namespace {
std::optional<std::vector<uint8_t>> data_file(const std::string& rel) {
    std::ifstream f(std::string(KOREN_DATA_DIR) + "/" + rel, std::ios::binary);
    if (!f) return std::nullopt;
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void judge(const std::string& rel, const std::string& name) {
    auto bytes = data_file(rel);
    ASSERT_TRUE(bytes) << rel;
    auto clip = plat::decode_ogg(*bytes);
    ASSERT_TRUE(clip) << rel;
    for (const std::string& bad : audio::judge(name, audio::measure(*clip))) ADD_FAILURE() << bad;
}
}  // namespace

TEST(SoundFiles, EveryTuneAndSongIsThereAndSoundsRight) {
    for (const auto& t : koren::THEMES)
        for (int k = 0; k < t.n; ++k) judge(std::string("audio/music/") + t.tracks[k] + ".ogg", t.tracks[k]);
    for (const auto& s : koren::SONGS) judge(std::string("audio/music/") + s.file + ".ogg", s.file);
}

TEST(SoundFiles, EveryEffectHasThreeToEightVariantsThatSoundRight) {
    for (const char* id : koren::EFFECTS) {
        SCOPED_TRACE(id);
        int n = 0;
        for (int v = 1; v <= 8; ++v) {
            std::string name = std::string(id) + "_" + std::to_string(v);
            if (!data_file("audio/sfx/" + name + ".ogg")) continue;
            ++n;
            judge("audio/sfx/" + name + ".ogg", name);
        }
        EXPECT_GE(n, 3);
        EXPECT_LE(n, 8);
    }
}

TEST(SoundScores, StepsBarsAndTheFormBecomeTimedNotes) {
    const std::string head = "tempo 120\nmetre 2/4\nunit 8\nkey d dorian\nvoice v program 0 octave 4 tight legato\n";
    struct Case { const char* what; std::string body; bool ok; size_t notes; double end; int first_key; };
    const Case cases[] = {
        // 120 beats of a quarter: an eighth is 0.25 s, a bar of 2/4 is 1 s.
        {"plain steps", "part A\nv | 1 2 3 4 |\nform A\n", true, 4, 1.0, 62},
        {"holds and dots", "part A\nv | 5-- 5 | - 3. 3/ 1 |\nform A A\n", true, 10, 4.0, 69},
        {"octaves, sharps, chords", "part A\nv | ^1 _5 3# 1:5 |\nform A\n", true, 5, 1.0, 74},
        {"repeat bar and a left-out voice", "part A\nv | 1--- | % |\npart B\nv = A\nform A B-v\n", true, 2, 2.0, 62},
        {"a short bar", "part A\nv | 1 2 3 |\nform A\n", false, 0, 0, 0},
        {"a missing part", "part A\nv | 1 2 3 4 |\nform A C\n", false, 0, 0, 0},
        {"an unknown voice", "part A\nw | 1 2 3 4 |\nform A\n", false, 0, 0, 0},
        {"a bad step", "part A\nv | 1 2 9 4 |\nform A\n", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        score::Score sc;
        std::string err;
        bool ok = score::read_score("t", head + c.body, sc, err);
        ASSERT_EQ(ok, c.ok) << err;
        if (!ok) {
            EXPECT_NE(err.find("t:"), std::string::npos) << err;  // names the file (and the line)
            continue;
        }
        EXPECT_EQ(sc.notes.size(), c.notes);
        EXPECT_NEAR(sc.end, c.end, 1e-9);
        EXPECT_EQ(sc.notes.front().key, c.first_key);
    }
    // The same score always gives the same notes.
    score::Score a, b;
    std::string err;
    const std::string loose = "tempo 100\nmetre 3/4\nunit 8\nkey a minor\nvoice v program 0\npart A\nv | 1 2 3 4 5 6 |\nform A A\n";
    ASSERT_TRUE(score::read_score("x", loose, a, err));
    ASSERT_TRUE(score::read_score("x", loose, b, err));
    ASSERT_EQ(a.notes.size(), b.notes.size());
    for (size_t i = 0; i < a.notes.size(); ++i) EXPECT_EQ(a.notes[i].t, b.notes[i].t);
}

// Twenty tunes heard for weeks: no two may share their tune. The runs of
// five steps of every voice (the intervals and how each note's length
// compares with the one before, so a key or a tempo does not hide a copy)
// are compared between every two scores.
TEST(SoundScores, NoTwoTunesShareTheirMelody) {
    struct Tune {
        std::string name;
        std::set<std::string> runs;
    };
    std::vector<Tune> tunes;
    for (const auto& e : std::filesystem::directory_iterator(std::string(KOREN_SRC_DIR) + "/audio-src/music")) {
        std::ifstream f(e.path());
        std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        score::Score sc;
        std::string err;
        ASSERT_TRUE(score::read_score(e.path().stem().string(), text, sc, err)) << err;
        Tune t{e.path().stem().string(), {}};
        for (const score::Voice& v : sc.voices) {
            if (v.drums) continue;
            std::vector<const score::Note*> line;
            for (const score::Note& n : sc.notes)
                if (n.channel == v.channel) line.push_back(&n);
            for (size_t i = 0; i + 6 < line.size(); ++i) {
                std::string run;
                for (size_t k = i; k < i + 5; ++k) {
                    const double was = std::max(line[k + 1]->t - line[k]->t, 1e-3);
                    const double now = std::max(line[k + 2]->t - line[k + 1]->t, 1e-3);
                    run += std::to_string(line[k + 1]->key - line[k]->key) + "/" +
                           std::to_string(std::lround(4 * std::log2(now / was))) + " ";
                }
                t.runs.insert(run);
            }
        }
        EXPECT_GE(t.runs.size(), 40u) << t.name;
        tunes.push_back(std::move(t));
    }
    EXPECT_EQ(tunes.size(), 20u);
    for (size_t a = 0; a < tunes.size(); ++a)
        for (size_t b = a + 1; b < tunes.size(); ++b) {
            size_t both = 0;
            for (const std::string& r : tunes[a].runs) both += tunes[b].runs.count(r);
            const double shared = double(both) / double(tunes[a].runs.size() + tunes[b].runs.size() - both);
            EXPECT_LT(shared, 0.2) << tunes[a].name << " and " << tunes[b].name;
        }
}
