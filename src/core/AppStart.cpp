#include "core/AppStart.h"

#include <memory>
#include <string>

#include "core/SceneList.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TextureFormat.h"
#include "engine/scene/SceneManager.h"
#include "services/TimeHandler.h"

namespace {

constexpr int kTargetFrameRate = 60;

void Say(const std::string& line) {
    engine::Log::Info("AppStart: " + line);
}

}  // namespace

bool AppStart::Init() {
    engine::Engine& engine = engine::Engine::Current();
    engine.scenes().SetBuildList(SceneList::Load());
    Say(std::string("loading the logo scene ") + kLogoScene);
    return engine.scenes().LoadScene(kLogoScene, engine::LoadSceneMode::Single);
}

void AppStart::Start() {
    KeepScreenAndFrameRate();
    ProbeTextureFormats();
    StartSdk();
    StartClock();
}

void AppStart::KeepScreenAndFrameRate() {
    engine::Engine& engine = engine::Engine::Current();
    engine.SetTargetFrameRate(kTargetFrameRate);
    engine.SetScreenNeverSleeps(true);
    Say("target frame rate " + std::to_string(kTargetFrameRate) + ", screen kept awake");
}

// Only informative: a device without ASTC starts normally.
void AppStart::ProbeTextureFormats() {
    const engine::Platform& platform = engine::Engine::Current().platform();
    for (engine::TextureFormat format : engine::kAstcFormats) {
        if (!platform.SupportsTextureFormat(format)) {
            engine::Log::Info("Device Not Support ASTC!");
            return;
        }
    }
    Say("every ASTC texture format is supported");
}

void AppStart::StartSdk() {
    Say("the SDK facade is not available in this build; going on without it");
}

void AppStart::StartClock() {
    Say("starting the trusted clock");
    TimeHandler::Init([self = weak_from_this()] {
        if (auto alive = self.lock())
            static_cast<AppStart&>(*alive).BeginGame();
    });
}

void AppStart::BeginGame() {
    Say("the trusted clock is ready");
    // The player-data manager loads or creates the player record here; the background music, the
    // newest park and the return reminder follow when it is ready.
    Say("the player-data manager is not available in this build; start-up stops here");
}

void AppStart::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        engine::Engine::Current().SetTargetFrameRate(kTargetFrameRate);
        Say("focus gained; target frame rate " + std::to_string(kTargetFrameRate));
        // With the player-data manager: the offline-reward check when the main screen is on top.
    } else {
        Say("focus lost");
        // With the player-data manager: a forced save, then the offline stamp from TimeHandler::Now().
    }
}

// With the player-data manager: pausing and quitting take the offline stamp from TimeHandler::Now().
void AppStart::OnApplicationPause(bool paused) {
    Say(paused ? "paused" : "resumed");
}

void AppStart::OnApplicationQuit() {
    Say("the app quits");
}
