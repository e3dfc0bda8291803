// The restart that makes an installed update take effect: the platform,
// asked to, starts the very same program again as it exits, with exactly
// the arguments it was given. The test starts this test binary as a child;
// the child opens a platform, asks for the restart and closes it; the
// program that comes up again writes down what it was started with.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> cmdline() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> v;
    for (std::string a; std::getline(in, a, '\0');) v.push_back(a);
    return v;
}

void write_args(const std::string& path, const std::vector<std::string>& args) {
    std::ofstream out(path, std::ios::binary);
    for (auto& a : args) out << a << '\0';
}

std::vector<std::string> read_args(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> v;
    for (std::string a; std::getline(in, a, '\0');) v.push_back(a);
    return v;
}

}  // namespace

// Runs only as the child of the test below.
TEST(RestartChild, Run) {
    const char* step = std::getenv("KOREN_RESTART_STEP");
    const char* out = std::getenv("KOREN_RESTART_OUT");
    if (!step || !out) GTEST_SKIP() << "only inside Restart.SameProgramSameArguments";
    const std::vector<std::string> args = cmdline();
    ASSERT_FALSE(args.empty());
    if (std::string(step) == "1") {
        write_args(std::string(out) + ".first", args);
        setenv("KOREN_RESTART_STEP", "2", 1);
        {
            plat::Options o = plat::parse_options(std::vector<std::string>(args.begin() + 1, args.end()));
            plat::WindowConfig w;
            w.w = 72;
            w.h = 128;
            w.hidden = true;
            w.vsync = false;
            plat::Platform p;
            ASSERT_TRUE(p.init(o, w, args[0].c_str())) << p.error();
            p.set_restart_on_exit(true);
        }
        FAIL() << "the program was not started again";
    }
    write_args(std::string(out) + ".second", args);
}

TEST(Restart, SameProgramSameArguments) {
    const fs::path dir = fs::temp_directory_path() / ("koren_upd_restart_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string exe = fs::read_symlink("/proc/self/exe").string();
    const std::string out = (dir / "args").string();
    // Empty values, spaces and Cyrillic come back exactly as given.
    const std::vector<std::string> args = {exe,
                                           "--gtest_filter=RestartChild.Run",
                                           std::string("--data=") + KOREN_DATA_DIR,
                                           "--user-dir=" + (dir / "user").string(),
                                           "--save=test_restart",
                                           "--updater-test",
                                           "--data=",
                                           "слово с пробелами",
                                           ""};
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("KOREN_RESTART_STEP", "1", 1);
        setenv("KOREN_RESTART_OUT", out.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::vector<char*> av;
        for (auto& a : args) av.push_back(const_cast<char*>(a.c_str()));
        av.push_back(nullptr);
        execv(exe.c_str(), av.data());
        _exit(127);
    }
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {  // a guard, never a measure
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the child hung";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(read_args(out + ".first"), args);
    std::vector<std::string> again = read_args(out + ".second");
    ASSERT_EQ(again.size(), args.size());
    EXPECT_EQ(again[0], exe);  // its own path
    EXPECT_EQ(std::vector<std::string>(again.begin() + 1, again.end()),
              std::vector<std::string>(args.begin() + 1, args.end()));
    fs::remove_all(dir);
}
