#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    std::string method = "GET";
    // An address without a scheme ("time.example.org") is fetched over HTTPS.
    std::string url;
    std::vector<HttpHeader> headers;
    std::string body;
    double timeoutSeconds = 30.0;  // for the whole exchange, connecting included
    bool noCache = false;          // ask every cache on the way for a fresh answer
    // Only the status and headers are wanted: the exchange ends as soon as they are in.
    bool headersOnly = false;
    size_t maxBodyBytes = 16u << 20;
    // HTTP authentication (Basic or Digest, whichever the server asks for) when a user is given.
    // Never logged, and never sent on to another host by a redirect.
    std::string username;
    std::string password;
};

enum class HttpError {
    None,
    InvalidRequest,  // a bad method or a header with a line break: nothing was sent
    Resolve,         // the host name did not resolve
    Connect,         // refused or unreachable
    Timeout,
    Tls,        // handshake failed or the certificate did not verify
    TooLarge,   // the body exceeded maxBodyBytes
    Cancelled,  // the client went away first
    Other,
};

struct HttpResponse {
    HttpError error = HttpError::None;
    std::string errorMessage;
    int status = 0;                   // of the final answer, after redirects
    std::vector<HttpHeader> headers;  // of the final answer, in order
    std::string body;

    // True when an answer arrived (whatever its status).
    bool completed() const { return error == HttpError::None; }
    // The first header of that name, any letter case.
    std::optional<std::string> Header(std::string_view name) const;
};

struct HttpClientSettings {
    // PEM file of the certificate authorities to trust; empty: the system's bundle. Certificates
    // are always verified.
    std::string caBundlePath;
};

// HTTP(S) requests run on one worker thread that serves any number of them at once. Every request
// ends with exactly one call of its callback, on the worker: an answer, or an error result (a
// request never throws; an exception thrown by a callback is logged). Destroying the client
// cancels what is still running; their callbacks get HttpError::Cancelled before the destructor
// returns.
class HttpClient {
public:
    using Callback = std::function<void(HttpResponse)>;

    explicit HttpClient(HttpClientSettings settings = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Thread-safe.
    void Send(HttpRequest request, Callback onDone);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
