// audio.cpp — an SDL audio device in 32-bit float, driven by a callback.
#include "platform/audio.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace plat {

// Opens an SDL output device and lets the caller's mixer fill its float buffer on SDL's audio
// thread. That thread reaches the mixer and the granted format through the Impl pointer given as
// userdata, so Impl sits on the heap and must outlive the device. open() starts by closing any
// earlier device, and the destructor closes too.
struct AudioDevice::Impl {
    SDL_AudioDeviceID dev = 0;
    AudioFormat got;
    Mix mix;

    static void callback(void* user, Uint8* stream, int len) {
        auto* m = static_cast<Impl*>(user);
        std::memset(stream, 0, size_t(len));
        int ch = m->got.channels > 0 ? m->got.channels : 1;
        // Bytes to floats to frames: 8192 bytes are 2048 floats, or 1024 stereo frames.
        int frames = len / int(sizeof(float)) / ch;
        if (m->mix && frames > 0) m->mix(reinterpret_cast<float*>(stream), frames, ch);
    }
};

AudioDevice::AudioDevice() : m_(std::make_unique<Impl>()) {}
AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::open(const AudioFormat& want, Mix mix) {
    close();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) return false;
    SDL_AudioSpec w{}, g{};
    w.freq = want.rate;
    w.format = AUDIO_F32SYS;
    w.channels = Uint8(want.channels);
    w.samples = Uint16(want.frames);
    w.callback = &Impl::callback;
    w.userdata = m_.get();
    m_->mix = std::move(mix);
    // Our mixer adapts to the rate and block size; the format and channel
    // count must stay what it writes.
    m_->dev = SDL_OpenAudioDevice(nullptr, 0, &w, &g, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (!m_->dev) {
        std::fprintf(stderr, "audio: %s\n", SDL_GetError());
        m_->mix = nullptr;
        return false;
    }
    // SDL opens the device paused, so the granted format is stored before the first callback reads
    // it; unpausing must stay last.
    m_->got = {g.freq, g.channels, g.samples};
    SDL_PauseAudioDevice(m_->dev, 0);
    return true;
}

void AudioDevice::close() {
    // Closing ends the callbacks, so the mixer may be dropped only afterwards.
    if (m_->dev) SDL_CloseAudioDevice(m_->dev);
    m_->dev = 0;
    m_->mix = nullptr;
}

bool AudioDevice::is_open() const { return m_->dev != 0; }
const AudioFormat& AudioDevice::format() const { return m_->got; }
void AudioDevice::pause(bool on) {
    if (m_->dev) SDL_PauseAudioDevice(m_->dev, on ? 1 : 0);
}
void AudioDevice::lock() {
    if (m_->dev) SDL_LockAudioDevice(m_->dev);
}
void AudioDevice::unlock() {
    if (m_->dev) SDL_UnlockAudioDevice(m_->dev);
}

}  // namespace plat
