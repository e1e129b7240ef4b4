/*
 * Checks how the settings are read from JSON: the defaults, the shipped file, partial input and
 * refused input.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/GameSetting.h"
#include "support/TestPaths.h"

namespace {

TEST(GameSettingTest, DefaultsShowTheGuideOnly) {
    GameSetting setting;
    EXPECT_TRUE(setting.bShowGuide);
    EXPECT_FALSE(setting.bUseLocalTime || setting.bGMTest || setting.bClearDataWhenStart ||
                 setting.bUnlokAllCar || setting.bOversea);
}

TEST(GameSettingTest, ShippedAssetHoldsTheDefaults) {
    std::ifstream in(testsupport::SourceDir() / "assets/Settings/GameSetting.json");
    std::stringstream text;
    text << in.rdbuf();
    GameSetting parsed;
    // Both are first set opposite to the defaults, so the checks below can pass only if the file's
    // values were really read.
    parsed.bShowGuide = false;
    parsed.bOversea = true;
    std::string error;
    ASSERT_TRUE(GameSetting::FromJson(text.str(), parsed, error)) << error;
    EXPECT_TRUE(parsed.bShowGuide);
    EXPECT_FALSE(parsed.bOversea);
}

TEST(GameSettingTest, MissingSwitchesKeepTheirDefaults) {
    GameSetting parsed;
    std::string error;
    ASSERT_TRUE(GameSetting::FromJson(R"({"bOversea": true, "bShowGuide": false})", parsed, error));
    EXPECT_TRUE(parsed.bOversea);
    EXPECT_FALSE(parsed.bShowGuide);
    EXPECT_FALSE(parsed.bGMTest);
}

TEST(GameSettingTest, BadTextIsRefusedAndLeavesTheTargetAlone) {
    struct Case {
        const char* text;
        const char* errorFragment;
    };
    const Case cases[] = {
        {"", "not a JSON object"},
        {"[true]", "not a JSON object"},
        {R"({"bShowGuide": true, "bOversea": )", "not a JSON object"},
        {R"({"bShowGuid": false})", "unknown switch \"bShowGuid\""},
        {R"({"bGMTest": 1})", "\"bGMTest\" is not true or false"},
        {R"({"bOversea": true, "bGMTest": "yes"})", "\"bGMTest\" is not true or false"},
    };
    for (const Case& c : cases) {
        // A new target for each case, so a value left by one cannot cause a failure in the next.
        GameSetting target;
        std::string error;
        EXPECT_FALSE(GameSetting::FromJson(c.text, target, error)) << c.text;
        EXPECT_NE(error.find(c.errorFragment), std::string::npos) << c.text << " -> " << error;
        // This matters most for the last case: its bOversea is valid and true but comes before a
        // bad bGMTest, so nothing may be stored until the whole text is accepted.
        EXPECT_FALSE(target.bOversea) << c.text;
    }
}

}  // namespace
