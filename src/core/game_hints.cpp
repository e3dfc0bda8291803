// game_hints.cpp — the chronicle's hint of the most useful next step.
//
// Twice a second the step runs the quest and daily checks, then keeps or
// replaces the current deed: a deed that can be done now beats one that
// comes within a minute, kinds are ranked by CHRON_PRIO and, within a kind,
// by weight. A chosen deed stays until it is done, goes stale or a winter
// becomes worthwhile, so the hint does not flicker.
#include "core/game.h"
#include "core/tables/chopping.h"
#include "core/tables/crew.h"
#include "core/tables/hints.h"
#include "core/tables/kiev.h"

#include <algorithm>

namespace koren {

namespace {

// Stands for a wait that never ends, as when the needed stock has no income. The isfinite test in
// chron_pick drops such candidates.
constexpr double INF = std::numeric_limits<double>::infinity();

// A kind missing from CHRON_PRIO ranks below the listed ones, yet best_of can still return it when
// nothing else is on offer.
double prio_of(const std::string& kind) {
    for (const auto& p : CHRON_PRIO)
        if (kind == p.kind) return p.prio;
    return -INF;
}

// Hire, tech and plot deeds keep a number in id, build deeds keep a text. Reading the wrong
// alternative gives -1 rather than an exception, and valid_row then rejects it.
int64_t int_id(const Chron& c) {
    if (const auto* v = std::get_if<int64_t>(&c.id)) return *v;
    return -1;
}

std::string text_id(const Chron& c) {
    if (const auto* v = std::get_if<std::string>(&c.id)) return *v;
    return "";
}

// Must hold before a row indexes k or HELPERS.
bool valid_row(int64_t row) { return row >= 0 && row < HELPERS_N; }

// Looks up with find, because operator[] would insert a missing building and cannot be used on a
// const Game.
int lvl_of(const Game& g, const std::string& b) {
    auto it = g.lvl.find(b);
    return it == g.lvl.end() ? 0 : it->second;
}

int chests(const Game& g) {
    auto it = g.bag.find("sunduk");
    return it == g.bag.end() ? 0 : it->second;
}

// The best of a list: the heaviest candidate of each kind (the first on equal
// weights), then the kind of the highest priority. -1 for an empty list.
int best_of(const std::vector<ChronCand>& cands, const std::vector<int>& idx) {
    std::vector<int> per_kind;
    for (int i : idx) {
        bool seen = false;
        // b is a reference, so a heavier candidate takes over its kind's slot in place and the
        // order in which kinds were first seen stays the same.
        for (int& b : per_kind) {
            if (cands[static_cast<size_t>(b)].deed.kind != cands[static_cast<size_t>(i)].deed.kind) continue;
            seen = true;
            if (cands[static_cast<size_t>(i)].w > cands[static_cast<size_t>(b)].w) b = i;
        }
        if (!seen) per_kind.push_back(i);
    }
    int best = -1;
    // The strict comparison gives equal priorities to the kind seen first. The test for best < 0
    // lets the first kind in even at -INF.
    for (int b : per_kind)
        if (best < 0 || prio_of(cands[static_cast<size_t>(b)].deed.kind) >
                            prio_of(cands[static_cast<size_t>(best)].deed.kind))
            best = b;
    return best;
}

// Cyrillic and Latin case of the first letter, without a locale.
std::string first_upper(std::string s) {
    // Works on UTF-8 bytes. The capitals А..Я all start with D0, while small р..я start with D1,
    // so that half changes both bytes: "р" is D1 80 and becomes D0 A0. The length in bytes stays
    // the same.
    if (s.empty()) return s;
    const auto c0 = static_cast<unsigned char>(s[0]);
    if (c0 >= 'a' && c0 <= 'z') {
        s[0] = static_cast<char>(c0 - 32);
    } else if (s.size() >= 2 && (c0 == 0xD0 || c0 == 0xD1)) {
        const auto c1 = static_cast<unsigned char>(s[1]);
        if (c0 == 0xD0 && c1 >= 0xB0 && c1 <= 0xBF) {            // а..п
            s[1] = static_cast<char>(c1 - 0x20);
        } else if (c0 == 0xD1 && c1 >= 0x80 && c1 <= 0x8F) {     // р..я
            s[0] = static_cast<char>(0xD0);
            s[1] = static_cast<char>(c1 + 0x20);
        } else if (c0 == 0xD1 && c1 == 0x91) {                   // ё
            s[0] = static_cast<char>(0xD0);
            s[1] = static_cast<char>(0x81);
        }
    }
    return s;
}

// The reverse of first_upper, applied to the whole text: "Р", D0 A0, becomes D1 80. Small letters
// led by D1 fall through to the last branch and are copied byte by byte.
std::string lower_all(std::string s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c0 = static_cast<unsigned char>(s[i]);
        if (c0 >= 'A' && c0 <= 'Z') {
            out += static_cast<char>(c0 + 32);
        } else if (c0 == 0xD0 && i + 1 < s.size()) {
            const auto c1 = static_cast<unsigned char>(s[i + 1]);
            if (c1 >= 0x90 && c1 <= 0x9F) {                          // А..П
                out += static_cast<char>(0xD0);
                out += static_cast<char>(c1 + 0x20);
            } else if (c1 >= 0xA0 && c1 <= 0xAF) {                   // Р..Я
                out += static_cast<char>(0xD1);
                out += static_cast<char>(c1 - 0x20);
            } else if (c1 == 0x81) {                                 // Ё
                out += static_cast<char>(0xD1);
                out += static_cast<char>(0x91);
            } else {
                out += static_cast<char>(c0);
                out += static_cast<char>(c1);
            }
            // The second byte of the pair has been written already, so it must not be read again
            // as a character of its own.
            ++i;
        } else {
            out += static_cast<char>(c0);
        }
    }
    return out;
}

// The search resumes after the inserted text. Without that, replacing "%" with " %" would find its
// own output and never end. For the same reason from must not be empty.
std::string replace_all(std::string s, const std::string& from, const std::string& to) {
    size_t at = 0;
    while ((at = s.find(from, at)) != std::string::npos) {
        s.replace(at, from.size(), to);
        at += to.size();
    }
    return s;
}

// An effect text read aloud: "/с" and "%" spelled out for the hint.
std::string spoken(const std::string& eff) {
    // For example "5%/с" becomes "5 % в секунду".
    return replace_all(replace_all(eff, "/с", " в секунду"), "%", " %");
}

std::string num(int64_t v) { return std::to_string(v); }

}  // namespace

// Collects the deeds worth hinting at, each either ready or with an estimated wait; chron_pick
// chooses among them. It cannot be const, because the hire part changes k for a moment to measure
// a gain. Winter, chest and tech set no weight, as each offers at most one candidate.
std::vector<ChronCand> Game::chron_cands() {
    std::vector<ChronCand> out;

    if (want_winter()) {
        ChronCand c;
        c.deed.kind = "winter";
        // chron_done compares years with this number, so the deed ends once one more winter is
        // counted.
        c.deed.need = years + 1;
        c.ready = true;
        c.wait = 0.0;
        out.push_back(c);
    }

    if (chests(*this) > 0) {
        ChronCand c;
        c.deed.kind = "chest";
        c.deed.opened = false;
        c.ready = true;
        c.wait = 0.0;
        out.push_back(c);
    }

    // Jobs that end soonest free a slot first.
    double slot_free = INF;
    // A job already past its end counts as zero wait, not a negative one. With no jobs the value
    // stays INF.
    for (const auto& j : builds) slot_free = std::min(slot_free, std::max(0.0, j.at - now));
    const bool slots_full = static_cast<int>(builds.size()) >= slots();
    const double log_rate = wood_minute() / 60.0;

    for (const char* bname : BUILD_ORDER) {
        const std::string b = bname;
        const std::string why = why_not_build(b);
        // Only these two refusals pass with time: busy carpenters and a shortage, recognised by
        // its opening word. The match is on the text that why_not_build returns, so rewording it
        // there would silently drop these candidates.
        const bool waits = why == "плотники заняты" || why.rfind("мало", 0) == 0;
        if (!why.empty() && !waits) continue;
        ChronCand c;
        c.deed.kind = "build";
        c.deed.id = b;
        c.deed.need = lvl_of(*this, b) + 1;
        c.ready = why.empty();
        // Cheaper buildings weigh more: with build_weight 1, 50 logs give 0.02 and 200 logs give
        // 0.005. A larger build_weight lowers the result. The floor of 1 avoids dividing by zero
        // when no logs are needed.
        c.w = 1.0 / (std::max(build_logs(b), 1.0) * build_weight(b));
        if (c.ready) {
            c.wait = 0.0;
        } else {
            // Stocks fill side by side, so the longest shortage decides, not the sum: 30 short at
            // 1 a second and 100 short at 2 a second make 50 seconds, not 80.
            double wait = 0.0;
            for (const auto& [stock, price] : build_cost(b)) {
                const double shortage = price - have(stock);
                if (shortage <= 0.0) continue;
                double rate = 0.0;
                if (stock == "Брёвна") rate = log_rate;
                else if (stock == "Копейки") rate = kop_rate();
                else if (stock == "Смекалка") rate = smek_rate();
                else rate = res_rate(stock);
                wait = std::max(wait, rate > 0.0 ? shortage / rate : INF);
            }
            // The stock also grows while a slot is busy, so the two waits overlap and the longer
            // one counts.
            if (slots_full) wait = std::max(wait, slot_free);
            c.wait = wait;
        }
        out.push_back(c);
    }

    const int node = tech_next();
    if (node >= 0) {
        ChronCand c;
        c.deed.kind = "tech";
        c.deed.id = int64_t{node};
        const double price = tech_cost(node);
        c.ready = smek >= price;
        const double rate = smek_rate();
        c.wait = c.ready ? 0.0 : (rate > 0.0 ? (price - smek) / rate : INF);
        out.push_back(c);
    }

    if (!perk("autohire")) {
        const double raw0 = helpers_raw();
        int choppers = 0;
        for (int i = 0; i < HELPERS_N; ++i)
            if (i != HAULER) choppers += k[static_cast<size_t>(i)];
        const double kop_per_s = kop_rate();
        for (int i = 0; i < HELPERS_N; ++i) {
            if (!helper_open(i)) continue;
            // A reference into k, so the trial below changes the real count.
            int& count = k[static_cast<size_t>(i)];
            std::vector<int> amounts;
            // One hauler is wanted for every ten other helpers: 47 of them with 3 haulers give 47
            // / 10 - 3 = 1. Zero or a negative result is skipped below.
            if (i == HAULER) amounts = {choppers / 10 - count};
            else amounts = {next_mile(count) - count, max_hire(i)};
            for (int m : amounts) {
                if (m < 1) continue;
                const double price = hire_cost(i, m);
                // The price is taken before this trial raise and the count is restored right after
                // measuring. The later count + m relies on that; otherwise m would be counted
                // twice.
                count += m;
                const double raw1 = helpers_raw();
                count -= m;
                ChronCand c;
                c.deed.kind = "hire";
                c.deed.id = int64_t{i};
                c.deed.need = count + m;
                // Zero tells chron_hint that there is no percentage to show. A real gain is held
                // to at least 1 so it is not mistaken for that: from 200 to 230 gives 15, from
                // 1000 to 1001 gives 1.
                if (i == HAULER || raw0 <= 0.0) c.deed.pct = 0;
                else c.deed.pct = std::max(1, static_cast<int>(std::lround((raw1 / raw0 - 1.0) * 100.0)));
                // Other helpers are weighed by gain per coin spent, with a free hire set to 0 to
                // avoid the division. The huge constant is there to put a needed hauler ahead of
                // them.
                c.w = i == HAULER ? 1e9 : (price > 0.0 ? (raw1 - raw0) / price : 0.0);
                c.ready = price <= kop;
                c.wait = c.ready ? 0.0 : (kop_per_s > 0.0 ? (price - kop) / kop_per_s : INF);
                out.push_back(c);
            }
        }
    }
    return out;
}

// Falls back in steps: a ready deed, then one due within CHRON_SOON, then clearing the current
// plot. With ready_only it stops after the first step and leaves the current deed as it was.
void Game::chron_pick(bool ready_only) {
    const std::vector<ChronCand> cands = chron_cands();
    std::vector<int> ready, soon;
    for (int i = 0; i < static_cast<int>(cands.size()); ++i) {
        const ChronCand& c = cands[static_cast<size_t>(i)];
        if (c.ready) ready.push_back(i);
        else if (std::isfinite(c.wait) && c.wait <= CHRON_SOON) soon.push_back(i);
    }
    int pick = best_of(cands, ready);
    Chron next;
    if (pick >= 0) {
        next = cands[static_cast<size_t>(pick)].deed;
    } else {
        if (ready_only) return;
        pick = best_of(cands, soon);
        if (pick >= 0) {
            next = cands[static_cast<size_t>(pick)].deed;
        } else if (!at_end()) {
            next.kind = "plot";
            next.id = int64_t{plot};
        }
    }
    if (!next.kind.empty()) next.t0 = now;
    chron = next;
}

bool Game::chron_done() const {
    const std::string& kd = chron.kind;
    if (kd == "hire") {
        const int64_t row = int_id(chron);
        return valid_row(row) && k[static_cast<size_t>(row)] >= chron.need.value_or(0);
    }
    if (kd == "build") {
        const std::string b = text_id(chron);
        // Starting the work is enough; the hint does not wait for the building to be finished.
        return lvl_of(*this, b) >= chron.need.value_or(0) || building_now(b).has_value();
    }
    if (kd == "tech") return owned.count(static_cast<int>(int_id(chron))) > 0;
    if (kd == "winter") return years >= chron.need.value_or(0);
    if (kd == "chest") return chron.opened.value_or(false);
    if (kd == "plot") return plot > int_id(chron);
    return false;
}

void Game::_chron_step(double dt) {
    // A NaN added here would stay in the sum and make the comparison below fail for good.
    if (std::isfinite(dt) && dt > 0.0) _chron_acc += dt;
    if (_chron_acc < CHRON_STEP) return;
    // Starts again from zero instead of carrying the remainder, so one very long step runs a
    // single check.
    _chron_acc = 0.0;
    _quest_step();
    if (at_end()) return;
    // The order of the branches matters: a finished deed is replaced before its age or a coming
    // winter is considered.
    if (chron.kind.empty() || chron_done()) {
        chron_pick();
    } else if (chron.kind == "plot" && now - chron.t0 > CHRON_PLOT_S) {
        // Restarting the timer first spaces out the attempts even when chron_pick finds nothing
        // ready and returns early.
        chron.t0 = now;
        chron_pick(true);
    } else if (chron.kind != "winter" && want_winter()) {
        // This ranks all candidates afresh, so winter still competes with other ready deeds by
        // CHRON_PRIO.
        chron_pick();
    } else if (!chron_ready() && now - chron.t0 > CHRON_STALE) {
        chron_pick();
    }
}

// Tells whether the current deed could be done right now, which keeps it from going stale. A hire
// is priced for the helpers still missing, so a partial purchase is taken into account. A plot
// deed is never ready here.
bool Game::chron_ready() const {
    const std::string& kd = chron.kind;
    if (kd == "hire") {
        const int64_t row = int_id(chron);
        return valid_row(row) && hire_cost(static_cast<int>(row), chron_left()) <= kop;
    }
    if (kd == "build") return why_not_build(text_id(chron)).empty();
    if (kd == "tech") {
        const int node = static_cast<int>(int_id(chron));
        return tech_open(node) && smek >= tech_cost(node);
    }
    if (kd == "winter") return why_not_winter().empty();
    if (kd == "chest") return chests(*this) > 0;
    return false;
}

int Game::chron_left() const {
    if (chron.kind != "hire") return 0;
    const int64_t row = int_id(chron);
    if (!valid_row(row)) return 1;
    // With 25 needed and 18 hired this gives 7. The floor of 1 keeps chron_ready from pricing an
    // empty or negative purchase.
    return std::max(1, chron.need.value_or(0) - k[static_cast<size_t>(row)]);
}

std::pair<std::string, std::string> Game::chron_hint() const {
    const std::string& kd = chron.kind;
    if (kd == "chest") return {"Открой сундук, что лежит в котомке", "Внутри полезные подарки"};
    if (kd == "winter") {
        // The growth of the factor 1 + GLORY_BONUS * glory, relative to its present value. With a
        // bonus of 0.1, glory 10 and 5 pending, it is 100 * 0.5 / 2 = 25 %.
        const double gain = 100.0 * GLORY_BONUS * static_cast<double>(pending()) / (1.0 + GLORY_BONUS * glory);
        return {"Пора зимовать",
                "Славы прибавится, и удар станет сильнее на " + num(std::isfinite(gain) ? std::llround(gain) : 0) + " %"};
    }
    if (kd == "hire") {
        const int64_t row = int_id(chron);
        if (!valid_row(row)) return {"", ""};
        const auto r = static_cast<size_t>(row);
        const HelperRow& h = HELPERS[r];
        std::string head;
        // Named helpers are raised to a target level, while the rest are hired by the number still
        // missing, which shrinks as the player buys.
        if (h.named) {
            if (k[r] == 0) head = std::string("Позови в дружину ") + h.acc;
            else head = std::string("Подними ") + h.acc + " до уровня " + num(chron.need.value_or(0));
        } else {
            const int left = chron_left();
            // Read aloud, "ещё 21" is "двадцать одного", which takes the
            // singular: "ещё 21 дятла", never "21 дятлов".
            if (left == 1) head = std::string("Найми ещё одного ") + h.acc;
            else head = "Найми ещё " + num(left) + " " + pl(left, h.acc, h.many, h.many);
        }
        std::string detail;
        if (row == HAULER) detail = "Возчик сам носит брёвна к реке";
        else if (chron.pct.value_or(0) == 0) detail = "Лес будут рубить и без тебя";
        else detail = "Дружина будет рубить на " + num(*chron.pct) + " % сильнее";
        return {head, detail};
    }
    if (kd == "build") {
        const std::string b = text_id(chron);
        const std::string shown = title(b);
        const char* acc_row = build_acc(shown);
        // A missing or empty accusative form falls back to the title in small letters.
        const std::string acc = (acc_row && *acc_row) ? std::string(acc_row) : lower_all(shown);
        const int need = chron.need.value_or(1);
        std::string head;
        if (need > 1) head = "Улучши в Киеве " + acc + " до уровня " + num(need);
        else if (b == "Каменоломня" || b == "Охотник") head = "Позови в Киев " + acc;
        else head = "Построй в Киеве " + acc;
        std::string detail;
        if (b == "Амбар") {
            detail = "Пока тебя нет, добыча будет копиться на час дольше";
        } else if (const char* subj = build_gets(b); subj && *subj) {
            const int l = lvl_of(*this, b);
            // Shows the effect one level above the present one, and adds the present value only
            // when something is already built.
            const std::string next = spoken(eff_value(b, l + 1));
            if (l == 0) detail = std::string(subj) + " станет " + next;
            else detail = std::string(subj) + " станет " + next + ", сейчас " + spoken(eff_value(b, l));
        }
        return {head, detail};
    }
    if (kd == "tech") {
        const int node = static_cast<int>(int_id(chron));
        return {"Выучи на древе умение «" + tech_node(node).name + "»", first_upper(tech_text(node))};
    }
    if (kd == "plot") {
        const int64_t p = int_id(chron);
        // The bounds are tested before indexing, so an id outside trees, including the -1 from
        // int_id, gets the general text below.
        if (p >= 0 && p < static_cast<int64_t>(trees.size()) && trees[static_cast<size_t>(p)].giant)
            return {"Сруби великана «" + trees[static_cast<size_t>(p)].name + "»",
                    "За него дадут приз, и откроется новое урочище"};
        return {"Расчисти урочище до конца", "За расчистку дадут приз, и откроется новое урочище"};
    }
    return {"", ""};
}

}  // namespace koren
