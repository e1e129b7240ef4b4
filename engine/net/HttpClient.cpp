/*
 * Runs HTTP exchanges on one background thread through curl's multi interface and hands each
 * result to a callback. Send queues a transfer and wakes the worker; Run takes the queue, Start
 * and Configure turn each entry into a curl handle, OnHeader and OnBody collect the answer, and
 * ReapFinished passes finished ones to Deliver. Callbacks normally run on the worker thread, so a
 * slow one holds up the other transfers. Destruction sets a flag, wakes the worker and waits while
 * it cancels what is left, so outstanding requests still get their callback.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace engine {

namespace {

void InitCurlOnce() {
    // Global setup is per process, while clients may be created several times and from several
    // threads.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsToken(std::string_view text) {
    constexpr std::string_view kSpecials = "!#$%&'*+-.^_`|~";
    return !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               kSpecials.find(c) != std::string_view::npos;
    });
}

bool HasControlBreak(std::string_view text) {
    // The explicit length of 3 keeps the zero byte in the search set; built from the literal
    // alone, the view would end before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != text.npos;
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == text.npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool SameLetters(std::string_view a, std::string_view b) {
    // Folds ASCII letters alone, independent of the locale, as header names need.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
           });
}

// At least 1 ms (curl reads 0 as "no limit"), at most about 24 days; NaN counts as the shortest.
double TimeoutMilliseconds(double seconds) {
    // clamp would let NaN through, and converting that to long is undefined.
    if (std::isnan(seconds))
        return 1.0;
    // Rounding up keeps tiny limits from becoming 0: 0.0004 s gives 1 ms and 2.5 s gives 2500 ms.
    // Infinity ends at the upper bound, which fits a 32-bit long.
    return std::clamp(std::ceil(seconds * 1000.0), 1.0, 2147483647.0);
}

HttpError ErrorOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpError::Resolve;
        case CURLE_COULDNT_CONNECT:
            return HttpError::Connect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::Timeout;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ISSUER_ERROR:
            return HttpError::Tls;
        default:
            return HttpError::Other;
    }
}

}  // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    // When a header is repeated, the first one wins. A header present with no value gives an empty
    // string, not nullopt.
    for (const auto& header : headers)
        if (SameLetters(header.name, name))
            return header.value;
    return std::nullopt;
}

// The mutex guards queued and stopping. The multi handle belongs to the worker between the
// thread's start and its join, apart from curl_multi_wakeup, which curl allows from other threads.
struct HttpClient::Impl {
    struct Transfer {
        HttpRequest request;
        Callback onDone;
        CURL* easy = nullptr;
        curl_slist* headerList = nullptr;
        HttpResponse response;
        bool tooLarge = false;
        bool stoppedAfterHeaders = false;
        char errorBuffer[CURL_ERROR_SIZE] = {};

        // curl keeps a pointer to the header list without copying it, so the handle goes first. A
        // handle that was added to the multi handle must have been removed before this runs.
        ~Transfer() {
            if (easy != nullptr)
                curl_easy_cleanup(easy);
            curl_slist_free_all(headerList);
        }
    };

    HttpClientSettings settings;
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> queued;
    bool stopping = false;
    std::vector<std::unique_ptr<Transfer>> running;  // worker only
    std::thread worker;

    void Run();
    void Start(std::unique_ptr<Transfer> transfer);
    bool Configure(Transfer& transfer);
    void ReapFinished();
    void CancelEverything();
    static void Deliver(std::unique_ptr<Transfer> transfer);
    static size_t OnHeader(char* data, size_t size, size_t count, void* user);
    static size_t OnBody(char* data, size_t size, size_t count, void* user);
};

HttpClient::HttpClient(HttpClientSettings settings) : impl_(std::make_unique<Impl>()) {
    InitCurlOnce();
    // The worker reads settings and multi without a lock, so both must be set before the thread
    // starts.
    impl_->settings = std::move(settings);
    impl_->multi = curl_multi_init();
    impl_->worker = std::thread([impl = impl_.get()] { impl->Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    // The flag is set before the wakeup, so the worker sees it on its next pass instead of after
    // the poll timeout. The join returns once the cancelled callbacks have run, so a client must
    // not be destroyed from one of its own callbacks.
    curl_multi_wakeup(impl_->multi);
    impl_->worker.join();
    curl_multi_cleanup(impl_->multi);
}

void HttpClient::Send(HttpRequest request, Callback onDone) {
    auto transfer = std::make_unique<Impl::Transfer>();
    transfer->request = std::move(request);
    transfer->onDone = std::move(onDone);
    {
        std::lock_guard lock(impl_->mutex);
        if (!impl_->stopping) {
            impl_->queued.push_back(std::move(transfer));
            curl_multi_wakeup(impl_->multi);
            return;
        }
    }
    // Reached when the client is stopping: the callback then runs on the caller's thread, before
    // Send returns. The lock is already released, so the callback may call Send again.
    transfer->response.error = HttpError::Cancelled;
    transfer->response.errorMessage = "the HTTP client is shutting down";
    Impl::Deliver(std::move(transfer));
}

void HttpClient::Impl::Run() {
    while (true) {
        std::vector<std::unique_ptr<Transfer>> incoming;
        {
            std::lock_guard lock(mutex);
            if (stopping)
                break;
            // Swapping keeps the lock short and lets Start run without it. That matters because a
            // rejected request runs its callback inside Start, and that callback may call Send.
            incoming.swap(queued);
        }
        for (auto& transfer : incoming)
            Start(std::move(transfer));
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        ReapFinished();
        // Waits up to a second for network activity. curl remembers a wakeup that arrives before
        // the poll begins, so a request queued after the swap above is not left waiting.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    CancelEverything();
}

void HttpClient::Impl::Start(std::unique_ptr<Transfer> transfer) {
    // A request that fails its checks is never added to the multi handle or to running, and its
    // callback still gets the error.
    if (!Configure(*transfer)) {
        Deliver(std::move(transfer));
        return;
    }
    curl_multi_add_handle(multi, transfer->easy);
    running.push_back(std::move(transfer));
}

bool HttpClient::Impl::Configure(Transfer& transfer) {
    const HttpRequest& request = transfer.request;
    // Returns false so that a check can fail in a single statement. Whatever was built so far
    // belongs to the transfer and is freed with it.
    auto reject = [&](std::string message) {
        transfer.response.error = HttpError::InvalidRequest;
        transfer.response.errorMessage = std::move(message);
        return false;
    };
    if (!IsToken(request.method))
        return reject("bad HTTP method");
    if (request.url.empty() || HasControlBreak(request.url))
        return reject("bad address");
    for (const auto& header : request.headers) {
        // A line break inside a value would end the header early and turn the remainder into a
        // line of its own.
        if (!IsToken(header.name) || HasControlBreak(header.value))
            return reject("bad header " + header.name);
        transfer.headerList =
            curl_slist_append(transfer.headerList, (header.name + ": " + header.value).c_str());
    }
    if (request.noCache) {
        transfer.headerList = curl_slist_append(transfer.headerList, "Cache-Control: no-cache, no-store");
        transfer.headerList = curl_slist_append(transfer.headerList, "Pragma: no-cache");
    }
    // A name with nothing after the colon tells curl to leave out its own header, so larger
    // uploads do not pause for a "100 Continue".
    transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");

    CURL* easy = transfer.easy = curl_easy_init();
    if (easy == nullptr)
        return reject("no transfer handle");
    // An address without a scheme goes out as https by the default set below, so it too counts as
    // not plain here.
    const bool plainHttp = request.url.rfind("http://", 0) == 0;
    const auto timeoutMs = static_cast<long>(TimeoutMilliseconds(request.timeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_DEFAULT_PROTOCOL, "https");
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects never leave TLS once it was used.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, plainHttp ? "http,https" : "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // curl must not use signals for its timeouts in a program with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The same limit covers the connection phase and the whole exchange, so connecting uses up
    // part of the total.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caBundlePath.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, settings.caBundlePath.c_str());
    if (!request.username.empty()) {
        curl_easy_setopt(easy, CURLOPT_USERNAME, request.username.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, request.password.c_str());
        // With two schemes allowed, curl first learns which ones the server offers and prefers
        // Digest over Basic.
        curl_easy_setopt(easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC | CURLAUTH_DIGEST));
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    // The callbacks get the transfer's address, which stays valid because moving the unique_ptr
    // between vectors does not move the object.
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    if (request.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (request.method != "GET" || !request.body.empty()) {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        // The explicit size allows zero bytes in the body. curl does not copy the data given next,
        // so request.body must stay unchanged until the transfer ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    }
    return true;
}

size_t HttpClient::Impl::OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& response = static_cast<Transfer*>(user)->response;
    const std::string_view line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        response.headers.clear();  // a new answer begins (after a redirect or "100 Continue")
        return line.size();
    }
    // Splits at the first colon, so "Host: a:80" keeps "a:80" as its value. Lines without a colon,
    // such as the blank one closing the headers, are skipped.
    const auto colon = line.find(':');
    if (colon != line.npos)
        response.headers.push_back(
            {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    return line.size();
}

size_t HttpClient::Impl::OnBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer.request.headersOnly) {
        // Returning 0 makes curl end with a write error; this flag lets ReapFinished count that as
        // success.
        transfer.stoppedAfterHeaders = true;
        return 0;  // ends the exchange
    }
    // The check comes before the append, so the body never exceeds the limit: with a limit of 10
    // and 8 bytes held, a chunk of 3 is refused whole.
    if (transfer.response.body.size() + bytes > transfer.request.maxBodyBytes) {
        transfer.tooLarge = true;
        return 0;
    }
    transfer.response.body.append(data, bytes);
    return bytes;
}

void HttpClient::Impl::ReapFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // Both values are copied out first, because removing the handle invalidates the message.
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        curl_multi_remove_handle(multi, easy);
        auto it =
            std::find_if(running.begin(), running.end(), [&](const auto& t) { return t->easy == easy; });
        if (it == running.end())
            continue;
        // The transfer leaves running before its callback is called, and Send touches just the
        // queue, so a callback cannot disturb this loop.
        std::unique_ptr<Transfer> transfer = std::move(*it);
        running.erase(it);
        HttpResponse& response = transfer->response;
        // A headers-only request whose answer has no body finishes with CURLE_OK, hence the two
        // accepted cases.
        if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && transfer->stoppedAfterHeaders)) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
        } else {
            response.error = transfer->tooLarge ? HttpError::TooLarge : ErrorOf(code);
            // The buffer holds curl's detailed text when there is one; otherwise the general text
            // for the code is used.
            response.errorMessage =
                transfer->errorBuffer[0] != '\0' ? transfer->errorBuffer : curl_easy_strerror(code);
            // A failed exchange reports no partial answer.
            response.headers.clear();
            response.body.clear();
        }
        Deliver(std::move(transfer));
    }
}

void HttpClient::Impl::CancelEverything() {
    // Everything is gathered first and delivered after the lock is released, since a callback that
    // calls Send would otherwise lock the same mutex twice. With stopping set, such a Send is
    // answered as cancelled at once.
    std::vector<std::unique_ptr<Transfer>> cancelled;
    for (auto& transfer : running) {
        curl_multi_remove_handle(multi, transfer->easy);
        cancelled.push_back(std::move(transfer));
    }
    running.clear();
    {
        std::lock_guard lock(mutex);
        for (auto& transfer : queued)
            cancelled.push_back(std::move(transfer));
        queued.clear();
    }
    for (auto& transfer : cancelled) {
        // Drops headers and body bytes that had already arrived.
        transfer->response = HttpResponse{};
        transfer->response.error = HttpError::Cancelled;
        transfer->response.errorMessage = "the HTTP client is shutting down";
        Deliver(std::move(transfer));
    }
}

void HttpClient::Impl::Deliver(std::unique_ptr<Transfer> transfer) {
    // The callback and response are moved out so that the transfer, with its curl handle and
    // request, is freed before outside code runs.
    Callback onDone = std::move(transfer->onDone);
    HttpResponse response = std::move(transfer->response);
    transfer.reset();
    if (!onDone)
        return;
    // A callback that throws must not take the worker (and the process) down with it.
    try {
        onDone(std::move(response));
    } catch (const std::exception& e) {
        Log::Error(std::string("HTTP callback failed: ") + e.what());
    } catch (...) {
        Log::Error("HTTP callback failed");
    }
}

}  // namespace engine
