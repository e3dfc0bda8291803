// Installed like a desktop game: `cmake --install` and the Debian package
// put the game, its data, its console, the menu entry, the icons and the
// AppStream metainfo in their FHS places, and the installed game starts on
// its own data, without --data, wherever the tree was unpacked.
#include <signal.h>
#include <unistd.h>

#include <regex>

#include "game_fixture.h"
#include "platform/files.h"
#include "platform/render.h"

using namespace release_test;

namespace {

// This one id names the desktop entry, the metainfo file and every icon, and must also appear
// inside the entry's Icon key and the metainfo's id element, so changing it means changing all of
// them together.
const std::string APP_ID = "org.chernokoren.Chernokoren";
constexpr int ICON_SIZES[] = {16, 32, 48, 64, 128, 256};

// Takes a full path, since access does not search PATH.
bool have(const char* tool) { return access(tool, X_OK) == 0; }

}  // namespace

// Both tests get a prefix in their own way, then hand it to the same two checks, first the files
// and then a real run. An ASSERT inside a check returns only from that check, so check_starts
// still runs after check_tree has stopped early.
class Installed : public GameRun {
protected:
    // What every installation holds under its prefix.
    void check_tree(const fs::path& prefix) {
        for (const char* exe : {"bin/chernokoren", "bin/koren-sim"})
            EXPECT_EQ(access((prefix / exe).c_str(), X_OK), 0) << exe;
        const fs::path data = prefix / "share/chernokoren";
        EXPECT_EQ(plat::data_gap(data.string()), "") << "the installed data folder is incomplete";
        EXPECT_TRUE(fs::is_regular_file(data / "build_version.txt"));
        const fs::path desktop = prefix / "share/applications" / (APP_ID + ".desktop");
        const fs::path meta = prefix / "share/metainfo" / (APP_ID + ".metainfo.xml");
        // Fatal, because the text searches and the validators below need both files.
        ASSERT_TRUE(fs::is_regular_file(desktop));
        ASSERT_TRUE(fs::is_regular_file(meta));
        const std::string entry = koren_test::Process::slurp(desktop);
        // The newline at the end of each string makes the value match to its end:
        // "Exec=chernokoren --data x" would fail.
        for (const char* line : {"Name=Чернокорень\n", "Exec=chernokoren\n", "Type=Application\n", "Terminal=false\n"})
            EXPECT_NE(entry.find(line), std::string::npos) << line;
        EXPECT_NE(entry.find("Icon=" + APP_ID + "\n"), std::string::npos);
        EXPECT_NE(koren_test::Process::slurp(meta).find("<id>" + APP_ID + "</id>"), std::string::npos);
        for (int size : ICON_SIZES) {
            // Size 48 gives share/icons/hicolor/48x48/apps/org.chernokoren.Chernokoren.png.
            const fs::path icon =
                prefix / "share/icons/hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps" /
                (APP_ID + ".png");
            std::ifstream f(icon, std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            auto img = plat::decode_image(bytes);
            // Must stay fatal: the lines below dereference img, which is undefined for an empty
            // optional.
            ASSERT_TRUE(img && img->valid()) << icon;
            EXPECT_EQ(img->w, size);
            EXPECT_EQ(img->h, size);
        }
        // The files a desktop reads are checked by the desktop's own tools.
        if (have("/usr/bin/desktop-file-validate")) {
            auto r = koren_test::run({"/usr/bin/desktop-file-validate", desktop.string()}, {}, root.path(), "dfv");
            EXPECT_EQ(r.code, 0) << r.out << r.err;
        }
        // Like the check above, this one is passed over silently where the tool is absent, so a
        // pass there says nothing about the metainfo's validity.
        if (have("/usr/bin/appstreamcli")) {
            auto r = koren_test::run({"/usr/bin/appstreamcli", "validate", "--no-net", "--pedantic", meta.string()}, {},
                                     root.path(), "asv");
            EXPECT_EQ(r.code, 0) << r.out << r.err;
        }
    }

    // The installed game, with no --data, plays until its first autosave
    // and closes on a polite kill.
    void check_starts(const fs::path& prefix) {
        const std::string exe = (prefix / "bin/chernokoren").string();
        auto v = koren_test::run({exe, "--version"}, env(), root.path(), "version");
        EXPECT_EQ(v.code, 0);
        // The stamp comes from the build's data folder, not the installed one, which ties the
        // installed program to this build. Only the first 13 characters count; substr takes a
        // shorter stamp whole.
        const std::string build = koren_test::Process::slurp(fs::path(KOREN_DATA_DIR) / "build_version.txt");
        EXPECT_NE(v.out.find("build " + build.substr(0, 13)), std::string::npos) << v.out;

        koren_test::Process p(game({"--fresh", "--save=test_run", "--speed=5"}, exe), env(), root.path(), "installed");
        // The signal must wait for this save: it shows that the game got past its start and is
        // playing, so the exit code below speaks for a running game.
        ASSERT_TRUE(wait_first_save(save())) << koren_test::Process::slurp(root / "installed.err");
        p.signal(SIGTERM);
        auto r = p.wait(60);
        EXPECT_EQ(r.code, 0) << r.err;
        // A complaint about something missing fails the test even when the game exits with 0.
        EXPECT_EQ(r.err.find("missing"), std::string::npos) << r.err;
    }
};

TEST_F(Installed, CmakeInstallPutsEverythingInItsPlace) {
    const fs::path prefix = root / "prefix";
    auto r = koren_test::run({KOREN_CMAKE, "--install", KOREN_BIN_DIR, "--prefix", prefix.string()}, {}, root.path(),
                             "install", 300);
    // Fatal in the test body, so a failed install ends the test before a partial tree is checked.
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    check_tree(prefix);
    check_starts(prefix);
}

TEST_F(Installed, TheDebianPackageUnpacksAndStarts) {
    if (!have("/usr/bin/dpkg-deb") || !have("/usr/bin/dpkg-shlibdeps"))
        GTEST_SKIP() << "dpkg-dev is not installed (scripts/setup.sh installs it)";
    const fs::path pkg = root / "pkg";
    // The -B folder lies inside this test's own root, so the search below finds only what this run
    // packed.
    auto made = koren_test::run({KOREN_CPACK, "-G", "DEB", "--config", std::string(KOREN_BIN_DIR) + "/CPackConfig.cmake",
                                 "-B", pkg.string()},
                                {}, root.path(), "cpack", 600);
    ASSERT_EQ(made.code, 0) << made.out << made.err;
    fs::path deb;
    for (auto& e : fs::directory_iterator(pkg))
        if (e.path().extension() == ".deb") deb = e.path();
    // The path stays empty if the loop met no .deb file.
    ASSERT_FALSE(deb.empty()) << made.out;
    // The whole name must match: chernokoren_1.2.0_amd64.deb passes, while
    // chernokoren_1.2.0-1_amd64.deb fails on the hyphen.
    EXPECT_TRUE(std::regex_match(deb.filename().string(), std::regex("chernokoren_[0-9.]+_[a-z0-9]+\\.deb")))
        << deb.filename();

    // What it asks of the system: the libraries it links and the GL driver.
    auto depends = koren_test::run({"/usr/bin/dpkg-deb", "-f", deb.string(), "Depends"}, {}, root.path(), "depends");
    ASSERT_EQ(depends.code, 0) << depends.err;
    // A plain substring search, so version bounds and longer names pass too: "libcurl4" is found
    // in "libcurl4t64 (>= 7.16)".
    for (const char* lib : {"libsdl2-2.0-0", "libsdl2-image-2.0-0", "libphysfs1", "libvorbisfile3", "libcurl4",
                            "libsodium23", "libegl1", "libgles2", "zlib1g", "libstdc++6", "libgl1-mesa-dri"})
        EXPECT_NE(depends.out.find(lib), std::string::npos) << lib << " missing from: " << depends.out;
    auto section = koren_test::run({"/usr/bin/dpkg-deb", "-f", deb.string(), "Section"}, {}, root.path(), "section");
    EXPECT_EQ(section.out, "games\n");

    const fs::path unpacked = root / "root";
    // Extraction with -x only writes the files out: no root rights are needed, no maintainer
    // scripts run and the system's package database is untouched.
    auto x = koren_test::run({"/usr/bin/dpkg-deb", "-x", deb.string(), unpacked.string()}, {}, root.path(), "dpkg");
    ASSERT_EQ(x.code, 0) << x.err;
    // Paths in the package start at the file system's root, so the prefix is the usr folder inside
    // the unpacked tree.
    check_tree(unpacked / "usr");
    check_starts(unpacked / "usr");
}
