// dialogs_bag.cpp — the bag («Котомка») with its three pages (what the
// player owns, the shop, the advert rewards), the card of one owned item
// and the storm an advert calls down.
//
// Prices and effects are the model's (shop_price, buy_item, use_item); a
// purchase or an advert reopens the bag on its page under the same popup
// key, so the list stays where the player scrolled it. Items bought arrive
// through the model's got_item and float as gains; a chest fills the bag
// without signals, so its contents are floated here.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "screens/thicket_view.h"
#include "services/sound_api.h"
#include "core/tables/bag.h"
#include "core/tables/daily.h"
#include "shell/dialogs.h"

namespace koren::dialogs {

using ui::UI;

namespace {

// The cell count in bag_grid is also rounded up to a multiple of this, so the last row of the grid
// has no gap.
constexpr int BAG_COLS = 4;
constexpr float SLOT = 141;
// The item in a bag cell at a whole number of screen pixels per art pixel:
// twice its size, the nearest to the 1.8 the cell was drawn for.
constexpr float CELL_ICON_PX = 6;

// An item missing from the bag counts as zero. Looking it up with find leaves the bag unchanged,
// since asking about an item must not add an entry for it.
int count_of(const Game& g, const std::string& item) {
    auto it = g.bag.find(item);
    return it == g.bag.end() ? 0 : it->second;
}

}  // namespace

std::unique_ptr<ui::Panel> _item_row(const std::string& item, int count, const std::string& sub,
                                     const std::string& label, const std::string& btn_icon, bool ok,
                                     std::function<void()> action, const std::string& title,
                                     const std::string& hint) {
    // A key without a row in the item table still gets a card: the key itself stands in as the
    // picture name, and the title stays whatever the caller passed, even empty.
    const ItemRow* row = item_row(item);
    const std::string icon = row ? row->icon : item;
    std::vector<CardLine> lines;
    lines.emplace_back(hint.empty() ? _item_hint(item) : hint, UI::GOOD);
    lines.emplace_back(sub, UI::DIM);
    auto btn = Shell::_row_btn(label, btn_icon, ok, std::move(action));
    return Shell::_card(Shell::_pic(icon, false, count), title.empty() && row ? row->name : title, UI::TEXT,
                        std::move(lines), std::move(btn));
}

namespace {

// Builds the cells in the order of ITEMS, not in the order things were received, so an item keeps
// its place relative to the others as counts change.
std::unique_ptr<ui::Element> bag_grid(Shell& s) {
    Game& g = s.g;
    std::vector<const ItemRow*> owned;
    for (const ItemRow& r : ITEMS)
        if (count_of(g, r.key) > 0) owned.push_back(&r);
    // Rounds the owned kinds up to full rows, with two rows as the least. Nine kinds give (9 + 3)
    // / 4 * 4 = 12 cells; three kinds give 4, which is raised to 8.
    const int cells = std::max(8, int(owned.size() + BAG_COLS - 1) / BAG_COLS * BAG_COLS);
    auto grid = std::make_unique<ui::Grid>(BAG_COLS, 12, 12);
    grid->name = "bag_grid";
    grid->h.fit = ui::Fit::center;
    for (int i = 0; i < cells; ++i) {
        auto cell = std::make_unique<ui::Button>();
        for (auto& look : cell->looks) look = UI::frame("slot", 9);
        cell->min_size = {SLOT, SLOT};
        cell->name = "bag_cell_" + std::to_string(i);
        // Cells past the last owned item stay as empty disabled slots. They keep their numbered
        // name, while a filled cell is renamed after its item, so a script finds an item wherever
        // it sits.
        if (i >= int(owned.size())) {
            cell->is_disabled = true;
            grid->add(std::move(cell));
            continue;
        }
        const ItemRow& r = *owned[size_t(i)];
        cell->name = std::string("bag_item_") + r.key;
        auto pic = std::make_unique<ui::ImageBox>(UI::icon_path(r.icon));
        pic->stretch = ui::Stretch::keep;
        pic->natural = CELL_ICON_PX;
        pic->fill();
        pic->filter = ui::Filter::ignore;
        cell->add(std::move(pic));
        auto n = UI::text("×" + std::to_string(count_of(g, r.key)), 27, UI::GOLD_T);
        // The count hangs from the corner where both anchors are 1 and grows back from it, so a
        // longer number extends into the cell instead of past its edge.
        n->anchor = {1, 1, 1, 1};
        n->offset = {-9, -9, -9, -9};
        n->grow_h = n->grow_v = ui::Grow::begin;
        n->filter = ui::Filter::ignore;
        cell->add(std::move(n));
        if (r.secs > 0) {
            // Whole units only, with the remainder dropped: 900 seconds reads "15 мин", 3600 reads
            // "1 ч", and 5400 would also read "1 ч".
            const int whole = r.secs < 3600 ? int(r.secs / 60) : int(r.secs / 3600);
            auto tag = UI::text(std::to_string(whole) + (r.secs < 3600 ? " мин" : " ч"), 18, UI::TEXT);
            tag->anchor = {0, 0, 0, 0};
            tag->offset = {9, 9, 9, 9};
            tag->filter = ui::Filter::ignore;
            cell->add(std::move(tag));
        }
        // The key is copied into the handler because the press comes after this function has
        // returned. The count is not passed along; open_item reads it again.
        cell->pressed.connect([p = &s, key = std::string(r.key)] { open_item(*p, key); });
        grid->add(std::move(cell));
    }
    return grid;
}

Els shop_rows(Shell& s) {
    Game& g = s.g;
    Els rows;
    for (const char* key : SHOP) {
        const std::string item = key;
        const double price = g.shop_price(item);
        // The price here is the label and the test that enables the button. buy_item receives just
        // the item key, and the page is rebuilt whatever it answers, so prices and enabled buttons
        // follow the new stock of logs.
        auto row = _item_row(item, -1, "", Game::fmt(price), "brevno", g.logs >= price, [p = &s, item] {
            p->g.buy_item(item);
            open_bag(*p, "shop");
        });
        row->name = "shop_" + item;
        rows.push_back(std::move(row));
    }
    return rows;
}

Els ad_rows(Shell& s) {
    Game& g = s.g;
    Els rows;
    const int kvas = g.ad_left("kvas");
    // The press itself gives nothing. The kvas is added in the callback handed to watch_ad, and
    // reopening the page from there refreshes the number of views left.
    auto k = _item_row("kvas", -1, _ads_left(kvas), "Реклама", "", kvas > 0, [p = &s] {
        p->watch_ad("kvas", "бочка кваса", [p] {
            p->g.add_item("kvas");
            open_bag(*p, "ads");
        });
    });
    k->name = "ad_kvas";
    rows.push_back(std::move(k));
    const int groza = g.ad_left("groza");
    // This reward puts no item in the bag. Its callback goes to _storm, which leaves the bag for
    // the field, so the page is not reopened here.
    auto st = _item_row("groza", -1, _ads_left(groza), "Реклама", "", groza > 0, [p = &s] {
        p->watch_ad("groza", "молния бьёт в самое крепкое дерево", [p] { _storm(*p); });
    });
    st->name = "ad_groza";
    rows.push_back(std::move(st));
    return rows;
}

}  // namespace

void open_bag(Shell& s, const std::string& page_in) {
    Game& g = s.g;
    // Any page name other than "shop" and "ads" falls back to the owned items, so a mistyped name
    // still opens a valid page.
    const std::string page = page_in == "shop" || page_in == "ads" ? page_in : "have";

    auto dik = Shell::_center_btn(
        "Диковины " + std::to_string(g.dikoviny.size()) + "/" + std::to_string(DIKOVINY_N), "d_skatert");
    dik->min_size.y = 66;
    dik->name = "bag_dikoviny";
    dik->pressed.connect([p = &s] { open_dikoviny(*p); });

    auto tabs = std::make_unique<ui::Row>(6);
    static const struct { const char* page; const char* label; } PAGES[] = {
        {"have", "У тебя"}, {"shop", "Лавка"}, {"ads", "За рекламу"}};
    for (const auto& pg : PAGES) {
        auto b = UI::pbutton(pg.label, "", 20, page == pg.page ? "tab_on" : "tab");
        b->h.expand = true;
        b->min_size.y = 60;
        b->name = std::string("bag_tab_") + pg.page;
        b->pressed.connect([p = &s, to = std::string(pg.page)] { open_bag(*p, to); });
        tabs->add(std::move(b));
    }

    Els list;
    if (page == "have") {
        // The hint for an empty bag goes above the grid and does not replace it: with nothing
        // owned, the player sees the text and eight blank slots.
        bool any = false;
        for (const ItemRow& r : ITEMS) any = any || count_of(g, r.key) > 0;
        if (!any)
            list.push_back(Shell::_wrap(
                "В котомке пусто. Сюда попадают подарки за вход, награды за задания и сундуки.", 18, UI::DIM));
        list.push_back(bag_grid(s));
    } else if (page == "shop") {
        list = shop_rows(s);
    } else {
        list = ad_rows(s);
    }
    // The title is the same for the three pages, but the key includes the page, as in "Котомка
    // shop". Each page is therefore a popup of its own, and its scroll position is not mixed with
    // that of the others.
    s._popup("Котомка", els(std::move(dik), std::move(tabs), Shell::_scroll(std::move(list), Shell::BAG_H)),
             {{"Закрыть", {}, "buy", ""}}, "Котомка " + page);
    play_sound(g, "bag");
}

void open_item(Shell& s, const std::string& item) {
    Game& g = s.g;
    const ItemRow* row = item_row(item);
    // An unknown key opens nothing. A known item with a count of zero still gets its card, but
    // without the button that uses it.
    if (!row) return;
    const int n = count_of(g, item);

    auto frame = std::make_unique<ui::Panel>(UI::frame("slot", 18));
    frame->h.fit = ui::Fit::center;
    frame->add(UI::icon(row->icon, 3.0));
    Els body = els(std::move(frame), Shell::_wrap(_item_hint(item), 22, UI::TEXT),
                   Shell::_wrap("В котомке: " + std::to_string(n) + " шт.", 18, UI::DIM));

    bool usable = n > 0;
    // Items with a duration need a building to speed up. speed_target gives an index into
    // g.builds, or a negative number when there is none; in that case the card says so and the use
    // button is withheld even if the item is owned.
    if (row->secs > 0) {
        const int t = g.speed_target();
        if (t >= 0) {
            body.push_back(Shell::_wrap("Ускорит: " + Game::title(g.builds[size_t(t)].b), 18, UI::GOOD));
        } else {
            body.push_back(Shell::_wrap("Сейчас ничего не строится", 18, UI::BAD));
            usable = false;
        }
    }
    std::vector<Btn> buttons;
    if (usable) {
        const std::string verb = item == "sunduk" ? "Открыть" : item == "kvas" ? "Выпить" : "Ускорить";
        buttons.push_back({verb,
                           [p = &s, item, icon = std::string(row->icon)] {
                               // The item is spent by the model, and the answer decides the
                               // feedback. A chest that opened floats its contents; anything else,
                               // including a chest that failed, shows the answer's text as a
                               // toast, in BAD when it was refused.
                               UseResult r = p->g.use_item(item);
                               if (r.ok && item == "sunduk") {
                                   Gains got;
                                   // Folds the list of keys into counts, in order of first
                                   // appearance: kvas, uskor_60, kvas becomes kvas 2 and uskor_60
                                   // 1.
                                   for (const std::string& k : r.items) {
                                       auto it = std::find_if(got.begin(), got.end(),
                                                              [&](const auto& e) { return e.first == k; });
                                       if (it == got.end()) got.push_back({k, 1});
                                       else ++it->second;
                                   }
                                   p->gain(got);
                               } else {
                                   p->toast(r.text, icon, r.ok ? UI::GOLD_T : UI::BAD);
                               }
                               // Returns to the bag and not to this card, which still holds the
                               // old count and may describe an item that has just run out.
                               open_bag(*p, "have");
                           },
                           "buy", ""});
    }
    buttons.push_back({"Назад", [p = &s] { open_bag(*p, "have"); }, "tab", ""});
    s._popup(row->name, std::move(body), std::move(buttons), "item");
}

void _storm(Shell& s) {
    s.show_tab("Рубка");
    s.close_popup();
    // The target is chosen after the tab is shown and the popup closed, so either outcome, the
    // strike or the toast, appears over the field. A negative number means nothing is left to hit.
    const int target = s.g.groza_target();
    if (target < 0) {
        s.toast("Бить некуда: всё срублено", "sila", UI::BAD);
        return;
    }
    // The field view may not exist; then the strike is skipped without a message.
    if (s.tabs.field) s.tabs.field->groza_show(target);
}

}  // namespace koren::dialogs
