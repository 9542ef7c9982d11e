/*
 * Serves one request per connection over plain loopback sockets, so network tests need no outside
 * host. The constructor binds and listens before starting the accept loop, which numbers each
 * connection and hands it to its own thread. That thread reads the head and any announced body,
 * asks the handler for a reply, sends it and closes. The threads share a stop flag, checked
 * between short polls and sleeps, and a mutex guarding the thread list and the recorded bodies.
 */
#include "engine/platform/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace testing_http {
namespace {

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 302: return "Found";
        case 404: return "Not Found";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

// send may take only part of the data, so the loop goes on from what was accepted. MSG_NOSIGNAL
// turns a write to a client that has hung up into an error return instead of a SIGPIPE that would
// end the test process.
void SendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer(Handler handler) : _handler(std::move(handler)) {
    _listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(_listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;  // any free port
    ::bind(_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(_listenFd, 16);
    // Binding to port 0 lets the kernel choose, so the real port has to be read back before Url
    // can name it.
    socklen_t len = sizeof addr;
    ::getsockname(_listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    _port = ntohs(addr.sin_port);
    _acceptThread = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The accept thread is joined first, so no connection can be added after the swap. The
    // connection threads are joined without the lock because Serve takes it to record a body and
    // would otherwise deadlock.
    _stop = true;
    if (_acceptThread.joinable()) _acceptThread.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(_mutex);
        connections.swap(_connections);
    }
    for (auto& t : connections) t.join();
    ::close(_listenFd);
}

std::vector<std::string> LocalHttpServer::Bodies() const {
    std::lock_guard lock(_mutex);
    std::vector<std::pair<int, std::string>> sorted = _bodies;
    // Connection threads finish in any order, and sorting by index restores the order of
    // acceptance.
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> bodies;
    for (auto& entry : sorted) bodies.push_back(std::move(entry.second));
    return bodies;
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void LocalHttpServer::AcceptLoop() {
    while (!_stop) {
        pollfd p{_listenFd, POLLIN, 0};
        // The 20 ms limit lets the loop notice _stop even when no client connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept(_listenFd, nullptr, nullptr);
        if (fd < 0) continue;
        int index = _requests++;
        std::lock_guard lock(_mutex);
        _connections.emplace_back([this, fd, index] { Serve(fd, index); });
    }
}

void LocalHttpServer::Serve(int fd, int index) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && !_stop) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // A body announced by Content-Length is read whole before the handler answers.
    const std::size_t headEnd = request.find("\r\n\r\n");
    std::size_t bodyLength = 0;
    if (headEnd != std::string::npos) {
        std::string head = request.substr(0, headEnd);
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The head is in lower case by now because header names ignore case. The 17 skips the line
        // break and "content-length:", so strtoul starts at the number.
        if (auto at = head.find("\r\ncontent-length:"); at != std::string::npos)
            bodyLength = std::strtoul(head.c_str() + at + 17, nullptr, 10);
        while (request.size() < headEnd + 4 + bodyLength && !_stop) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        // Recorded before the handler runs, so a client that has its reply already finds its body
        // in Bodies().
        if (bodyLength > 0) {
            std::lock_guard lock(_mutex);
            _bodies.emplace_back(index, request.substr(headEnd + 4, bodyLength));
        }
    }
    std::string path = "/";
    // The path lies between the first two spaces: "GET /config HTTP/1.1" gives "/config".
    if (auto sp = request.find(' '); sp != std::string::npos) {
        auto sp2 = request.find(' ', sp + 1);
        path = request.substr(sp + 1, sp2 == std::string::npos ? std::string::npos : sp2 - sp - 1);
    }
    Reply reply = _handler ? _handler(path, index) : Reply{};
    auto waitUntil = [&](std::chrono::steady_clock::time_point end) {
        while (!_stop && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    if (reply.neverAnswer) {
        // With an end that is never reached, only _stop ends this wait.
        waitUntil(std::chrono::steady_clock::time_point::max());
    } else if (reply.delayMs > 0) {
        waitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.delayMs));
    }
    // A held request gets no bytes even at shutdown, while a delayed one is still answered when
    // stopping cuts its wait short.
    if (!_stop || !reply.neverAnswer) {
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
        head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n";
        for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
        SendAll(fd, head + "\r\n" + reply.body);
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

}  // namespace testing_http
