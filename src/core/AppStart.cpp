#include "core/AppStart.h"

#include <memory>
#include <string>

#include "core/SceneList.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TextureFormat.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr int kTargetFrameRate = 60;

void Say(const std::string& line) {
    engine::Log::Info("AppStart: " + line);
}

}  // namespace

void AppStart::Init() {
    engine::Engine& engine = engine::Engine::Current();
    engine.scenes().SetBuildList(SceneList::Load());
    Say(std::string("loading the logo scene ") + kLogoScene);
    engine.scenes().LoadScene(kLogoScene, engine::LoadSceneMode::Single);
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
    Say("the trusted clock is not available in this build; start-up stops here");
}

void AppStart::BeginGame() {}

void AppStart::Update() {}

void AppStart::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        engine::Engine::Current().SetTargetFrameRate(kTargetFrameRate);
        Say("focus gained; target frame rate " + std::to_string(kTargetFrameRate));
    } else {
        Say("focus lost");
    }
}

void AppStart::OnApplicationPause(bool paused) {
    Say(paused ? "paused" : "resumed");
}

void AppStart::OnApplicationQuit() {
    Say("the app quits");
}
