#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/cloud/NetrcCredentials.h"
#include "platform/cloud/WebDavCloudStore.h"
#include "support/TestPaths.h"
#include "support/WebDavServer.h"

namespace cloudtest {
namespace {

TEST(WebDavAddressTest, OnlyPlainHttpsFoldersOrTheLoopbackAreSpokenTo) {
    struct Case {
        const char* url;
        bool accepted;
        const char* folder;
    };
    for (const Case& c :
         {Case{"https://dav.example.org/parkloop", true, "https://dav.example.org/parkloop/"},
          Case{"https://dav.example.org:8443/a/", true, "https://dav.example.org:8443/a/"},
          Case{"http://127.0.0.1:8080/dav/", true, "http://127.0.0.1:8080/dav/"},
          Case{"http://localhost/dav", true, "http://localhost/dav/"},
          Case{"http://[::1]:81/", true, "http://[::1]:81/"},
          Case{"http://dav.example.org/parkloop", false, ""},
          Case{"https://user:pass@dav.example.org/", false, ""},
          Case{"https://dav.example.org/?x=1", false, ""}, Case{"ftp://dav.example.org/", false, ""},
          Case{"dav.example.org/parkloop", false, ""}}) {
        SCOPED_TRACE(c.url);
        std::string why;
        const auto address = WebDavCloudStore::ParseUrl(c.url, why);
        EXPECT_EQ(address.has_value(), c.accepted) << why;
        if (address)
            EXPECT_EQ(address->folder, c.folder);
        else
            EXPECT_FALSE(why.empty());
    }
}

TEST(NetrcTest, TheHostsEntryOrTheDefaultGivesTheUser) {
    const std::string text =
        "machine other.example login a password b\n"
        "macdef init\n  machine dav.example.org login wrong password wrong\n\n"
        "machine dav.example.org\n  login player\n  password pw\n"
        "default login anyone password x\n";
    const auto found = NetrcCredentials::FindInText(text, "dav.example.org");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->user, "player");
    EXPECT_EQ(found->password, "pw");
    EXPECT_EQ(NetrcCredentials::FindInText(text, "elsewhere")->user, "anyone");
    EXPECT_FALSE(NetrcCredentials::FindInText("machine a login b password c", "z"));
}

TEST(NetrcTest, AFileOthersMayReadIsRefused) {
    testsupport::TempDir dir;
    const std::filesystem::path file = dir.path() / "netrc";
    std::ofstream(file) << "machine h login u password p\n";
    std::filesystem::permissions(
        file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    std::string problem;
    EXPECT_FALSE(NetrcCredentials::Find(file, "h", problem));
    EXPECT_NE(problem.find("read by others"), std::string::npos);
    EXPECT_EQ(problem.find("p\n"), std::string::npos);
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    problem.clear();
    EXPECT_TRUE(NetrcCredentials::Find(file, "h", problem));
    EXPECT_TRUE(problem.empty());
}

TEST(PropfindTest, TheTagIsReadWhateverThePrefix) {
    EXPECT_EQ(WebDavCloudStore::TagInPropfind("<D:prop><D:getetag>\"123\"</D:getetag></D:prop>"), "\"123\"");
    EXPECT_EQ(WebDavCloudStore::TagInPropfind("<prop><getetag>&quot;a-b&quot;</getetag></prop>"), "\"a-b\"");
    EXPECT_EQ(WebDavCloudStore::TagInPropfind("<D:prop/>"), "");
}

// Against lighttpd's WebDAV module on the loopback address.
class WebDavStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!server.available())
            GTEST_SKIP() << "no WebDAV server for this test: " << server.why();
    }
    std::filesystem::path Copy() const { return server.root() / "parkloop" / WebDavCloudStore::kFileName; }

    testsupport::WebDavServer server;
};

TEST_F(WebDavStoreTest, TheFirstCopyMakesItsFolderAndALaterOneNamesTheCopyItReplaces) {
    WebDavCloudStore store(server.Url("parkloop"), server.Netrc());
    ASSERT_EQ(store.Load().status, CloudCopy::Status::Missing);
    const CloudSaveResult first = store.Save(R"({"lSaveVersion":1})", "");
    ASSERT_EQ(first.status, CloudSaveResult::Status::Saved) << first.error;
    EXPECT_EQ(testsupport::ReadFileText(Copy()), R"({"lSaveVersion":1})");

    const CloudCopy copy = store.Load();
    ASSERT_EQ(copy.status, CloudCopy::Status::Found) << copy.error;
    EXPECT_EQ(copy.text, R"({"lSaveVersion":1})");
    EXPECT_FALSE(copy.tag.empty());
    const CloudSaveResult second = store.Save(R"({"lSaveVersion":2})", copy.tag);
    ASSERT_EQ(second.status, CloudSaveResult::Status::Saved) << second.error;
    EXPECT_EQ(testsupport::ReadFileText(Copy().string() + ".bak"), R"({"lSaveVersion":1})");

    // Another machine's write in between: 412, and both copies stay.
    const CloudSaveResult stale = store.Save(R"({"lSaveVersion":3})", copy.tag);
    EXPECT_EQ(stale.status, CloudSaveResult::Status::Conflict);
    EXPECT_EQ(testsupport::ReadFileText(Copy()), R"({"lSaveVersion":2})");
    EXPECT_EQ(store.Save("{}", "").status, CloudSaveResult::Status::Conflict);
}

TEST_F(WebDavStoreTest, AStoreWithoutTheRightUserDoesNotAnswerAndSaysNoSecret) {
    for (const bool withNetrc : {false, true}) {
        SCOPED_TRACE(withNetrc ? "wrong password" : "no netrc");
        WebDavCloudStore store(server.Url("parkloop"),
                               withNetrc ? server.Netrc(false) : server.root() / "no-netrc");
        const CloudCopy copy = store.Load();
        EXPECT_EQ(copy.status, CloudCopy::Status::Failed);
        EXPECT_NE(copy.error.find("refused"), std::string::npos) << copy.error;
        EXPECT_EQ(copy.error.find("not-the-password"), std::string::npos);
        EXPECT_EQ(store.Describe().find("password"), std::string::npos);
    }
}

}  // namespace
}  // namespace cloudtest
