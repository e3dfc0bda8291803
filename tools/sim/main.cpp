// koren-sim — the game's model without a screen.
//   koren-sim [--user-dir=DIR] [--save=NAME] [--fresh] [--speed=X] [--unix=T] [--tz=MINUTES] [--seed=N]
//       reads one JSON request per line, answers one JSON object per line.
//   koren-sim --bot HOURS [--report FILE.csv] [--chart FILE.svg] [--no-fsync] [same options]
//       plays HOURS of game time and prints the bot's summary, with how many
//       of each signal the game emitted. --no-fsync: saves are written
//       without waiting for the disk, for speed runs (the game always waits).
//
// The console saves and loads like the game, so it writes into the player's
// folder only when --user-dir names it. Without the option it works in a
// throw-away folder of its own, says so on stderr, and removes it on the
// way out — also when it is interrupted (Ctrl-C, SIGTERM, a hang-up).
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "bot.h"
#include "console.h"

namespace {

volatile std::sig_atomic_t g_signal = 0;

// The request loop may be blocked reading standard input, and the stream
// retries a read cut by a signal: closing the descriptor makes that retry
// fail, so the loop ends and the folder is tidied on the normal way out.
extern "C" void on_signal(int s) {
    g_signal = s;
    ::close(0);
}

void catch_signals() {
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &sa, nullptr);
}

// Thrown from the bot's clock between two of its steps.
struct Interrupted {};

}  // namespace

int main(int argc, char** argv) {
    using namespace koren::sim;
    Options o;
    if (std::string err = parse_options(argc, argv, o); !err.empty()) {
        std::fprintf(stderr, "koren-sim: %s\n", err.c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    catch_signals();

    std::unique_ptr<ThrowawayDir> scratch;
    if (o.user_dir.empty()) {
        scratch = std::make_unique<ThrowawayDir>();
        if (scratch->path().empty()) {
            std::fprintf(stderr, "koren-sim: no --user-dir, and no throw-away folder could be made\n");
            return 1;
        }
        o.user_dir = scratch->path();
        std::fprintf(stderr,
                     "koren-sim: no --user-dir given: working in the throw-away folder %s "
                     "(removed on exit); the player's saves are not touched\n",
                     o.user_dir.c_str());
    }

    Console c(o);
    if (o.bot_hours >= 0) {
        Bot bot(c.game(), [&c](double s) {
            if (g_signal) throw Interrupted{};
            c.wall() += s;
        });
        c.count_only(true);
        try {
            json summary = bot.play(o.bot_hours * 3600.0);
            summary["signals"] = c.counted();
            std::cout << summary.dump(2) << std::endl;
        } catch (const InvariantBroken& e) {
            std::fprintf(stderr, "koren-sim: invariant broken at %s\n", e.what());
            return 1;
        } catch (const Interrupted&) {
            std::fprintf(stderr, "koren-sim: interrupted\n");
            return 128 + g_signal;
        }
        if (!o.report.empty() && !bot.write_csv(o.report)) std::fprintf(stderr, "koren-sim: cannot write %s\n", o.report.c_str());
        if (!o.chart.empty() && !bot.write_svg(o.chart)) std::fprintf(stderr, "koren-sim: cannot write %s\n", o.chart.c_str());
        c.game().save_game();
        return 0;
    }
    std::ios::sync_with_stdio(false);
    std::string line;
    while (!g_signal && std::getline(std::cin, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::cout << c.handle(line) << '\n' << std::flush;
    }
    return g_signal ? 128 + g_signal : 0;
}
