/*
 * Runs real requests through HttpClient::Get against a small server inside the test process, or
 * against files in a temporary folder. Each server is built from a handler that turns a path into
 * a Reply, so a test decides the status, headers, body or silence the client meets. Get returns
 * only when the request has ended, and its response carries either the body or the reason for
 * failure: error text, a timeout or a cancellation.
 */
#include "engine/platform/HttpClient.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/LocalHttpServer.h"
#include "engine/platform/TempDir.h"

namespace {

using engine::HttpClient;
using engine::HttpRequestOptions;
using testing_http::LocalHttpServer;
using testing_http::Reply;

TEST(HttpClientTest, ReadsABodyFromALocalServer) {
    // The reply echoes the path, so the body also proves that the requested path reached the
    // server.
    LocalHttpServer server([](const std::string& path, int) { return Reply{200, "hello " + path, {}}; });
    auto response = HttpClient::Get(server.Url("/page"));
    EXPECT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "hello /page");
}

TEST(HttpClientTest, ANon2xxStatusIsNotOkAndKeepsTheStatus) {
    LocalHttpServer server([](const std::string&, int) { return Reply{404, "missing", {}}; });
    auto response = HttpClient::Get(server.Url());
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.status, 404);
    // The error text has to name the status, so a log line alone tells what went wrong.
    EXPECT_NE(response.error.find("404"), std::string::npos);
}

TEST(HttpClientTest, FollowsRedirectsBetweenWebAddressesOnly) {
    testing_fs::TempDir tmp;
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // any request reads it.
    std::ofstream(tmp / "secret.txt") << "local file";
    std::string fileUrl = HttpClient::FileUrl(tmp / "secret.txt");
    LocalHttpServer server([&](const std::string& path, int) {
        // A Location without a host is resolved against the server's own address and ends at the
        // last return of this handler.
        if (path == "/to-web") return Reply{302, "", {{"Location", "/final"}}};
        if (path == "/to-file") return Reply{302, "", {{"Location", fileUrl}}};
        return Reply{200, "final page", {}};
    });
    auto web = HttpClient::Get(server.Url("/to-web"));
    EXPECT_TRUE(web.ok) << web.error;
    EXPECT_EQ(web.body, "final page");

    auto file = HttpClient::Get(server.Url("/to-file"));
    EXPECT_FALSE(file.ok);
    // Failing is not enough: the file's content must not show up in the body either.
    EXPECT_EQ(file.body.find("local file"), std::string::npos);
}

TEST(HttpClientTest, RefusesOtherSchemesWithoutTryingThem) {
    // An empty address and one without a scheme are refused with the same error as a known but
    // unsupported scheme.
    for (const char* url : {"ftp://127.0.0.1/x", "gopher://127.0.0.1/", "no-scheme-at-all", "", "scp://host/x"}) {
        auto response = HttpClient::Get(url);
        EXPECT_FALSE(response.ok) << url;
        EXPECT_NE(response.error.find("unsupported address"), std::string::npos) << url;
    }
}

TEST(HttpClientTest, ReadsFilesIncludingPathsThatNeedEscaping) {
    testing_fs::TempDir tmp;
    // Spaces, an ampersand and a bare percent sign would break or change the address unless
    // FileUrl escapes them.
    std::string path = tmp / "a folder with spaces & signs%";
    std::filesystem::create_directories(path);
    std::ofstream(path + "/config.json") << "{\"k\":\"v\"}";
    auto response = HttpClient::Get(HttpClient::FileUrl(path + "/config.json"));
    EXPECT_TRUE(response.ok) << response.error;
    // A file has no HTTP status of its own, yet a successful read reports 200, so callers can
    // treat both sources alike.
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "{\"k\":\"v\"}");

    auto missing = HttpClient::Get(HttpClient::FileUrl(tmp / "missing.json"));
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());
}

TEST(HttpClientTest, AServerThatNeverAnswersEndsByTimeout) {
    LocalHttpServer server([](const std::string&, int) {
        Reply r;
        r.neverAnswer = true;
        return r;
    });
    HttpRequestOptions options;
    // Short, because the test waits for the whole timeout.
    options.timeoutSeconds = 0.3;
    auto response = HttpClient::Get(server.Url(), options);
    EXPECT_FALSE(response.ok);
    EXPECT_TRUE(response.timedOut);
}

TEST(HttpClientTest, ABodyOverTheLimitFailsTheRequest) {
    LocalHttpServer server([](const std::string&, int) { return Reply{200, std::string(10000, 'x'), {}}; });
    HttpRequestOptions options;
    options.maxBodyBytes = 1000;
    auto response = HttpClient::Get(server.Url(), options);
    EXPECT_FALSE(response.ok);
    // The body is 10000 bytes against a limit of 1000. It is dropped as a whole, so no caller can
    // take a truncated body for a complete one.
    EXPECT_TRUE(response.body.empty());
    EXPECT_NE(response.error.find("longer than 1000"), std::string::npos);
}

TEST(HttpClientTest, ACancelFlagStopsAWaitingRequest) {
    LocalHttpServer server([](const std::string&, int) {
        Reply r;
        r.neverAnswer = true;
        return r;
    });
    // Set before the request starts. The server stays silent and the timeout is 30 seconds, so a
    // quick end can only come from this flag.
    std::atomic<bool> cancel{true};
    HttpRequestOptions options;
    options.timeoutSeconds = 30;
    options.cancel = &cancel;
    auto response = HttpClient::Get(server.Url(), options);
    EXPECT_FALSE(response.ok);
    EXPECT_TRUE(response.canceled);
}

}  // namespace
