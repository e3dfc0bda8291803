// pack_lib.h — what the publisher's tool koren-pack does, as functions the
// tests can call too: update packs (zip archives of data files, stored
// uncompressed and byte for byte reproducible), key pairs and signatures.
//
// The secret key never leaves its file: it is read, used and wiped; nothing
// here prints it. Its file is created with mode 0600 and never overwritten.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/updater_sign.h"

namespace pack {

// One file of a pack: its name inside the archive ('/' separators) and
// either its bytes or the real file to copy them from (read in pieces).
struct Entry {
    std::string name;
    std::string bytes;
    std::string from;  // when not empty, the bytes come from this file
};

// The size of a stored zip of entries with these names and sizes, so a test
// can make a pack of an exact size.
uint64_t zip_size(const std::vector<std::pair<std::string, uint64_t>>& entries);

// Writes a stored zip (no compression, fixed timestamps) to `out`; false
// with a reason in `err` on failure (a name too long, an unreadable file, a
// pack past the plain zip's 4 GiB).
bool write_zip(const std::vector<Entry>& entries, const std::string& out, std::string& err);

// Every regular file under `dir`, sorted by name, as entries.
std::vector<Entry> folder_entries(const std::string& dir);

// A fresh key pair: the secret written to `secret_path` (mode 0600, refused
// when the file exists), the public key's hex returned in `pub_hex`.
bool keygen(const std::string& secret_path, std::string& pub_hex, std::string& err);

// Signs `pack_path` for `version` with the secret key in `secret_path` and
// writes the bare signature to `sig_path`.
bool sign(const std::string& secret_path, const std::string& pack_path, const std::string& version,
          const std::string& sig_path, std::string& err);

// Whether `dir` lies inside a git work tree (a secret key must not).
bool inside_repository(const std::string& dir);

}  // namespace pack
