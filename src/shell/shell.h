// shell.h — the game's one window around the four tab screens: the top bar
// with the stocks, the content area, the tab bar with badges, and all that
// is drawn above the screens — popups, comics, the advert placeholder, the
// title, toasts, floating item gains, the stock tip and the event strip.
//
// The shell owns the screens and the overlays; the screens never call it,
// they raise signals. Dialogs (src/shell/dialogs*) are plain functions that
// call the shell's operations below by their names and build popup bodies
// from its blocks; the shell opens them through `hooks`, a table that
// install_dialogs() fills. An empty hook means the press does nothing.
//
// Rules kept here for every caller:
// - At most one popup; a new one replaces the open one (and closes the
//   stock tip). A popup button first removes the popup, then runs its
//   action. Reopening under the same key keeps the lists' scroll offsets.
// - Queued openers (_queue) run one per frame while no popup, comic, beauty
//   comic or advert is open and the model is not frozen.
// - The intro and other stories, beauty replays and the advert first remove
//   the popup; popups open over a comic. Overlays draw in the order they
//   were opened; gain floats above everything.
// - A tab change takes effect at the end of the frame.
// - Escape presses the popup's closing button (the last one without an
//   action; else its only button; else it just closes), or moves a comic on
//   as its own button would.
//
// Frame order (host): Game::frame, ShellHost::update (screens, then the
// shell's frame steps), Root::frame (overlays' own clocks, deferred calls,
// layout), Root::draw.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "platform/platform.h"
#include "screens/screen.h"
#include "shell/comic_view.h"
#include "ui/element.h"
#include "ui/screen_fit.h"
#include "ui/ui.h"
#include "ui/widgets.h"

namespace koren {

class ThicketView;
class BeautyComic;
class AdView;
class Shell;
class ShellHost;

// ---- what popups are built from ------------------------------------------------
// A popup button: [label, action, kind, icon]. Without an action it only closes.
struct PopupButton {
    std::string label;
    std::function<void()> action;
    std::string kind = "buy";
    std::string icon;
};

// One part of a _line: [icon name, text, colour]; an empty icon or text is left out.
struct LinePart {
    std::string icon;
    std::string text;
    ui::Color color = ui::UI::TEXT;
};

// One line of a _card: a ready element, or a text in a colour.
struct CardLine {
    std::unique_ptr<ui::Element> el;
    std::string text;
    ui::Color color = ui::UI::TEXT;
    template <class T>
    CardLine(std::unique_ptr<T> e) : el(std::move(e)) {}
    CardLine(std::string t, ui::Color c = ui::UI::TEXT) : text(std::move(t)), color(c) {}
    CardLine(const char* t, ui::Color c = ui::UI::TEXT) : text(t), color(c) {}
};

using Els = std::vector<std::unique_ptr<ui::Element>>;
// Builds a list of owned elements: els(UI::text(…), shell._slot(…)).
template <class... E>
Els els(E&&... e) {
    Els v;
    v.reserve(sizeof...(E));
    (v.push_back(std::forward<E>(e)), ...);
    return v;
}
template <class... L>
std::vector<CardLine> card_lines(L&&... l) {
    std::vector<CardLine> v;
    v.reserve(sizeof...(L));
    (v.emplace_back(std::forward<L>(l)), ...);
    return v;
}

// Item gains in the order they came.
using Gains = std::vector<std::pair<std::string, int>>;

// ---- the dialogs the shell opens but does not build ------------------------------
struct DialogHooks {
    // The bars.
    std::function<void()> open_bag;       // the bag button ("Котомка")
    std::function<void()> open_stocks;    // "Все"
    std::function<void()> open_settings;  // the gear
    std::function<void()> ask_winter;     // the winter icon while winter is possible
    std::function<void()> winter_info;    // the winter icon otherwise
    // The Kiev screen.
    std::function<void(const std::string&)> open_speedup;     // speed_up(building)
    std::function<void(const std::string&)> open_build_info;  // details(building)
    // The field. letopis empty: a waiting quest reward is claimed at once.
    std::function<void()> letopis;
    std::function<void(const GiftPaid&)> bird_caught;
    // The event strip ("Подарок", "Без тебя", "Глава …"). The shell has
    // already taken the entry out of the model (and saved) when it calls.
    std::function<void(const DailyGift&)> login_gift;
    std::function<void(const OfflineReport&)> offline_popup;
    std::function<void(const std::string&)> arc_story;  // a comic_queue id
    // At the first start, when the last load could not use the save file;
    // empty: the reason goes to stderr.
    std::function<void(const std::string&)> load_error;
    // Every frame, after the top bar's amounts (the stocks dialog refreshes).
    std::function<void(double)> frame;
};

// Fills the hooks; owned by the dialogs (src/shell/dialogs*.cpp). Called
// once by every new shell, before start-up opens anything.
void install_dialogs(Shell& s);

// ---- the tab screens -------------------------------------------------------------
// The four screens and the few operations of theirs the shell and the
// dialogs call; an operation stays empty until its screen has it.
struct TabScreens {
    ThicketView* field = nullptr;
    Screen* village = nullptr;
    Screen* tech = nullptr;
    Screen* crew = nullptr;
    std::function<void(const std::string&)> village_focus;  // a building key
    std::function<void()> village_refresh;
    std::function<void(int)> tech_focus;                   // a node index
    std::function<void(int)> crew_focus;                   // an index into HELPERS
};
// Makes the four screens inside `content` (in TABS order) and wires their
// signals to the shell (src/shell/tabs.cpp).
void make_tabs(Shell& s, ui::Element& content);

// What the shell needs of the machine it runs on.
struct ShellEnv {
    plat::Platform* p = nullptr;  // the window (fit, held keys); null in tests
    bool touch_screen = false;    // touches anywhere move comics on; mouse clicks do not
    // The safe-area margins in place of the device's (a test of a phone layout).
    std::optional<ui::screen_fit::Pad> pad;
    // The build's version the settings show (main: the updater's); empty:
    // the data folder's build_version.txt, when there is one.
    std::function<std::string()> version;
    // The clipboard the settings export to and import from; empty: the
    // platform's (tests put their own).
    std::function<std::string()> clipboard_get;
    std::function<bool(const std::string&)> clipboard_set;
};

// The pure window fit for "--fit=": the usable area of the screen, the
// window's decorations and a share of the screen height (0 < s ≤ 1) give
// the window's client rectangle.
plat::IRect fit_window_rect(const plat::IRect& area, const plat::Insets& deco, double share);

// An entry of the event strip.
struct EventIcon {
    std::string key;    // "daily", "away", "beauty:ID", "arc:ID"
    std::string icon;
    std::string label;
};

class Shell : public ui::Layer {
public:
    // ---- tables ----
    static constexpr int TABS_N = 4;
    static constexpr const char* TABS[TABS_N] = {"Рубка", "Деревня", "Древо", "Дружина"};
    static constexpr const char* TAB_ICON[TABS_N] = {"topor", "derevnya", "drevo", "druzhina"};
    static constexpr const char* BAG = "Котомка";  // the bag button's badge key
    static constexpr int STOCK_N = 4;
    static constexpr const char* STOCK[STOCK_N] = {"Брёвна", "Копейки", "Смекалка", "Слава"};
    static constexpr const char* STOCK_ICON[STOCK_N] = {"brevno", "kopeyka", "smekalka", "slava"};
    struct TipRow { const char* stock; const char* first; const char* second; };
    static constexpr TipRow STOCK_TIP[STOCK_N] = {
        // stock        first line                 second line
        {"Брёвна",     "Рубят Илья и дружина",    "Отнеси к реке, она донесёт их до Киева"},
        {"Копейки",    "Приносит Торг",           "На них нанимают дружину"},
        {"Смекалка",   "Приносит Мастерская",     "Нужна для древа умений"},
        {"Слава",      "Даётся за зимовку",       "Каждая звезда: удар +%d %%"},
    };

    // ---- layout constants the dialogs use ----
    static constexpr int TOAST_W = 520;
    static constexpr double NUDGE_S = 75.0;
    static constexpr int LIST_W = 600;
    static constexpr ui::V2 ROW_BTN{198, 63};
    static constexpr int BAG_H = 642, BOOK_H = 792, DIK_H = 780;
    // Timings of the shell's own notices.
    static constexpr double TIP_S = 3.5;
    static constexpr double TOAST_Y = 210;
    static constexpr int TOASTS_MAX = 4;
    static constexpr int LOG_SAMPLES = 61;

    explicit Shell(ShellHost& host);
    ~Shell() override;

    ShellHost& host;
    Game& g;
    DialogHooks hooks;
    TabScreens tabs;

    // ---- state ----
    std::map<std::string, Screen*> screens;
    std::map<std::string, ui::Button*> tab_buttons;  // and BAG
    std::map<std::string, ui::Element*> tab_badges;  // and BAG
    std::map<std::string, ui::Label*> stock;
    std::string tab;
    ui::Weak<ui::Element> popup;
    std::string popup_key;
    ui::Weak<ComicView> comic;
    ui::Weak<BeautyComic> bcomic;
    ui::Weak<AdView> ad_box;
    ui::Weak<ui::Element> title_box;
    ui::Weak<ui::Element> splash;
    std::deque<std::function<void()>> popup_queue;
    double toast_t = 0.0;
    struct ToastEntry {
        std::string text, icon;
        ui::Color color;
    };
    std::vector<ToastEntry> toasts;
    std::string toast_text;  // the toast on show, after nb()
    Gains gain_q;
    bool gain_quiet = false;
    std::deque<double> got_log;
    double got_t = 0.0;
    ui::Weak<ui::Element> tip;
    std::string tip_key;
    double tip_t = 0.0;
    bool winter_was = true;
    double nudge_t = 0.0;
    int nudge_i = 0;
    std::string ev_keys;
    double ev_t = 0.0;
    std::optional<OfflineReport> away_report;
    std::string stage_was;
    double badge_t = 0.0;

    // ---- parts of the window (after start) ----
    ui::Element* top_bar = nullptr;
    ui::Element* content = nullptr;
    ui::Element* tab_bar = nullptr;
    ui::Button* winter_btn = nullptr;
    ui::Element* winter_badge = nullptr;
    std::map<std::string, ui::Element*> stock_cell;
    ui::Element* toast_box = nullptr;
    ui::Label* toast_label = nullptr;
    ui::ImageBox* toast_icon = nullptr;
    ui::Element* strip = nullptr;
    std::vector<EventIcon> events;  // as the strip shows them

    // Start-up, in the order of the game's first frame: layout, signals,
    // the field tab, the report of the last load, title and splash (or the
    // intro for test saves), the day's login.
    void start();

    // ---- operations for screens and dialogs ----
    void show_tab(const std::string& which);
    void toast(const std::string& text, const std::string& icon = "", ui::Color color = ui::UI::TEXT);
    void gain(const Gains& items);
    void gain(const std::map<std::string, int>& items);
    // The one popup; returns its cover (the whole-shell element).
    ui::Element* _popup(const std::string& title, Els body, std::vector<PopupButton> buttons,
                        const std::string& key = "");
    void close_popup();
    void _queue(std::function<void()> opener);
    // False when no view of that kind is left today or an advert is open.
    bool watch_ad(const std::string& kind, const std::string& reward, std::function<void()> on_done);
    bool _ad_then(const std::string& kind, const std::string& reward, std::function<void()> on_done) {
        return watch_ad(kind, reward, std::move(on_done));
    }
    // A story in the comic player (curiosities, chapters): removes the
    // popup; false when a comic is already open. on_done runs when it ends.
    bool show_story(std::vector<ComicPanel> panels, const std::string& end_label, const std::string& end_icon,
                    std::function<void()> on_done);
    void show_comic();   // the intro
    void restart();      // a fresh game in a fresh shell (the model is reset and saved)
    // Runs fn after `secs` seconds of the shell's frames (the firebird's
    // offer comes a second after the catch; fn checks what is open then).
    void later(double secs, std::function<void()> fn);
    // A waiting quest reward: claimed without gains, floated by the field.
    void _quest_claim();
    void focus_village(const std::string& building);
    void focus_tech(int node);
    void focus_crew(int index);

    // ---- the title, comics and the finale ----
    void show_title();
    void close_title();
    void _studio();
    void finale_popup();
    void _beauty_queue();
    void _mark_away();
    void _beauty_comic(const std::string& id);
    void open_beauties();
    void _beauty_replay(const std::string& id);

    // ---- reactions ----
    void _on_got_item(const std::string& item, int count);
    void _quest_done();
    void _daily_done(int i);
    void _on_built(const std::string& b);
    void _on_felled(int index);
    void _came_back(const OfflineReport& r);
    void _check_daily();
    void _letopis();
    void _bird_caught(const GiftPaid& gift);
    void open_speedup(const std::string& b);
    void open_build_info(const std::string& b);
    void press_winter();

    // ---- every frame ----
    void update(double dt);
    // A key the platform reported; true when used.
    bool key(plat::Key k, bool down);

    // ---- what the frame computes (tests read these) ----
    struct Badges {
        bool field = false, village = false, tech = false, crew = false, bag = false;
    };
    Badges badges_now() const;
    // The nudges possible now, in their order: (text, icon).
    std::vector<std::pair<std::string, std::string>> nudges_now() const;
    std::vector<EventIcon> events_now() const;
    // Whether the strip may show (the overlay rules).
    bool strip_allowed() const;
    // Any of popup, comic, beauty comic, advert.
    bool overlay_open() const;
    // The toast's duration for a text.
    static double toast_secs(const std::string& text);
    float field_top() const;
    // The safe-area margins the bars, the title and the comics keep.
    ui::screen_fit::Pad pad() const;

    // ---- popup building blocks (sizes are requested sizes) ----
    static std::unique_ptr<ui::Label> _wrap(const std::string& text, int size = 24, ui::Color color = ui::UI::TEXT);
    static std::unique_ptr<ui::Label> _para(const std::string& text, int size = 24, ui::Color color = ui::UI::TEXT);
    static std::unique_ptr<ui::Row> _line(const std::vector<LinePart>& parts, int size = 30);
    static std::unique_ptr<ui::Panel> _slot(Els rows);
    static std::unique_ptr<ui::Panel> _pic(const std::string& icon, bool dark = false, int count = -1);
    static std::unique_ptr<ui::Panel> _card(std::unique_ptr<ui::Element> pic, const std::string& title,
                                            ui::Color title_color, std::vector<CardLine> lines,
                                            std::unique_ptr<ui::Element> button = nullptr,
                                            std::unique_ptr<ui::Element> below = nullptr);
    static std::unique_ptr<ui::Button> _row_btn(const std::string& label, const std::string& icon, bool ok,
                                                std::function<void()> action = {});
    static std::unique_ptr<ui::Scroll> _scroll(Els rows, float height, float spacing = 12);
    static std::unique_ptr<ui::Button> _center_btn(const std::string& label, const std::string& icon);
    static std::unique_ptr<ui::Row> _keep_row(const std::string& icon, const std::string& text, ui::Color color);
    static std::unique_ptr<ui::Row> _icons(const std::vector<std::string>& names, std::unique_ptr<ui::Element> mark,
                                           bool dim = false);
    static std::unique_ptr<ui::Element> _cross();
    static void _danger(ui::Button* b);
    static std::unique_ptr<ui::Element> _badge();

private:
    friend class ShellHost;
    struct Timer {
        double left;
        std::function<void()> fn;
    };
    std::vector<Timer> timers_;
    std::vector<PopupButton> popup_btns_;
    std::vector<std::function<void()>> unhook_;  // disconnects from the model's signals
    ui::Element* base_ = nullptr;      // bars and screens
    ui::Element* notices_ = nullptr;   // toast and stock tip
    ui::Element* strip_layer_ = nullptr;
    ui::Element* overlays_ = nullptr;  // popups, comics, advert, title, in opening order
    ui::Element* gains_ = nullptr;
    bool started_ = false;
    bool gain_flush_ = false;
    // A freed beauty whose comic waits for the replay on show to end.
    std::string beauty_next_;

    void _build_bars();
    std::unique_ptr<ui::Element> _stock_cell(int i);
    void _toggle_tip(int i);
    void _tip_close();
    void _show_toast(const std::string& text, const std::string& icon, ui::Color color);
    void _next_popup();
    void _event_strip(double dt);
    void _rebuild_strip();
    void _open_event(const std::string& key);
    void _winter_icon(double dt);
    void _amounts();
    void _log_sample(double dt);
    void _tip_age(double dt);
    void _toast_age(double dt);
    void _badges();
    void _nudges(double dt);
    void _fit_window();
    ui::Element* _overlay(std::unique_ptr<ui::Element> e);  // adds on top of the overlays
    ui::Element* _top_overlay() const;
    void _play(const std::string& id);
    void _song(const std::string& id);
};

// Owns the current shell in the root and replaces it on a fresh start.
class ShellHost {
public:
    ShellHost(ui::Root& root, Game& g, ShellEnv env = {});
    ~ShellHost();
    ShellHost(const ShellHost&) = delete;
    ShellHost& operator=(const ShellHost&) = delete;

    ui::Root& root;
    Game& g;
    ShellEnv env;
    int starts = 0;  // shells started so far (1 for the first)

    Shell* shell() const { return cur_.get(); }
    Shell& start();
    // At the end of this frame the current shell goes and a new one starts.
    void replace();
    // Every frame: the screens and the shell (game time), the sound (real time).
    void update(double dt, double real_dt = -1);
    bool key(plat::Key k, bool down);
    // The window's close button or a hang-up: everything is saved.
    void close_request();

private:
    ui::Weak<Shell> cur_;
    bool replacing_ = false;
};

}  // namespace koren
