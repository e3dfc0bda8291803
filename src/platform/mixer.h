// mixer.h — the game's mixer: buses with levels and mute under a master bus
// with a hard limiter, players that play decoded clips or streamed Ogg
// Vorbis with a level and a pitch, and Ogg Vorbis decoding.
//
// Threads: render() is the only code that runs off the main thread (SDL's
// audio callback calls it); everything else is main-thread only. The two
// sides meet through a lock-free command queue, atomics and single-producer
// ring buffers, so render() never allocates, locks or waits. Streams are
// decoded ahead on the main thread in pump(), which the frame loop calls.
//
// No device is needed: a test or a tool calls render() itself and gets the
// very samples a device would play. The device (audio.h) is opened by the
// sound service with render() as its callback and must be closed before the
// mixer is destroyed.
//
// Levels are decibels at the interface and linear gains inside; every change
// is ramped over one block so nothing clicks. Looping is off: a player plays
// its source once and falls idle.
#pragma once

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// Decoded sound, interleaved floats in −1..1.
struct Clip {
    int rate = 48000;
    int channels = 1;  // 1 or 2
    std::vector<float> pcm;
    size_t frames() const { return channels > 0 ? pcm.size() / size_t(channels) : 0; }
    double seconds() const { return rate > 0 ? double(frames()) / rate : 0.0; }
};

// A whole Ogg Vorbis file in memory, decoded at once; null when the bytes
// are not a readable stream of one or two channels.
std::shared_ptr<const Clip> decode_ogg(const std::vector<uint8_t>& bytes);

// Frames handed to a streaming player, asked for on the main thread.
class StreamSource {
public:
    virtual ~StreamSource() = default;
    virtual int rate() const = 0;
    virtual int channels() const = 0;  // 1 or 2
    virtual double length() const = 0; // seconds; 0 when unknown
    // Up to `frames` frames into `out` (interleaved); 0 at the end.
    virtual int read(float* out, int frames) = 0;
};
// An Ogg Vorbis file kept in memory and decoded as it plays; null when the
// bytes are not a readable stream.
std::unique_ptr<StreamSource> open_ogg_stream(std::vector<uint8_t> bytes);
// A clip served as a stream (tests, tools).
std::unique_ptr<StreamSource> clip_stream(std::shared_ptr<const Clip> clip);

inline double db_to_gain(double db) { return db <= -200.0 ? 0.0 : std::pow(10.0, db / 20.0); }

class Mixer {
public:
    static constexpr int MAX_BUSES = 8;
    static constexpr int MAX_VOICES = 256;
    static constexpr int BLOCK = 256;            // frames mixed at a time
    static constexpr float CEILING = 0.977f;     // the limiter's ceiling, −0.2 dBFS

    explicit Mixer(int rate = 48000);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // The output rate; the device may grant another than asked.
    void set_rate(int rate);
    int rate() const;

    // ---- buses: 0 is "Master", every other bus feeds it ----
    int bus(const std::string& name) const;  // index, or −1
    int add_bus(const std::string& name);    // the existing index or a new one; −1 when full
    int bus_count() const;
    const std::string& bus_name(int bus) const;
    void set_bus_db(int bus, double db);
    double bus_db(int bus) const;
    void set_bus_mute(int bus, bool on);
    bool bus_mute(int bus) const;
    // A hard limiter on the master bus: whatever is mixed, no sample leaves
    // −1..1 (and with it on, none passes the ceiling).
    void set_limiter(bool on);
    bool limiter() const;

    // ---- the audio side ----
    // Overwrites `out` (frames × channels, interleaved) with the mix. Mono
    // gets the average of left and right; channels past two stay silent.
    void render(float* out, int frames, int channels);

    // ---- main-thread upkeep, once a frame ----
    // Decodes streams ahead and lets go of sources the audio side is done with.
    void pump();
    int voices_playing() const;  // as last seen by the audio side

    struct Impl;
    Impl& impl() { return *m_; }

private:
    std::unique_ptr<Impl> m_;
};

struct StreamRing;
struct Source;

// One voice of the mixer, on one bus. Main-thread only. A player made when
// every voice is taken is invalid and plays nothing.
class Player {
public:
    Player(Mixer& mixer, int bus);
    ~Player();  // stops and gives the voice back
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    bool valid() const { return slot_ >= 0; }
    int bus() const { return bus_; }

    // From the start; whatever played before stops. A null source stops.
    void play(std::shared_ptr<const Clip> clip);
    void play(std::unique_ptr<StreamSource> stream);
    void stop();
    bool playing() const;      // false once the source has run out
    double position() const;   // seconds of the source played
    double length() const;     // seconds of the source; 0 when none

    void set_db(double db);
    double db() const { return db_; }
    void set_pitch(double p);  // playback rate: 1.06 is higher and shorter
    double pitch() const { return pitch_; }

private:
    void send_start(const Source& s);
    void retire();

    Mixer& mixer_;
    int slot_ = -1;
    int bus_ = 0;
    uint32_t gen_ = 0;
    bool stopped_ = true;
    bool lost_stop_ = false;
    double db_ = 0.0;
    double pitch_ = 1.0;
    double length_ = 0.0;
    int src_rate_ = 48000;
    std::shared_ptr<const Clip> clip_;
    std::unique_ptr<StreamRing> ring_;
};

}  // namespace plat
