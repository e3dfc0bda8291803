// game_bag.cpp — the bag "Котомка", the shop, speed-ups of construction jobs
// and the kvass buff.
//
// Rules kept here: every price is minutes of the player's own steady log
// production, so it keeps pace with progress, and it grows with each purchase
// on the same day of the game clock (not the calendar: offline time counts).
// Every refusal changes nothing. A chest fills the bag directly and never
// yields a chest; every other source of items goes through add_item.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/game.h"
#include "core/tables/bag.h"

namespace koren {

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

// Minutes of production that h hours of speed-up cost, before the day's growth.
double speed_curve(double h) {
    if (!(h > 0.0)) return 0.0;
    for (int i = 1; i < SPEED_MIN_N; ++i) {
        const SpeedPoint& a = SPEED_MIN[i - 1];
        const SpeedPoint& b = SPEED_MIN[i];
        if (h <= b.hours) return a.minutes + (b.minutes - a.minutes) * (h - a.hours) / (b.hours - a.hours);
    }
    const SpeedPoint& last = SPEED_MIN[SPEED_MIN_N - 1];
    return last.minutes * h / last.hours;
}

// Prices are whole logs, rounded up; a hair above a whole number is float
// noise of the curve (two hours: 640.0000000000001), not a dearer price.
double up(double x) {
    return std::ceil(x - 1e-9 * std::max(1.0, std::fabs(x)));
}

bool is_shop_item(const std::string& item) {
    return std::find(SHOP.begin(), SHOP.end(), item) != SHOP.end();
}

double speed_secs(const std::string& item) {
    const ItemRow* row = item_row(item);
    return row ? row->secs : 0.0;
}

// A job index that names a running job.
bool valid_job(const std::vector<BuildJob>& builds, int job) {
    return job >= 0 && job < static_cast<int>(builds.size());
}

// The toast of a speed-up: "15 мин", "1 ч", "4 ч" — the clock text without
// its empty second part.
std::string speed_words(double secs) {
    std::string t = Game::clock(secs);
    for (const char* cut : {" 00 мин", " 00 с"}) {
        const std::string c = cut;
        const auto at = t.find(c);
        if (at != std::string::npos) t.erase(at, c.size());
    }
    return t;
}

}  // namespace

const ItemRow* item_row(const std::string& key) {
    for (const ItemRow& row : ITEMS)
        if (key == row.key) return &row;
    return nullptr;
}

double shop_min(const std::string& item) {
    const ItemRow* row = item_row(item);
    return row ? row->shop_min : 0.0;
}

// ---- the bag ------------------------------------------------------------------

void Game::add_item(const std::string& item, int count) {
    // Only real bag items: an unknown key would be dropped by the next load,
    // and the storm is an advert's offer, never something owned.
    if (count <= 0 || !item_row(item) || item == "groza") return;
    int& have = bag[item];
    have = have > std::numeric_limits<int>::max() - count ? std::numeric_limits<int>::max() : have + count;
    got_item.emit(item, count);
}

double Game::wood_minute() const {
    const double m = _chop_rate() * 60.0;
    return std::isfinite(m) ? std::max(60.0, m) : 60.0;
}

// ---- the shop -----------------------------------------------------------------

void Game::_shop_roll() {
    const double d = std::floor(now / SHOP_DAY_S);
    const int day = std::isfinite(d) ? static_cast<int>(std::clamp(d, 0.0, 2.0e9)) : 0;
    if (day != shop_day) {
        shop_day = day;
        shop_today.clear();
    }
}

double Game::shop_price(const std::string& item) {
    if (!is_shop_item(item)) return INF;
    const double secs = speed_secs(item);
    if (secs > 0.0) return speed_price(secs / 3600.0);
    _shop_roll();
    const auto it = shop_today.find(item);
    const double bought = it == shop_today.end() ? 0.0 : it->second;
    return up(wood_minute() * shop_min(item) * std::pow(SHOP_GROW, bought));
}

bool Game::buy_item(const std::string& item) {
    if (!is_shop_item(item)) return false;
    const double price = shop_price(item);
    if (!std::isfinite(price) || logs < price) return false;
    logs -= price;
    const double secs = speed_secs(item);
    if (secs > 0.0) shop_today["speed"] += secs / 3600.0;
    else shop_today[item] += 1.0;
    add_item(item);
    return true;
}

// ---- speed-ups ----------------------------------------------------------------

double Game::speed_price(double hours) {
    _shop_roll();
    const auto it = shop_today.find("speed");
    const double bought = it == shop_today.end() ? 0.0 : it->second;
    return up(wood_minute() * speed_curve(hours) * std::pow(SPEED_GROW, bought));
}

int Game::speed_target() const {
    int best = -1;
    for (int j = 0; j < static_cast<int>(builds.size()); ++j)
        if (best < 0 || builds[j].at > builds[best].at) best = j;
    return best;
}

void Game::speed_up(int job, double secs) {
    // A negative or broken length would push the job back, not bring it closer.
    if (!valid_job(builds, job) || !(secs >= 0.0)) return;
    BuildJob& b = builds[job];
    b.at = std::max(now, b.at - secs);
    _finish_builds();
}

double Game::speed_now_price(int job) {
    if (!valid_job(builds, job)) return 0.0;
    const double left_h = (builds[job].at - now) / 3600.0;
    return speed_price(std::max(1.0 / 60.0, left_h));
}

bool Game::buy_speed(int job, const std::string& item) {
    if (!valid_job(builds, job)) return false;
    const bool at_once = item == "now";
    const double secs = at_once ? 0.0 : speed_secs(item);
    if (!at_once && !(secs > 0.0)) return false;
    const double price = at_once ? speed_now_price(job) : shop_price(item);
    if (!std::isfinite(price) || logs < price) return false;
    logs -= price;
    if (at_once) {
        const double left_h = (builds[job].at - now) / 3600.0;
        shop_today["speed"] += std::max(1.0 / 60.0, left_h);
        speed_up(job, INF);
    } else {
        shop_today["speed"] += secs / 3600.0;
        speed_up(job, secs);
    }
    return true;
}

// ---- using an item ------------------------------------------------------------

UseResult Game::use_item(const std::string& item, int job) {
    UseResult r;
    const auto have = bag.find(item);
    if (have == bag.end() || have->second <= 0) {
        r.text = "Нет в котомке";
        return r;
    }
    const double secs = speed_secs(item);
    if (secs > 0.0) {
        if (job == -1) job = speed_target();
        // An index that names no job is refused too, so the item is not lost.
        if (!valid_job(builds, job)) {
            r.text = "Сейчас ничего не строится";
            return r;
        }
        r.text = builds[job].b + ": −" + speed_words(secs);
        speed_up(job, secs);
    } else if (item == "kvas") {
        kvas_until = std::max(kvas_until, now) + KVAS_S;
        stat("kvas");
        r.text = "Удар и дружина ×2 на 10 мин";
    } else if (item == "sunduk") {
        double total = 0.0;
        for (const ItemAmount& w : CHEST_W) total += w.amount;
        std::string names;
        for (int n = 0; n < CHEST_N; ++n) {
            double x = rng.randf() * total;
            const char* got = CHEST_W[CHEST_W_N - 1].item;  // rounding can leave a sliver past the last weight
            for (const ItemAmount& w : CHEST_W) {
                x -= w.amount;
                if (x <= 0.0) {
                    got = w.item;
                    break;
                }
            }
            int& c = bag[got];
            if (c < std::numeric_limits<int>::max()) ++c;
            r.items.emplace_back(got);
            if (!names.empty()) names += ", ";
            names += item_row(got)->name;
        }
        r.text = "В сундуке: " + names;
        stat("chest");
        if (chron.kind == "chest") chron.opened = true;
    }
    // Looked up again: a job finished by the speed-up emits `built`, and a
    // listener may have changed the bag meanwhile.
    auto used = bag.find(item);
    if (used != bag.end() && --used->second <= 0) bag.erase(used);
    r.ok = true;
    return r;
}

}  // namespace koren
