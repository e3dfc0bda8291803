// notices.cpp — the shell's notices: the toast queue, the floating item
// gains and the stock tip.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/tables/bag.h"
#include "core/tables/chopping.h"
#include "shell/shell.h"
#include "shell/shell_parts.h"
#include "ui/screen_fit.h"

namespace koren {

using ui::UI;

// ---- toasts ------------------------------------------------------------------------

double Shell::toast_secs(const std::string& text) {
    // Counts decoded characters, not bytes, since a Cyrillic letter takes two bytes in UTF-8 and
    // would count double. A text of 40 characters stays 4 + 0.08 × 40 = 7.2 seconds; 12 or fewer
    // get the floor of 5, and 63 or more the ceiling of 9.
    const double chars = double(ui::utf8_decode(text).size());
    return std::clamp(4.0 + 0.08 * chars, 5.0, 9.0);
}

void Shell::toast(const std::string& text, const std::string& icon, ui::Color color) {
    const std::string t = ui::screen_fit::nb(text);
    // A toast with more than 0.3 seconds left keeps its place and the new text waits in the queue;
    // one that is nearly gone is replaced at once.
    if (toast_t > 0.3) {
        const bool again = !toasts.empty() && toasts.back().text == t;
        // A text is dropped when the queue is full, when it equals the last one waiting, or when
        // it is the one on screen. An equal text further forward in the queue does not stop it.
        if (int(toasts.size()) < TOASTS_MAX && !again && toast_text != t) toasts.push_back({t, icon, color});
        return;
    }
    _show_toast(t, icon, color);
}

void Shell::_show_toast(const std::string& t, const std::string& icon, ui::Color color) {
    if (!toast_box) return;
    toast_text = t;
    toast_label->text = t;
    toast_label->color = color;
    const bool wide = float(toast_label->face().width(t, UI::fs(27))) > float(TOAST_W);
    // The one label serves every toast, so wrap and width are set both ways; otherwise a short
    // text after a long one would keep the wide box.
    toast_label->wrap = wide ? ui::Wrap::word : ui::Wrap::off;
    toast_label->min_size.x = wide ? float(TOAST_W) : 0.0f;
    toast_icon->visible = !icon.empty();
    toast_icon->path = icon.empty() ? std::string{} : UI::icon_path(icon);
    toast_t = toast_secs(t);
    toast_box->visible = true;
    toast_box->modulate.a = 1;
}

void Shell::_toast_age(double dt) {
    if (!toast_box || !toast_box->visible) return;
    toast_t -= dt;
    // Fades over the last 0.4 seconds: with 0.2 left the alpha is 0.5.
    toast_box->modulate.a = float(std::clamp(toast_t / 0.4, 0.0, 1.0));
    if (toast_t > 0) return;
    toast_t = 0;
    toast_box->visible = false;
    toast_text.clear();
    if (!toasts.empty()) {
        // Copied out before the erase, because _show_toast takes references that would dangle once
        // the entry is gone.
        ToastEntry e = toasts.front();
        toasts.erase(toasts.begin());
        _show_toast(e.text, e.icon, e.color);
    }
}

// ---- gains ---------------------------------------------------------------------------

float GainFloat::lift() const {
    if (t <= 0) return 0;
    if (t < RISE) {
        // The rise slows towards its top: halfway through RISE it has covered 1 - 0.25 = 0.75 of
        // UP. At t = RISE both branches give UP, so the drift to UP_END begins without a jump.
        const double x = t / RISE;
        return float(UP * (1 - (1 - x) * (1 - x)));
    }
    const double x = std::min(1.0, (t - RISE) / FADE_OUT);
    return float(UP + (UP_END - UP) * x);
}

float GainFloat::alpha() const {
    // A negative t is the wait before a row's turn, spent invisible.
    if (t < 0) return 0;
    if (t < RISE) return float(std::min(1.0, t / FADE_IN));
    return float(std::clamp(1 - (t - RISE) / FADE_OUT, 0.0, 1.0));
}

void Shell::gain(const std::map<std::string, int>& items) {
    Gains v(items.begin(), items.end());
    gain(v);
}

void Shell::gain(const Gains& items) {
    if (!gains_) return;
    // Before the first layout the height is 0, so the design height stands in: 1280 × 0.4 = 512,
    // rounded down to the 3-pixel grid, is 510.
    const float h = rect().h > 0 ? rect().h : 1280.0f;
    const float y0 = std::floor(h * 0.4f / 3) * 3;
    int k = 0;
    for (const auto& [item, count] : items) {
        std::string icon = item, label = "×" + std::to_string(count);
        for (const ItemRow& r : ITEMS)
            if (item == r.key) {
                // An item missing from ITEMS keeps its own key as the icon and shows the bare
                // count. A timed one also shows its name, without the common prefix when it has
                // that.
                icon = r.icon;
                if (r.secs > 0) {
                    std::string n = r.name;
                    const std::string cut = "Ускорение на ";
                    if (n.rfind(cut, 0) == 0) n = n.substr(cut.size());
                    label = n + " " + label;
                }
            }
        auto f = std::make_unique<GainFloat>(UI::frame("panel", 12));
        f->name = "gain_" + item;
        f->filter = ui::Filter::ignore;
        auto* row = f->make<ui::Row>(9);
        row->filter = ui::Filter::ignore;
        row->add(UI::icon(icon))->filter = ui::Filter::ignore;
        row->add(UI::text(label, 27, UI::GOLD_T))->filter = ui::Filter::ignore;
        f->y0 = y0 + 78.0f * float(k);
        // Rows start one after another: row k sits 78 × k pixels lower and begins WAIT × k seconds
        // before zero, so the first one moves at once.
        f->t = -GainFloat::WAIT * k;
        f->modulate.a = 0;
        f->on_frame([](ui::Element& e, double dt) {
            auto& g = static_cast<GainFloat&>(e);
            g.t += dt;
            g.modulate.a = g.alpha();
            if (g.over()) g.free();
        });
        gains_->add(std::move(f));
        ++k;
    }
}

void Shell::_on_got_item(const std::string& item, int count) {
    // _quest_claim sets gain_quiet around its claim, because the field shows that reward itself.
    if (gain_quiet || title_box) return;
    bool found = false;
    // Repeats of an item add up in one row: 1 and then 2 of the same give "×3", in the place of
    // the first.
    for (auto& [k, n] : gain_q)
        if (k == item) {
            n += count;
            found = true;
        }
    if (!found) gain_q.push_back({item, count});
    if (gain_flush_) return;
    // Everything gained in one frame floats together, at the frame's end.
    gain_flush_ = true;
    // Holds the shell weakly, since it may be replaced before the deferred call runs. The flag
    // drops before the queue is shown, so a gain arriving meanwhile can ask for another flush.
    auto flush = [w = ui::Weak<Shell>(this)] {
        Shell* s = w.get();
        if (!s) return;
        s->gain_flush_ = false;
        Gains q = std::move(s->gain_q);
        s->gain_q.clear();
        if (!q.empty()) s->gain(q);
    };
    if (root()) root()->defer(flush);
    else flush();
}

// ---- the stock tip ----------------------------------------------------------------------

void Shell::_tip_close() {
    if (ui::Element* t = tip.get()) t->free();
    tip = {};
    tip_key.clear();
    tip_t = 0;
}

void Shell::_toggle_tip(int i) {
    if (i < 0 || i >= STOCK_N) return;
    const std::string key = STOCK[i];
    // A second tap on the same stock closes its tip; a tap on another one swaps it.
    if (tip && tip_key == key) {
        _tip_close();
        return;
    }
    _tip_close();
    const float w = rect().w > 0 ? rect().w : 720.0f;
    auto panel = std::make_unique<ui::Panel>(UI::frame("panel", 15));
    panel->name = "stock_tip";
    panel->filter = ui::Filter::ignore;
    auto* col = panel->make<ui::Column>(6);
    col->filter = ui::Filter::ignore;
    auto* head = col->make<ui::Row>(9);
    head->filter = ui::Filter::ignore;
    head->add(UI::icon(STOCK_ICON[i]))->filter = ui::Filter::ignore;
    head->add(UI::text(key, 30, UI::GOLD_T))->filter = ui::Filter::ignore;
    std::string second = STOCK_TIP[i].second;
    if (key == "Слава") {
        char buf[128];
        // This row's second text is a printf format and must keep exactly one int conversion.
        // Rounding matters: 100 × 0.29 is just under 29 in a double, and a plain cast would give
        // 28.
        std::snprintf(buf, sizeof buf, STOCK_TIP[i].second, int(std::lround(100 * GLORY_BONUS)));
        second = buf;
    }
    for (const std::string& line : {std::string(STOCK_TIP[i].first), second}) {
        auto l = UI::text(line, 27);
        l->filter = ui::Filter::ignore;
        l->wrap = ui::Wrap::word;
        const float own = float(l->face().width(ui::screen_fit::nb(line), UI::fs(27)));
        // A short line takes its own width plus 12; a long one wraps at the window's width less
        // 54, which is 666 on 720.
        l->min_size.x = std::min(own + 12, w - 54);
        col->add(std::move(l));
    }
    tip = ui::Weak<ui::Element>(notices_->add(std::move(panel)));
    tip_key = key;
    tip_t = TIP_S;
}

void Shell::_tip_age(double dt) {
    ui::Element* t = tip.get();
    if (!t) return;
    tip_t -= dt;
    t->modulate.a = float(std::clamp(tip_t / 0.4, 0.0, 1.0));
    if (tip_t <= 0) _tip_close();
}

}  // namespace koren
