#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "ui/FormMgr.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// The game switches the whole interface's input through its form manager (the guide does, while
// it waits to show a step): the switch reaches the canvas on the interface root.
TEST(CanvasInputSwitch, TheFormManagersSwitchTurnsTheRootCanvasOff) {
    auto platform = std::make_shared<engine::HeadlessPlatform>();
    engine::EngineConfig config;
    config.platform = platform;
    config.dataDir = std::filesystem::temp_directory_path();
    engine::Engine engine(config);
    engine.scenes().CreateScene("Main");
    engine::GameObject& root = engine::GameObject::Create("UIRoot", nullptr, true);
    auto& canvas = root.AddComponent<engine::Canvas>();
    engine::GameObject& panel = engine::GameObject::Create("Panel", &root, true);
    panel.rectTransform()->sizeDelta = {400, 400};
    panel.AddComponent<engine::Image>();
    engine::EventSystem& events = engine::EventSystem::Of(engine);

    FormMgr::Ins().SetCanvasInputEnabled(false);
    EXPECT_FALSE(canvas.inputEnabled);
    EXPECT_EQ(events.Raycast({540, 960}), nullptr);
    FormMgr::Ins().SetCanvasInputEnabled(true);
    EXPECT_NE(events.Raycast({540, 960}), nullptr);
}

}  // namespace
}  // namespace uitest
