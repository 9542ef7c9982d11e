/*
 * Runs blocking transfers through libcurl and turns their outcome into an HttpResponse. Get and
 * Post check the scheme first, then both go through Perform, which sets up a curl handle of its
 * own for the call. During the transfer curl calls back into OnBody, OnHeader and OnProgress,
 * which share one Transfer on Perform's stack. Failures come back in the response's fields and
 * error text.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

// curl's global set-up must precede the first handle. call_once makes threads that arrive together
// wait until it has finished.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State the curl callbacks share for one request. `body` points into the response being built and
// `cancel` may be null; both must outlive the transfer.
struct Transfer {
    std::string* body;
    std::size_t limit;
    bool tooLong = false;
    std::string retryAfter;
    const std::atomic<bool>* cancel;
};

// curl may call this many times, each with one piece of the body. A body of exactly `limit` bytes
// is accepted; the piece that would pass it is dropped whole, and `tooLong` lets Perform tell this
// from other write errors.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    if (t->body->size() + n > t->limit) {
        t->tooLong = true;
        return 0;  // makes curl stop with a write error
    }
    t->body->append(data, n);
    return n;
}

// curl passes one header line per call, not zero-terminated and with its line ending.
// "Retry-After: 120\r\n" matches whatever its case and leaves "120" after trimming. A later such
// header replaces an earlier one. Returning less than `n` would abort the transfer.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    std::string line(data, n);
    constexpr std::string_view name = "retry-after:";
    if (line.size() > name.size()) {
        std::string head = line.substr(0, name.size());
        std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
        if (head == name) {
            std::string value = line.substr(name.size());
            auto notSpace = [](unsigned char c) { return !std::isspace(c); };
            value.erase(value.begin(), std::find_if(value.begin(), value.end(), notSpace));
            value.erase(std::find_if(value.rbegin(), value.rend(), notSpace).base(), value.end());
            t->retryAfter = value;
        }
    }
    return n;
}

// A nonzero return makes curl abort with CURLE_ABORTED_BY_CALLBACK, which Perform reports as
// canceled.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->cancel && t->cancel->load() ? 1 : 0;
}

std::string Scheme(const std::string& url) {
    auto colon = url.find("://");
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

}  // namespace

bool HttpClient::IsSupportedUrl(const std::string& url) {
    std::string scheme = Scheme(url);
    return scheme == "http" || scheme == "https" || scheme == "file";
}

std::string HttpClient::FileUrl(const std::string& path) {
    std::error_code ec;
    std::string absolute = std::filesystem::absolute(path, ec).lexically_normal().string();
    // If the absolute path cannot be worked out, the path is escaped as it was given.
    if (ec) absolute = path;
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : absolute) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

HttpResponse HttpClient::Get(const std::string& url, const HttpRequestOptions& options) {
    if (!IsSupportedUrl(url)) {
        HttpResponse response;
        response.error = Str("unsupported address \"", url, "\" (only http://, https:// and file://)");
        return response;
    }
    return Perform(url, nullptr, {}, options);
}

HttpResponse HttpClient::Post(const std::string& url, const std::string& body, const std::string& contentType,
                              const HttpRequestOptions& options) {
    const std::string scheme = Scheme(url);
    if (scheme != "http" && scheme != "https") {
        HttpResponse response;
        response.error = Str("unsupported address \"", url, "\" for sending (only http:// and https://)");
        return response;
    }
    return Perform(url, &body, contentType, options);
}

HttpResponse HttpClient::Perform(const std::string& url, const std::string* postBody, const std::string& contentType,
                                 const HttpRequestOptions& options) {
    HttpResponse response;
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "the network library could not start a request";
        return response;
    }
    Transfer transfer{&response.body, options.maxBodyBytes, false, {}, options.cancel};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Clamped before the conversion (a double beyond long's range does not
    // convert); no request of the game needs more than an hour.
    static constexpr double MAX_TIMEOUT_MS = 3600.0 * 1000.0;
    // Seconds to whole milliseconds, from 1 to 3600000: 10.0 gives 10000. Zero and negative values
    // become 1, because curl takes 0 as "no limit" or its default. NaN is handled apart since
    // clamp would let it through.
    auto ms = [](double seconds) {
        return static_cast<long>(std::isnan(seconds) ? 1.0 : std::clamp(seconds * 1000.0, 1.0, MAX_TIMEOUT_MS));
    };

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, ms(options.timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, ms(options.connectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "plankwalk");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // curl calls the progress function only with this switched off; otherwise `cancel` would go
    // unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_slist* headers = nullptr;
    if (postBody) {
        // A POST is never redirected into another request.
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        // curl keeps the pointer without copying, so the caller's body must stay unchanged until
        // the transfer ends. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
        headers = curl_slist_append(headers, ("Content-Type: " + contentType).c_str());
        // No "Expect: 100-continue": the body goes at once instead of after a wait.
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    }

    CURLcode rc = curl_easy_perform(curl);
    bool isFile = Scheme(url) == "file";
    if (rc == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
        // A file transfer has no HTTP status, so a successful read is given 200 to pass the 2xx
        // test below.
        if (isFile) response.status = 200;
        response.retryAfter = transfer.retryAfter;
        response.ok = response.status >= 200 && response.status < 300;
        // The body is kept here, so a caller can still read what the server sent with an error
        // status.
        if (!response.ok) response.error = Str("the server answered with status ", response.status);
    } else {
        response.timedOut = rc == CURLE_OPERATION_TIMEDOUT;
        response.canceled = rc == CURLE_ABORTED_BY_CALLBACK;
        // Checked first because curl's own message would only speak of a failed write.
        if (transfer.tooLong) {
            response.error = Str("the answer is longer than ", options.maxBodyBytes, " bytes");
        } else {
            // curl does not fill the buffer for every error; it starts out empty, so the general
            // text for the code steps in.
            response.error = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(rc));
        }
        // Drops a partly received body so it cannot be taken for a whole one.
        response.body.clear();
    }
    curl_easy_cleanup(curl);
    // The handle refers to this list without owning it, so the list is freed after the handle. For
    // a GET it is null, which curl accepts.
    curl_slist_free_all(headers);
    return response;
}

}  // namespace engine
