// Music: the crossfade heard in the output, songs, themes with their delay,
// and the order of tracks with a song after every four.
#include <gtest/gtest.h>

#include "sound_fixture.h"

using namespace sound_test;

namespace {

double db_of(double amp) { return amp > 1e-9 ? 20 * std::log10(amp) : -200; }

void add_music(Files& f, const std::string& file, double hz, double sec) {
    f["audio/music/" + file + ".ogg"] = ogg(*tone(hz, sec, 0.5, 2, 44100));
}

void add_every_track(Files& f, double sec) {
    int i = 0;
    for (const auto& t : koren::THEMES)
        for (int k = 0; k < t.n; ++k) add_music(f, t.tracks[k], 200 + 20 * i++, sec);
    for (const auto& s : koren::SONGS) add_music(f, s.file, 200 + 20 * i++, sec);
}

}  // namespace

TEST(SoundMusic, ACrossfadesTwoLevelsFollowTheRule) {
    Rig r("fade");
    add_music(*r.files, "song_kosh", 440, 20);
    add_music(*r.files, "song_devy", 660, 20);
    const double dt = 0.05;
    const double base = db_of(0.5);
    // The first song rises from −40 dB to MUSIC_DB over FADE; the second
    // then rises the same way while the first falls to −80 dB and stops.
    struct Step { const char* song; double in_hz, out_hz; };
    for (const Step& st : {Step{"kosh", 440, 0}, Step{"devy", 660, 440}}) {
        SCOPED_TRACE(st.song);
        r.s->song(st.song);
        const double out_from = koren::MUSIC_DB;
        for (int i = 1; i * dt <= koren::FADE + 1e-9; ++i) {
            r.s->frame(dt);
            auto out = r.render(dt);
            const double k = i * dt / koren::FADE;
            const double want_in = -40 + (koren::MUSIC_DB + 40) * k;
            // the level set this frame is ramped in over the first block
            EXPECT_NEAR(db_of(amplitude_at(out, 300, out.size() / 2 - 300, st.in_hz)) - base, want_in, 1.0) << k;
            if (st.out_hz > 0) {
                const double want_out = out_from + (-80 - out_from) * k;
                if (want_out > -50)
                    EXPECT_NEAR(db_of(amplitude_at(out, 300, out.size() / 2 - 300, st.out_hz)) - base, want_out, 1.0) << k;
            }
        }
        r.s->frame(dt);
        auto out = r.render(0.2);
        EXPECT_NEAR(db_of(amplitude_at(out, 0, out.size() / 2, st.in_hz)) - base, koren::MUSIC_DB, 0.5);
        if (st.out_hz > 0) EXPECT_LT(amplitude_at(out, 0, out.size() / 2, st.out_hz), 1e-3);
    }
    EXPECT_EQ(r.s->track(), "song_devy");
    // The song already playing is left alone: no new start, no fade.
    const double before = r.s->music_player(0).position() + r.s->music_player(1).position();
    r.s->song("devy");
    r.s->frame(dt);
    auto out = r.render(0.3);
    EXPECT_NEAR(db_of(amplitude_at(out, 0, out.size() / 2, 660)) - base, koren::MUSIC_DB, 0.5);
    EXPECT_GT(r.s->music_player(0).position() + r.s->music_player(1).position(), before);
    EXPECT_EQ(r.s->current_song(), "devy");
    // Not a song at all: nothing.
    r.s->song("plyaska");
    EXPECT_EQ(r.s->current_song(), "devy");
}

TEST(SoundMusic, FourThemeTracksThenASongNeverTheSameTwice) {
    Rig r("order", true);
    add_every_track(*r.files, 4.5);
    r.s->theme("rubka");
    std::vector<std::string> seq;
    for (int i = 0; i < 900 && seq.size() < 20; ++i) {
        r.s->frame(0.1);
        const std::string& t = r.s->track();
        if (!t.empty() && (seq.empty() || seq.back() != t)) seq.push_back(t);
    }
    ASSERT_EQ(seq.size(), 20u);
    const koren::ThemeRow& rubka = koren::THEMES[0];
    int cursor = -1;
    std::string last_song;
    for (size_t i = 0; i < seq.size(); ++i) {
        SCOPED_TRACE(i);
        if (i % 5 == 4) {
            ASSERT_EQ(seq[i].rfind("song_", 0), 0u) << seq[i];
            const std::string id = seq[i].substr(5);
            EXPECT_TRUE(id == "bogatyri" || id == "ivan" || id == "knyaz") << id;
            EXPECT_NE(id, last_song);
            last_song = id;
        } else {
            int at = -1;
            for (int k = 0; k < rubka.n; ++k)
                if (seq[i] == rubka.tracks[k]) at = k;
            ASSERT_GE(at, 0) << seq[i];
            // A fixed circular order from a random start.
            if (cursor >= 0) EXPECT_EQ(at, (cursor + 1) % rubka.n);
            cursor = at;
        }
    }
}

TEST(SoundMusic, ThemesWaitThreeSecondsAndNeverCutASong) {
    Rig r("themes", true);
    add_every_track(*r.files, 60);
    auto is_of = [](const std::string& track, int theme) {
        const koren::ThemeRow& t = koren::THEMES[theme];
        for (int k = 0; k < t.n; ++k)
            if (track == t.tracks[k]) return true;
        return false;
    };
    auto run = [&r](double sec) {
        for (double t = 0; t < sec - 1e-9; t += 0.1) r.s->frame(0.1);
    };
    // The title asks for the town right after the field asked for itself:
    // both before the first frame, so the town is heard first.
    r.s->theme("rubka");
    r.s->theme("gorod");
    run(0.1);
    EXPECT_EQ(r.s->current_theme(), "gorod");
    EXPECT_TRUE(is_of(r.s->track_of(0) + r.s->track_of(1), 1));
    // A change waits THEME_DELAY…
    r.s->theme("rubka");
    run(2.8);
    EXPECT_EQ(r.s->current_theme(), "gorod");
    run(0.4);
    EXPECT_EQ(r.s->current_theme(), "rubka");
    run(2.0);
    EXPECT_TRUE(is_of(r.s->track(), 0)) << r.s->track();
    // …and a quick look at another tab changes nothing.
    const std::string now = r.s->track();
    r.s->theme("gorod");
    run(1.0);
    r.s->theme("rubka");
    run(4.0);
    EXPECT_EQ(r.s->current_theme(), "rubka");
    EXPECT_EQ(r.s->track(), now);
    // A song plays through a theme change.
    r.s->song("kosh");
    run(2.0);
    r.s->theme("gorod");
    run(4.0);
    EXPECT_EQ(r.s->current_theme(), "gorod");
    EXPECT_EQ(r.s->track(), "song_kosh");
    // At music volume 0 the bus is muted, yet the tracks go on.
    r.s->set_music_vol(0);
    EXPECT_TRUE(r.mixer->bus_mute(r.mixer->bus("Music")));
    const double pos = r.s->music_player(0).position() + r.s->music_player(1).position();
    run(1.0);
    EXPECT_GT(r.s->music_player(0).position() + r.s->music_player(1).position(), pos + 0.9);
    // Unknown themes are not wishes.
    r.s->theme("les");
    run(4.0);
    EXPECT_EQ(r.s->current_theme(), "gorod");
}

TEST(SoundMusic, MissingFilesAreSilenceNotErrors) {
    Rig r("missing", true);
    r.s->theme("rubka");
    r.s->song("kosh");
    r.s->play("chop");
    for (int i = 0; i < 50; ++i) r.s->frame(0.1);
    EXPECT_EQ(r.s->track(), "");
    EXPECT_EQ(r.s->effects_started(), 0);
    EXPECT_EQ(r.mixer->voices_playing(), 0);
}

// A theme track nearing its end (2 × FADE before it) hands over to the next
// over those 3.2 seconds: the next rises from −40 dB while it falls to −80.
TEST(SoundMusic, ATrackNearItsEndFadesIntoTheNextOverTwiceTheFade) {
    Rig r("end", true);
    add_every_track(*r.files, 10.0);
    r.s->theme("gorod");
    const double dt = 0.05;
    r.s->frame(dt);
    const std::string first = r.s->track();
    ASSERT_FALSE(first.empty());
    const int a = r.s->track_of(0) == first ? 0 : 1, b = 1 - a;
    const plat::Player& pa = r.s->music_player(a);
    const plat::Player& pb = r.s->music_player(b);
    double handed_at = -1;
    for (int i = 0; i < 400 && handed_at < 0; ++i) {
        r.s->frame(dt);
        if (!r.s->track_of(b).empty()) handed_at = pa.position();
    }
    ASSERT_GT(handed_at, 0);
    EXPECT_NEAR(handed_at, pa.length() - 2 * koren::FADE, 2 * dt);
    EXPECT_NE(r.s->track_of(b), first);
    for (double t = 0; t < koren::FADE - 1e-9; t += dt) r.s->frame(dt);
    EXPECT_NEAR(pb.db(), -40 + (koren::MUSIC_DB + 40) * 0.5, 1.0);
    EXPECT_NEAR(pa.db(), koren::MUSIC_DB + (-80 - koren::MUSIC_DB) * 0.5, 2.0);
    EXPECT_TRUE(pa.playing());
    for (double t = 0; t < koren::FADE + 2 * dt; t += dt) r.s->frame(dt);
    EXPECT_NEAR(pb.db(), koren::MUSIC_DB, 1e-9);
    EXPECT_FALSE(pa.playing());
    EXPECT_EQ(r.s->track(), r.s->track_of(b));
}
