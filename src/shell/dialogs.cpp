// dialogs.cpp — fills the shell's dialog hooks, and holds the words that
// several dialogs share and the notice of a save that could not be loaded.
//
// Plurals go through Game::pl, numbers through Game::fmt and Game::clock,
// so every amount has a decimal comma whatever the machine's locale.
#include "shell/dialogs.h"

#include <cmath>
#include <cstdio>

#include "services/sound_api.h"

namespace koren {

using ui::UI;

void install_dialogs(Shell& s) {
    using namespace dialogs;
    Shell* p = &s;
    s.hooks.open_bag = [p] { open_bag(*p); };
    s.hooks.open_stocks = [p] { open_stocks(*p); };
    s.hooks.open_settings = [p] { open_settings(*p); };
    s.hooks.ask_winter = [p] { ask_winter(*p); };
    s.hooks.winter_info = [p] { _winter_info(*p); };
    s.hooks.open_speedup = [p](const std::string& b) { open_speedup(*p, b); };
    s.hooks.open_build_info = [p](const std::string& b) { open_build_info(*p, b); };
    s.hooks.letopis = [p] { _letopis(*p); };
    s.hooks.bird_caught = [p](const GiftPaid& gift) { _bird_caught(*p, gift); };
    s.hooks.login_gift = [p](const DailyGift& gift) { _daily(*p, gift); };
    s.hooks.offline_popup = [p](const OfflineReport& r) { _offline_popup(*p, r); };
    s.hooks.arc_story = [p](const std::string& id) { _arc_story(*p, id, false); };
    s.hooks.load_error = [p](const std::string& why) { _load_error(*p, why); };
    s.hooks.frame = [p](double) { _stocks_frame(*p); };
}

namespace dialogs {

std::string _ads_left(int n) {
    if (n <= 0) return "На сегодня всё";
    return "Ещё " + std::to_string(n) + " " + Game::pl(n, "раз", "раза", "раз") + " сегодня";
}

std::string _days(int n) { return Game::pl(n, "день", "дня", "дней"); }

std::string _plots(int n) { return Game::pl(n, "урочище", "урочища", "урочищ"); }

std::string _what(const std::string& icon, double n) {
    const int64_t whole = std::isfinite(n) ? int64_t(std::trunc(n)) : 0;
    if (icon == "brevno") return "брёвен";
    if (icon == "kopeyka") return "копеек";
    if (icon == "smekalka") return "смекалки";
    if (icon == "sunduk") return whole == 1 ? "сундук" : "сундука";
    if (icon == "kvas") return whole == 1 ? "бочка кваса" : "бочки кваса";
    if (icon == "chasy") return "ускорение";
    return "";
}

std::string _item_hint(const std::string& item) {
    static const struct { const char* item; const char* hint; } HINTS[] = {
        // item        hint
        {"kvas",       "10 минут все рубят вдвое сильнее"},
        {"sunduk",     "Внутри полезные подарки"},
        {"groza",      "Молния ударит в крепкое дерево и снимет 3 минуты рубки"},
        {"uskor_15",   "Стройка закончится на 15 минут раньше"},
        {"uskor_60",   "Стройка закончится на час раньше"},
        {"uskor_240",  "Стройка закончится на 4 часа раньше"},
    };
    for (const auto& h : HINTS)
        if (item == h.item) return h.hint;
    return "";
}

std::string _rate(double v) {
    if (!std::isfinite(v) || v <= 0) return "";
    std::string num;
    if (v >= 10) {
        num = Game::fmt(v);
    } else {
        char buf[32];
        std::snprintf(buf, sizeof buf, v < 1 ? "%.2f" : "%.1f", v);
        num = buf;
        for (char& c : num)
            if (c == '.') c = ',';
    }
    return "+" + num + "/с";
}

namespace {
void erase_all(std::string& s, const std::string& part) {
    for (size_t at; (at = s.find(part)) != std::string::npos;) s.erase(at, part.size());
}
}  // namespace

std::string _clock_short(double secs) {
    std::string t = Game::clock(secs);
    erase_all(t, " 00 мин");
    erase_all(t, " 00 с");
    return t;
}

std::string _lower_first(const std::string& s) {
    if (s.empty()) return s;
    const unsigned char c0 = static_cast<unsigned char>(s[0]);
    if (c0 >= 'A' && c0 <= 'Z') return char(c0 + 32) + s.substr(1);
    if (s.size() < 2) return s;
    const unsigned char c1 = static_cast<unsigned char>(s[1]);
    std::string out = s;
    if (c0 == 0xD0 && c1 >= 0x90 && c1 <= 0x9F) {  // А..П → а..п
        out[1] = char(c1 + 0x20);
    } else if (c0 == 0xD0 && c1 >= 0xA0 && c1 <= 0xAF) {  // Р..Я → р..я
        out[0] = char(0xD1);
        out[1] = char(c1 - 0x20);
    } else if (c0 == 0xD0 && c1 == 0x81) {  // Ё → ё
        out[0] = char(0xD1);
        out[1] = char(0x91);
    }
    return out;
}

// ---- a save that could not be loaded --------------------------------------------------

namespace {
void load_error_popup(Shell& s, const std::string& why) {
    Els body = els(Shell::_wrap(why, 22, UI::TEXT));
    // A file kept aside is named in the message; here is where it lies.
    if (why.find("«") != std::string::npos) {
        body.push_back(Shell::_wrap("Испорченный файл не стёрт и лежит в папке игры:", 18, UI::DIM));
        auto folder = Shell::_wrap(s.g.user_dir, 18, UI::DIM);
        folder->wrap = ui::Wrap::anywhere;
        folder->name = "load_error_folder";
        body.push_back(std::move(folder));
    }
    s._popup("Беда с сохранением", std::move(body), {{"Понятно", {}, "buy", ""}}, "load_error");
}
}  // namespace

void _load_error(Shell& s, const std::string& why) {
    // First in the queue: nothing else opens before the player has read it.
    // The studio's splash keeps its moment; the notice then opens over the title.
    s.popup_queue.push_front([p = &s, why] {
        if (p->splash) _load_error(*p, why);
        else load_error_popup(*p, why);
    });
}

}  // namespace dialogs
}  // namespace koren
