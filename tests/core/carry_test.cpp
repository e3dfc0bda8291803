// The save carried as text: the packing itself, a round trip between two
// games, texts that are refused and change nothing, the current save kept
// aside before an import, and an import checked and migrated as a load is.
#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game.h"
#include "core/save_text.h"
#include "temp_dir.h"

namespace {

using koren::Game;
using json = nlohmann::json;
namespace fs = std::filesystem;

constexpr double T0 = 1.8e9;

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// What a game holds, as its save file would say it.
json state(const Game& g) { return json::parse(g._save_text()); }

// A packed text whose zlib stream holds `bytes`, built the way a forger would.
std::string packed(const std::string& bytes) {
    uLongf len = compressBound(uLong(bytes.size()));
    std::vector<Bytef> buf(len);
    compress2(buf.data(), &len, reinterpret_cast<const Bytef*>(bytes.data()), uLong(bytes.size()), 9);
    return std::string(koren::SAVE_TEXT_TAG) +
           koren::base64_encode(std::string(reinterpret_cast<const char*>(buf.data()), len));
}

class Carry : public ::testing::Test {
protected:
    koren_test::TempDir from{"carry_from"}, to{"carry_to"};
    double clock = T0;

    std::unique_ptr<Game> make(const fs::path& dir, const std::vector<std::string>& args) {
        auto g = std::make_unique<Game>();
        g->user_dir = dir.string();
        g->unix_clock = [this] { return clock; };
        g->tz_minutes = [] { return 180; };
        g->start(args);
        return g;
    }
    // A game some days into play, saved and loaded again (so it holds what
    // a load makes of its fields).
    std::unique_ptr<Game> played(const fs::path& dir) {
        auto g = make(dir, {"--fresh"});
        g->logs = 1234.5;
        g->life = 98765.25;
        g->kop = 77.0;
        g->smek = 12.0;
        g->lvl["Пашня"] = 3;
        g->hero = 7;
        g->glory = 4.0;
        g->years = 2;
        g->bag = {{"kvas", 2}, {"sunduk", 1}};
        g->beauties = {"lyagushka"};
        g->said["bird"] = {"Жар-птица!"};
        g->bright = true;
        for (int i = 0; i < 50; ++i) g->step(0.5);
        g->save_game();
        return make(dir, {});
    }
};

}  // namespace

TEST(SaveText, Base64FollowsTheStandard) {
    struct Case { const char* plain; const char* coded; };
    const Case cases[] = {
        // plain     coded
        {"",         ""},
        {"f",        "Zg=="},
        {"fo",       "Zm8="},
        {"foo",      "Zm9v"},
        {"foob",     "Zm9vYg=="},
        {"fooba",    "Zm9vYmE="},
        {"foobar",   "Zm9vYmFy"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(koren::base64_encode(c.plain), c.coded);
        EXPECT_EQ(koren::base64_decode(c.coded), std::optional<std::string>(c.plain));
    }
    // Every byte value survives; white space anywhere is skipped.
    std::string all;
    for (int i = 0; i < 256; ++i) all += char(i);
    std::string coded = koren::base64_encode(all);
    coded.insert(10, "\n");
    coded.insert(40, " \t");
    EXPECT_EQ(koren::base64_decode(coded), std::optional<std::string>(all));
    for (const char* bad : {"Zg=", "Z===", "Zm9", "Zg==Zg==", "Zm9v!A==", "=Zm9"})
        EXPECT_FALSE(koren::base64_decode(bad).has_value()) << bad;
}

TEST_F(Carry, AnExportedGameImportsWhole) {
    auto a = played(from.path());
    const std::string text = a->export_save();
    EXPECT_EQ(text.rfind(koren::SAVE_TEXT_TAG, 0), 0u);
    EXPECT_EQ(text.find_first_of(" \n\r\t"), std::string::npos) << "one line for the clipboard";

    auto b = make(to.path(), {"--fresh"});
    EXPECT_EQ(b->import_save(text), "");
    EXPECT_EQ(state(*b), state(*a));
    // And it is on disk: the next start finds the imported game.
    auto c = make(to.path(), {});
    EXPECT_EQ(state(*c), state(*a));

    // Wrapped by a mail program, with spaces around: still the same save.
    std::string wrapped = "  \n";
    for (size_t i = 0; i < text.size(); i += 60) wrapped += text.substr(i, 60) + "\r\n";
    auto d = make(to.path(), {"--fresh", "--save=other"});
    EXPECT_EQ(d->import_save(wrapped), "");
    EXPECT_EQ(state(*d), state(*a));
}

TEST_F(Carry, TheReplacedSaveIsKeptAside) {
    auto a = played(from.path());
    auto b = played(to.path());
    b->logs = 5.0;
    b->step(0.1);  // a change since the last autosave, kept too
    const json before = state(*b);

    ASSERT_EQ(b->import_save(a->export_save()), "");
    ASSERT_FALSE(b->import_kept.empty());
    const fs::path kept = to / b->import_kept;
    EXPECT_EQ(b->import_kept.rfind("koren.json.before-import-", 0), 0u);
    EXPECT_EQ(json::parse(read(kept)), before);
    EXPECT_EQ(json::parse(read(to / "koren.json")), state(*a));
    // The kept copy outlives the saves that follow; the backup rotates.
    for (int i = 0; i < 3; ++i) b->save_game();
    EXPECT_EQ(json::parse(read(kept)), before);

    // A fresh start has written nothing yet: the file there is kept as it was.
    auto c = make(to.path(), {"--fresh"});
    const std::string on_disk = read(to / "koren.json");
    clock += 1;
    ASSERT_EQ(c->import_save(a->export_save()), "");
    EXPECT_EQ(read(to / c->import_kept), on_disk);
}

TEST_F(Carry, ABrokenOrForeignTextChangesNothing) {
    auto a = played(from.path());
    const std::string good = a->export_save();
    std::string flipped = good;
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
    const std::string tag = koren::SAVE_TEXT_TAG;

    struct Case { const char* name; std::string text; const char* why; };
    const Case cases[] = {
        {"empty",              "",                                       "не сохранение"},
        {"garbage",            "Жили-были дед да баба",                 "не сохранение"},
        {"another game",       "eNrtVt1u3EQUfhdfu9b8j2dfJYos766",       "не сохранение"},
        {"tag only",           tag,                                     "испорчен или обрезан"},
        {"truncated half",     good.substr(0, good.size() / 2),         "испорчен или обрезан"},
        {"truncated by four",  good.substr(0, good.size() - 4),         "испорчен или обрезан"},
        {"one letter changed", flipped,                                 "испорчен или обрезан"},
        {"not base64",         tag + "%%%%",                             "испорчен или обрезан"},
        {"not json",           packed("Чернокорень"),                   "повреждён или оборван"},
        {"not an object",      packed("[1,2,3]"),                        "нет записи игры"},
        {"a key missing",      packed(R"({"unix":1,"now":2})"),          "«logs»"},
        {"a key of a wrong kind", packed([&] {
             json j = state(*a);
             j["logs"] = "много";
             return j.dump();
         }()),                                                           "«logs» испорчена"},
        {"oversized text",     tag + std::string(koren::SAVE_TEXT_MAX, 'A'), "слишком длинный"},
        {"swelling save",      packed(std::string(koren::SAVE_FILE_MAX + 1, ' ')), "слишком большое"},
    };
    auto b = played(to.path());
    const json before = state(*b);
    const std::string file = read(to / "koren.json");
    for (const Case& c : cases) {
        const std::string why = b->import_save(c.text);
        EXPECT_NE(why.find("Сохранение не принято"), std::string::npos) << c.name << ": " << why;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
        EXPECT_EQ(state(*b), before) << c.name;
        EXPECT_EQ(read(to / "koren.json"), file) << c.name;
        EXPECT_TRUE(b->import_kept.empty()) << c.name;
    }
    // Nothing but the save and its backup in the folder.
    int files = 0;
    for (auto& e : fs::directory_iterator(to.path())) {
        ++files;
        EXPECT_EQ(e.path().filename().string().rfind("koren.json", 0), 0u) << e.path();
    }
    EXPECT_LE(files, 2);
}

TEST_F(Carry, AnImportIsReadAsALoadReadsAFile) {
    // An old file (format 1) carried over: its logs are migrated as a load
    // would; a save an hour old brings the hour's progress with it.
    auto a = played(from.path());
    json j = state(*a);
    j.erase("v");
    j["logs"] = 100;
    j["unix"] = T0 - 3600;
    auto b = make(to.path(), {"--fresh"});
    ASSERT_EQ(b->import_save(packed(j.dump())), "");
    EXPECT_GE(b->logs, 2000.0);
    ASSERT_TRUE(b->last_offline.has_value());
    EXPECT_DOUBLE_EQ(b->last_offline->secs, 3600.0);
}
