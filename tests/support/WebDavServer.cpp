/*
 * Runs a private lighttpd for as long as the object lives. The constructor finds the program and
 * its module folder, picks a port, writes the user file and configuration into the temporary
 * folder, spawns the server and waits until it accepts connections. Any step that fails leaves a
 * reason in why_, which makes available() false, so callers must ask that before using the URL or
 * the netrc file. The destructor stops the process before the folder is removed.
 */
#include "support/WebDavServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {
namespace {

std::filesystem::path FindLighttpd() {
    for (const char* candidate : {"/usr/sbin/lighttpd", "/usr/local/sbin/lighttpd", "/usr/bin/lighttpd"})
        if (::access(candidate, X_OK) == 0)
            return candidate;
    return {};
}

// Returns the folder, not the module file, because lighttpd's -m option takes a directory. Empty
// when no candidate has the module.
std::filesystem::path FindWebDavModule() {
    for (const char* folder : {"/usr/lib/lighttpd", "/usr/local/lib/lighttpd", "/usr/lib64/lighttpd"})
        if (std::filesystem::exists(std::filesystem::path(folder) / "mod_webdav.so"))
            return folder;
    return {};
}

// Binding to port 0 lets the kernel choose a free port, which getsockname then reports. The socket
// is closed so that lighttpd can bind the port itself; 0 means the bind or the lookup failed.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

bool Accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

}  // namespace

// root_ is built from dir_, so dir_ has to stay declared before it.
WebDavServer::WebDavServer() : root_(dir_.path() / "root") {
    const std::filesystem::path lighttpd = FindLighttpd();
    const std::filesystem::path modules = FindWebDavModule();
    if (lighttpd.empty() || modules.empty()) {
        why_ =
            "lighttpd with mod_webdav is not installed (scripts/setup.sh installs lighttpd and "
            "lighttpd-mod-webdav)";
        // pid_ is still -1 here, so the destructor has nothing to stop.
        return;
    }
    std::filesystem::create_directories(root_);
    port_ = FreePort();
    const std::filesystem::path users = dir_.path() / "users";
    // The temporary stream closes at the end of the statement, so the file is complete before
    // lighttpd reads it.
    std::ofstream(users) << kUser << ":" << kPassword << "\n";
    const std::filesystem::path config = dir_.path() / "lighttpd.conf";
    std::ofstream(config)
        << "server.document-root = \"" << root_.string() << "\"\n"
        << "server.bind = \"127.0.0.1\"\n"
        << "server.port = " << port_ << "\n"
        << "server.modules = (\"mod_webdav\", \"mod_auth\", \"mod_authn_file\")\n"
        << "server.errorlog = \"" << (dir_.path() / "error.log").string() << "\"\n"
        << "webdav.activate = \"enable\"\n"
        << "webdav.is-readonly = \"disable\"\n"
        << "auth.backend = \"plain\"\n"
        << "auth.backend.plain.userfile = \"" << users.string() << "\"\n"
        << "auth.require = ( \"/\" => ( \"method\" => \"basic\", \"realm\" => \"parkloop\", "
           "\"require\" => \"valid-user\" ) )\n";
    // Named strings keep the pointers in argv valid until the spawn.
    const std::string program = lighttpd.string();
    const std::string configArg = config.string();
    const std::string moduleArg = modules.string();
    // -D keeps lighttpd in the foreground, so pid_ remains the server's own process and can be
    // signalled and waited for.
    std::vector<char*> argv{const_cast<char*>(program.c_str()),
                            const_cast<char*>("-D"),
                            const_cast<char*>("-f"),
                            const_cast<char*>(configArg.c_str()),
                            const_cast<char*>("-m"),
                            const_cast<char*>(moduleArg.c_str()),
                            nullptr};
    if (::posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        // A failed spawn leaves the id unspecified; -1 marks that there is no child.
        pid_ = -1;
        why_ = "lighttpd did not start";
        return;
    }
    // Up to 250 tries 20 ms apart: about 5 seconds for the server to come up.
    for (int i = 0; i < 250 && !Accepts(port_); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!Accepts(port_))
        why_ = "lighttpd does not answer on port " + std::to_string(port_);
}

WebDavServer::~WebDavServer() {
    // The guard matters: kill with -1 would signal every process this user may signal.
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGTERM);
    // Waiting reaps the child and ensures it is gone before dir_, destroyed after this body,
    // deletes its files.
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

// `path` comes without a leading slash, as one is added here.
std::string WebDavServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

std::filesystem::path WebDavServer::Netrc(bool rightPassword) const {
    const std::filesystem::path file = dir_.path() / (rightPassword ? "netrc" : "netrc-wrong");
    std::ofstream(file) << "machine 127.0.0.1\n  login " << kUser << "\n  password "
                        << (rightPassword ? kPassword : "not-the-password") << "\n";
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    return file;
}

}  // namespace testsupport
