// dialogs_book.cpp — the chronicle book («Летопись») with its two pages
// (the chapter's quest with the hint of the moment, and the three tasks of
// the day), going to the place where a task is done, the login gift with
// its seven-day calendar, the curiosities and their stories, and the
// chapter stories («Сказы глав»).
//
// Claims go through the model (quest_claim, daily_claim,
// daily_bonus_claim), which pays and saves; the page then reopens under its
// own key. Stories play in the shell's comic player, one caption a panel,
// the pictures art/comic/<story>_<k>.png.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "services/sound_api.h"
#include "shell/comic_view.h"
#include "core/tables/bag.h"
#include "core/tables/content.h"
#include "core/tables/daily.h"
#include "core/tables/quests.h"
#include "shell/dialogs.h"

namespace koren::dialogs {

using ui::UI;

namespace {

// The icon of a daily task; any other id shows the chronicle.
struct DayIconRow { const char* id; const char* icon; };
// Several tasks may share a picture, as "objs" and "taps" do. A new kind of task works without a
// row here, but shows the fallback picture.
constexpr DayIconRow DAY_ICON[] = {
    // task       icon
    {"objs",     "topor"},
    {"plots",    "derevo"},
    {"bird",     "pero"},
    {"raz",      "sila"},
    {"gift",     "grib"},
    {"gold",     "zoloto"},
    {"hired",    "druzhina"},
    {"builds",   "molot"},
    {"techs",    "drevo"},
    {"chest",    "sunduk"},
    {"winter",   "zima"},
    {"taps",     "topor"},
    {"ad",       "kvas"},
};

std::string day_icon(const std::string& id) {
    for (const auto& r : DAY_ICON)
        if (id == r.id) return r.icon;
    return "letopis";
}

// The format must take exactly two %lld values; the parameter types widen the callers' ints to
// match. Text beyond 511 bytes is cut, and a Cyrillic letter takes two bytes in UTF-8, so a long
// sentence uses the buffer up twice as fast as its length suggests.
std::string fmt_d(const char* f, long long a, long long b) {
    char buf[512];
    std::snprintf(buf, sizeof buf, f, a, b);
    return buf;
}

// Text with its trailing spaces cut (a reward word may be empty).
std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The speaker's portrait and a paper bubble with the name and the line; the
// bubble's tail points left at the portrait.
std::unique_ptr<ui::Element> _who(const std::string& key, const std::string& line) {
    const int w = who_of(key);
    // An unknown speaker gives no element at all. arc_page tests for this and leaves the remark
    // out of the card.
    if (w < 0) return nullptr;
    // The gap of 21 must stay wider than the bubble's tail, which reaches 18 to the left of the
    // bubble; a smaller gap would draw the tail over the portrait.
    auto row = std::make_unique<ui::Row>(21);
    row->name = "who_" + key;
    // The portrait at three screen pixels per art pixel, on the interface's grid.
    auto face = std::make_unique<ui::ImageBox>(WHO[w].portrait);
    face->stretch = ui::Stretch::keep;
    face->natural = 3;
    face->min_size = {96, 96};
    face->v.fit = ui::Fit::center;
    row->add(std::move(face));

    auto bubble = std::make_unique<ui::Margin>(ui::Edges::all(15));
    bubble->h.expand = true;
    bubble->v.fit = ui::Fit::center;
    bubble->on_paint([](ui::Element& e, ui::Canvas& c) {
        const plat::Rect r = e.rect();
        // The border is made by two fills: the whole rectangle in the outline colour, then paper
        // inset by 3 on each side. The order matters, since the second fill covers the first.
        c.r.rect(r, c.tint(UI::OUT));
        c.r.rect({r.x + 3, r.y + 3, r.w - 6, r.h - 6}, c.tint(UI::PAPER));
        // Rounds the tail's centre down to a step of 3 from the top of the bubble, in line with
        // the art's grid. For a height of 100, half is 50, and floor(50 / 3) * 3 gives 48.
        const float cy = r.y + std::floor(r.h / 2 / 3) * 3;
        paper::grid_triangle(c.r, {r.x - 18, cy}, {r.x + 3, cy - 15}, {r.x + 3, cy + 15}, c.tint(UI::OUT), 0,
                             c.tint(UI::OUT));
        // The smaller paper triangle goes over the outline one. Both have their base at x + 3,
        // past the border, so the paper of the tail joins the paper of the bubble with no line
        // between them.
        paper::grid_triangle(c.r, {r.x - 10, cy}, {r.x + 3, cy - 9}, {r.x + 3, cy + 9}, c.tint(UI::PAPER), 0,
                             c.tint(UI::PAPER));
    });
    auto* col = bubble->make<ui::Column>(3);
    auto name = UI::text(WHO[w].name, 18, ui::Color::hex(0xa8402a));
    name->outline_px = 0;
    col->add(std::move(name));
    auto say = UI::text("«" + line + "»", 18, UI::INK);
    say->outline_px = 0;
    say->wrap = ui::Wrap::word;
    say->min_size.x = 150;
    say->line_gap = 3;
    col->add(std::move(say));
    row->add(std::move(bubble));
    return row;
}

// A task's picture with its text and sub line, and under them its button.
std::unique_ptr<ui::Element> _task_row(const std::string& icon, const std::string& text, const std::string& sub,
                                       const std::string& label, bool ok, std::function<void()> action,
                                       const std::string& btn_name) {
    // The picture and text are built first, and the button is added under them only if there is a
    // label. With an empty label the bare row is returned, and the action and button name go
    // unused.
    auto row = std::make_unique<ui::Row>(15);
    row->add(Shell::_pic(icon));
    auto col = std::make_unique<ui::Column>(3);
    col->h.expand = true;
    col->v.fit = ui::Fit::center;
    col->add(Shell::_para(text, 18, UI::TEXT));
    if (!sub.empty()) col->add(Shell::_para(sub, 18, UI::GOOD));
    row->add(std::move(col));
    if (label.empty()) return row;
    auto stack = std::make_unique<ui::Column>(15);
    stack->add(std::move(row));
    auto b = Shell::_row_btn(label, "", ok, std::move(action));
    b->name = btn_name;
    stack->add(std::move(b));
    return stack;
}

// Where the chronicle's current deed is done, or no place.
std::optional<std::pair<std::string, Lit>> _chron_go(const Game& g) {
    // Turns the kind of deed into a place that _go understands, together with the target to point
    // at there. The place strings must match those in _go and _go_label, or the button falls
    // through to their default.
    const Chron& c = g.chron;
    const int need = c.need.value_or(0);
    if (c.kind == "hire") return std::make_pair(std::string("Дружина"), Lit{"hire", c.id, need});
    if (c.kind == "build") return std::make_pair(std::string("Деревня"), Lit{"build", c.id, need});
    if (c.kind == "tech") return std::make_pair(std::string("Древо"), Lit{"tech", c.id, 0});
    if (c.kind == "winter") return std::make_pair(std::string("winter"), Lit{});
    if (c.kind == "chest") return std::make_pair(std::string("bag"), Lit{});
    // Any other kind has no place to go to, and the hint card is then built without a button.
    return std::nullopt;
}

// An id can hold text or a number. Text gives the default, so a caller picks the default as its
// answer for "no usable number".
int64_t id_int(const TextOrInt& id, int64_t def = -1) {
    if (const int64_t* i = std::get_if<int64_t>(&id)) return *i;
    return def;
}

// Builds the page from three parts: the current quest, the hint and the way into the chapter
// stories. The last two do not depend on there being a quest, so they can still appear when the
// chronicle is finished.
Els arc_page(Shell& s) {
    Game& g = s.g;
    Els rows;
    const auto q = g.quest_now();
    if (!q) {
        rows.push_back(Shell::_wrap("Летопись дописана: Чернокорень пал, Киев сияет.", 22, UI::GOLD_T));
    } else {
        // The chapter number is used as a table index on this branch alone, where a current quest
        // exists.
        const ArcRow& a = ARCS[g.arc];
        rows.push_back(Shell::_wrap(std::string("Глава ") + ARC_NUM[size_t(g.arc)] + ". " + a.title, 24, UI::GOLD_T));
        auto prog = std::make_unique<ui::Row>(9);
        prog->h.fit = ui::Fit::center;
        // g.quest counts from zero, so the text adds one while the bar does not. With g.quest at 2
        // in a chapter of 8, the text says task 3 of 8 and the bar stands at 2 / 8 = 0.25: it
        // shows tasks finished, not the one under way.
        prog->add(UI::text(fmt_d("Задание %lld из %lld", g.quest + 1, a.n), 18));
        auto bar = UI::pbar("bar_gold", 21);
        bar->min_size.x = 260;
        bar->v.fit = ui::Fit::center;
        bar->value = a.n > 0 ? double(g.quest) / double(a.n) : 0.0;
        prog->add(std::move(bar));
        rows.push_back(std::move(prog));

        std::vector<CardLine> lines;
        lines.emplace_back("Что сделать:", UI::GOLD_T);
        lines.emplace_back(Shell::_para(g.q_text(*q, g.quest_base), 27, UI::TEXT));
        const std::string how = g.quest_how(*q);
        if (!how.empty()) lines.emplace_back("Как: " + how, UI::DIM);
        if (!q->who.empty())
            if (auto who = _who(q->who, q->remark)) lines.emplace_back(std::move(who));
        const Reward r = g.reward(q->reward);
        // _what returns nothing for some rewards, which would leave a space after the amount;
        // rtrim removes it.
        const std::string reward = rtrim("Награда: +" + Game::fmt(r.amount) + " " + _what(r.key, r.amount));
        if (g.quest_got) {
            // A finished quest swaps the "go there" button for the claim. The handler closes the
            // book and shows the field before it claims, so what the claim brings up is not hidden
            // behind this popup.
            lines.emplace_back(_task_row(r.key, "Задание выполнено!", reward, "Забрать", true,
                                         [p = &s] {
                                             p->close_popup();
                                             p->show_tab("Рубка");
                                             p->_quest_claim();
                                         },
                                         "quest_claim"));
        } else {
            // The destination is read once, while the page is being built, and copied into the
            // handler. The label and the press therefore agree even if the model moves on while
            // the page is open.
            const QuestGo go = g.quest_go();
            lines.emplace_back(_task_row(r.key, reward, "", _go_label(go.dest), true,
                                         [p = &s, go] { _go(*p, go.dest, go.target); }, "quest_go"));
        }
        auto card = Shell::_card(nullptr, "", UI::TEXT, std::move(lines));
        card->name = "quest_card";
        rows.push_back(std::move(card));
    }

    // An empty kind means there is no current deed, and the hint card is left out altogether.
    if (!g.chron.kind.empty()) {
        const auto hint = g.chron_hint();
        std::vector<CardLine> lines;
        lines.emplace_back(hint.second, UI::GOOD);
        std::unique_ptr<ui::Button> btn;
        if (auto place = _chron_go(g)) {
            btn = Shell::_row_btn(_go_label(place->first), "", true,
                                  [p = &s, place = *place] { _go(*p, place.first, place.second); });
            btn->name = "hint_go";
        }
        auto card = Shell::_card(Shell::_pic("vverh"), "Подсказка: " + _lower_first(hint.first), UI::GOLD_T,
                                 std::move(lines), nullptr, std::move(btn));
        card->name = "hint_card";
        rows.push_back(std::move(card));
    }

    auto stories = Shell::_center_btn("Сказы глав", "letopis");
    stories->min_size.y = 66;
    stories->name = "book_arcs";
    stories->pressed.connect([p = &s] { open_arc_stories(*p); });
    rows.push_back(std::move(stories));
    return rows;
}

// A statistic that was never counted reads as zero and is not added to the table, so a new task
// can start before its first event.
double stat_of(const Game& g, const std::string& key) {
    auto it = g.stats.find(key);
    return it == g.stats.end() ? 0.0 : it->second;
}

Els day_page(Shell& s) {
    Game& g = s.g;
    // Runs before anything reads g.dailies, so the rows and the indexes held by their buttons come
    // from the list as this call leaves it.
    g.daily_roll();
    Els rows;
    const double unix = g.unix_now();
    // Shifts the clock to local time so that the countdown ends at the player's own midnight.
    // Without a time zone function the offset is zero and the day ends at midnight UTC.
    const double local = unix + (g.tz_minutes ? g.tz_minutes() : 0) * 60.0;
    // Seconds left until midnight. At 20:30 local time 73800 seconds have passed, leaving 12600,
    // shown as 3 ч 30 мин. Exactly at midnight the full 86400 is left. A time that is not finite
    // also gives 86400, because converting it to an integer would be undefined.
    const long long left = std::isfinite(local) ? 86400 - (long long)std::floor(std::fmod(local, 86400.0)) : 86400;
    rows.push_back(Shell::_para(fmt_d("Три задания на сегодня. За каждое сделанное забери награду. Новые задания "
                                      "будут через %lld ч %02lld мин.",
                                      left / 3600, left % 3600 / 60),
                                18, UI::TEXT));

    for (int i = 0; i < int(g.dailies.size()); ++i) {
        const DailyTask& t = g.dailies[size_t(i)];
        const DailyRow& row = g.daily_t(i);
        // Progress is the statistic's growth since the task's base, held between zero and the
        // goal. With a base of 100, a goal of 50 and a statistic of 130, it is 30; at 170 it stays
        // at 50, so the text never reads more than the goal.
        const double cur = std::clamp(stat_of(g, t.stat) - t.base, 0.0, t.need);
        auto prog = std::make_unique<ui::Row>(9);
        auto bar = UI::pbar(t.done ? "bar_green" : "bar_gold", 18);
        bar->min_size.x = 120;
        bar->h.expand = true;
        bar->v.fit = ui::Fit::center;
        // The floor of 1 keeps the division valid for a task whose goal is zero.
        bar->value = cur / std::max(t.need, 1.0);
        prog->add(std::move(bar));
        prog->add(UI::text(fmt_d("%lld/%lld", (long long)cur, (long long)t.need), 18));

        const ItemRow* item = item_row(row.reward);
        // A reward missing from the item table is shown by its raw key. The number of pieces is
        // added only when it differs from one.
        std::string reward = "Награда: " + _lower_first(item ? item->name : row.reward);
        if (row.count != 1) reward += ", " + std::to_string(row.count) + " шт.";
        std::vector<CardLine> lines;
        lines.emplace_back(std::move(prog));
        lines.emplace_back(reward, UI::GOOD);
        std::unique_ptr<ui::Button> btn;
        // An unfinished task has no button. A finished one offers the claim, and once claimed it
        // keeps a disabled button that says so.
        if (t.done) {
            btn = Shell::_row_btn(t.got ? "Получено" : "Забрать", "", !t.got, [p = &s, i] {
                // The sound depends on the model accepting the claim. The page is rebuilt either
                // way, which turns the button into its claimed form and refreshes the card for the
                // whole set.
                if (p->g.daily_claim(i)) play_sound(p->g, "reward");
                open_letopis(*p, "day");
            });
            btn->name = "daily_claim_" + std::to_string(i);
        }
        auto card = Shell::_card(Shell::_pic(day_icon(t.id)), g.daily_title(i), t.got ? UI::DIM : UI::TEXT,
                                 std::move(lines), nullptr, std::move(btn));
        card->name = "daily_" + std::to_string(i);
        rows.push_back(std::move(card));
    }

    {
        // Starts from false for an empty list; otherwise "every task claimed" would hold for no
        // tasks and offer the bonus.
        bool all_got = !g.dailies.empty();
        for (const DailyTask& t : g.dailies) all_got = all_got && t.got;
        std::vector<CardLine> lines;
        lines.emplace_back("За все три ещё " + std::to_string(DAILY_ALL.count) + " " + _what("sunduk", DAILY_ALL.count),
                           UI::GOOD);
        std::unique_ptr<ui::Button> btn;
        // The bonus looks at rewards claimed, not at tasks done: three finished tasks with one
        // reward still waiting show no button. After it is paid the button stays, disabled.
        if (all_got || g.daily_bonus) {
            btn = Shell::_row_btn(g.daily_bonus ? "Получено" : "Забрать", "", all_got && !g.daily_bonus, [p = &s] {
                if (p->g.daily_bonus_claim()) play_sound(p->g, "reward");
                open_letopis(*p, "day");
            });
            btn->name = "daily_bonus";
        }
        auto card = Shell::_card(Shell::_pic("sunduk"), "Сделай все три задания", UI::TEXT, std::move(lines),
                                 nullptr, std::move(btn));
        card->name = "daily_all";
        rows.push_back(std::move(card));
    }

    // Finds the first unfinished task, the one offered for replacement, or -1 when they are all
    // done.
    int open_i = -1;
    for (int i = 0; i < int(g.dailies.size()) && open_i < 0; ++i)
        if (!g.dailies[size_t(i)].done) open_i = i;
    // The offer needs three things: no swap made yet today, a task still unfinished, and an advert
    // view left.
    if (!g.daily_swap && open_i >= 0 && g.ad_left("swap") > 0) {
        std::vector<CardLine> lines;
        lines.emplace_back("Одно задание в день можно заменить за рекламу", UI::GOOD);
        auto btn = Shell::_row_btn("Заменить", "", true, [p = &s, id = g.dailies[size_t(open_i)].id] {
            p->watch_ad("swap", "новое задание дня", [p, id] {
                // The task offered, found by its id in case the list changed
                // while the advert ran. Done meanwhile, it keeps its reward,
                // and the view the player watched replaces the first task
                // still unfinished instead.
                const auto& d = p->g.dailies;
                // The first pass looks for the offered task, the second for any unfinished one. If
                // the offer was the second task and it was finished meanwhile, with the first done
                // too, k becomes 2. If everything is done, k stays at -1 and nothing is replaced.
                int k = -1;
                for (int i = 0; i < int(d.size()) && k < 0; ++i)
                    if (d[size_t(i)].id == id && !d[size_t(i)].done) k = i;
                for (int i = 0; i < int(d.size()) && k < 0; ++i)
                    if (!d[size_t(i)].done) k = i;
                if (k >= 0) p->g.daily_swap_one(k);
                open_letopis(*p, "day");
            });
        });
        btn->name = "daily_swap";
        auto card = Shell::_card(Shell::_pic("plus"), "Не нравится задание «" + g.daily_title(open_i) + "»?", UI::TEXT,
                                 std::move(lines), nullptr, std::move(btn));
        card->name = "daily_swap_card";
        rows.push_back(std::move(card));
    }
    return rows;
}

}  // namespace

// ---- the book ---------------------------------------------------------------------------

void _letopis(Shell& s) {
    // With a quest reward waiting, the press claims it at once and the book does not open; the
    // next press opens the book.
    if (s.g.quest_got) {
        s._quest_claim();
        return;
    }
    play_sound(s.g, "tap");
    open_letopis(s);
}

void open_letopis(Shell& s, const std::string& page_in) {
    Game& g = s.g;
    std::string page = page_in;
    // Without a valid page name the book picks one itself. It opens on the day's tasks only when
    // something waits there and no quest reward does; if both wait, the chapter comes first.
    if (page != "arc" && page != "day") page = g.daily_waiting() && !g.quest_got ? "day" : "arc";

    auto tabs = std::make_unique<ui::Row>(9);
    // This table is rebuilt at every opening, unlike the bag's static one, because its badges
    // depend on the state of the game. A static table would freeze them as they were the first
    // time.
    const struct { const char* page; const char* label; bool badge; } PAGES[] = {
        {"arc", "Глава", g.quest_got}, {"day", "Задания дня", g.daily_waiting()}};
    for (const auto& pg : PAGES) {
        auto b = UI::pbutton(pg.label, "", 22, page == pg.page ? "tab_on" : "tab");
        b->h.expand = true;
        b->min_size.y = 60;
        b->name = std::string("book_tab_") + pg.page;
        b->pressed.connect([p = &s, to = std::string(pg.page)] { open_letopis(*p, to); });
        if (pg.badge) {
            auto badge = Shell::_badge();
            badge->place(8, 6, 30, 30);
            b->add(std::move(badge));
        }
        tabs->add(std::move(b));
    }
    Els body = page == "arc" ? arc_page(s) : day_page(s);
    // The page is part of the key, so the chapter and the day's tasks keep separate scroll
    // positions, and a claim reopens the list where it was.
    s._popup("Летопись", els(std::move(tabs), Shell::_scroll(std::move(body), Shell::BOOK_H, 18)),
             {{"Закрыть", {}, "tab", ""}}, "Летопись " + page);
}

// The default label goes with the last branch of _go, which leads to the field. A new place needs
// a branch in both functions.
std::string _go_label(const std::string& place) {
    if (place == "Дружина") return "К дружине";
    if (place == "Деревня") return "В Киев";
    if (place == "Древо") return "К древу";
    if (place == "winter") return "К зимовке";
    if (place == "bag") return "В котомку";
    return "За работу";
}

void _go(Shell& s, const std::string& place, const Lit& details) {
    s.close_popup();
    // The model is told the target for every place, before any tab is shown. The focus calls below
    // come after show_tab, so they act on a screen that is already in front.
    s.g.send_to(details);
    if (place == "Дружина") {
        s.show_tab(place);
        // A target without a number falls back to zero here, whereas the tech branch below falls
        // back to the model's next one.
        s.focus_crew(int(id_int(details.id, 0)));
    } else if (place == "Деревня") {
        s.show_tab(place);
        // The village is focused only when the target names a building. With a number or an empty
        // name the tab opens and nothing is picked out.
        if (const std::string* b = std::get_if<std::string>(&details.id); b && !b->empty()) s.focus_village(*b);
    } else if (place == "Древо") {
        s.show_tab(place);
        s.focus_tech(int(id_int(details.id, s.g.tech_next())));
    } else if (place == "winter") {
        // An empty answer means wintering is allowed. Otherwise the player goes to the field with
        // one fixed message, and the text of the answer is not shown.
        if (s.g.why_not_winter().empty()) {
            ask_winter(s);
        } else {
            s.show_tab("Рубка");
            s.toast("Зимовать рано: Славы пока мало. Руби дальше", "slava");
        }
    } else if (place == "bag") {
        open_bag(s);
    } else {
        s.show_tab("Рубка");
    }
}

// ---- the login gift -----------------------------------------------------------------------

namespace {

// One row serves both the full list and the login gift. The gift passes false for with_story
// because it has its own story button, which returns to the gift and not to the list.
std::unique_ptr<ui::Panel> dik_row(Shell& s, int i, bool with_story) {
    const DikRow& d = DIKOVINY[i];
    const std::string id = d.id;
    const bool has = s.g.dik(id);
    std::vector<CardLine> lines;
    if (has) lines.emplace_back(d.desc, UI::GOOD);
    else lines.emplace_back("Придёт на " + std::to_string(d.day) + "-й день входа", UI::DIM);
    std::unique_ptr<ui::Button> btn;
    if (has && with_story) {
        btn = UI::pbutton("История", "", 27, "tab");
        btn->min_size = Shell::ROW_BTN;
        btn->name = "dik_story_" + id;
        btn->pressed.connect([p = &s, id] { _story(*p, id, true); });
    }
    auto card = Shell::_card(Shell::_pic("d_" + id, !has), d.name, has ? UI::GOLD_T : UI::DIM, std::move(lines),
                             nullptr, std::move(btn));
    card->name = "dik_" + id;
    return card;
}

}  // namespace

void _daily(Shell& s, const DailyGift& report) {
    Game& g = s.g;
    // Longer streaks are held at 7, the last cell of the calendar: after 12 days in a row the
    // dialog still shows day 7.
    const int day = std::clamp(report.streak, 0, 7);
    auto head = UI::text(fmt_d("День %lld из %lld", day, 7), 30, UI::GOLD_T);
    head->align = ui::HAlign::center;
    Els body = els(std::move(head),
                   Shell::_wrap("Заходите в игру каждый день и получайте подарки. Если пропустить день, придётся "
                                "начать сначала.",
                                18, UI::TEXT));

    auto cal = std::make_unique<ui::Row>(6);
    cal->name = "calendar";
    for (int d = 1; d <= 7; ++d) {
        // Today's cell is gold, earlier days are dimmed and later ones plain. Past days carry a
        // tick and no count, which is why the count below starts from today.
        auto look = UI::frame(d == day ? "gold" : d < day ? "off" : "slot", 0);
        look.content = {0, 0, 0, 12};
        auto cell = std::make_unique<ui::Panel>(look);
        cell->min_size.x = 66;
        cell->h.expand = true;
        cell->name = "calendar_day_" + std::to_string(d);
        auto* col = cell->make<ui::Column>(6);
        auto* band = col->make<ui::Panel>(UI::frame("tab", 3));
        auto num = UI::text(std::to_string(d), 27, UI::GOLD_T);
        num->align = ui::HAlign::center;
        band->add(std::move(num));
        auto ic = UI::icon(d < day ? "galka" : "sunduk", 2.0 / 3.0);
        ic->h.fit = ui::Fit::center;
        col->add(std::move(ic));
        if (d >= day) {
            // The number of chests is 1 + d / 2 in whole numbers, at most 4: 1, 2, 2, 3, 3, 4, 4
            // for the seven days.
            auto n = UI::text("×" + std::to_string(std::min(1 + d / 2, 4)), 18, d == day ? UI::OUT : UI::TEXT);
            n->align = ui::HAlign::center;
            n->outline_px = d == day ? 0 : 4;
            col->add(std::move(n));
        }
        cal->add(std::move(cell));
    }
    body.push_back(std::move(cal));

    {
        Els lines;
        auto today = UI::text("Сегодня:", 20, UI::GOLD_T);
        today->align = ui::HAlign::center;
        lines.push_back(std::move(today));
        // The gifts in the order the login gives them.
        std::vector<std::pair<std::string, int>> gifts(report.gifts.begin(), report.gifts.end());
        auto rank = [](const std::string& k) { return k == "sunduk" ? 0 : k == "kvas" ? 1 : k == "uskor_60" ? 2 : 3; };
        // The gifts are copied to a vector so they can be put in order. Items outside the ranking
        // share the last rank, and the stable sort keeps them in the order they had in the report.
        std::stable_sort(gifts.begin(), gifts.end(),
                         [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
        for (const auto& [item, n] : gifts) {
            const ItemRow* r = item_row(item);
            auto line = std::make_unique<ui::Row>(10);
            line->h.fit = ui::Fit::center;
            line->add(UI::icon(r ? r->icon : item));
            line->add(UI::text(std::string(r ? r->name : item) + " ×" + std::to_string(n), 20));
            lines.push_back(std::move(line));
        }
        body.push_back(Shell::_slot(std::move(lines)));
    }
    if (day >= 7)
        body.push_back(
            Shell::_wrap("Это самый большой подарок. Он будет каждый день, пока не пропустишь.", 18, UI::GOOD));

    // There are three outcomes: a curiosity that came with this login is shown with its story,
    // otherwise the next one is announced, and when none is left the dialog says nothing about
    // them.
    const int came = g.dik_of(report.dik);
    if (!report.dik.empty() && came >= 0) {
        auto h = UI::text("Новая диковина!", 22, UI::GOLD_T);
        h->align = ui::HAlign::center;
        body.push_back(std::move(h));
        body.push_back(dik_row(s, came, false));
        auto more = Shell::_center_btn("Узнать её историю", "letopis");
        more->min_size.y = 66;
        more->name = "gift_story";
        // The story closes this popup, so the handler carries a copy of the whole report and opens
        // the same dialog again from it afterwards.
        more->pressed.connect([p = &s, report] { _story(*p, report.dik, false, [p, report] { _daily(*p, report); }); });
        body.push_back(std::move(more));
    } else if (const int next = g.next_dik(); next >= 0) {
        const DikRow& d = DIKOVINY[next];
        // Days still to go, at least 1. A curiosity for day 10 seen on the 7th gives 3; if the
        // count has already reached the day, the text still says 1.
        const int left = std::max(1, d.day - report.n);
        // The count and its word stay on one line ("через 1 / день" reads badly).
        body.push_back(Shell::_wrap(std::string("Следующая диковина, «") + d.name + "», через " +
                                        std::to_string(left) + "\u00a0" + _days(left) + " входа.",
                                    18, UI::DIM));
    }

    std::vector<Btn> buttons;
    if (g.ad_left("daily") > 0)
        buttons.push_back({"×2 за рекламу",
                           [p = &s, gifts = report.gifts] {
                               // The callback adds the same gifts once more, which is what makes
                               // them double. The list is copied into it because the advert ends
                               // after this function has returned.
                               p->watch_ad("daily", "подарок за вход ×2", [p, gifts] {
                                   for (const auto& [item, n] : gifts) p->g.add_item(item, n);
                               });
                           },
                           "gold", ""});
    // The action is empty because this button pays nothing: it only dismisses the report.
    buttons.push_back({"Забрать", {}, "buy", ""});
    s._popup("Подарок за вход", std::move(body), std::move(buttons));
}

// ---- curiosities ----------------------------------------------------------------------------

void open_dikoviny(Shell& s) {
    Els rows;
    for (int i = 0; i < DIKOVINY_N; ++i) rows.push_back(dik_row(s, i, true));
    // The title holds a count that changes, so a fixed key is given to keep this the same popup
    // when the number grows.
    s._popup("Диковины " + std::to_string(s.g.dikoviny.size()) + "/" + std::to_string(DIKOVINY_N),
             els(Shell::_wrap("Диковины дарят за дни входа в игру.", 18, UI::TEXT),
                 Shell::_scroll(std::move(rows), Shell::DIK_H)),
             {{"Закрыть", {}, "buy", ""}}, "Диковины");
}

void _story(Shell& s, const std::string& id, bool back_to_list, std::function<void()> then) {
    auto it = DIKOVINY_STORY.find(id);
    // An id without a story returns before anything is closed, so the dialog the player came from
    // stays open.
    if (it == DIKOVINY_STORY.end() || it->second.empty()) return;
    std::vector<ComicPanel> panels;
    for (size_t k = 0; k < it->second.size(); ++k) {
        ComicPanel p;
        // Pictures are numbered from 1 while captions are indexed from 0: the caption at index 2
        // goes with the picture ending in _3. Adding a caption therefore needs a picture with the
        // next number.
        p.pic = "d_" + id + "_" + std::to_string(k + 1);
        p.cap = it->second[k];
        panels.push_back(std::move(p));
    }
    s.close_popup();
    s.show_story(std::move(panels), "Ясно!", "d_" + id, [p = &s, back_to_list, then = std::move(then)] {
        // Returning to the list takes precedence over the follow-up action. That action is
        // optional, and calling an empty std::function would throw, hence the test.
        if (back_to_list) open_dikoviny(*p);
        else if (then) then();
    });
}

// ---- chapter stories --------------------------------------------------------------------------

std::vector<std::string> _arc_ids(const Game& g) {
    std::vector<std::string> ids;
    // The chapter number may lie past the last chapter, so it is clamped before it bounds the
    // loop.
    const int last = std::clamp(g.arc, 0, ARCS_N - 1);
    for (int a = 0; a <= last; ++a) {
        ids.push_back(arc_key(a, false));
        // The closing story is listed only for chapters already left behind. With g.arc at 2 the
        // list has five entries: opening and closing for the first two chapters, and the opening
        // of the third. Once g.arc passes the last chapter, that one gets its closing too.
        if (a < g.arc) ids.push_back(arc_key(a, true));
    }
    return ids;
}

void open_arc_stories(Shell& s) {
    Els rows;
    for (const std::string& id : _arc_ids(s.g)) {
        // The chapter is read back from the second character of the id, a digit counted from 1, so
        // '3' gives index 2. This works for single digits; the clamp keeps any other character
        // inside the table.
        const int a = std::clamp(int(id.size() > 1 ? id[1] - '1' : 0), 0, ARCS_N - 1);
        const bool closing = id.size() >= 4 && id.compare(id.size() - 4, 4, "_out") == 0;
        std::vector<CardLine> lines;
        lines.emplace_back(closing ? "Конец главы" : "Начало главы", UI::GOOD);
        auto btn = Shell::_row_btn("Читать", "", true, [p = &s, id] { _arc_story(*p, id, true); });
        btn->name = "arc_read_" + id;
        auto card = Shell::_card(Shell::_pic("letopis"),
                                 std::string("Глава ") + ARC_NUM[size_t(a)] + ". " + ARCS[a].title, UI::TEXT,
                                 std::move(lines), nullptr, std::move(btn));
        card->name = "arc_" + id;
        rows.push_back(std::move(card));
    }
    std::unique_ptr<ui::Element> list;
    // Up to three cards are laid out in a plain column as tall as they need, and more go into the
    // scrolling list. By the count in _arc_ids, one or three cards appear in the first two
    // chapters, and scrolling starts with the third.
    if (rows.size() > 3) {
        list = Shell::_scroll(std::move(rows), Shell::BOOK_H);
    } else {
        auto col = std::make_unique<ui::Column>(12);
        col->min_size.x = Shell::LIST_W;
        col->h.fit = ui::Fit::center;
        for (auto& r : rows) col->add(std::move(r));
        list = std::move(col);
    }
    // Going back names no page, so the book chooses again which one to open.
    s._popup("Сказы глав", els(std::move(list)), {{"Назад", [p = &s] { open_letopis(*p); }, "tab", ""}});
}

void _arc_story(Shell& s, const std::string& id, bool back_to_list) {
    auto it = ARC_STORY.find(id);
    if (it == ARC_STORY.end() || it->second.empty()) return;
    std::vector<ComicPanel> panels;
    for (size_t k = 0; k < it->second.size(); ++k) {
        ComicPanel p;
        // The id is used as it is, without the "d_" prefix that curiosities have, and the numbers
        // again start from 1.
        p.pic = id + "_" + std::to_string(k + 1);
        p.cap = it->second[k];
        panels.push_back(std::move(p));
    }
    const bool closing = id.size() >= 4 && id.compare(id.size() - 4, 4, "_out") == 0;
    s.close_popup();
    // When the story was not opened from the list, nothing follows it: the popup is already closed
    // and the player is back at the screen beneath.
    s.show_story(std::move(panels), closing ? "Дальше!" : "В путь!", "letopis", [p = &s, back_to_list] {
        if (back_to_list) open_arc_stories(*p);
    });
}

}  // namespace koren::dialogs
