// The story content: every quest with a speaker has a remark and no other
// does, and every tale has its number of captions, none of them empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "core/tables/content.h"
#include "core/tables/daily.h"
#include "core/tables/quests.h"

namespace {

bool blank(const std::string& s) {
    return s.find_first_not_of(" \t\n") == std::string::npos;
}

TEST(Content, ARemarkForEverySpeakerAndNoneWithout) {
    for (int a = 0; a < koren::ARCS_N; ++a) {
        const auto& arc = koren::ARCS[a];
        const auto& remarks = koren::QUEST_REMARKS[static_cast<size_t>(a)];
        ASSERT_EQ(remarks.size(), static_cast<size_t>(arc.n)) << "chapter " << a + 1;
        for (int q = 0; q < arc.n; ++q) {
            const bool speaks = *arc.quests[q].who != '\0';
            EXPECT_EQ(!remarks[static_cast<size_t>(q)].empty(), speaks) << arc.quests[q].text;
            if (speaks) EXPECT_FALSE(blank(remarks[static_cast<size_t>(q)]));
        }
    }
}

TEST(Content, ChapterTalesHaveTheirCaptions) {
    const std::pair<const char*, size_t> counts[] = {
        {"a1_in", 5}, {"a1_out", 4}, {"a2_in", 4}, {"a2_out", 4},
        {"a3_in", 5}, {"a3_out", 5}, {"a4_in", 4}, {"a4_out", 5}};
    EXPECT_EQ(koren::ARC_STORY.size(), 8u);
    for (const auto& [key, n] : counts) {
        ASSERT_TRUE(koren::ARC_STORY.count(key)) << key;
        const auto& lines = koren::ARC_STORY.at(key);
        EXPECT_EQ(lines.size(), n) << key;
        for (const auto& l : lines) EXPECT_FALSE(blank(l)) << key;
    }
    // Every key the quest line can queue has a tale.
    for (int a = 0; a < koren::ARCS_N; ++a) {
        EXPECT_TRUE(koren::ARC_STORY.count(koren::arc_key(a, false)));
        EXPECT_TRUE(koren::ARC_STORY.count(koren::arc_key(a, true)));
    }
}

TEST(Content, CuriosityTalesHaveTheirCaptionsAndEndWithTheCuriosity) {
    const size_t counts[koren::DIKOVINY_N] = {8, 6, 6, 7, 6, 6, 7, 7, 7};
    EXPECT_EQ(koren::DIKOVINY_STORY.size(), static_cast<size_t>(koren::DIKOVINY_N));
    for (int i = 0; i < koren::DIKOVINY_N; ++i) {
        const auto& d = koren::DIKOVINY[i];
        ASSERT_TRUE(koren::DIKOVINY_STORY.count(d.id)) << d.id;
        const auto& lines = koren::DIKOVINY_STORY.at(d.id);
        EXPECT_EQ(lines.size(), counts[i]) << d.id;
        for (const auto& l : lines) EXPECT_FALSE(blank(l)) << d.id;
        // The last caption tells how it came to Ilya, so it names it.
        EXPECT_NE(lines.back().find(d.name), std::string::npos) << d.id;
    }
}

// Every shown line: trimmed, no Latin letters or doubled spaces, no space
// before a mark, ending as a sentence ends; and no two remarks alike.
TEST(Content, TextsAreCleanAndDistinct) {
    std::vector<std::string> all;
    for (const auto& chapter : koren::QUEST_REMARKS)
        for (const auto& r : chapter)
            if (!r.empty()) all.push_back(r);
    const size_t remarks = all.size();
    for (const auto& [key, lines] : koren::ARC_STORY) all.insert(all.end(), lines.begin(), lines.end());
    for (const auto& [key, lines] : koren::DIKOVINY_STORY) all.insert(all.end(), lines.begin(), lines.end());
    const std::string ends[] = {".", "!", "?", "»", "…"};
    for (const auto& s : all) {
        SCOPED_TRACE(s);
        ASSERT_FALSE(s.empty());
        EXPECT_NE(s.front(), ' ');
        EXPECT_NE(s.back(), ' ');
        EXPECT_EQ(s.find("  "), std::string::npos);
        for (const char* bad : {" ,", " .", " !", " ?", " :", " ;"}) EXPECT_EQ(s.find(bad), std::string::npos) << bad;
        for (char c : s) EXPECT_FALSE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
        bool ended = false;
        for (const auto& e : ends) ended |= s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
        EXPECT_TRUE(ended);
    }
    for (size_t i = 0; i < remarks; ++i)
        for (size_t j = i + 1; j < remarks; ++j) EXPECT_NE(all[i], all[j]);
}

}  // namespace
