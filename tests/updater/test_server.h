// A small HTTP/1.1 server of the update tests' own, on 127.0.0.1 at a free
// port (bound to port 0), serving answers from a table: plain files, any
// status, redirects, a body cut short, one without end and a server that
// never answers. It
// records every request target. Stopped by its destructor at the latest;
// every connection thread is joined.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace upd_test {

struct Answer {
    // endless: no length told, the body sent over and over until the
    // client hangs up (or the server stops).
    enum Mode { normal, cut, hang, endless };
    int status = 200;
    std::string body;
    std::string location;  // sent as "Location:" when not empty
    Mode mode = normal;
    size_t cut_at = 0;     // mode cut: bytes of the body sent before closing
};

class TestServer {
public:
    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    bool ok() const { return port_ > 0; }
    int port() const { return port_; }
    std::string base() const;  // "http://127.0.0.1:PORT/"

    // Answers for a path (the target without its query); unknown paths get 404.
    void set(const std::string& path, Answer a);
    void file(const std::string& path, const std::string& body) { set(path, Answer{200, body, {}, Answer::normal, 0}); }
    void drop(const std::string& path);

    std::vector<std::string> targets() const;  // every request target, in order
    int count(const std::string& path) const;  // requests of one path
    void stop();

private:
    void serve();
    void handle(int fd);

    int listen_fd_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    mutable std::mutex mu_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> targets_;
    std::vector<std::thread> conns_;
};

}  // namespace upd_test
