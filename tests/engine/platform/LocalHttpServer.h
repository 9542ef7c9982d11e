#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for network tests: one thread accepts, one
// thread per connection answers with what the handler returns. It can also hold a
// request without answering, until it is stopped.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_http {

struct Reply {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool neverAnswer = false;  // hold the connection open until the server stops
    int delayMs = 0;           // wait this long before answering
};

class LocalHttpServer {
public:
    // `handler` gets the request path and the request's index (0 for the first).
    using Handler = std::function<Reply(const std::string& path, int index)>;

    explicit LocalHttpServer(Handler handler);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return _port; }
    std::string Url(const std::string& path = "/") const;
    int requestCount() const { return _requests.load(); }
    // The bodies of the requests answered so far (POST), in the order they came.
    std::vector<std::string> Bodies() const;

private:
    void AcceptLoop();
    void Serve(int fd, int index);

    Handler _handler;
    int _listenFd = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _requests{0};
    std::thread _acceptThread;
    mutable std::mutex _mutex;
    std::vector<std::thread> _connections;
    std::vector<std::pair<int, std::string>> _bodies;
};

}  // namespace testing_http
