// Thousands of spoiled saves, made from the bot's real saves by a seeded
// mutator, each through load → play → save → load: no exception escapes,
// every stored real stays finite, the bot's invariants hold, and a game's
// own save loads back as the same game. The same cases run for as long as
// asked (KOREN_FUZZ_CASES, from KOREN_FUZZ_FIRST), under the sanitizers
// too (scripts/sanitize.sh); what each costs is measured in bench/fuzz.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "save_case.h"

namespace {

using namespace koren::fuzz;

uint64_t env_or(const char* name, uint64_t def) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoull(v, nullptr, 10) : def;
}

TEST(Mutation, SpoiledSavesLoadSafelyAndRoundTrip) {
    const uint64_t first = env_or("KOREN_FUZZ_FIRST", 0);
    const uint64_t count = env_or("KOREN_FUZZ_CASES", 3000);
    Scratch scratch;
    uint64_t loaded = 0, refused = 0, slowest_id = first;
    double slowest = 0.0;
    for (uint64_t id = first; id < first + count; ++id) {
        double clock = 0.0;
        const std::string text = mutate(id, clock);
        const auto t0 = std::chrono::steady_clock::now();
        try {
            const CaseResult r = run_case(text, clock, scratch);
            (r.loaded ? loaded : refused) += 1;
        } catch (const CaseBroken& e) {
            FAIL() << "case " << id << ": " << e.what() << "\nthe save:\n" << text.substr(0, 4000);
        }
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (secs > slowest) {
            slowest = secs;
            slowest_id = id;
        }
        // A long run says how far it got as it goes.
        if ((id - first + 1) % 10000 == 0 && id + 1 < first + count) {
            std::printf("mutated saves so far: %llu, %llu loaded, %llu refused; slowest case %llu took %.3f s\n",
                        static_cast<unsigned long long>(id - first + 1), static_cast<unsigned long long>(loaded),
                        static_cast<unsigned long long>(refused), static_cast<unsigned long long>(slowest_id),
                        slowest);
            std::fflush(stdout);
        }
    }
    std::printf("mutated saves: %llu cases from %llu, %llu loaded, %llu refused; slowest case %llu took %.3f s\n",
                static_cast<unsigned long long>(count), static_cast<unsigned long long>(first),
                static_cast<unsigned long long>(loaded), static_cast<unsigned long long>(refused),
                static_cast<unsigned long long>(slowest_id), slowest);
    // Both roads are walked: the mutator spoils some files past use and
    // leaves others loadable.
    if (count >= 1000) {
        EXPECT_GT(loaded, count / 10);
        EXPECT_GT(refused, count / 10);
    }
}

TEST(Mutation, TheSeedSavesLoadAsTheyAre) {
    Scratch scratch;
    for (const Seed& s : seeds()) {
        SCOPED_TRACE(s.name);
        const CaseResult r = run_case(s.text, s.unix, scratch);
        EXPECT_TRUE(r.loaded) << r.why;
    }
}

TEST(Mutation, TheMutatorIsDeterministic) {
    for (uint64_t id : {0ull, 7ull, 123456ull}) {
        double c1 = 0.0, c2 = 0.0;
        EXPECT_EQ(mutate(id, c1), mutate(id, c2));
        EXPECT_EQ(c1, c2);
    }
}

}  // namespace
