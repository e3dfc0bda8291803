// audio.h — the sound output device: one stream of float samples that the
// game's mixer fills from SDL's audio thread.
//
// Only the device lives here; buses, levels, streams and decoding are the
// sound service's. The mix callback runs on another thread: share state with
// it under lock()/unlock() (or atomics), and never block inside it.
// Headless runs use SDL_AUDIODRIVER=dummy, which still calls the mixer.
#pragma once

#include <functional>
#include <memory>

namespace plat {

struct AudioFormat {
    int rate = 48000;   // samples per second
    int channels = 2;   // interleaved
    int frames = 1024;  // per callback, a hint
};

class AudioDevice {
public:
    // Fill `out` (frames × channels floats, interleaved, zeroed beforehand)
    // with samples in −1..1; anything louder is clipped by the device.
    using Mix = std::function<void(float* out, int frames, int channels)>;

    AudioDevice();
    ~AudioDevice();  // closes
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default output and starts calling `mix`. Needs the SDL audio
    // subsystem (Platform::init starts it; Platform::audio_ok() tells). The
    // device may grant another rate or block size: see format().
    bool open(const AudioFormat& want, Mix mix);
    void close();
    bool is_open() const;
    const AudioFormat& format() const;
    void pause(bool on);  // silence without closing (the app in background)
    void lock();
    void unlock();

    struct Impl;

private:
    std::unique_ptr<Impl> m_;
};

}  // namespace plat
