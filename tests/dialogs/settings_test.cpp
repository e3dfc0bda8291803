// The settings and the saves, pressed as a player would: a fresh start
// needs its confirmation and keeps the game it replaces, a save that could
// not be loaded is the first thing shown, the save travels as text through
// the clipboard and back, a bad text changes nothing and says why, and the
// volumes reach the sound manager.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/tables/save.h"
#include "dialogs_fixture.h"

namespace {

using dialogs_test::Dialogs;
namespace dlg = koren::dialogs;
namespace fs = std::filesystem;

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Settings, AFreshStartNeedsItsConfirmationAndKeepsTheOldGame) {
    Dialogs w;
    w.g.logs = 4321;
    w.g.lvl["Торг"] = 2;
    w.g.intro_seen = true;
    ASSERT_TRUE(w.press("settings"));
    EXPECT_EQ(w.popup(), "Настройки");
    ASSERT_TRUE(w.press("settings_reset"));
    EXPECT_EQ(w.popup(), "ask_reset");
    EXPECT_TRUE(w.shows("Вернуть нельзя."));
    EXPECT_TRUE(w.shows("test_shell.json.prev"));
    // "Отмена" only closes.
    ASSERT_TRUE(w.press("popup_button_1"));
    w.run(0.2);
    EXPECT_EQ(w.popup(), "");
    EXPECT_DOUBLE_EQ(w.g.logs, 4321);
    EXPECT_EQ(w.host->starts, 1);
    // Closing the settings or pressing beside the question changes nothing either.
    w.s->hooks.open_settings();
    ASSERT_TRUE(w.press("settings_reset"));
    w.tap(5, 640);  // the dimmed cover
    w.run(0.2);
    EXPECT_EQ(w.popup(), "ask_reset");
    EXPECT_DOUBLE_EQ(w.g.logs, 4321);
    // "Стереть" starts afresh in a new shell; the old game is kept aside.
    ASSERT_TRUE(w.press("popup_button_0"));
    w.run(0.2);
    EXPECT_EQ(w.host->starts, 2);
    EXPECT_DOUBLE_EQ(w.g.logs, 0);
    EXPECT_EQ(w.g.lvl["Торг"], 0);
    const fs::path prev = w.dir / "test_shell.json.prev";
    ASSERT_TRUE(fs::exists(prev));
    EXPECT_NE(read(prev).find("\"logs\":4321"), std::string::npos);
    // Later saves turn the backup over; the kept game stays.
    w.g.save_game();
    w.g.save_game();
    EXPECT_NE(read(prev).find("\"logs\":4321"), std::string::npos);
}

// A fresh start whose copy of the old game cannot be written erases nothing.
TEST(Settings, AFreshStartThatCannotKeepTheOldGameErasesNothing) {
    Dialogs w;
    w.g.logs = 4321;
    w.g.lvl["Торг"] = 2;
    // Where the kept game would go stands a folder with something in it.
    fs::create_directories(w.dir / "test_shell.json.prev" / "x");
    w.s->hooks.open_settings();
    ASSERT_TRUE(w.press("settings_reset"));
    ASSERT_TRUE(w.press("popup_button_0"));  // "Стереть"
    w.run(0.2);
    EXPECT_EQ(w.host->starts, 1);
    EXPECT_DOUBLE_EQ(w.g.logs, 4321);
    EXPECT_EQ(w.g.lvl["Торг"], 2);
    EXPECT_EQ(w.popup(), "reset_refused");
    EXPECT_TRUE(w.shows("Нынешнюю игру не удалось сберечь в папке игры, поэтому новая не начата."));
    // The save on disk is still the old game.
    EXPECT_NE(read(w.dir / "test_shell.json").find("\"logs\":4321"), std::string::npos);
    ASSERT_TRUE(w.press("popup_button_0"));  // "Назад"
    EXPECT_EQ(w.popup(), "Настройки");
}

TEST(Settings, ABrokenSaveIsShownBeforeAnythingElse) {
    Dialogs w(shell_test::Opts{.start = false});
    {
        std::ofstream bad(w.dir / "test_shell.json");
        bad << "{\"v\": 2, \"logs\": 12";  // cut off mid-write
    }
    w.g.load_game();
    ASSERT_FALSE(w.g.load_error.empty());
    bool other = false;
    w.wire();
    // Something else queued at start waits behind it.
    w.s->_queue([&] { other = true; });
    w.frame();
    EXPECT_EQ(w.popup(), "load_error");
    EXPECT_FALSE(other);
    EXPECT_TRUE(w.shows(w.g.load_error));
    EXPECT_TRUE(w.shows("test_shell.json.broken-"));
    EXPECT_TRUE(w.shows(w.dir.string()));
    ASSERT_TRUE(w.press("popup_button_0"));
    w.frame();
    EXPECT_TRUE(other);
}

TEST(Settings, AtAPlayersStartTheNoticeWaitsForTheStudiosMarkThenCoversTheTitle) {
    Dialogs w(shell_test::Opts{.save = "koren", .start = false});
    w.g.load_error = "Сохранение не загрузилось: файл повреждён или оборван. Начата новая игра.";
    w.wire();
    ASSERT_TRUE(w.s->title_box);
    ASSERT_TRUE(w.s->splash) << "the studio's mark comes first";
    EXPECT_EQ(w.popup(), "");
    w.run(3);
    EXPECT_FALSE(w.s->splash);
    EXPECT_EQ(w.popup(), "load_error");
    EXPECT_TRUE(w.s->title_box);
    EXPECT_FALSE(w.find("load_error_folder")) << "no file was kept, so no folder to look in";
}

TEST(Settings, TheSaveGoesOutAsTextAndComesBack) {
    Dialogs w;
    w.g.logs = 777;
    w.g.lvl["Пашня"] = 3;
    w.g.add_item("kvas", 2);
    w.g.intro_seen = true;
    w.s->hooks.open_settings();
    ASSERT_TRUE(w.press("settings_export"));
    ASSERT_EQ(w.clip.rfind(koren::EXPORT_MARK, 0), 0u);
    EXPECT_TRUE(w.toasted("Сохранение скопировано. Вставь его в игру на другом устройстве"));
    const std::string carried = w.clip;

    // The game moves on; the carried text brings it back after a question.
    w.g.logs = 5;
    w.g.lvl["Пашня"] = 0;
    w.g.save_game();
    w.s->hooks.open_settings();
    ASSERT_TRUE(w.press("settings_import"));
    EXPECT_EQ(w.popup(), "ask_import");
    EXPECT_TRUE(w.shows("test_shell.json.prev"));
    ASSERT_TRUE(w.press("popup_button_1"));  // "Отмена"
    EXPECT_DOUBLE_EQ(w.g.logs, 5);
    w.s->hooks.open_settings();
    ASSERT_TRUE(w.press("settings_import"));
    ASSERT_TRUE(w.press("popup_button_0"));  // "Загрузить"
    w.run(0.2);
    EXPECT_EQ(w.host->starts, 2);
    EXPECT_DOUBLE_EQ(w.g.logs, 777);
    EXPECT_EQ(w.g.lvl["Пашня"], 3);
    EXPECT_EQ(w.g.bag["kvas"], 2);
    // The game it replaced is kept.
    EXPECT_NE(read(w.dir / "test_shell.json.prev").find("\"logs\":5"), std::string::npos);
}

// A save that cannot be written now leaves an older file: that is not
// handed out as the game, and the player is told.
TEST(Settings, AnExportWhenTheSaveCannotBeWrittenIsRefused) {
    Dialogs w;
    w.g.logs = 111;
    w.g.save_game();
    w.g.logs = 222;
    w.run(1);
    // Where the save is written first stands a folder with something in it.
    fs::create_directories(w.dir / "test_shell.json.tmp" / "x");
    w.clip = "прежнее";
    w.s->hooks.open_settings();
    ASSERT_TRUE(w.press("settings_export"));
    EXPECT_EQ(w.clip, "прежнее");
    EXPECT_TRUE(w.toasted("Сохранение не прочиталось: проверь место на диске"));
    // Once the save can be written, the export is the game as it stands.
    fs::remove_all(w.dir / "test_shell.json.tmp");
    w.s->hooks.open_settings();
    ASSERT_TRUE(w.press("settings_export"));
    ASSERT_EQ(w.clip.rfind(koren::EXPORT_MARK, 0), 0u);
    w.g.logs = 0;
    ASSERT_EQ(w.g.import_save(w.clip), "");
    EXPECT_DOUBLE_EQ(w.g.logs, 222);
}

TEST(Settings, ABadTextChangesNothingAndSaysWhy) {
    Dialogs w;
    w.g.logs = 99;
    w.g.save_game();
    const std::string file = read(w.dir / "test_shell.json");
    const std::string good = w.g.export_save();
    ASSERT_FALSE(good.empty());
    const struct {
        const char* name;
        std::string text;
        const char* why;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2 + 1), "текст сохранения оборван"},
        {"garbage", "Жили-были дед да баба", "это не сохранение «Чернокорня»"},
        {"oversized", std::string(koren::EXPORT_MAX + 10, 'A'), "текст слишком длинный для сохранения"},
        {"empty", "", "текст пуст"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.clip = c.text;
        w.s->hooks.open_settings();
        ASSERT_TRUE(w.press("settings_import"));
        EXPECT_EQ(w.popup(), "import_refused");
        EXPECT_TRUE(w.shows(std::string("Не загрузилось: ") + c.why + "."));
        EXPECT_TRUE(w.shows("Игра осталась прежней."));
        EXPECT_DOUBLE_EQ(w.g.logs, 99);
        EXPECT_EQ(w.host->starts, 1);
        EXPECT_EQ(read(w.dir / "test_shell.json"), file);
        // "Назад" is the settings again.
        ASSERT_TRUE(w.press("popup_button_0"));
        EXPECT_EQ(w.popup(), "Настройки");
    }
}

TEST(Settings, TheVolumesReachTheSoundAndTheEffectsSliderPlaysASample) {
    Dialogs w;
    w.ear->music = 0.5;
    w.ear->sfx = 0.8;
    w.s->hooks.open_settings();
    w.frame(0);
    auto* music = dynamic_cast<ui::Slider*>(w.find("volume_music"));
    auto* sfx = dynamic_cast<ui::Slider*>(w.find("volume_sfx"));
    ASSERT_TRUE(music && sfx);
    EXPECT_DOUBLE_EQ(music->value, 50);
    EXPECT_DOUBLE_EQ(sfx->value, 80);
    // A finger at the start of each track: both go to zero.
    const auto at = [](ui::Slider* s, double share) {
        const plat::Rect r = s->rect();
        return plat::Vec2{float(r.x + r.w * share), r.y + r.h / 2};
    };
    auto left = at(music, 0.0);
    w.tap(left.x, left.y);
    ASSERT_FALSE(w.ear->music_set.empty());
    EXPECT_DOUBLE_EQ(w.ear->music_set.back(), 0);
    const size_t taps = w.ear->plays.size();
    auto mid = at(sfx, 0.5);
    w.tap(mid.x, mid.y);
    ASSERT_FALSE(w.ear->sfx_set.empty());
    const double v = w.ear->sfx_set.back();
    EXPECT_GT(v, 0.3);
    EXPECT_LT(v, 0.7);
    EXPECT_DOUBLE_EQ(std::fmod(v * 100, 5), 0) << "steps of 5";
    ASSERT_GT(w.ear->plays.size(), taps);
    EXPECT_EQ(w.ear->plays.back().id, "tap");
    EXPECT_DOUBLE_EQ(w.ear->plays.back().db, -4);
    EXPECT_DOUBLE_EQ(w.ear->plays.back().gap, 0.15);
    // At zero the sample is silent too.
    auto zero = at(sfx, 0.0);
    const size_t before = w.ear->plays.size();
    w.tap(zero.x, zero.y);
    EXPECT_DOUBLE_EQ(w.ear->sfx_set.back(), 0);
    EXPECT_EQ(w.ear->plays.size(), before);
}

TEST(Settings, TheNoteHasTheBuildVersionWhenItIsKnown) {
    const struct {
        const char* version;
        size_t lines;
    } cases[] = {{"", 1}, {"20261230-1110", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        Dialogs w(shell_test::Opts{.start = false});
        const std::string v = c.version;
        w.host->env.version = [v] { return v; };
        w.wire();
        w.s->hooks.open_settings();
        w.frame();
        auto* note = dynamic_cast<ui::Label*>(w.find("settings_note"));
        ASSERT_TRUE(note);
        EXPECT_EQ(note->lines().size(), c.lines);
        if (c.lines == 2) EXPECT_TRUE(w.shows("Сборка 20261230-1110"));
    }
}

TEST(Settings, TheTaleIsToldAgain) {
    Dialogs w;
    w.s->hooks.open_settings();
    ASSERT_TRUE(w.press("settings_tale"));
    EXPECT_EQ(w.popup(), "");
    ASSERT_TRUE(w.s->comic);
    EXPECT_EQ(w.s->comic->panels.size(), koren::intro_panels().size());
}

}  // namespace
