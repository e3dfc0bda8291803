// The update service against a real HTTP server on loopback, through the
// real libcurl path: the version rules, every answer of the server, every
// way a download can go wrong, loading at the next start, the resume check
// and the console lines.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>

#include "core/game.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/render.h"
#include "services/updater_http.h"
#include "updater_fixture.h"

namespace upd_test {

using koren::MIN_PCK;
using koren::Updater;

namespace {

// Most log checks glue this on, so rows carry only the part that varies. Lines checked without it
// are written out in full.
const std::string PREFIX = "Обновление: ";

// The pack every test publishes: the game's picture redrawn (5 × 7, red).
std::string new_picture() { return png_of(5, 7, 200, 10, 30); }
// The size is the exact length of the zip in bytes, so a test can put a pack right on a limit or
// one byte to either side, and the picture inside stays the same.
std::string good_pack(uint64_t size = MIN_PCK) { return make_pack({{PICTURE, new_picture()}}, size); }

// Size and first pixel of the picture as the game reads it now.
std::string picture_seen() {
    // This loads the picture under the name the game uses, so the answer shows whether a pack
    // currently overrides the data folder. The pixel holds red in its top byte, then green, then
    // blue; the lowest byte is left out. For the pack's picture the shifts give 200, 10 and 30,
    // hence "5x7 200,10,30".
    auto img = plat::load_image(PICTURE);
    if (!img) return "none";
    uint32_t v = img->at(0, 0);
    return std::to_string(img->w) + "x" + std::to_string(img->h) + " " + std::to_string(v >> 24) + "," +
           std::to_string((v >> 16) & 255) + "," + std::to_string((v >> 8) & 255);
}
// Must agree with the size and colour given to new_picture(); if only one of them changes, every
// check that a pack was loaded fails.
const std::string PACK_PICTURE = "5x7 200,10,30";

}  // namespace

// ---- rules without a network ------------------------------------------------

TEST(UpdaterRules, VersionPattern) {
    // The accepted form is eight ASCII digits, a hyphen and four ASCII digits, with nothing before
    // or after. It is a check of shape, not of the calendar: "00000000-0000" passes.
    const struct {
        const char* v;
        bool ok;
    } rows[] = {
            {"20250101-1200", true},   {"00000000-0000", true},   {"2025-01-01-1200", false},
            {"20250101-120", false},   {"202501011-1200", false}, {"20250101_1200", false},
            {"2025010a-1200", false},  {"", false},               {" 20250101-1200", false},
            {"20250101-1200\n", false},  // trimming is the caller's, before the pattern
            {"٢٠٢٥٠١٠١-١٢٠٠", false},  // digits of another script are not ours
    };
    for (auto& r : rows) EXPECT_EQ(koren::version_ok(r.v), r.ok) << r.v;
}

// Plain text order works as date order because the fields have a fixed width and run from year to
// minute. "20250102-0000" beats "20250101-2359" at the eighth character, before the time is
// reached. An empty text stands for no version and is lower than any other; equal texts are not
// newer.
TEST(UpdaterRules, VersionsCompareAsTexts) {
    const struct {
        const char* a;
        const char* b;
        bool newer;
    } rows[] = {
            {"20250102-0000", "20250101-2359", true}, {"20250101-2359", "20250102-0000", false},
            {"20250101-1200", "20250101-1200", false}, {"20250101-1200", "", true},
            {"", "", false},                           {"", "20250101-1200", false},
    };
    for (auto& r : rows) EXPECT_EQ(koren::newer(r.a, r.b), r.newer) << r.a << " vs " << r.b;
    // Trimming takes spaces, tabs and line ends from both sides. version_ok() refuses such text as
    // it stands, so trimming has to come first.
    EXPECT_EQ(koren::trim_text(" \t20250101-1200\r\n"), "20250101-1200");
}

TEST(UpdaterRules, OnlyHttpsOrLoopbackHttp) {
    const struct {
        const char* url;
        bool ok;
    } rows[] = {
            {"https://updates.example.org/koren/", true},
            {"https://10.1.2.3/", true},
            {"http://127.0.0.1:8080/", true},
            {"http://127.45.6.7/x/", true},
            {"http://localhost/", true},
            {"http://LocalHost:99/", true},
            {"http://[::1]:4000/", true},
            {"HTTP://127.0.0.1/", true},
            {"http://updates.example.org/", false},
            {"http://10.0.0.1/", false},
            {"http://128.0.0.1/", false},
            {"http://127.0.0.1.example.org/", false},
            {"http://localhost.example.org/", false},
            {"http://[::2]/", false},
            {"ftp://127.0.0.1/", false},
            {"file:///etc/passwd", false},
            {"127.0.0.1/", false},
            {"", false},
    };
    for (auto& r : rows) EXPECT_EQ(koren::url_allowed(r.url), r.ok) << r.url;
}

TEST(UpdaterRules, ConfigOfTheBuildAndTheTester) {
    // The build's own settings, taken with the feature off and no arguments, serve as the
    // yardstick. The rows then compare with them and need no copy of the real address or key.
    const koren::UpdaterConfig build = koren::updater_config(false, "/u", {}, nullptr);
    const std::string env = "http://127.0.0.1:9/";
    const struct {
        bool feature;
        std::vector<std::string> args;
        const char* env;
        bool on;
        std::string url;
    } rows[] = {
            {false, {}, nullptr, false, build.base_url},
            {true, {}, nullptr, true, build.base_url},
            {false, {"--updater-test"}, nullptr, true, build.base_url},
            {false, {"--save=x", "--updater-test"}, env.c_str(), true, env},
            {true, {}, env.c_str(), true, build.base_url},          // only a tester's run takes the variable
            {false, {"--updater-test"}, "", true, build.base_url},  // an empty variable changes nothing
            {false, {"--updater-tests"}, env.c_str(), false, build.base_url},
    };
    // The flag must match as a whole word: "--updater-tests" neither turns the service on nor lets
    // the variable in. With the feature on but no flag, the variable is ignored as well, so the
    // address changes only when the flag and a non-empty variable come together.
    for (auto& r : rows) {
        const koren::UpdaterConfig c = koren::updater_config(r.feature, "/u", r.args, r.env);
        EXPECT_EQ(c.on, r.on);
        EXPECT_EQ(c.base_url, r.url);
        EXPECT_EQ(c.key_hex, build.key_hex);  // the key is the build's, always
        EXPECT_EQ(c.user_dir, "/u");
        EXPECT_EQ(c.timeout_s, 1800.0);
    }
}

// ---- start: settings the service refuses -------------------------------------

TEST_F(UpdaterTest, RefusesAServerOrKeyItCannotTrust) {
    // A null line means that only the number of log lines is checked. The query row has a null
    // there because its address contains the test server's own base. A base with a query of its
    // own is refused even though the host is loopback.
    const struct {
        const char* what;
        std::string url;
        std::string key;
        const char* line;
    } rows[] = {
            {"plain http elsewhere", "http://updates.example.org/", pub,
             "Обновление: адрес сервера «http://updates.example.org/» не годится, обновления выключены"},
            {"a query in the base", server->base() + "?x=1", pub, nullptr},
            {"no URL", "", pub, "Обновление: адрес сервера «» не годится, обновления выключены"},
            {"no key", server->base(), "", "Обновление: в сборке нет ключа проверки, обновления выключены"},
            {"a broken key", server->base(), pub.substr(2), "Обновление: в сборке нет ключа проверки, обновления выключены"},
    };
    // Each refusal must log exactly one line and leave the service without HTTP and with an empty
    // stage. A later check() must stay quiet too, which is what a resume during the same run would
    // call.
    for (auto& r : rows) {
        lines.clear();
        auto c = config();
        c.base_url = r.url;
        c.key_hex = r.key;
        Updater u(c);
        u.start();
        EXPECT_FALSE(u.has_http()) << r.what;
        EXPECT_TRUE(u.stage.empty()) << r.what;
        ASSERT_EQ(lines.size(), 1u) << r.what;
        if (r.line) EXPECT_EQ(lines[0], r.line) << r.what;
        u.check();
        EXPECT_TRUE(u.stage.empty()) << r.what;
    }
    // Three of the rows point at the live test server, so an empty request list proves that the
    // refusal comes before any traffic.
    EXPECT_TRUE(server->targets().empty());
}

// A newer pack is published first, so the silence can only come from the switch. Even the update
// folder must not appear.
TEST_F(UpdaterTest, OffItNeverAsks) {
    publish(NEW_V, good_pack());
    auto c = config();
    c.on = false;
    Updater u(c);
    EXPECT_EQ(u.version, BUILD_V);  // the build's version is known all the same
    u.start();
    u.check();
    EXPECT_FALSE(u.has_http());
    EXPECT_TRUE(server->targets().empty());
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(fs::exists(user / "update"));
}

// ---- the version request -----------------------------------------------------

TEST_F(UpdaterTest, WhatTheServerSaysAboutTheVersion) {
    // One signed pack serves all the rows; only the answer to the version request differs. An
    // empty remote means the answer was not taken as a version, either for its status or for its
    // text.
    const std::string p = good_pack();
    const struct {
        const char* what;
        int status;
        std::string body;
        std::string remote;
        bool downloads;
    } rows[] = {
            {"the same as ours", 200, "20250101-1200", "20250101-1200", false},
            {"older than ours", 200, "20241231-2359", "20241231-2359", false},
            {"a date with dashes", 200, "2025-03-01-0900", "", false},
            {"one digit short", 200, "20250301-090", "", false},
            {"a web page", 200, "<html>20250301-0900</html>", "", false},
            {"not found", 404, "20250301-0900", "", false},
            {"a server error", 500, "20250301-0900", "", false},
            {"an endless answer", 200, std::string(200000, '1'), "", false},
            {"newer, with a newline", 200, "20250301-0900\n", "20250301-0900", true},
    };
    // The update folder is wiped for every row, because an installed NEW_V would be loaded by the
    // next service and replace BUILD_V as the version to compare with.
    for (auto& r : rows) {
        fs::remove_all(user / "update");
        lines.clear();
        publish(NEW_V, p);
        // This must follow publish(), which puts a proper version.txt on the server; here only
        // that one answer is replaced, and the pack and signature stay good.
        server->set("/version.txt", Answer{r.status, r.body, {}, Answer::normal, 0});
        // The server's counters run on through the whole test, so each row looks at the
        // difference.
        const int packs = server->count("/game.pck");
        auto u = make();
        u->start();
        EXPECT_EQ(u->stage, "version") << r.what;
        settle(*u);
        EXPECT_EQ(u->remote, r.remote) << r.what;
        EXPECT_EQ(server->count("/game.pck") - packs, r.downloads ? 1 : 0) << r.what;
        EXPECT_EQ(u->banner(), r.downloads) << r.what;
        ASSERT_GE(lines.size(), 3u) << r.what;
        EXPECT_EQ(lines[1], PREFIX + "ответ version (" + (r.body.size() > 100000 ? "23" : "0") + ", код " +
                                    std::to_string(r.status) + ")")
                << r.what;
        // When the answer was refused the remote version is empty, and the line reads "на сервере
        // , у меня 20250101-1200".
        EXPECT_EQ(lines[2], PREFIX + "на сервере " + r.remote + ", у меня " + BUILD_V) << r.what;
    }
    // Every request carries the cache-busting query with the Unix time.
    for (const std::string& t : server->targets()) EXPECT_NE(t.find("?t=1800000000"), std::string::npos) << t;
}

// With no version file the build's version is the empty text, which is lower than any well-formed
// one. Even a 1970 version is therefore downloaded and installed.
TEST_F(UpdaterTest, WithoutABuildVersionAnyWellFormedVersionIsNewer) {
    build_version("");
    publish("19700101-0000", good_pack());
    auto u = make();
    EXPECT_EQ(u->version, "");
    u->start();
    settle(*u);
    EXPECT_TRUE(u->banner());
    EXPECT_EQ(slurp(upd("version.txt")), "19700101-0000");
    EXPECT_TRUE(has_line("Обновление: на сервере 19700101-0000, у меня "));
}

// The two addresses send the client back and forth for ever, one by a relative target and one by a
// full address. libcurl reports 47, too many redirects, and the logged status is that of the last
// redirect.
TEST_F(UpdaterTest, ARedirectLoopEndsAfterTenHops) {
    server->set("/version.txt", Answer{302, {}, "/elsewhere", Answer::normal, 0});
    server->set("/elsewhere", Answer{302, {}, server->base() + "version.txt?t=again", Answer::normal, 0});
    auto u = make();
    u->start();
    settle(*u);
    EXPECT_EQ(u->remote, "");
    // The first request and ten redirects followed, then it gives up.
    EXPECT_EQ(server->targets().size(), 11u);
    EXPECT_TRUE(has_line("Обновление: ответ version (47, код 302)"));
}

// The limit is one second here, well inside settle()'s guard of 60, so it is the request that
// gives up and not the test. Code 28 is libcurl's timeout, and status 0 means that no answer line
// came. The run then ends as if the server had named no version.
TEST_F(UpdaterTest, AServerThatNeverAnswersIsGivenUpOn) {
    server->set("/version.txt", Answer{200, {}, {}, Answer::hang, 0});
    auto u = make(1.0);
    u->start();
    settle(*u);
    EXPECT_EQ(u->remote, "");
    EXPECT_TRUE(has_line("Обновление: ответ version (28, код 0)"));
    EXPECT_TRUE(has_line("Обновление: на сервере , у меня 20250101-1200"));
}

// ---- the download ----------------------------------------------------------

TEST_F(UpdaterTest, AWholeUpdateLineByLineAndTheNextStart) {
    const std::string p = good_pack();
    publish(NEW_V, p);
    {
        // The block ends the first service before the next one is made, as a restart of the game
        // would.
        auto u = make();
        int signalled = 0;
        u->installed.connect([&] { ++signalled; });
        EXPECT_EQ(u->version, BUILD_V);
        EXPECT_FALSE(u->loaded());
        u->start();
        settle(*u);
        // The whole log is compared, so an extra, missing or reordered line fails. The download
        // figure equals MIN_PCK, the default size of good_pack().
        EXPECT_EQ(lines, (std::vector<std::string>{
                                 "Обновление: сборка 20250101-1200, спрашиваю сервер (OK)",
                                 "Обновление: ответ version (0, код 200)",
                                 "Обновление: на сервере 20250301-0900, у меня 20250101-1200",
                                 "Обновление: ответ sig (0, код 200)",
                                 "Обновление: ответ pck (0, код 200)",
                                 "Обновление: скачано 1000000 байт",
                                 "Обновление: версия 20250301-0900 установлена, заработает после перезапуска",
                         }));
        // The order matters: the version decides whether anything more is asked, and the small
        // signature comes before the pack, so a missing signature costs no large download.
        EXPECT_EQ(server->targets(), (std::vector<std::string>{"/version.txt?t=1800000000",
                                                               "/game.pck.sig?t=1800000000",
                                                               "/game.pck?t=1800000000"}));
        EXPECT_TRUE(u->banner());
        EXPECT_EQ(signalled, 1);
        // The pack and its version stand under their final names, and the new.* files used during
        // the download are gone.
        EXPECT_EQ(slurp(upd("game.pck")), p);
        EXPECT_EQ(slurp(upd("version.txt")), NEW_V);
        EXPECT_FALSE(fs::exists(upd("new.pck")));
        EXPECT_FALSE(fs::exists(upd("new.pck.sig")));
        // This run goes on with the data it started with.
        EXPECT_NE(picture_seen(), PACK_PICTURE);
        EXPECT_EQ(u->version, BUILD_V);
    }
    // The next start loads the pack: the game's picture is the pack's now.
    lines.clear();
    // Loading happens in the constructor, before start(), so the log holds just the loading line
    // and the picture has already changed.
    auto next = make();
    EXPECT_TRUE(next->loaded());
    EXPECT_EQ(next->version, NEW_V);
    EXPECT_EQ(lines, (std::vector<std::string>{"Обновление: загружена версия 20250301-0900"}));
    EXPECT_EQ(picture_seen(), PACK_PICTURE);
    // And the server, still at that version, has nothing newer.
    next->start();
    settle(*next);
    EXPECT_EQ(next->remote, NEW_V);
    // The count is still the one from the first run: the loaded pack's version now stands in for
    // the build's, and an equal version is not newer.
    EXPECT_EQ(server->count("/game.pck"), 1);
    EXPECT_FALSE(next->banner());
}

TEST_F(UpdaterTest, EveryWayADownloadFailsKeepsTheInstalledUpdate) {
    // This version lies between BUILD_V and NEW_V. It is newer than the build, so it gets loaded
    // at the start, and older than the server's, so a download is still tried. Its pack does not
    // hold the picture, which keeps it apart from the new pack in picture_seen().
    const std::string old_v = "20250115-0000";
    const std::string old_pack = make_pack({{"old.txt", "old"}}, MIN_PCK);
    const std::string old_sig = sign(old_pack, old_v, secret);
    const std::string p = good_pack();
    const std::string p_short = good_pack(MIN_PCK - 1);
    std::string tampered = p;
    // One flipped bit in the middle leaves the length at MIN_PCK, so the size check passes and
    // only the signature can tell the difference.
    tampered[tampered.size() / 2] ^= 1;

    // The signature covers the version as well as the bytes: the right key with another version is
    // refused like a wrong key. A signature one byte too long is treated as if there were none.
    // The libcurl codes in the reasons are 18 for a transfer that ended early and 1 for a protocol
    // that is not allowed.
    const struct {
        const char* what;
        std::function<void()> serve;
        bool installed;
        std::string why;  // the end of the refusal line
    } rows[] = {
            {"a pack of exactly MIN_PCK bytes", [&] { publish(NEW_V, p); }, true, ""},
            {"a pack behind a redirect",
             [&] {
                 // The special answer is set after publish(), which would otherwise put the plain
                 // pack back at this address.
                 publish(NEW_V, p);
                 server->set("/game.pck", Answer{302, {}, "/files/game.pck", Answer::normal, 0});
                 server->file("/files/game.pck", p);
             },
             true, ""},
            {"one byte short of MIN_PCK", [&] { publish(NEW_V, p_short); }, false, "пакет короче 1000000 байт"},
            {"tampered after signing", [&] { publish(NEW_V, tampered, sign(p, NEW_V, secret)); }, false,
             "подпись не сошлась"},
            {"signed with another key", [&] { publish(NEW_V, p, sign(p, NEW_V, other_secret)); }, false,
             "подпись не сошлась"},
            {"signed as another version", [&] { publish(NEW_V, p, sign(p, "20250201-0000", secret)); }, false,
             "подпись не сошлась"},
            {"no signature",
             [&] {
                 publish(NEW_V, p);
                 server->drop("/game.pck.sig");
             },
             false, "подписи на сервере нет"},
            {"a signature with bytes to spare", [&] { publish(NEW_V, p, sign(p, NEW_V, secret) + "x"); }, false,
             "подписи на сервере нет"},
            {"a download cut short",
             [&] {
                 publish(NEW_V, p);
                 // The connection ends after 600000 of the 1000000 bytes, so what arrived is
                 // shorter than the length announced.
                 server->set("/game.pck", Answer{200, p, {}, Answer::cut, 600000});
             },
             false, "загрузка не удалась (" + koren::HttpClient::code_text(18) + ")"},
            {"no pack",
             [&] {
                 publish(NEW_V, p);
                 server->drop("/game.pck");
             },
             false, "сервер ответил кодом 404"},
            {"a redirect to plain http elsewhere",
             [&] {
                 publish(NEW_V, p);
                 server->set("/game.pck", Answer{302, {}, "http://updates.example.org/game.pck", Answer::normal, 0});
             },
             false, "загрузка не удалась (" + koren::HttpClient::code_text(1) + ")"},
    };
    // Every row starts with the older update installed, then tries the server's offer, then starts
    // once more. A refusal must leave the old pack, signature and version file byte for byte as
    // they were, with no new.* files beside them.
    for (auto& r : rows) {
        fs::remove_all(user / "update");
        install(old_v, old_pack, old_sig);
        lines.clear();
        r.serve();
        const int packs = server->count("/game.pck");
        {
            auto u = make();
            // The rest of the row means nothing unless the older update is really running, so a
            // failure here ends the test.
            ASSERT_EQ(u->version, old_v) << r.what;  // the installed update runs
            u->start();
            settle(*u);
            EXPECT_EQ(u->remote, NEW_V) << r.what;
            EXPECT_EQ(u->banner(), r.installed) << r.what;
            EXPECT_FALSE(fs::exists(upd("new.pck"))) << r.what;
            EXPECT_FALSE(fs::exists(upd("new.pck.sig"))) << r.what;
            if (r.installed) {
                EXPECT_EQ(slurp(upd("game.pck")), p) << r.what;
                EXPECT_EQ(slurp(upd("version.txt")), NEW_V) << r.what;
            } else {
                EXPECT_EQ(slurp(upd("game.pck")), old_pack) << r.what;
                EXPECT_EQ(slurp(upd("game.pck.sig")), old_sig) << r.what;
                EXPECT_EQ(slurp(upd("version.txt")), old_v) << r.what;
                EXPECT_EQ(lines.back(), PREFIX + "новая версия " + NEW_V + " не принята: " + r.why) << r.what;
            }
            // A newer version was reported: no more asking in this run.
            const size_t asked = server->targets().size();
            // Once a newer version has been seen, check() does nothing more in this run, whether
            // the pack was installed or refused. A bad pack is thus not fetched again at every
            // resume.
            u->check();
            EXPECT_TRUE(u->stage.empty()) << r.what;
            EXPECT_EQ(server->targets().size(), asked) << r.what;
        }
        // Both rows with this reason, the absent signature and the overlong one, must stop before
        // the pack is requested.
        if (r.why == "подписи на сервере нет") EXPECT_EQ(server->count("/game.pck"), packs) << r.what;
        // Whatever happened, the next start runs a verified pack.
        auto next = make();
        EXPECT_EQ(next->version, r.installed ? NEW_V : old_v) << r.what;
        EXPECT_EQ(picture_seen() == PACK_PICTURE, r.installed) << r.what;
    }
}

// A server gone wrong cannot fill the disk: past the cap the download is
// cut off and dropped, whether or not the server said how long it was.
TEST_F(UpdaterTest, APackPastTheCapIsCutOffAndDropped) {
    // The cap is lowered to 2000000 bytes to keep the packs small. A pack of exactly that size is
    // accepted, and one of 2000001 is refused.
    const int64_t cap = 2 * MIN_PCK;
    const std::string at_cap = good_pack(uint64_t(cap));
    const std::string over = good_pack(uint64_t(cap) + 1);
    const struct {
        const char* what;
        Answer answer;
        std::string signed_pack;
        bool installed;
    } rows[] = {
            {"exactly the cap", Answer{200, at_cap, {}, Answer::normal, 0}, at_cap, true},
            {"one byte past it, its length told", Answer{200, over, {}, Answer::normal, 0}, over, false},
            {"no length told and no end", Answer{200, at_cap, {}, Answer::endless, 0}, at_cap, false},
    };
    for (auto& r : rows) {
        fs::remove_all(user / "update");
        lines.clear();
        // The signature is made for the row's own pack, and only the answer for the pack is
        // replaced afterwards. In the two failing rows the signature is therefore genuine, and
        // size is the only ground for refusal.
        publish(NEW_V, r.signed_pack);
        server->set("/game.pck", r.answer);
        auto c = config();
        c.max_pck = cap;
        Updater u(c);
        u.start();
        settle(u);
        EXPECT_EQ(u.banner(), r.installed) << r.what;
        EXPECT_FALSE(fs::exists(upd("new.pck"))) << r.what;
        EXPECT_EQ(fs::exists(upd("game.pck")), r.installed) << r.what;
        // Code 63 is libcurl's "file size exceeded". Both failing rows must end with it: the one
        // whose length is announced and the one that just keeps sending.
        if (!r.installed)
            EXPECT_EQ(lines.back(), PREFIX + "новая версия " + NEW_V + " не принята: загрузка не удалась (" +
                                            koren::HttpClient::code_text(63) + ")")
                    << r.what;
    }
}

// ---- loading at start --------------------------------------------------------

TEST_F(UpdaterTest, OnlyAVerifiedNewerPackIsLoadedAtStart) {
    const std::string p = good_pack();
    // Long enough and properly signed below, so it passes verification and fails only when it is
    // opened as a pack.
    const std::string junk(MIN_PCK, 'j');  // signed, but no pack
    // Taken before any pack is loaded, as the picture to expect whenever a row loads nothing.
    const std::string build_picture = picture_seen();
    // The rows show what becomes of the files. If verification fails, the installed pack is
    // removed. A pack that is merely not newer, or that cannot be opened although its signature
    // holds, is left in place, and so is everything when the service is off.
    const struct {
        const char* what;
        std::function<void()> setup;
        bool on;
        bool loaded;
        bool kept;  // the installed files are still there afterwards
    } rows[] = {
            {"a verified newer pack", [&] { install(NEW_V, p, sign(p, NEW_V, secret)); }, true, true, true},
            {"a pack altered on disk",
             [&] {
                 std::string bad = p;
                 // A single changed bit at byte 100, while the signature is still that of the
                 // unchanged pack.
                 bad[100] ^= 0x20;
                 install(NEW_V, bad, sign(p, NEW_V, secret));
             },
             true, false, false},
            {"a version file altered", [&] { install("20250401-0000", p, sign(p, NEW_V, secret)); }, true, false,
             false},
            {"a signature removed",
             [&] {
                 install(NEW_V, p, sign(p, NEW_V, secret));
                 fs::remove(upd("game.pck.sig"));
             },
             true, false, false},
            {"signed with another key", [&] { install(NEW_V, p, sign(p, NEW_V, other_secret)); }, true, false, false},
            {"older than the build", [&] { install("20241201-0000", p, sign(p, "20241201-0000", secret)); }, true,
             false, true},
            {"the build's own version", [&] { install(BUILD_V, p, sign(p, BUILD_V, secret)); }, true, false, true},
            {"the service off", [&] { install(NEW_V, p, sign(p, NEW_V, secret)); }, false, false, true},
            {"verified, but not a pack", [&] { install(NEW_V, junk, sign(junk, NEW_V, secret)); }, true, false, true},
    };
    for (auto& r : rows) {
        fs::remove_all(user / "update");
        r.setup();
        // Read after the setup and before the service exists, so that a kept pack can be compared
        // with what was really on disk, altered or not.
        const std::string installed = slurp(upd("game.pck"));
        auto c = config();
        c.on = r.on;
        {
            // start() is not called: the choice to load, ignore or remove belongs to the
            // constructor, and no request is involved.
            Updater u(c);
            EXPECT_EQ(u.loaded(), r.loaded) << r.what;
            EXPECT_EQ(u.version, r.loaded ? NEW_V : BUILD_V) << r.what;
            EXPECT_EQ(picture_seen(), r.loaded ? PACK_PICTURE : build_picture) << r.what;
            EXPECT_EQ(fs::exists(upd("game.pck")), r.kept) << r.what;
            if (r.kept) EXPECT_EQ(slurp(upd("game.pck")), installed) << r.what;
        }
        // Gone with the service: the next test starts from the build's data.
        EXPECT_EQ(picture_seen(), build_picture) << r.what;
    }
}

// ---- the resume check -------------------------------------------------------

TEST_F(UpdaterTest, EveryResumeAsksAgainThroughTheModel) {
    // The server offers the build's own version, so nothing newer is ever reported. A newer one
    // would end the asking for this run, and the second count could not rise.
    publish(BUILD_V, good_pack());
    auto u = make();
    double t = CLOCK;
    koren::Game g;
    g.user_dir = user.string();
    // The game reads its time from t, so the test makes 45 seconds pass by adding to it instead of
    // waiting.
    g.unix_clock = [&t] { return t; };
    g.tz_minutes = [] { return 180; };
    g.start({"--fresh", "--save=test_updater"});
    // This ties the service to the model: from here on the test calls only the game's pause and
    // resume, and the version request follows from them.
    u->connect(g);
    u->start();
    settle(*u);
    EXPECT_EQ(server->count("/version.txt"), 1);

    // A short absence grants nothing but still asks.
    g.on_pause();
    t += 45;
    g.on_resume();
    EXPECT_EQ(u->stage, "version");
    settle(*u);
    EXPECT_EQ(server->count("/version.txt"), 2);
    // A resume without a pause does nothing at all.
    g.on_resume();
    EXPECT_TRUE(u->stage.empty());
    EXPECT_EQ(server->count("/version.txt"), 2);
}

TEST_F(UpdaterTest, ResumingWhileARequestIsInFlightSendsNothing) {
    // The answer never comes, so the first request stays open for the rest of the test, under the
    // default limit of 30 seconds.
    server->set("/version.txt", Answer{200, {}, {}, Answer::hang, 0});
    auto u = make();
    u->start();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The request leaves only as the service is polled, so the loop keeps polling until the server
    // has counted it. The deadline keeps a failure from hanging the test, and the check after the
    // loop tells the two endings apart.
    while (server->count("/version.txt") < 1 && std::chrono::steady_clock::now() < until) {
        u->wait(20);
        u->poll();
    }
    ASSERT_EQ(server->count("/version.txt"), 1);
    // Each check() is followed by a poll, so a second request, had one been queued, would have had
    // the chance to go out before the counts are read.
    for (int i = 0; i < 5; ++i) {
        u->check();
        u->wait(20);
        u->poll();
    }
    EXPECT_EQ(u->stage, "version");
    EXPECT_EQ(server->count("/version.txt"), 1);
    EXPECT_EQ(server->targets().size(), 1u);
}

}  // namespace upd_test

// ---- what the build fixes -------------------------------------------------------

namespace upd_test {

// The expectation comes from the compile-time option, so the same test holds for builds with and
// without the updater. The tester's flag turns the service on in both.
TEST(UpdaterBuild, TheFeatureFollowsTheBuildOption) {
    plat::Platform p;  // not opened: the flags are the build's
    EXPECT_EQ(p.has_feature("updater"), KOREN_UPDATER_BUILT == 1);
    EXPECT_EQ(koren::updater_config(p, {}).on, KOREN_UPDATER_BUILT == 1);
    EXPECT_TRUE(koren::updater_config(p, {"--updater-test"}).on);
}

TEST(UpdaterBuild, TheBuildWritesItsVersion) {
    // The written file ends in a newline, which version_ok() would refuse, hence the trim.
    const std::string built = koren::trim_text(slurp(fs::path(KOREN_DATA_DIR) / "build_version.txt"));
    EXPECT_TRUE(koren::version_ok(built)) << built;
    // A reproducible build takes its sources' time (UTC), whatever the clock says.
    const fs::path out = fs::temp_directory_path() / ("koren_upd_version_" + std::to_string(::getpid()));
    // The epochs are seconds in UTC: 1735732800 is 12:00 on 1 January 2025. 1767225599 is 23:59:59
    // on 31 December 2025, so the seconds are dropped and not rounded up into the next year.
    const struct {
        const char* epoch;
        const char* version;
    } rows[] = {{"1735732800", "20250101-1200"}, {"0", "19700101-0000"}, {"1767225599", "20251231-2359"}};
    for (auto& r : rows) {
        // The variable is set in front of the command, so it holds for this one run only. The
        // quotes keep paths with spaces whole, and OUT has to be defined before -P for the script
        // to see it.
        const std::string cmd = std::string("SOURCE_DATE_EPOCH=") + r.epoch + " '" + KOREN_CMAKE + "' -DOUT='" +
                                out.string() + "' -P '" + KOREN_SRC_DIR + "/tools/pack/build_version.cmake'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        EXPECT_EQ(slurp(out), std::string(r.version) + "\n") << r.epoch;
    }
    fs::remove(out);
}

}  // namespace upd_test
