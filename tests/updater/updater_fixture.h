// The update tests' world: a throw-away folder with a data folder (its own
// "build_version.txt" and one real picture of the game) and a user folder,
// a publisher's key pair made with koren-pack's own functions, a loopback
// server of the test's own, and helpers that publish a pack as the studio
// does. Everything is removed and stopped when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "services/updater.h"
#include "test_server.h"

namespace upd_test {

namespace fs = std::filesystem;

inline constexpr const char* BUILD_V = "20250101-1200";
inline constexpr const char* NEW_V = "20250301-0900";
inline constexpr double CLOCK = 1800000000.0;
inline constexpr const char* PICTURE = "art/ui/frame_panel.png";  // a file the game reads

std::string slurp(const fs::path& p);
void spit(const fs::path& p, const std::string& bytes);

// A stored zip holding `files` (name → bytes) and a filler, exactly `size`
// bytes long (0: no filler).
std::string make_pack(const std::vector<std::pair<std::string, std::string>>& files, uint64_t size);
// A PNG of one colour, w × h.
std::string png_of(int w, int h, uint8_t r, uint8_t g, uint8_t b);

class UpdaterTest : public testing::Test {
protected:
    fs::path root, data, user, work;
    std::string pub, secret;          // the publisher's key pair (secret: a file)
    std::string other_pub, other_secret;
    std::unique_ptr<TestServer> server;
    std::vector<std::string> lines;   // what the service logged

    void SetUp() override;
    void TearDown() override;

    // The data folder of the build, with or without its version file.
    void build_version(const std::string& v);  // empty: no file
    koren::UpdaterConfig config(double timeout_s = 30.0);
    // Constructs the service as the game does at start-up.
    std::unique_ptr<koren::Updater> make(double timeout_s = 30.0);
    // Polls until the service is idle (a guard against hanging, not a speed check).
    void settle(koren::Updater& u, double guard_s = 60.0);

    // Signs `pack` for `version` with a secret key file.
    std::string sign(const std::string& pack, const std::string& version, const std::string& secret_file);
    // Puts version.txt, game.pck and game.pck.sig on the server.
    void publish(const std::string& version, const std::string& pack, const std::string& sig);
    void publish(const std::string& version, const std::string& pack) {
        publish(version, pack, sign(pack, version, secret));
    }
    // Installs a pack into the user folder as a finished update would.
    void install(const std::string& version, const std::string& pack, const std::string& sig);

    fs::path upd(const std::string& name) const { return user / "update" / name; }
    bool has_line(const std::string& l) const;
};

}  // namespace upd_test
