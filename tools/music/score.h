// score.h — the game's music as plain-text scores (audio-src/music/*.txt)
// and their reading into timed note events.
//
// A score, line by line ('#' starts a comment):
//   tempo 116            beats per minute (a beat is the metre's note; in
//                        6/8, 9/8 and 12/8 it is the dotted quarter)
//   metre 2/4
//   unit 8               the length of a plain step (8 = an eighth)
//   key d dorian         tonic and mode (ionian, dorian, phrygian, lydian,
//                        mixolydian, aeolian / minor, major)
//   tail 2.5             seconds of ring after the last note
//   voice NAME program P [octave O] [vol V] [pan −64..63] [reverb R]
//                        [vel V] [tremolo] [strum] [legato] [loose]
//   drums NAME [vol V] [reverb R]
//   part NAME            then one line per voice:  VOICE | bar | bar | …
//   VOICE = PART         that voice's line from an earlier part
//   form A A B A-drums …  the parts in order; "-V" leaves voice V out
//
// Melodic steps, separated by blanks, bars by '|' (each bar must fill the
// metre): a scale degree 1–7 of the key (r for a rest), with '^' / '_'
// before it for an octave up / down, '#' / 'b' after it for a half step;
// then '-' for each further step it lasts, '.' for half as long again, '/'
// for half as long; '>' before it accents, '<' softens, '~' after it adds
// a quick upper grace note; degrees joined by ':' sound together (1:5).
// A lone '-' holds the previous note one step more; '%' repeats the bar
// before. Drum bars are one character per step: D/d frame drum (loud/soft),
// B/b its low skin, T/t tambourine, S/s spoons, K/k low spoons, C clap,
// G triangle, '.' a rest; {…} splits one step among its hits, […] strikes
// them together.
#pragma once

#include <string>
#include <vector>

namespace score {

struct Voice {
    std::string name;
    bool drums = false;
    int program = 0;
    int octave = 4;
    int vol = 100;
    int pan = 0;
    int reverb = 40;
    int vel = 90;
    bool tremolo = false;  // long notes re-struck, as a balalaika plays them
    bool strum = false;    // chords spread over a few milliseconds
    bool legato = false;   // notes held to the next one
    bool loose = true;     // a player's small unevenness
    int channel = 0;
};

struct Note {
    double t = 0;      // seconds
    double dur = 0;    // seconds
    int channel = 0;
    int key = 60;
    int vel = 90;
};

struct Score {
    std::string name;
    double tempo = 120;
    int metre_n = 2, metre_d = 4;
    int unit = 8;
    int tonic = 2;                 // pitch class
    std::vector<int> mode;         // seven steps above the tonic
    double tail = 2.5;
    std::vector<Voice> voices;
    std::vector<Note> notes;       // sorted by time
    double end = 0;                // seconds: the last note's end
    std::vector<std::string> form;
};

// Reads a score; on failure returns false with `err` naming the line.
bool read_score(const std::string& name, const std::string& text, Score& out, std::string& err);

}  // namespace score
