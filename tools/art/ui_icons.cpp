// ui_icons.cpp — every interface icon and portrait (art/ui/NAME.png).
//
// The pictures are drawn by hand as text grids under art-src/ui/ (see
// ui_sprites.h for the format) in the colours of art-src/ui/legend.txt.
// This file reads them, centres and outlines each one, and checks the
// result against the table below: the names the interface asks for.
// Icons are 14 × 14 art px (42 × 42 on screen); the portraits "*_big"
// (32 × 32) are listed here too but drawn by ui_portraits.cpp.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "palette.h"
#include "ui_sprites.h"

namespace art::ui {

// Turns text grids into PNG files in one pass and reports what is wrong or absent. The registered
// step at the end drives it: read_legend gives the colour map, read_sprites splits each file into
// named grids, render turns one grid into a finished canvas, and the step saves it under the
// sprite's name. The helpers fill err and hand back false or an empty canvas, and the step prints
// the message. The set of names made so far catches duplicates and is compared with the table at
// the end, so that check must come after every file has been read.
struct IconRow { const char* name; const char* what; };

// Every picture the interface names, and what it shows.
inline constexpr IconRow ICONS[] = {
    // name              what it shows
    // ---- stocks and resources ----
    {"brevno",          "a log, its cut end with rings toward the viewer"},
    {"kopeyka",         "a gold kopeck with a raised rim"},
    {"smekalka",        "a wise owl's face, big amber eyes"},
    {"slava",           "a radiant star of glory, gold in a blue-white glow"},
    {"kamen",           "a grey boulder with lit facets"},
    {"zerno",           "an ear of ripe grain"},
    {"zhelezo",         "two bars of bluish iron"},
    {"myod",            "a clay pot brimming with honey"},
    {"meha",            "a stretched fur pelt"},
    {"zoloto",          "a stack of gold ingots"},
    {"samocvet",        "a cut violet gem"},
    // ---- tabs, bars, buttons, notices ----
    {"topor",           "Ilya's axe: broad iron blade on a wooden haft"},
    {"derevnya",        "a log izba with a red roof and a lit window"},
    {"drevo",           "the tree of skills: a lubok tree with fruit of the four branch colours"},
    {"druzhina",        "a red almond shield with a gold boss"},
    {"kotomka",         "a linen sack tied with a cord"},
    {"zima",            "a snowflake"},
    {"nastroyki",       "an iron cogwheel"},
    {"galka",           "a green check mark"},
    {"zamok",           "an iron padlock with a gold keyhole"},
    {"molot",           "a carpenter's hammer"},
    {"vverh",           "a green arrow pointing up"},
    {"letopis",         "the chronicle: a closed red book with gold clasps"},
    {"kniga",           "an open book of tales"},
    {"karta",           "a parchment map with a red road"},
    {"svetlyachok",     "a glowing firefly"},
    {"silushka",        "a hero's pointed helmet"},
    {"sila",            "a gold bolt of strength"},
    {"kvas",            "a kvass barrel with iron hoops"},
    {"chasy",           "an hourglass"},
    {"sunduk",          "a wooden chest bound in iron with a gold lock"},
    {"derevo",          "a leafy tree"},
    {"pero",            "a firebird's feather"},
    {"krest",           "a red cross mark (what will be lost)"},
    {"plus",            "a green plus (the day page's offer of a new task)"},
    // ---- forest gifts ----
    {"zemlyanika",      "wild strawberries on a leaf"},
    {"chernika",        "bilberries on a sprig"},
    {"malina",          "a raspberry with leaves"},
    {"grib",            "a cep mushroom"},
    // ---- skill tree ----
    {"dyatel",          "a woodpecker's head with a red cap"},
    {"gusli",           "the wing-shaped gusli with strings"},
    {"glaz",            "a keen eye"},
    {"bobr",            "a beaver's face with big front teeth"},
    {"shater",          "a striped fair tent with a pennant"},
    {"drova",           "a stack of split firewood"},
    {"kolun",           "a heavy splitting maul"},
    {"znamya",          "a red banner on a spear"},
    {"schety",          "a wooden abacus"},
    {"koshel",          "a leather purse with a gold coin"},
    {"pila",            "a two-handed saw"},
    {"rog",             "a horn bound in gold"},
    {"rubanok",         "a wood plane"},
    {"zhernov",         "a millstone"},
    {"sekira",          "a bearded battle axe"},
    {"kubok",           "a gold goblet"},
    {"kirka",           "a pickaxe"},
    {"lavka",           "a market stall under an awning"},
    {"chertezh",        "a builder's drawing with a set square"},
    {"ulei",            "a straw beehive with a bee"},
    {"nakovalnya",      "an anvil"},
    {"sobol",           "a sable"},
    {"dolota",          "two crossed chisels"},
    {"sapogi",          "red leather boots"},
    {"vyazanka",        "a bundle of sticks tied with rope"},
    {"rukavitsy",       "a pair of patterned mittens"},
    {"podkova",         "a horseshoe"},
    {"volokusha",       "a drag sledge loaded with logs"},
    // ---- curiosities ----
    {"d_skatert",       "the self-laying tablecloth with a loaf and a bowl"},
    {"d_pero",          "the firebird's feather, glowing"},
    {"d_sapogi",        "the seven-league boots, winged"},
    {"d_klubok",        "the magic ball of yarn with its thread"},
    {"d_kolco",         "the magic ring with a stone"},
    {"d_yabloki",       "the apples of youth"},
    {"d_voda",          "the flasks of living and dead water"},
    {"d_gusli",         "Sadko's gusli over a wave"},
    {"d_mech",          "the sword-kladenets"},
    // ---- beauties (event strip, buttons) ----
    {"b_lyagushka",     "the frog princess: a frog in a gold crown"},
    {"b_vasilisa",      "Vasilisa the Wise in a blue kokoshnik"},
    {"b_marya",         "Marya the craftswoman in a red headscarf"},
    {"b_zabava",        "Zabava, fair-haired, in a pearl kokoshnik"},
    {"b_lebed",         "the swan princess: a white swan in a crown"},
    {"b_snegurochka",   "the Snow Maiden in a white fur hat"},
    {"b_nesmeyana",     "the unsmiling princess with a tear"},
    {"b_hozyaika",      "the Mistress of the Copper Mountain in malachite"},
    {"b_morevna",       "Marya Morevna in a warrior's crown"},
    {"b_elena",         "Elena the Fair with golden hair and crown"},
    // ---- portraits ----
    {"b_lyagushka_big",   "the frog princess"},
    {"b_vasilisa_big",    "Vasilisa the Wise"},
    {"b_marya_big",       "Marya the craftswoman"},
    {"b_zabava_big",      "Zabava Putyatichna"},
    {"b_lebed_big",       "the swan princess"},
    {"b_snegurochka_big", "the Snow Maiden"},
    {"b_nesmeyana_big",   "the unsmiling princess"},
    {"b_hozyaika_big",    "the Mistress of the Copper Mountain"},
    {"b_morevna_big",     "Marya Morevna"},
    {"b_elena_big",       "Elena the Fair"},
    {"knyaz_big",         "Prince Vladimir: fur-trimmed crown, grey beard"},
    {"koshchei_big",      "Koschei: gaunt green-grey face, iron crown"},
    {"p_ilya_big",        "Ilya Muromets: pointed helmet, broad brown beard"},
    {"p_alesha_big",      "Alyosha Popovich: young, fair curls, a cap"},
    {"p_volkh_big",       "Volkh Vseslavich in a wolf-skin hood"},
    {"p_dobrynya_big",    "Dobrynya Nikitich: dark beard, plumed helmet"},
    {"p_nastasya_big",    "Nastasya Mikulishna: helmet and a fair braid"},
    {"p_svyatogor_big",   "Svyatogor: a giant with a grey beard and a great helmet"},
    {"p_solovey_big",     "Solovey the robber: wild black hair, whistling"},
};

// A file that cannot be opened comes back as an empty string, just like an empty file. Binary mode
// keeps any '\r', so the readers below strip it themselves.
static std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// An all-blank string has no first character to keep and gives "". Otherwise both ends are
// inclusive, hence the + 1: "  ab\r" has a = 2 and b = 3, so two characters are kept.
static std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Adds to out and does not clear it, so a key already in the map counts as a duplicate. On failure
// out still holds the entries read before the bad line. Anything after the colour on a line is
// ignored.
bool read_legend(const std::string& text, std::map<char, RGBA>& out, std::string& err) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines and comments are skipped, so the number in a message matches
        // the line in an editor.
        ++n;
        line = trim(line);
        // This also means '#' can never be a colour key.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string key, col;
        ls >> key >> col;
        // Checked before hex() is called, so that only six plain hex digits, with no leading '#',
        // ever reach it.
        bool hexok = col.size() == 6 && col.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
        // A key is a single byte because grids are looked up char by char; a non-ASCII letter in
        // UTF-8 is longer and is refused. The dot is reserved for transparent pixels.
        if (key.size() != 1 || !hexok || key == "." ) {
            err = "legend line " + std::to_string(n) + ": expected a key and a colour";
            return false;
        }
        if (out.count(key[0])) {
            err = "legend line " + std::to_string(n) + ": key '" + key + "' given twice";
            return false;
        }
        out[key[0]] = hex(col);
    }
    return true;
}

// Appends one Sprite per "== name [size]" header and gives it the rows that follow, up to the next
// header. It does not look at colours; render does that. On failure the sprites read so far stay
// in out.
bool read_sprites(const std::string& text, std::vector<Sprite>& out, std::string& err) {
    std::istringstream in(text);
    std::string raw;
    int n = 0;
    Sprite* cur = nullptr;
    while (std::getline(in, raw)) {
        ++n;
        std::string line = trim(raw);
        // Tested on the trimmed line, so an indented header still counts, and no picture row may
        // begin with "==".
        if (line.rfind("==", 0) == 0) {
            std::istringstream ls(line.substr(2));
            Sprite s;
            ls >> s.name;
            std::string size;
            // Without a size the Sprite keeps its default. Text that stoi cannot convert becomes
            // -1, which the range check below turns into the ordinary header error.
            if (ls >> size) {
                try { s.size = std::stoi(size); } catch (...) { s.size = -1; }
            }
            // Three is the least that works: render keeps one pixel on each side for the outline,
            // which leaves a single pixel for the drawing.
            if (s.name.empty() || s.size < 3 || s.size > 64) {
                err = "line " + std::to_string(n) + ": bad sprite header";
                return false;
            }
            s.line = n;
            out.push_back(s);
            // push_back may move the vector's storage, so the pointer is taken again after every
            // push; an older one could dangle.
            cur = &out.back();
            continue;
        }
        // A blank line adds no row, so an empty row inside a picture needs at least one dot. A row
        // whose first visible character is '#' is taken for a comment.
        if (line.empty() || line[0] == '#') continue;
        if (!cur) {
            err = "line " + std::to_string(n) + ": rows before any '== name'";
            return false;
        }
        // Rows keep their inner spaces (transparent) but not trailing ones.
        std::string row = raw;
        while (!row.empty() && (row.back() == '\r' || row.back() == ' ')) row.pop_back();
        cur->rows.push_back(row);
    }
    return true;
}

// Returns a square canvas of s.size, or an empty one with err set. Callers tell the two apart by
// the width.
Canvas render(const Sprite& s, const std::map<char, RGBA>& legend, std::string& err) {
    std::map<char, RGBA> keys = legend;
    // Unknown keys are caught before the grid is built, so a typing slip is reported with its
    // character.
    for (auto& r : s.rows)
        for (char ch : r)
            if (ch != '.' && ch != ' ' && !keys.count(ch)) {
                err = s.name + ": unknown colour key '" + std::string(1, ch) + "'";
                return {};
            }
    Canvas g = from_grid(s.rows, keys);
    auto [bx, by, bw, bh] = g.bounds();
    // A zero width means that the grid has no opaque pixel, for example when it holds only dots.
    if (bw == 0) {
        err = s.name + ": empty";
        return {};
    }
    // The limit is on the opaque box, not on the grid as typed, so transparent borders cost
    // nothing. At size 14 the drawing may be at most 12 × 12.
    if (bw > s.size - 2 || bh > s.size - 2) {
        err = s.name + ": " + std::to_string(bw) + "×" + std::to_string(bh) + " does not fit in " +
              std::to_string(s.size) + " with its outline";
        return {};
    }
    // The fit check leaves at least two spare pixels each way, so both offsets are at least 1. For
    // size 14 and a box of 9 × 12 they are (14 - 9) / 2 = 2 and (14 - 12) / 2 = 1, with 2 free
    // columns on the left and 3 on the right.
    Canvas c(s.size, s.size);
    // Centred by the opaque box; an odd remainder goes to the right and
    // the bottom, so the light side keeps its margin.
    c.blit(g.crop(bx, by, bw, bh), (s.size - bw) / 2, (s.size - bh) / 2);
    // Has to follow the blit, since the outline is drawn around pixels already on the canvas.
    c.outline(pal::OUT);
    return c;
}

}  // namespace art::ui

// Only a bad legend ends the step at once, as nothing can be coloured without it. Later errors
// clear ok and the loop goes on, so one run can report many of them.
static art::Register reg("ui_icons", [](const art::Ctx& c) {
    using namespace art::ui;
    std::string err;
    std::map<char, art::RGBA> legend;
    if (!read_legend(slurp(c.src + "/ui/legend.txt"), legend, err)) {
        std::fprintf(stderr, "ui_icons: %s\n", err.c_str());
        return false;
    }
    std::vector<std::string> files;
    std::error_code ec;
    // With an error code, a folder that cannot be opened gives an empty walk instead of an
    // exception; the table check then reports the icons as not drawn. Subfolders are searched too,
    // and a legend.txt in any of them is skipped.
    for (auto& e : std::filesystem::recursive_directory_iterator(c.src + "/ui", ec))
        if (e.path().extension() == ".txt" && e.path().filename() != "legend.txt") files.push_back(e.path().string());
    // Directory order is unspecified. Sorting fixes which of two sprites with the same name is
    // kept, and the order of messages.
    std::sort(files.begin(), files.end());
    std::set<std::string> made;
    bool ok = true;
    for (auto& f : files) {
        std::vector<Sprite> sprites;
        // One bad line drops the whole file, even the sprites before it, so their names may also
        // show up below as not drawn.
        if (!read_sprites(slurp(f), sprites, err)) {
            std::fprintf(stderr, "ui_icons: %s: %s\n", f.c_str(), err.c_str());
            ok = false;
            continue;
        }
        for (auto& s : sprites) {
            // Names are unique across all files, because each one becomes a file name. The first
            // sprite rendered wins; one that failed to render is not in the set and does not block
            // a later one.
            if (made.count(s.name)) {
                std::fprintf(stderr, "ui_icons: %s: line %d: %s drawn twice\n", f.c_str(), s.line, s.name.c_str());
                ok = false;
                continue;
            }
            art::Canvas img = render(s, legend, err);
            if (!img.w()) {
                std::fprintf(stderr, "ui_icons: %s: line %d: %s\n", f.c_str(), s.line, err.c_str());
                ok = false;
                continue;
            }
            // The save stands on the left of && so that it still runs after an earlier failure;
            // the other way round, the first error would stop all later pictures from being
            // written.
            ok = img.save_png(c.out + "/art/ui/" + s.name + ".png") && ok;
            // Added even when saving failed, so that a write error is not reported a second time
            // as a missing drawing.
            made.insert(s.name);
        }
    }
    // A picture the interface asks for but nobody drew stops the build:
    // in the game it would only be an empty box, easy to miss on a screen
    // nobody happened to open.
    for (auto& row : ICONS) {
        std::string n = row.name;
        // The length test keeps the unsigned subtraction from wrapping on short names. For
        // "knyaz_big", 9 characters long, the comparison starts at 5 and matches.
        bool portrait = n.size() > 4 && n.compare(n.size() - 4, 4, "_big") == 0;  // ui_portraits.cpp
        // The check runs one way: a sprite that is drawn but not in the table is still saved,
        // without a message.
        if (!portrait && !made.count(n)) {
            std::fprintf(stderr, "ui_icons: %s is named but not drawn (%s)\n", row.name, row.what);
            ok = false;
        }
    }
    return ok;
});
