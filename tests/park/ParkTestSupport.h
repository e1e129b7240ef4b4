#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "park/Park.h"
#include "sim/FlyItemStandIn.h"
#include "support/RecordingFormMgr.h"
#include "support/TestPaths.h"

namespace parktest {

constexpr float kFrame = 1.0f / 60.0f;

// A headless engine over the small park of tests/fixtures/park (a seven-point drive loop with four
// speed-up triggers, a three-point queue, a two-point leave path), the shipped tables, the trusted
// clock at a fixed time, a recording form manager, a new player's record and the fly items
// answered at once.
class ParkTest : public ::testing::Test {
protected:
    ParkTest();
    ~ParkTest() override;

    // Loads the fixture scene for park nParkID and runs until the park has started.
    Park& LoadPark(int32_t nParkID = 1);
    void Frames(int count);
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Runs frames until `done` holds or `seconds` of game time passed; returns whether it held.
    template <class Done>
    bool RunUntil(Done done, float seconds = 120.0f) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done())
                return true;
            Frames(1);
        }
        return done();
    }

    GameDataMgr& data() { return GameDataMgr::Ins(); }
    ParkData& parkData(int32_t nParkID = 1) { return *data().GetParkData(nParkID); }
    engine::GameObject& Object(const std::string& path);
    // Keeps the park in the leaving part of a round, with a parked car as the round's only car, so
    // that nobody enters the station.
    static void HoldRoundLeaving(Park& p);

    testsupport::TempDir dataDir;
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<RecordingFormMgr> forms = std::make_shared<RecordingFormMgr>();
    std::unique_ptr<FlyItemStandIn> flyItems;
    Park* park = nullptr;
};

}  // namespace parktest
