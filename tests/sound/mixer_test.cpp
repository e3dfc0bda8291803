// The mixer's real output, rendered without a device: muting, the limiter,
// pitch, streams, players that run out, and the audio thread beside the game.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "sound_fixture.h"

using namespace sound_test;

TEST(SoundMixer, AMutedBusIsSilentWhileTheOtherStillSounds) {
    struct Case { const char* muted; bool music_heard, sfx_heard; };
    const Case cases[] = {
        {"SFX", true, false},
        {"Music", false, true},
        {"Master", false, false},
        {"", true, true},
    };
    auto a = tone(440, 0.5, 0.5), b = tone(660, 0.5, 0.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.muted);
        plat::Mixer m(RATE);
        int music = m.add_bus("Music"), sfx = m.add_bus("SFX");
        if (*c.muted) m.set_bus_mute(m.bus(c.muted), true);
        plat::Player pm(m, music), ps(m, sfx);
        pm.play(a);
        ps.play(b);
        std::vector<float> out(size_t(0.4 * RATE) * 2);
        m.render(out.data(), int(out.size() / 2), 2);
        // Skip the first block, over which a change of level is ramped.
        EXPECT_EQ(amplitude_at(out, 512, 9600, 440) > 0.1, c.music_heard);
        EXPECT_EQ(amplitude_at(out, 512, 9600, 660) > 0.1, c.sfx_heard);
        if (!c.music_heard && !c.sfx_heard)
            for (size_t i = 512; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;
    }
}

TEST(SoundMixer, TheLimiterKeepsFortyLoudVoicesWithinRange) {
    plat::Mixer m(RATE);
    int sfx = m.add_bus("SFX");
    m.set_bus_db(sfx, 12.0);
    m.set_limiter(true);
    std::vector<std::unique_ptr<plat::Player>> voices;
    for (int i = 0; i < 40; ++i) {
        voices.push_back(std::make_unique<plat::Player>(m, sfx));
        voices.back()->set_db(6.0);
        voices.back()->play(tone(110.0 * (1 + i % 7), 1.0, 0.95, 2));
    }
    std::vector<float> out(size_t(1.2 * RATE) * 2);
    m.render(out.data(), int(out.size() / 2), 2);
    float pk = peak(out);
    EXPECT_LE(pk, plat::Mixer::CEILING + 1e-4f);
    EXPECT_GT(pk, 0.5f);  // loud, not silenced
    EXPECT_EQ(m.voices_playing(), 0);
    for (float v : out) ASSERT_TRUE(v >= -1.0f && v <= 1.0f);
}

TEST(SoundMixer, PitchChangesTheLengthByItsFactor) {
    const double pitches[] = {1.0, 1.06, 0.94};
    auto clip = std::make_shared<plat::Clip>();
    clip->rate = RATE;
    clip->channels = 1;
    clip->pcm.assign(RATE, 0.25f);  // one second of a steady level
    for (double p : pitches) {
        SCOPED_TRACE(p);
        plat::Mixer m(RATE);
        plat::Player pl(m, m.add_bus("SFX"));
        pl.set_pitch(p);
        pl.play(clip);
        std::vector<float> out(size_t(1.2 * RATE) * 2);
        m.render(out.data(), int(out.size() / 2), 2);
        size_t last = 0;
        for (size_t i = 0; i < out.size() / 2; ++i)
            if (std::fabs(out[i * 2]) > 0.01f) last = i;
        EXPECT_NEAR(double(last + 1), RATE / p, 3.0);
        m.pump();
        EXPECT_FALSE(pl.playing());
    }
}

TEST(SoundMixer, AStreamPlaysToItsEndWithPositionAndLength) {
    // Decoded on the main thread ahead of the audio side: pump() between
    // renders, as the frame loop does.
    auto bytes = ogg(*tone(330, 6.0, 0.5, 2, 44100));
    plat::Mixer m(RATE);
    plat::Player pl(m, m.add_bus("Music"));
    pl.play(plat::open_ogg_stream(bytes));
    ASSERT_TRUE(pl.playing());
    EXPECT_NEAR(pl.length(), 6.0, 0.01);
    std::vector<float> out(size_t(0.1 * RATE) * 2);
    double heard = 0;
    for (int i = 0; i < 80; ++i) {
        m.render(out.data(), int(out.size() / 2), 2);
        m.pump();
        if (amplitude_at(out, 0, out.size() / 2, 330) > 0.2) heard += 0.1;
        if (i == 29) EXPECT_NEAR(pl.position(), 3.0, 0.02);
    }
    EXPECT_FALSE(pl.playing());      // looping is off
    EXPECT_NEAR(heard, 6.0, 0.25);   // resampled from 44.1 kHz, at its own pitch
    EXPECT_EQ(m.voices_playing(), 0);
}

TEST(SoundMixer, BrokenOrEmptySourcesPlayNothing) {
    plat::Mixer m(RATE);
    plat::Player pl(m, m.add_bus("SFX"));
    EXPECT_EQ(plat::decode_ogg({1, 2, 3, 4}), nullptr);
    EXPECT_EQ(plat::open_ogg_stream({}), nullptr);
    pl.play(std::shared_ptr<const plat::Clip>());
    EXPECT_FALSE(pl.playing());
    pl.play(std::make_shared<plat::Clip>());
    EXPECT_FALSE(pl.playing());
    std::vector<float> out(2048);
    m.render(out.data(), 1024, 2);
    EXPECT_EQ(peak(out), 0.0f);
}

TEST(SoundMixer, StoppingFadesOutAndFreesTheVoiceForAnother) {
    plat::Mixer m(RATE);
    int sfx = m.add_bus("SFX");
    auto t = tone(440, 2.0, 0.5);
    plat::Player pl(m, sfx);
    pl.play(t);
    std::vector<float> out(size_t(0.1 * RATE) * 2);
    m.render(out.data(), int(out.size() / 2), 2);
    pl.stop();
    EXPECT_FALSE(pl.playing());
    m.render(out.data(), int(out.size() / 2), 2);
    // One block fades to nothing: no step, then silence.
    for (size_t i = 1; i < 256; ++i) EXPECT_LE(std::fabs(out[i * 2] - out[(i - 1) * 2]), 0.05f);
    for (size_t i = 256 * 2; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f);
    // The whole pool can be taken and given back.
    {
        std::vector<std::unique_ptr<plat::Player>> all;
        for (int i = 0; i < plat::Mixer::MAX_VOICES + 3; ++i) all.push_back(std::make_unique<plat::Player>(m, sfx));
        int valid = 0;
        for (auto& p : all) valid += p->valid();
        EXPECT_EQ(valid, plat::Mixer::MAX_VOICES - 1);  // `pl` holds one
    }
    plat::Player again(m, sfx);
    EXPECT_TRUE(again.valid());
}

// The audio callback runs on its own thread while the game starts, stops
// and drops players: a stopped voice fades out reading its samples, so they
// must outlive that last block. Meant to be run under a sanitizer as well.
TEST(SoundMixer, TheAudioThreadNeverReadsSamplesTheGameLetGo) {
    plat::Mixer m(RATE);
    m.set_limiter(true);
    const int sfx = m.add_bus("SFX");
    std::atomic<bool> run{true};
    std::atomic<int> blocks{0};
    std::atomic<bool> out_of_range{false};
    std::thread audio([&] {
        std::vector<float> out(256 * 2);
        while (run.load()) {
            m.render(out.data(), 256, 2);
            for (float v : out)
                if (!std::isfinite(v) || std::fabs(v) > 1.0f) out_of_range = true;
            ++blocks;
        }
    });
    std::vector<std::unique_ptr<plat::Player>> players;
    for (int i = 0; i < 6; ++i) players.push_back(std::make_unique<plat::Player>(m, sfx));
    for (int i = 0; i < 3000; ++i) {
        auto& p = players[size_t(i) % players.size()];
        // Each clip is the player's alone: once it lets go, nobody holds it.
        auto clip = tone(200.0 + i % 700, 0.02 + 0.001 * (i % 30), 0.8);
        if (i % 50 == 0) p->play(plat::clip_stream(clip));
        else p->play(clip);
        if (i % 3 == 0) p->stop();
        if (i % 7 == 0) p = std::make_unique<plat::Player>(m, sfx);
        // Let the audio side see some of it now and then, as a device would.
        if (i % 16 == 0)
            for (int seen = blocks.load(); blocks.load() == seen && run.load();) std::this_thread::yield();
        m.pump();
    }
    players.clear();
    run = false;
    audio.join();
    m.pump();
    EXPECT_FALSE(out_of_range.load());
}
