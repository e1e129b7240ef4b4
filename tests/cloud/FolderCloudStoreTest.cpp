#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/cloud/FolderCloudStore.h"
#include "support/TestPaths.h"

namespace cloudtest {
namespace {

class FolderCloudStoreTest : public ::testing::Test {
protected:
    testsupport::TempDir folder;
    FolderCloudStore store{folder.path()};
};

TEST_F(FolderCloudStoreTest, AnEmptyFolderAnswersWithNoCopyAndAMissingFolderDoesNotAnswer) {
    EXPECT_EQ(store.Load().status, CloudCopy::Status::Missing);
    FolderCloudStore gone(folder.path() / "not-there");
    const CloudCopy copy = gone.Load();
    EXPECT_EQ(copy.status, CloudCopy::Status::Failed);
    EXPECT_NE(copy.error.find("not-there"), std::string::npos);
    EXPECT_EQ(gone.Save("{}", "").status, CloudSaveResult::Status::Failed);
}

TEST_F(FolderCloudStoreTest, ACopyIsReplacedOnlyOverTheCopyLastSeenAndThePreviousOneIsKept) {
    const CloudSaveResult first = store.Save(R"({"lSaveVersion":1})", "");
    ASSERT_EQ(first.status, CloudSaveResult::Status::Saved);
    CloudCopy copy = store.Load();
    ASSERT_EQ(copy.status, CloudCopy::Status::Found);
    EXPECT_EQ(copy.text, R"({"lSaveVersion":1})");
    EXPECT_EQ(copy.tag, first.tag);

    const CloudSaveResult second = store.Save(R"({"lSaveVersion":2})", copy.tag);
    ASSERT_EQ(second.status, CloudSaveResult::Status::Saved);
    EXPECT_NE(second.tag, first.tag);
    EXPECT_EQ(testsupport::ReadFileText(store.file().string() + ".bak"), R"({"lSaveVersion":1})");

    // Another machine wrote meanwhile: a write over the older tag changes nothing.
    const CloudSaveResult stale = store.Save(R"({"lSaveVersion":3})", first.tag);
    EXPECT_EQ(stale.status, CloudSaveResult::Status::Conflict);
    EXPECT_EQ(testsupport::ReadFileText(store.file()), R"({"lSaveVersion":2})");
    // Nor does a first write over a copy that appeared since.
    EXPECT_EQ(store.Save("{}", "").status, CloudSaveResult::Status::Conflict);
}

}  // namespace
}  // namespace cloudtest
