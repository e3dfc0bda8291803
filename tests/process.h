// process.h — starts one of our programs the way a player's shell would:
// its own arguments and environment, standard output and error caught in
// files, standard input from a file or nothing, and a deadline after which
// it is killed (a hung program fails its test instead of hanging the run).
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace koren_test {

struct Finished {
    bool timed_out = false;
    bool signalled = false;  // ended by a signal it did not handle
    int code = -1;           // exit status, or the signal's number when signalled
    std::string out, err;
};

// The environment changes of a run: a value sets the variable, nullopt
// removes it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

class Process {
public:
    // `dir` keeps the caught output (files "<tag>.out" and "<tag>.err").
    Process(const std::vector<std::string>& argv, const EnvChanges& env, const std::filesystem::path& dir,
            const std::string& tag = "run", const std::string& stdin_file = "")
        : out_(dir / (tag + ".out")), err_(dir / (tag + ".err")) {
        std::vector<std::string> envs;
        for (char** e = environ; *e; ++e) {
            std::string kv = *e;
            const std::string key = kv.substr(0, kv.find('='));
            if (!env.count(key)) envs.push_back(kv);
        }
        for (const auto& [k, v] : env)
            if (v) envs.push_back(k + "=" + *v);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setpgid(0, 0);
            freopen(out_.c_str(), "w", stdout);
            freopen(err_.c_str(), "w", stderr);
            freopen(stdin_file.empty() ? "/dev/null" : stdin_file.c_str(), "r", stdin);
            std::vector<char*> av, ev;
            for (const auto& a : argv) av.push_back(const_cast<char*>(a.c_str()));
            av.push_back(nullptr);
            for (const auto& e : envs) ev.push_back(const_cast<char*>(e.c_str()));
            ev.push_back(nullptr);
            ::execve(av[0], av.data(), ev.data());
            std::_Exit(127);
        }
    }
    ~Process() {
        if (pid_ > 0 && !done_) {
            ::kill(-pid_, SIGKILL);
            ::kill(pid_, SIGKILL);
            int st = 0;
            ::waitpid(pid_, &st, 0);
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool started() const { return pid_ > 0; }
    bool running() {
        if (done_ || pid_ <= 0) return false;
        int st = 0;
        if (::waitpid(pid_, &st, WNOHANG) == pid_) {
            done_ = true;
            status_ = st;
            return false;
        }
        return true;
    }
    void signal(int sig) {
        if (pid_ > 0 && !done_) ::kill(pid_, sig);
    }

    // Waits until the program ends, or kills it at the deadline.
    Finished wait(double seconds = 60) {
        Finished f;
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (running() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!done_ && pid_ > 0) {
            f.timed_out = true;
            ::kill(-pid_, SIGKILL);
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status_, 0);
            done_ = true;
        }
        if (WIFEXITED(status_)) f.code = WEXITSTATUS(status_);
        else if (WIFSIGNALED(status_)) {
            f.signalled = true;
            f.code = WTERMSIG(status_);
        }
        f.out = slurp(out_);
        f.err = slurp(err_);
        return f;
    }

    static std::string slurp(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::filesystem::path out_, err_;
    pid_t pid_ = -1;
    bool done_ = false;
    int status_ = 0;
};

// Polls `ready` every 20 ms until it holds or the deadline passes.
inline bool eventually(const std::function<bool()>& ready, double seconds = 60) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ready();
}

// Runs a program to its end.
inline Finished run(const std::vector<std::string>& argv, const EnvChanges& env, const std::filesystem::path& dir,
                    const std::string& tag = "run", double seconds = 120, const std::string& stdin_file = "") {
    Process p(argv, env, dir, tag, stdin_file);
    return p.wait(seconds);
}

}  // namespace koren_test
