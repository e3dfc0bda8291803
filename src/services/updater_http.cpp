// updater_http.cpp — one GET at a time over curl's multi interface. Redirects
// are followed here rather than by curl, so every hop passes url_allowed()
// (curl's own following would let an https answer point us at plain http).
#include "services/updater_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

#if !defined(_WIN32)
#include <arpa/inet.h>
#include <unistd.h>
#endif

namespace koren {

namespace {

double mono_now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

bool loopback_host(std::string host) {
    host = lower(host);
    if (host == "localhost") return true;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
#if !defined(_WIN32)
    unsigned char a[16];
    if (inet_pton(AF_INET, host.c_str(), a) == 1) return a[0] == 127;
    if (host.find('%') != std::string::npos) host = host.substr(0, host.find('%'));
    if (inet_pton(AF_INET6, host.c_str(), a) == 1) {
        static const unsigned char one[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        return std::memcmp(a, one, 16) == 0;
    }
#endif
    return false;
}

struct UrlParts {
    std::string scheme, host;
};

bool parse_url(const std::string& url, UrlParts& out) {
    CURLU* h = curl_url();
    if (!h) return false;
    bool ok = curl_url_set(h, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* scheme = nullptr;
    char* host = nullptr;
    if (ok) ok = curl_url_get(h, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme;
    if (ok) ok = curl_url_get(h, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host;
    if (ok) {
        out.scheme = lower(scheme);
        out.host = host;
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(h);
    return ok;
}

bool is_redirect(long st) { return st == 301 || st == 302 || st == 303 || st == 307 || st == 308; }

void global_init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

bool url_allowed(const std::string& url) {
    UrlParts u;
    if (!parse_url(url, u)) return false;
    if (u.scheme == "https") return true;
    return u.scheme == "http" && loopback_host(u.host);
}

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    double timeout_s = HTTP_TIMEOUT_S;

    // The request in flight.
    CURL* easy = nullptr;
    std::string url;   // the current hop
    std::string file;  // empty: the body stays in memory
    std::FILE* out = nullptr;
    uint64_t cap = 0;      // bytes a file may take; 0: no cap
    uint64_t written = 0;  // bytes of this hop's body in the file
    bool too_big = false;
    std::string body;
    int hops = 0;
    double deadline = 0;
    Done done;

    static size_t on_write(char* p, size_t size, size_t n, void* ud) {
        Impl* m = static_cast<Impl*>(ud);
        const size_t len = size * n;
        long st = 0;
        curl_easy_getinfo(m->easy, CURLINFO_RESPONSE_CODE, &st);
        if (st != 200) return len;  // redirect and error pages are not ours to keep
        if (m->out) {
            // A server that sends without end (or without saying how much)
            // is cut off here; curl's own size check needs the length told.
            if (m->cap && m->written + len > m->cap) {
                m->too_big = true;
                return 0;
            }
            m->written += len;
            return std::fwrite(p, 1, len, m->out);
        }
        if (m->body.size() + len > HTTP_MEMORY_CAP) return 0;  // curl stops with a write error
        m->body.append(p, len);
        return len;
    }

    void close_file() {
        if (!out) return;
        std::fflush(out);
#if !defined(_WIN32)
        // The pack is renamed into place right after this: its bytes must be
        // on disk first, or a power cut could leave a torn pack behind.
        ::fsync(fileno(out));
#endif
        std::fclose(out);
        out = nullptr;
    }

    void drop_easy() {
        if (easy) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        close_file();
    }

    int start_hop() {
        const double left = deadline - mono_now();
        if (left <= 0) return CURLE_OPERATION_TIMEDOUT;
        easy = curl_easy_init();
        if (!easy) return CURLE_FAILED_INIT;
        body.clear();
        written = 0;
        too_big = false;
        if (!file.empty()) {
            out = std::fopen(file.c_str(), "wb");
            if (!out) {
                drop_easy();
                return CURLE_WRITE_ERROR;
            }
        }
        UrlParts u;
        parse_url(url, u);
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(std::max(1.0, left * 1000.0)));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "chernokoren-updater");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::on_write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        if (!file.empty() && cap) curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(cap));
        // A loopback server is on this machine: no proxy from the
        // environment stands between us.
        if (u.scheme == "http") curl_easy_setopt(easy, CURLOPT_PROXY, "");
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            drop_easy();
            return CURLE_FAILED_INIT;
        }
        return CURLE_OK;
    }

    void finish(Result r) {
        drop_easy();
        Done d = std::move(done);
        done = nullptr;
        file.clear();
        body.clear();
        // The callback may start the next request at once.
        if (d) d(r);
    }
};

HttpClient::HttpClient(double timeout_s) : m_(std::make_unique<Impl>()) {
    global_init();
    m_->timeout_s = std::isfinite(timeout_s) && timeout_s > 0 ? timeout_s : HTTP_TIMEOUT_S;
    m_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    m_->drop_easy();
    if (m_->multi) curl_multi_cleanup(m_->multi);
}

bool HttpClient::ok() const { return m_->multi != nullptr; }
bool HttpClient::busy() const { return m_->easy != nullptr; }

int HttpClient::get(const std::string& url, const std::string& file, Done done, uint64_t file_cap) {
    Impl& m = *m_;
    if (!m.multi) return CURLE_FAILED_INIT;
    if (m.easy) return CURLE_AGAIN;
    if (!url_allowed(url)) return CURLE_UNSUPPORTED_PROTOCOL;
    m.url = url;
    m.file = file;
    m.cap = file_cap;
    m.hops = 0;
    m.deadline = mono_now() + m.timeout_s;
    int rc = m.start_hop();
    if (rc != CURLE_OK) {
        m.file.clear();
        return rc;
    }
    m.done = std::move(done);
    return CURLE_OK;
}

void HttpClient::poll() {
    Impl& m = *m_;
    if (!m.easy) return;
    int running = 0;
    curl_multi_perform(m.multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(m.multi, &queued)) {
        if (msg->msg != CURLMSG_DONE || msg->easy_handle != m.easy) continue;
        Result r;
        r.code = m.too_big ? int(CURLE_FILESIZE_EXCEEDED) : int(msg->data.result);
        curl_easy_getinfo(m.easy, CURLINFO_RESPONSE_CODE, &r.status);
        char* loc = nullptr;
        curl_easy_getinfo(m.easy, CURLINFO_REDIRECT_URL, &loc);
        const std::string next = loc ? loc : "";
        if (r.code == CURLE_OK && is_redirect(r.status) && !next.empty()) {
            if (m.hops + 1 > MAX_REDIRECTS) {
                r.code = CURLE_TOO_MANY_REDIRECTS;
            } else if (!url_allowed(next)) {
                r.code = CURLE_UNSUPPORTED_PROTOCOL;
            } else {
                m.drop_easy();
                ++m.hops;
                m.url = next;
                const int rc = m.start_hop();
                if (rc == CURLE_OK) return;
                r.code = rc;
            }
        }
        r.body = std::move(m.body);
        m.finish(std::move(r));
        return;  // a new request may have started; its messages come later
    }
}

void HttpClient::wait(int ms) {
    if (m_->multi) curl_multi_poll(m_->multi, nullptr, 0, std::max(0, ms), nullptr);
}

std::string HttpClient::code_text(int code) { return code == 0 ? "OK" : curl_easy_strerror(CURLcode(code)); }

}  // namespace koren
