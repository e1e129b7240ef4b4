/*
 * Plays the whole game inside the test process on the shared offscreen window and keeps the exit
 * status, the last picture and the render statistics. Run first fills the data folder with a save
 * and a cloud copy, if there are any, then turns the run's fields into launch options, and only
 * after that resizes the window and starts the game. The game gets a wrapper around the real
 * platform that forwards its calls but puts the beforeDraw hook in front of each Render. The
 * window outlives the run, so its size is put back at the end.
 */
#include "GameRun.h"

#include <cstdlib>
#include <fstream>

#include "OffscreenWindow.h"
#include "PreparedSave.h"
#include "core/GameRun.h"
#include "core/LaunchOptions.h"
#include "platform/cloud/FolderCloudStore.h"

namespace rendertest {

namespace {

// The offscreen platform with a hook before every drawn frame.
class HookedPlatform final : public engine::Platform {
public:
    // renderer_ only stores a reference to this object while it is being built; it does not reach
    // for inner_ until a frame is drawn or kept.
    HookedPlatform(std::shared_ptr<engine::desktop::SdlPlatform> inner, GameRun& run)
        : inner_(std::move(inner)), renderer_(*this, run) {}
    std::string_view name() const override { return "desktop"; }
    engine::Window& window() override { return inner_->window(); }
    engine::Renderer& renderer() override { return renderer_; }
    engine::SoundOutput& sound() override { return inner_->sound(); }
    bool SupportsTextureFormat(engine::TextureFormat f) const override {
        return inner_->SupportsTextureFormat(f);
    }

private:
    class Hooked final : public engine::Renderer {
    public:
        Hooked(HookedPlatform& platform, GameRun& run) : platform_(platform), run_(run) {}
        void Render(engine::Engine& engine) override {
            if (run_.beforeDraw)
                run_.beforeDraw(engine, frame_);
            ++frame_;
            platform_.inner_->renderer().Render(engine);
        }
        bool SaveScreenshot(const std::filesystem::path& file, std::string& error) override {
            return platform_.inner_->renderer().SaveScreenshot(file, error);
        }
        void KeepFrames() override { platform_.inner_->renderer().KeepFrames(); }

    private:
        HookedPlatform& platform_;
        GameRun& run_;
        uint64_t frame_ = 0;
    };

    std::shared_ptr<engine::desktop::SdlPlatform> inner_;
    Hooked renderer_;
};

}  // namespace

int GameRun::Run() {
    auto window = OffscreenPlatform();
    if (!window) {
        failure = "no offscreen window";
        return -1;
    }
    // saveJson wins when both fields are set. With both empty the text stays empty and no save
    // file is written, which makes the run a new player's.
    const std::string json = !saveJson.empty() ? saveJson
                             : save.empty()    ? ""
                                               : PreparedSaveJson(testsupport::SourceDir(), save);
    if (!json.empty() && !WriteSave(json, data.path(), failure))
        return -1;
    // This changes the environment of the whole process and is not undone, so every run sets its
    // own value over the last one.
    setenv("LC_ALL", locale.c_str(), 1);
    std::vector<std::string> args = {"--frames", std::to_string(frames), "--local-time", "--data-dir",
                                     data.path().string()};
    args.insert(args.end(), extraArguments.begin(), extraArguments.end());
    if (!cloudCopy.empty()) {
        const std::filesystem::path cloud = data.path() / "cloud";
        std::filesystem::create_directories(cloud);
        std::ofstream(cloud / FolderCloudStore::kFileName, std::ios::binary) << cloudCopy;
        args.insert(args.end(), {"--cloud-dir", cloud.string()});
    }
    auto options = LaunchOptions::Parse(args, failure);
    if (!options)
        return -1;
    // The failures above return before this point, so they leave the window at its usual size.
    window->window().Resize(windowSize);
    const int status = RunGame(*options, std::make_shared<HookedPlatform>(window, *this));
    // Read before the window goes back to 540x960, so that the picture has the size of this run.
    lastFrame = window->renderer().ReadFrame();
    lastStats = window->renderer().lastFrame();
    window->window().Resize({540, 960});
    return status;
}

}  // namespace rendertest
