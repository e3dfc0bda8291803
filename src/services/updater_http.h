// updater_http.h — the update service's HTTP client: one GET at a time over
// libcurl's multi interface, driven by poll() from the frame loop, so no
// thread of ours ever waits on the network.
//
// Rules it keeps for every request, whoever asks:
// - only https, or plain http to a loopback host (127.0.0.0/8, ::1,
//   localhost), is ever contacted — redirects included, because they are
//   followed here, one hop at a time, each checked like the first URL;
// - at most MAX_REDIRECTS hops, and the whole request (all hops together)
//   gives up after the time-out given at construction;
// - TLS peers and host names are always verified (curl's defaults, set
//   explicitly so nobody switches them off by accident);
// - a body kept in memory is capped; a body for a file goes straight to
//   disk, so a large pack is never held in memory.
// Completion callbacks run inside poll().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace koren {

inline constexpr int MAX_REDIRECTS = 10;
inline constexpr double HTTP_TIMEOUT_S = 1800.0;
// Answers held in memory (the version, the signature) are tiny; anything
// larger is not one of ours.
inline constexpr size_t HTTP_MEMORY_CAP = 64 * 1024;

// Whether the game may fetch from this URL: https to any host, http only to
// a loopback host. Anything curl cannot parse as an absolute URL is refused.
bool url_allowed(const std::string& url);

class HttpClient {
public:
    struct Result {
        int code = 0;       // curl's transfer result (0 = the transfer went through)
        long status = 0;    // HTTP status of the last answer (0 when none came)
        std::string body;   // the answer when kept in memory (only for status 200)
    };
    using Done = std::function<void(const Result&)>;

    explicit HttpClient(double timeout_s = HTTP_TIMEOUT_S);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    bool ok() const;    // the multi handle exists
    bool busy() const;  // a request is in flight

    // Starts a GET. With an empty `file` the body is kept in memory (at most
    // HTTP_MEMORY_CAP bytes), otherwise written to that file, truncated
    // first, at most `file_cap` bytes (0: no cap); a longer body ends the
    // transfer with CURLE_FILESIZE_EXCEEDED, announced or not. Returns 0
    // when the request is on its way, else a curl result code (nothing is
    // sent then and `done` is never called).
    int get(const std::string& url, const std::string& file, Done done, uint64_t file_cap = 0);

    // Advances the transfer without blocking; calls `done` when it ends.
    void poll();
    // Waits at most `ms` for network activity (tests and tools; the game
    // never blocks its frame on it).
    void wait(int ms);

    // Text of a curl result code ("OK" for 0), for the log.
    static std::string code_text(int code);

    struct Impl;

private:
    std::unique_ptr<Impl> m_;
};

}  // namespace koren
