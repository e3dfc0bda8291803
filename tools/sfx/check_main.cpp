// koren-audio-check — the level sheet of the game's audio: for every file
// under DIR/music and DIR/sfx its length, sample and true peak, RMS,
// integrated loudness, loudest 100 ms window and DC offset, and whatever
// breaks the house rules. Exits 1 when anything does.
//
// Usage: koren-audio-check DIR   (the data folder's "audio")
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio_kit.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: koren-audio-check DIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    std::vector<std::string> bad;
    int files = 0;
    for (const char* sub : {"music", "sfx"}) {
        fs::path dir = fs::path(argv[1]) / sub;
        std::vector<fs::path> list;
        std::error_code ec;
        for (auto& e : fs::directory_iterator(dir, ec))
            if (e.path().extension() == ".ogg") list.push_back(e.path());
        std::sort(list.begin(), list.end());
        std::printf("%-22s %7s %7s %7s %7s %7s %7s %8s\n", sub, "sec", "peak", "TP", "RMS", "LUFS", "win", "DC");
        for (auto& p : list) {
            std::ifstream f(p, std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            auto clip = plat::decode_ogg(bytes);
            std::string name = p.stem().string();
            if (!clip) {
                bad.push_back(name + ": cannot be decoded");
                continue;
            }
            audio::Measure m = audio::measure(*clip);
            std::printf("%-22s %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f %8.5f\n", name.c_str(), m.seconds, m.peak_db,
                        m.true_peak_db, m.rms_db, m.lufs, m.window_lufs, m.dc);
            for (auto& b : audio::judge(name, m)) bad.push_back(b);
            ++files;
        }
    }
    for (auto& b : bad) std::printf("! %s\n", b.c_str());
    std::printf("%d files, %zu faults\n", files, bad.size());
    return bad.empty() ? 0 : 1;
}
