// The windowed game on a private X server (Xvfb) that goes away under it: the server killed, or the
// game's window destroyed by another client. Either way the game quits as on closing its window,
// with its progress on disk and an exit status that says the display was lost.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Xlib's types as the calls below see them (its header's macros would clash with GoogleTest's).
using Display = void;
using XWindow = unsigned long;

constexpr int kDisplayLostStatus = 4;

// Polls `done` every 50 ms for at most `seconds` (a guard against a hang, not a measure of speed).
bool WaitFor(const std::function<bool()>& done, double seconds = 60.0) {
    for (int i = 0; i < static_cast<int>(seconds * 20.0); ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

const std::vector<std::string> kDisplayVariables = {"DISPLAY", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY",
                                                    "SDL_AUDIODRIVER"};

std::string Slurp(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path FindXvfb() {
    for (const char* candidate : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
        if (fs::exists(candidate))
            return candidate;
    return {};
}

// A private X server on a free display number.
class PrivateXServer {
public:
    explicit PrivateXServer(const fs::path& dir) {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        // The pipe's writing end is inherited (it is not close-on-exec): Xvfb writes its number there.
        pid_ = testsupport::StartProgram({FindXvfb().string(), "-displayfd", std::to_string(fds[1]),
                                          "-nolisten", "tcp", "-screen", "0", "800x1000x24"},
                                         dir / "xvfb.log");
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            display_ = ":" + number;
    }
    ~PrivateXServer() { Stop(); }
    const std::string& display() const { return display_; }
    void Stop() {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGTERM);
        testsupport::ExitStatus(pid_);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Xlib through the system's library, found at run time (the tests do not link it).
class XClient {
public:
    explicit XClient(const std::string& display) {
        lib_ = dlopen("libX11.so.6", RTLD_NOW);
        if (lib_ == nullptr)
            return;
        // A window that goes between listing and asking its name is an error Xlib would exit on.
        using ErrorHandler = int (*)(Display*, void*);
        Call<ErrorHandler (*)(ErrorHandler)>("XSetErrorHandler")([](Display*, void*) { return 0; });
        auto open = reinterpret_cast<Display* (*)(const char*)>(dlsym(lib_, "XOpenDisplay"));
        display_ = open != nullptr ? open(display.c_str()) : nullptr;
    }
    ~XClient() {
        if (display_ != nullptr)
            Call<int (*)(Display*)>("XCloseDisplay")(display_);
    }
    bool ok() const { return display_ != nullptr; }
    // The top-level window named `name`, or 0.
    XWindow Find(const std::string& name) {
        XWindow root = Call<XWindow (*)(Display*)>("XDefaultRootWindow")(display_), parent = 0,
                *children = nullptr;
        unsigned count = 0;
        XWindow found = 0;
        if (Call<int (*)(Display*, XWindow, XWindow*, XWindow*, XWindow**, unsigned*)>("XQueryTree")(
                display_, root, &root, &parent, &children, &count) == 0)
            return 0;
        for (unsigned i = 0; i < count && found == 0; ++i) {
            char* title = nullptr;
            if (Call<int (*)(Display*, XWindow, char**)>("XFetchName")(display_, children[i], &title) &&
                title) {
                if (name == title)
                    found = children[i];
                Call<int (*)(void*)>("XFree")(title);
            }
        }
        if (children != nullptr)
            Call<int (*)(void*)>("XFree")(children);
        return found;
    }
    void Destroy(XWindow window) {
        Call<int (*)(Display*, XWindow)>("XDestroyWindow")(display_, window);
        Call<int (*)(Display*, int)>("XSync")(display_, 0);
    }

private:
    template <class F>
    F Call(const char* name) {
        return reinterpret_cast<F>(dlsym(lib_, name));
    }
    void* lib_ = nullptr;
    Display* display_ = nullptr;
};

struct LossCase {
    const char* name;
    bool killServer;  // otherwise another client destroys the window
    const char* reason;
};

void PrintTo(const LossCase& c, std::ostream* out) {
    *out << c.name;
}

class DisplayLoss : public ::testing::TestWithParam<LossCase> {};

TEST_P(DisplayLoss, QuitsAsOnClosingTheWindowWithTheProgressOnDisk) {
    if (FindXvfb().empty())
        GTEST_SKIP() << "Xvfb is not installed (Debian's xvfb; scripts/setup.sh installs it)";
    testsupport::TempDir dir;
    PrivateXServer server(dir.path());
    ASSERT_FALSE(server.display().empty()) << Slurp(dir.path() / "xvfb.log");
    const fs::path save = dir.path() / "data" / "gameData.data";
    pid_t game = testsupport::StartProgram(
        {testsupport::ProgramPath("parkloop").string(), "--local-time", "--data-dir",
         (dir.path() / "data").string()},
        dir.path() / "game.log", {"DISPLAY=" + server.display(), "SDL_AUDIODRIVER=dummy"}, kDisplayVariables);
    ASSERT_GT(game, 0);
    auto client = std::make_unique<XClient>(server.display());
    ASSERT_TRUE(client->ok());
    XWindow window = 0;
    ASSERT_TRUE(WaitFor([&] { return (window = client->Find("parkloop")) != 0 && fs::exists(save); }))
        << Slurp(dir.path() / "game.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a few frames in

    const auto pulled = fs::file_time_type::clock::now();
    if (!GetParam().killServer)
        client->Destroy(window);
    client.reset();  // this test's own connection must not see the server go
    if (GetParam().killServer)
        server.Stop();
    const int status = testsupport::ExitStatus(game);
    const std::string log = Slurp(dir.path() / "game.log");
    EXPECT_EQ(status, kDisplayLostStatus) << log;
    EXPECT_NE(log.find(GetParam().reason), std::string::npos) << log;
    EXPECT_NE(log.find("the app quits"), std::string::npos) << "the game's own quit ran\n" << log;
    ASSERT_TRUE(fs::exists(save));
    EXPECT_GE(fs::last_write_time(save), pulled) << "the moment of leaving was saved after the loss";
    EXPECT_FALSE(fs::exists(save.string() + ".tmp")) << "no write was cut short";
}

INSTANTIATE_TEST_SUITE_P(Xvfb, DisplayLoss,
                         ::testing::Values(LossCase{"ServerKilled", true, "the X server went away"},
                                           LossCase{"WindowDestroyedFromOutside", false,
                                                    "the game's window was destroyed from outside"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
