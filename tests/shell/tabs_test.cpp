// Tabs: switched by touches on the tab bar and by the keys 1–4, taking
// effect at the end of the frame; the bars keep the safe area; Escape and
// the other keys as a desktop player expects them.
#include "shell_fixture.h"

using shell_test::Opts;
using shell_test::World;

namespace {

std::string shown(World& w) {
    std::string on;
    for (auto& [k, scr] : w.s->screens)
        if (scr->visible) on += (on.empty() ? "" : ",") + k;
    return on;
}

TEST(ShellTabs, TouchesOnTheTabBarShowOneScreenAtTheEndOfTheFrame) {
    World w;
    ASSERT_EQ(w.s->tab, "Рубка");
    EXPECT_EQ(shown(w), "Рубка");
    const char* order[] = {"Деревня", "Древо", "Дружина", "Рубка", "Дружина"};
    for (const char* t : order) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(w.tap(std::string("tab_") + t));
        EXPECT_EQ(w.s->tab, t);
        w.frame();
        EXPECT_EQ(shown(w), t);
        // The chosen tab's button has the selected look, the others the plain one.
        for (auto& [k, b] : w.s->tab_buttons) {
            if (k == koren::Shell::BAG) continue;
            EXPECT_EQ(b->looks[ui::Button::NORMAL].path, std::string("art/ui/frame_") + (k == t ? "tab_on" : "tab") + ".png")
                << k;
        }
    }
}

TEST(ShellTabs, AChangeTakesEffectAtTheEndOfTheFrameAndTheLastAskWins) {
    World w;
    w.s->show_tab("Древо");
    w.s->show_tab("Деревня");
    EXPECT_EQ(shown(w), "Рубка");  // nothing moves inside the frame
    w.root.frame(0);
    EXPECT_EQ(shown(w), "Деревня");
    w.s->show_tab("нет такой");
    w.frame();
    EXPECT_EQ(w.s->tab, "Деревня");
}

TEST(ShellTabs, KeysOneToFourSwitchTabsUnlessAnOverlayIsOpen) {
    World w;
    const struct { plat::Key k; const char* tab; } keys[] = {
        {plat::Key::Num2, "Деревня"}, {plat::Key::Num3, "Древо"}, {plat::Key::Num4, "Дружина"}, {plat::Key::Num1, "Рубка"}};
    for (const auto& c : keys) {
        SCOPED_TRACE(c.tab);
        EXPECT_TRUE(w.key(c.k));
        w.frame();
        EXPECT_EQ(w.s->tab, c.tab);
        EXPECT_EQ(shown(w), c.tab);
    }
    w.s->_popup("Окно", {}, {{"Закрыть", {}, "buy", ""}});
    EXPECT_FALSE(w.key(plat::Key::Num3));
    EXPECT_EQ(w.s->tab, "Рубка");
}

TEST(ShellTabs, EscapePressesThePopupsClosingButton) {
    // Which button Escape presses: the last one without an action, else the
    // only one, else none (the popup just closes).
    struct Case {
        const char* name;
        int buttons;       // 1 or 2
        bool first_acts;   // the first button has an action
        bool second_acts;
        const char* ran;   // which action ran ("" none)
    };
    const Case cases[] = {
        {"one that only closes", 1, false, false, ""},
        {"one that acts", 1, true, false, "first"},
        {"acts, closes", 2, true, false, ""},
        {"closes, acts", 2, false, true, ""},
        {"both act", 2, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        std::string ran;
        std::vector<koren::PopupButton> b;
        b.push_back({"Первая", c.first_acts ? std::function<void()>([&] { ran = "first"; }) : nullptr, "buy", ""});
        if (c.buttons == 2)
            b.push_back({"Вторая", c.second_acts ? std::function<void()>([&] { ran = "second"; }) : nullptr, "tab", ""});
        w.s->_popup("Окно", {}, b);
        EXPECT_TRUE(w.key(plat::Key::Escape));
        EXPECT_FALSE(w.s->popup);
        EXPECT_EQ(ran, c.ran);
    }
}

TEST(ShellTabs, EscapeMovesTheComicOnAndLeavesTheAdvertAlone) {
    World w(Opts{.save = "test_shell", .intro_seen = false});
    ASSERT_TRUE(w.s->comic);
    koren::ComicView* cv = w.s->comic.get();
    w.run(0.2);
    EXPECT_TRUE(w.key(plat::Key::Escape));
    EXPECT_EQ(cv->shown, 2);  // the page's second panel
    // On the last panel, once its bubble is in, Escape is the end button.
    for (int i = 0; i < 6 && !cv->end_ready(); ++i) {
        w.key(plat::Key::Escape);
        w.run(0.7);
    }
    ASSERT_TRUE(cv->end_ready());
    w.key(plat::Key::Escape);
    w.frame();
    EXPECT_FALSE(w.s->comic);
    EXPECT_TRUE(w.g.intro_seen);

    ASSERT_TRUE(w.s->watch_ad("kvas", "бочка кваса", {}));
    EXPECT_TRUE(w.key(plat::Key::Escape));
    EXPECT_TRUE(w.s->ad_box);
}

TEST(ShellTabs, TheSafeAreaKeepsTheBarsOffTheCorners) {
    // A desktop without "--corners": the bars are flush with the window;
    // a phone layout keeps 30 pixels at the top, the sides and the bottom.
    struct Case { bool corners; float top, side, bottom; };
    for (const Case& c : {Case{false, 0, 0, 0}, Case{true, 30, 30, 30}}) {
        SCOPED_TRACE(c.corners);
        World w(Opts{.start = false});
        if (c.corners) w.host->env.pad = ui::screen_fit::Pad{30, 30, 30};
        w.begin();
        w.frame();
        ui::Element* top = w.find("top_bar");
        ui::Element* bar = w.find("tab_bar");
        ASSERT_TRUE(top && bar);
        EXPECT_EQ(top->rect().y, 0);
        EXPECT_EQ(bar->rect().bottom(), 1280);
        ui::Element* first = w.s->stock_cell["Брёвна"];
        EXPECT_GE(first->rect().y, top->rect().y + c.top);
        ui::Element* field_btn = w.s->tab_buttons["Рубка"];
        ui::Element* bag_btn = w.s->tab_buttons[koren::Shell::BAG];
        EXPECT_GE(field_btn->rect().x, bar->rect().x + c.side);
        EXPECT_LE(bag_btn->rect().right(), bar->rect().right() - c.side);
        EXPECT_LE(bag_btn->rect().bottom(), bar->rect().bottom() - c.bottom);
        // The five buttons share the bar equally.
        EXPECT_EQ(field_btn->rect().w, bag_btn->rect().w);
    }
}

TEST(ShellTabs, WindowFitTakesAShareOfTheScreenHeight) {
    struct Case {
        plat::IRect area;
        plat::Insets deco;
        double share;
        plat::IRect want;
    };
    const Case cases[] = {
        // A tall screen: the window stops at 720 × 1280 plus its title bar, centred vertically.
        {{0, 0, 1440, 2560}, {30, 2, 2, 2}, 1.0, {360, 30 + (2560 - 1310) / 2, 720, 1280}},
        // Half of a 1080 screen with a 28-pixel title bar: 512 high.
        {{0, 0, 1920, 1080}, {28, 0, 0, 0}, 0.5, {(1920 - 288) / 2, 28 + (1080 - 540) / 2, 288, 512}},
        // A task bar above: the usable area starts lower.
        {{0, 40, 1920, 1040}, {0, 0, 0, 0}, 0.75, {(1920 - 438) / 2, 40 + (1040 - 780) / 2, 438, 780}},
        // Nonsense shares count as the whole height.
        {{0, 0, 1920, 1080}, {0, 0, 0, 0}, -3, {(1920 - 607) / 2, 0, 607, 1080}},
    };
    for (const Case& c : cases) {
        plat::IRect r = koren::fit_window_rect(c.area, c.deco, c.share);
        EXPECT_EQ(r.x, c.want.x);
        EXPECT_EQ(r.y, c.want.y);
        EXPECT_EQ(r.w, c.want.w);
        EXPECT_EQ(r.h, c.want.h);
    }
}

}  // namespace
