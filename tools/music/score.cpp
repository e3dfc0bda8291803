// score.cpp — reading scores: steps into ticks, bars checked against the
// metre, parts laid out by the form, a player's small unevenness drawn
// from the tune's own name so every render is the same.
#include "score.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>

namespace score {

namespace {

// Turns a score's text into a time-sorted list of notes in seconds. read_score() goes through the
// text once, gathering settings, voices and parts; each bar becomes Ev entries counted in ticks
// from its own start. It then walks the form, adds each part's ticks to a running base, converts
// to seconds and applies timing, loudness and ornaments. Order in the text matters: a voice must
// be declared before its lines, and keys and bar lengths are worked out from the settings in force
// when a line is read. Errors end the reading with a message in err.
constexpr int TPU = 96;  // ticks per step

// One step of a bar. A held note's dur may run past the bar's end. Velocity is kept as written,
// accents included, and is brought into range when the form is laid out.
struct Ev {
    int tick = 0;
    int dur = 0;
    std::vector<int> keys;  // empty: a rest
    int vel = 0;
    bool grace = false;
};

struct Line {
    std::vector<std::vector<Ev>> bars;
};

// Lines are keyed by voice name. bars stays 0 until a line has been read, and that line then sets
// the length the others must match.
struct Part {
    std::map<std::string, Line> lines;
    int bars = 0;
};

// SplitMix64: the state moves by a fixed amount and is scrambled into the output, so a seed fixes
// the whole sequence. Adding, dropping or reordering a draw changes the values of all later notes.
struct Rand {
    uint64_t s;
    double u() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The top 53 bits fill a double's precision, giving a value from 0 up to but not including
        // 1.
        return double(z >> 11) * 0x1.0p-53;
    }
    double range(double a, double b) { return a + (b - a) * u(); }
};

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> w;
    std::string x;
    while (in >> x) w.push_back(x);
    return w;
}

// Gives semitones above the tonic for the seven degrees, so out can be indexed 0 to 6. An unknown
// name leaves out untouched.
bool mode_of(const std::string& m, std::vector<int>& out) {
    static const std::map<std::string, std::vector<int>> MODES = {
        {"ionian", {0, 2, 4, 5, 7, 9, 11}},     {"major", {0, 2, 4, 5, 7, 9, 11}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}},     {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
        {"lydian", {0, 2, 4, 6, 7, 9, 11}},     {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
        {"aeolian", {0, 2, 3, 5, 7, 8, 10}},    {"minor", {0, 2, 3, 5, 7, 8, 10}},
    };
    auto it = MODES.find(m);
    if (it == MODES.end()) return false;
    out = it->second;
    return true;
}

// Semitones above C, names in lower case; −1 means the name isn't in the table, which the key
// setting reports as an error.
int pitch_class(const std::string& s) {
    static const std::map<std::string, int> PC = {{"c", 0}, {"c#", 1}, {"db", 1}, {"d", 2},  {"d#", 3}, {"eb", 3},
                                                  {"e", 4}, {"f", 5},  {"f#", 6}, {"gb", 6}, {"g", 7},  {"g#", 8},
                                                  {"ab", 8}, {"a", 9}, {"a#", 10}, {"bb", 10}, {"b", 11}};
    auto it = PC.find(s);
    return it == PC.end() ? -1 : it->second;
}

struct DrumHit {
    char c;
    int key, vel;
};
constexpr DrumHit DRUMS[] = {
    {'D', 41, 112}, {'d', 41, 72}, {'B', 36, 104}, {'b', 36, 66}, {'T', 54, 100}, {'t', 54, 62},
    {'S', 76, 104}, {'s', 76, 68}, {'K', 77, 104}, {'k', 77, 68}, {'C', 39, 90},  {'G', 81, 82},
    {'g', 80, 70},
};

// Returns a pointer into the static table, or null for an unknown letter. '.' has no entry, so
// callers deal with it first.
const DrumHit* drum_of(char c) {
    for (const DrumHit& d : DRUMS)
        if (d.c == c) return &d;
    return nullptr;
}

}  // namespace

bool read_score(const std::string& name, const std::string& text, Score& sc, std::string& err) {
    sc = Score{};
    sc.name = name;
    // The mode that holds when the score has no key line; without it the degree lookup would have
    // no table.
    mode_of("dorian", sc.mode);
    std::map<std::string, Part> parts;
    std::string cur_part;
    std::istringstream in(text);
    std::string raw;
    int ln = 0;
    // Returns false so that a caller can write "return fail(...)". ln is the line being read, or
    // the last one once the loop is over.
    auto fail = [&](const std::string& what) {
        err = name + ":" + std::to_string(ln) + ": " + what;
        return false;
    };
    auto voice = [&](const std::string& v) -> const Voice* {
        for (const Voice& x : sc.voices)
            if (x.name == v) return &x;
        return nullptr;
    };
    // Ticks in a bar from the current settings: 6/8 with unit 8 gives 6 × 8 × 96 / 8 = 576, six
    // steps. It is used both to check bars and to lay them out, so metre and unit should be set
    // before the first part and then left alone.
    auto bar_ticks = [&] { return sc.metre_n * sc.unit * TPU / sc.metre_d; };

    while (std::getline(in, raw)) {
        ++ln;
        // A sharp in a melody ("4#") is not a comment: only a '#' at the
        // start or after a blank starts one.
        std::string line = raw;
        for (size_t i = 0; i < raw.size(); ++i)
            if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) {
                line = raw.substr(0, i);
                break;
            }
        auto w = words(line);
        if (w.empty()) continue;
        const std::string& k = w[0];
        if (k == "title") continue;
        // A setting with the wrong number of words matches no branch here and falls through to the
        // voice lines, where it is reported as an unknown word.
        if (k == "tempo" && w.size() == 2) {
            sc.tempo = std::stod(w[1]);
        } else if (k == "metre" && w.size() == 2) {
            size_t sl = w[1].find('/');
            if (sl == std::string::npos) return fail("metre as N/D");
            sc.metre_n = std::stoi(w[1].substr(0, sl));
            sc.metre_d = std::stoi(w[1].substr(sl + 1));
        } else if (k == "unit" && w.size() == 2) {
            sc.unit = std::stoi(w[1]);
        } else if (k == "key" && w.size() == 3) {
            sc.tonic = pitch_class(w[1]);
            if (sc.tonic < 0) return fail("unknown tonic " + w[1]);
            if (!mode_of(w[2], sc.mode)) return fail("unknown mode " + w[2]);
        } else if (k == "tail" && w.size() == 2) {
            sc.tail = std::stod(w[1]);
        } else if ((k == "voice" || k == "drums") && w.size() >= 2) {
            Voice v;
            v.name = w[1];
            v.drums = k == "drums";
            for (size_t i = 2; i < w.size(); ++i) {
                // Reads the word after the setting and moves i onto it, so the loop doesn't take
                // the number for a setting of its own.
                auto num = [&](int& dst) {
                    if (i + 1 >= w.size()) return false;
                    dst = std::stoi(w[++i]);
                    return true;
                };
                if (w[i] == "program") { if (!num(v.program)) return fail("program N"); }
                else if (w[i] == "octave") { if (!num(v.octave)) return fail("octave N"); }
                else if (w[i] == "vol") { if (!num(v.vol)) return fail("vol N"); }
                else if (w[i] == "pan") { if (!num(v.pan)) return fail("pan N"); }
                else if (w[i] == "reverb") { if (!num(v.reverb)) return fail("reverb N"); }
                else if (w[i] == "vel") { if (!num(v.vel)) return fail("vel N"); }
                else if (w[i] == "tremolo") v.tremolo = true;
                else if (w[i] == "strum") v.strum = true;
                else if (w[i] == "legato") v.legato = true;
                else if (w[i] == "tight") v.loose = false;
                else if (w[i] == "loose") v.loose = true;
                else return fail("unknown voice setting " + w[i]);
            }
            if (voice(v.name)) return fail("voice " + v.name + " twice");
            int melodic = 0;
            for (const Voice& x : sc.voices) melodic += !x.drums;
            // Melodic voices take channels 0 to 8 and then 10 to 15, stepping over 9, which drum
            // voices share. The tenth melodic voice gets 10; a sixteenth would need 16 and is
            // refused below.
            v.channel = v.drums ? 9 : (melodic < 9 ? melodic : melodic + 1);
            if (v.channel > 15) return fail("too many voices");
            sc.voices.push_back(v);
        } else if (k == "part" && w.size() == 2) {
            cur_part = w[1];
            if (parts.count(cur_part)) return fail("part " + cur_part + " twice");
            parts[cur_part] = Part{};
        } else if (k == "form") {
            // Appends, so a long form can be spread over several lines.
            for (size_t i = 1; i < w.size(); ++i) sc.form.push_back(w[i]);
        } else {
            // A voice's line in the current part.
            const Voice* v = voice(k);
            if (!v) return fail("unknown word " + k);
            if (cur_part.empty()) return fail("a line before any part");
            Part& p = parts[cur_part];
            Line lineout;
            // "voice = B" copies that voice's bars from part B as they stand now, so B's line must
            // come earlier in the text. The copy still has to match this part's bar count.
            if (w.size() == 3 && w[1] == "=") {
                auto src = parts.find(w[2]);
                if (src == parts.end() || !src->second.lines.count(v->name))
                    return fail("no line of " + v->name + " in part " + w[2]);
                lineout = src->second.lines[v->name];
            } else {
                // Bars: the text after the voice name split at '|'.
                std::string body = line.substr(line.find(k) + k.size());
                std::vector<std::string> bars;
                std::string b;
                for (char c : body) {
                    if (c == '|') {
                        // Blank pieces are dropped, so a bar line at either end or a doubled one
                        // adds no empty bar.
                        if (!words(b).empty()) bars.push_back(b);
                        b.clear();
                    } else {
                        b += c;
                    }
                }
                if (!words(b).empty()) bars.push_back(b);
                for (const std::string& bar : bars) {
                    std::vector<Ev> evs;
                    auto bw = words(bar);
                    // The copied bar has passed the length check already. A hold opening the next
                    // bar then lengthens the copy alone, not the bar it came from.
                    if (bw.size() == 1 && bw[0] == "%") {
                        if (lineout.bars.empty()) return fail("'%' with no bar before it");
                        lineout.bars.push_back(lineout.bars.back());
                        continue;
                    }
                    int tick = 0;
                    if (v->drums) {
                        std::string s;
                        // Blanks go first, so drum letters can be spaced freely: each character or
                        // bracketed group is one step.
                        for (char c : bar)
                            if (c != ' ' && c != '\t') s += c;
                        for (size_t i = 0; i < s.size(); ++i) {
                            char c = s[i];
                            if (c == '{' || c == '[') {
                                size_t e = s.find(c == '{' ? '}' : ']', i);
                                if (e == std::string::npos) return fail("unclosed group");
                                std::string g = s.substr(i + 1, e - i - 1);
                                if (g.empty()) return fail("empty group");
                                for (size_t j = 0; j < g.size(); ++j) {
                                    if (g[j] == '.') continue;
                                    const DrumHit* d = drum_of(g[j]);
                                    if (!d) return fail(std::string("unknown drum ") + g[j]);
                                    // Braces spread their letters evenly over one step, square
                                    // brackets strike them together: "{ttt}" lands at 0, 32 and
                                    // 64. Multiplying before dividing keeps the integer rounding
                                    // small.
                                    int at = c == '{' ? tick + int(j) * TPU / int(g.size()) : tick;
                                    evs.push_back({at, TPU, {d->key}, d->vel, false});
                                }
                                tick += TPU;
                                // Jumps to the closing bracket; the loop's own ++i then moves past
                                // it.
                                i = e;
                            } else if (c == '.') {
                                tick += TPU;
                            } else {
                                const DrumHit* d = drum_of(c);
                                if (!d) return fail(std::string("unknown drum ") + c);
                                evs.push_back({tick, TPU, {d->key}, d->vel, false});
                                tick += TPU;
                            }
                        }
                    } else {
                        for (const std::string& tok : bw) {
                            // A token of dashes alone: "--" adds 192 ticks to the last note and to
                            // the bar's count, and makes no event of its own.
                            if (tok.find_first_not_of('-') == std::string::npos) {
                                // holds the note before, across a bar line too
                                int add = int(tok.size()) * TPU;
                                if (!evs.empty()) evs.back().dur += add;
                                else if (!lineout.bars.empty() && !lineout.bars.back().empty())
                                    lineout.bars.back().back().dur += add;
                                tick += add;
                                continue;
                            }
                            size_t i = 0;
                            int vel = v->vel;
                            while (i < tok.size() && (tok[i] == '>' || tok[i] == '<')) {
                                // Marks add up: ">>" is 44 louder. The sum may leave the MIDI
                                // range here, as it is clamped when the notes are made.
                                vel += tok[i] == '>' ? 22 : -22;
                                ++i;
                            }
                            std::vector<int> keys;
                            bool rest = false;
                            // degrees joined by ':'
                            for (;;) {
                                // Reset for each degree, so an octave mark in a chord moves just
                                // the note it stands before.
                                int oct = 0;
                                while (i < tok.size() && (tok[i] == '^' || tok[i] == '_')) {
                                    oct += tok[i] == '^' ? 1 : -1;
                                    ++i;
                                }
                                if (i >= tok.size()) return fail("a step without a degree: " + tok);
                                if (tok[i] == 'r') {
                                    rest = true;
                                    ++i;
                                } else if (tok[i] >= '1' && tok[i] <= '7') {
                                    int d = tok[i] - '1';
                                    ++i;
                                    int acc = 0;
                                    while (i < tok.size() && (tok[i] == '#' || tok[i] == 'b')) {
                                        acc += tok[i] == '#' ? 1 : -1;
                                        ++i;
                                    }
                                    // Octave 4 starts at key 60. With tonic d (2) and dorian,
                                    // degree 3 in octave 4 is 60 + 2 + 3 = 65; "^3" gives 77, and
                                    // "3#" gives 66.
                                    keys.push_back(12 * (v->octave + 1) + sc.tonic + sc.mode[size_t(d)] + 12 * oct + acc);
                                } else {
                                    return fail("bad step " + tok);
                                }
                                if (i < tok.size() && tok[i] == ':') {
                                    ++i;
                                    continue;
                                }
                                break;
                            }
                            double len = 1.0;
                            bool grace = false;
                            // Marks act from left to right, so their order counts: "1-/" is (1 +
                            // 1) × 0.5 = 1 step, while "1/-" is 0.5 + 1 = 1.5 steps.
                            for (; i < tok.size(); ++i) {
                                if (tok[i] == '-') len += 1.0;
                                else if (tok[i] == '.') len *= 1.5;
                                else if (tok[i] == '/') len *= 0.5;
                                else if (tok[i] == '~') grace = true;
                                else return fail("bad step " + tok);
                            }
                            // 96 divides evenly by 2 five times and by 3, so common lengths are
                            // whole ticks: "1./" is 0.75 steps, 72 ticks. The bar check below
                            // compares ticks exactly.
                            int dur = int(std::lround(len * TPU));
                            // An 'r' anywhere in a chord silences all of it; the length still
                            // counts.
                            if (rest) keys.clear();
                            evs.push_back({tick, dur, keys, vel, grace});
                            tick += dur;
                        }
                    }
                    if (tick != bar_ticks())
                        return fail("voice " + v->name + ": a bar of " + std::to_string(double(tick) / TPU) + " steps, not " +
                                    std::to_string(bar_ticks() / TPU) + ": |" + bar + "|");
                    lineout.bars.push_back(evs);
                }
            }
            // The layout moves on by the part's bar count, so voices of unequal length would leave
            // the next part starting in the wrong place for one of them.
            if (p.bars && int(lineout.bars.size()) != p.bars)
                return fail("voice " + v->name + " has " + std::to_string(lineout.bars.size()) + " bars in part " +
                            cur_part + ", the others " + std::to_string(p.bars));
            p.bars = int(lineout.bars.size());
            p.lines[v->name] = lineout;
        }
    }
    if (sc.form.empty()) return fail("no form");
    if (sc.voices.empty()) return fail("no voices");

    // ---- the form into notes ----
    double units_per_beat = double(sc.unit) / sc.metre_d;
    // In 6/8, 9/8 and 12/8 the tempo counts dotted quarters: with unit 8 a beat is 3 steps. 3/8 is
    // left out and keeps the eighth as its beat.
    if (sc.metre_d == 8 && sc.metre_n % 3 == 0 && sc.metre_n > 3) units_per_beat = 3.0 * sc.unit / 8.0;
    // Seconds per beat, then per step, then per tick. At tempo 120 in 6/8 with unit 8 that is 0.5
    // / 3 / 96, so a bar of 576 ticks lasts one second.
    const double sec_per_tick = 60.0 / sc.tempo / units_per_beat / TPU;
    uint64_t seed = 1469598103934665603ull;
    // Folds the name into the seed byte by byte. The score's text plays no part, so renaming a
    // tune changes its unevenness while editing a note leaves the seed alone.
    for (unsigned char c : name) seed = (seed ^ c) * 1099511628211ull;
    Rand rnd{seed};
    // Ticks from the start of the piece to the start of the current part; kept whole, so no
    // rounding builds up over a long form.
    int64_t base = 0;
    for (const std::string& f : sc.form) {
        // A form word is a part name followed by voices to leave out: "A-fiddle-bass" plays part A
        // without fiddle and bass. A '-' inside a name would be split here.
        std::vector<std::string> bits;
        {
            std::string b;
            for (char c : f) {
                if (c == '-') {
                    bits.push_back(b);
                    b.clear();
                } else {
                    b += c;
                }
            }
            bits.push_back(b);
        }
        auto pit = parts.find(bits[0]);
        if (pit == parts.end()) {
            err = name + ": the form names a missing part " + bits[0];
            return false;
        }
        const Part& p = pit->second;
        for (const Voice& v : sc.voices) {
            if (std::find(bits.begin() + 1, bits.end(), v.name) != bits.end()) continue;
            auto lit = p.lines.find(v.name);
            // A voice with no line in this part rests through it.
            if (lit == p.lines.end()) continue;
            for (size_t bi = 0; bi < lit->second.bars.size(); ++bi) {
                int64_t bar0 = base + int64_t(bi) * bar_ticks();
                for (const Ev& e : lit->second.bars[bi]) {
                    if (e.keys.empty()) continue;
                    double t = double(bar0 + e.tick) * sec_per_tick;
                    double dur = double(e.dur) * sec_per_tick;
                    // Up to 6 ms either way, drums 3 ms. A tight melodic voice makes no timing
                    // draw but still draws for loudness.
                    if (v.loose && !v.drums) t += rnd.range(-0.006, 0.006);
                    if (v.drums) t += rnd.range(-0.003, 0.003);
                    // The shift could put a note at the very start before zero.
                    t = std::max(0.0, t);
                    int vel = std::clamp(e.vel + int(std::lround(rnd.range(-6, 6))), 20, 127);
                    // The 7% gap separates one note from the next; legato voices keep the full
                    // length.
                    if (!v.drums && !v.legato) dur *= 0.93;
                    // Drum hits get a fixed length in seconds, whatever their step or the tempo.
                    if (v.drums) dur = 0.12;
                    if (e.grace && !v.drums) {
                        // A quick upper neighbour, taken from the note's own time.
                        const double g = std::min(0.055, dur * 0.3);
                        // Two semitones above the chord's first key, whatever the mode. A note of
                        // 0.3 s gives up 0.055 s to it, one of 0.1 s gives up 0.03 s, and the main
                        // note still ends where it would have.
                        int up = e.keys[0] + 2;
                        sc.notes.push_back({t, g, v.channel, up, std::max(20, vel - 15)});
                        t += g;
                        dur -= g;
                    }
                    // Judged after the gap and the grace note have shortened the note, so short
                    // notes are struck once.
                    const bool trem = v.tremolo && dur > 0.28;
                    for (size_t ki = 0; ki < e.keys.size(); ++ki) {
                        // Later keys of a chord start 13 ms apart in written order: 0, 13 and 26
                        // ms for three. Their lengths stay the same, so the ends are staggered
                        // too.
                        double tk = t + (v.strum ? 0.013 * double(ki) : 0.0);
                        if (trem) {
                            const double step = 0.082;
                            // As many whole strokes as fit: 0.5 s gives 6. At velocity 100 they go
                            // 100, 70, 80, 70, 80, 70, and each lasts 5% longer than the step so
                            // that no gap opens.
                            int n = std::max(1, int(dur / step));
                            for (int s = 0; s < n; ++s)
                                sc.notes.push_back({tk + s * step, step * 1.05, v.channel, e.keys[ki],
                                                    std::clamp(int(vel * (s == 0 ? 1.0 : (s % 2 ? 0.7 : 0.8))), 20, 127)});
                        } else {
                            sc.notes.push_back({tk, dur, v.channel, e.keys[ki], vel});
                        }
                    }
                }
            }
        }
        // Moves on by the part's full length, even when voices were left out or rested.
        base += int64_t(p.bars) * bar_ticks();
    }
    // Parts were laid out voice by voice, so the times are out of order. The stable sort keeps
    // that voice order among notes that start together.
    std::stable_sort(sc.notes.begin(), sc.notes.end(), [](const Note& a, const Note& b) { return a.t < b.t; });
    // The last note to start need not be the last to end, so all of them are checked. The tail
    // isn't included; the renderer adds it.
    for (const Note& n : sc.notes) sc.end = std::max(sc.end, n.t + n.dur);
    if (sc.notes.empty()) {
        err = name + ": no notes";
        return false;
    }
    return true;
}

}  // namespace score
