// updater_sign.cpp — streamed Ed25519ph over the tag, the version and the
// pack's bytes, in 64 KiB pieces.
#include "services/updater_sign.h"

#include <sodium.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace koren {

namespace {

// Changing the tag invalidates every published signature: it never changes.
constexpr char TAG[] = "chernokoren-pack\n";

// sodium_init() gives 0 on first use, 1 when the library is already set up and -1 on failure, so
// both non-negative answers count. The static keeps the first result: a failure is not retried
// during the run.
bool sodium_ready() {
    static const bool ok = sodium_init() >= 0;
    return ok;
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Feeds the message in a fixed order: tag, version, newline, pack. sign_pack() and verify_pack()
// both go through here, so the two sides hash the same layout. For version "1.2" the stream starts
// with the tag, then "1.2" and a newline; sizeof TAG - 1 leaves out the closing NUL.
bool feed(crypto_sign_ed25519ph_state* st, const std::string& version, const std::string& pack) {
    File f(std::fopen(pack.c_str(), "rb"));
    if (!f) return false;
    crypto_sign_ed25519ph_update(st, reinterpret_cast<const unsigned char*>(TAG), sizeof TAG - 1);
    const std::string v = version + "\n";
    crypto_sign_ed25519ph_update(st, reinterpret_cast<const unsigned char*>(v.data()), v.size());
    std::vector<unsigned char> buf(64 * 1024);
    for (;;) {
        const size_t got = std::fread(buf.data(), 1, buf.size(), f.get());
        if (got > 0) crypto_sign_ed25519ph_update(st, buf.data(), got);
        // A short read is either the end or an error. A pack of exactly 65536 bytes takes a second
        // read, which returns 0.
        if (got < buf.size()) break;
    }
    // Without this test a read error halfway would pass for the end of a shorter pack.
    return std::ferror(f.get()) == 0;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string to_hex(const uint8_t* p, size_t n) {
    static const char* D = "0123456789abcdef";
    std::string s;
    s.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        s += D[p[i] >> 4];
        s += D[p[i] & 15];
    }
    return s;
}

// The caller provides room for n bytes in out. On a bad digit the bytes before it are already
// written, so out is valid only when this returns true.
bool from_hex(const std::string& hex, uint8_t* out, size_t n) {
    size_t a = 0, b = hex.size();
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (a < b && space(hex[a])) ++a;
    while (b > a && space(hex[b - 1])) --b;
    if (b - a != n * 2) return false;
    for (size_t i = 0; i < n; ++i) {
        const int hi = hex_digit(hex[a + 2 * i]), lo = hex_digit(hex[a + 2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        // The first digit is the high half: "a3" gives 10 * 16 + 3 = 163.
        out[i] = uint8_t(hi * 16 + lo);
    }
    return true;
}

std::optional<PackKey> parse_pack_key(const std::string& hex) {
    PackKey k{};
    if (!from_hex(hex, k.data(), k.size())) return std::nullopt;
    return k;
}

bool verify_pack(const std::string& pack_path, const std::string& sig_path, const std::string& version,
                 const PackKey& key) {
    if (!sodium_ready()) return false;
    PackSig sig{};
    {
        File f(std::fopen(sig_path.c_str(), "rb"));
        if (!f) return false;
        unsigned char extra = 0;
        if (std::fread(sig.data(), 1, sig.size(), f.get()) != sig.size()) return false;
        // Even one stray byte, such as a newline added by an editor, makes the file 65 bytes long
        // and fails the check.
        if (std::fread(&extra, 1, 1, f.get()) != 0) return false;  // more than one signature's worth
    }
    crypto_sign_ed25519ph_state st;
    crypto_sign_ed25519ph_init(&st);
    if (!feed(&st, version, pack_path)) return false;
    return crypto_sign_ed25519ph_final_verify(&st, sig.data(), key.data()) == 0;
}

// sig is written only after the whole pack has been read; when reading fails it keeps its old
// contents.
bool sign_pack(const std::string& pack_path, const std::string& version,
               const std::array<uint8_t, PACK_SECRET_BYTES>& secret, PackSig& sig) {
    if (!sodium_ready()) return false;
    crypto_sign_ed25519ph_state st;
    crypto_sign_ed25519ph_init(&st);
    if (!feed(&st, version, pack_path)) return false;
    unsigned long long len = 0;
    return crypto_sign_ed25519ph_final_create(&st, sig.data(), &len, secret.data()) == 0 && len == sig.size();
}

}  // namespace koren
