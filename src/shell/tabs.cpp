// tabs.cpp — the four tab screens in the content area and their signals.
//
// This is the one place where a screen is made and wired to the shell: the
// screens raise signals, the shell answers them here, and the few operations
// of theirs the shell and the dialogs call are kept in Shell::tabs.
#include "screens/crew_view.h"
#include "screens/tech_view.h"
#include "screens/thicket_view.h"
#include "screens/village_view.h"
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

    // Деревня: Kiev.
    auto* kiev = content.make<VillageView>(s.g);
    kiev->fill();
    kiev->speed_up.connect([&s](const std::string& b) { s.open_speedup(b); });
    kiev->details.connect([&s](const std::string& b) { s.open_build_info(b); });
    kiev->beauties_open.connect([&s] { s.open_beauties(); });
    s.tabs.village = kiev;
    s.screens["Деревня"] = kiev;
    s.tabs.village_focus = [kiev](const std::string& b) { kiev->focus(b); };
    s.tabs.village_refresh = [kiev] { kiev->_refresh(); };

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
