/*
 * Builds a complete small game around a test and takes it down again. The constructor goes from
 * the engine to the form manager, then to the settings, clock and player record, and last to the
 * park. The destructor undoes the shared state, since the singletons outlive the fixture. Between
 * the two, a test moves time with Frames and acts through Tap or Press.
 */
#include "ScreenFixture.h"

#include "core/GameComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "services/FileUtils.h"
#include "services/Localization.h"
#include "services/TimeHandler.h"
#include "ui/FormMgr.h"

namespace screenstest {

// std::map iterates in key order, so the line is predictable: "buy" with b=2 and a=1 gives "buy
// a=1 b=2".
void FakeSdk::Event(const std::string& strEvent, const std::map<std::string, std::string>& dicVal) {
    std::string line = strEvent;
    for (const auto& [key, value] : dicVal)
        line += " " + key + "=" + value;
    events.push_back(line);
}

ScreenFixture::ScreenFixture() : savedSetting_(GameSetting::Current()) {
    engine::EngineConfig config;
    config.assetsDir = testsupport::SourceDir() / "assets";
    config.dataDir = dataDir.path();
    config.seed = 7;
    config.platform = platform_;
    engine = std::make_unique<engine::Engine>(config);
    RegisterGameComponents(engine->registry());
    engine->scenes().CreateScene("Main");
    engine::GameObject& root = engine::GameObject::Create("UIRoot", nullptr, true);
    root.AddComponent<engine::Canvas>();
    forms = &root.AddComponent<TestFormMgr>();
    FileUtils::Ins().SetWriteDirectory(dataDir.path());
    SDKMgr::Init(sdk);
    GameSetting::Current() = GameSetting{};
    Localization::Reset();
    TimeHandler::Reset();
    TimeHandlerHost host;
    // The callback holds this, so the destructor has to reset TimeHandler before the fixture goes.
    host.realtimeSinceStartup = [this] { return clockSeconds_; };
    TimeHandler::Configure(std::move(host), TimeSourceSettings{});
    TimeHandler::GameStartTime = engine::DateTime(2024, 3, 10, 10, 0, 0, engine::DateTimeKind::Local);
    data().InitPlayerData();
    ScreenPark::SetCurrent(park);
}

// Files are flushed while the write directory still points at the temporary folder; it is cleared
// last.
ScreenFixture::~ScreenFixture() {
    ScreenPark::SetCurrent(nullptr);
    data().Files().Flush();
    data().EndRun();  // the next test in this process starts from a new player of its own
    TimeHandler::Reset();
    TimeHandler::GameStartTime = engine::DateTime::MinValue;
    Localization::Reset();
    GameSetting::Current() = savedSetting_;
    SDKMgr::Init(nullptr);
    engine.reset();
    FileUtils::Ins().SetWriteDirectory({});
}

// Sixty frames make one second, so Frames(30) is half a second.
void ScreenFixture::Frames(int count) {
    for (int i = 0; i < count; ++i)
        engine->Frame(1.0f / 60.0f);
}

void ScreenFixture::Tap(glm::vec2 screen) {
    using Kind = engine::WindowEvent::Kind;
    platform_->window().Inject({Kind::PointerDown, false, screen, 0});
    Frames(1);
    platform_->window().Inject({Kind::PointerUp, false, screen, 0});
    Frames(1);
}

// A failed ASSERT returns from Press only; the calling test goes on.
void ScreenFixture::Press(Form& form, const std::string& path) {
    engine::GameObject* found = form.gameObject().Find(path);
    ASSERT_NE(found, nullptr) << path;
    engine::Button* button = found->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    button->Press();
}

// The rectangle is x, y, width, height: {100, 200, 40, 20} has its centre at (120, 210).
glm::vec2 ScreenFixture::CentreOf(const engine::GameObject& object) {
    if (engine::Canvas* canvas = engine::Canvas::Of(object))
        canvas->UpdateLayout();
    const glm::vec4 r = engine::Canvas::ScreenRect(*object.rectTransform());
    return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

}  // namespace screenstest
