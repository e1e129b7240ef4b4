/*
 * Checks SceneList::Parse from both sides. The shipped BuildList.json must parse with Main first
 * and BrevantLogo somewhere in it, and malformed texts must be refused with a telling message. The
 * first test reads the list from the source tree, so an edit to that asset can make it fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/SceneList.h"
#include "support/TestPaths.h"

namespace {

TEST(SceneListTest, ShippedListStartsWithTheMainSceneAndHasTheLogo) {
    std::ifstream in(testsupport::SourceDir() / "assets/Settings/BuildList.json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> names;
    std::string error;
    ASSERT_TRUE(SceneList::Parse(text.str(), names, error)) << error;
    EXPECT_EQ(names.front(), "Main");
    EXPECT_NE(std::find(names.begin(), names.end(), "BrevantLogo"), names.end());
}

TEST(SceneListTest, BadListsAreRefused) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"{}", "not a JSON array"},
        {"[\"Main\", ", "not a JSON array"},
        {"[]", "must come first"},
        {"[\"BrevantLogo\", \"Main\"]", "must come first"},
        {"[\"Main\", 3]", "every entry must be a scene name"},
        {"[\"Main\", \"\"]", "every entry must be a scene name"},
        {"[\"Main\", \"Park1_1\", \"Park1_1\"]", "\"Park1_1\" is listed twice"},
    };
    for (const Case& c : cases) {
        // The vector starts with an entry so that a parser which clears or partly fills it before
        // it fails is caught.
        std::vector<std::string> names{"untouched"};
        std::string error;
        EXPECT_FALSE(SceneList::Parse(c.text, names, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(names, std::vector<std::string>{"untouched"}) << c.text;
    }
}

}  // namespace
