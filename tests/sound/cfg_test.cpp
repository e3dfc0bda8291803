// "sound.cfg": read tolerantly (old flag keys, garbage, odd numbers),
// written atomically, and carried from one run to the next.
#include <gtest/gtest.h>

#include <fstream>

#include "sound_fixture.h"

using namespace sound_test;

namespace {
void write(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
}
}  // namespace

TEST(SoundCfg, ReadsVolumesOldFlagsAndGarbage) {
    struct Case { const char* what; std::string text; double music, sfx; };
    const Case cases[] = {
        {"both volumes", "[sound]\nmusic_vol=0.5\nsfx_vol=0.25\n", 0.5, 0.25},
        {"old flags", "[sound]\nmusic=false\nsfx=true\n", 0.0, 1.0},
        {"volume wins over its flag", "[sound]\nmusic=false\nmusic_vol=0.3\nsfx=false\n", 0.3, 0.0},
        {"no keys", "[sound]\n", 1.0, 1.0},
        {"another section", "[video]\nmusic_vol=0.1\n[sound]\nsfx_vol=0.2\n", 1.0, 0.2},
        {"out of range", "[sound]\nmusic_vol=2.5\nsfx_vol=-1\n", 1.0, 0.0},
        {"not numbers fall to the flags", "[sound]\nmusic_vol=nan\nsfx_vol=loud\nsfx=false\n", 1.0, 0.0},
        {"blanks, comments, CRLF", "; mine\r\n[ sound ]\r\n  music_vol = 0.75 \r\n# sfx_vol=0\r\n", 0.75, 1.0},
        {"a decimal comma", "[sound]\nmusic_vol=0,4\n", 0.4, 1.0},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 1.0, 1.0},
        {"empty", "", 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        koren::SoundCfg got = koren::parse_sound_cfg(c.text);
        EXPECT_DOUBLE_EQ(got.music_vol, c.music);
        EXPECT_DOUBLE_EQ(got.sfx_vol, c.sfx);
        TempDir d("cfgread");
        write(d.file("sound.cfg"), c.text);
        koren::SoundCfg f = koren::read_sound_cfg(d.file("sound.cfg"));
        EXPECT_DOUBLE_EQ(f.music_vol, c.music);
        EXPECT_DOUBLE_EQ(f.sfx_vol, c.sfx);
    }
    TempDir d("cfgnone");
    koren::SoundCfg none = koren::read_sound_cfg(d.file("sound.cfg"));
    EXPECT_EQ(none.music_vol, 1.0);
    EXPECT_EQ(none.sfx_vol, 1.0);
}

TEST(SoundCfg, VolumesRoundTripThroughTheFileAcrossRuns) {
    Rig r("cfgrun");
    const std::string path = r.dir.file("sound.cfg");
    EXPECT_EQ(r.s->music_vol(), 1.0);
    EXPECT_FALSE(std::filesystem::exists(path));  // nothing written until the player moves a slider
    r.s->set_music_vol(0.35);
    r.s->set_sfx_vol(1.7);  // clamped
    EXPECT_EQ(r.s->sfx_vol(), 1.0);
    EXPECT_NEAR(r.mixer->bus_db(r.mixer->bus("Music")), 20 * std::log10(0.35), 1e-9);
    std::ifstream f(path);
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "[sound]\n\nmusic_vol=0.35\nsfx_vol=1.0\n");
    // Nothing but the file itself is left beside it.
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(r.dir.path)) n += e.is_regular_file();
    EXPECT_EQ(n, 1);
    // The next run reads them back; the mixer gets them at once.
    r.s->set_sfx_vol(0.0);
    r.make();
    EXPECT_DOUBLE_EQ(r.s->music_vol(), 0.35);
    EXPECT_DOUBLE_EQ(r.s->sfx_vol(), 0.0);
    EXPECT_TRUE(r.mixer->bus_mute(r.mixer->bus("SFX")));
    // A file of the older kind is read, then written anew with both keys.
    write(path, "[sound]\nmusic=false\n");
    r.make();
    EXPECT_EQ(r.s->music_vol(), 0.0);
    EXPECT_EQ(r.s->sfx_vol(), 1.0);
    r.s->set_sfx_vol(0.5);
    EXPECT_EQ(koren::read_sound_cfg(path).music_vol, 0.0);
    EXPECT_EQ(koren::read_sound_cfg(path).sfx_vol, 0.5);
}

TEST(SoundCfg, AFileThatCannotBeWrittenIsIgnored) {
    Rig r("cfgrofs");
    std::filesystem::create_directories(r.dir.path / "sound.cfg");  // a folder where the file should be
    r.s->set_music_vol(0.2);
    EXPECT_DOUBLE_EQ(r.s->music_vol(), 0.2);
    r.make();
    EXPECT_DOUBLE_EQ(r.s->music_vol(), 1.0);
}
