// Every button of the interface taps when pressed: the shell's hook on the
// root, connected once per button however often it is shown.
#include <gtest/gtest.h>

#include "shell/sound_hooks.h"
#include "sound_fixture.h"
#include "ui/ui.h"

using namespace sound_test;

TEST(SoundTaps, EveryButtonThatEntersTheTreeTapsOncePerPress) {
    Rig r("taps");
    r.files->emplace("audio/sfx/tap_1.ogg", ogg(*tone(900, 0.08, 0.4)));
    r.g.sound = std::move(r.s);  // the game's own manager, as the shell finds it
    auto* s = dynamic_cast<koren::Sound*>(r.g.sound.get());
    ui::Root root;
    koren::tap_on_buttons(root, r.g);
    root.set_canvas(720, 1280);
    auto* b = root.make<ui::Button>("Дальше");
    b->place(300, 600, 120, 60);
    auto* hidden = root.make<ui::Element>();
    auto* later = hidden->make<ui::Button>("Позже");  // enters with its parent
    later->place(0, 0, 60, 60);
    root.frame(0);
    auto press = [&](float x, float y) {
        root.touch({plat::TouchKind::Down, 0, x, y});
        root.touch({plat::TouchKind::Up, 0, x, y});
        r.clock += 1.0;
        r.render(0.2);
    };
    press(360, 630);
    EXPECT_EQ(s->effects_started(), 1);
    press(360, 630);
    EXPECT_EQ(s->effects_started(), 2);
    press(30, 30);
    EXPECT_EQ(s->effects_started(), 3);
    // Moved to another parent, it is still connected once.
    auto owned = root.take(b);
    hidden->add(std::move(owned));
    b->place(300, 600, 120, 60);
    root.frame(0);
    press(360, 630);
    EXPECT_EQ(s->effects_started(), 4);
    // At −4 dB: quieter than the file by that much.
    r.clock += 1.0;
    b->pressed.emit();
    auto out = r.render(0.06);
    EXPECT_NEAR(peak(out), 0.4 * plat::db_to_gain(-4.0), 0.03);
    r.g.sound.reset();
}

// The title button, the winter icon and an event icon tap at 0 dB in their
// own handlers; the hook's −4 dB tap of the same press falls within the
// effect's gap and is not heard on top.
TEST(SoundTaps, AButtonsOwnLouderTapIsTheOneHeard) {
    Rig r("own_tap");
    r.files->emplace("audio/sfx/tap_1.ogg", ogg(*tone(900, 0.08, 0.4)));
    r.g.sound = std::move(r.s);
    auto* s = dynamic_cast<koren::Sound*>(r.g.sound.get());
    ui::Root root;
    koren::tap_on_buttons(root, r.g);
    root.set_canvas(720, 1280);
    auto title = std::make_unique<ui::Button>("Начать историю");
    title->pressed.connect([&r] { koren::play_sound(r.g, "tap", 0.0); });
    auto* b = root.add(std::move(title));
    b->place(300, 600, 120, 60);
    root.frame(0);
    root.touch({plat::TouchKind::Down, 0, 360, 630});
    root.touch({plat::TouchKind::Up, 0, 360, 630});
    EXPECT_EQ(s->effects_started(), 1);
    auto out = r.render(0.06);
    EXPECT_NEAR(peak(out), 0.4, 0.03);
    r.g.sound.reset();
}
