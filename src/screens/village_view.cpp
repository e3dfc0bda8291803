// village_view.cpp — the Kiev screen's layout, its rows, the resource strip,
// the refresh from the model and the player's taps.
//
// The building tables are read in the few helpers at the top (a building's
// stage and its recipe order), so a change of the model's table layout
// touches only them.
#include "screens/village_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/tables/forest.h"
#include "core/tables/kiev.h"
#include "ui/screen_fit.h"
#include "ui/ui.h"

namespace koren {

using ui::UI;

namespace {

// ---- the model's tables, read here only ------------------------------------------

const BuildingRow* row_of(const std::string& b) {
    // The result points into the table itself, so callers don't own it. They must handle null,
    // which is the answer for an unknown name.
    for (const BuildingRow& r : BUILDINGS)
        if (b == r.name) return &r;
    return nullptr;
}

// The name of the stage from which b can be built.
std::string stage_of(const std::string& b) {
    const BuildingRow* r = row_of(b);
    // An unknown building or a stage outside the table gives an empty name instead of reading past
    // STAGES.
    if (!r || r->stage < 0 || r->stage >= STAGES_N) return "";
    return STAGES[r->stage].name;
}

// The price of b's next level in recipe order.
std::vector<std::pair<std::string, double>> price(const Game& g, const std::string& b) {
    std::vector<std::pair<std::string, double>> out;
    // The cost map is ordered by stock name, so the recipe is walked to set the order and the map
    // supplies the amounts. A recipe stock missing from the cost is left out.
    const std::map<std::string, double> cost = g.build_cost(b);
    if (const BuildingRow* r = row_of(b)) {
        for (const RecipeEntry& e : r->recipe) {
            if (!e.stock) continue;
            auto it = cost.find(e.stock);
            if (it != cost.end()) out.push_back(*it);
        }
    }
    // Anything the recipe does not list (never, with the model's table) still shows.
    for (auto& kv : cost)
        if (std::none_of(out.begin(), out.end(), [&](auto& p) { return p.first == kv.first; })) out.push_back(kv);
    return out;
}

std::string stock_icon(const std::string& stock) {
    // An unknown stock gives an empty icon name, not an error.
    for (const StockRow& s : RES_ICON)
        if (stock == s.name) return s.icon;
    return "";
}

// A line of pieces cut at its box, never widening the row it sits in. A
// piece that does not fit whole is left out rather than cut through (half
// a number reads as another number), and the last child, the marker "…",
// then says that the price goes on.
class ClipLine : public ui::Row {
public:
    explicit ClipLine(float spacing) : ui::Row(spacing) { clip = true; }
    // Asks for no width, so a long price can't push the button out of the card; the height is
    // still that of the pieces.
    ui::V2 measure_content() override { return {0, ui::Row::measure_content().y}; }
    void arrange() override {
        const size_t n = child_count();
        if (n == 0) return;
        // The previous pass may have hidden pieces that would fit now. They are shown and measured
        // again before any width is read, or a piece once hidden would never come back.
        for (size_t i = 0; i < n; ++i)
            if (ui::Element* k = child(i); !k->visible) {
                k->visible = true;
                k->min_now();  // skipped by the last measure while hidden
            }
        ui::Element* more = child(n - 1);
        std::vector<float> ends;  // the right edge of each piece, all laid in a row
        float x = rect_.x;
        for (size_t i = 0; i + 1 < n; ++i) {
            x += child(i)->min().x;
            ends.push_back(x);
            x += spacing;
        }
        const float right = rect_.x + rect_.w;
        if (ends.empty() || ends.back() <= right) {
            more->visible = false;
        } else {
            // Room is kept for the marker and the gap before it. In a box 200 wide with gaps of 12
            // and a marker of 10, pieces of 80, 80 and 60 end at 80, 172 and 244. The last is over
            // 200, so the limit becomes 178 and the first two stay.
            const float room = right - spacing - more->min().x;
            size_t fit = 0;
            while (fit < ends.size() && ends[fit] <= room) ++fit;
            // The pieces after the first that doesn't fit go as well, even a narrow one, so what
            // remains is the unbroken start of the price.
            for (size_t i = fit; i + 1 < n; ++i) child(i)->visible = false;
        }
        // The base class places the children only after their visibility is settled.
        ui::Row::arrange();
    }
};

int lvl_of(const Game& g, const std::string& b) {
    // A building absent from the map is at level 0. Using find keeps this read from adding an
    // entry.
    auto it = g.lvl.find(b);
    return it == g.lvl.end() ? 0 : it->second;
}

}  // namespace

// ---- tables ---------------------------------------------------------------------------

std::string VillageView::STAGE_IN(const std::string& stage) {
    // A stage without an entry in the word table is returned unchanged, so the sentence still
    // names it.
    for (const StageWords& w : STAGE_WORDS)
        if (stage == w.stage) return w.in;
    return stage;
}

std::string VillageView::STAGE_TO(const std::string& stage) {
    for (const StageWords& w : STAGE_WORDS)
        if (stage == w.stage) return w.to;
    return stage;
}

std::string VillageView::effect_icon(const std::string& b) {
    for (const EffectIconRow& r : EFFECT_ICON)
        if (b == r.building) return r.icon;
    return "";
}

std::string VillageView::hms(double secs) {
    // NaN, infinity and negative times all become 0, and the later cap at 1e12 keeps the cast to
    // an integer in range.
    if (!std::isfinite(secs) || secs < 0) secs = 0;
    // Rounded up, so a running job doesn't read 0:00 before its end: 0.2 gives 0:01, 59.5 gives
    // 1:00, and 3725 gives 1:02:05.
    const long long s = static_cast<long long>(std::ceil(std::min(secs, 1e12)));
    char buf[48];
    if (s >= 3600) std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", s / 3600, s % 3600 / 60, s % 60);
    else std::snprintf(buf, sizeof buf, "%lld:%02lld", s / 60, s % 60);
    return buf;
}

float VillageView::button_w() {
    // The figures share one width, so no time left is wider than a whole day.
    const int size = UI::fs(22);
    const float out = float(UI::outline_for(22));
    const float t = float(ui::default_font()->width(std::string_view("24:00:00"), size));
    // From the left: the icon's place, the figures with their outline on both sides, then the
    // bar's inset. place_left uses the same measures, so a change there belongs here too.
    const float need = SILA_X + SILA_W + out + t + out + BAR_INSET;
    // Rounded up to a multiple of 3: a need of 200 gives 201. BUTTON_MIN_W is the floor.
    return std::max(BUTTON_MIN_W, std::ceil(need / 3) * 3);
}

// ---- life -------------------------------------------------------------------------------

VillageView::VillageView(Game& game, const RealmArt* given) : Screen(game) {
    name = "village_view";
    fill();
    // Art handed in is copied, and the flag keeps build() from replacing it with the file's.
    if (given) {
        art = *given;
        art_given_ = true;
    }
    // Taken before the signals are connected, so the first finished building is compared with the
    // stage the game was in when the screen was made.
    stage_seen = g.stage();
    conn_built_ = g.built.connect([this](const std::string& b) { on_built(b); });
    conn_winter_ = g.wintered.connect([this](double) { pending = "spring"; });
}

VillageView::~VillageView() = default;  // the connections end themselves

void VillageView::on_built(const std::string&) {
    // The building's name is not needed: the stage before and after tells whether this one
    // completed a stage.
    const std::string now_stage = g.stage();
    if (now_stage != stage_seen) {
        pending = "stage";
        // Only ever shortens the wait; one already below 0.8 is left alone.
        wait = std::min(wait, 0.8);
    }
    stage_seen = now_stage;
}

const VillageView::RowUi* VillageView::row(const std::string& b) const {
    // The pointer aims into rows and lasts until build_rows fills it again. Sorting doesn't
    // disturb it, since sort_rows moves the cards and not the entries.
    for (const RowUi& r : rows)
        if (r.b == b) return &r;
    return nullptr;
}

// ---- building the screen -------------------------------------------------------------------

void VillageView::build() {
    // Runs once. Later calls return at once, so widgets and handlers are not added twice.
    if (built_) return;
    built_ = true;
    if (!art_given_) art.load();
    pics_of.clear();
    // Indices are gathered in file order, which shown() and spots() rely on when they take the
    // first pictures of a building.
    for (size_t i = 0; i < art.objs.size(); ++i) pics_of[art.objs[i].b].push_back(int(i));

    auto* bg = make<ui::Fill>(UI::BG);
    bg->fill();
    bg->filter = ui::Filter::ignore;

    // The town picture, its dusk and the layer over it.
    auto* p = make<ui::Element>();
    p->name = "village_pic";
    p->anchor = {0, 0, 1, 0};
    p->offset = {0, 0, 0, float(PIC_H)};
    // Houses that only partly overlap the view are still painted whole, so the element has to cut
    // them at its edge.
    p->clip = true;
    p->filter = ui::Filter::ignore;
    p->on_paint([this](ui::Element&, ui::Canvas& c) { draw_town(c); });
    pic = p;
    // Made after the town is set to paint on the parent and before the overlay is added, so the
    // plate, the button and the badge lie above the dusk.
    dusk = p->make<Dusk>(3.0, [this](double k) {
        Color c = g.dusk_tint(k);
        return plat::Color{float(c.r), float(c.g), float(c.b), float(c.a)};
    });
    auto* ov = p->make<ui::Element>();
    ov->fill();
    ov->filter = ui::Filter::ignore;
    ov->name = "village_overlay";
    ov->on_paint([this](ui::Element&, ui::Canvas& c) { draw_overlay(c); });
    overlay = ov;

    // The carpenters' plate.
    {
        auto plate = std::make_unique<ui::Panel>(UI::frame("panel", 9));
        plate->name = "village_plate";
        plate->filter = ui::Filter::ignore;
        auto row_ = UI::amount("molot", "0/1", 20, UI::GOOD, SMALL);
        // The raw pointer is taken before the row is handed over. Moving the unique_ptr changes
        // the owner but not the address, so it stays good while the widget lives.
        plate_text = UI::amount_label(row_.get());
        plate->add(std::move(row_));
        auto* pl = ov->add(std::move(plate));
        pl->set_pos(12, 12);
    }
    // The beauty button.
    {
        auto b = UI::pbutton("0/" + std::to_string(BEAUTIES_N), "b_elena", 20, "tab");
        b->name = "village_beauties";
        b->anchor = {1, 0, 1, 0};
        // Measured from the top right corner: 138 wide and 54 high, 12 away from both edges.
        b->offset = {-12 - 138, 12, -12, 12 + 54};
        b->min_size = {138, 54};
        b->pressed.connect([this] { beauties_open.emit(); });
        beauty_btn = ov->add(std::move(b));
    }
    // The stage badge: placed and drawn by update_badge / draw_overlay.
    {
        auto b = std::make_unique<ui::Element>();
        b->name = "village_badge";
        b->filter = ui::Filter::ignore;
        auto* icon = b->make<ui::ImageBox>("art/ui/derevnya.png");
        icon->name = "badge_icon";
        auto nm = UI::text(g.stage(), 24, UI::GOLD_T);
        nm->font = UI::title_font();
        nm->name = "badge_name";
        badge_name = b->add(std::move(nm));
        auto cnt = UI::text("", 20, UI::TEXT);
        cnt->name = "badge_count";
        cnt->align = ui::HAlign::center;
        badge_count = b->add(std::move(cnt));
        badge = ov->add(std::move(b));
        badge->on_paint([this](ui::Element& e, ui::Canvas& c) {
            UI::frame("panel", 0).draw(c, e.rect());
            // The bar under the name: at least 18 wide once it moves, in steps of 3.
            if (!badge_count->visible) return;
            auto nx = g.next_stage();
            if (!nx) return;
            // Progress runs from this stage's threshold to the next one's, not from zero: with
            // thresholds 100 and 200, a value of 150 fills half.
            const int cur = STAGES[std::clamp(g.stage_i(), 0, STAGES_N - 1)].dev;
            // The max keeps equal thresholds from dividing by zero, and the clamp covers a value
            // outside the two.
            const double k = std::clamp(double(g.dev() - cur) / std::max(1, nx->first - cur), 0.0, 1.0);
            const ui::Rect r = e.rect();
            const ui::Rect bar{r.x + 12, r.y + r.h - 12 - 24, r.w - 24, 24};
            UI::frame("bar", 0).draw(c, bar);
            // A bar 172 wide at one half gives 86, stepped down to 84.
            float fw = float(std::floor(bar.w * k / 3) * 3);
            if (k > 0) fw = std::max(fw, 18.0f);
            // Set directly because the steps of 3 may miss the end: a bar of 172 would stop at
            // 171.
            if (k >= 1) fw = bar.w;
            if (fw > 0) UI::frame("bar_gold", 0).draw(c, {bar.x, bar.y, fw, bar.h});
        });
    }
    // The prince's bubble, over everything in the picture.
    {
        // Added last to the overlay, which puts it above the plate, the button and the badge.
        auto* bl = ov->make<ui::Element>();
        bl->fill();
        bl->filter = ui::Filter::ignore;
        bl->name = "village_bubble";
        bl->on_paint([this](ui::Element&, ui::Canvas& c) { draw_bubble(c); });
    }

    // The resource strip.
    {
        auto strip = std::make_unique<ui::Panel>(UI::frame("panel", 12));
        strip->name = "village_strip";
        strip->anchor = {0, 0, 1, 0};
        strip->offset = {0, float(PIC_H), 0, float(PIC_H + STRIP_H)};
        auto grid = std::make_unique<ui::Grid>(4, 12, 6);
        grid->filter = ui::Filter::ignore;
        // Amounts and rates are filled in the order of RES, and _refresh pairs them by index. A
        // cell skipped here would shift the figures after it.
        for (const char* r : RES) {
            auto cell = std::make_unique<ui::Row>(6);
            cell->h.expand = true;
            cell->min_size = {0, 48};
            cell->add(UI::icon(stock_icon(r), SMALL));
            auto col = std::make_unique<ui::Column>(0);
            col->v.fit = ui::Fit::center;
            auto a = UI::text("0", 18, UI::TEXT);
            a->name = std::string("amount_") + r;
            amounts.push_back(col->add(std::move(a)));
            auto rt = UI::text("", 18, UI::GOOD);
            rt->outline_px = 6;
            rt->name = std::string("rate_") + r;
            rates.push_back(col->add(std::move(rt)));
            cell->add(std::move(col));
            grid->add(std::move(cell));
        }
        strip->add(std::move(grid));
        add(std::move(strip));
    }

    // The list of buildings.
    {
        auto sc = std::make_unique<ui::Scroll>();
        sc->name = "village_list";
        sc->anchor = {0, 0, 1, 1};
        sc->offset = {0, float(PIC_H + STRIP_H), 0, 0};
        // The same distance that ends a tap on a thumbnail, so one movement is not both a tap and
        // a scroll.
        sc->deadzone = float(TAP_SLOP);
        auto m = std::make_unique<ui::Margin>(ui::Edges::all(8));
        m->v.fit = ui::Fit::begin;
        auto col = std::make_unique<ui::Column>(5);
        build_rows(col.get());
        m->add(std::move(col));
        sc->add(std::move(m));
        list = add(std::move(sc));
        ui::screen_fit::scroll_through(list);
    }
    // Comes last because it writes into the widgets made above; until then texts, colours and row
    // order are placeholders.
    _refresh();
}

void VillageView::build_rows(ui::Element* into) {
    rows.clear();
    // One entry per building, in BUILD_ORDER. The entries hold plain pointers to widgets owned by
    // the element tree, so they must not outlive the cards.
    rows.reserve(BUILD_ORDER.size());
    for (const char* bname : BUILD_ORDER) {
        RowUi r;
        r.b = bname;
        const std::string b = bname;
        auto card = std::make_unique<ui::Panel>(UI::frame("card", 9));
        card->name = "row_" + b;
        auto line = std::make_unique<ui::Row>(12);

        // The thumbnail in its slot; a tap opens the building's card.
        auto slot = std::make_unique<ui::Panel>(UI::frame("slot", 6));
        slot->name = "thumb_" + b;
        slot->v.fit = ui::Fit::center;
        // Tests for the key first, because operator[] on a missing one would add an empty entry to
        // thumbs.
        auto th = std::make_unique<ui::ImageBox>(art.thumbs.count(b) ? art.thumbs[b] : std::string());
        th->min_size = {96, 96};
        th->stretch = ui::Stretch::fit;
        r.thumb = slot->add(std::move(th));
        struct Tap { int finger = -1; ui::V2 at; };
        // Shared so that the handler keeps its own state between events after this loop pass has
        // ended. A finger of -1 means no press is being followed.
        auto tap = std::make_shared<Tap>();
        slot->on_input([this, b, tap](ui::Element&, const ui::PointerEvent& e) {
            switch (e.kind) {
                case ui::PointerEvent::down:
                    tap->finger = e.finger;
                    tap->at = e.pos;
                    break;
                case ui::PointerEvent::up:
                    // Another finger lifted over the slot doesn't finish this tap.
                    if (e.finger == tap->finger) {
                        tap->finger = -1;
                        double d = std::hypot(e.pos.x - tap->at.x, e.pos.y - tap->at.y);
                        // The distance is taken from where the finger went down. A locked building
                        // gives no card.
                        if (d < TAP_SLOP && g.unlocked(b)) details.emit(b);
                    }
                    break;
                case ui::PointerEvent::cancel:
                    // A cancelled press is forgotten, so a later release of that finger can't
                    // count as a tap.
                    if (e.finger == tap->finger) tap->finger = -1;
                    break;
                default: break;
            }
            return false;  // the list still sees the finger, to scroll
        });
        r.slot = line->add(std::move(slot));

        // Name and level, the effect, the cost.
        auto mid = std::make_unique<ui::Column>(3);
        mid->h.expand = true;
        mid->v.fit = ui::Fit::center;
        {
            auto top = std::make_unique<ui::Row>(9);
            auto nm = UI::text(Game::title(b), 22, UI::TEXT);
            nm->name = "name_" + b;
            r.name = top->add(std::move(nm));
            auto lv = UI::text("", 18, UI::GOLD_T);
            lv->name = "level_" + b;
            r.level = top->add(std::move(lv));
            mid->add(std::move(top));
        }
        {
            auto eff = std::make_unique<ui::Row>(4);
            auto ic = UI::icon(effect_icon(b), SMALL);
            r.eff_icon = eff->add(std::move(ic));
            auto tx = UI::text("", 18, UI::GOOD);
            tx->name = "eff_" + b;
            r.eff = eff->add(std::move(tx));
            mid->add(std::move(eff));
        }
        {
            auto cost = std::make_unique<ClipLine>(12);
            cost->name = "cost_" + b;
            // A fixed least height keeps the line's place in the card while it has no pieces.
            cost->min_size = {0, 30};
            cost->h.expand = true;
            r.cost = mid->add(std::move(cost));
        }
        line->add(std::move(mid));

        // The button: the next level's time, or the running job's bar.
        {
            auto btn = UI::pbutton("", "molot", 24, "buy");
            btn->name = "build_" + b;
            // The width is the same for all the rows and fits the longest expected time, so the
            // button doesn't change size as the clock runs.
            btn->min_size = {button_w(), BUTTON_H};
            btn->v.fit = ui::Fit::center;
            auto bar = UI::pbar("bar_green", 30);
            bar->ui::Element::fill(BAR_INSET);
            bar->visible = false;
            bar->filter = ui::Filter::ignore;
            r.bar = btn->add(std::move(bar));
            auto left = UI::text("", 22, UI::TEXT);
            left->align = ui::HAlign::center;
            left->visible = false;
            left->name = "left_" + b;
            r.left = btn->add(std::move(left));
            auto sila = UI::icon("sila", SMALL);
            sila->anchor = {0, 0.5f, 0, 0.5f};
            sila->offset = {SILA_X, -14, SILA_X + SILA_W, 14};
            sila->visible = false;
            sila->filter = ui::Filter::ignore;
            r.sila = btn->add(std::move(sila));
            // One button does two things: during a job it asks to speed it up, otherwise it tries
            // to start one. The refresh follows only a successful start. The name is captured by
            // value because the handler outlives this loop pass.
            btn->pressed.connect([this, b] {
                if (g.building_now(b)) {
                    speed_up.emit(b);
                    return;
                }
                if (g.start_build(b)) _refresh();
            });
            r.button = line->add(std::move(btn));
        }
        card->add(std::move(line));
        r.card = into->add(std::move(card));
        rows.push_back(std::move(r));
    }
    // Matches the order in which the cards were just added. sort_rows compares against it and
    // would skip a needed move if it were out of date.
    order_.clear();
    for (auto& r : rows) order_.push_back(r.b);
}

// ---- refresh ------------------------------------------------------------------------------

void VillageView::_refresh() {
    // The signals, on_show() and focus() can come before build(), when the widget pointers are not
    // set.
    if (!built_) return;
    // 1. The carpenters at work.
    const int jobs = int(g.builds.size()), sl = g.slots();
    if (plate_text) {
        plate_text->text = std::to_string(jobs) + "/" + std::to_string(sl);
        // Green while a carpenter is free, plain when the slots are taken.
        plate_text->color = jobs < sl ? UI::GOOD : UI::TEXT;
    }
    // 2. The freed beauties.
    if (beauty_btn) {
        std::string s = std::to_string(g.beauties.size()) + "/" + std::to_string(BEAUTIES_N);
        // Runs every frame, so the button's contents are replaced only when the count has changed.
        if (ui::screen_fit::ib_text(beauty_btn) != s) {
            if (beauty_btn->ib_label) ui::screen_fit::set_ib(beauty_btn, s, "b_elena");
            else beauty_btn->text = s;
        }
    }
    // 3. The strip.
    for (size_t i = 0; i < RES.size() && i < amounts.size(); ++i) {
        amounts[i]->text = Game::fmt(g.have(RES[i]));
        const double rate = g.res_rate(RES[i]);
        // A resource with no gain hides its rate instead of showing zero.
        rates[i]->visible = rate > 0;
        rates[i]->text = rate > 0 ? "+" + Game::small(rate) + "/с" : "";
    }
    // 4. The rows, then their order.
    for (RowUi& r : rows) update_row(r);
    // Has to follow update_row, which sets the groups that this sorts by.
    sort_rows();
    update_badge();
}

void VillageView::update_row(RowUi& r) {
    const std::string& b = r.b;
    const int l = lvl_of(g, b), cap = g.build_cap();
    const bool open = g.unlocked(b);
    // Empty means the building can be started now. The text also picks the row's group at the end
    // of this method by exact comparison, so a rewording in the model would drop the row into
    // another group. The groups run: ready, under way, other obstacles, stage limit, locked.
    const std::string why = g.why_not_build(b);
    const std::optional<BuildJob> job = g.building_now(b);
    // A row with a job is not treated as capped, so it keeps its bar and price instead of the
    // lock.
    const bool at_cap = open && l >= cap && !job;

    r.level->text = open ? std::to_string(l) + "/" + std::to_string(cap) : "";
    r.thumb->tint = open ? plat::Color{1, 1, 1, 1} : plat::Color{0.25f, 0.22f, 0.22f, 1};
    r.name->color = open ? UI::TEXT : UI::DIM;
    // Shows the effect at this level and at the next one.
    r.eff->text = open ? g.eff_value(b, l) + " → " + g.eff_value(b, l + 1) : "";
    // A locked row has no effect line at all, so its name and its lock
    // stand together in the middle of the card instead of around a gap.
    r.eff_icon->visible = open;
    if (ui::Element* line = r.eff->parent()) line->visible = open;

    // The button.
    std::string text, icon;
    if (job) {
        // The same reckoning as in draw_town, so this bar and the one under the scaffold agree.
        const double span = g.build_time(b);
        const double left = job->at - g.now;
        r.bar->value = std::clamp(span > 0 ? 1.0 - left / span : 1.0, 0.0, 1.0);
        r.left->text = hms(left);
        // Called after the text is set, since the place depends on its width.
        place_left(r);
    } else if (!open || at_cap) {
        icon = "zamok";
    } else {
        text = hms(g.build_time(b));
        icon = "molot";
    }
    r.bar->visible = r.left->visible = r.sila->visible = bool(job);
    // Replacing the contents each frame would be wasted work, so the last text and icon are
    // remembered. During a job both are empty, which clears the label under the bar. A missing
    // label forces a rebuild.
    if (text != r.button_text || icon != r.button_icon || !r.button->ib_label) {
        ui::screen_fit::set_ib(r.button, text, icon);
        r.button_text = text;
        r.button_icon = icon;
    }
    // The model gives a reason against building while a job runs too, but the button must stay
    // live then for speeding up.
    r.button->is_disabled = !why.empty() && !job;
    // Pulses only when the building can be started and the game singles it out.
    r.pulse = why.empty() && g.lit_on("build", TextOrInt{b});

    // The cost line.
    std::vector<RowUi::Piece> pieces;
    // Three cases: a locked row names the stage that opens it, a capped one says there is no room,
    // and the others list the price with what the player lacks in the warning colour.
    if (!open) {
        pieces.push_back({"zamok", "Откроется " + STAGE_IN(stage_of(b)), UI::DIM});
    } else if (at_cap) {
        std::string s = g.next_stage() ? STAGE_TO(g.stage()) + " уже не влезет" : "Больше некуда строить";
        pieces.push_back({"zamok", s, UI::DIM});
    } else {
        for (auto& [stock, amount] : price(g, b))
            pieces.push_back({stock_icon(stock), Game::fmt(amount), g.have(stock) >= amount ? UI::TEXT : UI::BAD});
    }
    set_cost(r, std::move(pieces));

    // Its place in the list.
    if (why.empty()) r.group = 0;
    else if (why == "строится") r.group = 1;
    else if (why == "потолок ступени") r.group = 3;
    else if (!open) r.group = 4;
    else r.group = 2;
}

void VillageView::place_left(RowUi& r) {
    // Centred LEFT_SHIFT right of the button's middle, clear of the sila
    // icon; a time too long for that moves left just enough to stay on the bar.
    const float w = r.button->rect().w > 0 ? r.button->rect().w : r.button->min_size.x;
    // Half the text with its outline, so the limits below apply to what is really painted and not
    // just to the glyphs.
    const float half = float(r.left->face().width(r.left->text, r.left->size)) / 2 + float(r.left->outline_px);
    const float lo = SILA_X + SILA_W + half, hi = w - BAR_INSET - half;
    // The lower limit is applied last and so wins when both can't be met: a very long time may run
    // past the right end but not over the icon.
    const float c = std::max(lo, std::min(w / 2 + LEFT_SHIFT, hi));
    // The label becomes a box exactly as wide as its text, placed from the button's left edge and
    // as high as the button.
    r.left->anchor = {0, 0, 0, 1};
    r.left->offset = {std::round(c - half), 0, std::round(c + half), 0};
}

void VillageView::set_cost(RowUi& r, std::vector<RowUi::Piece> pieces) {
    // Rebuilt only when what it shows changes.
    std::string key;
    // The key joins icon, text and colour. Control characters separate the parts, so different
    // pieces can't run together into the same key. Colour is included because a price turns red
    // without its text changing.
    for (auto& p : pieces) {
        char c[64];
        std::snprintf(c, sizeof c, "|%.3f,%.3f,%.3f", p.color.r, p.color.g, p.color.b);
        key += p.icon + "\x1f" + p.text + c + "\x1e";
    }
    // Called each frame for each row; this return keeps the children and their layout untouched
    // while the price stands.
    if (key == r.cost_key) return;
    r.cost_key = key;
    r.pieces = pieces;
    r.cost->clear_children();
    for (auto& p : pieces) {
        auto a = UI::amount(p.icon, p.text, 18, p.color, SMALL);
        a->filter = ui::Filter::pass;
        r.cost->add(std::move(a));
    }
    // Must be the last child, and present even when the price fits: ClipLine takes its last child
    // as the marker and decides whether to show it.
    auto more = UI::text("…", 18, UI::DIM);
    more->name = "cost_more";
    more->filter = ui::Filter::pass;
    r.cost->add(std::move(more));
}

// Sorts indices and leaves rows as it is, so BUILD_ORDER remains the base order. Groups {2, 0, 1}
// give the indices {1, 2, 0}.
void VillageView::sort_rows() {
    std::vector<size_t> idx(rows.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    // Stability matters: rows of one group keep their BUILD_ORDER places and don't jump about
    // between frames.
    std::stable_sort(idx.begin(), idx.end(), [this](size_t a, size_t b) { return rows[a].group < rows[b].group; });
    std::vector<std::string> order;
    for (size_t i : idx) order.push_back(rows[i].b);
    // Most calls end here, without touching the element tree.
    if (order == order_) return;
    order_ = order;
    // Cards are placed from the front, so when card k moves, those before it are already in their
    // final places.
    for (size_t k = 0; k < idx.size(); ++k) {
        ui::Element* card = rows[idx[k]].card;
        if (card && card->parent()) card->parent()->move_child(card, int(k));
    }
}

void VillageView::update_badge() {
    if (!badge) return;
    const std::string st = g.stage();
    // Empty at the last stage. The count is then hidden, the badge is lower, and the paint handler
    // from build() stops before the bar.
    auto nx = g.next_stage();
    badge_name->text = st;
    const int size = UI::fs(24);
    const int name_w = badge_name->face().width(st, size);
    // The name starts at 49 and needs space after it, 62 in all, with 196 as the least width. A
    // name 150 wide gives 212.
    const float w = float(std::max(196, int(std::ceil(name_w + 62.0))));
    const float h = nx ? 80.0f : 50.0f;
    badge->anchor = {1, 1, 1, 1};
    // Anchored to the lower right corner, so a longer name widens the badge to the left.
    badge->offset = {-12 - w, -14 - h, -12, -14};
    badge->min_size = {w, h};
    // The icon and the name on the first line, the count on the bar.
    if (ui::Element* ic = badge->find("badge_icon")) {
        ic->anchor = {};
        ic->offset = {12, 11, 12 + 28, 11 + 28};
    }
    badge_name->anchor = {};
    badge_name->offset = {49, 4, w - 9, 46};
    badge_count->visible = bool(nx);
    badge_count->anchor = {};
    // The same box as the bar drawn in build(): 12 from the edges and 24 high. Change both
    // together, or the count leaves its bar.
    badge_count->offset = {12, h - 12 - 24, w - 12, h - 12};
    if (nx) badge_count->text = std::to_string(g.dev()) + "/" + std::to_string(nx->first);
}

// ---- frames -----------------------------------------------------------------------------------

void VillageView::on_show() {
    _refresh();
    // Brings a long wait down to PRINCE_FIRST on showing the screen, but doesn't prolong a shorter
    // one.
    wait = std::min(wait, PRINCE_FIRST);
}

void VillageView::focus(const std::string& b) {
    _refresh();
    focus_b_ = b;
    // Delays the scroll to the second update from now. The refresh may have moved cards, and their
    // rectangles are only right after the next layout.
    focus_wait_ = 1;
}

void VillageView::do_focus() {
    const RowUi* r = row(focus_b_);
    // An unknown building, or a call before the list has been built, does nothing.
    if (!r || !list || !list->content()) return;
    // Measured from the content's top, which moves along with the scroll, so the result doesn't
    // depend on the current position.
    const float top = r->card->rect().y - list->content()->rect().y;
    const float bottom = top + r->card->rect().h;
    const float view = list->rect().h;
    // Scrolls only as far as needed, with 8 to spare. A card from 900 to 1020 in a view of 600 at
    // scroll 0 goes to 1020 - 600 + 8 = 428; one already in full view causes no move.
    if (top < list->scroll) list->scroll_to(top - 8);
    else if (bottom > list->scroll + view) list->scroll_to(bottom - view + 8);
}

void VillageView::update(double dt) {
    if (!visible || !built_) return;
    // A bad time step counts as zero. Once NaN got into t or the camera it would stay there.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    t += dt;
    // The model is read first so the widgets and the camera work from the same state. The lights
    // are computed later in the frame, as they need the camera's new place.
    _refresh();
    move_camera(dt);
    prince_tick(dt);
    for (RowUi& r : rows) {
        if (!r.pulse) {
            // Reset each frame, or a button whose pulse stops halfway would keep its tint.
            r.button->modulate = {1, 1, 1, 1};
            continue;
        }
        // Swings between 0 and 1 about once a second, raising red by up to 0.4 and green by up to
        // 0.3 for a warm glow.
        const float k = float(0.5 + 0.5 * std::sin(6 * t));
        r.button->modulate = {1 + 0.4f * k, 1 + 0.3f * k, 1, 1};
    }
    if (dusk) dusk->shine(g.dusk(), lights(), dt);
    // Counts 1, 0, then rests at -1, so one call of focus() scrolls once and the player is free to
    // move the list afterwards.
    if (focus_wait_ >= 0) {
        if (focus_wait_ == 0) do_focus();
        --focus_wait_;
    }
}

}  // namespace koren
