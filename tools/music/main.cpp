// koren-music — plays one score of audio-src/music through FluidSynth with
// the General MIDI soundfont and writes it as Ogg Vorbis for the game.
//
// Usage: koren-music --soundfont SF2 --out OUT.ogg SCORE.txt
//
// The synth is driven sample-exactly from the score's own note list (no
// timers, one thread), so the same score always gives the same file. The
// render is cleared of DC, brought to MUSIC_LUFS integrated, kept under
// −1 dBFS true peak by a smooth limiter, given a short fade at each end and
// encoded. The build calls it once per score whose text (or this renderer)
// changed.
#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "audio_kit.h"
#include "score.h"

namespace {

constexpr int RATE = 44100;

struct Timed {
    int64_t at;  // sample
    bool on;
    int ch, key, vel;
};

}  // namespace

int main(int argc, char** argv) {
    std::string sf, out, in;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--soundfont" && i + 1 < argc) sf = argv[++i];
        else if (a == "--out" && i + 1 < argc) out = argv[++i];
        else in = a;
    }
    if (sf.empty() || out.empty() || in.empty()) {
        std::fprintf(stderr, "usage: koren-music --soundfont SF2 --out OUT.ogg SCORE.txt\n");
        return 2;
    }
    std::ifstream f(in);
    if (!f) {
        std::fprintf(stderr, "koren-music: cannot read %s\n", in.c_str());
        return 1;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string name = std::filesystem::path(in).stem().string();
    score::Score sc;
    std::string err;
    if (!score::read_score(name, ss.str(), sc, err)) {
        std::fprintf(stderr, "koren-music: %s\n", err.c_str());
        return 1;
    }

    fluid_settings_t* set = new_fluid_settings();
    fluid_settings_setnum(set, "synth.sample-rate", RATE);
    fluid_settings_setint(set, "synth.cpu-cores", 1);
    fluid_settings_setint(set, "synth.polyphony", 256);
    fluid_settings_setnum(set, "synth.gain", 0.25);
    fluid_settings_setint(set, "synth.reverb.active", 1);
    fluid_settings_setint(set, "synth.chorus.active", 1);
    fluid_settings_setint(set, "synth.verbose", 0);
    fluid_synth_t* syn = new_fluid_synth(set);
    if (!syn || fluid_synth_sfload(syn, sf.c_str(), 1) == FLUID_FAILED) {
        std::fprintf(stderr, "koren-music: cannot load the soundfont %s\n", sf.c_str());
        return 1;
    }
    // A wooden hall rather than a cathedral: the tunes are dances.
    fluid_synth_set_reverb_group_roomsize(syn, -1, 0.55);
    fluid_synth_set_reverb_group_damp(syn, -1, 0.35);
    fluid_synth_set_reverb_group_width(syn, -1, 0.9);
    fluid_synth_set_reverb_group_level(syn, -1, 0.7);
    fluid_synth_set_chorus_group_level(syn, -1, 0.6);
    for (const score::Voice& v : sc.voices) {
        // Channel 10 (9 here) is the drum kit by General MIDI's own rule.
        fluid_synth_program_change(syn, v.channel, v.drums ? 0 : v.program);
        fluid_synth_cc(syn, v.channel, 7, std::clamp(v.vol, 0, 127));
        fluid_synth_cc(syn, v.channel, 10, std::clamp(64 + v.pan, 0, 127));
        fluid_synth_cc(syn, v.channel, 91, std::clamp(v.reverb, 0, 127));
        fluid_synth_cc(syn, v.channel, 93, 10);
    }

    std::vector<Timed> ev;
    ev.reserve(sc.notes.size() * 2);
    for (const score::Note& n : sc.notes) {
        int64_t a = int64_t(std::llround(n.t * RATE)) + RATE / 10;  // a breath before the first note
        int64_t b = a + std::max<int64_t>(1, int64_t(std::llround(n.dur * RATE)));
        ev.push_back({a, true, n.channel, n.key, n.vel});
        ev.push_back({b, false, n.channel, n.key, 0});
    }
    // Offs before ons at the same sample, so a repeated note strikes again.
    std::stable_sort(ev.begin(), ev.end(), [](const Timed& x, const Timed& y) {
        return x.at != y.at ? x.at < y.at : (!x.on && y.on);
    });
    const int64_t total = int64_t(std::llround((sc.end + sc.tail) * RATE)) + RATE / 10;
    plat::Clip c;
    c.rate = RATE;
    c.channels = 2;
    c.pcm.resize(size_t(total) * 2);
    std::vector<float> l(4096), r(4096);
    int64_t now = 0;
    size_t next = 0;
    while (now < total) {
        while (next < ev.size() && ev[next].at <= now) {
            const Timed& e = ev[next++];
            if (e.on) fluid_synth_noteon(syn, e.ch, e.key, e.vel);
            else fluid_synth_noteoff(syn, e.ch, e.key);
        }
        int64_t until = next < ev.size() ? std::min(ev[next].at, total) : total;
        int n = int(std::min<int64_t>(4096, until - now));
        if (n <= 0) n = 1;
        std::fill(l.begin(), l.end(), 0.0f);
        std::fill(r.begin(), r.end(), 0.0f);
        fluid_synth_write_float(syn, n, l.data(), 0, 1, r.data(), 0, 1);
        for (int i = 0; i < n && now + i < total; ++i) {
            c.pcm[size_t(now + i) * 2] = l[size_t(i)];
            c.pcm[size_t(now + i) * 2 + 1] = r[size_t(i)];
        }
        now += n;
    }
    delete_fluid_synth(syn);
    delete_fluid_settings(set);

    // DC away, the house loudness, the peaks under the ceiling.
    {
        const double a = std::exp(-2.0 * 3.14159265358979 * 15.0 / RATE);
        for (int ch = 0; ch < 2; ++ch) {
            double x1 = 0, y1 = 0;
            for (size_t i = size_t(ch); i < c.pcm.size(); i += 2) {
                double y = a * (y1 + c.pcm[i] - x1);
                x1 = c.pcm[i];
                y1 = y;
                c.pcm[i] = float(y);
            }
        }
    }
    for (int pass = 0; pass < 4; ++pass) {
        double lufs = audio::integrated_lufs(c);
        if (lufs < -150) break;
        audio::apply_gain(c, std::pow(10.0, (audio::MUSIC_LUFS - lufs) / 20.0));
        audio::limit(c, -1.6, 0.005, 0.15);
    }
    {
        const size_t n = c.frames(), fi = size_t(0.005 * RATE), fo = size_t(0.6 * RATE);
        for (size_t i = 0; i < fi && i < n; ++i)
            for (int ch = 0; ch < 2; ++ch) c.pcm[i * 2 + size_t(ch)] *= float(double(i) / double(fi));
        for (size_t i = 0; i < fo && i < n; ++i) {
            double k = double(i) / double(fo);
            for (int ch = 0; ch < 2; ++ch) c.pcm[(n - 1 - i) * 2 + size_t(ch)] *= float(k * k);
        }
    }
    if (!audio::write_ogg(out, c, 0.4f, audio::name_hash(name))) {
        std::fprintf(stderr, "koren-music: cannot write %s\n", out.c_str());
        return 1;
    }
    audio::Measure m = audio::measure(c);
    std::printf("koren-music: %s %.1f s, %.1f LUFS, true peak %.1f dBFS\n", name.c_str(), m.seconds, m.lufs,
                m.true_peak_db);
    return 0;
}
