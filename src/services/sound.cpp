// sound.cpp — the sound manager: effects, themes, songs, crossfades and the
// settings file.
//
// Rules kept here: an effect is silent at zero effects volume and, when it
// is a sound of the forest, off the field tab; one id plays at most once per
// gap (millisecond clock); a variant never repeats at once when there are
// two or more; music never loops, each track crossfading into the next
// 2 × FADE before its end, and a playing song is never cut by a theme change.
#include "services/sound.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "platform/platform.h"

namespace koren {

namespace {

// Searches the table in order and returns a pointer into it, or null for an unknown id. theme()
// and _next_track() both take null as "do nothing".
const ThemeRow* theme_row(const std::string& id) {
    for (const ThemeRow& t : THEMES)
        if (id == t.id) return &t;
    return nullptr;
}

// Null here means only that the theme has no songs of its own; _next_track() then keeps to the
// theme's ordinary tracks.
const ThemeSongsRow* theme_songs(const std::string& id) {
    for (const ThemeSongsRow& t : THEME_SONGS)
        if (id == t.theme) return &t;
    return nullptr;
}

// Strips spaces, tabs and line ends, so a file with CRLF endings parses like one with LF. Text
// that is all blanks gives an empty string, because b never drops below a.
std::string trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r' || s[a] == '\n')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r' || s[b - 1] == '\n')) --b;
    return s.substr(a, b - a);
}

// Reads a volume, bare or in double quotes, clamped to 0..1: "0,5" gives 0.5 and "7" gives 1. Text
// that is not wholly a finite number gives nullopt, so the caller can tell a bad value from a real
// zero.
std::optional<double> read_real(const std::string& v) {
    std::string s = trim(v);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    if (s.empty()) return std::nullopt;
    // Some writers put a comma for the decimal point; a volume means the same.
    std::replace(s.begin(), s.end(), ',', '.');
    const char* b = s.data();
    // from_chars accepts a minus but no leading plus, so the plus is stepped over by hand.
    if (*b == '+') ++b;
    double d = 0.0;
    auto r = std::from_chars(b, s.data() + s.size(), d);
    // The end pointer must reach the end of the text, or "0.5abc" would pass as 0.5. The finite
    // check is needed because from_chars also reads "inf" and "nan".
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(d)) return std::nullopt;
    return std::clamp(d, 0.0, 1.0);
}

std::optional<bool> read_flag(const std::string& v) {
    std::string s = trim(v);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    // The cast matters: tolower is undefined for a negative char, which bytes of UTF-8 text can
    // be.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (s == "true" || s == "1" || s == "yes" || s == "on") return true;
    if (s == "false" || s == "0" || s == "no" || s == "off") return false;
    return std::nullopt;
}

// to_chars writes the shortest text that reads back as the same double and ignores the locale, so
// the decimal mark is a point on every system.
std::string real_text(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    // Godot's key files write reals with a point: 1 becomes "1.0".
    if (s.find('.') == std::string::npos && s.find('e') == std::string::npos) s += ".0";
    return s;
}

}  // namespace

bool is_world_effect(const std::string& id) {
    for (const char* w : WORLD)
        if (id == w) return true;
    return false;
}

const char* song_file(const std::string& id) {
    for (const SongRow& s : SONGS)
        if (id == s.id) return s.file;
    return nullptr;
}

// ============================================================================
// sound.cfg
// ============================================================================

SoundCfg parse_sound_cfg(const std::string& text) {
    // Optionals keep "absent or unreadable" apart from a value; the choice between volume and flag
    // waits until the whole text is read, so the order of the keys does not matter.
    std::optional<double> mv, sv;
    std::optional<bool> mf, sf;
    std::istringstream in(text);
    std::string line, section;
    while (std::getline(in, line)) {
        std::string l = trim(line);
        if (l.empty() || l[0] == ';' || l[0] == '#') continue;
        if (l[0] == '[') {
            size_t e = l.find(']');
            // A header without its closing bracket sets an empty section, so the keys after it are
            // skipped until the next good header.
            section = e == std::string::npos ? std::string() : trim(l.substr(1, e - 1));
            continue;
        }
        if (section != "sound") continue;
        size_t eq = l.find('=');
        if (eq == std::string::npos) continue;
        std::string key = trim(l.substr(0, eq));
        std::string val = trim(l.substr(eq + 1));
        if (key == "music_vol") {
            // Only a readable value is stored: a repeated key takes the last good one, and a
            // broken line does not wipe out an earlier good one.
            if (auto d = read_real(val)) mv = d;
        } else if (key == "sfx_vol") {
            if (auto d = read_real(val)) sv = d;
        } else if (key == "music") {
            if (auto f = read_flag(val)) mf = f;
        } else if (key == "sfx") {
            if (auto f = read_flag(val)) sf = f;
        }
    }
    SoundCfg c;
    // A volume wins over the on/off flag. With "music=false" alone the result is 0; with
    // "music=false" and "music_vol=0.4" it is 0.4; with neither it is 1.
    c.music_vol = mv ? *mv : (mf.value_or(true) ? 1.0 : 0.0);
    c.sfx_vol = sv ? *sv : (sf.value_or(true) ? 1.0 : 0.0);
    return c;
}

std::string format_sound_cfg(const SoundCfg& c) {
    // A non-finite volume is written as full volume, since clamp would let NaN through into the
    // file.
    auto ok = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 1.0; };
    return "[sound]\n\nmusic_vol=" + real_text(ok(c.music_vol)) + "\nsfx_vol=" + real_text(ok(c.sfx_vol)) + "\n";
}

SoundCfg read_sound_cfg(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return {};
    std::string text;
    // A settings file is a few lines; anything huge is not ours.
    char buf[4096];
    // The last, partly filled block makes read() fail yet still delivers bytes, so gcount() has to
    // be tested too or the tail of the file would be lost.
    while (f.read(buf, sizeof buf) || f.gcount() > 0) {
        text.append(buf, size_t(f.gcount()));
        if (text.size() > (1u << 16)) return {};
    }
    // A zero byte marks the content as something other than a text settings file, so the defaults
    // are used instead.
    if (text.find('\0') != std::string::npos) return {};
    return parse_sound_cfg(text);
}

bool write_sound_cfg(const std::string& path, const SoundCfg& c) {
    return plat::write_file_atomic(path, format_sound_cfg(c));
}

// ============================================================================
// The manager
// ============================================================================

Sound::Sound(Game& g, SoundSetup setup)
    : g_(g),
      mixer_(setup.mixer ? std::move(setup.mixer) : std::make_shared<plat::Mixer>()),
      device_(std::move(setup.device)),
      clock_(setup.clock ? std::move(setup.clock) : std::function<double()>(plat::mono_seconds)),
      read_(setup.read ? std::move(setup.read)
                       : std::function<std::optional<std::vector<uint8_t>>(const std::string&)>(plat::read_bytes)),
      cfg_path_(setup.cfg_path.empty() ? g.user_dir + "/sound.cfg" : setup.cfg_path),
      render_self_(setup.render_self),
      // Its own generator: what the ear hears never changes what the game draws.
      rng_(uint64_t(std::fabs(clock_()) * 1e6) ^ 0x736f756e64ull),
      alive_(std::make_shared<bool>(true)) {
    // The buses must exist before _apply_volumes() uses their numbers and before the players are
    // made on them.
    bus_music_ = mixer_->add_bus("Music");
    bus_sfx_ = mixer_->add_bus("SFX");
    SoundCfg c = read_sound_cfg(cfg_path_);
    music_vol_ = c.music_vol;
    sfx_vol_ = c.sfx_vol;
    _apply_volumes();
    if (!mixer_->limiter()) mixer_->set_limiter(true);
    for (auto& p : music_) {
        p = std::make_unique<plat::Player>(*mixer_, bus_music_);
        // Both music players start at -80 dB, so neither counts as the louder one until a fade
        // raises it; on a tie _louder() answers 0.
        p->set_db(-80.0);
    }
    _connect();
}

Sound::~Sound() {
    *alive_ = false;
    fade_.on = false;
    pool_.clear();
    for (auto& p : music_) p.reset();
    // The device's callback holds a bare pointer to the mixer, so the device is closed here,
    // before the members are destroyed.
    if (device_) device_->close();
}

void Sound::_connect() {
    // The model's signals outlive nothing here: the model destroys its
    // signals before its sound manager, so nothing is disconnected; a
    // listener simply does nothing once the manager is gone.
    std::weak_ptr<bool> alive = alive_;
    // Each listener holds a weak reference to the flag, so it does not keep the flag alive, and
    // tests it before touching `this`, which may be gone by then.
    auto on = [alive, this](const char* id, double db) {
        if (auto a = alive.lock(); a && *a) play(id, db);
    };
    // A blow not made by hand sounds 3 dB quieter than one made by hand.
    g_.hit.connect([on](double, bool by_hand) { on("chop", by_hand ? 0.0 : -3.0); });
    g_.obj_down.connect([on, alive, this](int j) {
        auto a = alive.lock();
        if (!a || !*a) return;
        // The index comes with the signal, so it is checked against the object list before the
        // kind is read; other kinds of object make no sound here.
        if (j < 0 || size_t(j) >= g_.objs.size()) return;
        const std::string& k = g_.objs[size_t(j)].kind;
        if (k == "куст" || k == "молодняк") on("forage", -2.0);
    });
    g_.cleared.connect([on](double) { on("chime", 0.0); });
    g_.built.connect([on](const std::string&) { on("nail", 0.0); });
    g_.wintered.connect([on](double) { on("reward", 0.0); });
    g_.hero_up.connect([on](int) { on("reward", 0.0); });
    g_.beauty_found.connect([on](const std::string&, P) { on("reward", 0.0); });
    g_.razzudis.connect([on] { on("reward", 0.0); });
    g_.got_item.connect([on](const std::string&, int) { on("found", 0.0); });
    g_.res_got.connect([on](const std::string&, double, P) { on("found", -2.0); });
    g_.quest_done.connect([on] { on("hint", 0.0); });
    g_.daily_done.connect([on](int) { on("hint", 0.0); });
}

void Sound::_apply_volumes() {
    auto apply = [this](int bus, double v) {
        mixer_->set_bus_mute(bus, v <= 0.0);
        // Turns the linear volume into decibels: 1 gives 0 dB, 0.5 about -6 dB. The floor of
        // 0.001, or -60 dB, keeps log10 away from zero; true silence comes from the mute above.
        mixer_->set_bus_db(bus, 20.0 * std::log10(std::max(v, 0.001)));
    };
    apply(bus_music_, music_vol_);
    apply(bus_sfx_, sfx_vol_);
}

void Sound::_save_cfg() { write_sound_cfg(cfg_path_, SoundCfg{music_vol_, sfx_vol_}); }

void Sound::set_music_vol(double v) {
    // A non-finite value leaves the old volume in place; the settings file is still rewritten, as
    // on every call.
    music_vol_ = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : music_vol_;
    _apply_volumes();
    _save_cfg();
}

void Sound::set_sfx_vol(double v) {
    sfx_vol_ = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : sfx_vol_;
    _apply_volumes();
    _save_cfg();
}

void Sound::suspend(bool on) {
    if (device_) device_->pause(on);
}

// ---- effects ---------------------------------------------------------------------

const std::vector<std::shared_ptr<const plat::Clip>>& Sound::_load(const std::string& id) {
    auto it = cache_.find(id);
    if (it != cache_.end()) return it->second;
    std::vector<std::shared_ptr<const plat::Clip>> v;
    // An id is a word of the effects table; nothing else becomes a path.
    bool plain = !id.empty() && id.size() < 40 &&
                 std::all_of(id.begin(), id.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '_' || (c >= '0' && c <= '9'); });
    if (plain)
        for (int n = 1; n <= SFX_VARIANTS_MAX; ++n) {
            auto bytes = read_("audio/sfx/" + id + "_" + std::to_string(n) + ".ogg");
            // A missing number is skipped, not taken as the end, so variants 1 and 3 load even
            // without 2. An index into the list is therefore not the number in the file name.
            if (!bytes) continue;
            if (auto clip = plat::decode_ogg(*bytes)) v.push_back(std::move(clip));
        }
    return cache_.emplace(id, std::move(v)).first->second;
}

int Sound::variants(const std::string& id) { return int(_load(id).size()); }

// The cheap refusals come first, so an effect that is muted, off the field or within its gap costs
// no file reading and no random draw.
void Sound::play(const std::string& id, double db, double gap) {
    if (sfx_vol_ <= 0.0) return;
    if (!world_ && is_world_effect(id)) return;
    const double t = clock_();
    const int64_t now_ms = std::isfinite(t) ? int64_t(std::floor(t * 1000.0)) : 0;
    auto last = last_ms_.find(id);
    const double gap_ms = std::isfinite(gap) ? std::max(0.0, gap) * 1000.0 : 0.0;
    // With a gap of 0.05 s, a call 49 ms after the last is dropped and one 50 ms after it plays.
    // The first call for an id has no entry and passes.
    if (last != last_ms_.end() && double(now_ms - last->second) < gap_ms) return;
    const auto& vars = _load(id);
    if (vars.empty()) return;
    int n = int(vars.size());
    int idx = int(rng_.randi_range(0, n - 1));
    auto li = last_idx_.find(id);
    // A repeat moves on to the next variant, wrapping round: with 3 variants, drawing 2 after 2
    // gives 0.
    if (n >= 2 && li != last_idx_.end() && idx == li->second) idx = (idx + 1) % n;
    last_ms_[id] = now_ms;
    last_idx_[id] = idx;

    plat::Player* p = nullptr;
    // Finished players are reused, and the pool grows only when all of them are busy, so its size
    // is the largest number of effects that have sounded together.
    for (auto& q : pool_)
        if (!q->playing()) {
            p = q.get();
            break;
        }
    if (!p) {
        auto q = std::make_unique<plat::Player>(*mixer_, bus_sfx_);
        if (!q->valid()) return;  // every voice of the mixer is sounding
        // The bare pointer stays good after the move, since the pool owns the player through a
        // unique_ptr and its growth never moves the player itself.
        p = q.get();
        pool_.push_back(std::move(q));
    }
    p->set_db(std::isfinite(db) ? db : 0.0);
    // A slight random pitch keeps repeated effects from sounding identical.
    p->set_pitch(rng_.randf_range(EFFECT_DETUNE_LO, EFFECT_DETUNE_HI));
    p->play(vars[size_t(idx)]);
    ++effects_started_;
}

// ---- music ---------------------------------------------------------------------

void Sound::theme(const std::string& id) {
    // Only records the wish; frame() counts down and makes the change. A further call replaces the
    // wish and restarts the delay, so quick switching of themes settles on the last one.
    if (!theme_row(id)) return;
    wanted_ = id;
    wish_ = true;
    // Until a theme has played, every wish is taken on the next frame, so
    // of two asked for before it the later one is heard first.
    countdown_ = theme_.empty() ? 0.0 : THEME_DELAY;
}

void Sound::song(const std::string& id) {
    const char* file = song_file(id);
    // Asking again for the current song does not restart it. _next_track() clears song_, after
    // which the same song can be asked for again.
    if (!file || id == song_) return;
    song_ = id;
    since_song_ = 0;
    _start_track(file, FADE);
}

void Sound::_next_track(const std::string& theme, double fade) {
    const ThemeRow* t = theme_row(theme);
    if (!t) return;
    song_.clear();
    // The count goes up before the test, so SONG_EVERY ordinary tracks pass between songs: were it
    // 3, the calls would count 1, 2, 3 for tracks and 4 for a song.
    ++since_song_;
    std::string file;
    const ThemeSongsRow* ts = theme_songs(theme);
    if (since_song_ > SONG_EVERY && ts && ts->n > 0) {
        since_song_ = 0;
        int i = int(rng_.randi_range(0, ts->n - 1));
        std::string& last = last_song_[theme];
        // Avoids the song this theme chose last time. On the first choice `last` is a new empty
        // entry, which matches no song id.
        if (ts->n >= 2 && last == ts->songs[i]) i = (i + 1) % ts->n;
        last = ts->songs[i];
        song_ = last;
        // Each song listed for a theme must also be in SONGS: song_file() returns null for an
        // unknown id, and a string cannot be assigned from null.
        file = song_file(song_);
    } else {
        auto c = cursor_.find(theme);
        // A theme starts at a random track and then goes round in order; with 3 tracks and a start
        // at 2 it plays 2, 0, 1. The cursor is kept per theme, so a theme returned to goes on from
        // its place.
        if (c == cursor_.end()) c = cursor_.emplace(theme, int(rng_.randi_range(0, t->n - 1))).first;
        file = t->tracks[c->second];
        c->second = (c->second + 1) % t->n;
    }
    _start_track(file, fade);
}

bool Sound::_start_track(const std::string& file, double fade) {
    // The file is read and opened before any state changes, so on failure the present track, its
    // fade and the cooldown stay as they were.
    auto bytes = read_("audio/music/" + file + ".ogg");
    if (!bytes) return false;
    auto stream = plat::open_ogg_stream(std::move(*bytes));
    if (!stream) return false;
    // Holds off the end-of-track check in frame() until the fade is over, with half a second to
    // spare, so a second track is not started during it.
    cooldown_ = fade + 0.5;
    plat::Player& a = *music_[0];
    // Player 0 counts as the outgoing one only while it plays above -40 dB; otherwise it takes the
    // new track and player 1 fades out.
    const int out = (a.playing() && a.db() > -40.0) ? 0 : 1;
    const int in = 1 - out;
    plat::Player& pin = *music_[size_t(in)];
    pin.set_db(-40.0);
    pin.play(std::move(stream));
    file_[size_t(in)] = file;
    fade_ = Fade{};
    fade_.on = true;
    // The tiny minimum keeps _fade_step() from dividing by zero when the fade is 0.
    fade_.dur = std::max(fade, 1e-3);
    fade_.in = in;
    fade_.out = music_[size_t(out)]->playing() ? out : -1;
    // The fade-out begins at the player's present level, so a track caught halfway through another
    // fade continues from there without a jump.
    fade_.out_from = music_[size_t(out)]->db();
    return true;
}

void Sound::_fade_step(double dt) {
    if (!fade_.on) return;
    fade_.t += dt;
    const double k = std::clamp(fade_.t / fade_.dur, 0.0, 1.0);
    music_[size_t(fade_.in)]->set_db(-40.0 + (MUSIC_DB + 40.0) * k);
    // Both levels move in a straight line in decibels: an outgoing track that began at -20 dB is
    // at -50 dB halfway.
    if (fade_.out >= 0) music_[size_t(fade_.out)]->set_db(fade_.out_from + (-80.0 - fade_.out_from) * k);
    if (k >= 1.0) {
        if (fade_.out >= 0) {
            // The outgoing player is stopped at the end, which makes it count as free for the next
            // _start_track().
            music_[size_t(fade_.out)]->stop();
            file_[size_t(fade_.out)].clear();
        }
        fade_.on = false;
    }
}

int Sound::_louder() const { return music_[1]->db() > music_[0]->db() ? 1 : 0; }

const std::string& Sound::track() const {
    // The result is a reference, so the "nothing playing" answer needs a string that outlives the
    // call. During a crossfade the name changes once the incoming track is the louder one.
    static const std::string none;
    const int i = _louder();
    return music_[size_t(i)]->playing() ? file_[size_t(i)] : none;
}

void Sound::frame(double real_dt) {
    // One frame counts for at most a second, so a long stall cannot skip a whole fade or ask for a
    // huge amount of rendering below.
    const double dt = std::isfinite(real_dt) ? std::clamp(real_dt, 0.0, 1.0) : 0.0;
    if (render_self_ && !device_) {
        // No device: time still passes for the music, into nothing.
        self_due_ += dt * mixer_->rate();
        const int frames = int(self_due_);
        // The fraction of a sample frame is carried over: at 48000 Hz a step of 0.0167 s is 801.6
        // frames, so 801 are rendered and 0.6 waits. Without it the music's clock would slowly
        // fall behind.
        self_due_ -= frames;
        if (scratch_.empty()) scratch_.resize(size_t(plat::Mixer::BLOCK) * 2);
        for (int done = 0; done < frames;) {
            const int n = std::min(plat::Mixer::BLOCK, frames - done);
            mixer_->render(scratch_.data(), n, 2);
            done += n;
        }
    }
    mixer_->pump();
    _fade_step(dt);

    if (wish_) {
        countdown_ -= dt;
        if (countdown_ <= 0.0) {
            wish_ = false;
            // Going from one theme to another and back within the delay ends here with no change,
            // and the track plays on.
            if (wanted_ != theme_) {
                theme_ = wanted_;
                // While a song is on, only theme_ changes; the song plays to its end and the next
                // track is then drawn from the new theme.
                if (song_.empty()) _next_track(theme_, FADE);
            }
        }
    }

    cooldown_ -= dt;
    if (theme_.empty() || cooldown_ > 0.0) return;
    plat::Player& cur = *music_[size_t(_louder())];
    if (cur.playing()) {
        // The next track starts 2 × FADE before the end and fades over the same time, so the old
        // one falls silent just as it runs out.
        if (cur.position() > cur.length() - 2.0 * FADE) _next_track(theme_, 2.0 * FADE);
    } else if (!fade_.on) {
        // The track ran out (or never started: a missing file) — go on with
        // the theme, trying no more than once a second.
        cooldown_ = 1.0;
        // Called after the one-second cooldown is set, because a successful start replaces it with
        // the longer one that covers the fade.
        _next_track(theme_, 2.0 * FADE);
    }
}

// ============================================================================
// The game's factory
// ============================================================================

std::unique_ptr<Service> make_sound(Game& g) {
    SoundSetup s;
    s.mixer = std::make_shared<plat::Mixer>(48000);
    auto dev = std::make_unique<plat::AudioDevice>();
    // The callback takes a bare pointer; the mixer itself is owned by the setup and then by the
    // Sound made from it.
    plat::Mixer* m = s.mixer.get();
    plat::AudioFormat want;
    want.rate = 48000;
    want.channels = 2;
    // At 48000 Hz, 1024 frames are about 21 ms of sound per buffer.
    want.frames = 1024;
    if (dev->open(want, [m](float* out, int frames, int ch) { m->render(out, frames, ch); })) {
        // The device may open at another rate than the one asked for, so the mixer takes the real
        // one; otherwise pitch and speed would be off.
        m->set_rate(dev->format().rate);
        s.device = std::move(dev);
    } else {
        // With no device nothing calls render(), so frame() must do it, or tracks would never
        // advance or end.
        s.render_self = true;
    }
    return std::make_unique<Sound>(g, std::move(s));
}

}  // namespace koren
