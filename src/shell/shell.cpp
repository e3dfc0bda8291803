// shell.cpp — the shell's start-up, its bars and tabs, the popup machinery,
// the frame steps, the keys, the reactions to the model and the host that
// replaces a shell on a fresh start.
#include "shell/shell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/tables/kiev.h"
#include "core/tables/state.h"
#include "screens/thicket_view.h"
#include "services/sound_api.h"
#include "shell/ad_view.h"
#include "shell/beauty_comic.h"
#include "shell/shell_parts.h"
#include "ui/screen_fit.h"

namespace koren {

using ui::UI;

// ---- window fit -------------------------------------------------------------------

plat::IRect fit_window_rect(const plat::IRect& area, const plat::Insets& deco, double share) {
    // A share that is not a finite positive number counts as the whole height, and one above 1 is
    // cut to 1.
    if (!std::isfinite(share) || share <= 0) share = 1;
    share = std::min(share, 1.0);
    const int dx = deco.left + deco.right, dy = deco.top + deco.bottom;
    // The height above the client area, taking the bottom border to be as thick as a side one.
    // With 8 left, right and bottom and 38 on top: dx = 16, dy = 46, bar = 46 - 8 = 38.
    const int bar = dy - dx / 2;
    int full = int(double(area.h) * share);
    int h = full - bar;
    // The client area never grows past 1280, and full is recounted so the centring below uses the
    // real height. On an area 1440 high with a bar of 38, h falls from 1402 to 1280, full becomes
    // 1318 and y is 61 + 38 = 99 below the area's top.
    if (h >= 1280) {
        h = 1280;
        full = h + bar;
    }
    // A tiny area or a thick bar can leave h at zero or below; a window needs at least one pixel
    // each way.
    h = std::max(h, 1);
    const int w = std::max(1, int(double(h) * 720.0 / 1280.0));
    plat::IRect r;
    r.w = w;
    r.h = h;
    r.x = area.x + (area.w - w) / 2;
    // The position is that of the client area, so the bar's height is added after centring the
    // whole frame.
    r.y = area.y + (area.h - full) / 2 + bar;
    return r;
}

void Shell::_fit_window() {
    plat::Platform* p = host.env.p;
    if (!p) return;
    for (const std::string& a : p->options().user_args) {
        if (a.rfind("--fit=", 0) != 0) continue;
        char* end = nullptr;
        const std::string num = a.substr(6);
        const double s = std::strtod(num.c_str(), &end);
        // The entire value must be a number: "0.8x" stops at the x and is passed over, leaving the
        // window as it was. With several good values each is applied in turn, so the last one
        // stands.
        if (num.empty() || end == num.c_str() || *end != 0 || !std::isfinite(s) || s <= 0) continue;
        plat::IRect r = fit_window_rect(p->usable_rect(), p->decorations(), s);
        p->set_window_size(r.w, r.h);
        p->set_window_position(r.x, r.y);
    }
}

// ---- the host -----------------------------------------------------------------------

ShellHost::ShellHost(ui::Root& r, Game& game, ShellEnv e) : root(r), g(game), env(e) {}

ShellHost::~ShellHost() {
    // The shell works through this host, so it has to leave the tree before the host is gone. The
    // root must therefore outlive the host, as it does in main.
    if (Shell* s = cur_.get()) {
        if (s->parent()) s->parent()->take(s);
    }
}

Shell& ShellHost::start() {
    // Counted before the shell starts, because Shell::start reads 1 as the first start of the run,
    // when it fits the window and reports a load error.
    ++starts;
    Shell* s = root.make<Shell>(*this);
    cur_ = ui::Weak<Shell>(s);
    s->start();
    return *s;
}

void ShellHost::replace() {
    // Several requests before the deferred call runs make one replacement.
    if (replacing_) return;
    replacing_ = true;
    // Put off because the request comes from the shell's own code (Shell::restart), which must not
    // lose its object while it is still running.
    root.defer([this] {
        replacing_ = false;
        if (Shell* old = cur_.get()) {
            // The old shell leaves first, so that two shells never answer the model's signals side
            // by side.
            cur_ = {};
            if (old->parent()) old->parent()->take(old);
        }
        start();
    });
}

void ShellHost::update(double dt, double real_dt) {
    if (Shell* s = cur_.get()) s->update(dt);
    // Sound runs on real time, so "--speed=" does not change it. A negative real_dt means the
    // caller gave none, and dt is used.
    if (SoundApi* snd = sound_of(g)) snd->frame(real_dt < 0 ? dt : real_dt);
}

bool ShellHost::key(plat::Key k, bool down) {
    Shell* s = cur_.get();
    return s && s->key(k, down);
}

void ShellHost::close_request() { g.on_close_request(); }

// ---- start-up -------------------------------------------------------------------------

Shell::Shell(ShellHost& h) : ui::Layer(0), host(h), g(h.g) {
    name = "shell";
    filter = ui::Filter::ignore;
}

Shell::~Shell() {
    // The model lives on when a shell is replaced, so its signals must let go of the callbacks,
    // which hold this shell's bare pointer.
    for (auto& f : unhook_) f();
}

void Shell::_play(const std::string& id) { play_sound(g, id); }

void Shell::_song(const std::string& id) {
    if (SoundApi* s = sound_of(g)) s->song(id);
}

namespace {
template <class S, class F>
std::function<void()> hook_up(S& sig, F fn) {
    // The closure owns the connection, and std::function hides the signal's type, so signals with
    // different arguments fit one unhook_ list. It is mutable because captured values are
    // otherwise const, and disconnect is called on one.
    return [c = sig.connect(std::move(fn))]() mutable { c.disconnect(); };
}
}  // namespace

void Shell::start() {
    if (started_) return;
    started_ = true;
    // A later shell in the same run leaves the window as the player has sized it.
    if (host.starts == 1) _fit_window();

    // The layout: the background, the column of bars and screens, and the
    // layers above them in their drawing order.
    auto* bg = make<ui::Fill>(UI::BG);
    bg->fill();
    bg->filter = ui::Filter::ignore;
    auto col = std::make_unique<ui::Column>(0);
    col->fill();
    col->filter = ui::Filter::ignore;
    col->name = "shell_column";
    base_ = add(std::move(col));
    _build_bars();  // the top bar; the tab bar waits for the screens
    auto c = std::make_unique<ui::Element>();
    c->name = "content";
    c->v.expand = true;
    c->clip = true;
    c->filter = ui::Filter::ignore;
    content = base_->add(std::move(c));
    make_tabs(*this, *content);
    // The screens are built together here; afterwards show_tab merely shows one and hides the
    // rest.
    for (auto& [k, s] : screens) s->build();

    unhook_.push_back(hook_up(g.quest_done, [this] { _quest_done(); }));
    unhook_.push_back(hook_up(g.daily_done, [this](int i) { _daily_done(i); }));
    unhook_.push_back(hook_up(g.got_item, [this](const std::string& it, int n) { _on_got_item(it, n); }));

    // The tab bar: one button per tab, then the bag.
    {
        const auto pd = pad();
        auto panel = std::make_unique<ui::Panel>(UI::frame("panel", 9));
        panel->name = "tab_bar";
        // The inner margin keeps the buttons clear of a screen's rounded corners, while the panel
        // itself still reaches the edges.
        auto* m = panel->make<ui::Margin>(ui::Edges{float(pd.side), 0, float(pd.side), float(pd.bottom)});
        m->filter = ui::Filter::ignore;
        auto* row = m->make<ui::Row>(6);
        row->filter = ui::Filter::ignore;
        // Makes one button with its hidden badge and files both under the key. The maps hold bare
        // pointers, as the tree owns the elements; _badges and update reach the badges through
        // them.
        auto button = [&](const std::string& key, const std::string& icon) {
            auto b = UI::pbutton("", icon, 20, "tab");
            b->name = "tab_" + key;
            b->h.expand = true;
            b->min_size.y = 84;
            auto badge = _badge();
            badge->anchor = {1, 0, 1, 0};
            // Hung from the button's top right corner: 30 by 30 pixels, 12 in from the right edge.
            // update() shifts the top and bottom offsets together for the bobbing, so the 9 and 39
            // there must match these.
            badge->offset = {-42, 9, -12, 39};
            badge->visible = false;
            tab_badges[key] = b->add(std::move(badge));
            ui::Button* raw = row->add(std::move(b));
            tab_buttons[key] = raw;
            return raw;
        };
        for (int i = 0; i < TABS_N; ++i) {
            const std::string key = TABS[i];
            // The key is captured by value, since the loop's string is gone by the time of a
            // press.
            button(key, TAB_ICON[i])->pressed.connect([this, key] { show_tab(key); });
        }
        // The bag has a button and a badge but no screen, so it goes to a hook and not to
        // show_tab.
        button(BAG, "kotomka")->pressed.connect([this] {
            if (hooks.open_bag) hooks.open_bag();
        });
        tab_bar = base_->add(std::move(panel));
    }

    // The layers over the bars, in drawing order.
    auto* notices = add(std::make_unique<Laid>());
    notices->name = "notices";
    notices_ = notices;
    auto* strip_layer = add(std::make_unique<Laid>());
    strip_layer->name = "event_strip";
    strip_layer_ = strip_layer;
    auto ov = std::make_unique<ui::Element>();
    ov->fill();
    ov->filter = ui::Filter::ignore;
    ov->name = "overlays";
    overlays_ = add(std::move(ov));
    // Added after the overlays, so gains float above an open popup, while toasts and the stock tip
    // lie beneath it.
    auto* gl = add(std::make_unique<Laid>());
    gl->name = "gains";
    gains_ = gl;

    // The toast, hidden until the first one.
    {
        auto box = std::make_unique<ui::Panel>(UI::frame("panel", 18));
        box->name = "toast";
        box->visible = false;
        auto* row = box->make<ui::Row>(10);
        row->filter = ui::Filter::ignore;
        toast_icon = row->add(UI::icon("galka"));
        toast_icon->filter = ui::Filter::ignore;
        auto lab = UI::text("", 26);
        lab->align = ui::HAlign::center;
        lab->filter = ui::Filter::ignore;
        toast_label = row->add(std::move(lab));
        box->on_input([this](ui::Element&, const ui::PointerEvent& e) {
            // A tap cuts the toast to its last 0.15 seconds, where it is already mostly faded. The
            // min keeps a late tap from lengthening it.
            if (e.kind == ui::PointerEvent::down) toast_t = std::min(toast_t, 0.15);
            return true;
        });
        toast_box = notices_->add(std::move(box));
    }
    notices->lay = [this](Laid& l) {
        const float w = l.rect().w;
        if (toast_box && toast_box->visible) {
            ui::V2 m = toast_box->min();
            toast_box->place(ui::center_x(w, m.x), float(TOAST_Y), m.x, m.y);
        }
        if (ui::Element* t = tip.get()) {
            ui::V2 m = t->min();
            float cx = 12;
            auto it = stock_cell.find(tip_key);
            // The tip lines up with the stock that was tapped, in the layer's own coordinates.
            if (it != stock_cell.end()) cx = it->second->rect().x - l.rect().x - 12;
            // The inner max keeps the upper bound from falling below 12 when the tip is wider than
            // the window, as std::clamp needs ordered bounds. On 720 a tip 666 wide may move
            // between 12 and 42.
            float x = ui::snap3(std::clamp(cx, 12.0f, std::max(12.0f, w - m.x - 12)));
            float y = (top_bar ? top_bar->rect().h : 0) + 6;
            t->place(x, y, m.x, m.y);
        }
    };
    unhook_.push_back(hook_up(g.built, [this](const std::string& b) { _on_built(b); }));
    unhook_.push_back(hook_up(g.felled, [this](int i) { _on_felled(i); }));
    unhook_.push_back(hook_up(g.came_back, [this](const OfflineReport& r) { _came_back(r); }));

    // The starting point for _on_built, which tells a new stage by comparing with this.
    stage_was = g.stage();

    // The event strip: a column of icons at the right edge of the field.
    {
        auto s = std::make_unique<ui::Element>();
        s->fill();
        s->filter = ui::Filter::ignore;
        s->name = "strip";
        strip = strip_layer_->add(std::move(s));
        strip_layer->lay = [this](Laid& l) {
            const auto pd = pad();
            const float w = l.rect().w;
            // Rounded down to the 3-pixel grid: with no side pad on a width of 720, x is 720 - 6 -
            // 114 = 600.
            const float x = std::floor((w - 6 - float(pd.side) * 0.5f - 114) / 3) * 3;
            const float top = field_top() - l.rect().y;
            for (size_t k = 0; k < strip->child_count(); ++k) {
                // Each icon runs 0.2 seconds ahead of the one above it, so the column ripples. At
                // ev_t = 0.3 the first is at 0.3 and raised by 3, the second at 0.5 and down.
                const double cyc = std::fmod(ev_t + 0.2 * double(k), 0.8);
                const float bob = cyc < 0.4 ? 3.0f : 0.0f;
                // A step of 123 is the icon's 120 and a gap of 3.
                const float y = std::floor((top + 300 + 123 * float(k) - bob) / 3) * 3;
                strip->child(k)->place(x, y, 114, 120);
            }
        };
    }
    gl->lay = [](Laid& l) {
        const float w = l.rect().w;
        for (auto& k : l.children()) {
            auto* f = dynamic_cast<GainFloat*>(k.get());
            if (!f) continue;
            ui::V2 m = f->min();
            f->place(ui::center_x(w, m.x), ui::snap3(f->y0 - f->lift()), m.x, m.y);
        }
    };

    install_dialogs(*this);
    show_tab("Рубка");

    // What happened while the game was closed waits behind "Без тебя".
    std::optional<OfflineReport> away;
    // A short absence is not reported, but the model's report is cleared either way, so a later
    // shell does not find it again.
    if (g.last_offline && g.last_offline->secs > AWAY_MIN_S) away = g.last_offline;
    g.last_offline.reset();
    _mark_away();
    if (away) away_report = away;

    // A save named "test_…" skips the title and the studio, and goes to the comic if its intro has
    // not been seen.
    if (g.save_name.rfind("test_", 0) != 0) {
        show_title();
        _studio();
    } else if (!g.intro_seen) {
        show_comic();
    }
    _check_daily();

    // Said once per run: a shell started anew after a reset would otherwise repeat an error about
    // a save no longer in play.
    if (host.starts == 1 && !g.load_error.empty()) {
        if (hooks.load_error) hooks.load_error(g.load_error);
        else std::fprintf(stderr, "Чернокорень: %s\n", g.load_error.c_str());
    }
}

// ---- the top bar ------------------------------------------------------------------------

std::unique_ptr<ui::Element> Shell::_stock_cell(int i) {
    auto cell = std::make_unique<ui::Row>(4);
    cell->name = std::string("stock_") + STOCK[i];
    cell->min_size.y = 48;
    auto ic = UI::icon(STOCK_ICON[i], 2.0 / 3.0);
    ic->filter = ui::Filter::ignore;
    cell->add(std::move(ic));
    auto lab = UI::text("0", 18);
    lab->filter = ui::Filter::ignore;
    stock[STOCK[i]] = cell->add(std::move(lab));
    cell->on_input([this, i](ui::Element&, const ui::PointerEvent& e) {
        // The press itself opens the tip; other pointer events are left unanswered.
        if (e.kind != ui::PointerEvent::down) return false;
        _toggle_tip(i);
        return true;
    });
    // The bare pointer stays good after the return, because handing over the unique_ptr does not
    // move the element. The tip is placed by it.
    stock_cell[STOCK[i]] = cell.get();
    return cell;
}

void Shell::_build_bars() {
    const auto pd = pad();
    auto panel = std::make_unique<ui::Panel>(UI::frame("panel", 9));
    panel->name = "top_bar";
    auto* m = panel->make<ui::Margin>(ui::Edges{0, float(pd.top), 0, 0});
    m->filter = ui::Filter::ignore;
    auto* row = m->make<ui::Row>(4);
    row->filter = ui::Filter::ignore;
    // Stretching fillers between the items share the spare width, so the bar spreads out on a wide
    // window.
    auto gap = [&] {
        auto* e = row->make<ui::Element>();
        e->h.expand = true;
        e->filter = ui::Filter::ignore;
    };
    for (int i = 0; i < STOCK_N; ++i) {
        if (i > 0) gap();
        auto c = _stock_cell(i);
        c->v.fit = ui::Fit::center;
        row->add(std::move(c));
    }
    {
        auto b = std::make_unique<ui::Button>();
        b->name = "winter";
        b->flat = true;
        b->icon_path = UI::icon_path("zima");
        b->min_size = {54, 54};
        b->v.fit = ui::Fit::center;
        auto badge = _badge();
        // Scaled by 0.6 from its top left corner, the 30-pixel badge is drawn 18 wide, from 36 to
        // 54, flush with the button's right edge.
        badge->place(36, -3, 30, 30);
        badge->scale = 0.6f;
        badge->pivot = ui::V2{0, 0};
        badge->visible = false;
        winter_badge = b->add(std::move(badge));
        b->pressed.connect([this] { press_winter(); });
        winter_btn = row->add(std::move(b));
    }
    gap();
    {
        auto all = UI::pbutton("Все", "", 18, "tab");
        all->name = "stocks";
        all->min_size = {78, 54};
        all->v.fit = ui::Fit::center;
        all->pressed.connect([this] {
            if (hooks.open_stocks) hooks.open_stocks();
        });
        row->add(std::move(all));
    }
    gap();
    {
        auto gear = std::make_unique<ui::Button>();
        gear->name = "settings";
        gear->flat = true;
        gear->icon_path = UI::icon_path("nastroyki");
        gear->min_size = {54, 54};
        gear->v.fit = ui::Fit::center;
        gear->icon_hover = {1.15f, 1.15f, 1.15f, 1};
        gear->icon_pressed = {0.75f, 0.75f, 0.75f, 1};
        gear->pressed.connect([this] {
            if (hooks.open_settings) hooks.open_settings();
        });
        row->add(std::move(gear));
    }
    top_bar = base_->add(std::move(panel));
}

void Shell::press_winter() {
    _play("tap");
    // An empty reason means wintering is allowed. The button stays pressable while greyed, and
    // then explains instead of asking.
    if (g.why_not_winter().empty()) {
        if (hooks.ask_winter) hooks.ask_winter();
    } else if (hooks.winter_info) {
        hooks.winter_info();
    }
}

// Margins given in the host's environment win over the ones measured from the screen.
ui::screen_fit::Pad Shell::pad() const { return host.env.pad ? *host.env.pad : ui::screen_fit::pad(); }

float Shell::field_top() const { return content ? content->rect().y : 0.0f; }

// ---- tabs -------------------------------------------------------------------------------

void Shell::show_tab(const std::string& which) {
    // An unknown name changes nothing, so tab keeps naming a screen that exists.
    if (!screens.count(which)) return;
    tab = which;
    if (SoundApi* s = sound_of(g)) {
        s->theme(which == "Рубка" ? "rubka" : "gorod");
        s->set_world(which == "Рубка");
    }
    // The wait for a hint starts over with each tab change.
    nudge_t = 0;
    for (auto& [key, b] : tab_buttons) {
        // The bag is never the current tab, so its look is left alone.
        if (key == BAG) continue;
        const char* kind = key == which ? "tab_on" : "tab";
        b->looks[ui::Button::NORMAL] = UI::frame(kind, 14);
        b->looks[ui::Button::HOVER] = UI::frame(kind, 14);
    }
    // The screens change at the end of the frame: what was asked last wins.
    auto apply = [w = ui::Weak<Shell>(this)] {
        Shell* s = w.get();
        if (!s) return;
        for (auto& [key, scr] : s->screens) {
            // Compares with the tab as it is when this runs, not the one asked for. After two
            // requests in one frame the second run finds the screens already right and calls
            // neither show nor hide.
            const bool on = key == s->tab;
            if (on && !scr->visible) scr->show();
            else if (!on && scr->visible) scr->hide();
        }
    };
    if (root()) root()->defer(apply);
    else apply();
}

void Shell::focus_village(const std::string& b) {
    // This and the two calls below pass a target on to the tab's own callback and do nothing where
    // that was left empty.
    if (tabs.village_focus) tabs.village_focus(b);
}
void Shell::focus_tech(int node) {
    if (tabs.tech_focus) tabs.tech_focus(node);
}
void Shell::focus_crew(int index) {
    if (tabs.crew_focus) tabs.crew_focus(index);
}

// ---- popups ---------------------------------------------------------------------------

ui::Element* Shell::_overlay(std::unique_ptr<ui::Element> e) { return overlays_->add(std::move(e)); }

ui::Element* Shell::_top_overlay() const {
    if (!overlays_) return nullptr;
    // Later children are drawn on top, so the search runs backwards. A freed element can still be
    // among the children and is skipped.
    for (size_t i = overlays_->child_count(); i-- > 0;) {
        ui::Element* e = overlays_->child(i);
        if (e->visible && !e->freed()) return e;
    }
    return nullptr;
}

// The title is not counted here, so key() tests title_box separately.
bool Shell::overlay_open() const { return popup || comic || bcomic || ad_box; }

void Shell::close_popup() {
    if (ui::Element* p = popup.get()) p->free();
    // Cleared at once, so that a new popup can take the place straight away. The buttons' actions
    // go too, which is why key() copies the one it needs first.
    popup = {};
    popup_key.clear();
    popup_btns_.clear();
}

namespace {
std::vector<ui::Scroll*> scrolls_of(ui::Element* e) {
    std::vector<ui::Scroll*> v;
    if (!e) return v;
    // The order of the walk matters: _popup matches the old lists to the new ones by their index.
    e->walk([&](ui::Element* x) {
        if (auto* s = dynamic_cast<ui::Scroll*>(x)) v.push_back(s);
        return true;
    });
    return v;
}
}  // namespace

ui::Element* Shell::_popup(const std::string& title, Els body, std::vector<PopupButton> buttons, const std::string& key_in) {
    const std::string key = key_in.empty() ? title : key_in;
    std::vector<float> offsets;
    // The same key means the popup is being rebuilt in place, so its scroll positions are read
    // before close_popup frees it. A popup that changes its title needs a fixed key to keep them.
    if (popup && popup_key == key)
        for (ui::Scroll* s : scrolls_of(popup.get())) offsets.push_back(s->scroll);
    close_popup();
    _tip_close();

    auto cover = std::make_unique<ui::Element>();
    cover->name = "popup";
    cover->fill();
    // Takes the touches outside the card, so nothing beneath the popup reacts.
    cover->filter = ui::Filter::stop;
    auto* dim = cover->make<ui::Fill>(plat::Color{0.06f, 0.04f, 0.04f, 0.62f});
    dim->fill();
    dim->filter = ui::Filter::ignore;
    auto* mid = cover->make<ui::Center>();
    mid->fill();
    mid->filter = ui::Filter::ignore;
    auto* card = mid->make<ui::Panel>(UI::frame("panel", 27));
    card->name = "popup_card";
    card->min_size.x = 558;
    auto* col = card->make<ui::Column>(18);
    col->filter = ui::Filter::ignore;
    auto head = UI::text(title, 34, UI::GOLD_T);
    head->align = ui::HAlign::center;
    head->name = "popup_title";
    col->add(std::move(head));
    // Null parts are skipped, so a caller may leave an optional one empty.
    for (auto& e : body)
        if (e) col->add(std::move(e));
    if (!buttons.empty()) {
        auto* row = col->make<ui::Row>(12);
        row->filter = ui::Filter::ignore;
        row->name = "popup_buttons";
        for (size_t i = 0; i < buttons.size(); ++i) {
            const PopupButton& btn = buttons[i];
            auto b = UI::pbutton(btn.label, btn.icon, 28, btn.kind.empty() ? "buy" : btn.kind);
            b->h.expand = true;
            b->min_size.y = 78;
            b->name = "popup_button_" + std::to_string(i);
            // Remembered to tell this popup from a later one: the press closes the popup only if
            // it is still the current one.
            ui::Element* me = cover.get();
            b->pressed.connect([this, me, action = btn.action] {
                // Closed before the action runs, so an action that opens another popup does not
                // have it shut again.
                if (popup.get() == me) close_popup();
                if (action) action();
            });
            row->add(std::move(b));
        }
    }
    // Moved only after the loop, which still reads the list. From here it serves Escape in key().
    popup_btns_ = std::move(buttons);
    popup_key = key;
    // After the first layouts the lists get back where the player left them.
    if (!offsets.empty()) {
        // The counter is shared because std::function copies its closure, and copies must count
        // together. The offsets are set on two frames, and after that the player's scrolling is
        // left alone.
        auto frames = std::make_shared<int>(0);
        cover->on_frame([offsets, frames](ui::Element& e, double) {
            if (++*frames > 2) return;
            auto lists = scrolls_of(&e);
            for (size_t i = 0; i < lists.size() && i < offsets.size(); ++i) lists[i]->scroll_to(offsets[i]);
        });
    }
    ui::Element* p = _overlay(std::move(cover));
    popup = ui::Weak<ui::Element>(p);
    return p;
}

void Shell::_queue(std::function<void()> opener) {
    if (opener) popup_queue.push_back(std::move(opener));
}

void Shell::_next_popup() {
    // At most one waiting popup opens per frame, and none while something covers the screen or the
    // model is frozen.
    if (popup || comic || bcomic || ad_box || g.frozen || popup_queue.empty()) return;
    // Taken out of the queue before the call, since the opener may itself queue another.
    auto f = std::move(popup_queue.front());
    popup_queue.pop_front();
    f();
}

void Shell::later(double secs, std::function<void()> fn) {
    // Counted down by update() in scaled time, so "--speed=" affects it. A delay of zero runs at
    // the next count, not inside this call.
    if (fn) timers_.push_back({secs, std::move(fn)});
}

// ---- the frame ---------------------------------------------------------------------------

void Shell::update(double dt) {
    if (!started_) return;
    // A broken or negative step counts as no time, so it cannot spoil the timers and clocks below.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    for (auto& [k, s] : screens) s->update(dt);
    if (!timers_.empty()) {
        // Due callbacks are gathered first and run after the loop, because one that calls later()
        // would grow timers_ and invalidate the iterator.
        auto due = std::vector<std::function<void()>>{};
        for (auto it = timers_.begin(); it != timers_.end();) {
            it->left -= dt;
            if (it->left <= 0) {
                due.push_back(std::move(it->fn));
                it = timers_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& f : due) f();
    }
    // Comes after the timers, so a popup one of them has just opened holds the queue back.
    _next_popup();
    _event_strip(dt);
    _beauty_queue();
    _winter_icon(dt);
    _amounts();
    _log_sample(dt);
    if (hooks.frame) hooks.frame(dt);
    _tip_age(dt);
    _toast_age(dt);
    _badges();
    _nudges(dt);
    badge_t += dt;
    const float bob = std::fmod(badge_t, 0.8) < 0.4 ? 3.0f : 0.0f;
    for (auto& [k, b] : tab_badges) {
        // Both edges move together, so the badge shifts by 3 pixels without changing height.
        b->offset.t = 9 - bob;
        b->offset.b = 39 - bob;
    }
}

void Shell::_winter_icon(double dt) {
    (void)dt;
    const bool can = g.why_not_winter().empty();
    if (winter_btn) {
        if (can) {
            // Swings between 0 and 1 about once a second (2π / 6 ≈ 1.05), driving the glow and a
            // swell of up to 8 percent.
            const double s = 0.5 + 0.5 * std::sin(6 * badge_t);
            const ui::Color c = mix({1, 1, 1, 1}, {1.5f, 1.4f, 1.0f, 1}, s);
            winter_btn->icon_tint = winter_btn->icon_hover = winter_btn->icon_pressed = c;
            winter_btn->scale = float(1 + 0.08 * s);
        } else {
            const ui::Color c{0.55f, 0.58f, 0.68f, 1};
            winter_btn->icon_tint = winter_btn->icon_hover = winter_btn->icon_pressed = c;
            winter_btn->scale = 1;
        }
        winter_badge->visible = can;
    }
    // Spoken at the moment wintering becomes possible, not on each frame it stays so. If that
    // happens on another tab, the badge and the glow alone tell of it.
    if (can && !winter_was && tab == "Рубка") toast("Можно зимовать", "slava", UI::GOLD_T);
    winter_was = can;
}

void Shell::_amounts() {
    for (int i = 0; i < STOCK_N; ++i) {
        ui::Label* l = stock[STOCK[i]];
        if (!l) continue;
        // Glory is a field of its own in the model; the other stocks are asked for by name.
        const double v = std::string(STOCK[i]) == "Слава" ? g.glory : g.have(STOCK[i]);
        std::string s = Game::fmt(v);
        if (l->text != s) l->text = s;
    }
}

void Shell::_log_sample(double dt) {
    got_t += dt;
    // The first sample is taken at once, so the log is never empty after this; the next follow at
    // least a second apart, and the oldest drop out beyond LOG_SAMPLES.
    if (got_t >= 1.0 || got_log.empty()) {
        got_t = 0;
        got_log.push_back(g.logs_got);
        while (got_log.size() > size_t(LOG_SAMPLES)) got_log.pop_front();
    }
}

// Worked out afresh from the model and kept nowhere, so badges and nudges cannot disagree about
// the same state.
Shell::Badges Shell::badges_now() const {
    Badges b;
    for (const char* bld : BUILD_ORDER)
        if (g.why_not_build(bld).empty()) {
            b.village = true;
            break;
        }
    b.tech = g.tech_affordable();
    // With the "autohire" perk the crew's badge stays off; otherwise one open helper within the
    // kopecks at hand is enough.
    if (!g.perk("autohire"))
        for (int i = 0; i < HELPERS_N; ++i)
            if (g.helper_open(i) && g.hire_cost(i) <= g.kop) {
                b.crew = true;
                break;
            }
    auto it = g.bag.find("sunduk");
    b.bag = it != g.bag.end() && it->second >= 1;
    // The field's badge calls the player back, so it is off while the field is shown.
    b.field = tab != "Рубка" && (g.quest_got || g.daily_waiting() || !events_now().empty());
    return b;
}

void Shell::_badges() {
    const Badges b = badges_now();
    auto set = [&](const char* key, bool on) {
        auto it = tab_badges.find(key);
        if (it != tab_badges.end()) it->second->visible = on;
    };
    set("Рубка", b.field);
    set("Деревня", b.village);
    set("Древо", b.tech);
    set("Дружина", b.crew);
    set(BAG, b.bag);
}

std::vector<std::pair<std::string, std::string>> Shell::nudges_now() const {
    // Nudges follow the village, tech and crew badges in this order; the field and the bag have
    // none.
    const Badges b = badges_now();
    std::vector<std::pair<std::string, std::string>> v;
    if (b.village) v.push_back({"Брёвен хватает на стройку. Загляни в Киев", "derevnya"});
    if (b.tech) v.push_back({"Смекалки хватает на умение. Загляни в древо", "drevo"});
    if (b.crew) v.push_back({"Копеек хватает на помощников. Загляни в дружину", "druzhina"});
    return v;
}

void Shell::_nudges(double dt) {
    // Away from the field or behind a popup the wait stands still, and a popup's closing resumes
    // it where it stopped.
    if (tab != "Рубка" || popup || comic || bcomic || g.frozen) return;
    nudge_t += dt;
    if (nudge_t < NUDGE_S) return;
    // Reset before the list is looked at, so when there is nothing to say the next look is a full
    // NUDGE_S away.
    nudge_t = 0;
    auto list = nudges_now();
    if (list.empty()) return;
    // The counter runs on while the list may change, so the remainder picks the entry: with three
    // nudges, counter 4 gives index 1.
    const auto& n = list[size_t(nudge_i) % list.size()];
    toast(n.first, n.second, UI::GOLD_T);
    ++nudge_i;
    _play("hint");
}

// ---- keys -------------------------------------------------------------------------------

bool Shell::key(plat::Key k, bool down) {
    if (!started_) return false;
    const bool go_on = k == plat::Key::Escape || k == plat::Key::Enter || k == plat::Key::Space;
    if (down && go_on) {
        // The splash goes first, whatever lies under it, and the key does nothing more.
        if (ui::Element* sp = splash.get()) {
            sp->free();
            splash = {};
            return true;
        }
        ui::Element* top = _top_overlay();
        if (top && top == popup.get()) {
            // Enter and Space are swallowed, so they neither press a button by accident nor reach
            // the screen below.
            if (k != plat::Key::Escape) return true;
            // As the popup's own closing button would.
            int pick = -1;
            // Looks from the last button back for one without an action, which merely closes. With
            // "buy" and a plain "cancel" it picks the cancel; a lone button is pressed whatever it
            // does; two buttons that both act leave pick at -1, and the popup just closes.
            for (int i = int(popup_btns_.size()) - 1; i >= 0 && pick < 0; --i)
                if (!popup_btns_[size_t(i)].action) pick = i;
            if (pick < 0 && popup_btns_.size() == 1) pick = 0;
            // A copy, because close_popup clears the list that holds it.
            auto action = pick >= 0 ? popup_btns_[size_t(pick)].action : std::function<void()>{};
            close_popup();
            if (action) action();
            return true;
        }
        // A null top gives null from the cast as well, so it falls through these checks.
        if (auto* cv = dynamic_cast<ComicView*>(top)) {
            cv->key_next();
            return true;
        }
        if (auto* bc = dynamic_cast<BeautyComic*>(top)) {
            bc->key_next();
            return true;
        }
        if (top && top == title_box.get()) {
            // Escape leaves the title standing but still counts as handled.
            if (k != plat::Key::Escape) close_title();
            return true;
        }
        if (top) return true;  // the advert cannot be closed
        if (k == plat::Key::Escape && tip) {
            _tip_close();
            return true;
        }
    }
    if (down && !overlay_open() && !title_box) {
        int n = -1;
        if (k == plat::Key::Num1) n = 0;
        else if (k == plat::Key::Num2) n = 1;
        else if (k == plat::Key::Num3) n = 2;
        else if (k == plat::Key::Num4) n = 3;
        if (n >= 0) {
            // The keys 1 to 4 index TABS directly, so a change in its order changes what they
            // open.
            show_tab(TABS[n]);
            return true;
        }
    }
    auto it = screens.find(tab);
    // Releases and keys not used above go to the current screen, provided nothing covers it.
    if (it != screens.end() && !overlay_open() && !title_box) return it->second->key(k, down);
    return false;
}

// ---- reactions ----------------------------------------------------------------------------

void Shell::_quest_done() {
    _play("hint");
    // No toast on the field's own tab, where the reward waits; the sound plays on any tab.
    if (tab != "Рубка") toast("Задание летописи выполнено! Награда ждёт в рубке", "letopis", UI::GOLD_T);
}

void Shell::_daily_done(int i) {
    _play("hint");
    toast("Задание дня выполнено: " + g.daily_title(i), "letopis", UI::GOLD_T);
}

void Shell::_on_built(const std::string& b) {
    const std::string st = g.stage();
    // A changed stage name is announced in place of the building's level, so one build gives one
    // toast.
    if (st != stage_was && !stage_was.empty()) {
        toast(st, "derevnya", UI::GOLD_T);
        _song("knyaz");
    } else {
        auto it = g.lvl.find(b);
        const int l = it == g.lvl.end() ? 0 : it->second;
        toast(Game::title(b) + " " + std::to_string(l), "vverh", UI::TEXT);
    }
    stage_was = st;
}

void Shell::_on_felled(int index) {
    if (index < 0 || index >= int(g.trees.size())) return;
    // The last tree opens the finale and gets no toast, even if it is a giant.
    if (index == int(g.trees.size()) - 1) finale_popup();
    else if (g.trees[size_t(index)].giant) toast(g.trees[size_t(index)].name, "galka", UI::GOLD_T);
}

void Shell::_came_back(const OfflineReport& r) {
    g.last_offline.reset();
    if (tabs.field) tabs.field->resync();
    if (tabs.village_refresh) tabs.village_refresh();
    // Taken afresh, so a stage reached during the absence is not announced by the next build.
    stage_was = g.stage();
    away_report = r;
    _mark_away();
    _check_daily();
}

void Shell::_check_daily() { g.daily_login(); }

void Shell::_quest_claim() {
    // Silences _on_got_item during the claim, since the field shows the reward through claimed()
    // below. It is lifted before the early return, or later gains would stay hidden.
    gain_quiet = true;
    auto r = g.quest_claim();
    gain_quiet = false;
    if (!r) return;
    _play("reward");
    if (tabs.field) tabs.field->claimed(r->key, r->amount);
}

void Shell::_letopis() {
    // Without a dialog to open, the press claims a finished quest directly.
    if (hooks.letopis) hooks.letopis();
    else if (g.quest_got) _quest_claim();
}

void Shell::_bird_caught(const GiftPaid& gift) {
    if (hooks.bird_caught) hooks.bird_caught(gift);
}

void Shell::open_speedup(const std::string& b) {
    if (hooks.open_speedup) hooks.open_speedup(b);
}

void Shell::open_build_info(const std::string& b) {
    if (hooks.open_build_info) hooks.open_build_info(b);
}

void Shell::restart() {
    g.reset();
    // Saved after the reset, so the file already holds the new game. The replacement is deferred,
    // which lets this call finish in the old shell.
    g.save_game();
    host.replace();
}

}  // namespace koren
