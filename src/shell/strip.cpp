// strip.cpp — the event strip: one gold icon at the right edge of the field
// for every event that waits for the player (the day's login gift, the
// report of an absence, beauties freed while away, chapter stories).
#include <algorithm>
#include <cmath>

#include "core/tables/quests.h"
#include "shell/shell.h"
#include "shell/shell_parts.h"

namespace koren {

using ui::UI;

// The list is derived afresh from the game's state on each call. The key's prefix is a contract
// with _open_event, which picks its branch by it, so a new kind of event needs a change in both.
std::vector<EventIcon> Shell::events_now() const {
    std::vector<EventIcon> v;
    if (g.daily_gift) v.push_back({"daily", "sunduk", "Подарок"});
    if (away_report) v.push_back({"away", "chasy", "Без тебя"});
    for (const FoundBeauty& b : g.beauty_new)
        if (b.away) v.push_back({"beauty:" + b.id, "b_" + b.id, "Красавица"});
    for (const std::string& id : g.comic_queue) {
        // "a2_out" belongs to chapter II: the digit after the "a", less one.
        int ch = 0;
        // For "a2_out" this gives 2 - 1 = 1, the second entry of ARC_NUM. An id of another shape
        // stays at 0, and the clamp below catches "a0", which would give -1, and digits past the
        // table's end.
        if (id.size() >= 2 && id[0] == 'a' && id[1] >= '0' && id[1] <= '9') ch = id[1] - '0' - 1;
        ch = std::clamp(ch, 0, int(ARC_NUM.size()) - 1);
        v.push_back({"arc:" + id, "letopis", std::string("Глава ") + ARC_NUM[size_t(ch)]});
    }
    return v;
}

bool Shell::strip_allowed() const {
    return tab == "Рубка" && !overlay_open() && !g.frozen && g.intro_seen && !title_box;
}

void Shell::_event_strip(double dt) {
    ev_t += dt;
    auto list = events_now();
    std::string keys;
    // The joined keys stand for the whole list. Icon and label follow from the key, so comparing
    // this one string is enough to see a change, and the buttons are not rebuilt on every call.
    for (size_t i = 0; i < list.size(); ++i) keys += (i ? "," : "") + list[i].key;
    if (keys != ev_keys) {
        // Going from "daily" to "daily,away" plays the hint; the first event after an empty strip
        // arrives silently, and so does a shrinking list.
        if (keys.size() > ev_keys.size() && !ev_keys.empty()) _play("hint");
        ev_keys = keys;
        events = list;
        _rebuild_strip();
    }
    if (!strip) return;
    strip->visible = strip_allowed();
    if (!strip->visible) return;
    for (size_t k = 0; k < strip->child_count(); ++k) {
        // This relies on _rebuild_strip adding the button to its box before the label.
        auto* b = dynamic_cast<ui::Button*>(strip->child(k)->child(0));
        if (!b) continue;
        // One pulse takes 2π / 5, about 1.26 s, and each icon runs one radian ahead of the one
        // before, so the glow travels along the strip.
        const double s = 0.5 + 0.5 * std::sin(5 * ev_t + double(k));
        b->modulate = mix({1, 1, 1, 1}, {1.45f, 1.3f, 0.9f, 1}, s);
    }
}

void Shell::_rebuild_strip() {
    if (!strip) return;
    strip->clear_children();
    for (const EventIcon& e : events) {
        auto box = std::make_unique<ui::Element>();
        box->name = "event_" + e.key;
        box->filter = ui::Filter::ignore;
        box->min_size = {114, 120};
        auto b = UI::pbutton("", "", 24, "gold");
        // 15 + 84 + 15 fills the box's width of 114, and the label at 87 starts 3 below the
        // button.
        b->place(15, 0, 84, 84);
        b->min_size = {84, 84};
        auto ic = UI::icon(e.icon);
        ic->place(21, 21, 42, 42);
        ic->filter = ui::Filter::ignore;
        b->add(std::move(ic));
        const std::string key = e.key;
        b->pressed.connect([this, key] {
            _play("tap");
            _open_event(key);
        });
        box->add(std::move(b));
        auto l = UI::text(e.label, 16);
        l->align = ui::HAlign::center;
        l->place(0, 87, 114, 30);
        l->filter = ui::Filter::ignore;
        box->add(std::move(l));
        strip->add(std::move(box));
    }
}

void Shell::_open_event(const std::string& key) {
    if (key == "daily") {
        // With no hook set the gift stays where it is. Otherwise it is copied, removed and saved
        // before the hook runs, so a second press finds nothing to give.
        if (!hooks.login_gift || !g.daily_gift) return;
        DailyGift gift = *g.daily_gift;
        g.daily_gift.reset();
        g.save_game();
        hooks.login_gift(gift);
    } else if (key == "away") {
        if (!hooks.offline_popup || !away_report) return;
        OfflineReport r = *away_report;
        away_report.reset();
        hooks.offline_popup(r);
    } else if (key.rfind("beauty:", 0) == 0) {
        const std::string id = key.substr(7);
        auto it = std::find_if(g.beauty_new.begin(), g.beauty_new.end(),
                               [&](const FoundBeauty& b) { return b.id == id; });
        if (it == g.beauty_new.end()) return;
        g.beauty_new.erase(it);
        g.save_game();
        // These beauties skip the reveal on the field and go straight to the comic, so the freeze
        // is set here for its finish handler to lift.
        g.frozen = true;
        _beauty_comic(id);
    } else if (key.rfind("arc:", 0) == 0) {
        const std::string id = key.substr(4);
        if (!hooks.arc_story) return;
        // The key was stored when the icon was built, so the story is looked up again and a stale
        // press does nothing.
        auto it = std::find(g.comic_queue.begin(), g.comic_queue.end(), id);
        if (it == g.comic_queue.end()) return;
        g.comic_queue.erase(it);
        g.save_game();
        hooks.arc_story(id);
    }
}

}  // namespace koren
