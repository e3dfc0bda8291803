// The signature check of an update pack: a 64 MiB pack checked as a stream.
// Reports the speed, the pack's size, the process's peak memory and how much
// that peak grew during the checks ("peak_grow_kib"): far below the pack's
// size, since the pack is read in 64 KiB pieces and never held whole.
#include <benchmark/benchmark.h>
#include <sodium.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "services/updater_sign.h"

namespace {

namespace fs = std::filesystem;

long peak_kib() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void BM_VerifyPack(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("koren_bench_updater_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string pck = (dir / "game.pck").string(), sig = (dir / "game.pck.sig").string();
    const size_t size = size_t(state.range(0)) << 20;
    {
        std::ofstream out(pck, std::ios::binary);
        std::string chunk(1 << 20, '\0');
        for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = char(i * 2654435761u >> 13);
        for (size_t done = 0; done < size; done += chunk.size()) out.write(chunk.data(), std::streamsize(chunk.size()));
    }
    if (sodium_init() < 0) state.SkipWithError("libsodium");
    std::array<uint8_t, koren::PACK_KEY_BYTES> pk{};
    std::array<uint8_t, koren::PACK_SECRET_BYTES> sk{};
    crypto_sign_ed25519_keypair(pk.data(), sk.data());
    koren::PackSig s{};
    koren::sign_pack(pck, "20250301-0900", sk, s);
    std::ofstream(sig, std::ios::binary).write(reinterpret_cast<const char*>(s.data()), std::streamsize(s.size()));

    const long before = peak_kib();
    bool ok = true;
    for (auto _ : state) ok = koren::verify_pack(pck, sig, "20250301-0900", pk) && ok;
    state.counters["peak_grow_kib"] = double(peak_kib() - before);
    state.counters["peak_rss_kib"] = double(peak_kib());
    state.counters["pack_kib"] = double(size >> 10);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
    if (!ok) state.SkipWithError("the signature did not check out");
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_VerifyPack)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
