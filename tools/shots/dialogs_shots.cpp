// dialogs_shots.cpp — every dialog of the game as a player meets it: the
// bag with its shop and an item, speed-ups, a building's card, the stocks,
// the chronicle book's two pages, the login gift, curiosities and a story
// page, the chapter stories, the settings, the fresh-start question, the
// winter's three popups, the return report, the firebird's gift, and the
// notice of a save that could not be loaded.
//
// Each shot drives the model into a plausible moment of play with its own
// operations (and a few fields set as a save would hold them), opens the
// dialog the way the shell does, and lets it settle for a few frames.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/tables/crew.h"
#include "core/tables/kiev.h"
#include "core/tables/winter.h"
#include "screens/thicket_view.h"
#include "shell/dialogs.h"
#include "shell_stage.h"

namespace {

using koren::Shell;
using shots::ShellStage;
namespace dlg = koren::dialogs;

shots::ShotReg dialog_shot(const char* name, bool (*make)(ShellStage&)) {
    return shots::ShotReg(name, [name, make](shots::ShotEnv& env, const std::string& png) {
        ShellStage st(std::string("dialogs_") + name);
        st.s->tabs.field->intro_t = 9;  // the plot's greeting is long gone
        if (!make(st)) return false;
        return st.save(env.r, png);
    });
}

// A year well under way: a few hundred logs a minute, a market and a
// workshop standing, some crew, a chapter into the quest line.
void midgame(koren::Game& g) {
    g.logs = 48000;
    g.kop = 2600;
    g.smek = 140;
    g.glory = 12;
    g.lvl["Торг"] = 3;
    g.lvl["Пашня"] = 2;
    g.lvl["Мастерская"] = 2;
    g.lvl["Пасека"] = 1;
    g.res["Зерно"] = 120;
    g.res["Камень"] = 35;
    g.res["Мёд"] = 12;
    g.k[0] = 30;
    g.k[1] = 8;
    g.k[koren::HAULER] = 3;
}

bool settle(ShellStage& st, double secs = 0.4) {
    st.run(secs);
    return true;
}

const shots::ShotReg dialog_shots[] = {
    dialog_shot("bag",
                [](ShellStage& st) {
                    midgame(st.g);
                    st.g.add_item("sunduk", 2);
                    st.g.add_item("kvas", 3);
                    st.g.add_item("uskor_15", 4);
                    st.g.add_item("uskor_240", 1);
                    st.run(3);  // the gains have floated away
                    st.s->hooks.open_bag();
                    return settle(st);
                }),
    dialog_shot("shop",
                [](ShellStage& st) {
                    midgame(st.g);
                    // The short speed-ups and kvass are within reach, the rest waits.
                    st.g.logs = std::ceil(st.g.shop_price("kvas") * 1.2);
                    st.s->hooks.open_bag();
                    st.run(0.1);
                    st.tap(st.find("bag_tab_shop"));
                    return settle(st);
                }),
    dialog_shot("bag_ads",
                [](ShellStage& st) {
                    midgame(st.g);
                    st.g.ad_seen("kvas");
                    st.g.ad_seen("kvas");
                    st.s->hooks.open_bag();
                    st.run(0.1);
                    st.tap(st.find("bag_tab_ads"));
                    return settle(st);
                }),
    dialog_shot("item_card",
                [](ShellStage& st) {
                    midgame(st.g);
                    st.g.add_item("uskor_60", 2);
                    st.g.start_build("Пасека");
                    st.run(3);
                    st.s->hooks.open_bag();
                    st.run(0.1);
                    st.tap(st.find("bag_item_uskor_60"));
                    return settle(st);
                }),
    dialog_shot("speedup",
                [](ShellStage& st) {
                    midgame(st.g);
                    st.g.add_item("uskor_60", 2);
                    st.g.start_build("Торг");
                    st.g.builds[0].at += 2 * 3600.0;  // a long job, as later stages have
                    st.s->show_tab("Деревня");
                    st.run(3);
                    st.tap(st.find("build_Торг"));  // the running job's button in its row
                    return settle(st);
                }),
    dialog_shot("building",
                [](ShellStage& st) {
                    midgame(st.g);
                    st.g.logs = 500;  // logs short of the next level
                    st.s->show_tab("Деревня");
                    st.run(0.3);
                    // The player scrolls the list to the workshop and taps its picture.
                    auto* list = dynamic_cast<ui::Scroll*>(st.find("village_list"));
                    ui::Element* thumb = st.find("thumb_Мастерская");
                    if (!list || !thumb) return false;
                    list->scroll_to(list->scroll + thumb->rect().y - list->rect().y - 24);
                    st.run(0.1);
                    st.tap(thumb);
                    return settle(st);
                }),
    dialog_shot("building_busy",
                [](ShellStage& st) {
                    midgame(st.g);
                    st.g.start_build("Пасека");
                    st.g.builds[0].at += 3 * 3600.0 + 600;
                    st.s->hooks.open_build_info("Пасека");
                    return settle(st);
                }),
    dialog_shot("stocks",
                [](ShellStage& st) {
                    midgame(st.g);
                    st.s->hooks.open_stocks();
                    // Logs arriving over the seconds the rate is measured on.
                    for (int i = 0; i < 8; ++i) {
                        st.g.deliver(37.5);
                        st.run(1.0);
                    }
                    return settle(st);
                }),
    dialog_shot("book_quest",
                [](ShellStage& st) {
                    midgame(st.g);
                    st.g.quest = 3;  // "Построй торг", asked by the prince
                    st.g.chron_pick();
                    st.s->hooks.letopis();
                    return settle(st);
                }),
    dialog_shot("book_quest_done",
                [](ShellStage& st) {
                    midgame(st.g);
                    st.g.stat("objs", 10);
                    st.run(1);
                    st.s->show_tab("Деревня");
                    st.run(0.2);
                    dlg::open_letopis(*st.s);
                    return settle(st);
                }),
    dialog_shot("book_day",
                [](ShellStage& st) {
                    midgame(st.g);
                    st.g.daily_roll();
                    const auto& d = st.g.dailies;
                    // The first task done and waiting, the second half way.
                    st.g.stat(d[0].stat, d[0].need);
                    st.g.stat(d[1].stat, std::max(1.0, std::floor(d[1].need / 2)));
                    st.run(1);
                    dlg::open_letopis(*st.s, "day");
                    return settle(st);
                }),
    dialog_shot("book_day_bonus",
                [](ShellStage& st) {
                    midgame(st.g);
                    st.g.daily_roll();
                    // All three done and taken: the bonus waits for its press.
                    for (int i = 0; i < 3; ++i) {
                        const auto& d = st.g.dailies[size_t(i)];
                        st.g.stat(d.stat, d.need);
                    }
                    st.run(1);
                    for (int i = 0; i < 3; ++i) st.g.daily_claim(i);
                    st.run(3);  // the rewards have floated away
                    st.s->hooks.letopis();
                    return settle(st);
                }),
    dialog_shot("calendar",
                [](ShellStage& st) {
                    // The third day running, and the third login brings the boots.
                    st.g.login_streak = 2;
                    st.g.login_n = 2;
                    st.g.dikoviny = {"skatert", "pero"};
                    st.g.login_day = st.g.day_str(st.g.unix_now() - 86400);
                    auto gift = st.g.daily_login();
                    st.g.daily_gift.reset();
                    st.run(3);
                    if (!gift) return false;
                    st.s->hooks.login_gift(*gift);
                    return settle(st);
                }),
    dialog_shot("calendar_week",
                [](ShellStage& st) {
                    st.g.login_streak = 8;
                    st.g.login_n = 12;
                    st.g.dikoviny = {"skatert", "pero", "sapogi", "klubok", "kolco", "yabloki"};
                    st.g.login_day = st.g.day_str(st.g.unix_now() - 86400);
                    auto gift = st.g.daily_login();
                    st.g.daily_gift.reset();
                    st.run(3);
                    if (!gift) return false;
                    st.s->hooks.login_gift(*gift);
                    return settle(st);
                }),
    dialog_shot("curiosities",
                [](ShellStage& st) {
                    st.g.dikoviny = {"skatert", "pero", "sapogi", "klubok"};
                    st.s->hooks.open_bag();
                    st.run(0.1);
                    st.tap(st.find("bag_dikoviny"));
                    return settle(st);
                }),
    dialog_shot("curiosity_story",
                [](ShellStage& st) {
                    st.g.dikoviny = {"skatert"};
                    dlg::_story(*st.s, "skatert", true);
                    st.run(0.8);
                    st.tap(st.find("comic_next"));
                    return settle(st, 0.9);
                }),
    dialog_shot("arcs",
                [](ShellStage& st) {
                    st.g.arc = 2;
                    st.g.quest = 4;
                    dlg::open_letopis(*st.s, "arc");
                    st.run(0.1);
                    st.tap(st.find("book_arcs"));
                    return settle(st);
                }),
    dialog_shot("settings",
                [](ShellStage& st) {
                    st.s->hooks.open_settings();
                    return settle(st);
                }),
    dialog_shot("fresh_start_confirm",
                [](ShellStage& st) {
                    st.s->hooks.open_settings();
                    st.run(0.1);
                    st.tap(st.find("settings_reset"));
                    return settle(st);
                }),
    dialog_shot("import_refused",
                [](ShellStage& st) {
                    st.host->env.clipboard_get = [] { return std::string("koren1:eJzLSM3JyVcozy/KSQ"); };
                    st.s->hooks.open_settings();
                    st.run(0.1);
                    st.tap(st.find("settings_import"));
                    return settle(st);
                }),
    dialog_shot("winter_info",
                [](ShellStage& st) {
                    midgame(st.g);
                    st.g.glory_base = 40;
                    st.g.glory = 40;
                    // Three fifths of the way to the next winter.
                    st.g.life = st.g.glory_m0 * std::pow(40 + 0.6 * 4, 1 / koren::GLORY_EXP);
                    st.s->hooks.winter_info();
                    return settle(st);
                }),
    dialog_shot("winter",
                [](ShellStage& st) {
                    midgame(st.g);
                    st.g.glory_base = 12;
                    // Logs enough for fifteen stars more.
                    st.g.life = st.g.glory_m0 * std::pow(12 + 15.5, 1 / koren::GLORY_EXP);
                    st.s->hooks.ask_winter();
                    return settle(st);
                }),
    dialog_shot("spring",
                [](ShellStage& st) {
                    midgame(st.g);
                    // Fourteen plots into the year, as a winter usually finds it.
                    st.g.quiet = true;
                    for (int i = 0; i < 14; ++i) st.g._finish_plot();
                    st.g.quiet = false;
                    st.s->tabs.field->resync();
                    st.g.glory_base = 12;
                    st.g.life = st.g.glory_m0 * std::pow(12 + 15.5, 1 / koren::GLORY_EXP);
                    st.s->hooks.ask_winter();
                    st.run(0.1);
                    st.tap(st.find("popup_button_0"));
                    return settle(st, 2.5);  // the winter's chest has floated by
                }),
    dialog_shot("return",
                [](ShellStage& st) {
                    midgame(st.g);
                    koren::OfflineReport r;
                    r.secs = 5 * 3600 + 1240;
                    r.logs = 18400;
                    r.kop = 950;
                    r.smek = 36;
                    r.felled = 2;
                    r.res = {{"Зерно", 210}, {"Мёд", 14.5}};
                    r.capped = true;
                    st.s->hooks.offline_popup(r);
                    return settle(st);
                }),
    dialog_shot("return_short",
                [](ShellStage& st) {
                    // An evening away early on: the woodpeckers chopped, nothing more.
                    koren::OfflineReport r;
                    r.secs = 47 * 60 + 10;
                    r.logs = 2360;
                    r.kop = 0.02;
                    r.felled = 1;
                    st.s->hooks.offline_popup(r);
                    return settle(st);
                }),
    dialog_shot("stocks_late",
                [](ShellStage& st) {
                    // Late in the game: millions of logs, every stock in use.
                    midgame(st.g);
                    st.g.glory = 48250;
                    st.g.lvl["Торг"] = 24;
                    st.g.lvl["Мастерская"] = 20;
                    st.g.lvl["Пашня"] = 18;
                    st.g.lvl["Пасека"] = 15;
                    for (const char* r : koren::RES) st.g.res[r] = 123456;
                    st.s->hooks.open_stocks();
                    for (int i = 0; i < 8; ++i) {
                        st.g.deliver(12345.6);
                        st.g.logs += 1.5e6;
                        st.run(1.0);
                    }
                    return settle(st);
                }),
    dialog_shot("bird",
                [](ShellStage& st) {
                    st.s->hooks.bird_caught({"kopeyka", 340, std::nullopt});
                    return settle(st, 1.3);
                }),
    dialog_shot("load_error",
                [](ShellStage& st) {
                    dlg::_load_error(*st.s,
                                     "Сохранение не загрузилось: файл повреждён или оборван. Он сохранён под именем "
                                     "«koren.json.broken-1800000000». Игра продолжена из запасной копии.");
                    return settle(st);
                }),
};

}  // namespace
