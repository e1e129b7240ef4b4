/*
 * Checks that the moment of leaving the game reaches the save file. The fixture starts the whole
 * game on a headless platform with a temporary data folder; each test then sends window events or
 * a quit and compares the record read back from the file with the live GameDataMgr. The managers
 * are shared by the whole process, so the fixture clears their state around each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/GameSetting.h"
#include "config/ConfigDataMgr.h"
#include "core/AppStart.h"
#include "core/GameComponents.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "services/FileMgr.h"
#include "services/TimeHandler.h"
#include "support/TestPaths.h"

namespace {

using engine::WindowEvent;

// The game started as the headless run starts it, with the player record loaded; the test then sends
// the window's events and reads back what the save file holds.
class AppLifecycleTest : public ::testing::Test {
protected:
    AppLifecycleTest() {
        TimeHandler::Reset();
        engine::EngineConfig config;
        config.platform = platform;
        config.dataDir = dataDir.path();
        engine_ = std::make_unique<engine::Engine>(config);
        RegisterGameComponents(engine_->registry());
        GameSetting::Load();
        // Set after Load so that the loaded settings cannot override it, and before AppStart::Init
        // starts the game.
        GameSetting::Current().bUseLocalTime = true;
        ConfigDataMgr::Ins();
        AppStart::Init();
        engine_->Run(400);
    }
    ~AppLifecycleTest() override {
        // The engine goes first, so what it shuts down still finds this run's player data; EndRun
        // comes after it.
        engine_.reset();
        GameDataMgr::Ins().EndRun();  // the next test in this process starts from its own files
        TimeHandler::Reset();
        GameSetting::Current() = GameSetting{};
    }

    void Send(WindowEvent::Kind kind, bool value) {
        // Post only hands the event over; the frame is what lets the game handle it.
        platform->window().Post(WindowEvent{kind, value});
        engine_->Frame(1.0f / 60.0f);
    }

    std::unique_ptr<PlayerData> Stored() {
        // Flush before reading, so that the file holds any write still pending.
        FileMgr::Ins().Flush();
        std::unique_ptr<PlayerData> record;
        FileMgr::Ins().TryReadFile(GameDataMgr::kSaveFileName, record);
        return record;
    }

    std::shared_ptr<engine::HeadlessPlatform> platform = std::make_shared<engine::HeadlessPlatform>();
    testsupport::TempDir dataDir;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(AppLifecycleTest, LeavingTheGameSavesTheMomentAtOnce) {
    ASSERT_TRUE(GameDataMgr::Ins().IsInited());
    for (WindowEvent::Kind kind : {WindowEvent::Kind::Focus, WindowEvent::Kind::Pause}) {
        const bool value = kind == WindowEvent::Kind::Pause;  // focus lost, or paused
        // Read just before the event, so a rise of exactly 1 shows that this event saved once.
        const int64_t savesBefore = Stored()->lSaveVersion;
        Send(kind, value);
        const std::unique_ptr<PlayerData> stored = Stored();
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->lSaveVersion, savesBefore + 1) << "one forced save";
        EXPECT_EQ(stored->dtOfflineTime, GameDataMgr::Ins().DtOffline()) << "the stamp reached the file";
        // Rules out a match between two stamps that were never set.
        EXPECT_GT(stored->dtOfflineTime, engine::DateTime::MinValue);
    }
}

TEST_F(AppLifecycleTest, QuittingSavesTheMomentForTheNextStart) {
    engine_->SendQuit();
    const std::unique_ptr<PlayerData> stored = Stored();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->dtOfflineTime, GameDataMgr::Ins().DtOffline());
    EXPECT_GT(stored->dtOfflineTime, engine::DateTime::MinValue);
}

}  // namespace
