// bot.h — a player that plays the model without a screen, as an attentive
// player would, and a check of the model's invariants after every step.
//
// Walking is counted by a simple rule: the hero moves in a straight line at
// the window's speed (Game::walk_speed, art pixels per second on a field 240
// art pixels wide, as the game's window shows it), measured with the model's
// own field distance `fd`; while he walks nothing else of his happens, the
// crew and Kiev go on.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game.h"

namespace koren::sim {

using nlohmann::json;

// A broken invariant: the step, the field and its value.
struct InvariantBroken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws InvariantBroken when the model is in a state no rule allows.
void check_invariants(const Game& g, long long step);

struct MinuteRow {
    double minute;
    int plot, year;
    double glory;
    int hero;
    std::string stage;
    int dev, crew;
    double logs_per_s;
};

class Bot {
public:
    // wall: advances the injected wall clock by the given seconds, so that
    // calendar days pass with the game clock.
    Bot(Game& g, std::function<void(double)> wall);
    // Plays secs seconds of game time in steps of 1/10 s; returns the summary.
    json play(double secs);
    const std::vector<MinuteRow>& rows() const { return rows_; }
    // Sends the hero walking to p, and walks him on for dt seconds (what
    // play does each step while he walks).
    void walk_to(P p);
    void walk(double dt);
    bool walking() const { return walk_left_ > 0; }
    bool write_csv(const std::string& path) const;
    bool write_svg(const std::string& path) const;

private:
    void decide();
    void manage();
    double speed() const;

    Game& g_;
    std::function<void(double)> wall_;
    double walk_left_ = 0;   // seconds of walking still to go
    P walk_dest_{};
    enum class Goal { chop, to_pile, to_river } goal_ = Goal::chop;
    int goal_pile_ = -1;
    double tap_acc_ = 0, manage_acc_ = 0, played_ = 0;
    long long steps_ = 0;
    std::vector<MinuteRow> rows_;
    double last_logs_got_ = 0, next_minute_ = 0;
    json firsts_ = json::object();
    std::string last_day_;
};

}  // namespace koren::sim
