// game_quests.cpp — the quest line of four chapters: progress, texts, help,
// claiming, where to send the player and what to highlight there.
//
// The line advances only by claiming. Every goal except "stat" is measured
// against the state of the moment, so a goal already met when its quest
// becomes current is fulfilled at the next check.
#include "core/game.h"
#include "core/tables/chopping.h"
#include "core/tables/content.h"
#include "core/tables/crew.h"
#include "core/tables/forest.h"
#include "core/tables/quests.h"

#include <algorithm>

namespace koren {

namespace {

bool valid_row(int row) { return row >= 0 && row < HELPERS_N; }

// Non-finite input becomes 0. The clamp runs before the cast because converting a double outside
// the int64_t range is undefined behaviour. 9e15 also lies below 2^53, where doubles still hold
// every integer exactly.
int64_t whole(double x) {
    if (!std::isfinite(x)) return 0;
    return static_cast<int64_t>(std::clamp(x, -9e15, 9e15));
}

double stat_of(const Game& g, const std::string& key) {
    auto it = g.stats.find(key);
    return it == g.stats.end() ? 0.0 : it->second;
}

// Uses find because operator[] would insert a missing key and cannot be called through a const
// Game. A building without an entry counts as level 0.
int lvl_of(const Game& g, const std::string& b) {
    auto it = g.lvl.find(b);
    return it == g.lvl.end() ? 0 : it->second;
}

}  // namespace

int who_of(const std::string& key) {
    for (int i = 0; i < WHO_N; ++i)
        if (key == WHO[i].key) return i;
    return -1;
}

// Chapters are counted from 0 in code and from 1 in the key: chapter 0 gives "a1_in" for its
// opening and "a1_out" for its close.
std::string arc_key(int chapter, bool closing) {
    // Appended, not "a" + …: GCC 12 at -O3 warns falsely (-Wrestrict).
    std::string key = "a";
    return key.append(std::to_string(chapter + 1)).append(closing ? "_out" : "_in");
}

// Builds a fresh copy from the tables on each call. No value means arc or quest points outside
// them, which is also how a finished line looks: quest_claim leaves arc equal to ARCS_N.
std::optional<Quest> Game::quest_now() const {
    if (arc < 0 || arc >= ARCS_N) return std::nullopt;
    const ArcRow& a = ARCS[arc];
    if (quest < 0 || quest >= a.n) return std::nullopt;
    const QuestRow& row = a.quests[quest];
    Quest q;
    q.kind = row.kind;
    q.what = row.what;
    q.row = row.row;
    q.target = row.target;
    q.text = row.text;
    q.reward = {row.reward, row.amount};
    q.who = row.who;
    const auto& remarks = QUEST_REMARKS[static_cast<size_t>(arc)];
    // A chapter may have fewer remarks than quests; the remaining quests keep the default remark.
    if (static_cast<size_t>(quest) < remarks.size()) q.remark = remarks[static_cast<size_t>(quest)];
    return q;
}

// Returns the raw value, not capped at the target, so callers can both compare and display it.
// Only "stat" subtracts base. An unknown kind stays at 0 and so never meets a positive target.
std::pair<double, double> Game::q_val(const Quest& qd, double base) const {
    const double target = qd.target;
    const std::string& kd = qd.kind;
    double cur = 0.0;
    if (kd == "plot") cur = best_tree + 1;
    else if (kd == "build") cur = lvl_of(*this, qd.what) + (building_now(qd.what) ? 1 : 0);
    else if (kd == "stage") cur = stage_i();
    else if (kd == "hire") cur = valid_row(qd.row) ? k[static_cast<size_t>(qd.row)] : 0;
    else if (kd == "tech") cur = static_cast<double>(owned.size());
    else if (kd == "winter") cur = years - 1;
    else if (kd == "glory") cur = glory;
    else if (kd == "hero") cur = hero + hero_xp / std::max(hero_need(), 1.0);
    else if (kd == "beauty") cur = beauties.count(qd.what) ? 1.0 : 0.0;
    else if (kd == "stat") cur = stat_of(*this, qd.what) - base;
    else if (kd == "oak") cur = stat_of(*this, "oak");
    else if (kd == "end") cur = at_end() ? 1.0 : 0.0;
    // Without this an infinite value would meet any finite target at once, and NaN would leak into
    // the texts and the progress bar.
    if (!std::isfinite(cur)) cur = 0.0;
    return {cur, target};
}

std::string Game::q_text(const Quest& qd, double base) const {
    const auto [cur, target] = q_val(qd, base);
    // Caps the counter at the goal, so 12 out of 10 is shown as 10/10.
    const double shown = std::min(cur, target);
    const std::string& kd = qd.kind;
    std::string t = qd.text;
    // A goal of a single step gets no counter, since "0/1" would add nothing to the text.
    if ((kd == "hire" || kd == "tech" || kd == "winter" || kd == "stat") && target > 1.0)
        t += ": " + std::to_string(whole(shown)) + "/" + std::to_string(whole(target));
    else if (kd == "hero")
        t += ": сейчас " + std::to_string(whole(shown));
    else if (kd == "glory")
        t += ": " + fmt(shown) + "/" + fmt(target);
    else if (kd == "oak")
        // The small epsilon keeps 0.29 from reading as 28 %.
        t += ": " + std::to_string(std::clamp<int64_t>(whole(std::floor(cur * 100.0 + 1e-9)), 0, 100)) + " %";
    return t;
}

std::string Game::quest_how(const Quest& qd) const {
    const std::string& kd = qd.kind;
    if (kd == "plot")
        return "Расчищай урочища: руби всё и носи брёвна к реке. Номер урочища — вверху справа.";
    if (kd == "build")
        return "Открой Киев (вкладка с домиком) и нажми молоток у постройки «" + title(qd.what) + "».";
    if (kd == "stage") {
        const auto next = next_stage();
        if (!next) return "Строй в Киеве что угодно: каждая постройка растит город.";
        // Kept at 1 or more so the hint cannot announce zero or a negative number of buildings.
        const int missing = std::max(1, next->first - dev());
        const std::string more = missing == 1
            ? std::string("Ещё одна постройка")
            : "Ещё " + std::to_string(missing) + " " + pl(missing, "постройка", "постройки", "построек");
        return "Каждая постройка в Киеве растит город. " + more + ", и будет «" + next->second + "».";
    }
    if (kd == "hire") {
        if (crew_named(qd.row))
            return "Открой дружину (вкладка со шлемом). Богатыря зовут за копейки, копейки даёт Торг в Киеве.";
        return "Открой дружину (вкладка со шлемом) и нанимай за копейки. Копейки даёт Торг в Киеве.";
    }
    if (kd == "tech")
        return "Открой древо умений (вкладка с деревом) и учи умения за смекалку. Смекалку даёт Мастерская.";
    if (kd == "winter")
        return "Когда снежинка вверху засветится, нажми её и перезимуй. Звёзды Славы делают удар сильнее.";
    if (kd == "glory")
        return "Славу дают зимовки: чем больше брёвен за всю игру, тем больше звёзд за зиму.";
    if (kd == "hero") {
        // Rounded, not truncated: with a factor of 1.15 the product comes out slightly under 15,
        // and a plain cast would print 14.
        const auto pct = static_cast<int64_t>(std::llround((HERO_K - 1.0) * 100.0));
        return "Силушка богатырская — сила самого Ильи, число со значком руки слева вверху. "
               "Растёт, только когда Илья рубит сам: касайся деревьев или подводи его джойстиком. "
               "Каждый уровень — удар Ильи на " + std::to_string(pct) +
               " % сильнее. Дружина на удар Ильи не влияет.";
    }
    if (kd == "beauty") {
        const int b = beauty(qd.what);
        if (b < 0) return "";
        return "Красавица заколдована в дереве с сердечками, в " + std::to_string(BEAUTIES[b].plot + 1) +
               "-м урочище. Дойди и сруби его.";
    }
    if (kd == "oak") return "Чернокорень — в сотом урочище. Руби его вместе с дружиной.";
    if (kd == "end") return "Последний удар по Чернокорню, и сказке конец.";
    if (kd == "stat") {
        const std::string& w = qd.what;
        if (w == "objs") return "Руби деревья и кусты в урочище: касайся их или подводи Илью джойстиком.";
        if (w == "deliver") return "Подбери поленья (Илья берёт их на ходу) и донеси до реки внизу.";
        if (w == "bird") return "Жар-птица иногда пролетает над чащей. Коснись её, пока не улетела.";
        if (w == "raz") return "Касайся деревьев часто-часто, пока полоса с топором вверху не заполнится.";
        if (w == "gift") return "Под срубленными деревьями бывают ягоды и грибы. Подойди к ним, и Илья подберёт.";
        if (w == "gold") return "Иногда в урочище растёт золотое дерево. Сруби его: минуту удар вдвое сильнее.";
        if (w == "chest") return "Открой котомку (вкладка с мешком) и нажми «Открыть» у сундука.";
        if (w == "res_Камень") return "Сруби серое каменное дерево: из него выходит камень для Киева.";
        if (w == "res_Железо") return "Сруби тёмное железное дерево: из него выходит железо для Киева.";
    }
    return "";
}

// Gives the filled share of the current quest from 0 to 1. It is full when the goal awaits
// claiming or no quest is left. Goals with a target of 1 or less stay at 0 until met, except
// "oak", whose fraction is meaningful: 0.29 against a target of 1 gives 0.29.
double Game::quest_progress() const {
    const auto q = quest_now();
    if (!q || quest_got) return 1.0;
    const auto [cur, target] = q_val(*q, quest_base);
    if (target > 1.0 || q->kind == "oak") {
        if (!(target > 0.0)) return 1.0;
        return std::clamp(cur / target, 0.0, 1.0);
    }
    return 0.0;
}

// The only step that moves the line forward: pay, advance, take a new baseline, check the new
// quest, save. Without a raised quest_got it changes nothing, so a second call cannot pay the same
// quest again.
std::optional<Reward> Game::quest_claim() {
    if (!quest_got) return std::nullopt;
    const auto q = quest_now();
    if (!q) {
        // A claim flag left over past the end of the line pays nothing.
        quest_got = false;
        return std::nullopt;
    }
    const Reward paid = _give(q->reward);
    quest_got = false;
    quest += 1;
    if (quest >= ARCS[arc].n) {
        // The closing key must be queued before arc changes, as it names the chapter just
        // finished. Ending chapter 0 queues "a1_out", then "a2_in"; after the last chapter no
        // opening key follows.
        comic_queue.push_back(arc_key(arc, true));
        arc += 1;
        quest = 0;
        if (arc < ARCS_N) comic_queue.push_back(arc_key(arc, false));
    }
    const auto next = quest_now();
    // A "stat" quest counts from this moment: with the stat at 40 and a target of 10, it is met at
    // 50. This must precede _quest_step, which measures the new quest against quest_base.
    quest_base = (next && next->kind == "stat") ? stat_of(*this, next->what) : 0.0;
    _quest_step();
    // Saved last, so the new position, its baseline and a goal already found met are all in place.
    save_game();
    return paid;
}

// Pairs a destination with what to highlight there. An empty Lit means go there without a
// highlight; a wholly empty result means there is nowhere to send the player.
QuestGo Game::quest_go() const {
    const auto q = quest_now();
    if (!q) return {};
    const std::string& kd = q->kind;
    const int need = static_cast<int>(std::clamp(q->target, 0.0, 1e9));
    if (kd == "hire") return {"Дружина", Lit{"hire", int64_t{q->row}, need}};
    if (kd == "build") return {"Деревня", Lit{"build", q->what, need}};
    if (kd == "stage") {
        const std::string b = build_pick();
        if (b.empty()) return {"Деревня", Lit{}};
        // A stage quest names no building, so the suggested one is used, and the need is one level
        // above its present level, not the quest's own target.
        return {"Деревня", Lit{"build", b, lvl_of(*this, b) + 1}};
    }
    if (kd == "tech" || (kd == "stat" && q->what == "techs"))
        return {"Древо", Lit{"tech", int64_t{tech_next()}, 0}};
    if (kd == "winter") return {"winter", Lit{}};
    if (kd == "stat" && q->what == "chest") return {"bag", Lit{}};
    return {};
}

void Game::send_to(const Lit& target) { lit = target; }

// The state is tested on every call, so a highlight goes dark by itself once its need is met,
// although lit still holds the old target.
bool Game::lit_on(const std::string& kind, const TextOrInt& id) const {
    if (!lit || lit->kind != kind || lit->id != id) return false;
    if (kind == "hire") {
        const auto* row = std::get_if<int64_t>(&id);
        if (!row || *row < 0 || *row >= HELPERS_N) return false;
        return k[static_cast<size_t>(*row)] < lit->need;
    }
    if (kind == "build") {
        const auto* b = std::get_if<std::string>(&id);
        if (!b) return false;
        // Goes dark as soon as building starts, matching q_val, which already counts work under
        // way.
        return lvl_of(*this, *b) < lit->need && !building_now(*b);
    }
    if (kind == "tech") {
        const auto* node = std::get_if<int64_t>(&id);
        if (!node) return false;
        // Ownership alone decides here, which is why quest_go passes a need of 0 for "tech".
        return owned.count(static_cast<int>(*node)) == 0;
    }
    return false;
}

void Game::_quest_step() {
    const int last = static_cast<int>(trees.size()) - 1;
    if (last >= 0 && n == last && trees[static_cast<size_t>(last)].hp > 0.0) {
        const double share = std::clamp(cut / trees[static_cast<size_t>(last)].hp, 0.0, 1.0);
        // Keeps the best share reached, so a later lower cut does not take progress back. With 290
        // cut of 1000 the share is 0.29. The finite check is needed because clamp lets NaN
        // through.
        if (std::isfinite(share)) stats["oak"] = std::max(stat_of(*this, "oak"), share);
    }
    if (at_end()) stats["oak"] = 1.0;
    // Once raised, the flag holds until claiming, even if the measured value drops again, and the
    // signal is not repeated meanwhile.
    if (!quest_got) {
        if (const auto q = quest_now()) {
            const auto [cur, target] = q_val(*q, quest_base);
            if (cur >= target) {
                // Raised before the signal, so that a listener already sees the quest as
                // claimable.
                quest_got = true;
                quest_done.emit();
            }
        }
    }
    // Outside the quest check on purpose of flow: it runs even while a reward waits or after the
    // line has ended.
    _daily_step();
}

}  // namespace koren
