// fuzz_load.cpp — libFuzzer's entry to the save loader: every input is a
// save text, run through load → play → save → load like the mutation
// test's cases. A broken rule aborts, and libFuzzer keeps the input.
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DKOREN_FUZZ=ON
//   cmake --build build-fuzz --target koren-fuzz-load
//   build-fuzz/koren-fuzz-load -dict=tests/fuzz/save.dict CORPUS_DIR tests/fuzz/corpus
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "save_case.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const koren::fuzz::Scratch scratch;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The clock stands where the file says it was saved, so that only a
    // change of "unix" asks for offline progress.
    double clock = 1.8e9;
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object()) {
        const auto it = j.find("unix");
        if (it != j.end() && it->is_number()) {
            const double u = it->get<double>();
            if (u > 0.0 && u < 1e11) clock = u;
        }
    }
    try {
        koren::fuzz::run_case(text, clock, scratch);
    } catch (const koren::fuzz::CaseBroken& e) {
        std::fprintf(stderr, "koren-fuzz-load: %s\n", e.what());
        std::abort();
    }
    return 0;
}
