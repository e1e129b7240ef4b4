/*
 * Shows the logo for a fixed time and then loads scene 0. Start finds the logo, themes and sizes
 * it and sets the timer; Update sizes it again when the orientation changes. Both rely on the
 * stored width, which is measured in the constructor and not in Update.
 */
#include "core/LogoZoom.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "services/ToolsMgr.h"

namespace {

engine::Window& Screen() {
    return engine::Engine::Current().platform().window();
}

}  // namespace

// Reads the window through the current engine, so an engine with a platform must exist before the
// component is made.
LogoZoom::LogoZoom() : width(Screen().width()) {}

// For a width of 1080, portrait gives 360 across and about 252.8 high; landscape gives 216 high
// and about 307.5 across.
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
    logo = engine.scenes().Find(kLogoName);
    if (isDark)
        PutOnDarkTheme();
    if (orientation == engine::ScreenOrientation::LandscapeLeft)
        width = Screen().height();
    SizeLogo();
    engine::Log::Info("LogoZoom: logo shown; the main scene follows in 3.0 s");
    // The callback captures nothing and looks the engine up again when it fires, so it does not
    // reach into this component.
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

void LogoZoom::PutOnDarkTheme() {
    if (engine::Image* image = logo ? logo->GetComponent<engine::Image>() : nullptr)
        image->SetSprite(darkSp);
    engine::GameObject* background = engine::Engine::Current().scenes().Find(kBackgroundName);
    if (engine::Image* image = background ? background->GetComponent<engine::Image>() : nullptr)
        image->color = kDarkBackground;
}

// The size is in screen pixels; the logo's canvas scales its units to the screen, so it is set in
// canvas units that come out at that many pixels.
void LogoZoom::SizeLogo() {
    // Without a logo nothing is sized, but the timer set in Start still loads the main scene.
    if (logo == nullptr || logo->rectTransform() == nullptr)
        return;
    const engine::Canvas* canvas = engine::Canvas::Of(*logo);
    const float pixelsPerUnit = canvas ? canvas->scaleFactor() : 1.0f;
    // At a scale factor of 2, a logo 360 pixels across is set to 180 units.
    logo->rectTransform()->sizeDelta = LogoSize(width, orientation) / pixelsPerUnit;
}
