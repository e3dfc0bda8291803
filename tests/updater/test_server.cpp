// The update tests' HTTP server: one thread accepts, one thread per
// connection answers and closes ("Connection: close"). Every wait polls the
// stop flag, so stop() ends even a connection that is being held open.
#include "test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace upd_test {

namespace {

// One send() may take only part of the buffer, so the loop moves on by what was accepted until
// nothing is left. MSG_NOSIGNAL makes a client that hung up show as a false return, where SIGPIPE
// would by default end the whole test process.
bool send_all(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t k = ::send(fd, p, n, MSG_NOSIGNAL);
        if (k <= 0) return false;
        p += k;
        n -= size_t(k);
    }
    return true;
}

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

}  // namespace

TestServer::TestServer() {
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Any failure in here leaves port_ at 0, which is what ok() reports; the accept thread is then
    // never started.
    if (listen_fd_ < 0) return;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;  // a free port
    socklen_t len = sizeof a;
    // After the bind to port 0, getsockname() writes the port the system picked back into the
    // address. The pipe is opened last, so on any failure in this chain the listening socket is
    // the only thing to close.
    if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_fd_, 16) != 0 ||
        ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0 || ::pipe(wake_) != 0) {
        ::close(listen_fd_);
        listen_fd_ = -1;
        return;
    }
    port_ = ntohs(a.sin_port);
    // Started last, because serve() reads the socket and the pipe without a lock.
    thread_ = std::thread([this] { serve(); });
}

TestServer::~TestServer() { stop(); }

std::string TestServer::base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void TestServer::set(const std::string& path, Answer a) {
    std::lock_guard<std::mutex> l(mu_);
    answers_[path] = std::move(a);
}

void TestServer::drop(const std::string& path) {
    std::lock_guard<std::mutex> l(mu_);
    answers_.erase(path);
}

std::vector<std::string> TestServer::targets() const {
    std::lock_guard<std::mutex> l(mu_);
    return targets_;
}

// Compares without the query, so a recorded "/version.txt?t=5" counts for "/version.txt".
int TestServer::count(const std::string& path) const {
    std::lock_guard<std::mutex> l(mu_);
    int n = 0;
    for (auto& t : targets_)
        if (t.substr(0, t.find('?')) == path) ++n;
    return n;
}

void TestServer::stop() {
    // The exchange lets only the first call through, so the destructor can follow an explicit
    // stop().
    if (stopping_.exchange(true)) return;
    if (wake_[1] >= 0) {
        const char c = 1;
        // One byte in the pipe ends the poll in serve() at once instead of after its 100 ms
        // timeout.
        [[maybe_unused]] ssize_t k = ::write(wake_[1], &c, 1);
    }
    // The accept thread goes first: once it has ended, nothing can add to conns_ any more.
    if (thread_.joinable()) thread_.join();
    std::vector<std::thread> conns;
    {
        std::lock_guard<std::mutex> l(mu_);
        // The threads are taken out under the lock but joined outside it. handle() locks mu_ too,
        // so joining with the lock held could wait forever.
        conns.swap(conns_);
    }
    for (auto& t : conns) t.join();
    if (listen_fd_ >= 0) ::close(listen_fd_);
    for (int& fd : wake_)
        if (fd >= 0) ::close(fd), fd = -1;
    listen_fd_ = -1;
}

void TestServer::serve() {
    while (!stopping_) {
        pollfd p[2] = {{listen_fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(p, 2, 100) <= 0) continue;
        if (p[1].revents) break;
        if (!(p[0].revents & POLLIN)) continue;
        const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> l(mu_);
        // Finished threads stay in the list too; stop() joins them all.
        conns_.emplace_back([this, fd] { handle(fd); });
    }
}

void TestServer::handle(int fd) {
    std::string req;
    char buf[4096];
    // Reads up to the blank line that ends the request head, and gives up growing at 64 KiB. The
    // short poll brings the loop back to the stop flag every 50 ms.
    while (!stopping_ && req.find("\r\n\r\n") == std::string::npos && req.size() < 65536) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const ssize_t k = ::recv(fd, buf, sizeof buf, 0);
        if (k <= 0) break;
        req.append(buf, size_t(k));
    }
    // For "GET /a?b HTTP/1.1" the spaces are at 3 and 8, so the target is the 4 characters from 4,
    // "/a?b", and the path is "/a".
    const size_t sp1 = req.find(' '), sp2 = sp1 == std::string::npos ? sp1 : req.find(' ', sp1 + 1);
    if (stopping_ || sp2 == std::string::npos) {
        ::close(fd);
        return;
    }
    const std::string target = req.substr(sp1 + 1, sp2 - sp1 - 1);
    const std::string path = target.substr(0, target.find('?'));
    Answer a{404, "not here", {}, Answer::normal, 0};
    {
        std::lock_guard<std::mutex> l(mu_);
        targets_.push_back(target);
        // The answer is copied under the lock, so set() or drop() during a slow send cannot
        // disturb it.
        if (auto it = answers_.find(path); it != answers_.end()) a = it->second;
    }
    if (a.mode == Answer::hang) {
        // Reads whatever comes and never says a word, until the test ends.
        while (!stopping_) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0 && ::recv(fd, buf, sizeof buf, 0) <= 0) break;
        }
        ::close(fd);
        return;
    }
    std::string head = "HTTP/1.1 " + std::to_string(a.status) + " " + reason(a.status) + "\r\n";
    if (a.mode == Answer::endless) {
        head += "Content-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
        size_t at = 0;
        bool ok = send_all(fd, head.data(), head.size()) && !a.body.empty();
        while (ok && !stopping_) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            if (p.revents & (POLLERR | POLLHUP)) break;
            // MSG_DONTWAIT keeps a client that stops reading from blocking this thread, which has
            // to come back to the stop flag.
            const ssize_t k = ::send(fd, a.body.data() + at, a.body.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
            ok = k > 0;
            // Wraps to the start of the body: with 10 bytes and 8 already out, sending 2 more
            // gives 0. The offset thus stays below the size and the length asked for is never
            // zero.
            if (ok) at = (at + size_t(k)) % a.body.size();
        }
        ::close(fd);
        return;
    }
    head += "Content-Length: " + std::to_string(a.body.size()) + "\r\n";
    head += "Content-Type: application/octet-stream\r\nConnection: close\r\n";
    if (!a.location.empty()) head += "Location: " + a.location + "\r\n";
    head += "\r\n";
    // The head has already promised the full length. With a body of 1000 and cut_at 300, the
    // client is told 1000 and gets 300 before the connection ends.
    const size_t n = a.mode == Answer::cut ? std::min(a.cut_at, a.body.size()) : a.body.size();
    if (send_all(fd, head.data(), head.size())) send_all(fd, a.body.data(), n);
    ::shutdown(fd, SHUT_WR);
    // Let the client read everything before the socket goes.
    for (int i = 0; i < 40 && !stopping_; ++i) {
        // At most 40 waits of 50 ms, about 2 seconds for a silent client; a client that closes
        // ends it sooner.
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) > 0 && ::recv(fd, buf, sizeof buf, 0) <= 0) break;
    }
    ::close(fd);
}

}  // namespace upd_test
