// village_shots.cpp — the Kiev tab in the game window: a new game on the
// ashes, a town of middling levels with a job under way and the prince
// speaking, the last stage with every building built (in daylight, the sun
// back after the final tree), and the same town at a late plot's dusk with
// its windows lit.
//
// The shots run the whole shell; where its Kiev tab still holds an empty
// screen, the Kiev screen takes that place here exactly as the shell's
// tab table will put it.
#include <algorithm>
#include <string>

#include "core/game.h"
#include "core/tables/kiev.h"
#include "screens/village_view.h"
#include "shell_stage.h"

namespace {

using shots::ShellStage;

struct Kiev {
    ShellStage st;
    koren::VillageView* v = nullptr;

    explicit Kiev(const std::string& name) : st(name) {
        koren::Shell& s = *st.s;
        if (auto* own = dynamic_cast<koren::VillageView*>(s.screens["Деревня"])) {
            v = own;
        } else {
            ui::Element* content = s.content;
            koren::Screen* old = s.screens["Деревня"];
            int at = 0;
            for (size_t i = 0; i < content->child_count(); ++i)
                if (content->child(i) == old) at = int(i);
            content->take(old);
            v = content->add(std::make_unique<koren::VillageView>(st.g));
            content->move_child(v, at);
            v->visible = false;
            v->build();
            s.screens["Деревня"] = v;
            s.tabs.village = v;
            s.tabs.village_focus = [w = v](const std::string& b) { w->focus(b); };
            s.tabs.village_refresh = [w = v] { w->_refresh(); };
            v->speed_up.connect([&s](const std::string& b) { s.open_speedup(b); });
            v->details.connect([&s](const std::string& b) { s.open_build_info(b); });
            v->beauties_open.connect([&s] { s.open_beauties(); });
        }
    }
    void show(double secs) {
        st.s->show_tab("Деревня");
        st.run(secs);
    }
    // Levels as a saved game would hold them, with the matching record of completions.
    void levels(const std::vector<std::pair<std::string, int>>& lv) {
        st.g.placed.clear();
        for (auto& [b, l] : lv) {
            st.g.lvl[b] = l;
            for (int i = 0; i < l; ++i) st.g.placed.push_back(b);
        }
    }
    // Stocks enough for what the shot builds.
    void plenty(double logs, double each) {
        st.g.logs = logs;
        for (const char* r : koren::RES) st.g.res[r] = each;
    }
};

shots::ShotReg kiev(const char* name, void (*make)(Kiev&)) {
    return shots::ShotReg(name, [name, make](shots::ShotEnv& env, const std::string& png) {
        Kiev k(name);
        make(k);
        return k.st.save(env.r, png);
    });
}

const shots::ShotReg village_shots[] = {
    kiev("village_start",
         [](Kiev& k) {
             // A new game: two huts on the ashes, logs enough for the first field and the market.
             k.st.g.logs = 260;
             k.show(1.0);
         }),
    kiev("village_mid",
         [](Kiev& k) {
             k.levels({{"Изба", 5}, {"Пашня", 4}, {"Торг", 4}, {"Мастерская", 3}, {"Пасека", 3},
                       {"Каменоломня", 3}, {"Кузня", 2}, {"Лесопилка", 3}, {"Охотник", 2}, {"Рудник", 2},
                       {"Мельница", 1}});
             k.plenty(64000, 3200);
             k.st.g.res["Самоцветы"] = 4;  // short of gems: one row shows a shortage
             k.st.g.start_build("Изба");
             k.show(0.5);
             k.st.g.now += 3600 * 2;  // the job two hours on
             k.show(3.0);             // the prince has spoken by now
         }),
    kiev("village_late",
         [](Kiev& k) {
             std::vector<std::pair<std::string, int>> all;
             for (const char* b : koren::BUILD_ORDER) all.push_back({b, 10});
             k.levels(all);
             k.plenty(4.2e7, 96000);
             k.st.g.best_tree = int(k.st.g.trees.size());  // the final tree has fallen: the sun is back
             k.show(1.0);
         }),
    kiev("village_dusk",
         [](Kiev& k) {
             std::vector<std::pair<std::string, int>> all;
             for (const char* b : koren::BUILD_ORDER) all.push_back({b, 9});
             k.levels(all);
             k.st.g.lvl["Кремль"] = 6;
             k.plenty(2.6e8, 7e6);
             k.st.g.plot = k.st.g.n = k.st.g.best_tree = 88;  // far in the forest, in the dark
             k.st.g.start_build("Кремль");
             k.show(1.0);
             k.st.g.now += 20000;
             k.show(0.5);
         }),
};

}  // namespace
