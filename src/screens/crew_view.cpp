// crew_view.cpp — the crew screen: the list of cards, their portraits, the
// per-frame refresh of counts, outputs, milestones and prices, and the two
// hire buttons.
//
// The crew table is read only through the few helpers at the top of this
// file and the model's operations, so a change of the table's home touches
// one place.
#include "screens/crew_view.h"

#include <algorithm>
#include <cmath>

#include "core/tables/crew.h"
#include "services/sound_api.h"
#include "ui/font.h"
#include "ui/screen_fit.h"

namespace koren {

namespace {

using ui::Rect;
using ui::UI;
using ui::V2;

// ---- the crew table, read here only ----
const char* row_name(int row) { return HELPERS[row].name; }
const char* row_desc(int row) { return HELPERS[row].desc; }
int row_opens(int row) { return HELPERS[row].opens; }
bool row_named(int row) { return crew_named(row); }
bool row_animal(int row) { return crew_animal(row); }
int prev_mile(int count) {
    int prev = 0;
    for (int m : MILESTONES)
        if (m <= count) prev = std::max(prev, m);
    return prev;
}

ui::Color mix(ui::Color a, ui::Color b, float m) {
    return {a.r + (b.r - a.r) * m, a.g + (b.g - a.g) * m, a.b + (b.b - a.b) * m, a.a + (b.a - a.a) * m};
}

size_t chars(const std::string& s) { return ui::utf8_decode(s).size(); }

void set_text(ui::Label* l, const std::string& s) {
    if (l && l->text != s) l->text = s;
}

// A button's text and icon, rewritten only when the text or icon changes.
void set_button(ui::Button* b, const std::string& text, const std::string& icon) {
    const std::string path = icon.empty() ? "" : UI::icon_path(icon);
    const bool same_icon = b->ib_icon ? b->ib_icon->path == path : b->icon_path == path;
    if (ui::screen_fit::ib_text(b) == text && same_icon) return;
    ui::screen_fit::set_ib(b, text, icon);
}

// A drag that starts on a button reaches the list too: the list takes the
// gesture over once it leaves the dead zone (the button then gets a cancel
// and fires nothing); a short press stays the button's. The buttons cover
// a third of every card, and a thumb lands on them as often as not.
void drag_through(ui::Button* b, ui::Scroll* list) {
    b->on_input([list](ui::Element&, const ui::PointerEvent& e) {
        // Once the list has taken the finger it hears it itself (the cancel
        // the button then gets is not the list's).
        const bool list_has_it = list->root() && list->root()->holding(list);
        if (e.kind != ui::PointerEvent::wheel && !list_has_it) list->deliver(e);
        return false;
    });
}

}  // namespace

// ---- the portrait ------------------------------------------------------------------

CrewView::Portrait::Portrait(ThicketArt& art, const std::string& anim, double show) : art_(art), anim_(anim) {
    filter = ui::Filter::pass;
    const ArtEntry& e = art_.at(anim_);
    std::vector<std::string> paths = e.frames;
    if (paths.empty() && !e.file.empty()) paths.push_back(e.file);
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (const std::string& p : paths) {
        const plat::Image* img = art_.image(p);
        if (!img) continue;
        for (int y = 0; y < img->h; ++y)
            for (int x = 0; x < img->w; ++x)
                if ((img->at(x, y) & 0xff) != 0) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
    }
    if (x1 < x0) return;  // nothing to show: the slot stays empty
    float w = float(x1 - x0 + 1), h = float(y1 - y0 + 1);
    const float cut = std::round(w * float(1.0 - std::clamp(show, 0.05, 1.0)));
    src = {float(x0) + cut, float(y0), w - cut, h};
    const double z = std::min(PORTRAIT_IN / double(src.w), PORTRAIT_IN / double(src.h));
    sharp = z >= 1;
    zoom = sharp ? std::floor(std::min(z, 3.0)) : z;
}

int CrewView::Portrait::frames() const {
    const ArtEntry& e = entry();
    return e.frames.empty() ? (e.file.empty() ? 0 : 1) : int(e.frames.size());
}

Rect CrewView::Portrait::picture_rect() const {
    if (src.w <= 0) return {};
    const float w = std::round(float(src.w * zoom)), h = std::round(float(src.h * zoom));
    return {rect_.x + ui::center_x(rect_.w, w), rect_.y + ui::center_x(rect_.h, h), w, h};
}

void CrewView::Portrait::draw(ui::Canvas& c) {
    const int n = frames();
    if (src.w <= 0 || n == 0) return;
    const int f = ((frame % n) + n) % n;
    const ArtEntry& e = entry();
    plat::Texture tex;
    if (sharp) {
        tex = art_.frame(c.r, e, f);
    } else {
        // Shrinking pixel art with nearest sampling drops whole rows; a
        // smooth copy of its own keeps the field's textures sharp.
        if (smooth_.size() != size_t(n)) smooth_.assign(size_t(n), {});
        if (!smooth_[size_t(f)]) {
            const std::string& path = e.frames.empty() ? e.file : e.frames[size_t(f)];
            if (const plat::Image* img = art_.image(path)) smooth_[size_t(f)] = c.r.make_texture(*img, true);
        }
        tex = smooth_[size_t(f)];
    }
    if (!tex) return;
    c.r.draw(tex, src, picture_rect(), c.tint(tint));
}

// ---- the screen --------------------------------------------------------------------

CrewView::CrewView(Game& game, ThicketArt* art) : Screen(game), art_(art ? art : &ThicketArt::shared()) {}

std::string CrewView::card_name(const std::string& name) {
    std::string out;
    for (char ch : name) {
        out += ch;
        if (ch == '-') out += '\n';
    }
    return out;
}

std::string CrewView::ellipsize(const std::string& s, int size, float max_w) {
    const ui::PixelFont& f = *UI::font();
    if (max_w <= 0 || f.width(s, size) <= max_w) return s;
    std::u32string u = ui::utf8_decode(s);
    while (!u.empty() && f.width(u + U"…", size) > max_w) u.pop_back();
    while (!u.empty() && u.back() == U' ') u.pop_back();
    return ui::utf8_encode(u + U"…");
}

int CrewView::many_count(int row) const { return std::max(g.max_hire(row), 2); }

CrewView::Card* CrewView::card_of(int row) {
    for (Card& c : cards)
        if (c.row == row) return &c;
    return nullptr;
}

void CrewView::build() {
    auto* bg = make<ui::Fill>(UI::BG);
    bg->fill();
    bg->filter = ui::Filter::pass;
    list = make<ui::Scroll>();
    list->fill();
    list->deadzone = DEADZONE;
    list->name = "crew_list";
    auto* content = list->make<ui::Margin>(ui::Edges::all(MARGIN));
    auto* col = content->make<ui::Column>(MARGIN);

    // The head: the whole crew, its logs per second, and automatic hiring.
    auto* head = col->make<ui::Panel>(UI::frame("panel"));
    auto* hrow = head->make<ui::Row>(18);
    auto* hc = hrow->add(UI::amount("druzhina", "×0", 27));
    head_count = UI::amount_label(hc);
    auto* hl = hrow->add(UI::amount("brevno", "0/с", 27));
    head_logs = UI::amount_label(hl);
    hrow->make<ui::Element>()->h.expand = true;
    auto_chip = hrow->make<ui::Panel>(UI::frame("buy", 9));
    auto_chip->v.fit = ui::Fit::center;
    auto_chip->add(UI::amount("galka", "авто", 20, UI::TEXT, MINI));
    auto_chip->visible = false;

    cards.clear();
    cards.reserve(ORDER.size());
    for (int row : ORDER) {
        Card c;
        c.row = row;
        c.card = col->make<ui::Panel>(UI::frame("card"));
        c.card->name = std::string("card_") + std::to_string(row);
        auto* r = c.card->make<ui::Row>(12);

        // The portrait, and the count badge over its lower right corner.
        auto* holder = r->make<ui::Element>();
        holder->min_size = {float(PORTRAIT), float(PORTRAIT)};
        holder->v.fit = ui::Fit::center;
        auto* slot = holder->make<ui::Panel>(UI::frame("slot", 0));
        slot->fill();
        slot->clip = true;
        c.pic = slot->add(std::make_unique<Portrait>(*art_, PORTRAITS[row].anim, PORTRAITS[row].show));
        c.fps = art_->at(PORTRAITS[row].anim).fps_or(FPS);
        c.badge = holder->make<ui::Panel>(UI::frame("panel", 9));
        c.badge->anchor = {1, 1, 1, 1};
        c.badge->offset = {9, 9, 9, 9};
        c.badge->grow_h = c.badge->grow_v = ui::Grow::begin;
        c.badge_l = c.badge->add(UI::text("", 22, UI::GOLD_T));
        c.badge->visible = false;

        // What the row is and gives.
        auto* info = r->make<ui::Column>(3);
        info->h.expand = true;
        info->v.fit = ui::Fit::center;
        const std::string nm = row_name(row);
        c.name = info->add(UI::text(card_name(nm), chars(nm) > 14 ? 27 : 30));
        c.name->wrap = ui::Wrap::word;
        c.desc = info->add(UI::text(ui::screen_fit::nb(row_desc(row)), 18, UI::DIM));
        c.desc->wrap = ui::Wrap::word;
        c.out_row = info->add(UI::amount("brevno", "", 24));
        c.out_l = UI::amount_label(c.out_row);
        c.locked = info->add(UI::amount("derevo", "", 20, UI::DIM));
        c.locked_l = UI::amount_label(c.locked);
        c.mile_row = info->make<ui::Row>(9);
        c.bar = c.mile_row->add(UI::pbar("bar_gold", 24));
        c.bar->h.expand = true;
        c.bar->v.fit = ui::Fit::center;
        c.mile_row->add(UI::text("×2", 24, UI::GOLD_T));

        // The two hire buttons.
        auto* btns = r->make<ui::Column>(6);
        btns->v.fit = ui::Fit::center;
        c.one = btns->add(UI::pbutton("", "kopeyka", 26, "buy"));
        c.one->min_size = {float(ONE_W), float(ONE_H)};
        c.one->name = "one";
        ui::screen_fit::set_ib(c.one, "", "zamok");
        c.many = btns->add(UI::pbutton("", "", 24, "gold"));
        c.many->min_size = {float(MANY_W), float(MANY_H)};
        c.many->name = "many";
        auto* cap = c.many->make<ui::Center>();
        cap->fill();
        cap->filter = ui::Filter::ignore;
        auto* crow = cap->make<ui::Row>(6);
        crow->filter = ui::Filter::ignore;
        c.many_cap = crow;
        c.many_n = crow->add(UI::text("", 22, UI::OUT));
        c.many_icon = crow->add(UI::icon("kopeyka", MINI));
        c.many_price = crow->add(UI::text("", 22, UI::OUT));
        for (ui::Label* l : {c.many_n, c.many_price}) {
            l->outline_px = 0;  // dark on gold, as the kit writes gold buttons
            l->filter = ui::Filter::ignore;
        }
        c.many_icon->filter = ui::Filter::ignore;
        const int row_i = row;
        c.one->pressed.connect([this, row_i] { press(row_i, false); });
        c.many->pressed.connect([this, row_i] { press(row_i, true); });
        drag_through(c.one, list);
        drag_through(c.many, list);
        cards.push_back(c);
    }
    // Drags that start on a card reach the list.
    ui::screen_fit::scroll_through(content);
    refresh();
}

void CrewView::focus(int i) {
    focus_row_ = i;
    focus_wait_ = 1;
}

void CrewView::apply_focus() {
    if (focus_row_ < 0 || !visible || !list || !list->content()) return;
    if (focus_wait_ > 0) {
        --focus_wait_;
        return;
    }
    Card* c = card_of(focus_row_);
    if (!c || list->rect().h <= 0) return;
    const float top = c->card->rect().y - list->content()->rect().y;
    const float bottom = top + c->card->rect().h;
    const float view = list->rect().h;
    if (top - MARGIN < list->scroll) list->scroll_to(top - MARGIN);
    else if (bottom + MARGIN > list->scroll + view) list->scroll_to(bottom + MARGIN - view);
    focus_row_ = -1;
}

void CrewView::update(double dt) {
    if (std::isfinite(dt) && dt > 0) t += dt;
    if (!visible) return;
    apply_focus();
    refresh();
}

void CrewView::refresh() {
    if (!list) return;
    int total = 0;
    for (int n : g.k) total += std::max(n, 0);
    set_text(head_count, "×" + std::to_string(total));
    set_text(head_logs, Game::fmt(g.helpers_dps() * g.logs_mult()) + "/с");
    auto_chip->visible = g.perk("autohire");
    for (Card& c : cards) refresh_card(c);
}

void CrewView::refresh_card(Card& c) {
    const int row = c.row;
    const bool open = g.helper_open(row);
    const int cnt = std::max(g.k[size_t(row)], 0);
    const int n = c.pic->frames();
    c.pic->frame = open && cnt > 0 && n > 0 ? int(std::fmod(std::floor(t * c.fps), double(n))) : 0;
    c.frame = c.pic->frame;
    c.badge->visible = open && cnt > 0;
    if (c.badge->visible) set_text(c.badge_l, (row_named(row) ? "ур. " : "×") + std::to_string(cnt));

    if (int(open) != c.last_open) {
        c.last_open = int(open);
        c.pic->tint = open ? plat::WHITE : CLOSED;
        c.name->color = open ? UI::TEXT : UI::DIM;
        c.out_row->visible = open;
        // Milestones double only the rows that chop.
        c.mile_row->visible = open && row != HAULER;
        c.many->visible = open;
        c.locked->visible = !open;
    }
    if (!open) {
        set_button(c.one, "", "zamok");
        c.one->is_disabled = true;
        c.one->modulate = plat::WHITE;
        // Room for the line: the card less the portrait, the buttons and the icon.
        const float room = c.card->rect().w - 24 - PORTRAIT - ONE_W - 24 - 42 - 4;
        set_text(c.locked_l, ellipsize("с урочища " + std::to_string(row_opens(row) + 1), c.locked_l->size, room));
        return;
    }

    if (row == HAULER) set_text(c.out_l, Game::fmt(g.haul_load() * g.wood_per_piece()));
    else set_text(c.out_l, Game::fmt(g.helper_logs(row)) + "/с");

    const int nxt = g.next_mile(cnt), prev = prev_mile(cnt);
    c.bar->value = double(cnt - prev) / double(std::max(1, nxt - prev));

    const double one_cost = g.hire_cost(row, 1);
    set_button(c.one, Game::fmt(one_cost), "kopeyka");
    c.one->is_disabled = one_cost > g.kop;

    const int m = many_count(row);
    const double many_cost = g.hire_cost(row, m);
    const std::string price = Game::fmt(many_cost);
    set_text(c.many_n, "+" + std::to_string(m));
    set_text(c.many_price, price);
    const int sz = UI::fs(chars(price) > 9 ? 18 : 22);
    c.many_n->size = c.many_price->size = sz;
    c.many->is_disabled = many_cost > g.kop;
    c.many_cap->modulate = c.many->is_disabled ? ui::Color{1, 1, 1, MANY_OFF_ALPHA} : plat::WHITE;

    // The tutorial's pulse on the button that reaches the goal.
    c.one->modulate = c.many->modulate = plat::WHITE;
    if (g.lit_on("hire", int64_t(row))) {
        const ui::Color lit = mix(plat::WHITE, LIT_TINT, float(0.5 + 0.5 * std::sin(6 * t)));
        const int need = g.lit ? g.lit->need : 0;
        if (!c.one->is_disabled && (c.many->is_disabled || need - cnt <= 1)) c.one->modulate = lit;
        else if (!c.many->is_disabled) c.many->modulate = lit;
    }
}

void CrewView::press(int row, bool many) {
    const int m = many ? g.max_hire(row) : 1;
    if (m < 1) return;
    const bool first = g.k[size_t(row)] == 0;
    if (!g.hire(row, m)) return;
    if (first && !row_animal(row) && row != HAULER)
        if (SoundApi* s = sound_of(g)) s->song("bogatyri");
    hired.emit(row, m);
    if (Card* c = card_of(row)) refresh_card(*c);
}

}  // namespace koren
