// The update tests' folders, keys, server and publishing helpers.
#include "updater_fixture.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "pack_lib.h"
#include "platform/files.h"
#include "platform/render.h"

namespace upd_test {

// A file that cannot be opened reads as an empty string, so a caller who must tell missing from
// empty has to check for the file itself.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes the parent folders first and replaces whatever the file held.
void spit(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

namespace {
fs::path scratch() {
    // The counter keeps names apart within a process, the process id between test processes
    // running at once.
    static int n = 0;
    return fs::temp_directory_path() / ("koren_upd_scratch_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
}
}  // namespace

// With a size above 0 the pack comes out at exactly that many bytes, filled up by an extra entry,
// pad.bin; with 0 only the given files go in.
std::string make_pack(const std::vector<std::pair<std::string, std::string>>& files, uint64_t size) {
    std::vector<pack::Entry> entries;
    std::vector<std::pair<std::string, uint64_t>> sizes;
    for (auto& [name, bytes] : files) {
        entries.push_back({name, bytes, {}});
        sizes.push_back({name, bytes.size()});
    }
    if (size > 0) {
        // The pad is first counted as empty, so that its own name and headers are part of the bare
        // size. If that is 400 and 1000 are wanted, the pad holds 600 bytes. This relies on each
        // pad byte adding one byte to the archive, which the size check at the end confirms.
        sizes.push_back({"pad.bin", 0});
        const uint64_t bare = pack::zip_size(sizes);
        EXPECT_GE(size, bare);
        entries.push_back({"pad.bin", std::string(size_t(size - bare), 'x'), {}});
    }
    const fs::path tmp = scratch();
    std::string err;
    EXPECT_TRUE(pack::write_zip(entries, tmp.string(), err)) << err;
    std::string out = slurp(tmp);
    fs::remove(tmp);
    if (size > 0) EXPECT_EQ(out.size(), size);
    return out;
}

std::string png_of(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    plat::Image img;
    img.w = w;
    img.h = h;
    // Four bytes a pixel, in the order red, green, blue, alpha; the loop below makes every pixel
    // opaque.
    img.rgba.resize(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = r;
        img.rgba[i + 1] = g;
        img.rgba[i + 2] = b;
        img.rgba[i + 3] = 255;
    }
    const fs::path tmp = scratch();
    EXPECT_TRUE(img.save_png(tmp.string()));
    std::string out = slurp(tmp);
    fs::remove(tmp);
    return out;
}

void UpdaterTest::SetUp() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised tests have '/' in their names: one folder, not a tree.
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    root = fs::temp_directory_path() / ("koren_upd_" + std::to_string(::getpid()) + "_" + name);
    // Clears what an earlier run that was cut off may have left under the same name.
    fs::remove_all(root);
    data = root / "data";
    user = root / "user";
    work = root / "work";
    fs::create_directories(data / "art/ui");
    fs::create_directories(user);
    fs::create_directories(work);
    fs::copy_file(fs::path(KOREN_DATA_DIR) / PICTURE, data / PICTURE);
    // The data folder is filled, version file included, before it is mounted as the data root.
    build_version(BUILD_V);
    ASSERT_TRUE(plat::files_init("test_updater", data.string()));

    secret = (work / "studio.key").string();
    other_secret = (work / "other.key").string();
    std::string err;
    ASSERT_TRUE(pack::keygen(secret, pub, err)) << err;
    // The second pair is valid but unrelated to the key in config(), for signatures that must not
    // fit.
    ASSERT_TRUE(pack::keygen(other_secret, other_pub, err)) << err;
    server = std::make_unique<TestServer>();
    ASSERT_TRUE(server->ok());
}

void UpdaterTest::TearDown() {
    // The server is null when an assertion stopped SetUp() early, since TearDown() still runs
    // then.
    if (server) server->stop();
    server.reset();
    plat::files_quit();
    std::error_code ec;
    // The error code form does not throw, so a folder that cannot be removed does not fail the
    // test.
    fs::remove_all(root, ec);
}

// An empty version removes the file, giving a build without one; removing a file that is not there
// is no error.
void UpdaterTest::build_version(const std::string& v) {
    std::error_code ec;
    if (v.empty()) fs::remove(data / "build_version.txt", ec);
    else spit(data / "build_version.txt", v + "\n");
}

koren::UpdaterConfig UpdaterTest::config(double timeout_s) {
    koren::UpdaterConfig c;
    c.on = true;
    c.base_url = server->base();
    c.key_hex = pub;
    c.user_dir = user.string();
    c.timeout_s = timeout_s;
    c.unix_clock = [] { return CLOCK; };
    // The log callback holds a pointer to the fixture, so an updater made from this config must
    // not outlive the test.
    c.log = [this](const std::string& l) { lines.push_back(l); };
    return c;
}

std::unique_ptr<koren::Updater> UpdaterTest::make(double timeout_s) {
    return std::make_unique<koren::Updater>(config(timeout_s));
}

// Drives the updater by hand until its stage is empty. An updater that was never started may
// return at once, so start() comes first. The guard only stops a hang: its assertion leaves this
// function, and the calling test goes on.
void UpdaterTest::settle(koren::Updater& u, double guard_s) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(guard_s);
    while (!u.stage.empty()) {
        ASSERT_LT(std::chrono::steady_clock::now(), until) << "the service hangs in stage " << u.stage;
        u.wait(20);
        u.poll();
    }
}

// pack::sign() works on files, so the bytes go through the work folder; both files are removed
// afterwards. The version is signed along with the pack, so a test can sign for one and publish
// another.
std::string UpdaterTest::sign(const std::string& pck, const std::string& version, const std::string& secret_file) {
    const fs::path p = work / "to_sign.pck";
    spit(p, pck);
    std::string err;
    EXPECT_TRUE(pack::sign(secret_file, p.string(), version, (work / "to_sign.sig").string(), err)) << err;
    std::string sig = slurp(work / "to_sign.sig");
    fs::remove(p);
    fs::remove(work / "to_sign.sig");
    return sig;
}

// Nothing is checked here: a version, pack and signature that do not belong together are served as
// given.
void UpdaterTest::publish(const std::string& version, const std::string& pck, const std::string& sig) {
    server->file("/version.txt", version + "\n");
    server->file("/game.pck", pck);
    server->file("/game.pck.sig", sig);
}

// Puts the three files in place as if a download had already finished, without the server. Unlike
// publish(), it writes the version without a newline.
void UpdaterTest::install(const std::string& version, const std::string& pck, const std::string& sig) {
    spit(upd("game.pck"), pck);
    spit(upd("game.pck.sig"), sig);
    spit(upd("version.txt"), version);
}

// Matches a whole log line exactly, not a part of one.
bool UpdaterTest::has_line(const std::string& l) const {
    for (auto& x : lines)
        if (x == l) return true;
    return false;
}

}  // namespace upd_test
