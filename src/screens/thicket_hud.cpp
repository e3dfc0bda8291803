// thicket_hud.cpp — the field's head-up display: layout from the model, the
// tips and the chronicle's touches, drawing with the kit.
//
// Rules kept here: every position is snapped down and every width up to the
// 3-pixel grid; a text is placed by its left edge and the middle of its
// capitals; sizes go through UI::fs and outlines follow the kit's rule unless a
// piece says otherwise. Nothing here changes the model.
#include "screens/thicket_hud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/tables/bag.h"
#include "core/tables/chopping.h"
#include "core/tables/quests.h"
#include "screens/thicket_view.h"
#include "ui/font.h"

namespace koren {

namespace {

// The small allowance stops a float error from costing a whole grid step: 72.0000000001 stays 72,
// while 73 goes up to 75.
double up3(double v) { return std::ceil(v / 3.0 - 1e-9) * 3.0; }
// The mirror of up3(): 74 goes down to 72, and 71.9999999999 still counts as 72. Negative values
// move away from zero, so −1 becomes −3.
double dn3(double v) { return std::floor(v / 3.0 + 1e-9) * 3.0; }

// Asks the kit on each call and turns to the fallback font when the kit has none, so measuring
// works before a font is loaded. The fallback is built once and kept for the life of the program.
const ui::PixelFont& face() {
    const auto& f = ui::UI::font();
    if (f) return *f;
    static const std::shared_ptr<ui::PixelFont> fb = ui::PixelFont::fallback();
    return *fb;
}

// Positions go down to the art grid; sizes are laid out on it already.
ui::Rect snap(ui::Rect r) { return {float(dn3(r.x)), float(dn3(r.y)), r.w, r.h}; }

// Multiplies the alpha instead of replacing it, so a colour that is already translucent fades in
// proportion.
plat::Color with_a(plat::Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

}  // namespace

FieldHud::FieldHud(Game& g, Hooks hooks) : g_(g), hooks_(std::move(hooks)) {
    // The rules below read sc_, so it is filled here for callers that ask before the first
    // layout().
    sc_ = scene();
    // A gold tree felled outside a plot change restarts the note.
    conn_down_ = g_.obj_down.connect([this](int j) {
        // The signal can come between two layouts, when sc_ is out of date, so the scene is asked
        // afresh.
        const HudScene s = scene();
        if (s.cleared_t >= 0) return;
        // Zero starts the note's clock; lay_gold_note() shows the note while gold_note is below
        // GOLD_NOTE. The index is checked because it comes from the signal.
        if (j >= 0 && j < int(g_.objs.size()) && g_.objs[size_t(j)].gold) gold_note = 0.0;
    });
}

FieldHud::~FieldHud() = default;  // the connection ends itself

HudScene FieldHud::scene() const { return hooks_.scene ? hooks_.scene() : HudScene{}; }

// ---- measuring ----------------------------------------------------------------

double FieldHud::text_w(const std::string& s, int size) { return face().width(s, ui::UI::fs(size)); }
double FieldHud::line_h(int size) { return face().line_height(ui::UI::fs(size)); }

// ---- rules ----------------------------------------------------------------------

bool FieldHud::first_phase() const { return sc_.cleared_t >= 0 && sc_.cleared_t < CLEAR_T; }

// In the first phase of a plot change g_.plot already names the next plot, so one is taken off:
// with plot 4 the plate still shows 3. With no trees the result is 0, which is not a valid index,
// so callers check for an empty list first.
int FieldHud::plot_shown() const {
    int p = g_.plot - (first_phase() ? 1 : 0);
    const int n = int(g_.trees.size());
    return std::clamp(p, 0, std::max(0, n - 1));
}

int FieldHud::standing() const {
    // The plate speaks of the cleared plot until the slide begins.
    if (first_phase()) return 0;
    int n = 0;
    for (const Obj& o : g_.objs)
        if (o.left > 0.0) ++n;
    return n;
}

// The felled part of the plot: 40 objects with 10 standing give 0.75. In the first phase
// standing() is 0, so the bar stays full whatever the object list holds by then. An empty list
// would divide by zero and is answered beforehand.
double FieldHud::plot_share() const {
    const int total = int(g_.objs.size());
    if (total <= 0) return first_phase() ? 1.0 : 0.0;
    return std::clamp(1.0 - double(standing()) / double(total), 0.0, 1.0);
}

// The caption goes through three stages: trees still standing, then wood still to be carried to
// the river, then done. Standing trees are tested first, so the wood is not mentioned until the
// last one is down.
std::string FieldHud::plot_caption() const {
    const int n = standing();
    if (n > 0) return "осталось " + std::to_string(n);
    if (sc_.cleared_t >= 0 || g_.logs_left() == 0) return "управились";
    return "отнеси к реке ещё " + Game::fmt(g_.wood_left());
}

std::string FieldHud::time_left(double secs) {
    // Rounding up keeps a boost with 0.2 seconds left at 1 instead of 0, and the allowance keeps
    // 5.0000000001 from reading 6. Infinity and NaN become 0.
    const double c = std::isfinite(secs) ? std::ceil(std::max(0.0, secs) - 1e-9) : 0.0;
    // The cap keeps the conversion to an integer defined for huge values. Then 75.3 becomes 76 and
    // reads 1:16, and 3725 reads 1:02:05.
    const long long s = static_cast<long long>(std::min(c, 1e12));
    char buf[64];
    if (s < 60) std::snprintf(buf, sizeof buf, "%lld с", s);
    else if (s < 3600) std::snprintf(buf, sizeof buf, "%lld:%02lld", s / 60, s % 60);
    else std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
    return buf;
}

std::string FieldHud::strength(double k) {
    if (!std::isfinite(k)) return "0";
    if (k >= 10.0) return Game::fmt(std::round(k));
    // One decimal with a comma, never through the locale.
    const long long tenths = std::llround(std::max(0.0, k) * 10.0);
    // Rounding to tenths can reach ten from below: 9.97 gives 100 tenths, so it is written as a
    // whole number like the larger values. Otherwise 2.5 gives 25 tenths and reads 2,5, and 3.04
    // gives 30 and reads 3.
    if (tenths >= 100) return Game::fmt(std::round(k));
    std::string s = std::to_string(tenths / 10);
    if (tenths % 10) s += "," + std::to_string(tenths % 10);
    return s;
}

std::string FieldHud::times_word(double k) {
    // The one-word forms are matched with a tolerance, so a factor that comes out of arithmetic a
    // hair off 2, 3 or 4 still finds its word.
    if (std::fabs(k - 2.0) < 1e-9) return "вдвое";
    if (std::fabs(k - 3.0) < 1e-9) return "втрое";
    if (std::fabs(k - 4.0) < 1e-9) return "вчетверо";
    return "в " + Game::_x(k) + " раза";
}

std::string FieldHud::span_text(double secs, bool accusative, bool capital) {
    const long long s = std::isfinite(secs) ? std::llround(std::max(0.0, secs)) : 0;
    // Minutes are used for whole minutes alone: 120 becomes two minutes, while 90 stays ninety
    // seconds.
    const bool minutes = s >= 60 && s % 60 == 0;
    const long long n = minutes ? s / 60 : s;
    const char* one = minutes ? (accusative ? "минуту" : (capital ? "Минута" : "минута"))
                              : (accusative ? "секунду" : (capital ? "Секунда" : "секунда"));
    // A single unit drops its number, so 60 reads as just the word for a minute. The capital
    // matters here only, since longer spans begin with a digit, and the accusative form takes
    // precedence over it.
    if (n == 1) return one;
    const char* one_n = minutes ? (accusative ? "минуту" : "минута") : (accusative ? "секунду" : "секунда");
    return std::to_string(n) + " " +
           Game::pl(n, one_n, minutes ? "минуты" : "секунды", minutes ? "минут" : "секунд");
}

// The first line is the heading, which lay_tip() draws in gold. Factors and times are taken from
// the rule constants, so the text follows a change of balance. An unknown name gives an empty
// list, and lay_tip() then draws nothing.
std::vector<std::string> FieldHud::tip_lines(const std::string& tip) const {
    if (tip == "silushka")
        return {"Силушка богатырская " + std::to_string(g_.hero), "Удар Ильи ×" + strength(g_.hero_mult()),
                "Крепнет, когда Илья рубит сам"};
    if (tip == "sila")
        return {"Золотое дерево", "Илья и дружина бьют " + times_word(GOLD_BUFF_K) + " сильнее",
                "Илья машет " + times_word(GOLD_BUFF_K) + " чаще",
                span_text(GOLD_BUFF_S, false, true) + " за каждое золотое дерево"};
    if (tip == "kvas")
        return {"Бочка кваса", "Илья и дружина бьют " + times_word(KVAS_K) + " сильнее",
                span_text(KVAS_S, false, true) + " за каждую бочку"};
    if (tip == "raz")
        return {"Раззудись, плечо!", "Бей касанием почаще, полоса копится",
                "Полная: удар Ильи " + times_word(RAZ_K) + " сильнее", "на " + span_text(RAZ_S, true)};
    return {};
}

// Tries the full text, then the title, then the title with words cut from its end and an ellipsis.
// A title of three words is tried with two, then with one.
std::string FieldHud::fit_line(const std::string& full, const std::string& title, double room,
                               const std::function<double(const std::string&)>& width) {
    if (width(full) <= room) return full;
    if (width(title) <= room) return title;
    std::vector<std::string> words;
    size_t i = 0;
    while (i < title.size()) {
        // Cutting at the space byte is sound for UTF-8 text, because that byte does not occur
        // inside a longer character. Runs of spaces give no empty words.
        size_t j = title.find(' ', i);
        if (j == std::string::npos) j = title.size();
        if (j > i) words.push_back(title.substr(i, j - i));
        i = j + 1;
    }
    if (words.empty()) return title;
    // Starts one word short, since the whole title has already failed. The test k >= 1 ends the
    // loop before the unsigned counter could wrap, and a title of one word skips the loop.
    for (size_t k = words.size() - 1; k >= 1; --k) {
        std::string s;
        for (size_t w = 0; w < k; ++w) s += (w ? " " : "") + words[w];
        s += "…";
        if (width(s) <= room) return s;
    }
    // The last resort is returned even when it is wider than the room, so a caller can't take the
    // limit as a promise.
    return words[0] + "…";
}

std::string FieldHud::quest_row1(double room) const {
    const auto q = g_.quest_now();
    if (!q) return "Летопись дописана";
    auto w = [](const std::string& s) { return text_w(s, 18); };
    // A finished quest passes its plain text as both choices, so the progress wording of q_text()
    // is left out once the reward is waiting.
    if (g_.quest_got) return fit_line(q->text, q->text, room, w);
    return fit_line(g_.q_text(*q, g_.quest_base), q->text, room, w);
}

// ---- frame ------------------------------------------------------------------------

void FieldHud::update(double dt) {
    // A negative or non-finite step would spoil the clocks for good, as they only add up, so it
    // counts as no time.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    clock += dt;
    // Both clocks are compared with short limits, so holding them at a large value changes nothing
    // on the screen.
    claim_t = std::min(claim_t + dt, 1e6);
    gold_note = std::min(gold_note + dt, 1e6);
    hero_tip = std::max(0.0, hero_tip - dt);
    // The meter's plate explains itself the first time it appears.
    if (!raz_hint && (g_.raz_on() || g_.raz > 0.0)) {
        // The flag is set once and resync() leaves it alone, so the hint does not return with
        // later fillings of the meter. It takes the place of a tip that is already open.
        raz_hint = true;
        tip_of = "raz";
        hero_tip = TIP_T;
    }
    // Laid out after the clocks and the tip have moved, so touch() and shown() work with the new
    // state before the next drawing.
    layout();
}

// Moves both clocks past their limits, so a note or reward from before the jump is not shown
// afterwards, and closes the open tip.
void FieldHud::resync() {
    hero_tip = 0.0;
    gold_note = GOLD_NOTE + 1.0;
    claim_t = CLAIM_T + 1.0;
}

void FieldHud::claimed(const std::string& icon, double amount) {
    // This alone turns the chronicle's plate to its reward state, so that happens even when the
    // float below can't be made.
    claim_t = 0.0;
    // chron_rect has no meaning until lay_chronicle() has run once, and the float is placed from
    // it.
    if (!chron_drawn || !hooks_.add_float) return;
    FxFloat f;
    f.text = "+" + Game::fmt(amount);
    f.at = {chron_rect.right() - 150.0, chron_rect.y - 39.0};
    f.big = true;
    f.color = ui::UI::GOLD_T;
    f.icon = icon;
    f.dur = 1.8;
    f.size = 30;
    f.rise = 45;
    // The position above is in the view's pixels, so the float has to be marked as a screen one;
    // otherwise it would be taken as a world point.
    f.screen = true;
    hooks_.add_float(f);
}

// A second touch on the same plate closes its tip. Another plate, or a tip whose time has run out,
// opens with the full time.
void FieldHud::toggle(const std::string& tip) {
    if (tip_of == tip && hero_tip > 0) {
        hero_tip = 0.0;
        return;
    }
    tip_of = tip;
    hero_tip = TIP_T;
}

bool FieldHud::touch(const ui::PointerEvent& e, TouchStep step) {
    if (e.kind != ui::PointerEvent::down) return false;
    const HudScene s = scene();
    // The rectangles are kept in the view's own pixels, so the view's origin comes off first: with
    // an origin of 100, a touch at 130 is tested at 30.
    const float x = float(e.pos.x - s.ox), y = float(e.pos.y - s.oy);
    if (step == TouchStep::chronicle) {
        if (!chron_drawn || !chron_rect.contains(x, y)) return false;
        // Right after a reward the same finger must not reopen the book.
        if (claim_t >= 0.6 * CLAIM_T && hooks_.letopis) hooks_.letopis();
        // The touch counts as used even when the book stays shut, so the caller does not offer it
        // to something else.
        return true;
    }
    if (step == TouchStep::plates) {
        if (!hero_rect.empty() && hero_rect.contains(x, y)) {
            toggle("silushka");
            return true;
        }
        // These rectangles come from the last layout, so a boost that has no plate can't be
        // touched.
        for (const auto& [tip, r] : buff_rects)
            if (r.contains(x, y)) {
                toggle(tip);
                return true;
            }
    }
    return false;
}

// ---- layout ---------------------------------------------------------------------------

void FieldHud::add_text(const std::string& id, const std::string& s, int size, plat::Color c, double x, double cy,
                        float alpha, int outline) {
    HudItem it;
    it.kind = HudItem::text;
    it.id = id;
    it.s = s;
    it.size = size;
    it.color = c;
    it.alpha = alpha;
    it.outline = outline;
    // The middle of the capitals sits on cy: a line box also holds the
    // descent and the gap, which would push the letters up.
    const double h = line_h(size);
    const ui::PixelFont& f = face();
    const int fsz = ui::UI::fs(size);
    // The distance from the top of the line box to the middle of the capitals. With a baseline at
    // 24 and capitals 21 high it is 24 − 10.5 = 13.5.
    const double mid = f.baseline(fsz) - f.ascent() * f.scale(fsz) / 2.0;
    // Adding 1.5 turns the rounding down into rounding to the nearest grid line. For cy 48 and a
    // middle of 13.5 the top is 36. The width stays as measured, since callers centre by the same
    // number.
    it.r = {float(dn3(x)), float(dn3(cy - mid + 1.5)), float(text_w(s, size)), float(h)};
    add(std::move(it));
}

void FieldHud::add_frame(const std::string& id, const std::string& kind, ui::Rect r, float alpha) {
    HudItem it;
    it.kind = HudItem::frame;
    it.id = id;
    // The kind travels in the text field, and draw_screen() uses it as the key of its frame cache.
    it.s = kind;
    it.r = snap(r);
    it.alpha = alpha;
    add(std::move(it));
}

void FieldHud::add_icon(const std::string& id, const std::string& name, ui::Rect r, float alpha, plat::Color tint) {
    HudItem it;
    it.kind = HudItem::icon;
    it.id = id;
    it.s = name;
    it.r = snap(r);
    it.alpha = alpha;
    it.color = tint;
    add(std::move(it));
}

void FieldHud::add_fill(const std::string& id, ui::Rect r, plat::Color c, float alpha) {
    HudItem it;
    it.kind = HudItem::fill;
    it.id = id;
    it.r = snap(r);
    it.color = c;
    it.alpha = alpha;
    add(std::move(it));
}

// Rebuilds the whole list from the model and the scene. The order matters: the gold note moves
// down if the notices set their flags, and the tip needs the plates that the boost row has just
// placed. The tip goes last so that it lies over the rest. The returned list is overwritten by the
// next call.
const std::vector<HudItem>& FieldHud::layout() {
    sc_ = scene();
    items_.clear();
    hero_rect = {};
    buff_rects.clear();
    banner_on_ = intro_on_ = false;
    lay_notices();
    lay_gold_note();
    lay_plot_plate();
    lay_boost_row();
    lay_chronicle();
    lay_tip();
    return items_;
}

// The pointer leads into the list that layout() rebuilds, so it must not be kept past the next
// update or drawing.
const HudItem* FieldHud::shown(const std::string& id) const {
    for (const HudItem& it : items_)
        if (it.id == id) return &it;
    return nullptr;
}

std::vector<std::string> FieldHud::texts() const {
    std::vector<std::string> v;
    for (const HudItem& it : items_)
        if (it.kind == HudItem::text) v.push_back(it.s);
    return v;
}

// Shows at most one notice: the cleared banner, the new plot's title, or the ending. The two flags
// tell lay_gold_note() that the place is taken; the ending sets neither.
void FieldHud::lay_notices() {
    const double W = sc_.w, H = sc_.h;
    const double top = dn3(0.3 * H);
    const double ct = sc_.cleared_t;
    const bool at_end = g_.at_end();

    // The banner outlives the first phase by 0.3 seconds, so it is still fading when the slide
    // begins.
    if (ct >= 0 && ct < CLEAR_T + 0.3) {
        banner_on_ = true;
        // Full strength until 0.4 seconds before the end, then an even fade: with 0.2 seconds left
        // the alpha is 0.5.
        const float a = float(std::clamp((CLEAR_T + 0.3 - ct) / 0.4, 0.0, 1.0));
        const std::string prize = "Приз  +" + Game::fmt(sc_.bonus);
        const double wp = text_w(prize, 30);
        // The 51 is the icon's 42 pixels and a gap of 9, and the 72 leaves 36 on either side of
        // the wider line.
        const double w = up3(std::max(text_w(CLEAR_WORD, 60), wp + 51) + 72);
        const double x = ui::UI::center_x(float(W), float(w));
        add_frame("banner", "panel", {float(x), float(top), float(w), 159}, a);
        const double ww = text_w(CLEAR_WORD, 60);
        add_text("banner_word", CLEAR_WORD, 60, ui::UI::GOLD_T, x + ui::UI::center_x(float(w), float(ww)), top + 51,
                 a);
        const double gw = 51 + wp;
        // The icon and the prize are centred as one group, so the text alone stands right of the
        // middle.
        const double gx = x + ui::UI::center_x(float(w), float(gw));
        add_icon("banner_icon", "brevno", {float(gx), float(top + 111 - 21), 42, 42}, a);
        add_text("banner_prize", prize, 30, ui::UI::GOOD, gx + 51, top + 111, a);
        return;
    }
    if (ct < 0 && sc_.intro_t < INTRO_T && !at_end && !g_.trees.empty()) {
        intro_on_ = true;
        const float a = float(std::clamp((INTRO_T - sc_.intro_t) / 0.4, 0.0, 1.0));
        const int p = std::clamp(g_.plot, 0, int(g_.trees.size()) - 1);
        const Tree& t = g_.trees[size_t(p)];
        const std::string l1 = "Урочище " + std::to_string(p + 1) + " из " + std::to_string(g_.trees.size());
        // The panel is 60 wider than its widest line, so the limit of W − 96 leaves about 18
        // pixels on both sides. In a view 720 wide, a title over 624 takes the smaller size.
        const int tsize = text_w(t.title, 36) > W - 96 ? 27 : 36;
        std::string l3;
        bool beauty = false, gold = false, gems = false;
        for (const Obj& o : g_.objs) {
            if (o.left <= 0.0) continue;
            // A beauty who has already been found is not announced again, though her tree may
            // still stand.
            if (!o.beauty.empty() && !g_.beauties.count(o.beauty)) beauty = true;
            if (o.gold) gold = true;
            if (o.res == "samocvet") gems = true;
        }
        // One extra line at most, so the order ranks them: a beauty hides the gold tree, and a
        // gold tree hides the gems.
        if (beauty) l3 = "и заколдованная красавица!";
        else if (gold) l3 = "и золотое дерево!";
        else if (gems) l3 = "и самоцветное дерево!";
        double widest = std::max(text_w(l1, 20), text_w(t.title, tsize));
        if (!l3.empty()) widest = std::max(widest, text_w(l3, 27));
        const double w = up3(widest + 60);
        const double h = l3.empty() ? 117 : 159;
        const double x = ui::UI::center_x(float(W), float(w));
        // The panel is dropped at half strength, and the letters finish the fade without it.
        if (a > 0.5f) add_frame("intro", "panel", {float(x), float(top), float(w), float(h)}, a);
        auto centred = [&](const std::string& id, const std::string& s, int size, plat::Color c, double cy) {
            add_text(id, s, size, c, x + ui::UI::center_x(float(w), float(text_w(s, size))), top + cy, a);
        };
        centred("intro_count", l1, 20, ui::UI::DIM, 36);
        centred("intro_title", t.title, tsize, t.giant ? ui::UI::GOLD_T : ui::UI::TEXT, 78);
        if (!l3.empty()) centred("intro_more", l3, 27, ui::UI::GOLD_T, 123);
        return;
    }
    // The ending has no clock of its own: it stays up for as long as the model is at the end and
    // no plot change runs.
    if (at_end && ct < 0) {
        const std::string s = "Чернокорень срублен!";
        const double tw = text_w(s, 30);
        const double w = up3(42 + 9 + tw + 60);
        const double x = ui::UI::center_x(float(W), float(w));
        add_frame("end", "panel", {float(x), float(top), float(w), 81});
        add_icon("end_icon", "galka", {float(x + 30), float(top + 18), 42, 42});
        add_text("end_text", s, 30, ui::UI::GOLD_T, x + 30 + 51, top + 39);
    }
}

void FieldHud::lay_gold_note() {
    if (gold_note >= GOLD_NOTE) return;
    const double W = sc_.w;
    const float a = float(std::clamp((GOLD_NOTE - gold_note) / 0.4, 0.0, 1.0));
    // The tallest notice is 159 pixels high, so a shift of 180 leaves the note at least 21 clear
    // below it.
    const double top = dn3(0.3 * sc_.h) + ((banner_on_ || intro_on_) ? 180 : 0);
    const std::string l1 = "Срубили золотое дерево!",
                      l2 = "Скорость ×" + Game::_x(GOLD_BUFF_K) + " на " + span_text(GOLD_BUFF_S, true);
    const double w = up3(std::max(text_w(l1, 30), text_w(l2, 24)) + 60);
    const double x = ui::UI::center_x(float(W), float(w));
    if (a > 0.5f) add_frame("gold_note", "gold", {float(x), float(top), float(w), 117}, a);
    // Dark letters on the gold frame, as on the gold buttons: no outline.
    add_text("gold_note_1", l1, 30, ui::UI::OUT, x + ui::UI::center_x(float(w), float(text_w(l1, 30))), top + 42, a, 0);
    add_text("gold_note_2", l2, 24, ui::UI::OUT, x + ui::UI::center_x(float(w), float(text_w(l2, 24))), top + 81, a, 0);
}

void FieldHud::lay_plot_plate() {
    if (g_.at_end() || g_.trees.empty()) return;
    const double W = sc_.w;
    const int p = plot_shown();
    const Tree& t = g_.trees[size_t(p)];
    const double pw = W - 24;
    add_frame("plot_plate", "panel", {12, 12, float(pw), 108});
    add_text("plot_title", t.title, 28, t.giant ? ui::UI::GOLD_T : ui::UI::TEXT, 33, 48);
    const std::string count = std::to_string(p + 1) + "/" + std::to_string(g_.trees.size());
    const double cw = text_w(count, 26);
    // The count is placed from the right edge by its own width, and the map icon is then placed
    // from the count, so both move left when the count gets longer.
    const double cx = dn3(12 + pw - 21 - cw);
    add_text("plot_count", count, 26, ui::UI::TEXT, cx, 48);
    // Until the player has found the map, its icon bobs to be noticed.
    const bool up = !sc_.map_opened && std::fmod(clock, 0.9) < 0.45;
    add_icon("plot_map", "karta", {float(dn3(cx - 6 - 42)), float(27 - (up ? 3 : 0)), 42, 42});
    const double bw = pw - 36;
    add_frame("plot_bar", "bar", {30, 75, float(bw), 33});
    // The bar's edge takes 3 pixels on each side. In a view 720 wide the inside is 654, so a share
    // of 0.5 fills 327. A share too small for one grid step leaves the bar empty.
    const double fw = dn3((bw - 6) * plot_share());
    if (fw > 0) {
        add_fill("plot_fill", {33, 78, float(fw), 27}, BAR_GREEN);
        add_fill("plot_fill_top", {33, 78, float(fw), 3}, BAR_LIGHT);
    }
    const std::string cap = plot_caption();
    const double capw = text_w(cap, 20);
    add_text("plot_caption", cap, 20, ui::UI::TEXT, 30 + ui::UI::center_x(float(bw), float(capw)), 75 + 16.5);
}

void FieldHud::lay_boost_row() {
    const double W = sc_.w;
    double x = 12, y = 12 + 108 + 6;
    const double H = 63;
    row_bottom_ = y + H;
    // A scene that gives no limit, or zero, gets the usual margin of 12.
    const double first_right = sc_.row_right > 0 ? std::min(sc_.row_right, W - 12) : W - 12;
    auto place = [&](double w) {
        // A plate that would reach past 12 pixels from the right edge starts
        // a new line; the first line also keeps clear of the field's button.
        const double right = y == 12 + 108 + 6 ? first_right : W - 12;
        // A plate that already starts a line is not moved, or one wider than the view would leave
        // an empty line above it. In a view 720 wide the later lines end at 708, so a plate at 600
        // that is 120 wide goes to x 12, 69 pixels lower.
        if (x > 12 && x + w > right) {
            x = 12;
            y += H + 6;
            row_bottom_ = y + H;
        }
        ui::Rect r{float(x), float(y), float(w), float(H)};
        x += w + 9;
        return r;
    };

    // The hero's strength.
    {
        const std::string lv = std::to_string(g_.hero);
        // The bar is as wide as the level's number, but at least 60, so a long number widens the
        // plate and pushes the boosts to the right.
        const double bw = std::max(60.0, up3(text_w(lv, 27)));
        const ui::Rect r = place(up3(66 + bw + 21));
        hero_rect = r;
        add_frame("hero_plate", "panel", r);
        // The icon can't be centred exactly on the grid: the first row starts at 126, so 137 snaps
        // down to 135, which is 9 below the plate's top.
        add_icon("hero_icon", "silushka", {r.x + 15, r.y + 11, 42, 42});
        add_text("hero_level", lv, 27, ui::UI::GOLD_T, r.x + 66, r.y + 24);
        add_fill("hero_bar", {r.x + 66, r.y + 42, float(bw), 9}, DARK);
        const double need = g_.hero_need();
        // A need of zero or infinity leaves the bar empty instead of dividing by it.
        const double k = need > 0 && std::isfinite(need) ? std::clamp(g_.hero_xp / need, 0.0, 1.0) : 0.0;
        // The dark edge is one art pixel, so the fill stays on the grid.
        const double fw = dn3((bw - 6) * k);
        if (fw > 0) add_fill("hero_xp", {r.x + 69, r.y + 45, float(fw), 3}, ui::UI::GOLD_T);
    }

    // The running boosts, then the meter.
    struct Boost { const char* tip; double until; double k; };
    const Boost boosts[2] = {{"sila", g_.gold_until, GOLD_BUFF_K}, {"kvas", g_.kvas_until, KVAS_K}};
    for (const Boost& b : boosts) {
        const double left = b.until - g_.now;
        // Written as a negation so that a NaN is skipped too, along with boosts that have run out.
        if (!(left > 0)) continue;
        const std::string s = "×" + std::to_string(int(std::lround(b.k))) + "  " + time_left(left);
        const ui::Rect r = place(up3(87 + text_w(s, 27)));
        buff_rects.push_back({b.tip, r});
        // In the last five seconds the icon and text dim for 0.2 of each half second: at 4.6 left
        // the remainder is 0.1 and they are dim, at 4.3 it is 0.3 and they are bright. The plate
        // itself stays solid.
        const float a = (left <= 5.0 && std::fmod(left, 0.5) < 0.2) ? 0.4f : 1.0f;
        add_frame(std::string(b.tip) + "_plate", "panel", r);
        // The tip's name is also the icon's name and the start of the item ids, so renaming one
        // means renaming the others.
        add_icon(std::string(b.tip) + "_icon", b.tip, {r.x + 15, r.y + 11, 42, 42}, a);
        add_text(std::string(b.tip) + "_text", s, 27, ui::UI::GOLD_T, r.x + 66, r.y + 31.5, a);
    }
    if (g_.raz_on()) {
        const double left = g_.raz_until - g_.now;
        const std::string s = "×" + std::to_string(int(std::lround(RAZ_K))) + "  " +
                              std::to_string(static_cast<long long>(std::ceil(std::max(0.0, left) - 1e-9))) + " с";
        const ui::Rect r = place(up3(87 + text_w(s, 27)));
        buff_rects.push_back({"raz", r});
        const float a = (left <= 3.0 && std::fmod(left, 0.5) < 0.2) ? 0.4f : 1.0f;
        add_frame("raz_plate", "panel", r);
        add_icon("raz_icon", "topor", {r.x + 15, r.y + 11, 42, 42}, a);
        add_text("raz_text", s, 27, FIRE[0], r.x + 66, r.y + 31.5, a);
    } else if (g_.raz > 0.0) {
        // The meter has a fixed width, so it does not push its neighbours about while it fills. It
        // shares the tip name with the running state, so an open tip survives the change from one
        // to the other.
        const ui::Rect r = place(87 + 120);
        buff_rects.push_back({"raz", r});
        add_frame("raz_plate", "panel", r);
        add_icon("raz_icon", "topor", {r.x + 15, r.y + 11, 42, 42});
        add_fill("raz_bar", {r.x + 66, r.y + 24, 105, 15}, DARK);
        // A meter at 0.5 gives 49.5, which goes down to 48 on the grid.
        const double fw = dn3(99 * std::clamp(g_.raz, 0.0, 1.0));
        if (fw > 0) add_fill("raz_fill", {r.x + 69, r.y + 27, float(fw), 9}, FIRE[0]);
    }
}

void FieldHud::lay_tip() {
    if (hero_tip <= 0 || tip_of.empty()) return;
    std::optional<ui::Rect> plate;
    if (tip_of == "silushka" && !hero_rect.empty()) plate = hero_rect;
    for (const auto& [tip, r] : buff_rects)
        if (tip == tip_of) plate = r;
    if (!plate) return;  // its plate is gone: nothing to point at
    const auto lines = tip_lines(tip_of);
    if (lines.empty()) return;
    double widest = 0;
    for (const auto& l : lines) widest = std::max(widest, text_w(l, 20));
    const double w = up3(widest + 48);
    const double h = 30.0 * double(lines.size()) + 30;
    // The tip starts under its plate and moves left if it would pass the right margin: in a view
    // 720 wide, a tip of 500 under a plate at 300 goes to 208, then 207 on the grid. The left edge
    // wins when the tip is too wide.
    const double x = dn3(std::max(0.0, std::min(double(plate->x), sc_.w - 12 - w)));
    const double y = plate->bottom() + 6;
    const float a = float(std::clamp(hero_tip / TIP_FADE, 0.0, 1.0));
    add_frame("tip", "panel", {float(x), float(y), float(w), float(h)}, a);
    for (size_t i = 0; i < lines.size(); ++i)
        add_text("tip_" + std::to_string(i), lines[i], 20, i == 0 ? ui::UI::GOLD_T : ui::UI::TEXT, x + 24,
                 y + 30 + 30.0 * double(i), a);
}

void FieldHud::lay_chronicle() {
    const double W = sc_.w, H = sc_.h;
    const double top = std::floor((H - BTN_BOTTOM - 84) / 3) * 3;
    const double pw = W - 24;
    const ui::Rect r{12, float(top), float(pw), 84};
    // Kept for touch() and claimed(), which work between layouts.
    chron_rect = r;
    chron_drawn = true;

    // The reward message takes the whole plate and returns early, so the next quest stays hidden
    // until its time is up.
    if (claim_t < CLAIM_T) {
        add_frame("chron", "buy", r);
        const float b = float(1.0 + 0.25 * std::sin(14.0 * claim_t));
        add_icon("chron_check", "galka", {r.x + 15, r.y + 21, 42, 42}, 1, {b, b, b, 1});
        const std::string s = "Награда получена!";
        add_text("chron_claimed", s, 26, ui::UI::TEXT, r.x + ui::UI::center_x(float(pw), float(text_w(s, 26))),
                 r.y + 42);
        return;
    }

    const auto q = g_.quest_now();
    if (q && g_.quest_got) {
        // The pulse runs between 0.4 and 1.0, so the border does not vanish at its lowest.
        const float a = float(0.4 + 0.6 * (0.5 + 0.5 * std::sin(6.0 * clock)));
        HudItem it;
        it.kind = HudItem::border;
        it.id = "chron_ready";
        // The border is 6 wide and starts 6 outside the plate, so its inner side meets the plate's
        // edge. It skips snap() because the plate is on the grid already.
        it.r = {r.x - 6, r.y - 6, r.w + 12, r.h + 12};
        it.color = ui::UI::GOOD;
        it.alpha = a;
        it.width = 6;
        add(std::move(it));
    }
    add_frame("chron", "panel", r);
    add_icon("chron_book", "letopis", {r.x + 15, r.y + 21, 42, 42});
    if (q && g_.quest_got) {
        const std::string s = "Готово";
        const double tw = up3(text_w(s, 18) + 24);
        const ui::Rect tag{r.x + 12, r.y - 27, float(tw), 36};
        add_frame("chron_tag", "buy", tag);
        add_text("chron_tag_text", s, 18, ui::UI::TEXT, tag.x + ui::UI::center_x(tag.w, float(text_w(s, 18))),
                 tag.y + 18);
    }
    if (g_.daily_waiting()) {
        // The badge hangs 6 pixels past the plate's right edge, inside the margin of 12.
        const ui::Rect b{r.right() - 24, r.y - 9, 30, 30};
        add_fill("chron_badge_edge", b, DARK);
        add_fill("chron_badge", {b.x + 3, b.y + 3, 24, 24}, ui::UI::BAD);
        add_text("chron_badge_text", "!", 20, ui::UI::TEXT, b.x + ui::UI::center_x(30, float(text_w("!", 20))),
                 b.y + 15);
    }
    const double tx = r.x + 69;
    if (!q) {
        add_text("chron_row1", "Летопись дописана", 22, ui::UI::GOLD_T, tx, r.y + 27);
        int done = 0;
        for (const DailyTask& d : g_.dailies)
            if (d.done) ++done;
        add_text("chron_row2", "Задания дня: " + std::to_string(done) + " из " + std::to_string(g_.dailies.size()),
                 18, ui::UI::TEXT, tx, r.y + 54);
        return;
    }
    // The reward at the right end of row 2.
    const Reward rw = g_.reward(q->reward);
    const std::string rs = "+" + Game::fmt(rw.amount);
    // Row 2 is built from the right: the amount's width places the icon, and the icon sets where
    // the progress bar must end.
    const double rx = dn3(r.right() - 18 - text_w(rs, 18));
    add_text("chron_reward", rs, 18, ui::UI::GOLD_T, rx, r.y + 57);
    const double ix = rx - 3 - 30;
    add_icon("chron_reward_icon", rw.key, {float(ix), r.y + 42, 30, 30});

    // The reward stands on row 2, so the first row may use the full width up to the margin: 708 −
    // 18 − 81 = 609 in a view 720 wide.
    const double room = r.right() - 18 - tx;
    add_text("chron_row1", quest_row1(room), 18, ui::UI::TEXT, tx, r.y + 27);
    if (g_.quest_got) {
        add_text("chron_row2", "Коснись, чтобы забрать награду", 16, ui::UI::GOOD, tx, r.y + 57);
        return;
    }
    // The clamp keeps both chapter tables within bounds should the arc run past the last one.
    const int a = std::clamp(g_.arc, 0, ARCS_N - 1);
    const std::string s2 = std::string("Глава ") + ARC_NUM[size_t(a)] + " · задание " + std::to_string(g_.quest + 1) +
                           " из " + std::to_string(ARCS[a].n);
    add_text("chron_row2", s2, 16, ui::UI::GOLD_T, tx, r.y + 57);
    const double p = g_.quest_progress();
    if (p > 0.0 && p < 1.0) {
        const double x0 = up3(tx + text_w(s2, 16) + 15);
        const double x1 = dn3(ix - 12);
        // A long chapter line can leave little space before the reward; under 60 pixels the bar is
        // left out.
        if (x1 - x0 >= 60) {
            const ui::Rect b{float(x0), r.y + 48, float(x1 - x0), 18};
            add_fill("chron_bar_edge", b, DARK);
            add_fill("chron_bar", {b.x + 3, b.y + 3, b.w - 6, b.h - 6}, ui::UI::BG);
            const double fw = dn3((b.w - 6) * p);
            if (fw > 0) {
                add_fill("chron_bar_fill", {b.x + 3, b.y + 3, float(fw), b.h - 6}, QUEST_FILL);
                add_fill("chron_bar_top", {b.x + 3, b.y + 3, float(fw), 3}, ui::UI::GOLD_T);
            }
        }
    }
}

// ---- arrows over the last trees ----------------------------------------------------------

std::vector<WPt> FieldHud::arrows() const {
    std::vector<WPt> v;
    if (sc_.cleared_t >= 0) return v;
    std::vector<int> up;
    for (int j = 0; j < int(g_.objs.size()); ++j)
        if (g_.objs[size_t(j)].left > 0.0) up.push_back(j);
    // The arrows help to find the last one to three trees; with more standing they would clutter
    // the field.
    if (up.empty() || up.size() > 3) return v;
    // Measured in screen pixels like the rest of the display: the tip hangs
    // 13 over the picture (the grid line above that is 5 art pixels) and
    // bobs by 3, one art pixel.
    const double lift = std::ceil(13.0 / 3.0);
    const double bob = std::fmod(clock, 1.0 / 3.0) < 1.0 / 6.0 ? -1.0 : 0.0;
    for (int j : up) {
        auto rect = hooks_.sprite ? hooks_.sprite(j) : std::nullopt;
        if (!rect) continue;
        // The foot is preferred because the picture's middle need not lie over the trunk. The
        // middle serves when there is no such hook.
        const double x = hooks_.foot ? hooks_.foot(j).x : rect->x + rect->w / 2;
        // Whole art pixels keep the arrow on the picture's grid: a top at 40.6 with the bob up
        // gives 40 − 5 − 1 = 34.
        v.push_back({std::floor(x), std::floor(rect->y) - lift + bob});
    }
    return v;
}

void FieldHud::draw_world(plat::Renderer& r, WorldLayer layer) {
    if (layer != WorldLayer::top) return;
    // A small pixel arrow, its tip on the point: the shaft, then the head.
    static constexpr int ROWS[][2] = {{-1, 1}, {-1, 1}, {-1, 1}, {-3, 3}, {-2, 2}, {-1, 1}, {0, 0}};
    for (const WPt& p : arrows()) {
        // The arrow has seven rows, so starting 6 above the point puts the last row, the tip, on
        // the point itself.
        const float tx = float(p.x), ty = float(p.y) - 6;
        for (int i = 0; i < 7; ++i)
            r.rect({tx + ROWS[i][0] - 1, ty + i - 1, float(ROWS[i][1] - ROWS[i][0] + 3), 3}, DARK);
        // The gold goes on in a second pass. A dark row is three pixels high, so in a single pass
        // it would cover the gold row above it.
        for (int i = 0; i < 7; ++i)
            r.rect({tx + ROWS[i][0], ty + i, float(ROWS[i][1] - ROWS[i][0] + 1), 1}, ui::UI::GOLD_T);
    }
}

// ---- drawing -------------------------------------------------------------------------------

void FieldHud::draw_screen(plat::Renderer& r) {
    // Laid out again so that the picture matches the model at this moment, even if it changed
    // after update().
    layout();
    ui::Canvas c{r};
    // Counters into the two pools of widgets: the n-th text of a frame takes the n-th label, so
    // widgets are created only when a frame needs more than before.
    size_t nl = 0, ni = 0;
    for (const HudItem& it : items_) {
        if (it.alpha <= 0.0f) continue;
        // This fades what the kit draws through the canvas. Plain rectangles go straight to the
        // renderer, so with_a() carries the fade for them.
        c.mod = {1, 1, 1, it.alpha};
        switch (it.kind) {
            case HudItem::frame: {
                // Frames are looked up once per kind, not every frame.
                auto f = frames_.find(it.s);
                if (f == frames_.end()) f = frames_.emplace(it.s, ui::UI::frame(it.s, 0)).first;
                f->second.draw(c, it.r);
                break;
            }
            case HudItem::fill:
                r.rect(it.r, with_a(it.color, it.alpha));
                break;
            case HudItem::border: {
                const plat::Color col = with_a(it.color, it.alpha);
                const float t = it.width;
                r.rect({it.r.x, it.r.y, it.r.w, t}, col);
                r.rect({it.r.x, it.r.bottom() - t, it.r.w, t}, col);
                // The sides stop short of the top and bottom strips; overlapping corners would
                // look denser while the border is translucent.
                r.rect({it.r.x, it.r.y + t, t, it.r.h - 2 * t}, col);
                r.rect({it.r.right() - t, it.r.y + t, t, it.r.h - 2 * t}, col);
                break;
            }
            case HudItem::text: {
                if (nl == labels_.size()) labels_.push_back(ui::UI::text("", it.size, it.color));
                ui::Label* l = labels_[nl++].get();
                // A pooled label may have held a different text in the last frame, so its look is
                // set anew before it is measured, laid out and drawn.
                l->text = it.s;
                l->size = ui::UI::fs(it.size);
                l->color = it.color;
                l->outline = ui::UI::OUT;
                l->outline_px = it.outline < 0 ? ui::UI::outline_for(it.size) : it.outline;
                l->measure_tree();
                l->layout_tree(it.r);
                l->draw_tree(c);
                break;
            }
            case HudItem::icon: {
                if (ni == icons_.size()) icons_.push_back(ui::UI::icon(it.s));
                ui::ImageBox* b = icons_[ni++].get();
                b->path = ui::UI::icon_path(it.s);
                b->tint = it.color;
                // Whole screen pixels per image pixel keep the icon crisp.
                const plat::Texture t = ui::texture(r, b->path);
                if (t && t.w() > 0 && t.h() > 0) {
                    // A 16-pixel image in a box of 42 gives 2.6, so it is drawn at twice its size.
                    // An image larger than the box gives 0 and is shrunk to fit instead.
                    const float k = std::floor(std::min(it.r.w / float(t.w()), it.r.h / float(t.h())));
                    b->stretch = k >= 1 ? ui::Stretch::keep : ui::Stretch::fit;
                    b->natural = std::max(1.0f, k);
                }
                b->measure_tree();
                b->layout_tree(it.r);
                b->draw_tree(c);
                break;
            }
        }
    }
}

}  // namespace koren

// ---- the field's display ------------------------------------------------------------------

namespace koren {

std::unique_ptr<ThicketHud> make_thicket_hud(ThicketView& view, Game& g) {
    FieldHud::Hooks h;
    // The hooks keep this bare pointer, so the view must outlive the display made here.
    ThicketView* v = &view;
    h.scene = [v] {
        HudScene s;
        s.w = v->rect().w;
        s.h = v->rect().h;
        s.cleared_t = v->cleared_t;
        s.bonus = v->bonus;
        s.intro_t = v->intro_t;
        // Only a map that really opened stops the icon's bobbing.
        s.map_opened = v->map_opened;
        // The first row of boosts ends 9 pixels short of the field's button; lay_boost_row() uses
        // this for the first line only.
        s.row_right = v->rect().w - ThicketView::LIGHT_RIGHT - ThicketView::LIGHT_BTN - 9;
        return s;
    };
    h.sprite = [v](int j) { return v->sprite_rect(j); };
    h.foot = [v](int j) { return v->foot(j); };
    h.letopis = [v] { v->letopis.emit(); };
    h.add_float = [v](const FxFloat& f) {
        // Without effects in the view the float is dropped, and the chronicle's plate still shows
        // the reward.
        if (v->fx) v->fx->add_float(f);
    };
    return std::make_unique<FieldHud>(g, std::move(h));
}

}  // namespace koren
