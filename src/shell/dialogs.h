// dialogs.h — the popups the shell opens from its bars, its event strip and
// the screens' signals: the bag, the shop and speed-ups, the building card,
// the stocks, the chronicle book, the login gift, curiosities, chapter
// stories, the settings, winter, the return report, the firebird's gift and
// the load-error notice.
//
// They are plain functions over the shell: each builds a popup body from
// the shell's blocks and opens it with Shell::_popup, and install_dialogs()
// (declared in shell/shell.h) puts the openers into Shell::hooks. They keep
// no state of their own: what a dialog shows is read from the model when it
// opens, and every press calls a model operation, then reopens the dialog
// (under the same popup key, so its list keeps its scroll position).
//
// Files: dialogs.cpp (the hooks, the words shared by several dialogs, the
// load-error notice), dialogs_bag.cpp (bag, item card, shop, adverts, the
// storm), dialogs_kiev.cpp (speed-ups, the building card, the stocks),
// dialogs_book.cpp (the chronicle book, the day's tasks, going to the
// place, the login gift, curiosities, chapter stories), dialogs_settings.cpp
// (settings, the fresh start, the carried save), dialogs_winter.cpp
// (winter, spring, the return report, the firebird).
//
// Elements a player presses carry names (bag_tab_shop, shop_buy_kvas, …) so
// scripted touches in tests and screenshots find them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/shell.h"

namespace koren::dialogs {

// A popup button as the shell takes it: its text, look and action.
using Btn = PopupButton;

// ---- words shared by several dialogs --------------------------------------------
// "На сегодня всё", or "Ещё %d раз/раза сегодня".
std::string _ads_left(int n);
// "день", "дня", "дней" for n days; the same for plots.
std::string _days(int n);
std::string _plots(int n);
// The reward words after an amount: "брёвен", "сундука", …; empty for others.
std::string _what(const std::string& icon, double n);
// The line under an item's name.
std::string _item_hint(const std::string& item);
// A rate per second: "" for nothing, else "+0,50/с", "+1,5/с", "+12/с".
std::string _rate(double v);
// `clock` without its empty tail: "1 ч", "15 мин", "2 ч 05 мин".
std::string _clock_short(double secs);
// The first letter in lower case (Cyrillic and Latin).
std::string _lower_first(const std::string& s);

// ---- the bag, the shop, speed-ups, buildings, stocks -----------------------------
// An item's row in a list: its picture (with "%d шт." when count ≥ 0), its
// name (or `title`), its hint (or `hint`) in GOOD and `sub` in DIM, and the
// row button.
std::unique_ptr<ui::Panel> _item_row(const std::string& item, int count, const std::string& sub,
                                     const std::string& label, const std::string& btn_icon, bool ok,
                                     std::function<void()> action, const std::string& title = "",
                                     const std::string& hint = "");
void open_bag(Shell& s, const std::string& page = "have");
void open_item(Shell& s, const std::string& item);
void _storm(Shell& s);
void open_speedup(Shell& s, const std::string& building);
void open_build_info(Shell& s, const std::string& building);
void open_stocks(Shell& s);
// Every frame while the stocks popup is open: its amounts and rates.
void _stocks_frame(Shell& s);
// The log rate of the shell's samples; nullopt before there are six.
std::optional<double> _log_rate(const Shell& s);

// ---- the chronicle book and its neighbours ---------------------------------------
void _letopis(Shell& s);
void open_letopis(Shell& s, const std::string& page = "");
void _go(Shell& s, const std::string& place, const Lit& details);
std::string _go_label(const std::string& place);
void _daily(Shell& s, const DailyGift& report);
void open_dikoviny(Shell& s);
void _story(Shell& s, const std::string& id, bool back_to_list, std::function<void()> then = {});
void open_arc_stories(Shell& s);
void _arc_story(Shell& s, const std::string& id, bool back_to_list);
// The chapter stories the player may read now, in order.
std::vector<std::string> _arc_ids(const Game& g);

// ---- settings, the fresh start, the carried save -----------------------------------
void open_settings(Shell& s);
void ask_reset(Shell& s);
void _export(Shell& s);
void _import(Shell& s);
void _load_error(Shell& s, const std::string& why);
std::string _build_version(const Shell& s);

// ---- winter, the return report, the firebird ---------------------------------------
void _winter_info(Shell& s);
void ask_winter(Shell& s);
void _do_winter(Shell& s, double bonus = 1.0);
void _offline_popup(Shell& s, const OfflineReport& r);
void _bird_caught(Shell& s, const GiftPaid& gift);
// An advert button (kind "gold", 66 high), disabled when no view is left.
std::unique_ptr<ui::Button> _ad_button(Shell& s, const std::string& label, const std::string& kind,
                                       const std::string& reward, std::function<void()> on_done);

}  // namespace koren::dialogs
