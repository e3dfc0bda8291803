// koren-sim — the game's model without a screen.
//   koren-sim [--user-dir=DIR] [--save=NAME] [--fresh] [--speed=X] [--unix=T] [--tz=MINUTES] [--seed=N]
//       reads one JSON request per line, answers one JSON object per line.
//   koren-sim --bot HOURS [--report FILE.csv] [--chart FILE.svg] [--no-fsync] [same options]
//       plays HOURS of game time and prints the bot's summary, with how many
//       of each signal the game emitted. --no-fsync: saves are written
//       without waiting for the disk, for speed runs (the game always waits).
#include <cstdio>
#include <iostream>
#include <string>

#include "bot.h"
#include "console.h"

int main(int argc, char** argv) {
    using namespace koren::sim;
    Options o;
    if (std::string err = parse_options(argc, argv, o); !err.empty()) {
        std::fprintf(stderr, "koren-sim: %s\n", err.c_str());
        return 2;
    }
    Console c(o);
    if (o.bot_hours >= 0) {
        Bot bot(c.game(), [&c](double s) { c.wall() += s; });
        c.count_only(true);
        try {
            json summary = bot.play(o.bot_hours * 3600.0);
            summary["signals"] = c.counted();
            std::cout << summary.dump(2) << std::endl;
        } catch (const InvariantBroken& e) {
            std::fprintf(stderr, "koren-sim: invariant broken at %s\n", e.what());
            return 1;
        }
        if (!o.report.empty() && !bot.write_csv(o.report)) std::fprintf(stderr, "koren-sim: cannot write %s\n", o.report.c_str());
        if (!o.chart.empty() && !bot.write_svg(o.chart)) std::fprintf(stderr, "koren-sim: cannot write %s\n", o.chart.c_str());
        c.game().save_game();
        return 0;
    }
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::cout << c.handle(line) << '\n' << std::flush;
    }
    return 0;
}
