// sound_sheets.cpp — the listening sheets: a waveform and a spectrogram of
// every tune, song and effect the build made, with its measures, for a
// person checking the audio by eye.
//
// Waveform: the min–max of each column in the text colour, the places that
// touch full scale in red, the DC level as a gold line when it strays.
// Spectrogram: frequency upwards on a logarithmic scale (30 Hz–16 kHz),
// level from dark (−110 dB) through fire to pale gold (−20 dB and up).
#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/files.h"
#include "platform/mixer.h"
#include "sheets.h"
#include "ui/screen_fit.h"
#include "ui/ui.h"

namespace gallery {

using namespace ui;

namespace {

// Decodes audio clips, paints them into pixel buffers and stacks these on two PNG sheets. sounds()
// builds one interface tree for music and one for effects; file_block() adds a block per clip, has
// waveform() and spectrogram() paint RGBA arrays and hands them to the renderer as textures.
// fft(), mono() and heat() serve the painters. A clip that fails to load leaves a red line on its
// sheet and an entry in the shared notes, and turns the result false without stopping the rest.
constexpr int MARGIN = 24;

struct Rgb { uint8_t r, g, b; };

// Mixes linearly between seven stops: 0.25 scales to 1.5, halfway between stops 1 and 2, so red is
// (90 + 160) / 2 = 125. Input outside 0..1 takes an end colour.
Rgb heat(double k) {
    // Background → ember → fire → gold → pale gold.
    static const Rgb STOPS[] = {{0x1b, 0x14, 0x16}, {0x5a, 0x1a, 0x2a}, {0xa0, 0x30, 0x1c},
                                {0xff, 0x5a, 0x1f}, {0xff, 0x8a, 0x2a}, {0xf2, 0xcf, 0x4a}, {0xff, 0xf0, 0xa8}};
    k = std::clamp(k, 0.0, 1.0) * 6.0;
    // At k = 6 the index stays 5 and f becomes 1, which gives the last stop without reading past
    // the table.
    int i = std::min(5, int(k));
    double f = k - i;
    auto mix = [f](uint8_t a, uint8_t b) { return uint8_t(a + (b - a) * f); };
    return {mix(STOPS[i].r, STOPS[i + 1].r), mix(STOPS[i].g, STOPS[i + 1].g), mix(STOPS[i].b, STOPS[i + 1].b)};
}

// In-place radix-2 transform: reorders by bit-reversed index, then merges blocks of 2, 4, 8 up to
// n. The length must be a power of two. Nothing is divided by n, so the caller normalises.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        // j counts up with its carry running from the top bit down: 4, 2, 6, 1, 5, 3, 7 for n = 8.
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        double ang = -2 * 3.14159265358979 / double(len);
        std::complex<double> wl(std::cos(ang), std::sin(ang));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (size_t j = 0; j < len / 2; ++j) {
                auto u = a[i + j], v = a[i + j + len / 2] * w;
                a[i + j] = u + v;
                a[i + j + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

double mono(const plat::Clip& c, size_t i) {
    double s = 0;
    for (int ch = 0; ch < c.channels; ++ch) s += c.pcm[i * size_t(c.channels) + size_t(ch)];
    return s / c.channels;
}

std::vector<uint8_t> waveform(const plat::Clip& c, int w, int h, bool& clipped) {
    std::vector<uint8_t> px(size_t(w * h) * 4, 0);
    auto put = [&](int x, int y, Rgb col) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        uint8_t* p = &px[size_t(y * w + x) * 4];
        p[0] = col.r, p[1] = col.g, p[2] = col.b, p[3] = 255;
    };
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) put(x, y, {0x2a, 0x1e, 0x1c});
    const size_t n = c.frames();
    double dc = 0;
    for (size_t i = 0; i < n; ++i) dc += mono(c, i);
    dc = n ? dc / double(n) : 0;
    clipped = false;
    for (int x = 0; x < w; ++x) {
        // b is at least a + 1, so a clip with fewer frames than columns still gives each column a
        // frame to show.
        size_t a = size_t(double(x) / w * n), b = std::max(a + 1, size_t(double(x + 1) / w * n));
        // Starting both at 0 ties the bar to the zero line even where the samples all lie on one
        // side.
        double lo = 0, hi = 0;
        bool full = false;
        for (size_t i = a; i < b && i < n; ++i)
            for (int ch = 0; ch < c.channels; ++ch) {
                double v = c.pcm[i * size_t(c.channels) + size_t(ch)];
                lo = std::min(lo, v);
                hi = std::max(hi, v);
                // Channels are tested one by one, since the average from mono() could hide a
                // single channel at full scale.
                full = full || std::fabs(v) >= 0.99;
            }
        clipped = clipped || full;
        // +1 is row 0 and −1 is row h - 1: with h = 60 a peak of 0.5 lands on row 14. Samples
        // beyond ±1 give rows off the image, which put() drops.
        int y0 = int((1 - hi) * 0.5 * (h - 1)), y1 = int((1 - lo) * 0.5 * (h - 1));
        for (int y = y0; y <= y1; ++y) put(x, y, full ? Rgb{0xe0, 0x52, 0x3a} : Rgb{0xf4, 0xea, 0xd5});
        put(x, h / 2, {0x7a, 0x52, 0x30});
        if (std::fabs(dc) > 0.002) put(x, int((1 - dc) * 0.5 * (h - 1)), {0xf2, 0xcf, 0x4a});
    }
    return px;
}

std::vector<uint8_t> spectrogram(const plat::Clip& c, int w, int h) {
    std::vector<uint8_t> px(size_t(w * h) * 4, 255);
    const size_t n = c.frames();
    // The short window places an attack better in time, the long one separates pitches: at 44100
    // Hz the bins lie about 86 Hz or 21.5 Hz apart. Both sizes suit fft().
    const size_t N = c.seconds() < 2.0 ? 512 : 2048;
    std::vector<double> win(N);
    double wsum = 0;
    for (size_t i = 0; i < N; ++i) wsum += win[i] = 0.5 - 0.5 * std::cos(2 * 3.14159265358979 * double(i) / double(N - 1));
    const double fmin = 30, fmax = 16000;
    std::vector<std::complex<double>> a(N);
    for (int x = 0; x < w; ++x) {
        long mid = long(double(x + 0.5) / w * double(n));
        for (size_t i = 0; i < N; ++i) {
            long at = mid - long(N / 2) + long(i);
            // Frames before the start or past the end count as silence, so edge columns need no
            // shorter window.
            a[i] = at >= 0 && at < long(n) ? mono(c, size_t(at)) * win[i] : 0.0;
        }
        fft(a);
        for (int y = 0; y < h; ++y) {
            // Each pixel row spans a band; its loudest bin shows.
            double f0 = fmin * std::pow(fmax / fmin, double(h - 1 - y) / h), f1 = fmin * std::pow(fmax / fmin, double(h - y) / h);
            // Low rows are narrower than a bin. With 2048 points at 44100 Hz and h = 120 the
            // bottom row spans 30 to 31.6 Hz, both in bin 1; b1 = 2 makes it read that bin instead
            // of nothing.
            size_t b0 = size_t(f0 * double(N) / c.rate), b1 = std::max(b0 + 1, size_t(f1 * double(N) / c.rate));
            double m = 0;
            for (size_t b = b0; b < b1 && b < N / 2; ++b) m = std::max(m, std::abs(a[b]));
            // A full-scale sine centred on a bin gives m = wsum / 2, hence 0 dB. The 1e-9 floor
            // keeps the logarithm finite in silence, at −180 dB.
            double db = 20 * std::log10(std::max(1e-9, 2 * m / wsum));
            Rgb col = heat((db + 110) / 90);
            uint8_t* p = &px[size_t(y * w + x) * 4];
            p[0] = col.r, p[1] = col.g, p[2] = col.b, p[3] = 255;
        }
    }
    return px;
}

std::string num(double v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    std::replace(s.begin(), s.end(), '.', ',');
    if (!s.empty() && s[0] == '-') s = "−" + s.substr(1);
    return s;
}

double peak_db(const plat::Clip& c) {
    double p = 0;
    for (float v : c.pcm) p = std::max(p, double(std::fabs(v)));
    // Silence has no finite level, so −200 stands in for it.
    return p > 0 ? 20 * std::log10(p) : -200;
}

// One file: its name and figures, the waveform, the spectrogram.
bool file_block(Sheets& s, Element* parent, const std::string& name, const std::string& path, int w, int wave_h, int spec_h) {
    auto bytes = plat::read_bytes(path);
    auto clip = bytes ? plat::decode_ogg(*bytes) : nullptr;
    auto* col = parent->make<Column>(3);
    if (!clip) {
        col->add(UI::text(name + " — нет файла", 18, UI::BAD));
        s.notes.push_back("missing or unreadable: " + path);
        return false;
    }
    bool clipped = false;
    auto wave = waveform(*clip, w, wave_h, clipped);
    auto sgram = spectrogram(*clip, w, spec_h);
    std::string info = num(clip->seconds(), clip->seconds() < 10 ? 2 : 1) + " с, пик " + num(peak_db(*clip), 1) + " дБ";
    col->add(UI::text(name, 18, clipped ? UI::BAD : UI::TEXT));
    col->add(UI::text(info, 18, clipped ? UI::BAD : UI::DIM));
    if (clipped) s.notes.push_back(name + " touches full scale");
    // The height must belong to the same buffer as the pixels, so the pointer itself selects it.
    for (auto* px : {&wave, &sgram}) {
        auto* img = col->make<ImageBox>();
        int hh = px == &wave ? wave_h : spec_h;
        img->tex = s.r.make_texture(w, hh, px->data());
        img->min_size = {float(w), float(hh)};
        img->stretch = Stretch::fill;
    }
    return true;
}

}  // namespace

bool Sheets::sounds() {
    bool ok = true;
    {
        Root root;
        screen_fit::hook(root);
        auto* m = root.make<Margin>(Edges::all(MARGIN));
        m->set_pos(0, 0);
        auto* col = m->make<Column>(18);
        col->add(UI::text("Музыка: волна и спектр (30 Гц – 16 кГц)", 34, UI::GOLD_T));
        std::vector<std::string> names = plat::list_data("audio/music");
        if (names.empty()) {
            col->add(UI::text("Нет музыки в audio/music", 18, UI::BAD));
            notes.push_back("no music in audio/music");
            ok = false;
        }
        for (const std::string& f : names) {
            if (f.size() < 5 || f.substr(f.size() - 4) != ".ogg") continue;
            // The call stands before "&& ok" so that one failure doesn't skip the files after it.
            // 1152 is the sheet's 1200 less MARGIN on both sides.
            ok = file_block(*this, col, f.substr(0, f.size() - 4), "audio/music/" + f, 1152, 60, 120) && ok;
        }
        ok = save(root, col, 1200, "sound_music.png") && ok;
    }
    {
        Root root;
        screen_fit::hook(root);
        auto* m = root.make<Margin>(Edges::all(MARGIN));
        m->set_pos(0, 0);
        auto* col = m->make<Column>(12);
        col->add(UI::text("Звуки: каждый вариант", 34, UI::GOLD_T));
        std::vector<std::string> names = plat::list_data("audio/sfx");
        std::string last;
        Row* row = nullptr;
        for (const std::string& f : names) {
            if (f.size() < 5 || f.substr(f.size() - 4) != ".ogg") continue;
            std::string stem = f.substr(0, f.size() - 4);
            // Drops the variant suffix: "step_2" gives "step". Without an underscore rfind returns
            // npos and the whole stem is the id.
            std::string id = stem.substr(0, stem.rfind('_'));
            // A new id or a full row starts another row, so variants stay together as long as the
            // list has them side by side. Four blocks take 4 × 276 = 1104 of the 1152 available.
            if (id != last || !row || row->child_count() >= 4) {
                row = col->make<Row>(12);
                last = id;
            }
            ok = file_block(*this, row, stem, "audio/sfx/" + f, 276, 48, 72) && ok;
        }
        ok = save(root, col, 1200, "sound_sfx.png") && ok;
    }
    return ok;
}

}  // namespace gallery
