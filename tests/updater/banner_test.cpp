// The restart banner as the player meets it: nothing until an update is
// installed, then «Скачана новая версия игры» on top of everything, and a
// press that saves and restarts — once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/game.h"
#include "platform/files.h"
#include "shell/update_banner.h"
#include "ui/ui.h"

namespace {

namespace fs = std::filesystem;
using ui::UI;

std::string rgba(ui::Color c) {
    return std::to_string(int(c.r * 255 + 0.5f)) + "," + std::to_string(int(c.g * 255 + 0.5f)) + "," +
           std::to_string(int(c.b * 255 + 0.5f)) + "," + std::to_string(int(c.a * 255 + 0.5f));
}

class BannerTest : public testing::Test {
protected:
    fs::path dir;
    koren::Game g;
    ui::Root root;
    bool ready = false;
    int restarts = 0;
    koren::UpdateBanner* banner = nullptr;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("koren_upd_banner_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(plat::files_init("test_updater", KOREN_DATA_DIR));
        UI::pixel_fonts(nullptr);
        g.user_dir = dir.string();
        g.unix_clock = [] { return 1.8e9; };
        g.tz_minutes = [] { return 180; };
        g.start({"--fresh", "--save=test_banner"});
        root.set_canvas(720, 1280);
        banner = root.make<koren::UpdateBanner>([this] { return ready; }, &g, [this] { ++restarts; });
    }
    void TearDown() override {
        root.clear_children();
        plat::files_quit();
        fs::remove_all(dir);
    }
    void frame() { root.frame(1.0 / 60); }
    bool tap(float x, float y) {
        bool used = root.touch({plat::TouchKind::Down, 0, x, y});
        used = root.touch({plat::TouchKind::Up, 0, x, y}) || used;
        frame();
        return used;
    }
    fs::path save_file() const { return dir / "test_banner.json"; }
};

TEST_F(BannerTest, HiddenUntilAnUpdateIsInstalledThenLaidOutOnTop) {
    frame();
    EXPECT_FALSE(banner->shown());
    EXPECT_FALSE(tap(360, 150));  // nothing there yet: the game gets the touch

    ready = true;
    frame();
    ASSERT_TRUE(banner->shown());
    const ui::Rect r = banner->panel()->rect();
    EXPECT_EQ(r.x, 30);
    EXPECT_EQ(r.y, 90);
    EXPECT_EQ(r.w, 660);

    // Three rows, 6 pixels apart: the news, the promise and the button.
    ui::Element* col = banner->panel()->child(0);
    ASSERT_EQ(col->child_count(), 3u);
    auto* title = dynamic_cast<ui::Label*>(col->child(0));
    auto* note = dynamic_cast<ui::Label*>(col->child(1));
    auto* button = dynamic_cast<ui::Button*>(col->child(2));
    ASSERT_TRUE(title && note && button);
    EXPECT_EQ(title->text, "Скачана новая версия игры");
    EXPECT_EQ(title->size, UI::fs(24));
    EXPECT_EQ(rgba(title->color), rgba(UI::GOLD_T));
    EXPECT_EQ(title->align, ui::HAlign::center);
    EXPECT_EQ(note->text, "Игра перезапустится, прогресс сохранится");
    EXPECT_EQ(note->size, UI::fs(18));
    EXPECT_EQ(rgba(note->color), rgba(UI::DIM));
    EXPECT_EQ(note->align, ui::HAlign::center);
    EXPECT_EQ(button->text, "Перезапустить");
    EXPECT_EQ(button->rect().h, 66);
    EXPECT_EQ(note->rect().y - (title->rect().y + title->rect().h), 6);
    EXPECT_EQ(button->rect().y - (note->rect().y + note->rect().h), 6);
    // Centred on the panel, on the 3-pixel grid.
    EXPECT_EQ(int(button->rect().x) % 3, 0);
    EXPECT_NEAR(button->rect().x + button->rect().w / 2, 360, 3);
    // The texts fit the panel on one line each.
    EXPECT_LE(note->text_size().x, r.w - 24);

    // Still there after any number of frames, and the game under it plays on.
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_TRUE(banner->shown());
    EXPECT_FALSE(tap(360, 1000));
}

TEST_F(BannerTest, ThePressSavesAndRestartsOnce) {
    // Another layer above the shell's usual ones cannot cover it.
    auto* cover = root.make<ui::Layer>(1000000);
    cover->make<ui::Fill>(ui::Color{0, 0, 0, 0.5f})->fill();
    cover->child(0)->filter = ui::Filter::stop;
    ready = true;
    frame();
    ASSERT_FALSE(fs::exists(save_file()));
    const ui::Rect b = banner->button()->rect();
    EXPECT_TRUE(tap(b.x + b.w / 2, b.y + b.h / 2));
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(fs::exists(save_file()));
    EXPECT_TRUE(tap(b.x + b.w / 2, b.y + b.h / 2));
    EXPECT_EQ(restarts, 1);
}

TEST_F(BannerTest, WithoutAGameItStillRestarts) {
    root.clear_children();
    auto* bare = root.make<koren::UpdateBanner>([] { return true; }, nullptr, [this] { ++restarts; });
    frame();
    const ui::Rect b = bare->button()->rect();
    EXPECT_TRUE(tap(b.x + b.w / 2, b.y + b.h / 2));
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(fs::exists(save_file()));
}

}  // namespace
