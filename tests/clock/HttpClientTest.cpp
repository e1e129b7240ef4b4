/*
 * Exercises HttpClient end to end against HTTP and HTTPS servers that run on loopback inside the
 * test process. A test gives a server a handler that builds the answer, sends a request through
 * Fetch, which turns the callback into a blocking call, and then checks the response and often
 * what the server recorded. Clients that expect an HTTPS answer need the settings from
 * TrustTestAuthority, or the handshake fails. The cases cover normal answers, failures reported as
 * error values, rejected input, and cancellation when the client is destroyed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

#include "engine/net/HttpClient.h"
#include "support/LoopbackHttpServer.h"

using engine::HttpClient;
using engine::HttpError;
using engine::HttpRequest;
using engine::HttpResponse;
using testsupport::LoopbackHttpServer;
using testsupport::LoopbackRequest;
using testsupport::LoopbackResponse;
using testsupport::TestCertificates;

namespace {

using Scheme = LoopbackHttpServer::Scheme;

engine::HttpClientSettings TrustTestAuthority() {
    return {TestCertificates::Get().caFile.string()};
}

// Sends one request and waits for its callback (which runs on the client's worker).
HttpResponse Fetch(HttpClient& client, HttpRequest request) {
    // The promise is shared because result.get() can return while set_value is still finishing on
    // the worker; the callback's own reference keeps the promise alive until then.
    auto promise = std::make_shared<std::promise<HttpResponse>>();
    auto result = promise->get_future();
    client.Send(std::move(request),
                [promise](HttpResponse response) { promise->set_value(std::move(response)); });
    // Ten seconds is longer than the 5 s timeout Get sets by default, so a stuck request should
    // end with its own Timeout result first.
    EXPECT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    return result.get();
}

HttpRequest Get(std::string url, double timeoutSeconds = 5) {
    HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    return request;
}

LoopbackResponse Answer(std::string body) {
    LoopbackResponse response;
    response.headers = {{"Date", "Sun, 20 Dec 2026 10:30:05 GMT"}, {"X-Echo", "yes"}};
    response.body = std::move(body);
    return response;
}

TEST(HttpClient, HttpsRequestCarriesMethodHeadersAndNoCache) {
    LoopbackHttpServer server(Scheme::Https, [](const LoopbackRequest&) { return Answer("hello"); });
    HttpClient client(TrustTestAuthority());
    HttpRequest request = Get(server.url("/cgi-bin/x.pr?a=1"));
    request.headers = {{"Accept", "text/html, */*"}, {"User-Agent", "Mozilla/5.0 (compatible)"}};
    request.noCache = true;
    const HttpResponse response = Fetch(client, request);

    ASSERT_TRUE(response.completed()) << response.errorMessage;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "hello");
    // The server sent "Date" and "X-Echo", so these two lookups also prove that header names match
    // regardless of case.
    EXPECT_EQ(response.Header("date"), "Sun, 20 Dec 2026 10:30:05 GMT");
    EXPECT_EQ(response.Header("X-ECHO"), "yes");
    EXPECT_FALSE(response.Header("X-Missing"));

    ASSERT_EQ(server.requestCount(), 1);
    const LoopbackRequest seen = server.requests()[0];
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.target, "/cgi-bin/x.pr?a=1");
    EXPECT_EQ(seen.Header("Accept"), "text/html, */*");
    EXPECT_EQ(seen.Header("User-Agent"), "Mozilla/5.0 (compatible)");
    EXPECT_EQ(seen.Header("Cache-Control"), "no-cache, no-store");
    EXPECT_EQ(seen.Header("Pragma"), "no-cache");
}

TEST(HttpClient, PostSendsTheBodyAndErrorStatusesAreAnswers) {
    // The handler puts the received body into its answer, so the response text proves that the
    // POST body arrived whole.
    LoopbackHttpServer server(Scheme::Http, [](const LoopbackRequest& request) {
        LoopbackResponse response = Answer("got " + request.body);
        response.status = 503;
        return response;
    });
    HttpClient client;
    HttpRequest request = Get(server.url("/submit"));
    request.method = "POST";
    request.body = "a=1&b=2";
    const HttpResponse response = Fetch(client, request);
    // A 503 still counts as completed: the error field is for requests that got no usable HTTP
    // answer, not for status codes.
    ASSERT_TRUE(response.completed()) << response.errorMessage;
    EXPECT_EQ(response.status, 503);
    EXPECT_EQ(response.body, "got a=1&b=2");
    EXPECT_EQ(server.requests().at(0).method, "POST");
}

TEST(HttpClient, AnAddressWithoutSchemeGoesOverHttps) {
    LoopbackHttpServer server(Scheme::Https, [](const LoopbackRequest&) { return Answer(""); });
    HttpClient client(TrustTestAuthority());
    // hostPort() carries neither scheme nor path. The server speaks TLS, so getting an answer
    // shows that https was assumed, and the recorded target shows that the empty path became "/".
    const HttpResponse response = Fetch(client, Get(server.hostPort()));
    ASSERT_TRUE(response.completed()) << response.errorMessage;
    EXPECT_EQ(response.Header("Date"), "Sun, 20 Dec 2026 10:30:05 GMT");
    EXPECT_EQ(server.requests().at(0).target, "/");
}

TEST(HttpClient, HeadersOnlyEndsBeforeTheBody) {
    LoopbackHttpServer server(Scheme::Https,
                              [](const LoopbackRequest&) { return Answer(std::string(200000, 'x')); });
    HttpClient client(TrustTestAuthority());
    HttpRequest request = Get(server.url());
    request.headersOnly = true;
    const HttpResponse response = Fetch(client, request);
    ASSERT_TRUE(response.completed()) << response.errorMessage;
    EXPECT_EQ(response.status, 200);
    EXPECT_TRUE(response.body.empty());
    EXPECT_TRUE(response.Header("Date"));
}

TEST(HttpClient, FailuresAreErrorResults) {
    LoopbackHttpServer https(Scheme::Https, [](const LoopbackRequest&) { return Answer("x"); });
    LoopbackHttpServer slow(Scheme::Http, [](const LoopbackRequest&) {
        LoopbackResponse response = Answer("late");
        response.delaySeconds = 3;
        return response;
    });
    LoopbackHttpServer big(Scheme::Http,
                           [](const LoopbackRequest&) { return Answer(std::string(5000, 'x')); });
    uint16_t closedPort;
    {
        // Destroying this server at the end of the block frees its port, which leaves a port
        // number where a connection is refused.
        LoopbackHttpServer gone(Scheme::Http, [](const LoopbackRequest&) { return Answer(""); });
        closedPort = gone.port();
    }
    HttpClient untrusting;  // the system's authorities do not know the test authority
    HttpClient client(TrustTestAuthority());

    const HttpResponse untrusted = Fetch(untrusting, Get(https.url()));
    EXPECT_EQ(untrusted.error, HttpError::Tls) << untrusted.errorMessage;
    // The handshake failed before any HTTP was exchanged, so there is no status or header to
    // report.
    EXPECT_EQ(untrusted.status, 0);
    EXPECT_TRUE(untrusted.headers.empty());

    const HttpResponse refused = Fetch(client, Get("http://127.0.0.1:" + std::to_string(closedPort) + "/"));
    EXPECT_EQ(refused.error, HttpError::Connect) << refused.errorMessage;

    const HttpResponse late = Fetch(client, Get(slow.url(), 0.2));
    EXPECT_EQ(late.error, HttpError::Timeout) << late.errorMessage;

    // The 5000-byte body passes the 1000-byte cap, and the result is an error rather than a
    // shortened body.
    HttpRequest capped = Get(big.url());
    capped.maxBodyBytes = 1000;
    EXPECT_EQ(Fetch(client, capped).error, HttpError::TooLarge);
}

TEST(HttpClient, RejectsLineBreaksAndBadMethodsWithoutSending) {
    LoopbackHttpServer server(Scheme::Http, [](const LoopbackRequest&) { return Answer(""); });
    HttpClient client;
    HttpRequest injected = Get(server.url());
    // CR LF ends a header line in HTTP/1.1, so this value would put a second header on the wire if
    // it were sent as it stands.
    injected.headers = {{"X-A", "1\r\nX-Injected: 2"}};
    EXPECT_EQ(Fetch(client, injected).error, HttpError::InvalidRequest);
    HttpRequest badName = Get(server.url());
    badName.headers = {{"X A", "1"}};
    EXPECT_EQ(Fetch(client, badName).error, HttpError::InvalidRequest);
    HttpRequest badMethod = Get(server.url());
    badMethod.method = "GET /other HTTP/1.1\r\n";
    EXPECT_EQ(Fetch(client, badMethod).error, HttpError::InvalidRequest);
    EXPECT_EQ(Fetch(client, Get(server.url() + "\r\nX: 1")).error, HttpError::InvalidRequest);
    // A count of zero shows that all four requests were turned down before reaching the server.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST(HttpClient, SlowRequestsDoNotHoldBackOthers) {
    LoopbackHttpServer silent(Scheme::Http, [](const LoopbackRequest&) {
        LoopbackResponse response;
        response.silent = true;
        return response;
    });
    LoopbackHttpServer quick(Scheme::Https, [](const LoopbackRequest&) { return Answer("quick"); });
    auto silentResult = std::make_shared<std::promise<HttpResponse>>();
    auto silentFuture = silentResult->get_future();
    {
        HttpClient client(TrustTestAuthority());
        // The silent requests have 30 s timeouts, well beyond the 10 s Fetch waits. If the client
        // handled one request at a time, the quick one would be stuck behind them.
        for (int i = 0; i < 3; ++i)
            client.Send(Get(silent.url(), 30), [](HttpResponse) {});
        client.Send(Get(silent.url(), 30),
                    [silentResult](HttpResponse r) { silentResult->set_value(std::move(r)); });
        EXPECT_EQ(Fetch(client, Get(quick.url())).body, "quick");
        // The silent request is still pending here. The client's destructor, run at the closing
        // brace, has to deliver its callback before it returns, as the zero-length wait below
        // demands.
        EXPECT_EQ(silentFuture.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    }
    // The client went away with requests in flight: each one got its cancellation.
    ASSERT_EQ(silentFuture.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(silentFuture.get().error, HttpError::Cancelled);
}

}  // namespace
