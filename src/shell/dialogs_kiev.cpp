// dialogs_kiev.cpp — what the player does about Kiev's buildings outside
// the Kiev screen: the speed-up dialog of a running job, the card of one
// building, and the stocks overview («Запасы») of the top bar's "Все".
//
// A job is always looked up again by its building when a button is
// pressed: jobs finish and shift in `builds` while a dialog stays open.
#include <algorithm>
#include <cmath>

#include "services/sound_api.h"
#include "core/tables/bag.h"
#include "core/tables/kiev.h"
#include "screens/village_view.h"
#include "shell/dialogs.h"

namespace koren::dialogs {

using ui::UI;

namespace {

// The first running job of the building, or −1.
int job_of(const Game& g, const std::string& b) {
    for (size_t i = 0; i < g.builds.size(); ++i)
        if (g.builds[i].b == b) return int(i);
    return -1;
}

// A missing entry counts as 0. find is used because the game is const here and because operator[]
// would add an empty entry for each item asked about.
int count_of(const Game& g, const std::string& item) {
    auto it = g.bag.find(item);
    return it == g.bag.end() ? 0 : it->second;
}

// A building with no entry in lvl is at level 0, so its card reads "0 → 1" and its first job is
// announced as level 1.
int level_of(const Game& g, const std::string& b) {
    auto it = g.lvl.find(b);
    return it == g.lvl.end() ? 0 : it->second;
}

// After a purchase or an item: the dialog again, or closed once the job is done.
void after_speed(Shell& s, const std::string& b) {
    // Opening the dialog again builds it from scratch, so the time left, the prices and the item
    // counts all follow what was just spent. The buttons made there lead back here, until the job
    // is gone.
    if (job_of(s.g, b) < 0) s.close_popup();
    else open_speedup(s, b);
}

// All three can be used from the bag. Only the first two are sold under their own key; the third
// lends its key to the two "finish at once" rows, which pass their own title and text.
constexpr const char* SPEED_ITEMS[] = {"uskor_15", "uskor_60", "uskor_240"};

}  // namespace

void open_speedup(Shell& s, const std::string& b) {
    Game& g = s.g;
    const int job = job_of(g, b);
    // The job may have ended between the drawing of a button and its press; then nothing opens.
    // Everything below relies on job being a valid index.
    if (job < 0) return;
    // `at` is a moment on the same clock as `now`, so the difference is what remains. The clamp
    // keeps a job that is due but still listed from showing a negative time.
    const double left = std::max(0.0, g.builds[size_t(job)].at - g.now);
    // lvl still holds the finished level while the job runs, so the line names the next one: a
    // building at level 2 is shown as 3.
    auto line = Shell::_wrap(Game::title(b) + " " + std::to_string(level_of(g, b) + 1) + ": осталось " +
                                 Game::clock(left),
                             18, UI::TEXT);
    line->name = "speed_left";

    // Makes the press handler for one purchase; `what` is an item key or "now". It keeps the
    // building's name and not the job's index, which would point at another job once `builds`
    // shifts. The Shell is held by pointer and must outlive the dialog.
    auto buy = [p = &s, b](const std::string& what) {
        return [p, b, what] {
            const int j = job_of(p->g, b);
            // The toast needs both a job still running and an accepted purchase. after_speed runs
            // in either case, so a refusal also refreshes the dialog.
            if (j >= 0 && p->g.buy_speed(j, what)) p->toast(b + ": стройка быстрее", "chasy", UI::GOLD_T);
            after_speed(*p, b);
        };
    };

    Els rows;
    for (const char* key : {"uskor_15", "uskor_60"}) {
        const double price = g.shop_price(key);
        // Whether the price can be paid is worked out once, at opening. Logs may change before the
        // press, so the answer that counts is the one buy_speed gives then.
        auto r = _item_row(key, -1, "", Game::fmt(price), "brevno", g.logs >= price, buy(key));
        r->name = std::string("speed_buy_") + key;
        rows.push_back(std::move(r));
    }
    {
        const double price = g.speed_now_price(job);
        auto r = _item_row("uskor_240", -1, "", Game::fmt(price), "brevno", g.logs >= price, buy("now"),
                           "Достроить сразу", "Постройка будет готова сразу");
        r->name = "speed_now";
        rows.push_back(std::move(r));
    }
    for (const char* key : SPEED_ITEMS) {
        const int n = count_of(g, key);
        if (n <= 0) continue;
        // The key is copied into a string for the handler. If the job has gone by the time of the
        // press, use_item is not called and no item is spent on it.
        auto r = _item_row(key, n, "Лежит в котомке", "Ускорить", "", true, [p = &s, b, item = std::string(key)] {
            const int j = job_of(p->g, b);
            if (j >= 0) {
                UseResult res = p->g.use_item(item, j);
                p->toast(res.text, "chasy", res.ok ? UI::GOLD_T : UI::BAD);
            }
            after_speed(*p, b);
        });
        r->name = std::string("speed_use_") + key;
        rows.push_back(std::move(r));
    }
    {
        const int views = g.ad_left("stroyka");
        auto r = _item_row("uskor_240", -1, _ads_left(views), "Реклама", "", views > 0,
                           [p = &s, b] {
                               p->watch_ad("stroyka", "постройка готова сразу", [p, b] {
                                   // Time passes while the advert runs, so the job is looked up
                                   // when it ends. A job that finished by itself meanwhile gets no
                                   // speed-up and no toast.
                                   const int j = job_of(p->g, b);
                                   if (j < 0) return;
                                   // Asks for one more than what remains, so the job lands past
                                   // its due moment and not just on it: with `at` 500 and `now`
                                   // 380 it passes 121 where 120 are left.
                                   p->g.speed_up(j, p->g.builds[size_t(j)].at - p->g.now + 1);
                                   p->toast(Game::title(b) + " достроена!", "molot", UI::GOLD_T);
                               });
                           },
                           "Достроить сразу", "Постройка будет готова, как только досмотришь ролик");
        r->name = "speed_ad";
        rows.push_back(std::move(r));
    }
    s._popup("Ускорить стройку", els(std::move(line), Shell::_scroll(std::move(rows), Shell::BAG_H)),
             {{"Закрыть", {}, "buy", ""}});
}

// ---- a building's card ------------------------------------------------------------------------

void open_build_info(Shell& s, const std::string& b) {
    Game& g = s.g;
    const BuildingRow* row = building_row(b);
    if (!row) return;
    const int l = level_of(g, b);
    // An empty answer means the building can be started. Otherwise it is a text in words, and the
    // branches below compare it literally, so a change of wording in Game must be repeated here.
    const std::string why = g.why_not_build(b);
    const auto job = g.building_now(b);

    Els body = els(Shell::_wrap(std::string(row->desc) + ".", 20, UI::TEXT),
                   Shell::_slot(els(Shell::_line({{VillageView::effect_icon(b), g.eff_value(b, l), UI::DIM},
                                                  {"", "→", UI::DIM},
                                                  {"", g.eff_value(b, l + 1), UI::GOOD}},
                                                 30))));
    std::vector<Btn> buttons = {{"Закрыть", {}, "tab", ""}};
    // A running job is tested before the reason, so a building under way shows its time and the
    // speed-up button whatever `why` says.
    if (job) {
        auto left = Shell::_line({{"chasy", "строится, осталось " + _clock_short(job->at - g.now), UI::GOOD}}, 24);
        left->name = "build_left";
        body.push_back(std::move(left));
        buttons.push_back({"Ускорить", [p = &s, b] { open_speedup(*p, b); }, "buy", "sila"});
    } else if (why == "потолок ступени") {
        body.push_back(Shell::_wrap(
            "Это наибольший уровень для нынешнего Киева. Отстрой другие постройки, и Киев вырастет.", 18, UI::DIM));
    } else {
        std::vector<LinePart> cost;
        // Each stock is coloured by itself, so with several prices only the lacking ones turn red;
        // the text about the shortage below refers to this colour.
        for (const auto& [stock, amount] : g.build_cost(b))
            cost.push_back({res_icon(stock), Game::fmt(amount), g.have(stock) >= amount ? UI::TEXT : UI::BAD});
        auto cost_line = Shell::_line(cost, 24);
        cost_line->name = "build_cost";
        body.push_back(std::move(cost_line));
        body.push_back(Shell::_line({{"chasy", _clock_short(g.build_time(b)), UI::TEXT}}, 24));
        const std::string short_of = "мало: ";
        if (why.empty()) {
            buttons.push_back({"Строить", [p = &s, b] { p->g.start_build(b); }, "buy", "molot"});
        } else if (why == "плотники заняты") {
            body.push_back(Shell::_wrap("Все плотники заняты другой стройкой. Дождись или ускорь её.", 18, UI::DIM));
        } else if (why.rfind("мало", 0) == 0) {
            // Offsets are in bytes: a Cyrillic letter takes two in UTF-8, so "мало" is 8 and
            // "мало: " is 10. The test above guarantees at least 8, so substr cannot throw.
            const std::string what = why.rfind(short_of, 0) == 0 ? why.substr(short_of.size()) : why.substr(8);
            body.push_back(Shell::_wrap("Не хватает: " + _lower_first(what) + ". Красное в цене — чего мало.", 18,
                                        UI::BAD));
        }
    }
    s._popup(Game::title(b) + ": " + std::to_string(l) + " → " + std::to_string(l + 1), std::move(body),
             std::move(buttons), "build_info");
}

// ---- the stocks -----------------------------------------------------------------------------

namespace {

// The position in this list is also the number in the label names, so Слава at 3 fills
// "stock_amount_3". The count must match the names: a spare place would hold a null pointer, and a
// string is built from each.
constexpr int ALL_STOCK_N = 11;
constexpr const char* ALL_STOCK[ALL_STOCK_N] = {"Брёвна", "Копейки", "Смекалка", "Слава",  "Камень", "Зерно",
                                                "Железо", "Мёд",     "Меха",     "Золото", "Самоцветы"};

std::string stock_icon(const std::string& name) {
    if (name == "Слава") return "slava";
    return res_icon(name);
}

double stock_amount(const Game& g, const std::string& name) { return name == "Слава" ? g.glory : g.have(name); }

// No value means that the rate is left blank, which differs from a rate of zero. Слава has none,
// and the logs have none until enough samples are gathered.
std::optional<double> stock_rate(const Shell& s, const std::string& name) {
    const Game& g = s.g;
    if (name == "Брёвна") return _log_rate(s);
    if (name == "Копейки") return g.kop_rate();
    if (name == "Смекалка") return g.smek_rate();
    if (name == "Слава") return std::nullopt;
    return g.res_rate(name);
}

}  // namespace

std::optional<double> _log_rate(const Shell& s) {
    const auto& q = s.got_log;
    if (q.size() < 6) return std::nullopt;
    // The mean growth per step between samples: six samples going from 100 to 150 span five steps
    // and give 10. The minimum of six also keeps the divisor from being zero.
    return (q.back() - q.front()) / double(q.size() - 1);
}

void open_stocks(Shell& s) {
    auto grid = std::make_unique<ui::Grid>(3, 24, 6);
    for (int i = 0; i < ALL_STOCK_N; ++i) {
        const std::string name = ALL_STOCK[i];
        auto head = std::make_unique<ui::Row>(8);
        head->add(UI::icon(stock_icon(name), 2.0 / 3.0));
        head->add(UI::text(name, 18, UI::TEXT));
        grid->add(std::move(head));
        auto amount = UI::text("", 18, UI::GOLD_T);
        amount->align = ui::HAlign::right;
        amount->min_size.x = 120;
        // _stocks_frame finds the labels by these names, so both places must form them alike. The
        // texts start empty and are filled there.
        amount->name = "stock_amount_" + std::to_string(i);
        grid->add(std::move(amount));
        auto rate = UI::text("", 18, UI::GOOD);
        rate->min_size.x = 120;
        rate->name = "stock_rate_" + std::to_string(i);
        grid->add(std::move(rate));
    }
    s._popup("Запасы", els(Shell::_slot(els(std::move(grid)))), {{"Закрыть", {}, "buy", ""}}, "Запасы");
    // Fills the labels at once, so the table does not first appear without numbers. It must come
    // after _popup, which the function checks by its key.
    _stocks_frame(s);
}

void _stocks_frame(Shell& s) {
    ui::Element* p = s.popup.get();
    // Does nothing unless the stocks popup is the one open, so it can be called whatever is on
    // screen. The key must equal the last argument of _popup in open_stocks.
    if (!p || s.popup_key != "Запасы") return;
    for (int i = 0; i < ALL_STOCK_N; ++i) {
        const std::string name = ALL_STOCK[i];
        const std::string n = std::to_string(i);
        if (auto* a = dynamic_cast<ui::Label*>(p->find("stock_amount_" + n))) {
            std::string t = Game::fmt(stock_amount(s.g, name));
            // The label is written only when the formatted text differs, so a change too small to
            // show leaves it untouched.
            if (a->text != t) a->text = t;
        }
        if (auto* r = dynamic_cast<ui::Label*>(p->find("stock_rate_" + n))) {
            const auto v = stock_rate(s, name);
            std::string t = v ? _rate(*v) : "";
            if (r->text != t) r->text = t;
        }
    }
}

}  // namespace koren::dialogs
