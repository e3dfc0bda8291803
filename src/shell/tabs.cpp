// tabs.cpp — the four tab screens in the content area and their signals.
//
// This is the one place where a screen is made and wired: when a tab's own
// screen lands, its line here changes from the empty Screen to that screen,
// and its signals and operations are connected below it.
#include "screens/crew_view.h"
#include "screens/tech_view.h"
#include "screens/thicket_view.h"
#include "shell/shell.h"

namespace koren {

void make_tabs(Shell& s, ui::Element& content) {
    // Рубка: the field.
    auto* field = content.make<ThicketView>(s.g);
    if (plat::Platform* p = s.host.env.p) field->key_held = [p](plat::Key k) { return p->key_held(k); };
    field->reveal_done.connect([&s](const std::string& id) { s._beauty_comic(id); });
    field->bird_caught.connect([&s](const GiftPaid& gift) { s._bird_caught(gift); });
    field->letopis.connect([&s] { s._letopis(); });
    s.tabs.field = field;
    s.screens["Рубка"] = field;

    // Деревня: an empty screen on the background until the town's own
    // screen lands.
    auto blank = [&](const char* tab, const char* name) {
        auto* scr = content.make<Screen>(s.g);
        scr->name = name;
        scr->fill();
        scr->filter = ui::Filter::ignore;
        s.screens[tab] = scr;
        return scr;
    };
    s.tabs.village = blank("Деревня", "village_view");

    // Древо: the skill tree.
    auto* tech = content.make<TechView>(s.g);
    tech->fill();
    s.tabs.tech = tech;
    s.screens["Древо"] = tech;
    s.tabs.tech_focus = [tech](int i) { tech->focus(i); };

    // Дружина: the crew.
    auto* crew = content.make<CrewView>(s.g);
    crew->fill();
    s.tabs.crew = crew;
    s.screens["Дружина"] = crew;
    s.tabs.crew_focus = [crew](int i) { crew->focus(i); };

    for (auto& [key, scr] : s.screens) scr->visible = key == "Рубка";
}

}  // namespace koren
