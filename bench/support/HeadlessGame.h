#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "core/GameComponents.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Canvas.h"
#include "services/FileUtils.h"
#include "services/TimeHandler.h"
#include "ui/FormMgr.h"

namespace benchsupport {

// A headless engine over the shipped assets with every game type registered, the interface root
// with its canvas and form manager, a data folder of its own, and a new player whose trusted time
// starts at `start`.
class HeadlessGame {
public:
    HeadlessGame(const std::string& name, const engine::DateTime& start)
        : dataDir_(std::filesystem::temp_directory_path() / ("parkloop-bench-" + name)) {
        std::filesystem::create_directories(dataDir_);
        engine::EngineConfig config;
        config.dataDir = dataDir_;
        engine_ = std::make_unique<engine::Engine>(config);
        RegisterGameComponents(engine_->registry());
        engine_->scenes().CreateScene("Main");
        engine::GameObject& ui = engine::GameObject::Create("UIRoot", nullptr, true);
        canvas = &ui.AddComponent<engine::Canvas>();
        ui.AddComponent<FormMgr>();
        FileUtils::Ins().SetWriteDirectory(dataDir_);
        TimeHandler::GameStartTime = start;
        GameDataMgr::Ins().InitPlayerData();
    }
    ~HeadlessGame() {
        engine_.reset();
        FileUtils::Ins().SetWriteDirectory({});
        std::filesystem::remove_all(dataDir_);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void Frame() { engine_->Frame(1.0f / 60.0f); }

    engine::Canvas* canvas = nullptr;

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace benchsupport
