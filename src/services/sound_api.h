// sound_api.h — what the screens, the shell and the dialogs may ask of the
// sound manager: effects, music themes, songs, the two volumes and the
// forest flag. The manager itself (services/sound.h) implements it and is
// owned by the model as Game::sound; a game without one (tests, tools)
// plays nothing, so every caller goes through sound_of() and checks.
//
// Levels are decibels; gaps are the least seconds between two plays of one
// effect. The shell drives frame() every frame with real (unscaled) time,
// also while the game is paused.
#pragma once

#include <string>

#include "core/game.h"

namespace koren {

class SoundApi : public Service {
public:
    static constexpr double GAP = 0.06;  // default least time between two plays of one effect

    // One variant of effect `id` (audio/sfx/ID_N.ogg) at `db`, detuned a little.
    virtual void play(const std::string& id, double db = 0.0, double gap = GAP) = 0;
    // "rubka" or "gorod"; the change waits THEME_DELAY seconds (none the first time).
    virtual void theme(const std::string& id) = 0;
    // A song of SONGS at once, crossfaded; the one already playing is left alone.
    virtual void song(const std::string& id) = 0;
    // 0..1, applied to the "Music" / "SFX" bus and written to sound.cfg.
    virtual void set_music_vol(double v) = 0;
    virtual void set_sfx_vol(double v) = 0;
    virtual double music_vol() const = 0;
    virtual double sfx_vol() const = 0;
    // Forest effects (chop, step, …) play only while this is set: the shell
    // sets it on the field tab alone.
    virtual void set_world(bool on) = 0;
    virtual bool world() const = 0;
    // Theme countdown, crossfades and the next track.
    virtual void frame(double real_dt) = 0;
    // The application went to the background (true) or came back: the
    // output holds still meanwhile, so music resumes where it was.
    virtual void suspend(bool on) { (void)on; }
};

// The game's sound manager, or null when it has none.
inline SoundApi* sound_of(Game& g) { return dynamic_cast<SoundApi*>(g.sound.get()); }
inline void play_sound(Game& g, const std::string& id, double db = 0.0, double gap = SoundApi::GAP) {
    if (SoundApi* s = sound_of(g)) s->play(id, db, gap);
}

}  // namespace koren
