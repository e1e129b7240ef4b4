/*
 * Covers text lookup, language choice and the shipped text table. The fixture loads a small table
 * into the static Localization state before each test and resets it afterwards, so a language
 * chosen in one test cannot reach another. The SystemLanguage tests map locale names, environment
 * variables and stored codes to languages. The ShippedTexts tests work on the real table, once as
 * raw JSON and once through the game's own lookup.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/text/NetFormat.h"
#include "services/Localization.h"
#include "support/TestPaths.h"

namespace {

// The gaps are deliberate: str_only_english and str_nday lack translations, and str_broken has a
// brace that never closes, so its pattern cannot be filled.
constexpr const char* kTable = R"({
  "languages": ["English", "Chinese", "ChineseTraditional"],
  "texts": {
    "str_ok": {"English": "OK", "Chinese": "确定", "ChineseTraditional": "確定"},
    "str_only_english": {"English": "Only"},
    "str_nday": {"English": "Day {0}", "Chinese": "第{0}天"},
    "str_broken": {"English": "{0 seconds"}
  }
})";

class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() {
        std::string error;
        // EXPECT rather than ASSERT, since a fatal assertion returns from the function and
        // GoogleTest does not allow that in a constructor.
        EXPECT_TRUE(Localization::LoadFromText(kTable, error)) << error;
    }
    ~LocalizationTest() override { Localization::Reset(); }
};

TEST_F(LocalizationTest, TextOfTheCurrentLanguage) {
    // No language was chosen yet, so the first one in the table applies.
    EXPECT_EQ(Localization::language(), "English");
    EXPECT_EQ(Localization::Get("str_ok"), "OK");
    ASSERT_TRUE(Localization::SetLanguage("ChineseTraditional"));
    EXPECT_EQ(Localization::Get("str_ok"), "確定");
    // The list keeps the table's order, which matters because its first entry is also the
    // fallback.
    EXPECT_EQ(Localization::knownLanguages(),
              (std::vector<std::string>{"English", "Chinese", "ChineseTraditional"}));
}

TEST_F(LocalizationTest, MissingTranslationFallsBackToTheFirstLanguage) {
    ASSERT_TRUE(Localization::SetLanguage("Chinese"));
    // The chosen language has no entry for this key, so the English text is returned rather than
    // the key.
    EXPECT_EQ(Localization::Get("str_only_english"), "Only");
}

TEST_F(LocalizationTest, MissingKeyReadsAsItselfWithOneWarning) {
    engine::LogCapture log;
    EXPECT_EQ(Localization::Get("str_nothing"), "str_nothing");
    EXPECT_EQ(Localization::Get("str_nothing"), "str_nothing");
    // Passing false asks for the same fallback without a warning. Three lookups therefore leave
    // one line: the first warns, the second repeats a key already reported, the third is quiet.
    EXPECT_EQ(Localization::Get("str_quiet", false), "str_quiet");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("str_nothing"));
    // Looking up a missing key does not make it exist.
    EXPECT_FALSE(Localization::Exists("str_nothing"));
}

TEST_F(LocalizationTest, PatternsAreFilledInTheCurrentLanguage) {
    EXPECT_EQ(Localization::Format("str_nday", 3), "Day 3");
    ASSERT_TRUE(Localization::SetLanguage("Chinese"));
    EXPECT_EQ(Localization::Format("str_nday", 3), "第3天");
}

TEST_F(LocalizationTest, UnusablePatternIsLoggedAndShownAsItStands) {
    engine::LogCapture log;
    // The pattern cannot be filled, so the raw text is returned and the 5 is dropped.
    EXPECT_EQ(Localization::Format("str_broken", 5), "{0 seconds");
    // Here the caller brings a spare pattern: the table's text fails, "{0} s" is filled instead
    // and gives "5 s".
    EXPECT_EQ(Localization::FormatWith("str_broken", {5}, "{0} s"), "5 s");
    EXPECT_TRUE(log.Contains("str_broken"));
}

TEST_F(LocalizationTest, UnknownLanguageIsRefused) {
    engine::LogCapture log;
    EXPECT_FALSE(Localization::SetLanguage("Klingon"));
    // A refused choice leaves the current language as it was.
    EXPECT_EQ(Localization::language(), "English");
    EXPECT_TRUE(log.Contains("Klingon"));
}

TEST_F(LocalizationTest, ForcedLanguageWinsOverTheRecordsChoice) {
    engine::LogCapture log;
    // An unknown name is refused here too and forces nothing.
    EXPECT_FALSE(Localization::ForceLanguage("Klingon"));
    ASSERT_TRUE(Localization::ForceLanguage("Chinese"));
    // SetLanguage still reports success for a known language, but the forced one stays in effect,
    // so callers cannot take true to mean that the language changed.
    ASSERT_TRUE(Localization::SetLanguage("ChineseTraditional"));
    EXPECT_EQ(Localization::language(), "Chinese");
    EXPECT_EQ(Localization::Get("str_ok"), "确定");
    // Reset also lifts the forced choice: with the table loaded again the language is English, not
    // Chinese.
    Localization::Reset();
    std::string error;
    ASSERT_TRUE(Localization::LoadFromText(kTable, error)) << error;
    EXPECT_EQ(Localization::language(), "English");
}

TEST_F(LocalizationTest, BrokenTableKeepsTheLoadedOne) {
    // In order: text that is not complete JSON, an empty language list, a translation in an
    // unlisted language, a text that is a number, and no language list at all.
    const char* broken[] = {
        "{",
        R"({"languages": [], "texts": {}})",
        R"({"languages": ["English"], "texts": {"str_ok": {"French": "D'accord"}}})",
        R"({"languages": ["English"], "texts": {"str_ok": {"English": 5}}})",
        R"({"texts": {}})",
    };
    for (const char* text : broken) {
        std::string error;
        EXPECT_FALSE(Localization::LoadFromText(text, error)) << text;
        // Each refusal must also explain itself through the error string.
        EXPECT_FALSE(error.empty());
    }
    // The table from the fixture still answers, so a failed load replaces nothing.
    EXPECT_EQ(Localization::Get("str_ok"), "OK");
}

// Region or script decides between the two Chinese forms, with plain "zh" read as simplified.
// Letter case is ignored, and both '_' and '-' separate the parts. The language part must match as
// a whole: "zhx_TW" starts with zh but yields English, like every other locale listed here.
TEST(SystemLanguage, LocaleToLanguageCode) {
    const struct {
        const char* locale;
        SystemLanguage language;
    } cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"ZH_tw", SystemLanguage::ChineseTraditional},
        {"en_US.UTF-8", SystemLanguage::English},
        {"fr_FR@euro", SystemLanguage::English},
        {"zhx_TW", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"", SystemLanguage::English},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Localization::SystemLanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST(SystemLanguage, LcAllWinsOverLang) {
    const char* saved[] = {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
    // The strings are copied because setenv and unsetenv may invalidate what getenv returned.
    // Afterwards the saved pointers serve only to tell whether a variable was set.
    const std::string copies[] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "",
                                  saved[2] ? saved[2] : ""};
    setenv("LC_ALL", "zh_TW.UTF-8", 1);
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(Localization::DeviceSystemLanguage(), SystemLanguage::ChineseTraditional);
    unsetenv("LC_ALL");
    // LC_MESSAGES is cleared as well, so that LANG alone decides the next answer whatever the
    // machine has set.
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(Localization::DeviceSystemLanguage(), SystemLanguage::English);
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; ++i) {
        // A variable that was unset at the start is removed again; setting it to an empty string
        // would be a different state.
        if (saved[i])
            setenv(names[i], copies[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

TEST(SystemLanguage, StoredCodeSelectsTheTableLanguage) {
    // Codes 6 and 40 both lead to the one "Chinese" entry, while 41 has its own. 10 and 14 both
    // end at English.
    EXPECT_EQ(Localization::LanguageOfSystemLanguage(6), "Chinese");
    EXPECT_EQ(Localization::LanguageOfSystemLanguage(40), "Chinese");
    EXPECT_EQ(Localization::LanguageOfSystemLanguage(41), "ChineseTraditional");
    EXPECT_EQ(Localization::LanguageOfSystemLanguage(10), "English");
    EXPECT_EQ(Localization::LanguageOfSystemLanguage(14), "English");
}

// The shipped table: every text in every language, each one a usable pattern.
TEST(ShippedTexts, EveryTextInEveryLanguage) {
    // Reads the file directly, because lookup through Localization would hide a missing
    // translation behind the first language.
    std::ifstream file(testsupport::SourceDir() / "assets/Texts/Localization.json");
    const nlohmann::json table = nlohmann::json::parse(file);
    const auto languages = table.at("languages").get<std::vector<std::string>>();
    EXPECT_EQ(languages, (std::vector<std::string>{"English", "Chinese", "ChineseTraditional"}));
    for (const auto& [key, texts] : table.at("texts").items()) {
        for (const std::string& language : languages) {
            // Fatal, since the at() call below would throw on a missing language.
            ASSERT_TRUE(texts.contains(language)) << key << " " << language;
            const std::string text = texts.at(language).get<std::string>();
            EXPECT_FALSE(text.empty()) << key << " " << language;
            // Four arguments cover the placeholders {0} to {3}; a malformed pattern fails here
            // rather than on a player's screen.
            EXPECT_NO_THROW(engine::Format(text, 1, 2, 3, 4)) << key << " " << language;
        }
    }
}

TEST(ShippedTexts, TheGameFindsItsKeys) {
    engine::Engine engine{engine::EngineConfig{}};
    // Drops any table left by an earlier test. Nothing is loaded by hand afterwards, so the
    // lookups themselves must bring in the game's table.
    Localization::Reset();
    engine::LogCapture log;
    for (const char* key :
         {"str_lack_gold", "str_lack_diamond", "str_lack_item", "str_lvlfull", "str_timestr_overday",
          "str_notificationdesc", "str_ok", "str_cancel", "str_video_notready"})
        EXPECT_TRUE(Localization::Exists(key)) << key;
    // Finding the keys has to be silent: a load problem or a missing key would leave a line.
    EXPECT_TRUE(log.lines().empty());
    // This test has no fixture to clean up the static state for it.
    Localization::Reset();
}

}  // namespace
