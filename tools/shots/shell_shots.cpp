// shell_shots.cpp — the game window as the shell shows it: the title, the
// intro's first page, the field inside the bars, a toast with gains in
// flight, popups built from the shell's blocks, the event strip, the
// finale, a beauty's comic, the list of beauties and the advert.
#include <string>

#include "screens/thicket_view.h"
#include "shell/ad_view.h"
#include "shell/beauty_comic.h"
#include "shell/comic_view.h"
#include "shell_stage.h"

namespace {

using koren::Shell;
using shots::ShellStage;
using ui::UI;

shots::ShotReg shell_shot(const char* name, bool (*make)(ShellStage&), bool login = false) {
    return shots::ShotReg(name, [name, make, login](shots::ShotEnv& env, const std::string& png) {
        ShellStage st(std::string("shell_") + name, "test_shots", true, login);
        st.s->tabs.field->intro_t = 9;  // the plot's greeting is long gone
        if (!make(st)) return false;
        return st.save(env.r, png);
    });
}

// A popup as a dialog builds it: a centred button, a list of item cards,
// a line and a keep row.
void sample_popup(Shell& s) {
    koren::Els rows;
    const struct { const char* item; const char* name; const char* hint; int n; bool ok; } items[] = {
        {"kvas", "Бочка кваса", "Удар ×2 на пять минут", 2, true},
        {"sunduk", "Сундук", "Внутри два-три подарка", 1, true},
        {"chasy", "Ускорение на 1 ч", "Стройка ближе на час", 0, false},
    };
    for (const auto& it : items)
        rows.push_back(Shell::_card(Shell::_pic(it.item, false, it.n), it.name, UI::TEXT,
                                    koren::card_lines(koren::CardLine(it.hint, UI::GOOD)),
                                    Shell::_row_btn(it.ok ? "Взять" : "Нет", "", it.ok)));
    s._popup("Котомка",
             koren::els(Shell::_center_btn("Диковины 3/9", "d_skatert"),
                        Shell::_line({{"brevno", "1 250", UI::GOLD_T}, {"", "→", UI::DIM}, {"derevnya", "Киев", UI::TEXT}}, 27),
                        Shell::_scroll(std::move(rows), 300),
                        Shell::_keep_row("galka", "Останется: Киев, умения, брёвна, смекалка, силушка, диковины",
                                         UI::GOOD)),
             {{"Закрыть", {}, "buy", ""}});
}

// The fresh-start question: the cross before the dimmed icons, the danger look.
void confirm_popup(Shell& s) {
    auto erase = koren::PopupButton{"Стереть", [] {}, "tab", ""};
    s._popup("Начать заново?",
             koren::els(Shell::_wrap("Всё начнётся с пары изб и первого урочища.", 27),
                        Shell::_icons({"brevno", "derevnya", "drevo", "druzhina", "slava"}, Shell::_cross(), true),
                        Shell::_wrap("Пропадут брёвна, отстроенный Киев, умения, дружина и Слава. Вернуть нельзя.", 18,
                                     UI::BAD),
                        Shell::_slot(koren::els(Shell::_line({{"slava", "12", UI::DIM}, {"", "→", UI::DIM}, {"", "0", UI::BAD}}, 30)))),
             {erase, {"Отмена", {}, "buy", ""}});
    if (auto* b = dynamic_cast<ui::Button*>(s.root()->find("popup_button_0"))) Shell::_danger(b);
}

const shots::ShotReg shell_shots[] = {
    shots::ShotReg("title",
                   [](shots::ShotEnv& env, const std::string& png) {
                       // A first start: the save is not a test save, so the title shows
                       // once the studio's splash has faded (1.2 s, then 0.5 s).
                       ShellStage st("shell_title", "shots", false);
                       st.run(2.6);
                       return st.save(env.r, png);
                   }),
    shots::ShotReg("intro",
                   [](shots::ShotEnv& env, const std::string& png) {
                       // A test save that has not seen the intro opens straight on it.
                       ShellStage st("shell_intro", "test_shots", false);
                       st.run(0.8);
                       st.tap(st.find("comic_next"));
                       st.run(0.9);
                       return st.save(env.r, png);
                   }),
    shell_shot("tab_field",
               [](ShellStage& st) {
                   st.g.logs = 1234;
                   st.g.kop = 56;
                   st.run(2.5);
                   return true;
               },
               true),
    shell_shot("toast",
               [](ShellStage& st) {
                   st.run(0.5);
                   st.s->toast("Задание дня выполнено: Сруби 30 деревьев", "letopis", UI::GOLD_T);
                   st.g.add_item("kvas", 2);
                   st.g.add_item("uskor_60", 1);
                   st.run(0.7);
                   return true;
               }),
    shell_shot("popup",
               [](ShellStage& st) {
                   sample_popup(*st.s);
                   st.run(0.3);
                   return true;
               }),
    shell_shot("popup_confirm",
               [](ShellStage& st) {
                   confirm_popup(*st.s);
                   st.run(0.3);
                   return true;
               }),
    shell_shot("event_strip",
               [](ShellStage& st) {
                   koren::OfflineReport r;
                   r.secs = 3600;
                   r.logs = 500;
                   st.s->away_report = r;
                   st.g.beauty_new.push_back({"vasilisa", 0.5, 0.5, 18, true});
                   st.run(2.5);
                   return true;
               },
               true),
    shell_shot("finale",
               [](ShellStage& st) {
                   st.s->finale_popup();
                   st.run(0.3);
                   return true;
               }),
    shell_shot("beauty_comic",
               [](ShellStage& st) {
                   st.g.beauties.insert("vasilisa");
                   st.s->_beauty_comic("vasilisa");
                   st.run(0.3);
                   st.tap(st.find("beauty_next"));
                   st.run(0.3);
                   st.tap(st.find("beauty_next"));
                   st.run(0.5);
                   return true;
               }),
    shell_shot("beauty_last",
               [](ShellStage& st) {
                   st.g.beauties.insert("hozyaika");
                   st.s->_beauty_comic("hozyaika");
                   // Her three lines: the effect shows on the last, with "В Киев!".
                   for (int i = 0; i < 2; ++i) {
                       st.run(0.3);
                       st.tap(st.find("beauty_next"));
                   }
                   st.run(0.5);
                   return true;
               }),
    shell_shot("beauties",
               [](ShellStage& st) {
                   for (const char* id : {"lyagushka", "vasilisa", "marya", "lebed"}) st.g.beauties.insert(id);
                   st.s->open_beauties();
                   st.run(0.3);
                   return true;
               }),
    shell_shot("stock_tip",
               [](ShellStage& st) {
                   // A tap on the glory cell: where the stars come from.
                   st.g.glory = 12;
                   st.run(0.3);
                   st.tap(st.s->stock_cell["Слава"]);
                   st.run(0.5);
                   return bool(st.s->tip);
               }),
    shell_shot("winter_ready",
               [](ShellStage& st) {
                   // The year's wood has grown into stars: the snowflake glows
                   // and the field says so once.
                   st.g.life = 1e12;
                   st.run(0.6);
                   return st.g.why_not_winter().empty();
               }),
    shots::ShotReg("intro_skip",
                   [](shots::ShotEnv& env, const std::string& png) {
                       // «Пропустить» held half way: the hint and the filling bar.
                       ShellStage st("shell_intro_skip", "test_shots", false);
                       st.run(0.8);
                       const ui::Element* skip = st.find("comic_skip");
                       if (!skip) return false;
                       const plat::Rect r = skip->rect();
                       st.root.touch({plat::TouchKind::Down, 0, r.x + r.w / 2, r.y + r.h / 2});
                       st.run(1.5);
                       return st.save(env.r, png);
                   }),
    shots::ShotReg("intro_end",
                   [](shots::ShotEnv& env, const std::string& png) {
                       // The last page, its one panel popped in: «За дело!» leads to the field.
                       ShellStage st("shell_intro_end", "test_shots", false);
                       for (int i = 0; i < 5; ++i) {
                           st.run(0.8);
                           st.tap(st.find("comic_next"));
                       }
                       st.run(1.0);
                       const ui::Element* end = st.find("comic_end");
                       return end && end->visible_in_tree() && st.save(env.r, png);
                   }),
    shell_shot("advert",
               [](ShellStage& st) {
                   st.s->watch_ad("kvas", "бочка кваса", [] {});
                   st.run(1.2);
                   return true;
               }),
};

}  // namespace
