#pragma once
// Blocking GET requests over libcurl for http://, https:// and file:// addresses,
// and POST requests for http:// and https://.
//
// Redirects are followed only to http:// and https:// (never into file://), at most
// MAX_REDIRECTS times. Bodies are capped, so a hostile or broken server cannot
// exhaust memory. Safe to call from any thread (each call has its own handle); the
// game calls it on worker threads, except the short probe-page check.
#include <atomic>
#include <cstddef>
#include <string>

namespace engine {

struct HttpRequestOptions {
    double timeoutSeconds = 10.0;         // the whole transfer
    double connectTimeoutSeconds = 5.0;   // reaching the server
    std::size_t maxBodyBytes = 4u << 20;  // a longer body fails the request
    // When set and it becomes true, the transfer stops as soon as curl notices.
    const std::atomic<bool>* cancel = nullptr;
};

struct HttpResponse {
    bool ok = false;         // the transfer completed and the status is 2xx
    bool timedOut = false;   // the transfer ended by a time-out
    bool canceled = false;   // stopped through HttpRequestOptions::cancel
    long status = 0;         // HTTP status; 200 for a file that was read
    std::string body;
    std::string retryAfter;  // the Retry-After header, when the server sent one
    std::string error;       // why the request failed, for the log
};

class HttpClient {
public:
    static HttpResponse Get(const std::string& url, const HttpRequestOptions& options = {});
    // Sends `body` with the given content type; http:// and https:// only.
    static HttpResponse Post(const std::string& url, const std::string& body, const std::string& contentType,
                             const HttpRequestOptions& options = {});
    // A file:// address for a local path (made absolute, reserved characters escaped).
    static std::string FileUrl(const std::string& path);
    // True for the schemes Get accepts.
    static bool IsSupportedUrl(const std::string& url);

    static constexpr long MAX_REDIRECTS = 5;

private:
    // `postBody` nullptr: a GET.
    static HttpResponse Perform(const std::string& url, const std::string* postBody, const std::string& contentType,
                                const HttpRequestOptions& options);
};

}  // namespace engine
