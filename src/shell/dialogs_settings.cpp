// dialogs_settings.cpp — the settings («Настройки»): the two volumes, the
// build's version, the intro told again, the save carried as text through
// the clipboard, and a fresh start behind its confirmation.
//
// Nothing here can lose a game by one slip: a fresh start and an import
// each ask first, and the game they replace is kept (Game::keep_save) under
// a name no later save touches, which the question names.
#include <cmath>

#include "platform/files.h"
#include "services/sound_api.h"
#include "shell/dialogs.h"

namespace koren::dialogs {

using ui::UI;

namespace {

// Cuts blanks and line ends from both sides. On a text of blanks alone `a` reaches `b` and the
// result is empty; the a < b tests keep the index inside the string.
std::string trim(const std::string& s) {
    size_t a = 0, b = s.size();
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (a < b && space(s[a])) ++a;
    while (b > a && space(s[b - 1])) --b;
    return s.substr(a, b - a);
}

// A volume: its title, then a slider 0..100 in steps of 5 over the rest.
std::unique_ptr<ui::Row> volume_row(const std::string& title, double vol, const std::string& name,
                                    std::function<void(double)> action) {
    auto row = std::make_unique<ui::Row>(12);
    auto l = UI::text(title, 27);
    l->min_size.x = 156;
    row->add(std::move(l));
    auto sl = UI::pslider(0, 100, 5);
    sl->name = name;
    sl->min_size = {306, 54};
    sl->h.expand = true;
    // Rounding matters because 0.29 * 100 comes out a hair under 29 in floating point. The value
    // is set before the listener is connected, so building the row does not call the action.
    sl->set_value(std::round(std::clamp(vol, 0.0, 1.0) * 100), false);
    // The slider counts in hundredths and the action takes 0..1, so 45 is handed on as 0.45.
    sl->changed.connect([action = std::move(action)](double v) { action(v / 100); });
    row->add(std::move(sl));
    return row;
}

// A hook given by the host goes before the platform. With neither, the text is empty and goes
// through the same import check as any other.
std::string clipboard(Shell& s) {
    if (s.host.env.clipboard_get) return s.host.env.clipboard_get();
    return s.host.env.p ? s.host.env.p->clipboard() : std::string();
}

// Mirrors clipboard(): the hook first, then the platform. With neither it returns false, which
// _export reports as a refusal by the clipboard.
bool to_clipboard(Shell& s, const std::string& text) {
    if (s.host.env.clipboard_set) return s.host.env.clipboard_set(text);
    return s.host.env.p && s.host.env.p->set_clipboard(text);
}

// The last part of the save's path with ".prev" added: "data/game.sav" gives "game.sav.prev", and
// a path without a slash is taken whole. The player is told this name, so it must stay the one
// keep_save writes.
std::string kept_name(const Game& g) {
    const std::string path = g.save_path();
    const size_t slash = path.find_last_of('/');
    return (slash == std::string::npos ? path : path.substr(slash + 1)) + ".prev";
}

std::string kept_note(const Game& g) {
    return "На всякий случай нынешняя игра сбережётся в папке игры: «" + kept_name(g) + "».";
}

// Serves both refusals: the check before the question and the import itself after it. In the
// second case the host has not yet been told to replace the screens.
void import_refused(Shell& s, const std::string& why) {
    s._popup("Сохранение не подошло",
             els(Shell::_wrap("Не загрузилось: " + why + ".", 22, UI::TEXT),
                 Shell::_wrap("Игра осталась прежней.", 18, UI::DIM)),
             {{"Назад", [p = &s] { open_settings(*p); }, "tab", ""}}, "import_refused");
}

// Reached when keep_save returns an empty string, before restart is called, so the running game
// goes on.
void reset_refused(Shell& s) {
    s._popup("Игра не стёрта",
             els(Shell::_wrap("Нынешнюю игру не удалось сберечь в папке игры, поэтому новая не начата.", 22,
                              UI::TEXT),
                 Shell::_wrap("Проверь, хватает ли места на диске, и попробуй ещё раз.", 18, UI::DIM)),
             {{"Назад", [p = &s] { open_settings(*p); }, "tab", ""}}, "reset_refused");
}

}  // namespace

// An empty result means that the version is unknown, and the settings then leave out its line.
// Trimming matters for the file, whose text may end in a line break.
std::string _build_version(const Shell& s) {
    if (s.host.env.version) return trim(s.host.env.version());
    if (!plat::files_ready()) return "";
    return trim(plat::read_text("build_version.txt").value_or(""));
}

void open_settings(Shell& s) {
    Game& g = s.g;
    // May be null when there is no sound; the sliders then stand at full and moving them changes
    // nothing.
    SoundApi* snd = sound_of(g);
    Els body;
    std::string note = "Игра сохраняется сама.";
    if (const std::string v = _build_version(s); !v.empty()) note += "\nСборка " + v;
    auto head = Shell::_wrap(note, 18, UI::DIM);
    head->name = "settings_note";
    body.push_back(std::move(head));
    body.push_back(Shell::_slot(els(
        volume_row("Музыка", snd ? snd->music_vol() : 1.0, "volume_music",
                   [p = &s](double v) {
                       // The sound service is asked for again at every move of the slider, so the
                       // handler does not hold a pointer taken when the dialog opened.
                       if (SoundApi* m = sound_of(p->g)) m->set_music_vol(v);
                   }),
        volume_row("Звуки", snd ? snd->sfx_vol() : 1.0, "volume_sfx", [p = &s](double v) {
            if (SoundApi* m = sound_of(p->g)) {
                // The volume is set before the tap is played, so the player hears the new level at
                // once. The music slider needs no such sample.
                m->set_sfx_vol(v);
                m->play("tap", -4, 0.15);
            }
        }))));

    auto tale = Shell::_center_btn("Сказ", "kniga");
    tale->min_size.y = 78;
    tale->name = "settings_tale";
    tale->pressed.connect([p = &s] { p->show_comic(); });
    body.push_back(std::move(tale));

    body.push_back(Shell::_wrap("Перенести игру на другое устройство: скопируй сохранение текстом и вставь там.", 18,
                                UI::DIM));
    auto carry = std::make_unique<ui::Row>(12);
    {
        auto out = UI::pbutton("Скопировать", "", 27, "tab");
        out->h.expand = true;
        out->min_size.y = 66;
        out->name = "settings_export";
        out->pressed.connect([p = &s] { _export(*p); });
        carry->add(std::move(out));
        auto in = UI::pbutton("Вставить", "", 27, "tab");
        in->h.expand = true;
        in->min_size.y = 66;
        in->name = "settings_import";
        in->pressed.connect([p = &s] { _import(*p); });
        carry->add(std::move(in));
    }
    body.push_back(std::move(carry));

    auto fresh = UI::pbutton("Начать заново", "", 28, "tab");
    fresh->min_size.y = 78;
    fresh->name = "settings_reset";
    // This button is made here and can be marked at once, while the popups' own buttons have to
    // wait, as in ask_reset. It must be done before the move below, which empties `fresh`.
    Shell::_danger(fresh.get());
    fresh->pressed.connect([p = &s] { ask_reset(*p); });
    body.push_back(std::move(fresh));

    s._popup("Настройки", std::move(body), {{"Закрыть", {}, "buy", ""}});
}

void ask_reset(Shell& s) {
    ui::Element* cover =
        s._popup("Начать заново?",
                 els(Shell::_wrap("Всё начнётся с пары изб и первого урочища.", 27, UI::TEXT),
                     Shell::_icons({"brevno", "derevnya", "drevo", "druzhina", "slava"}, Shell::_cross(), true),
                     Shell::_wrap("Пропадут брёвна, отстроенный Киев, умения, дружина и Слава. Вернуть нельзя.", 18,
                                  UI::BAD),
                     Shell::_wrap(kept_note(s.g), 18, UI::DIM)),
                 {{"Стереть",
                   [p = &s] {
                       // The question promised the old game a copy; without
                       // one nothing is erased (the backup turns over at the
                       // next autosave, so it would be gone within seconds).
                       if (p->g.keep_save().empty()) {
                           reset_refused(*p);
                           return;
                       }
                       p->restart();
                   },
                   "tab", ""},
                  {"Отмена", {}, "buy", ""}},
                 "ask_reset");
    // The danger look comes once the popup's buttons have had their frame
    // (the interface converts icon buttons at the end of it).
    if (ui::Root* r = s.root())
        r->defer([w = ui::Weak<ui::Element>(cover)] {
            // Number 0 is the first in the popup's button list, here "Стереть"; a new order there
            // would mark the wrong one. The weak pointer covers a popup closed before the deferred
            // call runs.
            if (ui::Element* c = w.get()) Shell::_danger(dynamic_cast<ui::Button*>(c->find("popup_button_0")));
        });
}

void _export(Shell& s) {
    // An empty text stands for a save that could not be read. It is tested first, so that nothing
    // empty overwrites what the player has in the clipboard.
    const std::string text = s.g.export_save();
    if (text.empty()) {
        s.toast("Сохранение не прочиталось: проверь место на диске", "zamok", UI::BAD);
    } else if (!to_clipboard(s, text)) {
        s.toast("Буфер обмена не принял сохранение", "zamok", UI::BAD);
    } else {
        s.toast("Сохранение скопировано. Вставь его в игру на другом устройстве", "galka", UI::GOLD_T);
    }
}

void _import(Shell& s) {
    const std::string text = clipboard(s);
    // The text is checked before the question is asked, so a clipboard holding something else
    // leads straight to the refusal with its reason.
    if (const std::string why = s.g.why_not_import(text); !why.empty()) {
        import_refused(s, why);
        return;
    }
    ui::Element* cover = s._popup(
        "Загрузить сохранение?",
        els(Shell::_wrap("Игра сменится той, что скопирована в буфер обмена.", 27, UI::TEXT),
            Shell::_wrap(kept_note(s.g), 18, UI::DIM)),
        {{"Загрузить",
          [p = &s, text] {
              // Works on the text captured when the question was asked, so a clipboard changed
              // since then has no effect. The import can still fail here, and the return then
              // keeps the screens from being replaced.
              if (const std::string why = p->g.import_save(text); !why.empty()) {
                  import_refused(*p, why);
                  return;
              }
              // The screens start again on the game that came.
              p->host.replace();
          },
          "tab", ""},
         {"Отмена", {}, "buy", ""}},
        "ask_import");
    // The same wait as in ask_reset; the button marked here is "Загрузить", the first in the list.
    if (ui::Root* r = s.root())
        r->defer([w = ui::Weak<ui::Element>(cover)] {
            if (ui::Element* c = w.get()) Shell::_danger(dynamic_cast<ui::Button*>(c->find("popup_button_0")));
        });
}

}  // namespace koren::dialogs
