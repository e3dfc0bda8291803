// Publishing an update with koren-pack exactly as the studio does — a key
// pair, a pack of a built data folder, a signature — and the game taking it
// from the server. Also what the tool refuses: overwriting a key, a key
// inside a repository, a key inside the data to pack, a malformed version,
// a signature that does not fit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>

#include "platform/files.h"
#include "platform/render.h"
#include "services/updater.h"
#include "updater_fixture.h"

namespace upd_test {

namespace {

struct Ran {
    int status = -1;
    std::string out;  // stdout and stderr together
};

Ran tool(const std::string& args) {
    const std::string cmd = std::string("'") + KOREN_BIN_DIR + "/koren-pack' " + args + " 2>&1";
    Ran r;
    std::FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::string q(const fs::path& p) { return "'" + p.string() + "'"; }

}  // namespace

TEST_F(UpdaterTest, PublishingWithTheToolAsTheStudioDoes) {
    // 1. The key pair, outside every repository.
    const fs::path keys = work / "keys";
    Ran r = tool("keygen " + q(keys));
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string key_text = slurp(keys / "update.key");
    const std::string pub_hex = koren::trim_text(slurp(keys / "update.pub"));
    ASSERT_EQ(key_text.size(), 129u);
    ASSERT_EQ(pub_hex.size(), 64u);
    struct stat st {};
    ASSERT_EQ(::stat((keys / "update.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(r.out.find("-DKOREN_UPDATE_KEY=" + pub_hex), std::string::npos) << r.out;
    // The secret half (the seed) is never printed; the other half of the
    // file is the public key itself.
    EXPECT_EQ(r.out.find(key_text.substr(0, 64)), std::string::npos) << "the secret was printed";
    EXPECT_EQ(key_text.substr(64, 64), pub_hex);

    // A key is never overwritten, and never made inside a work tree.
    r = tool("keygen " + q(keys));
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(slurp(keys / "update.key"), key_text);
    const fs::path in_repo = fs::path(KOREN_SRC_DIR) / "tests/updater/keys_must_not_be_here";
    r = tool("keygen " + q(in_repo));
    EXPECT_NE(r.status, 0);
    EXPECT_FALSE(fs::exists(in_repo));

    // 2. The pack of a built data folder (a new picture and a large sound).
    const fs::path release = work / "release";
    spit(release / "build_version.txt", std::string(NEW_V) + "\n");
    spit(release / PICTURE, png_of(5, 7, 200, 10, 30));
    std::string sound(1100000, '\0');
    for (size_t i = 0; i < sound.size(); ++i) sound[i] = char((i * 7919) >> 3);
    spit(release / "audio/music/rubka_1.ogg", sound);
    const fs::path out = work / "site";
    fs::create_directories(out);
    r = tool("make " + q(release) + " " + q(out / "game.pck"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("3 files"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("padded"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("version 20250301-0900"), std::string::npos) << r.out;
    // Data smaller than the game's least pack is padded up to exactly that.
    const fs::path small = work / "small";
    spit(small / PICTURE, png_of(5, 7, 200, 10, 30));
    r = tool("make " + q(small) + " " + q(work / "small.pck"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("1 file, 1000000 bytes (padded)"), std::string::npos) << r.out;
    EXPECT_EQ(fs::file_size(work / "small.pck"), uint64_t(koren::MIN_PCK));
    // A secret key left in the data folder would go out to every player.
    fs::copy_file(keys / "update.key", small / "art/update.key");
    r = tool("make " + q(small) + " " + q(work / "leak.pck"));
    EXPECT_NE(r.status, 0) << r.out;
    EXPECT_FALSE(fs::exists(work / "leak.pck"));
    EXPECT_EQ(r.out.find(key_text.substr(0, 64)), std::string::npos) << "the secret was printed";

    // 3. The signature and the version file beside the pack.
    EXPECT_NE(tool("sign " + q(keys / "update.key") + " " + q(out / "game.pck") + " 2025-03-01").status, 0);
    r = tool("sign " + q(keys / "update.key") + " " + q(out / "game.pck") + " " + NEW_V);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(slurp(out / "version.txt"), std::string(NEW_V) + "\n");
    EXPECT_EQ(fs::file_size(out / "game.pck.sig"), 64u);

    const struct {
        std::string key;
        const char* version;
        bool ok;
    } checks[] = {
            {pub_hex, NEW_V, true},
            {(keys / "update.pub").string(), NEW_V, true},
            {other_pub, NEW_V, false},
            {pub_hex, "20250302-0000", false},
            {"nonsense", NEW_V, false},
    };
    for (auto& c : checks) {
        r = tool("verify " + q(c.key) + " " + q(out / "game.pck") + " " + c.version);
        EXPECT_EQ(r.status == 0, c.ok) << c.key << " " << c.version << ": " << r.out;
    }

    // 4. Served: the game takes it and runs it at the next start.
    server->file("/version.txt", slurp(out / "version.txt"));
    server->file("/game.pck", slurp(out / "game.pck"));
    server->file("/game.pck.sig", slurp(out / "game.pck.sig"));
    auto c = config();
    c.key_hex = pub_hex;
    {
        koren::Updater u(c);
        u.start();
        settle(u);
        EXPECT_TRUE(u.banner());
    }
    koren::Updater next(c);
    EXPECT_EQ(next.version, NEW_V);
    auto img = plat::load_image(PICTURE);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->w, 5);
    EXPECT_EQ(plat::read_bytes("audio/music/rubka_1.ogg")->size(), sound.size());
}

}  // namespace upd_test
