// updater_config.cpp — what this build says about updates: the feature flag,
// the server's base URL and the publisher's public key, all fixed when the
// game is built (CMake: KOREN_UPDATER, KOREN_UPDATE_URL, KOREN_UPDATE_KEY).
// Kept apart so a new URL or key rebuilds this one file.
#include <cstdlib>

#include "platform/platform.h"
#include "services/updater.h"

#ifndef KOREN_BUILD_UPDATE_URL
#define KOREN_BUILD_UPDATE_URL ""
#endif
#ifndef KOREN_BUILD_UPDATE_KEY
#define KOREN_BUILD_UPDATE_KEY ""
#endif

namespace koren {

UpdaterConfig updater_config(bool feature, const std::string& user_dir, const std::vector<std::string>& user_args,
                             const char* env_url) {
    UpdaterConfig c;
    bool test = false;
    for (const std::string& a : user_args)
        if (a == "--updater-test") test = true;
    c.on = feature || test;
    c.base_url = KOREN_BUILD_UPDATE_URL;
    // Only a tester's run may point the game at another server; the key that
    // every pack must match stays the build's.
    if (test && env_url && *env_url) c.base_url = env_url;
    c.key_hex = KOREN_BUILD_UPDATE_KEY;
    c.user_dir = user_dir;
    return c;
}

UpdaterConfig updater_config(const plat::Platform& p, const std::vector<std::string>& user_args) {
    return updater_config(p.has_feature("updater"), p.user_dir(), user_args, std::getenv("KOREN_UPDATE_URL"));
}

}  // namespace koren
