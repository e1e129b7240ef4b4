#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/Window.h"

namespace engine {
class GameObject;
}

// The logo scene's component: puts on the dark theme, sizes the logo for the screen, follows
// orientation changes, and loads the main scene (the first of the build list) after 3 s.
class LogoZoom : public engine::Component {
public:
    static constexpr float kShowSeconds = 3.0f;
    static constexpr float kLogoAspect = 1.4238f;  // the logo's width over its height
    static constexpr const char* kLogoName = "BrevantLogo";
    static constexpr const char* kBackgroundName = "BrevantBg";
    // The dark theme's background: 18/255 grey, opaque.
    static inline const glm::vec4 kDarkBackground{0.0706f, 0.0706f, 0.0706f, 1.0f};

    // The dark theme: the logo shows darkSp and the background turns kDarkBackground.
    bool isDark = true;
    std::string darkSp;
    engine::GameObject* logo = nullptr;
    engine::ScreenOrientation orientation = engine::ScreenOrientation::Portrait;
    int width;  // pixels; the screen width when the component is made

    LogoZoom();

    // The logo's size in screen pixels for a measured width: a third of it across in portrait, a
    // fifth of it high otherwise (integer division, as the logo was laid out).
    static glm::vec2 LogoSize(int width, engine::ScreenOrientation orientation);

protected:
    void Start() override;
    void Update() override;

private:
    void PutOnDarkTheme();
    void SizeLogo();
};
