// game.h — the model: one Game object that holds every piece of game state.
//
// The index of the model: shared types and records, then class Game with one section
// per subsystem (fields, then operations). A subsystem's constants and tables live in
// core/tables/<subsystem>.h, included only where read (none here, so a change of
// balance rebuilds only its readers), and its rules in its own source file:
//
//   state     game_state.cpp    fields, reset, frame tick, step, app events, tm/perk/line
//   forest    game_forest.cpp   tree table, plot layout, plot completion, dusk
//   chopping  game_chop.cpp     swings, damage, the "Раззудись" meter, the hero's levels and walk
//   crew      game_crew.cpp     crew strength and crew units on the field
//   hauling   game_haul.cpp     log piles, the hero's load, haulers, deliveries
//   save      game_save.cpp     writing the save file, offline progress; game_load.cpp reading one
//             game_export.cpp   the save as a text a player can carry
//   format    game_format.cpp   numbers and Russian word forms (no table)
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
// Rules (CONVENTIONS.md): no SDL, GL or screen header here; screens read fields freely and
// change them only through operations (the few the field screen writes are marked);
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

// A field point: x 0..1 across, y 0 at the far edge to 1 at the river side. The field is
// FIELD_K screen heights tall; distances are in field widths with the vertical difference
// stretched by FIELD_ASPECT (Game::fd). The rest of its geometry: tables/forest.h.
struct P {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const P&) const = default;
};
inline constexpr double FIELD_K = 2.2;
inline constexpr double FIELD_ASPECT = 1.18 * FIELD_K;
inline constexpr double RIVER_Y = 1.0 - 0.1 / FIELD_K;   // the river line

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

// Rows of the crew table (HELPERS, tables/crew.h); `Game::k` is shaped by it.
inline constexpr int HELPERS_N = 9;

struct DailyRow;  // a row of the daily task table (tables/daily.h)

// ============================================================================
// Records (one per kind of thing the model keeps in lists and maps)
// ============================================================================

// One plot of the forest (forest): its tree's hit points, zone and names.
struct Tree { double hp = 0.0; int zone = 0; bool giant = false; std::string name; std::string title; };

// One object standing in the current plot (forest, chopping).
// Optional keys are absent when empty / false / unset.
struct Obj {
    std::string kind;                // a PLOT_MIX kind or GIANT_KIND
    std::string name;
    double hp = 0.0;                 // hit points when whole
    double r = 0.0;                  // radius, field widths
    P p;                             // where its foot stands
    double left = 0.0;               // hit points still to deal
    uint32_t v = 0;                  // the layout's draw for its look
    std::string res;                 // resource key of a resource tree
    bool gold = false;               // a gold tree
    std::optional<double> wood_k;    // wood factor of a hardened resource tree
    std::string beauty;              // id of the beauty enchanted in it
    std::string gift;                // key of the forest gift under it
    std::optional<double> wood;      // wood gathered since the last log piece
};

// A crew unit on the field (crew).
struct CrewUnit {
    int type = 0;                    // its crew row
    int target = -1;                 // the object it chops, -1 none
    std::optional<double> going;     // `now` when the field last saw it walking
    std::vector<int> many;           // Svyatogor and Solovey: objects chopped last step
};

// A log pile on the field (hauling).
struct Pile { int id = 0; P p; double amount = 0.0; int n = 0; };  // wood, pieces

// A hauler unit (hauling). state is "к куче" or "к реке".
struct Hauler { P p; std::string state; int target = -1; double load = 0.0; int n = 0; };

// What offline progress brought (save); `capped`: the time away was cut to offline_cap().
struct OfflineReport {
    double secs = 0.0, logs = 0.0, kop = 0.0, smek = 0.0;
    int felled = 0;
    std::map<std::string, double> res;
    bool capped = false;
};

// A beauty freed and not yet presented (chopping; the shell marks `away`).
struct FoundBeauty { std::string id; double x = 0.0, y = 0.0; int plot = 0; bool away = false; };

// A construction job in Kiev (kiev): the building and when it is done.
struct BuildJob { std::string b; double at = 0.0; };

// A daily task drawn for today (daily): `base` is the statistic when it was
// drawn, `got` that its reward was claimed.
struct DailyTask { std::string id, stat; double need = 0.0, base = 0.0; bool done = false, got = false; };

// The login gift waiting to be shown (daily).
struct DailyGift { int n = 0; int streak = 0; std::map<std::string, int> gifts; std::string dik; };

// A forest gift lying on the ground (events).
struct GroundGift { std::string kind; P p; };

// What a firebird, a forest gift or a picked-up gift paid (events); only
// take_gift reports where it lay.
struct GiftPaid { std::string kind; double amount = 0.0; std::optional<P> p; };

// The target the player was last sent to (quests).
struct Lit { std::string kind; TextOrInt id; int need = 0; };

// The chronicle's current deed (hints). `kind` empty = no deed.
struct Chron {
    std::string kind;
    TextOrInt id;
    std::optional<int> need, pct;
    std::optional<bool> opened;
    double t0 = 0.0;
};

// A candidate deed: the deed itself, its weight within its kind, whether it
// can be done now and the seconds until it can (possibly infinite) (hints).
struct ChronCand {
    Chron deed;
    double w = 0.0;
    bool ready = false;
    double wait = std::numeric_limits<double>::infinity();
};

// One quest of the quest line (quests); `row` is the crew row of a "hire" quest.
struct Quest {
    std::string kind, what;
    int row = -1;
    double target = 0.0;
    std::string text;
    Reward reward;
    std::string who, remark;
};

// Where the chronicle sends the player for the current quest (quests).
struct QuestGo { std::string dest; Lit target; };

// What using an item did (bag); `items`: a chest's drawn keys.
struct UseResult { bool ok = false; std::string text; std::vector<std::string> items; };

// A node as tech_node gives it: a table row, or a generated repeat (which
// has its own numbered name and no parent) (skills).
struct TechNode { std::string name, branch, kind; double factor = 1.0; int parent = -1; std::string icon; };

// ============================================================================
// The model
// ============================================================================

class Game {
public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // ---- state: run, clock and shared fields -------------------------------
    // Injected world, set by the platform, a test or the console (defaults: the real clock and zone).
    std::function<double()> unix_clock;      // wall clock, Unix seconds
    std::function<int()> tz_minutes;         // local offset from UTC, minutes
    std::string user_dir = ".";              // the user data folder
    bool save_durable = true;                // saves are fsynced; only the console's speed runs turn it off
    double time_scale = 1.0;                 // "--speed=": the platform scales every frame by it
    Rng rng;                                 // the generator of the model's rules; screens keep their own
    bool quiet = false;                      // offline progress runs: every signal stays silent

    std::unique_ptr<Service> sound;          // the sound manager, owned for the whole run
    std::string save_name = "koren";         // base name of the save file
    double now = 0.0;                        // the game clock: seconds of play since the last full restart
    bool frozen = false;                     // the tick does nothing (the shell's reveals and comics)
    double paused_unix = 0.0;                // wall clock at the last pause, 0 when not paused
    std::optional<OfflineReport> last_offline;  // the last offline report, for the shell
    std::map<std::string, std::vector<std::string>> said;  // lines already used, per group (line)
    double logs_got = 0.0;                   // every log received in Kiev, from any source
    bool intro_seen = false;                 // the intro comic has been shown
    bool bright = false;                     // the player's "Светло": no dusk on the field
    double _save_acc = 0.0;                  // seconds since the last autosave
    double _hold_acc = 0.0;                  // held swings owed (whole ones are swung)
    bool _was_hold = false;                  // `hold` in the previous frame
    double _hire_acc = 0.0;                  // seconds since the last automatic hiring pass
    double _chron_acc = 0.0;                 // seconds since the last chronicle check

    // Start-up: builds the tree table, reads the user arguments, resets and (unless "--fresh")
    // loads the save. make_sound, when given, creates the sound manager first.
    void start(const std::vector<std::string>& args,
               const std::function<std::unique_ptr<Service>(Game&)>& make_sound = {});
    void reset();
    void _new_year(int start = 0);
    void frame(double delta);
    void step(double dt);
    void on_close_request(); void on_pause(); void on_resume();
    struct MultCache {
        bool valid = false;
        std::set<int> owned;
        std::set<std::string> beauties;
        std::map<std::string, double, std::less<>> tm;
        std::set<std::string, std::less<>> perks;
        // Set by step while it runs; `checked` once the sets were compared in full in it.
        bool stepping = false;
        bool checked = false;
    };
    mutable MultCache _mult_cache;           // tm and perk per kind, until the owned nodes or beauties change
    const MultCache& _mults() const;
    double tm(const std::string& kind) const; bool perk(const std::string& kind) const;
    int beauty(const std::string& id) const;  // index into BEAUTIES, or -1
    int beauty_at(int plot) const;            // … of the beauty waiting in that plot
    std::string line(const std::string& group, const std::vector<std::string>& lines);
    double unix_now() const;
    // Whether "--save=" may use this name: a plain file name, nothing reaching outside the folder.
    static bool save_name_ok(const std::string& name);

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

    // ---- forest --------------------------------------------------------------
    std::vector<Tree> trees;                 // the table of all plots, built at start-up
    // `n`: the table's tree being cut, `plot`: the plot on the way. One plot holds one tree,
    // so they move together, but the save file and the rules name both.
    int n = 0;
    int plot = 0;
    double cut = 0.0;                        // hit points dealt in the current plot
    std::vector<Obj> objs;                   // the objects of the current plot, by index j
    double plot_logs = 0.0;                  // logs produced in the current plot
    int best_tree = 0;                       // the highest `n` ever reached
    int felled_total = 0;                    // plots felled over the whole game
    int year_felled = 0;                     // plots felled this year
    int scare = 0;                           // the plot's scare: 0 none, 1 armed, 2 running (field)
    double scare_until = 0.0;                // when a running scare ends
    bool clear_record = false;               // the last plot cleared was a new farthest one
    bool clear_giant = false;                // … or a giant's
    std::vector<GroundGift> gifts;           // forest gifts dropped and not picked up

    void _build_trees();
    double slow(int pl) const;
    void _make_plot();
    int zone() const; bool at_end() const; bool sun() const;
    double felled_share() const; bool plot_felled() const; bool scare_on() const;
    double dusk(int pl = -1) const;
    Color dusk_tint(double k) const;
    void try_finish(); void _finish_plot(); void _felled_one();
    bool alive(int j) const;
    int pick(P from, const std::vector<int>& avoid = {}) const;
    static double fd(P a, P b); static double fd2(P a, P b);

    // ---- chopping ------------------------------------------------------------
    // The field screen writes these four: where Ilya is and what he is at.
    bool hold = false;                       // automatic swings are asked for
    int swing_target = -1;                   // the object he swings at
    int ilya_target = -1;                    // the object he goes for
    P ilya_pos{0.5, 1.0 - 0.05 / FIELD_K};   // where he stands
    int last_hit = -1;                       // the object of the last swing
    int hero = 1;                            // the hero's level ("Силушка богатырская")
    double hero_xp = 0.0;                    // experience toward the next level
    double raz = 0.0;                        // the "Раззудись" meter, 0..1
    double raz_until = 0.0;                  // end of its active window
    double _raz_idle = 0.0;                  // seconds since the last manual tap
    double gold_until = 0.0;                 // end of the gold buff
    std::set<std::string> beauties;          // beauties freed
    std::vector<FoundBeauty> beauty_new;     // freed and not yet presented

    double tap(bool by_hand = true);
    // Ilya's walking speed on the field, art pixels per second: ILYA_SPEED with
    // the "walk" skills, the gold buff and "sapogi". The field and the bot both walk by it.
    double walk_speed() const;
    double hit_rate() const; double tap_damage(bool with_raz = true) const;
    double dmg_mult() const; bool gold_buff() const; double logs_mult() const;
    double chop_obj(int j, double dmg);
    double res_yield(const std::string& key, double wood) const;
    void _give_res(Obj& o);
    void raz_tap(); void raz_hold(); bool raz_on() const;
    void _raz_step(double dt);  // the meter's drain, run by step after the clock advances
    // Pieces an object of this kind sheds (PLOT_MIX, GIANT_PIECES; 1 for an unknown kind).
    static int logs_out(const std::string& kind);
    double hero_mult() const; double hero_need() const; void _hero_gain();

    // ---- crew ----------------------------------------------------------------
    std::array<int, HELPERS_N> k{};          // hired per crew row; for a named hero, his level
    std::vector<CrewUnit> crew;              // the units on the field
    // When the field last showed the crew (the field screen writes it).
    double crew_seen = -std::numeric_limits<double>::infinity();

    double mile(int count) const; int next_mile(int count) const;
    double helper_raw(int i) const;
    double help_mult() const;
    double helpers_raw() const; double helpers_dps() const;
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
    // Marks the unit as walking (sets its `going`) when the field is on screen.
    bool _on_screen(CrewUnit& unit) const;

    // ---- hauling -------------------------------------------------------------
    std::vector<Pile> piles;                 // log piles on the field
    int pile_id = 0;                         // the last pile id issued
    double carry = 0.0;                      // wood the hero carries
    int carry_n = 0;                         // … in pieces
    std::vector<Hauler> haulers;             // the hauler units
    double logs = 0.0;                       // "Брёвна" in Kiev, to spend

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
    int logs_left() const; double wood_left() const; double wood_per_piece() const;

    // ---- save ----------------------------------------------------------------
    // Why the last load could not use the save file and why the last save could not
    // be written ("" when fine, or no file): the shell tells the player each once.
    std::string load_error, save_error;
    // The path whose file is a good save of ours (loaded or written in this run); another
    // file found there is checked before the first save touches it.
    std::string _save_good;

    std::string save_path() const;
    void save_game(); bool load_game();
    static std::string save_check(const std::string& text);  // why a load would refuse it, or ""
    // The checked text becomes the save file and is loaded as at start-up, the game as it
    // stood kept first (keep_save and the backup); the reason when refused.
    std::string _install_save(const std::string& text);
    // Before a fresh start or an import: the game is written and kept as "<name>.json.prev",
    // which no later save replaces (".bak" turns over). Its name, or "" when not written.
    std::string keep_save();
    // The save a player carries (game_export.cpp): the file, compressed, as one line of
    // base64 after EXPORT_MARK ("" when the save could not be written). An import
    // replaces the game; the reason when refused, and then nothing has changed.
    std::string export_save();
    std::string why_not_import(const std::string& text) const;  // nothing changes
    std::string import_save(const std::string& text);
    OfflineReport offline(double secs);
    double offline_cap() const;

    // ---- format (pure; static so screens and tools can call them without a game)
    static std::string fmt(double x);
    static std::string clock(double secs);
    static std::string _x(double v);
    static std::string small(double x);
    static std::string pl(int64_t n, const std::string& one, const std::string& few,
                          const std::string& many);

    // ---- winter --------------------------------------------------------------
    double life = 0.0;                       // logs produced over the whole game; drives glory
    double glory = 0.0;                      // glory stars held
    int64_t glory_base = 0;                  // glory already converted by winters
    double glory_m0 = 1.0;                   // glory scale, set when the tree table is built
    bool winter_open = false;                // the tree index has reached WINTER_TREE
    int years = 1;                           // 1 plus the winters taken
    double year_start = 0.0;                 // `now` when this year began
    int spring_back = 0;                     // plots that grew back at the last winter

    int64_t glory_total() const;
    int64_t pending() const;
    int64_t winter_need() const;
    double glory_progress() const;
    std::string why_not_winter() const;
    double winter(double bonus = 1.0);
    bool want_winter() const;

    // ---- kiev ----------------------------------------------------------------
    double kop = 0.0;                        // "Копейки", for the crew
    double smek = 0.0;                       // "Смекалка", for the skill tree
    std::map<std::string, int> lvl;          // building → level
    std::map<std::string, double> res;       // resource of RES → amount
    std::vector<std::string> placed;         // one entry per level built, in the order completed
    std::vector<BuildJob> builds;            // running construction jobs, in the order started

    double have(const std::string& r) const; void spend(const std::string& r, double x);
    double prod_mult() const;
    double kop_rate() const; double smek_rate() const;
    double res_rate(const std::string& r) const;
    std::string eff_value(const std::string& b, int l) const;
    int dev() const; int stage_i() const; std::string stage() const;
    std::optional<std::pair<int, std::string>> next_stage() const;  // (development, name); none at the last
    int build_cap() const;
    bool unlocked(const std::string& b) const;
    int slots() const;
    std::map<std::string, double> build_cost(const std::string& b) const;
    double build_logs(const std::string& b) const; double build_time(const std::string& b) const;
    std::optional<BuildJob> building_now(const std::string& b) const;  // the running job of b
    std::string lacks(const std::string& b) const;
    std::string why_not_build(const std::string& b) const;
    bool start_build(const std::string& b);
    void _finish_builds();
    static std::string title(const std::string& b);
    std::string build_pick() const;

    // ---- skills --------------------------------------------------------------
    int tech = 0;                            // nodes bought (prices grow with it)
    std::set<int> owned;                     // the nodes owned, by index

    TechNode tech_node(int i) const;  // a table row below 39, a generated repeat above
    int branch_level(const std::string& b) const; double branch_rate(const std::string& b) const;
    double tech_cost(int i = -1) const;
    bool tech_affordable() const; bool tech_open(int i) const; int tech_next() const;
    std::string tech_text(int i) const;
    bool buy_tech(int i = -1);

    // ---- hiring --------------------------------------------------------------
    bool helper_open(int i) const;
    double hire_cost(int i, int m = 1) const;
    int max_hire(int i) const; bool hire(int i, int m = 1);
    void auto_hire();

    // ---- bag -----------------------------------------------------------------
    std::map<std::string, int> bag;          // item → count
    int shop_day = -1;                       // the purchase day of shop_today
    std::map<std::string, double> shop_today;  // bought that day: per item, "speed" in hours
    double kvas_until = 0.0;                 // end of the kvass buff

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
    void _shop_roll();  // starts a new purchase day when the game clock has entered one

    // ---- daily ---------------------------------------------------------------
    std::set<std::string> dikoviny;          // curiosities owned
    std::string login_day;                   // the local date last counted as a login
    int login_n = 0;                         // login days counted
    int login_streak = 0;                    // consecutive ones
    std::optional<DailyGift> daily_gift;     // the login gift waiting to be shown
    std::map<std::string, double> stats;     // running statistics, read by quests and tasks
    std::string daily_day;                   // the local date of `dailies`
    std::vector<DailyTask> dailies;          // today's tasks
    bool daily_swap = false;                 // today's swap of a task is used
    bool daily_bonus = false;                // today's bonus for all tasks is claimed

    void stat(const std::string& key, double add = 1.0);
    Reward reward(const Reward& r) const;
    Reward _give(const Reward& r);
    std::string today() const; std::string day_str(double unix) const;
    void daily_roll();
    const DailyRow& daily_t(int i) const;
    std::string daily_title(int i) const;
    std::optional<Reward> daily_claim(int i);
    bool daily_waiting() const; bool daily_all() const;
    std::optional<Reward> daily_bonus_claim();
    void daily_swap_one(int i);
    std::optional<DailyGift> daily_login();  // today's login gift; none when today was counted
    bool dik(const std::string& id) const;
    // The curiosity's effect value (its DIKOVINY row) once it is owned, else
    // `without`: what the rules use in place of that curiosity's number.
    double dik_effect(const std::string& id, double without) const;
    int dik_of(const std::string& id) const;  // index into DIKOVINY, or -1
    int next_dik() const;
    void _daily_step();  // every 0.5 s: roll a new day, mark the tasks done

    // ---- quests --------------------------------------------------------------
    int arc = 0;                             // the chapter, 0..3 (4 when the line is done)
    int quest = 0;                           // the quest within it
    double quest_base = 0.0;                 // a "stat" quest's statistic when it began
    bool quest_got = false;                  // the quest is fulfilled, its reward waits
    std::vector<std::string> comic_queue{"a1_in"};  // story comics waiting to be shown
    std::optional<Lit> lit;                  // the target the player was last sent to

    std::optional<Quest> quest_now() const;  // nullopt when the line is done
    std::pair<double, double> q_val(const Quest& qd, double base = 0.0) const;
    std::string q_text(const Quest& qd, double base = 0.0) const;
    std::string quest_how(const Quest& qd) const;
    double quest_progress() const;
    std::optional<Reward> quest_claim();
    QuestGo quest_go() const;
    bool lit_on(const std::string& kind, const TextOrInt& id) const;
    // The shell sends the player to a target: the screens highlight it.
    void send_to(const Lit& target);
    void _quest_step();

    // ---- events --------------------------------------------------------------
    std::string ads_day;                     // the local date of ads_today
    std::map<std::string, int> ads_today;    // adverts seen today, per kind

    GiftPaid bird_gift(const std::string& kind = ""); GiftPaid forest_gift(const std::string& kind);
    // The range of waits between firebirds (BIRD_EVERY, halved with "pero"):
    // the field owns the schedule and draws each wait from it.
    std::pair<double, double> bird_every() const;
    std::optional<GiftPaid> take_gift(int i);  // nullopt for an invalid index
    void add_gift(const std::string& kind, double amount);
    double _chop_rate() const;
    int groza_target() const; void groza_strike(int j);
    int ad_left(const std::string& kind); void ad_seen(const std::string& kind);
    void offline_more(const OfflineReport& r);
    void _ads_roll();  // starts a new advert day when the local date has changed

    // ---- hints ---------------------------------------------------------------
    Chron chron;                             // the current deed
    std::string chron_last;                  // the kind of the last deed done

    void _chron_step(double dt);
    void chron_pick(bool ready_only = false);
    bool chron_ready() const; int chron_left() const;
    std::pair<std::string, std::string> chron_hint() const;
    // Every candidate deed of this moment, in the order they are listed.
    // Not const: a hire's gain is measured by adding the units for a moment.
    std::vector<ChronCand> chron_cands();
    bool chron_done() const;  // the current deed is done (false when there is none)
};

}  // namespace koren
