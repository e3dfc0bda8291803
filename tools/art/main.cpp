// koren-art — draws every picture of the game into the data folder.
// Usage: koren-art --src ART_SRC_DIR --out DATA_DIR [--only NAME]
// Deterministic: the same sources always give the same bytes.
#include <cstdio>
#include <cstring>
#include <string>

#include "canvas.h"

int main(int argc, char** argv) {
    art::Ctx ctx{"art-src", "data"};
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--src")) ctx.src = argv[i + 1];
        else if (!std::strcmp(argv[i], "--out")) ctx.out = argv[i + 1];
        else if (!std::strcmp(argv[i], "--only")) only = argv[i + 1];
    }
    int failed = 0;
    for (auto& [name, gen] : art::generators()) {
        if (!only.empty() && name != only) continue;
        if (!gen(ctx)) {
            std::fprintf(stderr, "koren-art: %s failed\n", name.c_str());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
