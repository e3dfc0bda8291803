// game_skills.cpp — the skill tree "Древо": its nodes, their endless
// repeats, prices, what may be bought and what the game proposes.
//
// Rules kept here: a node's price depends only on its branch and on how many
// nodes of that branch are owned; repeats come after the whole table and are
// bought strictly in index order; owned nodes are never taken away (winter
// keeps them), and their effects are read live through tm and perk.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/game.h"
#include "core/tables/skills.h"

namespace koren {

namespace {

// Rows of the table in branch b, at least 1 so an unknown branch cannot
// divide by zero.
int branch_size(const std::string& b) {
    int n = 0;
    for (const TechRow& row : TECH)
        if (b == row.branch) ++n;
    return std::max(n, 1);
}

// The table row a node copies (repeats copy the first TECH_REPEAT rows), or
// nullptr for a negative index. Cheaper than tech_node where only the
// branch or the kind is wanted: prices are asked every frame.
const TechRow* row_of(int i) {
    if (i < 0) return nullptr;
    return i < TECH_N ? &TECH[i] : &TECH[(i - TECH_N) % TECH_REPEAT];
}

// Prices of two nodes count as equal within this margin, so the lowest index
// wins between nodes of branches that cost the same.
constexpr double PRICE_EPS = 1e-9;

}  // namespace

TechNode Game::tech_node(int i) const {
    if (i < 0) return TechNode{};
    if (i < TECH_N) {
        const TechRow& row = TECH[i];
        return TechNode{row.name, row.branch, row.kind, row.factor, row.parent, row.icon};
    }
    const int j = i - TECH_N;
    const TechRow& row = TECH[j % TECH_REPEAT];
    const int round = std::min(j / TECH_REPEAT, TECH_NUMERALS_N - 1);
    return TechNode{std::string(row.name) + " " + TECH_NUMERALS[static_cast<size_t>(round)],
                    row.branch, row.kind, row.factor, -1, row.icon};
}

int Game::branch_level(const std::string& b) const {
    int n = 0;
    for (int i : owned) {
        const TechRow* row = row_of(i);
        if (row && b == row->branch) ++n;
    }
    return n;
}

double Game::branch_rate(const std::string& b) const {
    return std::pow(TECH_CR, TECH_SPREAD * TECH_N / branch_size(b));
}

double Game::tech_cost(int i) const {
    if (i < 0) i = tech_next();
    const TechRow* row = row_of(i);
    const std::string b = row ? row->branch : "";
    return TECH_C0 * std::pow(branch_rate(b), branch_level(b));
}

bool Game::tech_affordable() const {
    return smek >= tech_cost(tech_next());
}

bool Game::tech_open(int i) const {
    if (i < 0 || owned.count(i)) return false;
    if (i >= TECH_N) {
        // Every lower index owned: count the owned indices in [0, i).
        const auto from = owned.lower_bound(0);
        const auto to = owned.lower_bound(i);
        return std::distance(from, to) == i;
    }
    const int parent = TECH[i].parent;
    return parent < 0 || owned.count(parent) > 0;
}

int Game::tech_next() const {
    int best = -1;
    double best_price = 0.0;
    for (int i = 0; i < TECH_LOOK; ++i) {
        if (!tech_open(i)) continue;
        const double price = tech_cost(i);
        if (best < 0 || price < best_price - PRICE_EPS) {
            best = i;
            best_price = price;
        }
    }
    if (best >= 0) return best;
    // Nothing open in the first look means the table and the first round of
    // repeats are all owned; the first gap above them is the open repeat.
    int i = TECH_N;
    while (owned.count(i)) ++i;
    return i;
}

std::string Game::tech_text(int i) const {
    const TechNode node = tech_node(i);
    const std::string& kind = node.kind;
    const std::string x = _x(node.factor);
    if (kind == "tap") return "удар Ильи ×" + x;
    if (kind == "help") return "сила дружины ×" + x;
    if (kind == "prod") return "копейки, смекалка и промыслы ×" + x;
    if (kind == "logs") return "брёвна ×" + x;
    if (kind == "glory") return "Славы за зимовку ×" + x;
    if (kind == "slot") return "ещё одна стройка одновременно";
    if (kind == "build") return "стройка быстрее ×" + _x(node.factor > 0.0 ? 1.0 / node.factor : 1.0);
    if (kind == "grain") return "зерно ×" + x;
    if (kind == "stone") return "камень ×" + x;
    if (kind == "iron") return "железо ×" + x;
    if (kind == "honey") return "мёд ×" + x;
    if (kind == "fur") return "меха ×" + x;
    if (kind == "autohire") return "дружина нанимается сама";
    if (kind == "walk") return "Илья ходит быстрее ×" + x;
    if (kind == "carry")
        return "ноша +" + std::to_string(static_cast<int>(std::lround(node.factor))) + " полена";
    if (kind == "rate") return "ударов чаще ×" + x;
    if (kind == "haul_speed") return "возчики быстрее ×" + x;
    if (kind == "haul_load") return "возчик берёт ×" + x;
    return "";
}

bool Game::buy_tech(int i) {
    if (i < 0) i = tech_next();
    if (!tech_open(i)) return false;
    const double price = tech_cost(i);
    if (!(smek >= price)) return false;
    smek -= price;
    owned.insert(i);
    tech += 1;
    stat("techs");
    return true;
}

}  // namespace koren
