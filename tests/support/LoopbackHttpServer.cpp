/*
 * Answers HTTP requests on the loopback address for tests, over plain sockets or over TLS with
 * certificates made at run time. The constructor opens the listening socket and starts the accept
 * thread, which hands each connection to a thread of its own; that thread reads one request,
 * records it, asks the handler for a response, sends it and closes the socket. The threads share
 * the stop flag, the open descriptors and the recorded requests under mutex_. The destructor sets
 * the flag, wakes whatever is blocked and joins the threads before it frees what they use.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "support/TestPaths.h"

namespace testsupport {

namespace {

// The free function is a template argument, so the deleter has no state and the smart pointers
// stay as small as raw ones.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

// Turns a failed OpenSSL step into an exception that names the step.
void Check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("test certificates: ") + what);
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The context supplies the certificates from which values such as "hash" and "keyid:always"
    // are computed.
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Check(extension != nullptr, "extension");
    // Position -1 appends. The certificate stores its own copy, so the extension made here must
    // still be freed.
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for `key`, signed by `issuerKey` (issuer == nullptr: self-signed).
CertPtr MakeCertificate(EVP_PKEY* key, const char* commonName, long serial, X509* issuer,
                        EVP_PKEY* issuerKey) {
    CertPtr cert(X509_new());
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Both offsets are seconds from now. The start lies an hour back, so a certificate is already
    // valid when it is made.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7 * 86400);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    const bool selfSigned = issuer == nullptr;
    X509_set_issuer_name(cert.get(), selfSigned ? name : X509_get_subject_name(issuer));
    // A self-signed certificate is its own issuer, both for the name and for the extension
    // context.
    X509* signer = selfSigned ? cert.get() : issuer;
    // The hash is taken from the public key, so the key must be set before this. The authority's
    // identifier is also what the server certificate's "keyid:always" copies, so the authority has
    // to be made first.
    AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (selfSigned) {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
        AddExtension(cert.get(), signer, NID_basic_constraints, "CA:FALSE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        // Clients match the host they connect to against these entries; the IP entry covers the
        // addresses built by url().
        AddExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    }
    // Signing comes last because the signature covers all the fields and extensions set above.
    // X509_sign returns the signature's size, or 0 on failure.
    Check(X509_sign(cert.get(), selfSigned ? key : issuerKey, EVP_sha256()) > 0, "sign");
    return cert;
}

std::string BioText(BIO* bio) {
    char* data = nullptr;
    // data points into the BIO's own memory, so the text is copied out before the caller frees the
    // BIO.
    const long size = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(size));
}

std::string CertPem(X509* cert) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), cert);
    return BioText(bio.get());
}

std::string KeyPem(EVP_PKEY* key) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    // No cipher is given, so the key is written unencrypted and can be read back without a
    // password.
    PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    return BioText(bio.get());
}

TestCertificates MakeCertificates() {
    KeyPtr caKey(EVP_EC_gen("P-256"));
    KeyPtr serverKey(EVP_EC_gen("P-256"));
    Check(caKey && serverKey, "key");
    // The authority signs itself; the server certificate then takes its issuer name and signing
    // key from it. The serials differ because issuer and serial together identify a certificate.
    CertPtr ca = MakeCertificate(caKey.get(), "parkloop test authority", 1, nullptr, nullptr);
    CertPtr server = MakeCertificate(serverKey.get(), "127.0.0.1", 2, ca.get(), caKey.get());
    // Static, so the folder object outlives this call and caFile can still be used by later tests.
    static TempDir folder;
    TestCertificates out;
    out.caPem = CertPem(ca.get());
    out.serverCertPem = CertPem(server.get());
    out.serverKeyPem = KeyPem(serverKey.get());
    out.caFile = folder.path() / "test-ca.pem";
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is handed out.
    std::ofstream(out.caFile) << out.caPem;
    return out;
}

SSL_CTX* MakeServerContext() {
    const auto& certificates = TestCertificates::Get();
    // Length -1 makes OpenSSL read up to the terminating zero, which std::string::data() provides.
    BioPtr certBio(BIO_new_mem_buf(certificates.serverCertPem.data(), -1));
    BioPtr keyBio(BIO_new_mem_buf(certificates.serverKeyPem.data(), -1));
    CertPtr cert(PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr));
    KeyPtr key(PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr));
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    // The chain stops at the first failure, so a null context or key is never used. The context
    // takes its own references, so the local certificate and key may be freed on return; the
    // caller owns the context.
    Check(context && cert && key && SSL_CTX_use_certificate(context, cert.get()) == 1 &&
              SSL_CTX_use_PrivateKey(context, key.get()) == 1,
          "server context");
    return context;
}

bool SameLetters(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters from b as a has. The
    // casts matter too: std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == text.npos)
        return {};
    // For "  12 " the first kept index is 2 and the last is 3, which gives a length of 3 - 2 + 1 =
    // 2.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// One accepted connection, plain or TLS.
class Channel {
public:
    // Borrows the descriptor, which Serve closes later. The TLS handshake happens here, on the
    // connection's own thread, so a slow client does not hold up the accept loop.
    Channel(int fd, SSL_CTX* tls) : fd_(fd) {
        if (tls == nullptr)
            return;
        ssl_ = SSL_new(tls);
        SSL_set_fd(ssl_, fd);
        handshakeOk_ = SSL_accept(ssl_) == 1;
    }
    ~Channel() {
        if (ssl_ == nullptr)
            return;
        // A close notice may be sent only on a session whose handshake succeeded; the SSL object
        // is freed in both cases.
        if (handshakeOk_)
            SSL_shutdown(ssl_);
        SSL_free(ssl_);
    }
    bool ready() const { return ssl_ == nullptr || handshakeOk_; }
    long Read(char* buffer, size_t size) {
        if (ssl_ != nullptr)
            return SSL_read(ssl_, buffer, static_cast<int>(size));
        return ::recv(fd_, buffer, size, 0);
    }
    bool WriteAll(std::string_view data) {
        while (!data.empty()) {
            // One call may take only part of the data, so the loop drops the sent bytes and goes
            // on. SSL_write has no counterpart to MSG_NOSIGNAL, which is why the server's
            // constructor also ignores SIGPIPE.
            const long n = ssl_ != nullptr ? SSL_write(ssl_, data.data(), static_cast<int>(data.size()))
                                           : ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            data.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    }

private:
    int fd_;
    SSL* ssl_ = nullptr;
    bool handshakeOk_ = false;
};

// Returns nothing if the peer closes early, the head grows too long or the request line lacks its
// two spaces.
std::optional<LoopbackRequest> ReadRequest(Channel& channel) {
    std::string data;
    char buffer[4096];
    size_t headEnd;
    // Searches all the data gathered so far, so a blank line split between two reads is still
    // found.
    while ((headEnd = data.find("\r\n\r\n")) == data.npos) {
        const long n = channel.Read(buffer, sizeof buffer);
        // The size is checked before appending, so data can pass 65536 bytes by at most one
        // buffer.
        if (n <= 0 || data.size() > (1u << 16))
            return std::nullopt;
        data.append(buffer, static_cast<size_t>(n));
    }
    LoopbackRequest request;
    std::string_view head(data.data(), headEnd);
    const auto lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    // In "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target starts at 4 and is 10 - 3
    // - 1 = 6 characters long.
    const auto space1 = requestLine.find(' ');
    const auto space2 = requestLine.find(' ', space1 + 1);
    if (space1 == requestLine.npos || space2 == requestLine.npos)
        return std::nullopt;
    request.method = requestLine.substr(0, space1);
    request.target = requestLine.substr(space1 + 1, space2 - space1 - 1);
    size_t pos = lineEnd == head.npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
        // The head ends before the blank line, so its last header has no line break after it and
        // runs to the end of the head.
        auto end = head.find("\r\n", pos);
        if (end == head.npos)
            end = head.size();
        const std::string_view line = head.substr(pos, end - pos);
        const auto colon = line.find(':');
        if (colon != line.npos)
            request.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                         std::string(Trim(line.substr(colon + 1))));
        pos = end + 2;
    }
    const size_t length = std::stoul(request.Header("Content-Length").value_or("0"));
    // The reads for the head may already have brought part of the body; the 4 skips the blank
    // line's bytes, and the loop fetches the rest.
    request.body = data.substr(headEnd + 4);
    while (request.body.size() < length) {
        const long n = channel.Read(buffer, sizeof buffer);
        if (n <= 0)
            return std::nullopt;
        request.body.append(buffer, static_cast<size_t>(n));
    }
    return request;
}

std::string ResponseText(const LoopbackResponse& response) {
    std::string text = "HTTP/1.1 " + std::to_string(response.status) + " Status\r\n";
    for (const auto& [name, value] : response.headers)
        text += name + ": " + value + "\r\n";
    // Both headers are added here, so a handler that sets them as well would send them twice. The
    // close header matches the one request served per connection.
    text += "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    return text + response.body;
}

}  // namespace

const TestCertificates& TestCertificates::Get() {
    // A local static is initialised once even if several threads arrive together, so all servers
    // and clients in the process share one authority.
    static const TestCertificates certificates = MakeCertificates();
    return certificates;
}

std::optional<std::string> LoopbackRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (SameLetters(key, name))
            return value;
    return std::nullopt;
}

LoopbackHttpServer::LoopbackHttpServer(Scheme scheme, Handler handler)
    : scheme_(scheme), handler_(std::move(handler)) {
    // This setting applies to the whole process: writing to a connection the client has closed
    // then returns an error and does not end the test program.
    std::signal(SIGPIPE, SIG_IGN);
    if (scheme_ == Scheme::Https)
        tls_ = MakeServerContext();
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed port asks the system for a free one; getsockname then reads back which one it
    // chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 64) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error(std::string("loopback server: ") + std::strerror(errno));
    port_ = ntohs(address.sin_port);
    // Started last, because the thread uses the socket and TLS context set up above. Clients can
    // connect even before it runs, since the socket is already listening.
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        // Shutting the sockets down wakes threads blocked in a read or write. The lock keeps a
        // descriptor from being closed and its number reused during the loop.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (int fd : openFds_)
            ::shutdown(fd, SHUT_RDWR);
    }
    stopped_.notify_all();
    ::shutdown(listenFd_, SHUT_RDWR);
    // Joined before the connection threads, because the accept loop is what adds to connections_.
    // No lock is held while joining, since those threads need it to finish.
    acceptor_.join();
    for (auto& connection : connections_)
        connection.join();
    ::close(listenFd_);
    // Connections use the context until they end, so it goes last; for a plain server it is null,
    // which SSL_CTX_free accepts.
    SSL_CTX_free(static_cast<SSL_CTX*>(tls_));
}

std::string LoopbackHttpServer::hostPort() const {
    return "127.0.0.1:" + std::to_string(port_);
}

std::string LoopbackHttpServer::url(std::string_view target) const {
    return (scheme_ == Scheme::Https ? "https://" : "http://") + hostPort() + std::string(target);
}

std::vector<LoopbackRequest> LoopbackHttpServer::requests() const {
    // Returns a copy made under the lock, so the caller can go through it while new requests
    // arrive.
    std::lock_guard lock(mutex_);
    return requests_;
}

int LoopbackHttpServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(requests_.size());
}

void LoopbackHttpServer::AcceptLoop() {
    while (true) {
        // Blocks without the lock, so running connections and the destructor can take it
        // meanwhile.
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        std::lock_guard lock(mutex_);
        // A connection accepted after the destructor went through openFds_ would be missed there,
        // so it is closed here and gets no thread.
        if (stopping_) {
            if (fd >= 0)
                ::close(fd);
            return;
        }
        if (fd < 0)
            continue;
        // Listed before its thread starts and under the same lock, so Serve cannot try to remove a
        // descriptor that is not there yet.
        openFds_.push_back(fd);
        connections_.emplace_back([this, fd] { Serve(fd); });
    }
}

void LoopbackHttpServer::Serve(int fd) {
    {
        // The inner scope ends the channel, with its TLS close notice, before the descriptor is
        // closed below.
        Channel channel(fd, static_cast<SSL_CTX*>(tls_));
        const auto request = channel.ready() ? ReadRequest(channel) : std::nullopt;
        if (request) {
            {
                std::lock_guard lock(mutex_);
                // Recorded before the handler runs, so a client that has its answer will also find
                // its request in requests().
                requests_.push_back(*request);
            }
            // Called without the lock, so a handler may use requests() itself, but handlers of
            // several connections can run at the same time.
            const LoopbackResponse response = handler_(*request);
            std::unique_lock lock(mutex_);
            // Both waits test the flag, so stopping the server cuts short a silent or delayed
            // response, which is then not sent.
            const auto isStopping = [this] { return stopping_; };
            if (response.silent)
                stopped_.wait(lock, isStopping);
            else if (response.delaySeconds > 0)
                stopped_.wait_for(lock, std::chrono::duration<double>(response.delaySeconds), isStopping);
            const bool answer = !stopping_;
            // Writing can block on a slow client, and the destructor needs the lock to shut that
            // socket down.
            lock.unlock();
            if (answer)
                channel.WriteAll(ResponseText(response));
        }
    }
    // Removal and close share one lock: once closed, the number may be given to a new connection,
    // and a stale entry would refer to the wrong socket.
    std::lock_guard lock(mutex_);
    std::erase(openFds_, fd);
    ::close(fd);
}

}  // namespace testsupport
