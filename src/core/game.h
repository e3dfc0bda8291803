// game.h — the model: one Game object that holds every piece of game state.
//
// This header is the index of the model. Each subsystem owns one section of
// the tables below (namespace scope) and one section of Game (its fields and
// operations), and implements them in its own file:
//
//   state     game_state.cpp    fields, reset, frame tick, step, app events, tm/perk/line
//   forest    game_forest.cpp   tree table, plot layout, plot completion, dusk
//   chopping  game_chop.cpp     swings, damage, the "Раззудись" meter, the hero's levels
//   crew      game_crew.cpp     crew strength and crew units on the field
//   hauling   game_haul.cpp     log piles, the hero's load, haulers, deliveries
//   save      game_save.cpp     save file and offline progress
//   format    game_format.cpp   numbers and Russian word forms
//   winter    game_winter.cpp   glory and the seasonal reset
//   kiev      game_kiev.cpp     stocks, buildings, stages and production
//   skills    game_skills.cpp   the skill tree
//   hiring    game_hiring.cpp   hiring the crew
//   bag       game_bag.cpp      bag, shop, speed-ups, buffs
//   daily     game_daily.cpp    statistics, rewards, daily tasks, login calendar, curiosities
//   quests    game_quests.cpp   the quest line and its chapters
//   events    game_events.cpp   firebird, forest gifts, thunderstorm, advert counters
//   hints     game_hints.cpp    the chronicle's hints
//   content   game_content.cpp  story texts, remarks and tales (data only)
//
// Rules of the model (see CONVENTIONS.md): no SDL, GL or screen header is ever
// included here; screens read fields freely and change them only through
// operations (the field screen's few written fields are listed in state);
// every announcement goes through a Signal; nothing throws.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "rng.h"
#include "signal.h"

namespace koren {

// ============================================================================
// Shared types
// ============================================================================

// A field point: x 0..1 across, y 0 at the far edge to 1 at the river side.
struct P {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const P&) const = default;
};

// A colour with reals 0..1.
struct Color {
    double r = 1.0, g = 1.0, b = 1.0, a = 1.0;
    bool operator==(const Color&) const = default;
};

// Text or integer, for the few records whose id may be either (a deed's
// building name or plot index, a highlight target). monostate = absent.
using TextOrInt = std::variant<std::monostate, std::string, int64_t>;

// A pair (key, amount): what a quest, a task or a gift pays; also what
// `reward` shows (icon name, amount).
struct Reward {
    std::string key;
    double amount = 0.0;
    bool operator==(const Reward&) const = default;
};

// Something the world can be asked to look after for the model's whole run
// (the sound manager): the model owns it but knows nothing of it.
struct Service {
    virtual ~Service() = default;
};

// ============================================================================
// Records
// ============================================================================

// One plot of the forest (forest).
struct Tree {
    double hp = 0.0;
    int zone = 0;
    bool giant = false;
    std::string name;
    std::string title;
};

// One object standing in the current plot (forest, chopping).
// Optional keys are absent when empty / false / unset.
struct Obj {
    std::string kind;
    std::string name;
    double hp = 0.0;
    double r = 0.0;
    P p;
    double left = 0.0;
    uint32_t v = 0;
    std::string res;                 // resource key of a resource tree
    bool gold = false;               // a gold tree
    std::optional<double> wood_k;    // wood factor of a hardened resource tree
    std::string beauty;              // id of the beauty enchanted in it
    std::string gift;                // key of the forest gift under it
    std::optional<double> wood;      // wood gathered since the last log piece
};

// A crew unit on the field (crew).
struct CrewUnit {
    int type = 0;
    int target = -1;
    std::optional<double> going;
    std::vector<int> many;           // Svyatogor and Solovey: objects chopped last step
};

// A log pile on the field (hauling).
struct Pile {
    int id = 0;
    P p;
    double amount = 0.0;
    int n = 0;
};

// A hauler unit (hauling). state is "к куче" or "к реке".
struct Hauler {
    P p;
    std::string state;
    int target = -1;
    double load = 0.0;
    int n = 0;
};

// What offline progress brought (save).
struct OfflineReport {
    double secs = 0.0;
    double logs = 0.0;
    double kop = 0.0;
    double smek = 0.0;
    int felled = 0;
    std::map<std::string, double> res;
    bool capped = false;
};

// A beauty freed and not yet presented (chopping; the shell marks `away`).
struct FoundBeauty {
    std::string id;
    double x = 0.0, y = 0.0;
    int plot = 0;
    bool away = false;
};

// A construction job in Kiev (kiev).
struct BuildJob {
    std::string b;
    double at = 0.0;
};

// A daily task drawn for today (daily).
struct DailyTask {
    std::string id;
    std::string stat;
    double need = 0.0;
    double base = 0.0;
    bool done = false;
    bool got = false;
};

// The login gift waiting to be shown (daily).
struct DailyGift {
    int n = 0;
    int streak = 0;
    std::map<std::string, int> gifts;
    std::string dik;
};

// A forest gift lying on the ground (events).
struct GroundGift {
    std::string kind;
    P p;
};

// What a firebird, a forest gift or a picked-up gift paid (events).
struct GiftPaid {
    std::string kind;
    double amount = 0.0;
    std::optional<P> p;              // only take_gift reports where it lay
};

// The target the player was last sent to (quests).
struct Lit {
    std::string kind;
    TextOrInt id;
    int need = 0;
};

// The chronicle's current deed (hints). `kind` empty = no deed.
struct Chron {
    std::string kind;
    TextOrInt id;
    std::optional<int> need;
    std::optional<int> pct;
    std::optional<bool> opened;
    double t0 = 0.0;
};

// One quest of the quest line (quests).
struct Quest {
    std::string kind;
    std::string what;
    double target = 0.0;
    std::string text;
    Reward reward;
    std::string who;
    std::string remark;
};

// Where the chronicle sends the player for the current quest (quests).
struct QuestGo {
    std::string dest;
    Lit target;
};

// What using an item did (bag).
struct UseResult {
    bool ok = false;
    std::string text;
    std::vector<std::string> items;  // a chest's drawn keys
};

// ============================================================================
// Tables and constants, one section per subsystem
// ============================================================================

// ---- state -----------------------------------------------------------------
inline constexpr double FRAME_CAP = 1.0;     // longest frame the tick honours
inline constexpr double AUTOSAVE_S = 10.0;
inline constexpr double AWAY_MIN_S = 60.0;   // resumes shorter than this grant nothing

// ---- forest ----------------------------------------------------------------
inline constexpr double FIELD_K = 2.2;
inline constexpr double FIELD_ASPECT = 1.18 * FIELD_K;
inline constexpr double RIVER_Y = 1.0 - 0.1 / FIELD_K;
inline constexpr double WALL_X0 = 0.07, WALL_X1 = 0.93;
inline constexpr double WALL_TOP = 0.1 / FIELD_K;
inline constexpr double WALL_Y0 = 1.0 - 0.2 / FIELD_K;
inline constexpr int TREES_N = 100;           // plots in the forest

// ---- chopping --------------------------------------------------------------

// ---- crew ------------------------------------------------------------------
inline constexpr int HELPERS_N = 9;           // rows of the crew table

// ---- hauling ---------------------------------------------------------------

// ---- save ------------------------------------------------------------------

// ---- format ----------------------------------------------------------------

// ---- winter ----------------------------------------------------------------

// ---- kiev ------------------------------------------------------------------
inline constexpr int START_IZBA = 2;

// ---- skills ----------------------------------------------------------------
struct TechNode {
    std::string name;
    std::string branch;
    std::string kind;
    double factor = 1.0;
    int parent = -1;
    std::string icon;
};

// ---- hiring ----------------------------------------------------------------

// ---- bag -------------------------------------------------------------------

// ---- daily -----------------------------------------------------------------
struct DailyRow;   // a row of the daily task table

// ---- quests ----------------------------------------------------------------

// ---- events ----------------------------------------------------------------

// ---- hints -----------------------------------------------------------------

// ---- content ---------------------------------------------------------------

// ============================================================================
// The model
// ============================================================================

class Game {
public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // ========================================================================
    // state: run, clock and shared fields
    // ========================================================================

    // Injected world. The platform (or a test, or the console) sets these;
    // the defaults read the real clock and the machine's time zone.
    std::function<double()> unix_clock;      // wall clock, Unix seconds
    std::function<int()> tz_minutes;         // local offset from UTC, minutes
    std::string user_dir = ".";              // the user data folder
    double time_scale = 1.0;                 // "--speed=": the platform scales every frame by it
    Rng rng;                                 // the global generator

    // Set while offline progress runs: every signal stays silent.
    bool quiet = false;

    std::unique_ptr<Service> sound;          // the sound manager, owned for the whole run
    std::string save_name = "koren";
    double now = 0.0;
    bool frozen = false;
    double paused_unix = 0.0;
    std::optional<OfflineReport> last_offline;
    std::map<std::string, std::vector<std::string>> said;
    double logs_got = 0.0;
    bool intro_seen = false;
    bool bright = false;
    double _save_acc = 0.0;
    double _hold_acc = 0.0;
    bool _was_hold = false;
    double _hire_acc = 0.0;
    double _chron_acc = 0.0;

    // Start-up after construction: builds the tree table, reads the user
    // arguments, resets and (unless "--fresh") loads the save.
    // make_sound, when given, creates the sound manager first.
    void start(const std::vector<std::string>& args,
               const std::function<std::unique_ptr<Service>(Game&)>& make_sound = {});
    void reset();
    void _new_year(int start = 0);
    void frame(double delta);
    void step(double dt);
    void on_close_request();
    void on_pause();
    void on_resume();
    double tm(const std::string& kind) const;
    bool perk(const std::string& kind) const;
    // Index into BEAUTIES, or -1 (the spec's "empty list").
    int beauty(const std::string& id) const;
    int beauty_at(int plot) const;
    std::string line(const std::string& group, const std::vector<std::string>& lines);
    double unix_now() const;

    // Signals (all silent while `quiet`).
    Signal<double, bool> hit{&quiet};                    // dmg, by_hand
    Signal<int> felled{&quiet};                          // index
    Signal<int> obj_down{&quiet};                        // j
    Signal<double> cleared{&quiet};                      // bonus
    Signal<double, P> delivered{&quiet};                 // amount, at
    Signal<int, P> log_out{&quiet};                      // pile id, from
    Signal<std::string> built{&quiet};                   // building
    Signal<double> wintered{&quiet};                     // gain
    Signal<std::string, int> got_item{&quiet};           // item, count
    Signal<int> hero_up{&quiet};                         // level
    Signal<std::string, double, P> res_got{&quiet};      // r, amount, at
    Signal<std::string, P> beauty_found{&quiet};         // id, at
    Signal<OfflineReport> came_back{&quiet};             // report
    Signal<> razzudis{&quiet};
    Signal<int> groza_hit{&quiet};                       // j
    Signal<> quest_done{&quiet};
    Signal<int> daily_done{&quiet};                      // i
    // Asked on every resume: the update service looks for a newer version.
    Signal<> update_check{nullptr};

    // ========================================================================
    // forest
    // ========================================================================
    std::vector<Tree> trees;
    int n = 0;
    int plot = 0;
    double cut = 0.0;
    std::vector<Obj> objs;
    double plot_logs = 0.0;
    int best_tree = 0;
    int felled_total = 0;
    int year_felled = 0;
    int scare = 0;
    double scare_until = 0.0;
    bool clear_record = false;
    bool clear_giant = false;
    std::vector<GroundGift> gifts;

    void _build_trees();
    double slow(int pl) const;
    void _make_plot();
    int zone() const;
    bool at_end() const;
    bool sun() const;
    double felled_share() const;
    bool plot_felled() const;
    bool scare_on() const;
    double dusk(int pl = -1) const;
    Color dusk_tint(double k) const;
    void try_finish();
    void _finish_plot();
    void _felled_one();
    bool alive(int j) const;
    int pick(P from, const std::vector<int>& avoid = {}) const;
    static double fd(P a, P b);
    static double fd2(P a, P b);

    // ========================================================================
    // chopping
    // ========================================================================
    bool hold = false;
    int swing_target = -1;
    int ilya_target = -1;
    P ilya_pos{0.5, 1.0 - 0.05 / FIELD_K};
    int last_hit = -1;
    int hero = 1;
    double hero_xp = 0.0;
    double raz = 0.0;
    double raz_until = 0.0;
    double _raz_idle = 0.0;
    double gold_until = 0.0;
    std::set<std::string> beauties;
    std::vector<FoundBeauty> beauty_new;

    double tap(bool by_hand = true);
    double hit_rate() const;
    double tap_damage(bool with_raz = true) const;
    double dmg_mult() const;
    bool gold_buff() const;
    double logs_mult() const;
    double chop_obj(int j, double dmg);
    double res_yield(const std::string& key, double wood) const;
    void _give_res(Obj& o);
    void raz_tap();
    void raz_hold();
    bool raz_on() const;
    double hero_mult() const;
    double hero_need() const;
    void _hero_gain();

    // ========================================================================
    // crew
    // ========================================================================
    std::array<int, HELPERS_N> k{};
    std::vector<CrewUnit> crew;
    double crew_seen = -std::numeric_limits<double>::infinity();

    double mile(int count) const;
    int next_mile(int count) const;
    double helper_raw(int i) const;
    double help_mult() const;
    double helpers_raw() const;
    double helpers_dps() const;
    int helper_shown(int i) const;
    double helper_logs(int i) const;
    void _sync_crew();
    void _crew_step(double dt);
    std::vector<int> _busy() const;
    void _chop_on(CrewUnit& unit, double dmg);
    void _chop_spread(CrewUnit& unit, double dmg, int count, bool small);
    int _pick_kind(P from, bool small) const;
    bool _any_small() const;
    int pick_far(const std::vector<int>& avoid) const;
    bool _on_screen(const CrewUnit& unit) const;

    // ========================================================================
    // hauling
    // ========================================================================
    std::vector<Pile> piles;
    int pile_id = 0;
    double carry = 0.0;
    int carry_n = 0;
    std::vector<Hauler> haulers;
    double logs = 0.0;

    void _drop_log(const Obj& o, double amount);
    int pile_index(int id) const;
    std::pair<int, double> take_logs(int i, int room);
    int carry_cap() const;
    int pick_pile(int i);
    double throw_logs(P at);
    void deliver(double amount, P at = P{0.5, RIVER_Y});
    void haul_all();
    int haul_load() const;
    void _sync_haulers();
    double _go(Hauler& h, P dest, double time);
    void _haul_step(double dt);
    int logs_left() const;
    double wood_left() const;
    double wood_per_piece() const;

    // ========================================================================
    // save
    // ========================================================================
    // Why the last load could not use the save file (empty when it could, or
    // when there was none); the shell tells the player.
    std::string load_error;

    std::string save_path() const;
    void save_game();
    bool load_game();
    OfflineReport offline(double secs);
    double offline_cap() const;

    // ========================================================================
    // format (pure; static so screens and tools can call them without a game)
    // ========================================================================
    static std::string fmt(double x);
    static std::string clock(double secs);
    static std::string _x(double v);
    static std::string small(double x);
    static std::string pl(int64_t n, const std::string& one, const std::string& few,
                          const std::string& many);

    // ========================================================================
    // winter
    // ========================================================================
    double life = 0.0;
    double glory = 0.0;
    int64_t glory_base = 0;
    double glory_m0 = 1.0;
    bool winter_open = false;
    int years = 1;
    double year_start = 0.0;
    int spring_back = 0;

    int64_t glory_total() const;
    int64_t pending() const;
    int64_t winter_need() const;
    double glory_progress() const;
    std::string why_not_winter() const;
    double winter(double bonus = 1.0);
    bool want_winter() const;

    // ========================================================================
    // kiev
    // ========================================================================
    double kop = 0.0;
    double smek = 0.0;
    std::map<std::string, int> lvl;
    std::map<std::string, double> res;
    std::vector<std::string> placed;
    std::vector<BuildJob> builds;

    double have(const std::string& r) const;
    void spend(const std::string& r, double x);
    double prod_mult() const;
    double kop_rate() const;
    double smek_rate() const;
    double res_rate(const std::string& r) const;
    std::string eff_value(const std::string& b, int l) const;
    int dev() const;
    int stage_i() const;
    std::string stage() const;
    // The next stage's row as (development, name); nullopt at the last stage.
    std::optional<std::pair<int, std::string>> next_stage() const;
    int build_cap() const;
    bool unlocked(const std::string& b) const;
    int slots() const;
    std::map<std::string, double> build_cost(const std::string& b) const;
    double build_logs(const std::string& b) const;
    double build_time(const std::string& b) const;
    // The running job of b, or nullopt.
    std::optional<BuildJob> building_now(const std::string& b) const;
    std::string lacks(const std::string& b) const;
    std::string why_not_build(const std::string& b) const;
    bool start_build(const std::string& b);
    void _finish_builds();
    static std::string title(const std::string& b);
    std::string build_pick() const;

    // ========================================================================
    // skills
    // ========================================================================
    int tech = 0;
    std::set<int> owned;

    // The row of node i: a table row below 39, a generated repeat above.
    TechNode tech_node(int i) const;
    int branch_level(const std::string& b) const;
    double branch_rate(const std::string& b) const;
    double tech_cost(int i = -1) const;
    bool tech_affordable() const;
    bool tech_open(int i) const;
    int tech_next() const;
    std::string tech_text(int i) const;
    bool buy_tech(int i = -1);

    // ========================================================================
    // hiring
    // ========================================================================
    bool helper_open(int i) const;
    double hire_cost(int i, int m = 1) const;
    int max_hire(int i) const;
    bool hire(int i, int m = 1);
    void auto_hire();

    // ========================================================================
    // bag
    // ========================================================================
    std::map<std::string, int> bag;
    int shop_day = -1;
    std::map<std::string, double> shop_today;
    double kvas_until = 0.0;

    void add_item(const std::string& item, int count = 1);
    double wood_minute() const;
    double shop_price(const std::string& item);
    bool buy_item(const std::string& item);
    double speed_price(double hours);
    int speed_target() const;
    void speed_up(int job, double secs);
    double speed_now_price(int job);
    bool buy_speed(int job, const std::string& item);
    UseResult use_item(const std::string& item, int job = -1);

    // ========================================================================
    // daily
    // ========================================================================
    std::set<std::string> dikoviny;
    std::string login_day;
    int login_n = 0;
    int login_streak = 0;
    std::optional<DailyGift> daily_gift;
    std::map<std::string, double> stats;
    std::string daily_day;
    std::vector<DailyTask> dailies;
    bool daily_swap = false;
    bool daily_bonus = false;

    void stat(const std::string& key, double add = 1.0);
    Reward reward(const Reward& r) const;
    Reward _give(const Reward& r);
    std::string today() const;
    std::string day_str(double unix) const;
    void daily_roll();
    const DailyRow& daily_t(int i) const;
    std::string daily_title(int i) const;
    std::optional<Reward> daily_claim(int i);
    bool daily_waiting() const;
    bool daily_all() const;
    std::optional<Reward> daily_bonus_claim();
    void daily_swap_one(int i);
    // Today's login gift, or nullopt when today was already counted.
    std::optional<DailyGift> daily_login();
    bool dik(const std::string& id) const;
    // Index into DIKOVINY, or -1.
    int dik_of(const std::string& id) const;
    int next_dik() const;

    // ========================================================================
    // quests
    // ========================================================================
    int arc = 0;
    int quest = 0;
    double quest_base = 0.0;
    bool quest_got = false;
    std::vector<std::string> comic_queue{"a1_in"};
    std::optional<Lit> lit;

    // The current quest, or nullopt when the line is done.
    std::optional<Quest> quest_now() const;
    std::pair<double, double> q_val(const Quest& qd, double base = 0.0) const;
    std::string q_text(const Quest& qd, double base = 0.0) const;
    std::string quest_how(const Quest& qd) const;
    double quest_progress() const;
    std::optional<Reward> quest_claim();
    QuestGo quest_go() const;
    bool lit_on(const std::string& kind, const TextOrInt& id) const;
    void _quest_step();

    // ========================================================================
    // events
    // ========================================================================
    std::string ads_day;
    std::map<std::string, int> ads_today;

    GiftPaid bird_gift(const std::string& kind = "");
    GiftPaid forest_gift(const std::string& kind);
    // The gift picked up, or nullopt for an invalid index.
    std::optional<GiftPaid> take_gift(int i);
    void add_gift(const std::string& kind, double amount);
    double _chop_rate() const;
    int groza_target() const;
    void groza_strike(int j);
    int ad_left(const std::string& kind);
    void ad_seen(const std::string& kind);
    void offline_more(const OfflineReport& r);

    // ========================================================================
    // hints
    // ========================================================================
    Chron chron;
    std::string chron_last;

    void _chron_step(double dt);
    void chron_pick(bool ready_only = false);
    bool chron_ready() const;
    int chron_left() const;
    std::pair<std::string, std::string> chron_hint() const;
};

}  // namespace koren
