#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>

#include "support/TestPaths.h"

namespace testsupport {

// A real WebDAV server for the cloud-save tests: lighttpd with mod_webdav on 127.0.0.1, serving a
// fresh folder, with Basic authentication for one user. Unavailable (see why()) when lighttpd or its
// WebDAV module is not installed; scripts/setup.sh installs both.
class WebDavServer {
public:
    static constexpr const char* kUser = "player";
    static constexpr const char* kPassword = "s3cret-for-tests";

    WebDavServer();
    ~WebDavServer();
    WebDavServer(const WebDavServer&) = delete;
    WebDavServer& operator=(const WebDavServer&) = delete;

    bool available() const { return pid_ > 0 && why_.empty(); }
    const std::string& why() const { return why_; }
    // "http://127.0.0.1:PORT/" plus `path`.
    std::string Url(const std::string& path) const;
    // The folder on the disk that the server serves.
    const std::filesystem::path& root() const { return root_; }
    // A netrc file (mode 0600) with the server's user, or with another password.
    std::filesystem::path Netrc(bool rightPassword = true) const;

private:
    TempDir dir_;
    std::filesystem::path root_;
    int port_ = 0;
    pid_t pid_ = -1;
    std::string why_;
};

}  // namespace testsupport
