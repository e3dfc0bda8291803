// pack_lib.cpp — stored zip writing, key pairs and signing for koren-pack.
#include "pack_lib.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace pack {

namespace fs = std::filesystem;

namespace {

// Writes folders of files as uncompressed zip archives, and makes and uses ed25519 keys whose
// secret half is stored as hex text. write_zip reads each source twice, first in entry_crc for
// checksum and size, then in copy_into for the bytes, while the central directory grows in memory
// and goes out last. zip_size predicts the result from the record lengths that header() produces,
// so the two must change together. keygen writes the text that read_secret later parses for sign.
// Archives and signatures are written under a ".part" name and renamed into place once complete.
constexpr uint64_t ZIP_LIMIT = 0xffffffffull;  // plain zip offsets and sizes are 32 bits

// Reflected CRC-32 table, built on the first call and kept. Each index byte is shifted out over
// eight rounds, folding in the polynomial whenever a 1 bit leaves: 128 shifts down to 1 in seven
// rounds, so table[128] is 0xedb88320. The index is unchecked and must be 0 to 255.
uint32_t crc_table(int i) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table[size_t(i)];
}

// Start with 0 and feed the last result back in for the next piece. The inversion on entry undoes
// the one on exit, so chunked calls give the same value as one call over all the bytes;
// "123456789" gives 0xcbf43926 either way.
uint32_t crc_update(uint32_t crc, const unsigned char* p, size_t n) {
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = crc_table(int((crc ^ p[i]) & 0xff)) ^ (crc >> 8);
    return ~crc;
}

// Drops fclose's result, which suits files being read. Writers release() the handle and call
// fclose themselves, because a failed flush shows up only there.
struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Low byte first, as zip requires: 0x0403 becomes 03 04. Higher bits are cut off, so callers check
// ranges beforehand.
void put16(std::string& s, uint32_t v) {
    s += char(v & 0xff);
    s += char((v >> 8) & 0xff);
}
void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xffff);
    put16(s, v >> 16);
}

// 1980-01-01 00:00, the zip epoch: the same data always gives the same pack.
constexpr uint32_t DOS_TIME = 0, DOS_DATE = (1 << 5) | 1;
// Tells readers that names are UTF-8. Name bytes are copied unchanged, so entries must already be
// in that encoding.
constexpr uint32_t FLAG_UTF8 = 0x0800;

// Builds the 30-byte local record or, with `central`, the 46-byte directory record, each followed
// by the name. `offset` is used only in the central form. Field order is the file format itself.
std::string header(uint32_t sig, bool central, const std::string& name, uint32_t crc, uint32_t size,
                   uint32_t offset) {
    std::string h;
    put32(h, sig);
    if (central) put16(h, 0x031e);  // made by: Unix, zip 3.0
    put16(h, 20);                   // needed to extract: 2.0
    put16(h, FLAG_UTF8);
    put16(h, 0);  // stored
    put16(h, DOS_TIME);
    put16(h, DOS_DATE);
    put32(h, crc);
    // Compressed and uncompressed size, equal because the data is stored.
    put32(h, size);
    put32(h, size);
    put16(h, uint32_t(name.size()));
    put16(h, 0);  // no extra field
    if (central) {
        put16(h, 0);                     // no comment
        put16(h, 0);                     // disk
        put16(h, 0);                     // internal attributes
        // The upper 16 bits carry the Unix mode, which readers honour because the "made by" field
        // names Unix: octal 100644 is 0x81a4, giving 0x81a40000.
        put32(h, uint32_t(0100644) << 16);  // a plain file, rw-r--r--
        put32(h, offset);
    }
    return h + name;
}

// The local header precedes the data and carries its checksum and size, so both must be known
// before anything is written. The size is counted in 64 bits so that write_zip can refuse an
// oversized file before narrowing it.
bool entry_crc(const Entry& e, uint32_t& crc, uint64_t& size, std::string& err) {
    crc = 0;
    size = 0;
    if (e.from.empty()) {
        crc = crc_update(0, reinterpret_cast<const unsigned char*>(e.bytes.data()), e.bytes.size());
        size = e.bytes.size();
        return true;
    }
    File f(std::fopen(e.from.c_str(), "rb"));
    if (!f) {
        err = "cannot read " + e.from;
        return false;
    }
    std::vector<unsigned char> buf(64 * 1024);
    for (size_t got; (got = std::fread(buf.data(), 1, buf.size(), f.get())) > 0;) {
        crc = crc_update(crc, buf.data(), got);
        size += got;
    }
    // fread returns 0 both at the end and on an error; only ferror tells them apart.
    if (std::ferror(f.get())) {
        err = "cannot read " + e.from;
        return false;
    }
    return true;
}

// Sets `err` only when the source cannot be opened. Other failures return false with it untouched,
// and write_zip then supplies the reason.
bool copy_into(const Entry& e, std::FILE* out, std::string& err) {
    if (e.from.empty()) return std::fwrite(e.bytes.data(), 1, e.bytes.size(), out) == e.bytes.size();
    File f(std::fopen(e.from.c_str(), "rb"));
    if (!f) {
        err = "cannot read " + e.from;
        return false;
    }
    std::vector<unsigned char> buf(64 * 1024);
    for (size_t got; (got = std::fread(buf.data(), 1, buf.size(), f.get())) > 0;)
        if (std::fwrite(buf.data(), 1, got, out) != got) return false;
    return std::ferror(f.get()) == 0;
}

// An ed25519 secret is 64 bytes, so its 128 hex digits and newline fit well within the 256-byte
// buffer.
bool read_secret(const std::string& path, std::array<uint8_t, koren::PACK_SECRET_BYTES>& sk, std::string& err) {
    std::string text(256, '\0');
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        err = "cannot read the secret key " + path;
        return false;
    }
    text.resize(std::fread(text.data(), 1, text.size(), f.get()));
    const bool ok = koren::from_hex(text, sk.data(), sk.size());
    // Wiped before the result is looked at, so a malformed key file leaves no text behind either.
    sodium_memzero(text.data(), text.size());
    if (!ok) err = path + " is not a secret key of koren-pack";
    return ok;
}

}  // namespace

// A 5-byte name with 10 bytes of data gives 22 + (30 + 5 + 10) + (46 + 5) = 118.
uint64_t zip_size(const std::vector<std::pair<std::string, uint64_t>>& entries) {
    uint64_t n = 22;  // end of central directory
    for (auto& [name, size] : entries) n += 30 + name.size() + size + 46 + name.size();
    return n;
}

bool write_zip(const std::vector<Entry>& entries, const std::string& out, std::string& err) {
    // The end record stores the entry count in 16 bits.
    if (entries.size() > 0xffff) {
        err = "too many files for one pack";
        return false;
    }
    const std::string tmp = out + ".part";
    File f(std::fopen(tmp.c_str(), "wb"));
    if (!f) {
        err = "cannot write " + out;
        return false;
    }
    std::string central;
    uint64_t offset = 0;
    bool ok = true;
    for (const Entry& e : entries) {
        uint32_t crc = 0;
        uint64_t size = 0;
        if (e.name.empty() || e.name.size() > 0xffff || e.name.find('\\') != std::string::npos) {
            err = "bad file name in pack: " + e.name;
            ok = false;
            break;
        }
        if (!entry_crc(e, crc, size, err)) {
            ok = false;
            break;
        }
        // Tested in 64 bits before the casts below. Including this entry's own end means the next
        // offset, or the directory's start, fits in 32 bits too.
        if (offset + 30 + e.name.size() + size > ZIP_LIMIT) {
            err = "the pack would pass 4 GiB";
            ok = false;
            break;
        }
        const std::string h = header(0x04034b50, false, e.name, crc, uint32_t(size), 0);
        // Records where this entry's local header begins, so it must run before `offset` moves on.
        central += header(0x02014b50, true, e.name, crc, uint32_t(size), uint32_t(offset));
        if (std::fwrite(h.data(), 1, h.size(), f.get()) != h.size() || !copy_into(e, f.get(), err)) {
            if (err.empty()) err = "cannot write " + out;
            ok = false;
            break;
        }
        offset += h.size() + size;
    }
    if (ok) {
        std::string end;
        put32(end, 0x06054b50);
        put16(end, 0);
        put16(end, 0);
        // Entries on this disk, then in total; the same for a single-part archive. The directory's
        // size and its start follow.
        put16(end, uint32_t(entries.size()));
        put16(end, uint32_t(entries.size()));
        put32(end, uint32_t(central.size()));
        put32(end, uint32_t(offset));
        put16(end, 0);
        ok = std::fwrite(central.data(), 1, central.size(), f.get()) == central.size() &&
             std::fwrite(end.data(), 1, end.size(), f.get()) == end.size();
        if (!ok) err = "cannot write " + out;
    }
    // fclose stands left of && so that it runs even after a failure, and its result counts because
    // buffered bytes may fail to reach the disk only now.
    ok = std::fclose(f.release()) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(tmp, out, ec);
    if (!ok || ec) {
        fs::remove(tmp, ec);
        if (err.empty()) err = "cannot write " + out;
        return false;
    }
    return true;
}

std::vector<Entry> folder_entries(const std::string& dir) {
    std::vector<Entry> v;
    std::error_code ec;
    const fs::path base(dir);
    for (fs::recursive_directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        Entry e;
        // Relative to the folder and with '/' separators: data/maps/a.txt under data becomes
        // maps/a.txt.
        e.name = it->path().lexically_relative(base).generic_string();
        e.from = it->path().string();
        v.push_back(std::move(e));
    }
    // Directory iteration order is unspecified; sorting keeps the archive's bytes the same from
    // run to run.
    std::sort(v.begin(), v.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return v;
}

// Climbs from `dir` to the root looking for ".git", as a folder or as the file that linked work
// trees have. weakly_canonical resolves links and accepts a path whose last parts do not exist
// yet.
bool inside_repository(const std::string& dir) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(dir, ec), ec);
    for (; !p.empty(); p = p.parent_path()) {
        if (fs::exists(p / ".git", ec)) return true;
        // The root is its own parent, so without this the loop would never end.
        if (p == p.parent_path()) break;
    }
    return false;
}

bool keygen(const std::string& secret_path, std::string& pub_hex, std::string& err) {
    // Needed before other libsodium calls. It returns 1 when already started, so only a negative
    // value is a failure.
    if (sodium_init() < 0) {
        err = "libsodium did not start";
        return false;
    }
    std::array<uint8_t, koren::PACK_KEY_BYTES> pk{};
    std::array<uint8_t, koren::PACK_SECRET_BYTES> sk{};
    crypto_sign_ed25519_keypair(pk.data(), sk.data());
    std::string text = koren::to_hex(sk.data(), sk.size()) + "\n";
    sodium_memzero(sk.data(), sk.size());

    // O_EXCL makes the existence test and the creation one step, so no other process can slip a
    // file in between.
    const int fd = ::open(secret_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    if (!ok) err = errno == EEXIST ? secret_path + " exists already; a key is never overwritten"
                                   : "cannot create " + secret_path + ": " + std::strerror(errno);
    if (ok) ok = ::fchmod(fd, 0600) == 0;  // whatever the umask says
    size_t done = 0;
    while (ok && done < text.size()) {
        // write may take only part of the text or be interrupted by a signal; `done` marks where
        // to resume.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += size_t(n);
    }
    if (fd >= 0) {
        ok = ::fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
        // Reached only when this call created the file, so a key refused with EEXIST is never
        // deleted here.
        if (!ok) {
            std::error_code ec;
            fs::remove(secret_path, ec);
            if (err.empty()) err = "cannot write " + secret_path;
        }
    }
    sodium_memzero(text.data(), text.size());
    if (!ok) return false;
    pub_hex = koren::to_hex(pk.data(), pk.size());
    return true;
}

bool sign(const std::string& secret_path, const std::string& pack_path, const std::string& version,
          const std::string& sig_path, std::string& err) {
    if (sodium_init() < 0) {
        err = "libsodium did not start";
        return false;
    }
    std::array<uint8_t, koren::PACK_SECRET_BYTES> sk{};
    if (!read_secret(secret_path, sk, err)) return false;
    koren::PackSig sig{};
    const bool ok = koren::sign_pack(pack_path, version, sk, sig);
    // Wiped before the outcome is examined, so the failure return below is covered as well.
    sodium_memzero(sk.data(), sk.size());
    if (!ok) {
        err = "cannot read " + pack_path;
        return false;
    }
    const std::string tmp = sig_path + ".part";
    File f(std::fopen(tmp.c_str(), "wb"));
    bool wrote = f && std::fwrite(sig.data(), 1, sig.size(), f.get()) == sig.size();
    wrote = f && std::fclose(f.release()) == 0 && wrote;
    std::error_code ec;
    if (wrote) fs::rename(tmp, sig_path, ec);
    if (!wrote || ec) {
        fs::remove(tmp, ec);
        err = "cannot write " + sig_path;
        return false;
    }
    return true;
}

}  // namespace pack
