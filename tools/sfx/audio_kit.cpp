// audio_kit.cpp — Ogg Vorbis writing and the listening measures.
#include "audio_kit.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace audio {

// Encodes clips as Ogg Vorbis, measures their level and loudness, judges those figures against
// limits, and turns peaks down. measure() works out sample peak, RMS, DC and edge levels itself
// and takes the rest from true_peak, integrated_lufs and loudest_window_lufs; judge() only reads
// the result. Both loudness figures start from k_power, while true_peak and limit() interpolate
// between samples with the same Oversampler filter. Samples are interleaved, so channel ch of
// frame i sits at i * channels + ch. apply_gain and limit() change a clip in place, so earlier
// measures no longer describe it.
uint32_t name_hash(const std::string& s) {
    // 32-bit FNV-1a: xor first, then multiply, with unsigned wraparound as part of the method. "a"
    // gives 0xe40c292c. Reading bytes as unsigned char keeps names with bytes above 127 the same
    // on platforms where char is signed.
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Returns an empty vector for a clip without frames, for more than two channels, or when libvorbis
// refuses the rate and quality. The same serial goes into every page of the stream.
std::vector<uint8_t> encode_ogg(const plat::Clip& c, float quality, uint32_t serial) {
    std::vector<uint8_t> out;
    if (c.channels < 1 || c.channels > 2 || c.frames() == 0) return out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, c.channels, c.rate, quality) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "chernokoren");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The mask keeps the value non-negative when it becomes an int.
    ogg_stream_init(&os, int(serial & 0x7fffffff));
    ogg_page og;
    ogg_packet op;
    // Copies at once, because a page only points into libogg's own buffers, which the next call
    // may reuse.
    auto put = [&out](const ogg_page& p) {
        out.insert(out.end(), p.header, p.header + p.header_len);
        out.insert(out.end(), p.body, p.body + p.body_len);
    };
    {
        // Vorbis requires these three packets first and in this order: identification, comments,
        // codebooks. Flushing then ends the page early, so that audio starts on a fresh one, as
        // the format demands.
        ogg_packet h, hc, hcode;
        vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hcode);
        ogg_stream_packetin(&os, &h);
        ogg_stream_packetin(&os, &hc);
        ogg_stream_packetin(&os, &hcode);
        while (ogg_stream_flush(&os, &og)) put(og);
    }
    const size_t frames = c.frames();
    const size_t CH = 1024;
    size_t at = 0;
    bool eos = false;
    while (!eos) {
        if (at < frames) {
            size_t n = std::min(CH, frames - at);
            // libvorbis wants one float array per channel, so the interleaved samples are split up
            // here, at most 1024 frames at a time.
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; ++i)
                for (int ch = 0; ch < c.channels; ++ch) buf[ch][i] = c.pcm[(at + i) * size_t(c.channels) + size_t(ch)];
            vorbis_analysis_wrote(&vd, int(n));
            at += n;
        } else {
            // Zero frames means the end of input. The encoder then releases its last blocks and
            // marks the final packet, whose page sets `eos` and ends the loop.
            vorbis_analysis_wrote(&vd, 0);
        }
        // One write may yield no block or several, and a block may yield packets that do not yet
        // fill a page, so each stage is drained before more input is given.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    put(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    // Released in reverse order of setup, since the block refers to the dsp state and that refers
    // to vi.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

// The file appears under its final name only by the rename, so a failed write leaves an existing
// `path` as it was. A folder that cannot be created shows up as a failed open.
bool write_ogg(const std::string& path, const plat::Clip& c, float quality, uint32_t serial) {
    std::vector<uint8_t> b = encode_ogg(c, quality, serial);
    if (b.empty()) return false;
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::string tmp = path + ".part";
    {
        // This scope closes the stream, flushing it, before the rename.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        if (!f) return false;
    }
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

// `g` is a linear factor, not decibels: 0.5 is about -6 dB. Results are not clamped and may pass
// 1.0.
void apply_gain(plat::Clip& c, double g) {
    for (float& v : c.pcm) v = float(v * g);
}

// ---- K-weighting (BS.1770), designed for any rate ----------------------------------
namespace {

// Second-order filter in transposed direct form II. z1 and z2 carry history from sample to sample,
// so each channel needs its own fresh pair of filters.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    double run(double x) {
        double y = b0 * x + z1;
        // Uses the old z2, so it has to come before the line that replaces it.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// Computes both K-weighting stages from their corner frequencies instead of a table for one rate;
// tan() bends each corner so that it lands on the right frequency after the bilinear transform.
void k_filters(int rate, Biquad& pre, Biquad& hp) {
    const double PI = 3.14159265358979323846;
    {
        // High shelf: gain 1 at the lowest frequencies, rising to Vh, about 1.585 or +4 dB, at the
        // top.
        const double f0 = 1681.974450955533, G = 3.999843853973347, Q = 0.7071752369554196;
        const double K = std::tan(PI * f0 / rate);
        const double Vh = std::pow(10.0, G / 20.0), Vb = std::pow(Vh, 0.4996667741545416);
        const double a0 = 1.0 + K / Q + K * K;
        pre.b0 = (Vh + Vb * K / Q + K * K) / a0;
        pre.b1 = 2.0 * (K * K - Vh) / a0;
        pre.b2 = (Vh - Vb * K / Q + K * K) / a0;
        pre.a1 = 2.0 * (K * K - 1.0) / a0;
        pre.a2 = (1.0 - K / Q + K * K) / a0;
    }
    {
        const double f0 = 38.13547087602444, Q = 0.5003270373238773;
        const double K = std::tan(PI * f0 / rate);
        const double a0 = 1.0 + K / Q + K * K;
        // High pass: 1 - 2 + 1 is 0, so a constant offset is removed and does not count as
        // loudness.
        hp.b0 = 1.0;
        hp.b1 = -2.0;
        hp.b2 = 1.0;
        hp.a1 = 2.0 * (K * K - 1.0) / a0;
        hp.a2 = (1.0 - K / Q + K * K) / a0;
    }
}

// Mean square per frame of the K-weighted signal, summed over channels.
std::vector<double> k_power(const plat::Clip& c) {
    const size_t n = c.frames();
    std::vector<double> p(n, 0.0);
    for (int ch = 0; ch < c.channels; ++ch) {
        Biquad pre, hp;
        k_filters(c.rate, pre, hp);
        for (size_t i = 0; i < n; ++i) {
            double y = hp.run(pre.run(c.pcm[i * size_t(c.channels) + size_t(ch)]));
            p[i] += y * y;
        }
    }
    // A mono file is heard on both speakers: count it twice, as a stereo
    // file with the same signal in each channel would be.
    if (c.channels == 1)
        for (double& v : p) v *= 2.0;
    return p;
}

// Power 1.0 gives -0.691, and ten times less power gives 10 less. The floor keeps log10 away from
// zero and returns -200 for silence.
double lufs_of(double mean_power) { return mean_power > 1e-20 ? -0.691 + 10.0 * std::log10(mean_power) : -200.0; }

// 4× oversampling: a windowed-sinc polyphase filter of 12 taps per phase.
struct Oversampler {
    // Row h[ph] interpolates the point ph quarters of a sample after a frame, from six frames
    // ahead to five behind. The window, narrowing towards the ends, softens the cut-off of the
    // endless sinc. Row 0 comes out as the sample itself, which is why users start at phase 1.
    static constexpr int TAPS = 12;
    double h[4][TAPS];
    Oversampler() {
        const double PI = 3.14159265358979323846;
        for (int ph = 0; ph < 4; ++ph)
            for (int t = 0; t < TAPS; ++t) {
                double x = double(t - TAPS / 2) + double(ph) / 4.0;  // in input samples
                double s = std::fabs(x) < 1e-9 ? 1.0 : std::sin(PI * x) / (PI * x);
                double w = 0.5 + 0.5 * std::cos(PI * x / (TAPS / 2 + 1));
                h[ph][t] = s * w;
            }
    }
};

}  // namespace

double integrated_lufs(const plat::Clip& c) {
    const std::vector<double> p = k_power(c);
    // Blocks of 0.4 s start every 0.1 s, so neighbours overlap by three quarters: 19200 and 4800
    // frames at 48 kHz.
    const size_t block = size_t(0.4 * c.rate), hop = size_t(0.1 * c.rate);
    if (p.size() < block) {
        // Too short for even one block: a plain average over the whole clip, with no gating.
        double s = 0;
        for (double v : p) s += v;
        return p.empty() ? -200.0 : lufs_of(s / double(p.size()));
    }
    std::vector<double> z;
    // Running totals, so that each block's sum is one subtraction: pre[a + block] - pre[a].
    std::vector<double> pre(p.size() + 1, 0.0);
    for (size_t i = 0; i < p.size(); ++i) pre[i + 1] = pre[i] + p[i];
    for (size_t a = 0; a + block <= p.size(); a += hop) z.push_back((pre[a + block] - pre[a]) / double(block));
    double s = 0;
    size_t n = 0;
    for (double v : z)
        if (lufs_of(v) > -70.0) {
            s += v;
            ++n;
        }
    if (n == 0) return -200.0;
    // Second gate, 10 below the average of blocks above -70. With half the blocks at power 0.01
    // (-20.7) and half at 0.0001 (-40.7), the average is 0.00505 (-23.7) and the gate -33.7; the
    // quiet half drops out and the result is -20.7. Averages are taken over power, never over
    // decibels.
    const double rel = lufs_of(s / double(n)) - 10.0;
    s = 0;
    n = 0;
    for (double v : z)
        if (lufs_of(v) > -70.0 && lufs_of(v) > rel) {
            s += v;
            ++n;
        }
    return n ? lufs_of(s / double(n)) : -200.0;
}

double loudest_window_lufs(const plat::Clip& c, double window) {
    const std::vector<double> p = k_power(c);
    if (p.empty()) return -200.0;
    // A window longer than the clip shrinks to the clip, and a tiny one grows to one frame so the
    // division below holds. The upper bound must be at least 1, hence the early return for an
    // empty clip.
    const size_t w = std::clamp(size_t(window * c.rate), size_t(1), p.size());
    double s = 0;
    for (size_t i = 0; i < w; ++i) s += p[i];
    double best = s;
    for (size_t i = w; i < p.size(); ++i) {
        // Slides the window by one frame: the new frame enters the sum and the oldest leaves.
        s += p[i] - p[i - w];
        best = std::max(best, s);
    }
    return lufs_of(best / double(w));
}

// Largest absolute value among the samples and three interpolated points after each, since a
// waveform can rise higher between samples than at them. Frames outside the clip read as silence.
double true_peak(const plat::Clip& c) {
    static const Oversampler os;
    const size_t n = c.frames();
    const int T = Oversampler::TAPS;
    double peak = 0;
    for (int ch = 0; ch < c.channels; ++ch) {
        auto at = [&](long i) -> double {
            return i < 0 || i >= long(n) ? 0.0 : c.pcm[size_t(i) * size_t(c.channels) + size_t(ch)];
        };
        for (long i = 0; i < long(n); ++i) {
            peak = std::max(peak, std::fabs(at(i)));
            for (int ph = 1; ph < 4; ++ph) {
                double y = 0;
                for (int t = 0; t < T; ++t) y += os.h[ph][t] * at(i - (t - T / 2));
                peak = std::max(peak, std::fabs(y));
            }
        }
    }
    return peak;
}

Measure measure(const plat::Clip& c, double window) {
    Measure m;
    const size_t n = c.frames();
    m.seconds = c.seconds();
    // An empty clip keeps the Measure defaults apart from its length; the divisions by n below
    // rely on this.
    if (n == 0) return m;
    double pk = 0, sq = 0;
    std::vector<double> mean(size_t(c.channels), 0.0);
    for (size_t i = 0; i < n; ++i)
        for (int ch = 0; ch < c.channels; ++ch) {
            double v = c.pcm[i * size_t(c.channels) + size_t(ch)];
            pk = std::max(pk, std::fabs(v));
            sq += v * v;
            mean[size_t(ch)] += v;
        }
    m.peak_db = to_db(pk);
    m.rms_db = to_db(std::sqrt(sq / double(n * size_t(c.channels))));
    // The worst channel counts, so opposite offsets left and right do not cancel out.
    for (double v : mean) m.dc = std::max(m.dc, std::fabs(v / double(n)));
    m.true_peak_db = to_db(true_peak(c));
    m.lufs = integrated_lufs(c);
    m.window_lufs = loudest_window_lufs(c, window);
    // Looks at the first two and last two frames; in a one-frame clip both ends are the same
    // frame.
    const size_t edge = std::min(n, size_t(2));
    double h = 0, t = 0;
    for (size_t i = 0; i < edge; ++i)
        for (int ch = 0; ch < c.channels; ++ch) {
            h = std::max(h, double(std::fabs(c.pcm[i * size_t(c.channels) + size_t(ch)])));
            t = std::max(t, double(std::fabs(c.pcm[(n - 1 - i) * size_t(c.channels) + size_t(ch)])));
        }
    m.head_db = to_db(h);
    m.tail_db = to_db(t);
    return m;
}

// Returns one line per broken limit, or an empty list when all hold. The name picks the limits: a
// "mel_" or "song_" prefix means music, anything else is an effect.
std::vector<std::string> judge(const std::string& name, const Measure& m) {
    std::vector<std::string> bad;
    auto fail = [&](const char* what, double v) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s: %s (%.2f)", name.c_str(), what, v);
        bad.push_back(buf);
    };
    const bool music = name.rfind("mel_", 0) == 0, song = name.rfind("song_", 0) == 0;
    if (m.true_peak_db >= -1.0) fail("true peak not under -1 dBFS", m.true_peak_db);
    if (m.dc > 0.002) fail("DC offset", m.dc);
    if (m.head_db > -40.0) fail("starts with a click", m.head_db);
    if (m.tail_db > -40.0) fail("ends with a click", m.tail_db);
    if (music || song) {
        if (music && (m.seconds < 90.0 || m.seconds > 180.0)) fail("a tune lasts 1.5-3 minutes", m.seconds);
        if (song && (m.seconds < 45.0 || m.seconds > 180.0)) fail("a song lasts 45 s to 3 minutes", m.seconds);
        if (std::fabs(m.lufs - MUSIC_LUFS) > 1.0) fail("integrated loudness off -16 LUFS", m.lufs);
    } else {
        // Drops the last underscore and what follows, so "tap_2" is judged as "tap". Without an
        // underscore rfind returns npos and the whole name is kept.
        std::string id = name.substr(0, name.rfind('_'));
        const bool ui = id == "tap" || id == "bag" || id == "hint" || id == "book" || id == "nail";
        if (ui && (m.seconds < 0.04 || m.seconds > 0.15)) fail("an interface sound lasts 40-150 ms", m.seconds);
        if (!ui && id != "thunder" && m.seconds >= 1.0) fail("a world sound lasts under a second", m.seconds);
        if (id == "thunder" && (m.seconds < 2.0 || m.seconds > 6.0)) fail("thunder rolls 2-6 s", m.seconds);
        // The message speaks of 100 ms, so the Measure has to come from a call with a window of
        // 0.1.
        if (std::fabs(m.window_lufs - EFFECT_LUFS) > 1.0) fail("loudest 100 ms off the effects' level", m.window_lufs);
    }
    if (m.rms_db < -45.0) fail("nearly silent", m.rms_db);
    return bad;
}

// Works out one gain per frame in three passes, a minimum over neighbours, a release and an
// attack, then multiplies the clip by it. The later passes can only lower the gain, so it stays at
// or below what each frame needs.
void limit(plat::Clip& c, double ceiling_db, double look_s, double release_s) {
    static const Oversampler os;
    const size_t n = c.frames();
    if (n == 0) return;
    const double ceil = std::pow(10.0, ceiling_db / 20.0);
    const int T = Oversampler::TAPS;
    // The gain each frame needs so that its neighbourhood's true peak fits.
    std::vector<double> need(n, 1.0);
    for (int ch = 0; ch < c.channels; ++ch) {
        auto at = [&](long i) -> double {
            return i < 0 || i >= long(n) ? 0.0 : c.pcm[size_t(i) * size_t(c.channels) + size_t(ch)];
        };
        for (long i = 0; i < long(n); ++i) {
            double pk = std::fabs(at(i));
            for (int ph = 1; ph < 4; ++ph) {
                double y = 0;
                for (int t = 0; t < T; ++t) y += os.h[ph][t] * at(i - (t - T / 2));
                pk = std::max(pk, std::fabs(y));
            }
            // The lowest value over all channels wins, so both sides get the same gain and the
            // stereo image does not shift. With a ceiling of 0.8, a peak of 1.0 asks for 0.8.
            if (pk > ceil) need[size_t(i)] = std::min(need[size_t(i)], ceil / pk);
        }
    }
    const size_t L = std::max<size_t>(1, size_t(look_s * c.rate));
    // Minimum over [i − L, i + L], then a release, then a box average of L.
    std::vector<double> m(n, 1.0);
    {
        // Queue of frame indices whose needs rise from front to back, so the front is the window's
        // minimum. Each index enters once, which keeps the pass linear. With L = 3, a need of 0.5
        // at frame 100 sets frames 97 to 103 to 0.5.
        std::vector<size_t> dq(n + 1);
        size_t a = 0, b = 0;
        size_t j = 0;
        for (size_t i = 0; i < n; ++i) {
            while (j < n && j <= i + L) {
                while (b > a && need[dq[b - 1]] >= need[j]) --b;
                dq[b++] = j++;
            }
            while (dq[a] + L < i) ++a;
            m[i] = need[dq[a]];
        }
    }
    // Share of the remaining gap closed per frame; after release_s seconds about 63% of it is
    // gone.
    const double rel = 1.0 - std::exp(-1.0 / (release_s * c.rate));
    double env = 1.0;
    for (size_t i = 0; i < n; ++i) {
        // Drops at once to a lower gain and climbs back gradually.
        env = m[i] < env ? m[i] : env + (m[i] - env) * rel;
        m[i] = env;
    }
    // Backward pass so the gain falls before a peak as smoothly as it rises after.
    const double att = 1.0 - std::exp(-1.0 / (double(L) / 3.0));
    env = 1.0;
    // Counts down from n - 1 to 0; testing before the decrement keeps the unsigned index from
    // wrapping.
    for (size_t i = n; i-- > 0;) {
        env = m[i] < env ? m[i] : env + (m[i] - env) * att;
        m[i] = std::min(m[i], env);
    }
    for (size_t i = 0; i < n; ++i)
        for (int ch = 0; ch < c.channels; ++ch) c.pcm[i * size_t(c.channels) + size_t(ch)] = float(c.pcm[i * size_t(c.channels) + size_t(ch)] * m[i]);
}

}  // namespace audio
