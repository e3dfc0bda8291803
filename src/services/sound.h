// sound.h — the sound manager `sound`: effects with variants, detune and
// gaps; the two music themes with their songs and crossfades; the player's
// two volumes in "sound.cfg".
//
// The model owns it (Game::sound) and knows nothing of it; screens and the
// shell reach it through sound_api.h. It plays through a plat::Mixer: on the
// platform's audio device in the game (make_sound), or on a mixer a test
// renders itself. Every call is main-thread; frame() runs every frame with
// real time, also while the game is paused or frozen.
//
// Files (data folder): audio/music/NAME.ogg, audio/sfx/ID_N.ogg (N = 1..8).
// A missing file is silence, never an error.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/rng.h"
#include "platform/audio.h"
#include "platform/mixer.h"
#include "services/sound_api.h"

namespace koren {

// ---- tables -------------------------------------------------------------------
constexpr int SONG_EVERY = 4;          // theme tracks between two songs
constexpr double THEME_DELAY = 3.0;    // seconds a theme wish waits (not the first)
constexpr double MUSIC_DB = -3.0;      // full music level
constexpr double FADE = 1.6;           // crossfade, seconds
constexpr double EFFECT_DETUNE_LO = 0.94;
constexpr double EFFECT_DETUNE_HI = 1.06;
constexpr int SFX_VARIANTS_MAX = 8;

// Music themes in their cycle order.
struct ThemeRow { const char* id; int n; const char* tracks[9]; };
inline constexpr ThemeRow THEMES[] = {
    // id       n   tracks
    {"rubka",   9, {"mel_rozhok", "mel_plyasovaya", "mel_stroyka", "mel_yarmarka", "mel_kalyuka",
                    "mel_skomorokhi", "mel_posidelki", "mel_plyasovaya2", "mel_yarmarka2"}},
    {"gorod",   6, {"mel_lira", "mel_kolokola", "mel_volshebstvo", "mel_les", "mel_guslyar", "mel_skazka"}},
};

// Songs: id → file.
struct SongRow { const char* id; const char* file; };
inline constexpr SongRow SONGS[] = {
    // id           file
    {"kosh",        "song_kosh"},
    {"knyaz",       "song_knyaz"},
    {"devy",        "song_devy"},
    {"bogatyri",    "song_bogatyri"},
    {"ivan",        "song_ivan"},
};

// Songs mixed into a theme.
struct ThemeSongsRow { const char* theme; int n; const char* songs[3]; };
inline constexpr ThemeSongsRow THEME_SONGS[] = {
    // theme     n   songs
    {"rubka",    3, {"bogatyri", "ivan", "knyaz"}},
    {"gorod",    2, {"devy", "knyaz"}},
};

// Sounds of the forest, silent off the field tab.
inline constexpr const char* WORLD[] = {"chop", "tree_land", "forage", "pick", "step", "flutter",
                                        "bubble", "found", "chime", "reward", "thunder"};

// Every effect the game plays, with its variants audio/sfx/ID_N.ogg.
inline constexpr const char* EFFECTS[] = {"tap", "bag", "hint", "reward", "book", "nail", "chime", "found",
                                          "chop", "forage", "tree_land", "bubble", "step", "pick", "thunder",
                                          "flutter"};

bool is_world_effect(const std::string& id);
const char* song_file(const std::string& id);  // null when not a song

// ---- the settings file ---------------------------------------------------------
// "sound.cfg": section "sound", keys "music_vol" and "sfx_vol" (reals 0..1);
// when one is missing the older flags "music" / "sfx" decide (true, the
// default, is 1.0; false 0.0). Read tolerantly: whatever cannot be read is
// the default.
struct SoundCfg {
    double music_vol = 1.0;
    double sfx_vol = 1.0;
};
SoundCfg parse_sound_cfg(const std::string& text);
std::string format_sound_cfg(const SoundCfg& c);
SoundCfg read_sound_cfg(const std::string& path);  // defaults when unreadable
bool write_sound_cfg(const std::string& path, const SoundCfg& c);  // atomic

// ---- the manager -------------------------------------------------------------
struct SoundSetup {
    std::shared_ptr<plat::Mixer> mixer;  // required
    // Seconds on a steady clock (effect gaps); default: the platform's.
    std::function<double()> clock;
    // Data files; default: the data folder (PhysFS).
    std::function<std::optional<std::vector<uint8_t>>(const std::string&)> read;
    // The settings file; default: "sound.cfg" in the game's user folder.
    std::string cfg_path;
    // The audio device to play on (owned from then on); none in tests.
    std::unique_ptr<plat::AudioDevice> device;
    // Without a device the manager mixes frame()'s time itself, so music
    // still advances; tests that render the mixer themselves leave it off.
    bool render_self = false;
};

class Sound final : public SoundApi {
public:
    Sound(Game& g, SoundSetup setup);
    ~Sound() override;

    void play(const std::string& id, double db = 0.0, double gap = GAP) override;
    void theme(const std::string& id) override;
    void song(const std::string& id) override;
    void set_music_vol(double v) override;
    void set_sfx_vol(double v) override;
    double music_vol() const override { return music_vol_; }
    double sfx_vol() const override { return sfx_vol_; }
    void set_world(bool on) override { world_ = on; }
    bool world() const override { return world_; }
    void frame(double real_dt) override;
    void suspend(bool on) override;

    // ---- what tests and the gallery may look at ----
    plat::Mixer& mixer() { return *mixer_; }
    const std::string& current_theme() const { return theme_; }
    const std::string& current_song() const { return song_; }
    int since_song() const { return since_song_; }
    // The file the louder music player plays ("" when none).
    const std::string& track() const;
    const std::string& track_of(int which) const { return file_[size_t(which)]; }  // 0 = A, 1 = B
    const plat::Player& music_player(int which) const { return *music_[size_t(which)]; }
    int effects_started() const { return effects_started_; }
    int effect_players() const { return int(pool_.size()); }
    // Variants loaded for an effect (loads them on first ask).
    int variants(const std::string& id);

private:
    void _apply_volumes();
    void _save_cfg();
    const std::vector<std::shared_ptr<const plat::Clip>>& _load(const std::string& id);
    void _next_track(const std::string& theme, double fade);
    bool _start_track(const std::string& file, double fade);
    void _fade_step(double dt);
    void _connect();
    int _louder() const;

    Game& g_;
    std::shared_ptr<plat::Mixer> mixer_;
    std::unique_ptr<plat::AudioDevice> device_;
    std::function<double()> clock_;
    std::function<std::optional<std::vector<uint8_t>>(const std::string&)> read_;
    std::string cfg_path_;
    bool render_self_ = false;
    std::vector<float> scratch_;
    double self_due_ = 0.0;
    Rng rng_;
    std::shared_ptr<bool> alive_;

    int bus_music_ = -1, bus_sfx_ = -1;
    double music_vol_ = 1.0, sfx_vol_ = 1.0;
    bool world_ = true;

    // music
    std::array<std::unique_ptr<plat::Player>, 2> music_;
    std::array<std::string, 2> file_;
    std::string theme_, wanted_;
    bool wish_ = false;
    double countdown_ = 0.0;
    std::string song_;
    int since_song_ = 0;
    std::map<std::string, std::string> last_song_;  // by theme
    std::map<std::string, int> cursor_;             // by theme
    double cooldown_ = 0.0;
    struct Fade {
        bool on = false;
        double t = 0.0, dur = 0.0;
        int in = 0, out = -1;
        double out_from = 0.0;
    } fade_;

    // effects
    std::map<std::string, std::vector<std::shared_ptr<const plat::Clip>>> cache_;
    std::map<std::string, int> last_idx_;
    std::map<std::string, int64_t> last_ms_;
    std::vector<std::unique_ptr<plat::Player>> pool_;
    int effects_started_ = 0;
};

// The game's factory for Game::start: the manager on the default audio
// device, or mixing into nothing when there is none.
std::unique_ptr<Service> make_sound(Game& g);

}  // namespace koren
