// updater_sign.h — signatures of update packs: Ed25519 (libsodium), detached,
// in the pre-hashed form, so a pack of any size is checked as a stream and
// never held in memory.
//
// What a signature covers: a fixed tag, the pack's version and then every
// byte of the pack. Binding the version means a pack can only be installed
// under the version it was published as — an older pack served beside a
// newer "version.txt" (a half-finished upload, a stale cache) fails the
// check instead of settling in as the newest build.
//
// The signature file ("game.pck.sig") is the bare 64-byte signature. Keys
// travel as hex: the public key (32 bytes) is a build setting, the secret key
// (64 bytes) lives only with the publisher (tools/pack).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace koren {

inline constexpr size_t PACK_KEY_BYTES = 32;
inline constexpr size_t PACK_SECRET_BYTES = 64;
inline constexpr size_t PACK_SIG_BYTES = 64;
using PackKey = std::array<uint8_t, PACK_KEY_BYTES>;
using PackSig = std::array<uint8_t, PACK_SIG_BYTES>;

// Lower-case hex of bytes, and back; surrounding whitespace is ignored, any
// other character or a wrong length gives nothing.
std::string to_hex(const uint8_t* p, size_t n);
bool from_hex(const std::string& hex, uint8_t* out, size_t n);
std::optional<PackKey> parse_pack_key(const std::string& hex);

// True only when `sig_path` holds exactly one signature and it checks out
// for `version` and the bytes of `pack_path` against `key`.
bool verify_pack(const std::string& pack_path, const std::string& sig_path, const std::string& version,
                 const PackKey& key);

// The publisher's side: signs `version` and the pack with a libsodium secret
// key (seed and public key, 64 bytes). False when the pack cannot be read.
bool sign_pack(const std::string& pack_path, const std::string& version,
               const std::array<uint8_t, PACK_SECRET_BYTES>& secret, PackSig& sig);

}  // namespace koren
