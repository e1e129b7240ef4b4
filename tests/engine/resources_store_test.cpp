/*
 * Checks how the resource store turns a path without an extension into a file below its root, and
 * what it remembers. The tests write files into a folder of their own and then ask the store for
 * them. A text that was found is kept for the store's life, so each case uses a path of its own.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "resources_fixture.h"

namespace enginetest {
namespace {

class Store : public ::testing::Test, public AssetsFixture {
protected:
    // Config needs the assets folder, which is ready because base classes are constructed before
    // members.
    engine::Engine engine{Config()};
    engine::ResourceStore& store() { return engine.resources(); }
};

TEST_F(Store, TextIsLookedUpAsTxtThenJsonThenCsv) {
    Write("Config/A.csv", "csv");
    EXPECT_EQ(store().LoadText("Config/A"), "csv");
    Write("Config/B.csv", "csv");
    Write("Config/B.json", "json");
    EXPECT_EQ(store().LoadText("Config/B"), "json");
    Write("Config/C.csv", "csv");
    Write("Config/C.json", "json");
    Write("Config/C.txt", "txt");
    EXPECT_EQ(store().LoadText("Config/C"), "txt");
}

TEST_F(Store, AByteOrderMarkIsNotPartOfTheText) {
    // The three bytes are the UTF-8 byte order mark. The hex escape ends at the k, which is not a
    // hex digit.
    Write("Texts/Bom.csv", "\xEF\xBB\xBFkey,value");
    EXPECT_EQ(store().LoadText("Texts/Bom"), "key,value");
}

TEST_F(Store, WhatWasFoundIsCachedAndAMissIsTriedAgain) {
    EXPECT_EQ(store().LoadText("Texts/Later"), std::nullopt);
    Write("Texts/Later.txt", "now here");
    EXPECT_EQ(store().LoadText("Texts/Later"), "now here");
    std::filesystem::remove(dir.path() / "Texts/Later.txt");
    EXPECT_EQ(store().LoadText("Texts/Later"), "now here") << "read once per run";
}

TEST_F(Store, PathsThatLeaveTheAssetsFolderAreRefused) {
    Write("inside.txt", "ok");
    // This file really exists beside the assets folder, so the first path below would find it if
    // the store followed it.
    const auto outside = dir.path().parent_path() / (dir.path().filename().string() + "-secret.txt");
    std::ofstream(outside) << "secret";
    engine::LogCapture capture;
    for (const std::string& path :
         {"../" + dir.path().filename().string() + "-secret", outside.string(), std::string("Config/../../x"),
          std::string(".."), std::string(""), std::string("a\\..\\..\\b")}) {
        EXPECT_EQ(store().LoadText(path), std::nullopt) << path;
        // A refused prefab path gives null, as a missing file does, and not a TemplateError.
        EXPECT_EQ(store().LoadPrefab(path), nullptr) << path;
    }
    EXPECT_TRUE(capture.Contains("resource path refused"));
    // A leading "./" is accepted because the path stays inside the folder.
    EXPECT_EQ(store().LoadText("./inside"), "ok");
    std::filesystem::remove(outside);
}

TEST_F(Store, LocateFindsTheFirstExtensionThatExists) {
    Write("Sprite/Icon/icon_gold.png", "png");
    // Extensions are tried in the given order: there is no .webp file, so the .png is found.
    const auto found = store().Locate("Sprite/Icon/icon_gold", {".webp", ".png"});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->filename(), "icon_gold.png");
    EXPECT_FALSE(store().Locate("Sprite/Icon/none", {".png"}));
}

TEST_F(Store, TheDefaultAssetsFolderIsTheSourceTreeOne) {
    engine::Engine defaults{TestConfig()};
    EXPECT_EQ(defaults.resources().root(), testsupport::SourceDir() / "assets");
}

}  // namespace
}  // namespace enginetest
