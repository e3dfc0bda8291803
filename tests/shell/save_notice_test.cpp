// A save that cannot be written is never silent: the shell tells it once as
// a notice when it first fails, not again at every failed autosave, and
// again only after a good save and a new failure.
#include <filesystem>

#include "shell_fixture.h"

namespace {

using shell_test::World;
namespace fs = std::filesystem;

int times_told(World& w, const std::string& text) {
    const std::string t = ui::screen_fit::nb(text);
    int n = w.s->toast_text == t ? 1 : 0;
    for (const auto& e : w.s->toasts) n += e.text == t ? 1 : 0;
    return n;
}

TEST(SaveNotice, AFailedSaveIsToldOnceAndAgainAfterItMends) {
    World w;
    w.run(0.5);
    const fs::path away = w.dir.string() + "_gone";
    fs::rename(w.dir, away);
    w.run(10.5);  // an autosave into the missing folder
    const std::string why = w.g.save_error;
    ASSERT_FALSE(why.empty());
    EXPECT_NE(why.find("не сохраняется"), std::string::npos) << why;
    EXPECT_EQ(times_told(w, why), 1);
    EXPECT_EQ(w.s->toast_label->color.r, ui::UI::BAD.r);  // told in the colour of danger
    EXPECT_EQ(w.s->toast_label->color.g, ui::UI::BAD.g);
    w.run(1.0);
    w.run(10.0);  // it fails again: not told again
    EXPECT_LE(times_told(w, why), 1);
    w.run(9.5);   // the notice has run its time
    EXPECT_EQ(times_told(w, why), 0);

    fs::rename(away, w.dir);
    w.run(10.5);  // the next autosave works
    EXPECT_TRUE(w.g.save_error.empty());
    fs::rename(w.dir, away);
    w.run(10.5);  // and a new failure is told anew
    EXPECT_EQ(times_told(w, why), 1);
    fs::rename(away, w.dir);
}

}  // namespace
