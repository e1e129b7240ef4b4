#include "core/LogoZoom.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "services/ToolsMgr.h"

namespace {

engine::Window& Screen() {
    return engine::Engine::Current().platform().window();
}

}  // namespace

LogoZoom::LogoZoom() : width(Screen().width()) {}

glm::vec2 LogoZoom::LogoSize(int width, engine::ScreenOrientation orientation) {
    if (engine::IsPortrait(orientation)) {
        const int across = width / 3;
        return {static_cast<float>(across), static_cast<float>(across) / kLogoAspect};
    }
    const int high = width / 5;
    return {static_cast<float>(high) * kLogoAspect, static_cast<float>(high)};
}

void LogoZoom::Start() {
    engine::Engine& engine = engine::Engine::Current();
    orientation = Screen().orientation();
    logo = engine.scenes().Find("BrevantLogo");
    if (orientation == engine::ScreenOrientation::LandscapeLeft)
        width = Screen().height();
    SizeLogo();
    engine::Log::Info("LogoZoom: logo shown; the main scene follows in 3.0 s");
    ToolsMgr::Timer(
        kShowSeconds,
        [] {
            engine::Log::Info("LogoZoom: 3.0 s passed, loading the main scene");
            engine::Engine::Current().scenes().LoadScene(
                0, engine::LoadSceneMode::Single, [](engine::Scene& scene) {
                    engine::Log::Info("main scene \"" + scene.name() + "\" loaded");
                });
        },
        this);
}

void LogoZoom::Update() {
    const engine::ScreenOrientation now = Screen().orientation();
    if (now == orientation)
        return;
    orientation = now;
    SizeLogo();
}

void LogoZoom::SizeLogo() {
    if (logo == nullptr || logo->rectTransform() == nullptr)
        return;
    logo->rectTransform()->sizeDelta = LogoSize(width, orientation);
}
