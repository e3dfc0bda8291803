// dialogs_winter.cpp — winter («Зимовка»): what it is while it cannot be
// taken yet, the offer when it can, and the spring after it; the report of
// what was gained while the player was away; the firebird's gift.
//
// Each may double (or multiply) its reward through an advert. An advert
// removes the popup that offered it, so a reward is multiplied once.
#include <cmath>
#include <cstdio>

#include "services/sound_api.h"
#include "core/tables/chopping.h"
#include "core/tables/events.h"
#include "core/tables/kiev.h"
#include "core/tables/winter.h"
#include "shell/dialogs.h"

namespace koren::dialogs {

using ui::UI;

namespace {

// Shared by the early explanation and by the offer itself, so both state the same loss.
const char* const LOST = "Пропадёт: дружина и копейки. Лес отрастёт на несколько урочищ";

}  // namespace

std::unique_ptr<ui::Button> _ad_button(Shell& s, const std::string& label, const std::string& kind,
                                       const std::string& reward, std::function<void()> on_done) {
    auto b = UI::pbutton(label, "", 24, "gold");
    b->min_size.y = 66;
    // The number of views left is read once, when the button is made; with none left it is shown
    // but cannot be pressed.
    b->is_disabled = s.g.ad_left(kind) <= 0;
    // on_done is moved into the handler but handed on from there as a copy, so the handler keeps
    // it for another press.
    b->pressed.connect([p = &s, kind, reward, on_done = std::move(on_done)] { p->watch_ad(kind, reward, on_done); });
    return b;
}

void _winter_info(Shell& s) {
    Game& g = s.g;
    auto bar_row = std::make_unique<ui::Row>(10);
    bar_row->h.fit = ui::Fit::center;
    bar_row->add(UI::icon("slava", 2.0 / 3.0));
    auto bar = UI::pbar("bar_gold", 21);
    bar->min_size.x = 360;
    bar->v.fit = ui::Fit::center;
    bar->value = std::clamp(g.glory_progress(), 0.0, 1.0);
    bar_row->add(std::move(bar));
    // Rounds down, so 0.999 shows 99 % and the full 100 appears only when the progress is
    // complete.
    const int pct = int(std::floor(std::clamp(g.glory_progress(), 0.0, 1.0) * 100));
    bar_row->add(UI::text(std::to_string(pct) + " %", 20, UI::GOLD_T));
    bar_row->name = "winter_progress";
    s._popup("Зимовка",
             els(Shell::_wrap("Перезимуешь — получишь звёзды Славы, а с ними Илья и дружина будут рубить сильнее.",
                              20, UI::TEXT),
                 Shell::_wrap("Зимовать пока рано. Руби лес и носи брёвна к реке: чем больше брёвен за всю игру, "
                              "тем больше Славы.",
                              18, UI::DIM),
                 std::move(bar_row),
                 Shell::_keep_row("galka", "Останется: Киев, умения, брёвна, смекалка, силушка, диковины", UI::GOOD),
                 Shell::_keep_row("zamok", LOST, UI::BAD),
                 Shell::_wrap("Когда можно будет зимовать, снежинка вверху засветится.", 18, UI::GOLD_T)),
             {{"Понятно", {}, "buy", ""}}, "winter_info");
}

void ask_winter(Shell& s) {
    Game& g = s.g;
    const double p = double(g.pending());
    const double have = g.glory;
    // The strength of the blow before and after: one plus the bonus for each star of glory. Were
    // GLORY_BONUS 0.1, with 20 stars and 10 pending, the two would be 3 and 4.
    const std::string x0 = Game::_x(1 + GLORY_BONUS * have), x1 = Game::_x(1 + GLORY_BONUS * (have + p));
    Els body = els(Shell::_wrap("За зиму лес отрастёт, и весной несколько урочищ придётся рубить заново. Зато Славы "
                                "прибавится, а с ней и сила удара.",
                                20, UI::TEXT),
                   Shell::_slot(els(Shell::_line({{"slava", Game::fmt(have), UI::DIM},
                                                  {"", "→", UI::DIM},
                                                  {"", Game::fmt(have + p), UI::GOLD_T}},
                                                 32),
                                    Shell::_line({{"sila", "×" + x0, UI::DIM},
                                                  {"", "→", UI::DIM},
                                                  {"", "×" + x1, UI::GOOD}},
                                                 32))));
    // Gaining at least as much as one has means the total doubles or better: 10 and 10 more give
    // 20. The second test leaves out the first winter, where there is nothing to double.
    if (p >= have && have > 0) body.push_back(Shell::_wrap("Слава удвоится! Самое время зимовать.", 18, UI::GOOD));
    body.push_back(Shell::_keep_row("zamok", LOST, UI::BAD));
    // The advert and the plain button both end in _do_winter and differ in the factor alone, so
    // the popup that follows is the same.
    auto ad = _ad_button(s, "×2 за рекламу", "winter", "Слава за зимовку ×2", [p = &s] { _do_winter(*p, AD_WINTER_K); });
    ad->name = "winter_ad";
    body.push_back(std::move(ad));
    s._popup("Зимовка", std::move(body),
             {{"Зимовать", [p = &s] { _do_winter(*p, 1.0); }, "gold", "slava"}, {"Пропустить", {}, "tab", ""}},
             "ask_winter");
}

void _do_winter(Shell& s, double bonus) {
    Game& g = s.g;
    // This call carries out the winter and returns the glory gained. Zero or less means there is
    // nothing to announce, so the song, the popup and the change of tab are skipped.
    const double p = g.winter(bonus);
    if (p <= 0) return;
    if (SoundApi* snd = sound_of(g)) snd->song("bogatyri");
    // The year, the strength and the regrown plots are read after winter(), so they show the state
    // it left. The gain comes from its result, which already answers to the bonus passed in.
    s._popup("Весна, год " + std::to_string(g.years),
             els(Shell::_slot(els(Shell::_line({{"slava", "+" + Game::fmt(p), UI::GOLD_T}}, 34),
                                  Shell::_line({{"sila", "×" + Game::_x(1 + GLORY_BONUS * g.glory), UI::GOOD}}, 34))),
                 Shell::_wrap("За зиму отросло " + std::to_string(g.spring_back) + " " + _plots(g.spring_back), 18,
                              UI::TEXT)),
             {{"Далее", {}, "buy", ""}}, "spring");
    s.show_tab("Рубка");
}

// ---- the return report ---------------------------------------------------------------

void _offline_popup(Shell& s, const OfflineReport& r) {
    Game& g = s.g;
    struct Gain {
        std::string icon;
        double amount;
    };
    std::vector<Gain> gains = {{"brevno", r.logs}, {"kopeyka", r.kop}, {"smekalka", r.smek},
                               {"derevo", double(r.felled)}};
    // Every resource gets an entry, with 0 for those the report lacks; the filter below then
    // removes the empty ones. The order here is the order on screen.
    for (const char* name : RES) {
        auto it = r.res.find(name);
        gains.push_back({res_icon(name), it == r.res.end() ? 0.0 : it->second});
    }
    // Drops gains too small to be worth a line: 0.04 goes, 0.05 stays. Written as a negated "at
    // least", it also drops a NaN, for which any such comparison is false.
    std::erase_if(gains, [](const Gain& x) { return !(x.amount >= 0.05); });

    Els body = els(Shell::_line({{"chasy", Game::clock(r.secs), UI::TEXT}}, 30));
    // With nothing gained there is nothing to double, so this branch ends with its own popup,
    // which has no advert button.
    if (gains.empty()) {
        body.push_back(
            Shell::_wrap("Рубить было некому. Найми дружину, и она будет работать, пока тебя нет.", 27, UI::TEXT));
        s._popup("Пока тебя не было", std::move(body), {{"Далее", {}, "buy", ""}}, "away");
        return;
    }
    if (r.capped) {
        std::string cap = Game::clock(g.offline_cap());
        const std::string zero = " 00 мин";
        // Cuts the idle minutes from a whole number of hours, so a text such as "8 ч 00 мин"
        // becomes "8 ч". Position and length are both in bytes, so the Cyrillic letters are
        // removed whole.
        if (size_t at = cap.find(zero); at != std::string::npos) cap.erase(at, zero.size());
        body.push_back(Shell::_line({{"zamok", "копилось только " + cap, UI::DIM}}, 30));
    }
    // Up to five gains stand in one column in large type; a sixth makes it two columns of three,
    // in smaller type.
    const bool two = gains.size() > 5;
    auto grid = std::make_unique<ui::Grid>(two ? 2 : 1, 28, 6);
    grid->name = "away_gains";
    for (const Gain& x : gains) {
        auto row = std::make_unique<ui::Row>(12);
        row->add(UI::icon(x.icon));
        row->add(UI::text("+" + Game::fmt(x.amount), two ? 27 : 32, UI::GOOD));
        grid->add(std::move(row));
    }
    body.push_back(Shell::_slot(els(std::move(grid))));
    // "Забрать" has no action: closing the popup pays nothing. The advert hands the whole report
    // to offline_more, and the report is copied into the handlers because the reference may be
    // gone when the advert ends.
    s._popup("Пока тебя не было", std::move(body),
             {{"Забрать", {}, "tab", ""},
              {"×2 за рекламу",
               [p = &s, r] {
                   p->watch_ad("offline", "добыча ×2", [p, r] {
                       p->g.offline_more(r);
                       p->toast("Добыча удвоена", "brevno", UI::GOLD_T);
                   });
               },
               "gold", ""}},
             "away");
}

// ---- the firebird ----------------------------------------------------------------------

void _bird_caught(Shell& s, const GiftPaid& gift) {
    // The offer waits a moment, and its conditions are tested after the wait, not before. If
    // something else is open by then, or no views are left, it is dropped and not queued. The gift
    // is copied, as it must outlast this call.
    s.later(1.0, [p = &s, gift] {
        Shell& sh = *p;
        if (sh.overlay_open() || sh.g.ad_left("bird") <= 0) return;
        sh._popup("Жар-птица",
                  els(Shell::_slot(els(Shell::_line({{gift.kind, "+" + Game::fmt(gift.amount), UI::GOLD_T}}, 34))),
                      Shell::_wrap("Жар-птица обронила подарок. Посмотри рекламу, и он станет впятеро больше.", 20,
                                   UI::TEXT)),
                  {{"Забрать", {}, "tab", ""},
                   {"×5 за рекламу",
                    [p, gift] {
                        p->watch_ad("bird", "подарок Жар-птицы ×5", [p, gift] {
                            // Adds only the difference, counting on the gift itself having been
                            // paid: with a factor of 5, a gift of 20 brings 80 more and makes 100.
                            // Using the full factor would give six times the gift.
                            const double more = gift.amount * (AD_BIRD_K - 1);
                            p->g.add_gift(gift.kind, more);
                            p->toast("Подарок ×5: +" + Game::fmt(more), gift.kind, UI::GOLD_T);
                        });
                    },
                    "gold", ""}},
                  "bird");
    });
}

}  // namespace koren::dialogs
