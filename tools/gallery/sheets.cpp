// sheets.cpp — what each contact sheet shows.
//
// The sheets use the kit exactly as the screens do (UI factories, the
// screen_fit hooks), so what looks right here looks right in the game.
#include "sheets.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/files.h"
#include "screens/dusk.h"
#include "ui/screen_fit.h"
#include "ui/ui.h"

namespace gallery {

using namespace ui;

namespace {

// Each sheet here is a tree of interface elements built under a local Root and then handed to
// save, which lays it out, measures it, draws it off screen and writes a PNG. The trees start from
// page, which hooks the root and sets up the margin and column. The renderer and output folder
// stay the same from sheet to sheet, while written and notes gather paths and problems for the
// caller to print. A missing font, frame or icon adds a note and leaves the sheet's result alone;
// false comes from save.
constexpr int MARGIN = 24;

// Returns the new label so that callers can still change its alignment, wrapping or width before
// layout.
Label* caption(Element* parent, const std::string& s, int size = 18, Color c = UI::DIM) {
    return parent->add(UI::text(s, size, c));
}

Label* heading(Element* parent, const std::string& s) { return parent->add(UI::text(s, 34, UI::GOLD_T)); }

// A column with the sheet's margins, under a root hooked like the shell's.
Column* page(Root& root) {
    screen_fit::hook(root);
    auto* m = root.make<Margin>(Edges::all(MARGIN));
    m->set_pos(0, 0);
    return m->make<Column>(12);
}

}  // namespace

// Lays the tree out twice: first on an overly tall canvas to learn its height, then at the final
// height for drawing. content may sit at any depth under root but must not be null. min_h is a
// lower bound on the height in pixels. On failure a note is added and nothing goes into written.
bool Sheets::save(Root& root, Element* content, int w, const std::string& file, int min_h) {
    // A provisional height far above the 16000 limit below, so the content can take its natural
    // height before it is measured.
    root.set_canvas(float(w), 60000);
    root.frame(0);
    root.frame(0);  // deferred button conversions take effect on the second pass
    // Climbs from content to the direct child of root, which for these sheets is the Margin.
    // Measuring the column itself would lose the bottom margin from the picture.
    Element* top = content;
    while (top->parent() && top->parent() != &root) top = top->parent();
    // Rounded up so that a fractional last row is kept: a bottom edge at 812.3 gives 813.
    int h = std::max(min_h, int(std::ceil(top->rect().y + top->rect().h)));
    // Applied after min_h, so the limit wins over it; whatever lies below 16000 px is cut off.
    h = std::min(h, 16000);
    // Layout must run again, because the previous pass still assumed the provisional height.
    root.set_canvas(float(w), float(h));
    root.frame(0);
    plat::RenderTarget t = r.make_target(w, h);
    if (!t) {
        notes.push_back("no render target for " + file);
        return false;
    }
    r.set_target(&t);
    // The elements need not cover the whole sheet, so the gaps between them get the background
    // colour here.
    r.clear(UI::BG);
    root.draw(r);
    // Must happen while t is still the current target. The target is then reset before t goes out
    // of scope, on the failure path as well.
    plat::Image img = r.read_pixels();
    r.set_target(nullptr);
    std::string path = out + "/" + file;
    if (!img.save_png(path)) {
        notes.push_back("cannot write " + path);
        return false;
    }
    written.push_back(path);
    return true;
}

// ---- fonts ------------------------------------------------------------------

bool Sheets::fonts(const std::string& name) {
    // Any name except "title" selects the interface font.
    auto font = name == "title" ? UI::title_font() : UI::font();
    Root root;
    Column* col = page(root);
    // A fallback font reports a different name from the one asked for, and that is how a missing
    // font file is noticed.
    const bool own = font && font->name() == name;
    heading(col, "Шрифт «" + name + "»" + (own ? "" : " — нет файла, показан запасной"));
    if (!own) notes.push_back("font \"" + name + "\" is missing: the sheet shows the fallback");

    // These lines are drawn without an outline and those in the next list with it, so each size
    // shows both looks.
    const std::vector<std::string> plain = {
        "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
        "абвгдеёжзийклмнопрстуфхцчшщъыьэюя",
        "0123456789 «Рубка» — … → × № .,:;!?()+-%/",
    };
    const std::vector<std::string> outlined = {
        "Съешь же ещё этих мягких французских булок, да выпей чаю.",
        "Илья рубит Чернокорень: ×12 брёвен за 3,5 с → Киев",
    };
    // Checked by code point, since a Cyrillic letter takes several bytes in UTF-8. The set reports
    // each missing character once, in code point order; ordinary and no-break spaces are not
    // checked.
    std::set<char32_t> missing;
    for (auto* list : {&plain, &outlined})
        for (auto& s : *list)
            for (char32_t c : utf8_decode(s))
                if (c != ' ' && c != 0xA0 && !font->has(c)) missing.insert(c);
    if (!missing.empty()) {
        std::u32string m(missing.begin(), missing.end());
        caption(col, "Нет знаков: " + utf8_encode(m), 27, UI::BAD);
        notes.push_back("font \"" + name + "\" lacks: " + utf8_encode(m));
    }
    // The 1200 must match the width passed to save below; less both margins it leaves 1152 px for
    // text.
    const float width = 1200 - 2 * MARGIN;
    for (int size : {9, 18, 27, 36, 45, 54, 72}) {
        caption(col, "Размер " + std::to_string(size) + " — масштаб " + std::to_string(font->scale(size)) +
                         ", строка " + std::to_string(font->line_height(size)) + " пикс.");
        for (auto& s : plain) {
            auto* l = col->add(UI::text(s, size));
            l->font = font;
            l->outline_px = 0;
            // The alphabet lines have no spaces, so word wrap would find no place to break them at
            // large sizes.
            l->wrap = Wrap::anywhere;
            l->min_size.x = width;
        }
        for (auto& s : outlined) {
            // Sizes up to 27 use the normal text colour; from 36 on the lines are gold.
            auto* l = col->add(UI::text(s, size, size >= 36 ? UI::GOLD_T : UI::TEXT));
            l->font = font;
            l->wrap = Wrap::word;
            l->min_size.x = width;
        }
    }
    return save(root, col, 1200, "fonts_" + name + ".png");
}

// ---- frames, buttons, bars --------------------------------------------------

bool Sheets::frames() {
    Root root;
    Column* col = page(root);

    heading(col, "Рамки");
    auto* grid = col->make<Grid>(4, 18, 9);
    const char* kinds[] = {"panel",     "card",       "slot",    "buy",          "buy_hover",   "buy_press",
                           "gold",      "gold_hover", "gold_press", "tab",       "tab_on",      "tab_on_hover",
                           "tab_on_press", "off",     "bar",     "bar_red",      "bar_gold",    "bar_green"};
    for (const char* k : kinds) {
        auto* cell = grid->make<Column>(3);
        auto* p = cell->make<Panel>(UI::frame(k, 12));
        p->min_size = {258, 81};
        // An empty style means the frame gave nothing to draw. The cell keeps its place in the
        // grid through min_size and shows a red message instead.
        if (p->style.empty()) {
            caption(p, "нет файла", 18, UI::BAD)->align = HAlign::center;
            notes.push_back(std::string("no frame_") + k + ".png");
        }
        caption(cell, k);
    }

    heading(col, "Кнопки: обычная, под мышью, нажатая, выключенная");
    const char* bkinds[] = {"buy", "gold", "tab", "tab_on"};
    const Button::State states[] = {Button::NORMAL, Button::HOVER, Button::PRESSED, Button::DISABLED};
    // Five columns: the kind's name and its four states. The cells fill in the order they are
    // added, so states must follow the order given in the heading.
    auto* bgrid = col->make<Grid>(5, 18, 12);
    for (const char* k : bkinds) {
        caption(bgrid, k)->valign = VAlign::center;
        for (auto st : states) {
            auto* b = bgrid->add(UI::pbutton("Купить", "kopeyka", 27, k));
            // Fixes the look of the button directly, as no mouse takes part in drawing the sheet.
            b->shown_as = st;
            b->min_size = {198, 63};
        }
    }
    caption(col, "Только текст (18, «Все»), только значок, значок с текстом по set_ib, размер 32 → 27");
    auto* brow = col->make<Row>(18);
    auto* all = brow->add(UI::pbutton("Все", "", 18, "tab"));
    all->min_size = {78, 54};
    auto* icon_only = brow->add(UI::pbutton("", "kotomka", 20, "tab"));
    icon_only->min_size = {114, 84};
    auto* ib = brow->add(UI::pbutton("", ""));
    screen_fit::set_ib(ib, "120", "kopeyka");
    auto* big = brow->add(UI::pbutton("Нанять за 5", "kopeyka", 32, "gold"));
    (void)big;
    auto* off = brow->add(UI::pbutton("Мало", "kopeyka", 27, "buy"));
    // Uses the real disabled flag, unlike the grid above, which only sets the state shown.
    off->is_disabled = true;

    heading(col, "Полосы: 0, 5, 25, 50, 75, 100 %");
    for (const char* fill : {"bar_red", "bar_gold", "bar_green"}) {
        auto* row = col->make<Row>(12);
        auto* name = caption(row, fill);
        name->min_size.x = 120;
        // Values are fractions, so 0.05 is the 5 % of the heading. A row takes 120 + 6 × 153 + 6 ×
        // 12 = 1110 px and fits in the 1152 available.
        for (double v : {0.0, 0.05, 0.25, 0.5, 0.75, 1.0}) {
            auto* b = row->add(UI::pbar(fill, 30));
            b->min_size.x = 153;
            b->value = v;
        }
    }

    heading(col, "Ползунок громкости: 0, 35, 100");
    auto* srow = col->make<Row>(24);
    for (double v : {0.0, 35.0, 100.0}) {
        auto* s = srow->add(UI::pslider(0, 100, 5));
        s->min_size = {306, 54};
        s->set_value(v, false);
    }

    heading(col, "Текст и количества");
    auto* trow = col->make<Row>(24);
    struct Named { const char* name; Color c; };
    for (Named n : {Named{"TEXT", UI::TEXT}, {"DIM", UI::DIM}, {"GOLD_T", UI::GOLD_T}, {"GOOD", UI::GOOD},
                    {"BAD", UI::BAD}})
        trow->add(UI::text(n.name, 27, n.c));
    auto* arow = col->make<Row>(30);
    arow->add(UI::amount("brevno", "1 250", 18, UI::TEXT, 2.0 / 3.0));
    arow->add(UI::amount("kopeyka", "37,5 тыс.", 24, UI::GOLD_T));
    arow->add(UI::amount("smekalka", "+12", 30, UI::GOOD));
    arow->add(UI::amount("slava", "3", 36, UI::GOLD_T));
    // With an empty nine-slice style the panel is just a flat colour with an inset.
    auto* paper = col->make<Panel>(NineStyle{});
    paper->style.flat = UI::PAPER;
    paper->style.content = Edges::all(18);
    // Keeps the panel at its own width instead of stretching it across the column.
    paper->h.fit = Fit::begin;
    auto* ink = paper->add(UI::text("Князь Владимир: «И в Киеве, и в лесу — всё к добру»", 27, UI::INK));
    ink->outline_px = 0;
    auto* wrapped = col->add(UI::text("Перенос по словам: у одиночных букв «в», «и», «к», «с» — неразрывный "
                                      "пробел, так что предлог не висит в конце строки, и в лес идём вместе.",
                                      27));
    wrapped->wrap = Wrap::word;
    wrapped->min_size.x = 600;
    wrapped->h.fit = Fit::begin;
    return save(root, col, 1200, "frames.png");
}

// ---- icons ------------------------------------------------------------------

bool Sheets::icons() {
    Root root;
    Column* col = page(root);
    std::vector<std::string> names;
    for (auto& f : plat::list_data("art/ui")) {
        // The length test comes first because size() − 4 would wrap round for shorter names; it
        // also drops a bare ".png". Frames are left out, having their own sheet.
        if (f.size() < 5 || f.compare(f.size() - 4, 4, ".png") != 0 || f.rfind("frame_", 0) == 0) continue;
        names.push_back(f.substr(0, f.size() - 4));
    }
    heading(col, "Значки art/ui: " + std::to_string(names.size()) + " (по 3 пикс. на пиксель, справа — 2/3)");
    if (names.empty()) notes.push_back("no icons in art/ui");
    auto* grid = col->make<Grid>(6, 12, 12);
    for (auto& n : names) {
        auto* cell = grid->make<Column>(3);
        cell->min_size.x = 180;
        auto* pics = cell->make<Row>(9);
        pics->pack = Pack::center;
        auto* big = pics->make<ImageBox>(UI::icon_path(n));
        big->stretch = Stretch::keep;  // at its own size: portraits are bigger than icons
        // Both pictures are aligned to the bottom, so the large and small versions stand on one
        // line.
        big->v.fit = Fit::end;
        // Two thirds of the usual 3 px per art pixel is 2, so a 14 px icon is 42 px wide on the
        // left and 28 here.
        auto* small = pics->add(UI::icon(n, 2.0 / 3.0));
        small->v.fit = Fit::end;
        plat::Texture t = small->current();
        if (t) {
            std::string dims = std::to_string(t.w()) + "×" + std::to_string(t.h());
            // Names containing "_big" or starting with "b_" may have any size. For the rest a
            // mismatch only adds a note, and the icon is still shown.
            bool odd = (t.w() != 14 || t.h() != 14) && n.find("_big") == std::string::npos && n.rfind("b_", 0) != 0;
            if (odd) notes.push_back("icon " + n + " is " + dims + ", not 14×14");
        }
        auto* l = caption(cell, n, 18, UI::TEXT);
        l->align = HAlign::center;
    }
    return save(root, col, 1200, "icons.png");
}

// ---- dusk -------------------------------------------------------------------

namespace {

// A daylight test picture on the art grid: sky, meadow, trees, river.
void paint_forest(Element& e, Canvas& c) {
    const Rect& r = e.rect();
    // Takes coordinates in art pixels from the element's corner and draws each as 3 screen pixels.
    auto px = [&](float x, float y, float w, float h, uint32_t rgb) {
        c.r.rect({r.x + x * 3, r.y + y * 3, w * 3, h * 3}, c.tint(Color::hex(rgb)));
    };
    // For the 720 × 480 panel this is 240 × 160 art pixels: sky down to 48, meadow to 128, river
    // to 160. Later rectangles cover earlier ones, so the order matters.
    const float W = r.w / 3, H = r.h / 3;
    px(0, 0, W, H * 0.3f, 0x9ad0f0);
    px(0, H * 0.3f, W, H * 0.5f, 0x5e6e34);
    px(0, H * 0.3f, W, 4, 0x4a5a2a);
    px(0, H * 0.8f, W, H * 0.2f, 0x2a5a7a);
    px(0, H * 0.8f, W, 3, 0x4a8ab0);
    for (int i = 0; i < 8; ++i) px(float(i * 31 + 7), H * 0.85f + float(i % 3) * 6, 9, 1, 0xd8eef8);
    const uint32_t leaves[] = {0x2f6b3a, 0x4f9a3e, 0x22503c, 0x7cc24e, 0x2f6b4e};
    for (int i = 0; i < 9; ++i) {
        float x = float(8 + i * 26), base = H * 0.62f + float((i * 7) % 5) * 6;
        px(x + 7, base - 22, 4, 24, 0x5a3a24);
        px(x + 8, base - 22, 1, 24, 0x7a5230);
        uint32_t leaf = leaves[i % 5];
        // The dark block is one art pixel larger on each side than the leaves drawn over it, which
        // leaves an outline.
        px(x, base - 44, 18, 24, 0x173a2e);
        px(x + 1, base - 43, 16, 22, leaf);
        px(x + 3, base - 41, 6, 4, 0xb8e06a);
    }
    for (int i = 0; i < 12; ++i) px(float(5 + i * 20), H * 0.72f, 6, 4, i % 2 ? 0xe8e4d4 : 0xc8603a);
    // A birch and a golden tree to see colour hold in the dark.
    px(W * 0.5f, H * 0.35f, 3, 30, 0xe8e4d4);
    px(W * 0.5f, H * 0.4f, 3, 1, 0x2a2422);
    px(W * 0.8f - 6, H * 0.38f, 15, 15, 0xf2cf4a);
    px(W * 0.8f - 3, H * 0.38f + 3, 6, 6, 0xfff0a8);
}

Element* dusk_panel(Column* col, double k, const std::string& title) {
    caption(col, title, 27, UI::TEXT);
    auto* pic = col->make<Element>();
    pic->min_size = {720, 480};
    pic->h.fit = Fit::begin;
    pic->clip = true;
    pic->on_paint(paint_forest);
    // At zero no overlay is created at all, so this panel shows the untouched picture for
    // comparison.
    if (k <= 0) return pic;
    // The function turns dusk strength into a tint: at 0.75 it gives red 0.565, green 0.595, blue
    // 0.775 and alpha 0.225.
    auto* d = pic->make<koren::Dusk>(3, [](double kk) {
        // The model's dusk tint: white to (0.42, 0.46, 0.7), alpha up to 0.3.
        return plat::Color{float(1 + (0.42 - 1) * kk), float(1 + (0.46 - 1) * kk), float(1 + (0.7 - 1) * kk),
                           float(0.3 * kk)};
    });
    // Both dusk panels get the same lights, so only the strength k differs between them.
    std::vector<koren::Dusk::Light> lights = {
        {360, 300, 168, 1.0f, 1.25f, 1.05f, 0.8f},   // Ilya: warm, a little brighter
        {120, 140, 60, 0.8f, 1.0f, 0.95f, 0.45f},    // a firefly
        {600, 200, 90, 0.9f, 1.4f, 0.6f, 0.3f},      // fire
        {580, 420, 72, 0.8f, 0.8f, 1.0f, 1.4f},      // glory blue-white
        {210, 400, 48, 0.7f, 0.6f, 1.3f, 0.6f},      // a green glint
        {470, 110, 36, 1.0f, 1.0f, 1.0f, 1.0f},      // small white
    };
    d->shine(k, lights, 0);
    return pic;
}

}  // namespace

bool Sheets::dusk() {
    Root root;
    Column* col = page(root);
    auto* h = heading(col, "Сумерки: день, k = 0,75 (первое урочище), k = 1 (последнее); огни разных цветов");
    h->wrap = Wrap::word;
    h->min_size.x = 720;
    dusk_panel(col, 0, "Без сумерек");
    dusk_panel(col, 0.75, "k = 0,75");
    dusk_panel(col, 1.0, "k = 1");
    // The width is the 720 px panel plus two margins of 24; changing either means changing this
    // number.
    return save(root, col, 768, "dusk.png");
}

}  // namespace gallery
