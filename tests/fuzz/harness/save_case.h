// save_case.h — one save text through the game, as the fuzzer, the
// mutation test and the benchmark all run it: written as the save file,
// loaded at start-up, played a little, saved, and loaded again into a second
// game whose save must be the same. Also the seed saves the bot made and the
// deterministic mutator that spoils them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game.h"

namespace koren::fuzz {

// A case that broke a rule: what broke, and where.
struct CaseBroken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A folder of its own for the cases of one run (in memory where the
// machine has /dev/shm), emptied between cases and removed at the end.
class Scratch {
public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::string& dir() const { return dir_; }
    void clear() const;

private:
    std::string dir_;
};

struct CaseResult {
    bool loaded = false;   // the text was taken as a save (else `why` says why not)
    std::string why;       // the first game's load_error
};

// Runs one case with the wall clock standing at `clock`. Throws CaseBroken
// when an exception escapes, a stored real is not finite, an invariant of
// the bot's breaks, the save cannot be written, the second game differs,
// or an import of the same text would be judged otherwise than the file.
CaseResult run_case(const std::string& text, double clock, const Scratch& scratch);

// The name of the first stored real of `g` that is not finite, or "".
std::string first_non_finite(const Game& g);

// The seed saves of the corpus (tests/fuzz/corpus): a fresh game and the
// bot's games of 1, 5 and 30 hours.
struct Seed {
    std::string name, text;
    double unix = 0.0;  // its "unix": the clock a case made from it starts at
};
const std::vector<Seed>& seeds();

// A mutated save: deterministic in `id`. `clock` is set to the wall clock
// the case runs at (mostly the seed's own, sometimes hours or days later).
std::string mutate(uint64_t id, double& clock);

}  // namespace koren::fuzz
