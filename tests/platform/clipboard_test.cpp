// The clipboard the settings' save export and import go through: text in,
// the same text out, Cyrillic and long lines included.
#include "platform_fixture.h"

namespace {

using koren_test::PlatformTest;

TEST_F(PlatformTest, TheClipboardGivesBackWhatWasPut) {
    const std::string texts[] = {
        "koren1:eJzLSM3JyVcozy/KSQEAGgQEXQ==",
        "Сохранение «Чернокорня»",
        std::string(200000, 'A'),
    };
    for (const std::string& t : texts) {
        ASSERT_TRUE(p.set_clipboard(t));
        EXPECT_EQ(p.clipboard(), t);
    }
}

}  // namespace
