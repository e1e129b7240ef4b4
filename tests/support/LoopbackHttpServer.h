#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

// A throw-away certificate authority and a server certificate it signed for 127.0.0.1 and
// localhost, made once per test process. caFile is the authority's PEM file: point a client's CA
// bundle setting at it and certificate checks stay on.
struct TestCertificates {
    std::string caPem;
    std::string serverCertPem;
    std::string serverKeyPem;
    std::filesystem::path caFile;

    static const TestCertificates& Get();
};

struct LoopbackRequest {
    std::string method;
    std::string target;  // path and query, as sent
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that name, any letter case.
    std::optional<std::string> Header(std::string_view name) const;
};

struct LoopbackResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double delaySeconds = 0;  // wait before answering
    bool silent = false;      // never answer; the connection stays open until the server stops
};

// An HTTP/1.1 server on 127.0.0.1 (a free port), plain or over TLS with TestCertificates, one
// request per connection, each connection on its own thread. The handler runs on those threads.
class LoopbackHttpServer {
public:
    enum class Scheme { Http, Https };
    using Handler = std::function<LoopbackResponse(const LoopbackRequest&)>;

    LoopbackHttpServer(Scheme scheme, Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    uint16_t port() const { return port_; }
    std::string hostPort() const;                          // "127.0.0.1:PORT"
    std::string url(std::string_view target = "/") const;  // "https://127.0.0.1:PORT/..."
    // Requests whose head was read completely, in arrival order.
    std::vector<LoopbackRequest> requests() const;
    int requestCount() const;

private:
    void AcceptLoop();
    void Serve(int fd);

    Scheme scheme_;
    Handler handler_;
    int listenFd_ = -1;
    uint16_t port_ = 0;
    void* tls_ = nullptr;  // SSL_CTX*
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::vector<int> openFds_;
    std::vector<LoopbackRequest> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace testsupport
