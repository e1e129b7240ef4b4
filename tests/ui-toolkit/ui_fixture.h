#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace uitest {

// An engine on a headless screen with one canvas, and helpers to place rectangles and press.
class UiTest : public ::testing::Test {
protected:
    UiTest() : engine_(Config()) {
        canvasObject = &engine::GameObject::Create("Canvas", nullptr, true);
        canvas = &canvasObject->AddComponent<engine::Canvas>();
    }

    engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.platform = platform;
        config.dataDir = std::filesystem::temp_directory_path();
        return config;
    }

    // A rectangle of `size` whose centre is `centre` canvas units from the parent's centre.
    engine::GameObject& Rect(const std::string& name, engine::GameObject* parent, glm::vec2 centre, glm::vec2 size) {
        engine::GameObject& o = engine::GameObject::Create(name, parent ? parent : canvasObject, true);
        engine::RectTransform& r = *o.rectTransform();
        r.sizeDelta = size;
        r.anchoredPosition = centre;
        return o;
    }
    // A rectangle with a plain image that ray casts hit.
    engine::Image& Panel(const std::string& name, engine::GameObject* parent, glm::vec2 centre, glm::vec2 size) {
        return Rect(name, parent, centre, size).AddComponent<engine::Image>();
    }

    void SetScreen(glm::ivec2 size) {
        platform->window().SetSize(size);
    }
    void Post(engine::WindowEvent::Kind kind, glm::vec2 at, int pointer = 0) {
        platform->window().Post({kind, false, at, pointer});
    }
    // One frame with the pointer pressed and released at a screen point.
    void Tap(glm::vec2 at) {
        Post(engine::WindowEvent::Kind::PointerDown, at);
        Post(engine::WindowEvent::Kind::PointerUp, at);
        Frame();
    }
    void Frame() { engine_.Frame(1.0f / 60.0f); }
    engine::EventSystem& events() { return engine::EventSystem::Of(engine_); }
    // The screen point of a canvas point measured from the screen's centre.
    glm::vec2 ScreenAt(glm::vec2 fromCentre) {
        return canvas->screenSize() * 0.5f + fromCentre * canvas->scaleFactor();
    }
    std::string HitName(glm::vec2 screen) {
        engine::Graphic* hit = events().Raycast(screen);
        return hit ? hit->gameObject().name() : "";
    }

    std::shared_ptr<engine::HeadlessPlatform> platform = std::make_shared<engine::HeadlessPlatform>();
    engine::Engine engine_;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
