// The small words the dialogs put together (plural forms, rates, rewards,
// hints), and every text of every dialog drawn with letters the pixel font
// has.
#include "core/tables/bag.h"
#include "dialogs_fixture.h"

namespace {

using dialogs_test::Dialogs;
namespace dlg = koren::dialogs;

// The form goes by the last digit, except that numbers ending in 11 to 14 take the plural of many:
// 21 gives «день» and 22 «дня», but 11, 12 and 112 all give «дней». For adverts «раз» serves both
// 1 and 5, so only endings such as 2 and 4 change the word, and 0 has a sentence of its own.
TEST(Words, CountsTakeTheirRussianForms) {
    const struct {
        int n;
        const char *ads, *days, *plots;
    } cases[] = {
        {0, "На сегодня всё", "дней", "урочищ"},
        {1, "Ещё 1 раз сегодня", "день", "урочище"},
        {2, "Ещё 2 раза сегодня", "дня", "урочища"},
        {4, "Ещё 4 раза сегодня", "дня", "урочища"},
        {5, "Ещё 5 раз сегодня", "дней", "урочищ"},
        {11, "Ещё 11 раз сегодня", "дней", "урочищ"},
        {12, "Ещё 12 раз сегодня", "дней", "урочищ"},
        {13, "Ещё 13 раз сегодня", "дней", "урочищ"},
        {21, "Ещё 21 раз сегодня", "день", "урочище"},
        {22, "Ещё 22 раза сегодня", "дня", "урочища"},
        {112, "Ещё 112 раз сегодня", "дней", "урочищ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(dlg::_ads_left(c.n), c.ads);
        EXPECT_EQ(dlg::_days(c.n), c.days);
        EXPECT_EQ(dlg::_plots(c.n), c.plots);
    }
    // A count below zero reads as none left, with no negative number shown.
    EXPECT_EQ(dlg::_ads_left(-3), "На сегодня всё");
}

TEST(Words, RewardsRatesAndTimesReadAsThePlayerReadsThem) {
    // A fraction is dropped before the form is chosen: 1.7 chests read as one, «сундук», where
    // rounding to 2 would give «сундука». An icon with no word gives an empty text.
    const struct { const char* icon; double n; const char* word; } what[] = {
        {"brevno", 300, "брёвен"}, {"kopeyka", 5, "копеек"}, {"smekalka", 2, "смекалки"},
        {"sunduk", 1, "сундук"}, {"sunduk", 2, "сундука"}, {"sunduk", 1.7, "сундук"},
        {"kvas", 1, "бочка кваса"}, {"kvas", 3, "бочки кваса"}, {"chasy", 1, "ускорение"}, {"zoloto", 4, ""},
    };
    for (const auto& c : what) EXPECT_EQ(dlg::_what(c.icon, c.n), c.word) << c.icon << " " << c.n;

    // Precision falls as the rate grows: 0.061 keeps two decimals, 9.94 keeps one, 12 none. Zero
    // and negative rates give no text at all.
    const struct { double v; const char* text; } rates[] = {
        {0, ""}, {-2, ""}, {0.5, "+0,50/с"}, {0.061, "+0,06/с"}, {1.5, "+1,5/с"}, {9.94, "+9,9/с"},
        {12, "+12/с"}, {1234, "+1,23 тыс./с"},
    };
    for (const auto& c : rates) EXPECT_EQ(dlg::_rate(c.v), c.text) << c.v;

    // Minutes after an hour are padded to two digits, and whole hours drop them: 7500 s is 2 h and
    // 300 s, so «2 ч 05 мин».
    const struct { double s; const char* text; } times[] = {
        {20, "20 с"}, {900, "15 мин"}, {3600, "1 ч"}, {7500, "2 ч 05 мин"}, {14400, "4 ч"},
    };
    for (const auto& c : times) EXPECT_EQ(dlg::_clock_short(c.s), c.text) << c.s;

    // Cyrillic letters take two bytes in UTF-8, and Ё lies outside the А–Я range, so it has its
    // own row. Empty text and a leading digit must come back unchanged.
    const struct { const char* in; const char* out; } lower[] = {
        {"Найми дятлов", "найми дятлов"}, {"Ускорение на 1 ч", "ускорение на 1 ч"}, {"Ёлка", "ёлка"},
        {"Сундук", "сундук"}, {"Abc", "abc"}, {"", ""}, {"1 ч", "1 ч"},
    };
    for (const auto& c : lower) EXPECT_EQ(dlg::_lower_first(c.in), c.out);

    // A new row in ITEMS without a hint fails here; an unknown key gives an empty hint.
    for (const koren::ItemRow& r : koren::ITEMS) EXPECT_FALSE(dlg::_item_hint(r.key).empty()) << r.key;
    EXPECT_EQ(dlg::_item_hint("nichego"), "");
}

// Every letter of every dialog is in the interface font.
TEST(Words, EveryDialogIsDrawnWithLettersOfOurFont) {
    Dialogs w;
    w.g.logs = 1e6;
    w.g.add_item("sunduk");
    w.g.add_item("uskor_60", 2);
    w.g.daily_roll();
    w.g.dikoviny = {"skatert", "pero"};
    ASSERT_TRUE(w.g.start_build("Торг"));
    koren::OfflineReport away{9000, 400, 30, 5, 2, {{"Мёд", 3}}, true};
    koren::DailyGift gift{3, 3, {{"sunduk", 2}, {"kvas", 1}}, "sapogi"};
    // The lambdas hold w, away and gift by reference and run only in the loop below, so each
    // dialog opens after the one before is closed.
    const struct {
        const char* name;
        std::function<void()> open;
    } dialogs[] = {
        {"bag", [&] { dlg::open_bag(*w.s); }},
        {"shop", [&] { dlg::open_bag(*w.s, "shop"); }},
        {"ads", [&] { dlg::open_bag(*w.s, "ads"); }},
        {"item", [&] { dlg::open_item(*w.s, "sunduk"); }},
        {"speedup", [&] { dlg::open_speedup(*w.s, "Торг"); }},
        {"stocks", [&] { dlg::open_stocks(*w.s); }},
        {"book", [&] { dlg::open_letopis(*w.s, "arc"); }},
        {"day", [&] { dlg::open_letopis(*w.s, "day"); }},
        {"arcs", [&] { dlg::open_arc_stories(*w.s); }},
        {"gift", [&] { dlg::_daily(*w.s, gift); }},
        {"curiosities", [&] { dlg::open_dikoviny(*w.s); }},
        {"settings", [&] { dlg::open_settings(*w.s); }},
        {"reset", [&] { dlg::ask_reset(*w.s); }},
        {"winter info", [&] { dlg::_winter_info(*w.s); }},
        {"winter", [&] { dlg::ask_winter(*w.s); }},
        {"away", [&] { dlg::_offline_popup(*w.s, away); }},
        {"load error", [&] {
             // The error is raised while another popup is open; after one close, a popup must
             // still be up for the loop's check.
             w.s->_popup("x", {}, {});
             dlg::_load_error(*w.s, "Сохранение не загрузилось: файл повреждён или оборван. Он сохранён под "
                                    "именем «koren.json.broken-1». Начата новая игра.");
             w.s->close_popup();
         }},
    };
    const ui::PixelFont& font = *ui::UI::font();
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        d.open();
        w.frame();
        // Without this stop, a dialog that failed to open could pass the letter check with nothing
        // of its own drawn.
        ASSERT_NE(w.popup(), "");
        std::string missing;
        // Decoded first, since the font is asked about whole characters, not bytes. Spaces,
        // no-break spaces and line breaks are skipped, and gathering the rest lets one failure
        // list every missing letter.
        for (char32_t c : ui::utf8_decode(w.texts()))
            if (c != ' ' && c != 0xA0 && c != '\n' && !font.has(c)) missing += ui::utf8_encode(std::u32string(1, c));
        EXPECT_EQ(missing, "");
        w.s->close_popup();
    }
}

}  // namespace
