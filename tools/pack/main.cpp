// koren-pack — the publisher's tool for game updates.
//
//   koren-pack keygen DIR
//       A new key pair: DIR/update.key (the secret, mode 0600, never
//       printed, never overwritten; refused inside a git work tree) and
//       DIR/update.pub (the public key as hex, the value of the build
//       setting KOREN_UPDATE_KEY, also printed).
//   koren-pack make DATA_DIR OUT.pck
//       Packs every file under a built data folder into a zip that the
//       game mounts over its own data folder. Prints the size and the
//       version found in DATA_DIR/build_version.txt. Refused when the
//       folder holds a secret key (update.key). A pack under the
//       game's least size (MIN_PCK) gets a filler, "koren-pack.pad", so the
//       game does not take it for a cut-off download.
//   koren-pack sign SECRET_KEY PACK VERSION
//       Writes PACK.sig (the signature of the pack for VERSION) and
//       version.txt (VERSION) beside the pack: the three files to serve.
//   koren-pack verify PUBLIC_KEY PACK VERSION [SIG]
//       Checks a signature as the game does (PUBLIC_KEY: hex or a .pub
//       file; SIG defaults to PACK.sig). Exit status 0 when it checks out.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pack_lib.h"
#include "services/updater.h"
#include "services/updater_sign.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* PAD_NAME = "koren-pack.pad";

int usage() {
    std::fprintf(stderr,
                 "usage: koren-pack keygen DIR\n"
                 "       koren-pack make DATA_DIR OUT.pck\n"
                 "       koren-pack sign SECRET_KEY PACK VERSION\n"
                 "       koren-pack verify PUBLIC_KEY PACK VERSION [SIG]\n");
    return 2;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "koren-pack: %s\n", why.c_str());
    return 1;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool check_version(const std::string& v) { return koren::version_ok(v); }

int keygen(const std::string& dir) {
    if (pack::inside_repository(dir))
        return fail(dir + " is inside a git work tree; keep the secret key outside every repository");
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::string secret = (fs::path(dir) / "update.key").string();
    const std::string pub = (fs::path(dir) / "update.pub").string();
    std::string hex, err;
    if (!pack::keygen(secret, hex, err)) return fail(err);
    std::ofstream(pub, std::ios::binary | std::ios::trunc) << hex << "\n";
    std::printf("secret key: %s (mode 0600; back it up, never share it)\n", secret.c_str());
    std::printf("public key: %s\n", pub.c_str());
    std::printf("build with: -DKOREN_UPDATE_KEY=%s\n", hex.c_str());
    return 0;
}

int make(const std::string& data, const std::string& out) {
    std::error_code ec;
    if (!fs::is_directory(data, ec)) return fail(data + " is not a folder");
    auto entries = pack::folder_entries(data);
    if (entries.empty()) return fail(data + " holds no files");
    // Every player downloads the pack: a secret key in it is a key given away.
    for (const pack::Entry& e : entries)
        if (fs::path(e.name).filename() == "update.key")
            return fail(e.name + " is a secret key; it never goes into a pack (nothing written)");
    std::vector<std::pair<std::string, uint64_t>> sizes;
    for (const pack::Entry& e : entries) sizes.push_back({e.name, fs::file_size(e.from, ec)});
    const size_t files = entries.size();
    sizes.push_back({PAD_NAME, 0});
    const uint64_t bare = pack::zip_size(sizes);
    if (bare < uint64_t(koren::MIN_PCK)) entries.push_back({PAD_NAME, std::string(size_t(koren::MIN_PCK - bare), '\0'), {}});
    std::string err;
    if (!pack::write_zip(entries, out, err)) return fail(err);
    const auto size = fs::file_size(out, ec);
    const std::string version = koren::trim_text(slurp((fs::path(data) / "build_version.txt").string()));
    std::printf("%s: %zu file%s, %llu bytes%s, version %s\n", out.c_str(), files, files == 1 ? "" : "s",
                static_cast<unsigned long long>(size), entries.size() > files ? " (padded)" : "",
                version.empty() ? "(none)" : version.c_str());
    return 0;
}

int sign(const std::string& secret, const std::string& pck, const std::string& version) {
    if (!check_version(version)) return fail("a version is 8 digits, a dash and 4 digits (20250131-1745)");
    std::string err;
    const std::string sig = pck + ".sig";
    if (!pack::sign(secret, pck, version, sig, err)) return fail(err);
    const std::string vfile = (fs::path(pck).parent_path() / "version.txt").string();
    std::ofstream(vfile, std::ios::binary | std::ios::trunc) << version << "\n";
    std::printf("%s\n%s\n", sig.c_str(), vfile.c_str());
    return 0;
}

int verify(const std::string& key_arg, const std::string& pck, const std::string& version, std::string sig) {
    std::error_code ec;
    const std::string hex = fs::is_regular_file(key_arg, ec) ? slurp(key_arg) : key_arg;
    const auto key = koren::parse_pack_key(hex);
    if (!key) return fail("the public key is 64 hex digits");
    if (sig.empty()) sig = pck + ".sig";
    if (!koren::verify_pack(pck, sig, version, *key)) return fail("the signature does not check out");
    std::printf("ok\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> a(argv + 1, argv + argc);
    if (a.empty()) return usage();
    const std::string& cmd = a[0];
    if (cmd == "keygen" && a.size() == 2) return keygen(a[1]);
    if (cmd == "make" && a.size() == 3) return make(a[1], a[2]);
    if (cmd == "sign" && a.size() == 4) return sign(a[1], a[2], a[3]);
    if (cmd == "verify" && (a.size() == 4 || a.size() == 5)) return verify(a[1], a[2], a[3], a.size() == 5 ? a[4] : "");
    return usage();
}
