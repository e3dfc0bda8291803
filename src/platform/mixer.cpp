// mixer.cpp — buses, voices, the limiter and Ogg Vorbis decoding.
//
// The audio side owns the voices' running state (Voice) and touches nothing
// else but fixed arrays and atomics; the main side owns names, decibels,
// decoders and the lifetime of every sample buffer. A buffer the audio side
// may still read is kept in the graveyard until the command that replaced it
// has been seen by render().
#include "platform/mixer.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace plat {

// ============================================================================
// Ogg Vorbis
// ============================================================================
namespace {

// A read cursor over bytes owned elsewhere. The callbacks below keep at within 0..n, so mem_read()
// can subtract it from n without wrapping.
struct Mem {
    const uint8_t* p = nullptr;
    size_t n = 0;
    size_t at = 0;
};

// Follows fread(): the result counts whole items while the cursor moves by bytes. With 10 bytes
// left and size 4, a large request copies 10 bytes and returns 2; at the end it returns 0.
size_t mem_read(void* dst, size_t size, size_t count, void* user) {
    auto* m = static_cast<Mem*>(user);
    if (size == 0) return 0;
    size_t want = size * count;
    size_t left = m->n - m->at;
    size_t got = std::min(want, left);
    std::memcpy(dst, m->p + m->at, got);
    m->at += got;
    return got / size;
}

// A target outside 0..n is refused and leaves the cursor where it was; exactly n is allowed,
// because vorbisfile seeks to the end to learn the size.
int mem_seek(void* user, ogg_int64_t off, int whence) {
    auto* m = static_cast<Mem*>(user);
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(m->at) : int64_t(m->n);
    int64_t to = base + int64_t(off);
    if (to < 0 || to > int64_t(m->n)) return -1;
    m->at = size_t(to);
    return 0;
}

long mem_tell(void* user) { return long(static_cast<Mem*>(user)->at); }

// vf_ keeps a pointer to mem_, and mem_ points into bytes_, so the object must stay at one address
// once open() has run. Callers hold it by unique_ptr, which keeps it in place.
class OggStream final : public StreamSource {
public:
    bool open(std::vector<uint8_t> bytes) {
        bytes_ = std::move(bytes);
        mem_ = {bytes_.data(), bytes_.size(), 0};
        // There is no close callback: the bytes belong to bytes_ and go with the object.
        ov_callbacks cb{mem_read, mem_seek, nullptr, mem_tell};
        if (ov_open_callbacks(&mem_, &vf_, nullptr, 0, cb) != 0) return false;
        // Set before the format checks, so a file that opens but is rejected below is still
        // released by the destructor. When ov_open_callbacks() itself fails there is nothing to
        // clear.
        open_ = true;
        vorbis_info* vi = ov_info(&vf_, -1);
        if (!vi || vi->channels < 1 || vi->channels > 2 || vi->rate < 1000 || vi->rate > 192000) return false;
        rate_ = int(vi->rate);
        ch_ = vi->channels;
        double t = ov_time_total(&vf_, -1);
        // ov_time_total() returns a negative code on failure; that becomes 0, which StreamSource
        // defines as unknown.
        len_ = t > 0 ? t : 0.0;
        return true;
    }
    ~OggStream() override {
        if (open_) ov_clear(&vf_);
    }
    int rate() const override { return rate_; }
    int channels() const override { return ch_; }
    double length() const override { return len_; }
    // Loops because ov_read_float() may hand back fewer frames than asked for. ended_ stays set,
    // so frames gathered before the end are returned now and later calls return 0.
    int read(float* out, int frames) override {
        int done = 0;
        // Counted per call: 63 holes are read past, and the 64th falls through to the end case, so
        // a badly damaged file cannot hold the main thread here.
        int holes = 0;
        while (done < frames && !ended_) {
            float** pcm = nullptr;
            int link = 0;
            long n = ov_read_float(&vf_, &pcm, frames - done, &link);
            if (n == OV_HOLE && ++holes < 64) continue;  // damaged pages: read on past them
            if (n <= 0) {
                ended_ = true;
                break;
            }
            vorbis_info* vi = ov_info(&vf_, link);
            // The frames just decoded are dropped, because the caller sized its buffer and set its
            // resampling step from the first link's channels and rate.
            if (!vi || vi->channels != ch_ || int(vi->rate) != rate_) {
                ended_ = true;  // a chained file that changes shape: stop where it changes
                break;
            }
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < ch_; ++c) {
                    float v = pcm[c][i];
                    // Vorbis gives one array per channel; this interleaves them. In stereo with
                    // done 100, i 5 and c 1, the sample lands at 105 * 2 + 1 = 211. The finite
                    // test is needed because clamp would let a NaN through.
                    out[size_t(done + i) * size_t(ch_) + size_t(c)] = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
                }
            done += int(n);
        }
        return done;
    }

private:
    std::vector<uint8_t> bytes_;
    Mem mem_;
    OggVorbis_File vf_{};
    bool open_ = false;
    bool ended_ = false;
    int rate_ = 48000;
    int ch_ = 1;
    double len_ = 0.0;
};

class ClipStream final : public StreamSource {
public:
    // Shares ownership, so the samples outlive the caller's own pointer. clip_stream() has already
    // ruled out null and odd channel counts.
    explicit ClipStream(std::shared_ptr<const Clip> c) : c_(std::move(c)) {}
    int rate() const override { return c_->rate; }
    int channels() const override { return c_->channels; }
    double length() const override { return c_->seconds(); }
    int read(float* out, int frames) override {
        // at_ advances by at most what is left, so this cannot wrap; at the end n is 0, which is
        // the end signal.
        size_t left = c_->frames() - at_;
        size_t n = std::min(left, size_t(std::max(0, frames)));
        std::memcpy(out, c_->pcm.data() + at_ * size_t(c_->channels), n * size_t(c_->channels) * sizeof(float));
        at_ += n;
        return int(n);
    }

private:
    std::shared_ptr<const Clip> c_;
    size_t at_ = 0;
};

}  // namespace

std::unique_ptr<StreamSource> open_ogg_stream(std::vector<uint8_t> bytes) {
    auto s = std::make_unique<OggStream>();
    if (!s->open(std::move(bytes))) return nullptr;
    return s;
}

std::unique_ptr<StreamSource> clip_stream(std::shared_ptr<const Clip> clip) {
    if (!clip || clip->channels < 1 || clip->channels > 2) return nullptr;
    return std::make_unique<ClipStream>(std::move(clip));
}

// Runs the streaming decoder to its end, so the same limits on channels and rate and the same
// sample clamping apply. A stream that opens but yields no frames gives an empty clip, not null.
std::shared_ptr<const Clip> decode_ogg(const std::vector<uint8_t>& bytes) {
    auto s = open_ogg_stream(bytes);
    if (!s) return nullptr;
    auto c = std::make_shared<Clip>();
    c->rate = s->rate();
    c->channels = s->channels();
    // Only a reservation: the extra frame covers the fraction lost in truncation, and the insert
    // below still grows the buffer when the length is unknown or short.
    if (s->length() > 0) c->pcm.reserve(size_t(s->length() * c->rate + 1) * size_t(c->channels));
    std::vector<float> chunk(4096 * size_t(c->channels));
    for (;;) {
        int n = s->read(chunk.data(), 4096);
        if (n <= 0) break;
        c->pcm.insert(c->pcm.end(), chunk.begin(), chunk.begin() + long(n) * c->channels);
    }
    return c;
}

// ============================================================================
// Shared state
// ============================================================================

// A stream's decoded frames on their way to the audio side: the main thread
// writes, render() reads; each side moves only its own index.
struct StreamRing {
    // A power of two, so that & (CAP - 1) can take the place of a modulo on the running indices.
    static constexpr size_t CAP = size_t(1) << 17;  // frames: 2.7 s at 48 kHz
    std::unique_ptr<StreamSource> src;
    int ch = 1;
    int rate = 48000;
    std::vector<float> buf;
    // Both count frames since the start and are not wrapped to the buffer. w - r is therefore the
    // number of frames waiting: 0 means empty and CAP means full, with no ambiguity between them.
    std::atomic<uint64_t> w{0}, r{0};
    std::atomic<bool> eof{false};

    // Main thread only. Decodes until the ring is full or the source ends, publishing each run as
    // soon as it is written so that render() can use it while the rest is decoded.
    void fill() {
        if (eof.load(std::memory_order_relaxed) || !src) return;
        uint64_t ww = w.load(std::memory_order_relaxed);
        for (;;) {
            // Acquire pairs with the release store of r in voice_block(): the space seen here
            // holds frames the audio side has finished copying.
            uint64_t rr = r.load(std::memory_order_acquire);
            size_t space = CAP - size_t(ww - rr);
            if (space == 0) break;
            size_t at = size_t(ww & (CAP - 1));
            // A run stops at the end of the buffer because read() needs contiguous memory. At
            // index 131000 it is at most 72 frames, and the next turn goes on from index 0.
            size_t run = std::min({space, CAP - at, size_t(8192)});
            int got = src->read(buf.data() + at * size_t(ch), int(run));
            if (got <= 0) {
                // Must come after the last store to w, so that whoever sees eof also sees the
                // final w.
                eof.store(true, std::memory_order_release);
                break;
            }
            ww += uint64_t(got);
            w.store(ww, std::memory_order_release);
        }
    }
};

// What a voice plays: a clip's samples, or a stream's ring.
struct Source {
    // Plain pointers that own nothing: the Player holds the clip or ring while it is current, and
    // the graveyard holds it afterwards. frames counts for clips only; with a ring the end comes
    // from its w.
    const float* data = nullptr;
    uint64_t frames = 0;
    StreamRing* ring = nullptr;
    int ch = 1;
    int rate = 48000;
};

namespace {

struct Cmd {
    enum Op : uint8_t { START, STOP } op = START;
    int slot = 0;
    // Tells one start on a slot from the next. A STOP whose gen no longer matches the running
    // voice is ignored, so a late stop cannot silence a newer sound.
    uint32_t gen = 0;
    // Numbers rise across all slots, so one value in processed tells the main side how far the
    // audio side has come.
    uint64_t seq = 0;
    Source src;
};

// Per voice, written by one side and read by the other.
struct SlotShared {
    std::atomic<float> gain{0.0f};
    std::atomic<float> pitch{1.0f};
    std::atomic<int> bus{0};
    // The gen of the last voice here that ended, was stopped or was replaced; Player::playing()
    // compares it with its own.
    std::atomic<uint32_t> done_gen{0};
    // Says which start pos belongs to. It is stored after pos with release, so a reader who finds
    // its own gen here does not get a position from an earlier sound.
    std::atomic<uint32_t> pos_gen{0};
    std::atomic<uint64_t> pos{0};
};

// A voice's running state: audio side only.
struct Voice {
    bool on = false;
    bool primed = false;
    bool stopping = false;
    uint32_t gen = 0;
    Source src;
    uint64_t next = 0;      // next source frame to pull
    // Leaves out the zero frames fed in after the end. voice_block() needs the difference to know
    // when the last real frame has been passed.
    uint64_t pulled = 0;    // real frames pulled
    uint64_t consumed = 0;  // frames passed: the index of h[1]
    double frac = 0.0;
    // Four neighbouring stereo frames. Output is interpolated between h[1] and h[2] at frac, with
    // h[0] and h[3] shaping the slopes.
    float h[4][2]{};
    float g = 0.0f;
};

struct BusShared {
    std::atomic<float> gain{1.0f};
};

// A cubic through x0 at t = 0 and x1 at t = 1. The slope at x0 is half of x1 - xm1, taken from its
// neighbours, so successive segments join without a corner.
inline float hermite(float xm1, float x0, float x1, float x2, float t) {
    const float c1 = 0.5f * (x1 - xm1);
    const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
    const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
    return ((c3 * t + c2) * t + c1) * t + x0;
}

}  // namespace

struct Mixer::Impl {
    static constexpr size_t QUEUE = 4096;
    static constexpr int LOOK = 48;         // limiter look-ahead, frames
    static constexpr int MINW = 2 * LOOK;   // its minimum window
    static constexpr int RING = 128;        // ≥ MINW + 1, a power of two

    // ---- both sides ----
    std::atomic<int> rate{48000};
    std::array<Cmd, QUEUE> queue{};
    std::atomic<uint64_t> q_head{0}, q_tail{0};  // consumer, producer
    // Number of the last command whose effects are complete, including the fade of a stopped
    // voice. pump() frees graves up to it.
    std::atomic<uint64_t> processed{0};
    std::atomic<bool> limit_on{false};
    std::atomic<int> playing{0};
    std::array<SlotShared, MAX_VOICES> slots;
    std::array<BusShared, MAX_BUSES> bus_gain;

    // ---- main side ----
    uint64_t seq = 0;
    std::vector<std::string> names{"Master"};
    std::array<double, MAX_BUSES> db{};
    std::array<bool, MAX_BUSES> mute{};
    std::array<bool, MAX_VOICES> taken{};
    // Kept per slot and not reset when a player goes, so a new player on a reused slot cannot
    // mistake the old voice's done_gen or pos_gen for its own. 0 means not started.
    std::array<uint32_t, MAX_VOICES> gens{};
    std::vector<StreamRing*> rings;
    struct Grave {
        // The entry may be freed once processed reaches this number; UINT64_MAX keeps it until the
        // mixer goes.
        uint64_t seq;
        std::shared_ptr<const Clip> clip;
        std::unique_ptr<StreamRing> ring;
    };
    std::vector<Grave> graves;

    // ---- audio side ----
    std::array<Voice, MAX_VOICES> voices{};
    // The gain each bus reached at the end of the last block, from which the next ramp starts.
    std::array<float, MAX_BUSES> bus_cur{};
    float buses[MAX_BUSES][BLOCK * 2]{};
    // limiter
    float dl[RING][2]{};   // delay line
    int64_t dq_idx[RING]{};  // sliding minimum of the needed gain: frame numbers
    float dq_val[RING]{};    // and their gains
    int64_t dq_a = 0, dq_b = 0;
    float env = 1.0f;
    float box[RING]{};
    // Must equal the sum of the last LOOK entries of box, which the constructor sets to 1.
    double box_sum = LOOK;
    int64_t frame_no = 0;

    Impl() {
        for (int b = 0; b < MAX_BUSES; ++b) bus_cur[size_t(b)] = 1.0f;
        for (float& v : box) v = 1.0f;
    }

    // Main thread only, as the single producer. The entry is written before q_tail is released, so
    // drain() cannot see a half-written command. A full queue returns false and the caller must
    // deal with the loss.
    bool push(const Cmd& c) {
        uint64_t t = q_tail.load(std::memory_order_relaxed);
        if (t - q_head.load(std::memory_order_acquire) >= QUEUE) return false;
        queue[t % QUEUE] = c;
        q_tail.store(t + 1, std::memory_order_release);
        return true;
    }

    // ---- audio side ----
    // Takes the waiting commands; returns the last one's number (0: none).
    uint64_t drain() {
        uint64_t h = q_head.load(std::memory_order_relaxed);
        uint64_t t = q_tail.load(std::memory_order_acquire);
        uint64_t last = 0;
        for (; h != t; ++h) {
            const Cmd& c = queue[h % QUEUE];
            Voice& v = voices[size_t(c.slot)];
            SlotShared& s = slots[size_t(c.slot)];
            if (c.op == Cmd::START) {
                // The replaced voice will not reach finish(), so its end is reported here.
                if (v.on) s.done_gen.store(v.gen, std::memory_order_release);
                v = Voice{};
                v.on = true;
                v.gen = c.gen;
                v.src = c.src;
                // Starts at its level instead of ramping up from silence, which would soften the
                // attack of short sounds.
                v.g = s.gain.load(std::memory_order_relaxed);
            } else if (v.on && v.gen == c.gen) {
                v.stopping = true;  // faded out over the next block, then off
            }
            last = c.seq;
        }
        // Released only after the commands have been copied out, since push() may reuse their
        // entries from here on.
        q_head.store(h, std::memory_order_release);
        return last;
    }

    void finish(int i) {
        Voice& v = voices[size_t(i)];
        v.on = false;
        slots[size_t(i)].done_gen.store(v.gen, std::memory_order_release);
    }

    // Mixes n frames of one voice into its bus. Pitch and bus are read once and hold for the whole
    // block; the gain moves in a straight line from the last block's value to the new target.
    void voice_block(int i, int n, int out_rate) {
        Voice& v = voices[size_t(i)];
        SlotShared& s = slots[size_t(i)];
        int b = std::clamp(s.bus.load(std::memory_order_relaxed), 0, MAX_BUSES - 1);
        float* out = buses[b];
        // Source frames per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz output steps
        // 0.91875.
        double step = double(s.pitch.load(std::memory_order_relaxed)) * v.src.rate / double(out_rate);
        step = std::clamp(step, 0.01, 8.0);

        // A stream plays only what is decoded; short of it, it waits
        // (silent, its position held) until the main thread catches up.
        uint64_t avail_end = v.src.frames;
        bool src_done_possible = true;
        if (v.src.ring) {
            // Read before w. In the other order, frames published between the two loads could be
            // missed while eof is already seen, and the stream would end early.
            bool eof = v.src.ring->eof.load(std::memory_order_acquire);
            avail_end = v.src.ring->w.load(std::memory_order_acquire);
            // The most this block can pull: 256 frames at step 0.91875 need 235 + 8 = 243. The 8
            // covers the three priming frames and the rounding of the step.
            uint64_t need = uint64_t(double(n) * step) + 8;
            if (!eof && avail_end - v.next < need) {
                // A starved voice that is stopping has nothing to fade, and leaving it on would
                // keep it reading a ring the main side is about to free.
                if (v.stopping) finish(i);
                return;
            }
            src_done_possible = eof;
        }
        const int ch = v.src.ch;
        auto pull = [&](float* f) {
            if (v.next < avail_end) {
                const float* p;
                if (v.src.ring) {
                    p = v.src.ring->buf.data() + size_t(v.next & (StreamRing::CAP - 1)) * size_t(ch);
                } else {
                    p = v.src.data + size_t(v.next) * size_t(ch);
                }
                f[0] = p[0];
                f[1] = ch > 1 ? p[1] : p[0];
                ++v.next;
                ++v.pulled;
            } else {
                // Past the end the curve runs into silence. These frames are not added to pulled.
                f[0] = f[1] = 0.0f;
            }
        };
        if (!v.primed) {
            // Nothing precedes the first frame, so silence stands in for it and frame 0 goes to
            // h[1], where playback begins.
            v.h[0][0] = v.h[0][1] = 0.0f;
            pull(v.h[1]);
            pull(v.h[2]);
            pull(v.h[3]);
            v.primed = true;
        }
        float target = v.stopping ? 0.0f : s.gain.load(std::memory_order_relaxed);
        float g = v.g;
        const float dg = (target - g) / float(n);
        bool ended = false;
        for (int k = 0; k < n; ++k) {
            const float t = float(v.frac);
            const float l = hermite(v.h[0][0], v.h[1][0], v.h[2][0], v.h[3][0], t);
            const float r = hermite(v.h[0][1], v.h[1][1], v.h[2][1], v.h[3][1], t);
            g += dg;
            out[2 * k] += l * g;
            out[2 * k + 1] += r * g;
            v.frac += step;
            while (v.frac >= 1.0) {
                v.frac -= 1.0;
                std::memcpy(v.h[0], v.h[1], sizeof(float) * 6);
                pull(v.h[3]);
                ++v.consumed;
            }
            // Having pulled everything is not enough: a 3-frame clip is fully pulled by priming,
            // with consumed 0 and pulled 3, and must still be heard. It ends once consumed reaches
            // 3.
            if (src_done_possible && v.next >= avail_end && v.consumed >= v.pulled) {
                ended = true;
                break;
            }
        }
        // Set to the exact target so the rounding of the added steps does not carry into later
        // blocks.
        v.g = target;
        // Hands the frames back to fill(), which may overwrite them, so it comes after the last
        // pull().
        if (v.src.ring) v.src.ring->r.store(v.next, std::memory_order_release);
        s.pos.store(std::min(v.consumed, v.pulled), std::memory_order_relaxed);
        s.pos_gen.store(v.gen, std::memory_order_release);
        if (ended || v.stopping) finish(i);
    }

    // Look-ahead peak limiter: the gain each frame needs is known LOOK
    // frames before that frame leaves; a sliding minimum, a release and a
    // box average of LOOK frames keep the gain smooth and never above what
    // any frame inside the window needs.
    void limit(float* x, int n, int out_rate) {
        // The share of the gap recovered per frame, for a time constant of 80 ms: about 1/3840 at
        // 48000 Hz.
        const float rel = 1.0f - std::exp(-1.0f / (0.08f * float(out_rate)));
        constexpr int64_t M = RING - 1;
        for (int k = 0; k < n; ++k) {
            const int64_t f = frame_no++;
            const size_t at = size_t(f & M);
            const float peak = std::max(std::fabs(x[2 * k]), std::fabs(x[2 * k + 1]));
            // A peak of 1.954 needs a gain of 0.5 to come down to the ceiling of 0.977.
            const float need = peak > CEILING ? CEILING / peak : 1.0f;
            while (dq_b != dq_a && dq_val[size_t((dq_b - 1) & M)] >= need) --dq_b;
            // Entries with an equal or higher gain were just dropped from the back, as this frame
            // outlasts them in the window. Gains therefore rise from front to back and the front
            // is the minimum.
            dq_idx[size_t(dq_b & M)] = f;
            dq_val[size_t(dq_b & M)] = need;
            ++dq_b;
            while (dq_idx[size_t(dq_a & M)] <= f - MINW) ++dq_a;
            const float m = dq_val[size_t(dq_a & M)];
            // Drops at once and recovers slowly. Either way env does not exceed m, which is what
            // lets the average below respect the ceiling.
            env = m < env ? m : env + (m - env) * rel;
            // Adds the newest entry and removes the one LOOK frames old. The mask also works for
            // negative numbers: at frame 0 the old index is -48 & 127 = 80, which holds the
            // initial 1.
            box_sum += double(env) - double(box[size_t((f - LOOK) & M)]);
            box[at] = env;
            if ((f & 0xffff) == 0) {
                // The running sum drifts by rounding over hours; settle it now and then.
                double sum = 0;
                for (int64_t j = 0; j < LOOK; ++j) sum += double(box[size_t((f - j) & M)]);
                box_sum = sum;
            }
            const float gain = std::min(1.0f, float(box_sum / LOOK));
            // The frame leaving now came in 48 frames ago. Each env in the average was taken after
            // it arrived and within MINW frames of it, so none is above the gain it needs. The
            // cost is a delay of 48 frames, 1 ms at 48000 Hz.
            const size_t d = size_t((f - LOOK) & M);
            const float dl0 = dl[d][0], dl1 = dl[d][1];
            dl[at][0] = x[2 * k];
            dl[at][1] = x[2 * k + 1];
            x[2 * k] = dl0 * gain;
            x[2 * k + 1] = dl1 * gain;
        }
    }

    // Voices go to their buses first, then buses 1 and up are added to bus 0, and the master gain
    // is applied to the sum. The limiter comes last so that it sees the final level.
    void block(float* master, int n, int out_rate) {
        const int nb = MAX_BUSES;
        for (int b = 0; b < nb; ++b) std::memset(buses[b], 0, sizeof(float) * size_t(2 * n));
        int count = 0;
        for (int i = 0; i < MAX_VOICES; ++i)
            if (voices[size_t(i)].on) {
                voice_block(i, n, out_rate);
                ++count;
            }
        // Counts voices that were on when the block began, including streams waiting for data.
        playing.store(count, std::memory_order_relaxed);
        std::memcpy(master, buses[0], sizeof(float) * size_t(2 * n));
        for (int b = 1; b < nb; ++b) {
            const float target = bus_gain[size_t(b)].gain.load(std::memory_order_relaxed);
            float g = bus_cur[size_t(b)];
            // Skipped only when silent at both ends of the ramp, so a bus being muted still gets
            // its fade.
            if (g == 0.0f && target == 0.0f) continue;
            const float dg = (target - g) / float(n);
            for (int k = 0; k < n; ++k) {
                g += dg;
                master[2 * k] += buses[b][2 * k] * g;
                master[2 * k + 1] += buses[b][2 * k + 1] * g;
            }
            bus_cur[size_t(b)] = target;
        }
        {
            const float target = bus_gain[0].gain.load(std::memory_order_relaxed);
            float g = bus_cur[0];
            const float dg = (target - g) / float(n);
            for (int k = 0; k < 2 * n; k += 2) {
                g += dg;
                master[k] *= g;
                master[k + 1] *= g;
            }
            bus_cur[0] = target;
        }
        if (limit_on.load(std::memory_order_relaxed)) limit(master, n, out_rate);
        for (int k = 0; k < 2 * n; ++k) {
            float v = master[k];
            // The last guard when the limiter is off, and against non-finite samples in either
            // case.
            master[k] = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        }
    }

    void apply_bus(int b) {
        // Only mute gives a gain of exactly 0. The lowest level, -120 dB, still gives 0.000001, so
        // block() does not skip such a bus.
        bus_gain[size_t(b)].gain.store(mute[size_t(b)] ? 0.0f : float(db_to_gain(db[size_t(b)])),
                                       std::memory_order_relaxed);
    }
};

// ============================================================================
// Mixer
// ============================================================================

Mixer::Mixer(int rate) : m_(std::make_unique<Impl>()) { set_rate(rate); }
Mixer::~Mixer() = default;

// The lower bound keeps the divisions by the rate in voice_block() and limit() away from zero.
void Mixer::set_rate(int rate) { m_->rate.store(std::clamp(rate, 8000, 192000)); }
int Mixer::rate() const { return m_->rate.load(); }

int Mixer::bus(const std::string& name) const {
    for (size_t i = 0; i < m_->names.size(); ++i)
        if (m_->names[i] == name) return int(i);
    return -1;
}

int Mixer::add_bus(const std::string& name) {
    int b = bus(name);
    if (b >= 0) return b;
    if (int(m_->names.size()) >= MAX_BUSES) return -1;
    m_->names.push_back(name);
    b = int(m_->names.size()) - 1;
    m_->db[size_t(b)] = 0.0;
    m_->mute[size_t(b)] = false;
    m_->apply_bus(b);
    return b;
}

int Mixer::bus_count() const { return int(m_->names.size()); }
// The reference points into names, so it holds only until add_bus() adds another bus.
const std::string& Mixer::bus_name(int b) const {
    static const std::string none;
    return b >= 0 && b < bus_count() ? m_->names[size_t(b)] : none;
}

void Mixer::set_bus_db(int b, double db) {
    if (b < 0 || b >= bus_count()) return;
    m_->db[size_t(b)] = std::isfinite(db) ? std::clamp(db, -120.0, 24.0) : 0.0;
    m_->apply_bus(b);
}
double Mixer::bus_db(int b) const { return b >= 0 && b < bus_count() ? m_->db[size_t(b)] : 0.0; }
void Mixer::set_bus_mute(int b, bool on) {
    if (b < 0 || b >= bus_count()) return;
    m_->mute[size_t(b)] = on;
    m_->apply_bus(b);
}
bool Mixer::bus_mute(int b) const { return b >= 0 && b < bus_count() && m_->mute[size_t(b)]; }
void Mixer::set_limiter(bool on) { m_->limit_on.store(on); }
bool Mixer::limiter() const { return m_->limit_on.load(); }

void Mixer::render(float* out, int frames, int channels) {
    Impl& m = *m_;
    if (!out || frames <= 0 || channels <= 0) return;
    // Commands are taken once per call, so a start or stop sent during a long render() waits for
    // the next one.
    const uint64_t taken = m.drain();
    const int rate = m.rate.load(std::memory_order_relaxed);
    float master[BLOCK * 2];
    int done = 0;
    while (done < frames) {
        const int n = std::min(BLOCK, frames - done);
        m.block(master, n, rate);
        float* o = out + size_t(done) * size_t(channels);
        if (channels == 1) {
            for (int k = 0; k < n; ++k) o[k] = 0.5f * (master[2 * k] + master[2 * k + 1]);
        } else {
            for (int k = 0; k < n; ++k) {
                o[size_t(k) * size_t(channels)] = master[2 * k];
                o[size_t(k) * size_t(channels) + 1] = master[2 * k + 1];
                for (int c = 2; c < channels; ++c) o[size_t(k) * size_t(channels) + size_t(c)] = 0.0f;
            }
        }
        done += n;
    }
    // A stopped voice still reads its samples while it fades out in the
    // first block above; only now may the main side free them.
    if (taken) m.processed.store(taken, std::memory_order_release);
}

void Mixer::pump() {
    Impl& m = *m_;
    for (StreamRing* r : m.rings) r->fill();
    const uint64_t seen = m.processed.load(std::memory_order_acquire);
    // Buffers are freed here, on the main thread, which keeps deallocation out of render().
    m.graves.erase(std::remove_if(m.graves.begin(), m.graves.end(), [seen](const Impl::Grave& g) { return g.seq <= seen; }),
                   m.graves.end());
}

int Mixer::voices_playing() const { return m_->playing.load(); }

// ============================================================================
// Player
// ============================================================================

Player::Player(Mixer& mixer, int bus) : mixer_(mixer) {
    Mixer::Impl& m = mixer_.impl();
    // An unknown bus falls to the nearest valid index; -1 from Mixer::bus() becomes the master.
    bus_ = std::clamp(bus, 0, mixer_.bus_count() - 1);
    for (int i = 0; i < Mixer::MAX_VOICES; ++i)
        if (!m.taken[size_t(i)]) {
            m.taken[size_t(i)] = true;
            slot_ = i;
            break;
        }
    if (slot_ >= 0) {
        m.slots[size_t(slot_)].bus.store(bus_);
        m.slots[size_t(slot_)].gain.store(1.0f);
        m.slots[size_t(slot_)].pitch.store(1.0f);
    }
}

// Uses the mixer, so the mixer must outlive its players. The slot is given back last, after the
// stop is queued and the source is in the graveyard.
Player::~Player() {
    stop();
    retire();
    if (slot_ >= 0) mixer_.impl().taken[size_t(slot_)] = false;
}

// Call after stop(): m.seq is then at least the number of that stop, so the source outlasts the
// voice's fade. The ring leaves rings first, so pump() does not decode into a retired stream.
void Player::retire() {
    Mixer::Impl& m = mixer_.impl();
    if (ring_) m.rings.erase(std::remove(m.rings.begin(), m.rings.end(), ring_.get()), m.rings.end());
    // A stop that never reached the audio side (its queue was full) leaves
    // the voice reading on: those samples then live as long as the mixer.
    const uint64_t free_after = lost_stop_ ? UINT64_MAX : m.seq;
    lost_stop_ = false;
    if (clip_ || ring_) m.graves.push_back({free_after, std::move(clip_), std::move(ring_)});
    clip_.reset();
    ring_.reset();
}

void Player::send_start(const Source& s) {
    Mixer::Impl& m = mixer_.impl();
    // Gain, pitch and bus are written before push(), whose release makes them visible to drain()
    // along with the command.
    gen_ = ++m.gens[size_t(slot_)];
    SlotShared& sh = m.slots[size_t(slot_)];
    sh.gain.store(float(db_to_gain(db_)), std::memory_order_relaxed);
    sh.pitch.store(float(pitch_), std::memory_order_relaxed);
    sh.bus.store(bus_, std::memory_order_relaxed);
    Cmd c;
    c.op = Cmd::START;
    c.slot = slot_;
    c.gen = gen_;
    c.seq = ++m.seq;
    c.src = s;
    // If the queue is full the start is lost, and the player reports itself as not playing.
    stopped_ = !m.push(c);
}

void Player::play(std::shared_ptr<const Clip> clip) {
    if (!valid()) return;
    stop();
    retire();
    // An empty clip is refused after the old sound has been stopped, so the player falls idle.
    if (!clip || clip->channels < 1 || clip->channels > 2 || clip->frames() == 0) return;
    clip_ = std::move(clip);
    length_ = clip_->seconds();
    src_rate_ = clip_->rate;
    Source s;
    // The voice reads these samples directly, without a copy; clip_ and later the graveyard keep
    // them alive.
    s.data = clip_->pcm.data();
    s.frames = clip_->frames();
    s.ch = clip_->channels;
    s.rate = clip_->rate;
    send_start(s);
}

void Player::play(std::unique_ptr<StreamSource> stream) {
    if (!valid()) return;
    stop();
    retire();
    if (!stream || stream->channels() < 1 || stream->channels() > 2) return;
    auto r = std::make_unique<StreamRing>();
    r->ch = stream->channels();
    r->rate = stream->rate();
    length_ = stream->length();
    src_rate_ = r->rate;
    r->src = std::move(stream);
    // Allocated once at full size, about 1 MB in stereo, because the audio side holds a pointer to
    // the ring and reads buf while it plays.
    r->buf.assign(StreamRing::CAP * size_t(r->ch), 0.0f);
    r->fill();  // the start is decoded before the audio side sees it
    ring_ = std::move(r);
    mixer_.impl().rings.push_back(ring_.get());
    Source s;
    s.ring = ring_.get();
    s.ch = ring_->ch;
    s.rate = ring_->rate;
    send_start(s);
}

void Player::stop() {
    if (!valid() || stopped_) return;
    Mixer::Impl& m = mixer_.impl();
    Cmd c;
    c.op = Cmd::STOP;
    c.slot = slot_;
    c.gen = gen_;
    c.seq = ++m.seq;
    if (!m.push(c)) lost_stop_ = true;
    // Set even when the command was lost, so playing() turns false at once and the stop is not
    // sent twice. A source that ran out by itself still sends one, which drain() ignores.
    stopped_ = true;
}

bool Player::playing() const {
    if (!valid() || stopped_ || gen_ == 0) return false;
    // True from the moment of sending, before the audio side has taken the start, because done_gen
    // still holds an older number.
    return mixer_.impl().slots[size_t(slot_)].done_gen.load(std::memory_order_acquire) != gen_;
}

double Player::position() const {
    if (!valid() || gen_ == 0) return 0.0;
    const SlotShared& s = mixer_.impl().slots[size_t(slot_)];
    // Until the first block of this start has been mixed, pos belongs to an earlier sound, so the
    // answer is 0.
    if (s.pos_gen.load(std::memory_order_acquire) != gen_) return 0.0;
    return double(s.pos.load(std::memory_order_relaxed)) / double(std::max(1, src_rate_));
}

// Remains the source's length after stop(), since the source is kept until the next play().
double Player::length() const { return (clip_ || ring_) ? length_ : 0.0; }

void Player::set_db(double db) {
    db_ = std::isfinite(db) ? std::clamp(db, -120.0, 24.0) : 0.0;
    if (valid()) mixer_.impl().slots[size_t(slot_)].gain.store(float(db_to_gain(db_)), std::memory_order_relaxed);
}

void Player::set_pitch(double p) {
    // Limits the pitch alone; voice_block() limits the step again after the sample rates are
    // factored in. A running voice picks the change up at its next block.
    pitch_ = std::isfinite(p) ? std::clamp(p, 0.05, 8.0) : 1.0;
    if (valid()) mixer_.impl().slots[size_t(slot_)].pitch.store(float(pitch_), std::memory_order_relaxed);
}

}  // namespace plat
