// game_daily.cpp — the running statistics, the shared reward rule, the
// calendar, the three daily tasks, the login calendar and the curiosities.
//
// Calendar days come from the injected clock and time-zone offset only, and
// the date is worked out here by plain civil-date arithmetic, so the machine's
// own time zone and locale never leak into a save or a test.
#include "core/game.h"
#include "core/tables/bag.h"
#include "core/tables/daily.h"

#include <algorithm>
#include <cstdio>

namespace koren {

namespace {

// Unix times beyond years 1..9999 are clamped, so the date stays four digits
// and the day count never overflows.
constexpr double UNIX_MIN = -62135596800.0;  // 0001-01-01 00:00 UTC
constexpr double UNIX_MAX = 253402300799.0;  // 9999-12-31 23:59:59 UTC

// The month and day are unsigned because day_str prints them with %02u; y is 64-bit so the era
// arithmetic stays wide until day_str narrows it for printing.
struct Civil { int64_t y; unsigned m; unsigned d; };

// Days since 1970-01-01 → proleptic Gregorian date.
Civil civil_from_days(int64_t z) {
    // Shifts day zero to 0000-03-01. Counting years from March puts the leap day last, so no month
    // offset depends on whether the year is leap. Traced for z = 0: 719468 gives era 4, doe
    // 135080, yoe 369, doy 306, mp 10, hence day 1, month 1, and the year 1969 moves on to 1970.
    z += 719468;
    // Integer division truncates toward zero, so a negative z is biased first to get a floor: -1
    // must fall in era -1, not era 0. That keeps doe within 0..146096 and the unsigned cast valid.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365; without the corrections the last days of
    // long cycles would spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // From March the month lengths repeat in runs of five months and 153 days, so this linear
    // formula finds the month without a table.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next calendar year.
    return {y + (m <= 2 ? 1 : 0), m, d};
}

bool cond_holds(const Game& g, const DailyRow& row) {
    const std::string c = row.cond;
    if (c == "kop") return g.kop_rate() > 0.0;
    if (c == "smek") return g.smek_rate() > 0.0;
    if (c == "winter") return g.winter_open;
    // A condition not listed above does not restrict the row: it may be drawn at any time.
    return true;
}

double stat_of(const Game& g, const std::string& key) {
    auto it = g.stats.find(key);
    return it == g.stats.end() ? 0.0 : it->second;
}

DailyTask draw_task(const Game& g, const DailyRow& row) {
    DailyTask t;
    t.id = row.id;
    t.stat = row.stat;
    // The target is fixed at the moment of the draw, so a later change of arc does not move the
    // goal of a running task. An arc outside 0..3 uses the nearest column.
    t.need = row.need[std::clamp(g.arc, 0, 3)];
    // Statistics run for the whole game, so the task remembers where its counter stood. With base
    // 40 and need 10 it is done when the counter reaches 50.
    t.base = stat_of(g, t.stat);
    return t;
}

// Rows of DAILY that may be drawn now and whose id is not in `skip`.
std::vector<int> eligible(const Game& g, const std::vector<DailyTask>& skip) {
    std::vector<int> rows;
    for (int r = 0; r < DAILY_N; ++r) {
        if (!cond_holds(g, DAILY[r])) continue;
        bool taken = false;
        for (const auto& t : skip) taken |= t.id == DAILY[r].id;
        if (!taken) rows.push_back(r);
    }
    return rows;
}

// The icon of an item; an unknown key stands for itself.
std::string item_icon(const std::string& key) {
    const ItemRow* it = item_row(key);
    return it ? it->icon : key;
}

// The three forms are those Russian takes after 1, 2 and 5, as in 1 дерево, 2 дерева, 5 деревьев;
// Game::pl picks one by n.
std::string counted(int64_t n, const char* verb, const char* one, const char* few, const char* many) {
    return std::string(verb) + " " + std::to_string(n) + " " + Game::pl(n, one, few, many);
}

}  // namespace

// ---- statistics and rewards -------------------------------------------------

void Game::stat(const std::string& key, double add) {
    // A non-finite step is dropped before the lookup, so it does not even create the key. A sum
    // that overflows is dropped too and the old value stays.
    if (!std::isfinite(add)) return;
    double& v = stats[key];
    const double next = v + add;
    if (std::isfinite(next)) v = next;
}

// Only computes, so a reward can be shown before it is paid. The returned key is the one to
// display: "logs" turns into "brevno" and an item into its icon.
Reward Game::reward(const Reward& r) const {
    const double a = std::isfinite(r.amount) ? r.amount : 0.0;
    if (r.key == "logs") return {"brevno", std::max(100.0, wood_minute() * a)};
    // The amount is minutes of current income, never less than the floor. At a rate of 0.1 ten
    // minutes give 60; at 0.01 they give 6, which is raised to 30.
    if (r.key == "kop") return {"kopeyka", std::max(30.0, kop_rate() * 60.0 * a)};
    if (r.key == "smek") return {"smekalka", std::max(5.0, smek_rate() * 60.0 * a)};
    return {item_icon(r.key), a};
}

Reward Game::_give(const Reward& r) {
    const Reward g = reward(r);
    if (!std::isfinite(g.amount)) return {g.key, 0.0};
    // Paid logs skip logs_got and life: they are a gift, not production.
    if (r.key == "logs") logs += g.amount;
    else if (r.key == "kop") kop += g.amount;
    else if (r.key == "smek") smek += g.amount;
    else {
        // Clamped while still a double, because converting a value beyond the int range is
        // undefined. Halves round away from zero, so 2.5 gives 3 items; zero or less gives none.
        const int count = static_cast<int>(std::clamp(std::round(g.amount), 0.0, 1e9));
        if (count > 0) add_item(r.key, count);
    }
    return g;
}

// ---- calendar ---------------------------------------------------------------

std::string Game::day_str(double unix) const {
    const double offset = tz_minutes ? static_cast<double>(tz_minutes()) * 60.0 : 0.0;
    double local = unix + offset;
    // This must come before the clamp: NaN passes through std::clamp unchanged, and its cast to an
    // integer would be undefined.
    if (!std::isfinite(local)) local = 0.0;
    local = std::clamp(local, UNIX_MIN, UNIX_MAX);
    // Floor, not truncation, keeps moments before 1970 on the right day: -1 second is day -1,
    // 1969-12-31.
    const auto days = static_cast<int64_t>(std::floor(local / 86400.0));
    const Civil c = civil_from_days(days);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(c.y), c.m, c.d);
    return buf;
}

std::string Game::today() const {
    return day_str(unix_now());
}

// ---- daily tasks --------------------------------------------------------------

void Game::daily_roll() {
    const std::string t = today();
    // Any differing date starts a new set, an earlier one included, so turning the clock back also
    // redraws. Unclaimed tasks of the old day are lost.
    if (daily_day == t) return;
    daily_day = t;
    daily_swap = false;
    daily_bonus = false;
    dailies.clear();
    std::vector<int> rows = eligible(*this, {});
    // A Fisher-Yates shuffle of distinct row numbers, so one day cannot hold the same row twice.
    // It uses rng once per step, and the number of steps depends on how many rows are eligible.
    for (int i = static_cast<int>(rows.size()) - 1; i > 0; --i) {
        const auto j = static_cast<size_t>(rng.randi_range(0, i));
        std::swap(rows[static_cast<size_t>(i)], rows[j]);
    }
    // When fewer rows than DAILY_PICK are eligible, the day simply has fewer tasks.
    for (size_t i = 0; i < rows.size() && i < static_cast<size_t>(DAILY_PICK); ++i)
        dailies.push_back(draw_task(*this, DAILY[rows[i]]));
}

void Game::_daily_step() {
    // Rolls first, so progress is never measured against a set left from another day.
    daily_roll();
    for (size_t i = 0; i < dailies.size(); ++i) {
        DailyTask& t = dailies[i];
        // Done is final for a task and daily_done is emitted once for it, even if its statistic
        // were to fall later.
        if (t.done) continue;
        if (stat_of(*this, t.stat) - t.base >= t.need) {
            t.done = true;
            daily_done.emit(static_cast<int>(i));
        }
    }
}

// Always returns a valid row: a bad index, or a saved id that the table no longer has, falls back
// to the first row.
const DailyRow& Game::daily_t(int i) const {
    if (i >= 0 && i < static_cast<int>(dailies.size()))
        for (const auto& row : DAILY)
            if (dailies[static_cast<size_t>(i)].id == row.id) return row;
    return DAILY[0];
}

std::string Game::daily_title(int i) const {
    const DailyRow& row = daily_t(i);
    double need = row.need[0];
    if (i >= 0 && i < static_cast<int>(dailies.size())) need = dailies[static_cast<size_t>(i)].need;
    // Bounded before the cast to keep it defined; any fraction is cut off.
    const int64_t n = std::isfinite(need) ? static_cast<int64_t>(std::clamp(need, -1e15, 1e15)) : 0;
    const std::string id = row.id;
    if (id == "objs") return counted(n, "Сруби", "дерево или куст", "дерева или куста", "деревьев и кустов");
    if (id == "plots") return counted(n, "Расчисти", "урочище", "урочища", "урочищ");
    if (id == "bird")
        return n == 1 ? "Поймай Жар-птицу" : counted(n, "Поймай Жар-птицу", "раз", "раза", "раз");
    if (id == "raz") return counted(n, "Наполни «Раззудись»", "раз", "раза", "раз");
    if (id == "gift") return counted(n, "Подбери", "дар леса", "дара леса", "даров леса");
    if (id == "gold")
        return n == 1 ? "Сруби золотое дерево"
                      : counted(n, "Сруби", "золотое дерево", "золотых дерева", "золотых деревьев");
    if (id == "hired") return counted(n, "Найми", "помощника", "помощников", "помощников");
    if (id == "builds") return n == 1 ? "Начни стройку" : counted(n, "Начни", "стройку", "стройки", "строек");
    if (id == "techs") return n == 1 ? "Выучи умение" : counted(n, "Выучи", "умение", "умения", "умений");
    if (id == "chest") return n == 1 ? "Открой сундук" : counted(n, "Открой", "сундук", "сундука", "сундуков");
    if (id == "taps") return counted(n, "Ударь сам по деревьям", "раз", "раза", "раз");
    return row.text;
}

std::optional<Reward> Game::daily_claim(int i) {
    if (i < 0 || i >= static_cast<int>(dailies.size())) return std::nullopt;
    DailyTask& t = dailies[static_cast<size_t>(i)];
    if (!t.done || t.got) return std::nullopt;
    // Marked before paying, and saved after both, so the save holds the mark together with the
    // payment.
    t.got = true;
    const DailyRow& row = daily_t(i);
    // Sized by production at the time of the claim, not at the time the task was done.
    const Reward paid = _give({row.reward, static_cast<double>(row.count)});
    save_game();
    return paid;
}

bool Game::daily_all() const {
    // No tasks drawn is not "all claimed": the bonus belongs to a day's three.
    if (dailies.empty()) return false;
    return std::all_of(dailies.begin(), dailies.end(), [](const DailyTask& t) { return t.got; });
}

bool Game::daily_waiting() const {
    // True for either kind of unclaimed reward: a finished task, or the bonus once all tasks are
    // claimed.
    for (const auto& t : dailies)
        if (t.done && !t.got) return true;
    return daily_all() && !daily_bonus;
}

std::optional<Reward> Game::daily_bonus_claim() {
    if (!daily_all() || daily_bonus) return std::nullopt;
    daily_bonus = true;
    const Reward paid = _give({DAILY_ALL.item, static_cast<double>(DAILY_ALL.count)});
    save_game();
    return paid;
}

void Game::daily_swap_one(int i) {
    if (i < 0 || i >= static_cast<int>(dailies.size())) return;
    // The skip list holds all current tasks, the replaced one included, so the swap brings a
    // different task and no duplicate. If no row is left, nothing changes and nothing is saved.
    const std::vector<int> rows = eligible(*this, dailies);
    if (rows.empty()) return;
    const auto pick = static_cast<size_t>(rng.randi_range(0, static_cast<int64_t>(rows.size()) - 1));
    dailies[static_cast<size_t>(i)] = draw_task(*this, DAILY[rows[pick]]);
    daily_swap = true;
    save_game();
}

// ---- login calendar and curiosities -----------------------------------------

std::optional<DailyGift> Game::daily_login() {
    // The clock is read once, so today and yesterday below derive from the same moment even around
    // midnight.
    const double u = unix_now();
    const std::string t = day_str(u);
    if (login_day == t) return std::nullopt;
    // The streak grows only when the last login was on the day before; a gap, or the very first
    // login, starts it at 1.
    if (login_day == day_str(u - 86400.0)) login_streak += 1;
    else login_streak = 1;
    login_day = t;
    login_n += 1;

    const int s = login_streak;
    DailyGift g;
    g.n = login_n;
    g.streak = s;
    // Day 1 gives one chest and no kvas; day 5 gives min(3, LOGIN_CHEST_MAX) chests and min(2,
    // LOGIN_KVAS_MAX) kvas.
    const std::pair<const char*, int> gifts[] = {
        {"sunduk", std::min(1 + s / 2, LOGIN_CHEST_MAX)},
        {"kvas", std::min(s / 2, LOGIN_KVAS_MAX)},
        {"uskor_60", s >= LOGIN_USKOR_FROM ? 1 : 0},
    };
    for (const auto& [item, count] : gifts) {
        if (count <= 0) continue;
        add_item(item, count);
        g.gifts[item] = count;
    }
    for (const auto& d : DIKOVINY) {
        // Depends on the total of login days, not on the streak. The test is <= with a break, so a
        // curiosity that is overdue is still handed out, one per login, in table order.
        if (d.day <= login_n && !dik(d.id)) {
            dikoviny.insert(d.id);
            g.dik = d.id;
            break;
        }
    }
    daily_gift = g;
    save_game();
    return daily_gift;
}

bool Game::dik(const std::string& id) const {
    return dikoviny.count(id) > 0;
}

// The caller passes the neutral value for its formula, which comes back when the curiosity is not
// owned or is not in the table.
double Game::dik_effect(const std::string& id, double without) const {
    if (!dik(id)) return without;
    const int i = dik_of(id);
    return i >= 0 ? DIKOVINY[i].effect : without;
}

int Game::dik_of(const std::string& id) const {
    for (int i = 0; i < DIKOVINY_N; ++i)
        if (id == DIKOVINY[i].id) return i;
    return -1;
}

// The first curiosity in table order not yet owned, or -1 when the collection is complete.
int Game::next_dik() const {
    for (int i = 0; i < DIKOVINY_N; ++i)
        if (!dik(DIKOVINY[i].id)) return i;
    return -1;
}

}  // namespace koren
