/*
 * Runs one set of tests on the reconciliation of the local save with its cloud copy, once for each
 * kind of store. The fixture puts a new store into the static CloudDataMgr and opens the main
 * form. A test usually writes the copy's file straight to the disk, lets LoadAndCheck run frames
 * until the check has an answer, and then presses a button of the dialog if one came up. Because
 * the store works on its own thread, a test calls Settle or waits with RunUntil before it compares
 * the file with what it expects.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ScreenFixture.h"
#include "economy/PlayerDataJson.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "platform/cloud/CloudDataMgr.h"
#include "platform/cloud/FolderCloudStore.h"
#include "platform/cloud/WebDavCloudStore.h"
#include "screens/FormDialog.h"
#include "screens/FormMain.h"
#include "services/Localization.h"
#include "support/WebDavServer.h"
#include "ui/FormMgr.h"
#include "ui/FormTipMsg.h"

namespace screenstest {
namespace {

using Json = nlohmann::json;
using Names = std::vector<std::string>;

enum class Store { Folder, WebDav };

// The reconciliation against a shared folder and against a WebDAV server, after the local record
// (save counter 1) is ready. The copy's file on the disk is the one the server serves.
class CloudSaveTest : public ScreenFixture, public ::testing::WithParamInterface<Store> {
protected:
    // The server has to exist before the other steps, since CloudFile and NewStore choose between
    // server and folder by whether it is set. The folder is created here because WriteCloudText
    // opens the file directly and an output stream makes no folders.
    CloudSaveTest() {
        if (GetParam() == Store::WebDav)
            server.emplace();
        std::filesystem::create_directories(CloudFile().parent_path());
        UseFreshStore();
        FormMgr::Ins().pushForm<FormMain>();
        Frames(1);
    }
    // The body of a destructor runs before the members are destroyed, so the manager is reset
    // while the folder and the server still exist.
    ~CloudSaveTest() override { CloudDataMgr::Reset(); }
    // The skip sits here because GTEST_SKIP returns from the function it stands in, and from the
    // constructor that would not hold back the test body. The constructor has therefore run in
    // full even when the server is not available.
    void SetUp() override {
        if (server && !server->available())
            GTEST_SKIP() << "no WebDAV server for this test: " << server->why();
    }

    // Each call makes a separate store object over the same storage. That lets OtherMachineWrites
    // act as a second client beside the store the game holds.
    std::shared_ptr<ICloudStore> NewStore() const {
        if (server)
            return std::make_shared<WebDavCloudStore>(server->Url("parkloop"), server->Netrc());
        return std::make_shared<FolderCloudStore>(cloudDir.path());
    }
    // The manager's state is static and would otherwise carry over from one test, or one case of a
    // loop, to the next.
    void UseFreshStore() {
        CloudDataMgr::Reset();
        CloudDataMgr::SetStore(NewStore());
    }
    // The folder name under the server's root is the one NewStore puts in the URL. If they
    // differed, the tests would look at a file the server does not serve.
    std::filesystem::path CloudFile() const {
        return server ? server->root() / "parkloop" / WebDavCloudStore::kFileName
                      : cloudDir.path() / FolderCloudStore::kFileName;
    }
    // Another machine replaces the copy through the store, as the game does.
    void OtherMachineWrites(const std::function<void(Json&)>& edit) {
        // Loads first, because Save takes the tag of the copy it means to replace. The assertion
        // leaves this helper and not the calling test, though the failure is still recorded.
        std::shared_ptr<ICloudStore> other = NewStore();
        const CloudCopy copy = other->Load();
        Json json = Json::parse(copy.text);
        edit(json);
        ASSERT_EQ(other->Save(json.dump(), copy.tag).status, CloudSaveResult::Status::Saved);
    }
    // The local record's JSON form changed by `edit`, as the cloud copy.
    void WriteCloud(const std::function<void(Json&)>& edit) {
        // Starting from the local record, a test names just what differs. Without an edit of
        // lSaveVersion both sides have the same counter.
        Json json = Json::parse(data().GetJsonFromPlayerData());
        edit(json);
        WriteCloudText(json.dump());
    }
    // Goes past the store, so the text need not be a valid record. The stream is a temporary and
    // closes at the end of the statement, so the file is complete when the next step reads it.
    void WriteCloudText(const std::string& text) { std::ofstream(CloudFile(), std::ios::binary) << text; }
    // Frames until `done`, giving the store's thread time to answer.
    void RunUntil(const std::function<bool()>& done) {
        // At most 500 rounds of at least 2 ms, so a condition that never comes true fails after a
        // second or more instead of hanging. Frames have to run between the sleeps for the game to
        // take up the thread's answer.
        for (int i = 0; i < 500 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frames(1);
        }
        EXPECT_TRUE(done());
    }
    void LoadAndCheck() {
        CloudDataMgr::LoadCloudData();
        // Either flag ends the wait: a copy has been loaded, or the check is over without a
        // question. The two frames after it come before any test looks for the dialog.
        RunUntil([] { return CloudDataMgr::bLoadSuc || CloudDataMgr::bCheckComplete; });
        Frames(2);
    }
    // The store's thread has written what it was asked to.
    void Settle() {
        CloudDataMgr::Finish();
        Frames(2);
    }
    // Null when no dialog is on the stack. Press uses the result unchecked, so a test asserts that
    // there is a dialog before pressing.
    FormDialog* Dialog() { return FormMgr::Ins().GetFormFromStack<FormDialog>(); }
    void Press(const std::string& button) {
        Dialog()->gameObject().Find("Panel/" + button)->GetComponent<engine::Button>()->Press();
        Frames(1);
    }
    int64_t CloudCounter() {
        return Json::parse(testsupport::ReadFileText(CloudFile())).at("lSaveVersion").get<int64_t>();
    }
    // Empty until a tip exists, so RunUntil can poll it from the first frame.
    std::string Tip() {
        FormTipMsg* tip = FormMgr::Ins().formTipsMsg;
        return tip != nullptr && tip->txtMsg != nullptr ? tip->txtMsg->text() : "";
    }

    testsupport::TempDir cloudDir;
    // Set for the WebDAV runs alone; its presence is what selects the store and the file's path in
    // the whole fixture.
    std::optional<testsupport::WebDavServer> server;
};

TEST_P(CloudSaveTest, WithNoCloudCopyTheLocalRecordGoesUp) {
    LoadAndCheck();
    Settle();
    EXPECT_TRUE(CloudDataMgr::bCheckComplete);
    EXPECT_EQ(testsupport::ReadFileText(CloudFile()), data().GetJsonFromPlayerData());
}

TEST_P(CloudSaveTest, ACloudCopyThatIsNotNewerIsReplacedByTheLocalRecord) {
    // Equal counters count as not newer. The 5 diamonds make the two records differ, so the checks
    // below can tell which one survived.
    WriteCloud([](Json& json) { json["dbDiamond"] = 5.0; });  // the same counter
    LoadAndCheck();
    Settle();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(testsupport::ReadFileText(CloudFile()), data().GetJsonFromPlayerData());
    EXPECT_EQ(data().Diamond(), 0.0);
}

// Not a record of this build: the player is not asked, the local record is saved, the copy stays.
TEST_P(CloudSaveTest, ACopyThatCannotBePlayedIsNoCloudCopy) {
    struct Case {
        const char* what;
        std::function<std::string()> text;
    };
    // A counter of 1000 is far above the local one, so such a copy would raise the question if it
    // could be played. That leaves the edit as the reason for its refusal.
    const auto newer = [this](const std::function<void(Json&)>& edit) {
        Json json = Json::parse(data().GetJsonFromPlayerData());
        json["lSaveVersion"] = 1000;
        edit(json);
        return json.dump();
    };
    const std::vector<Case> cases{
        {"not JSON", [] { return std::string("{\"lSaveVersion\": 1000, garbage"); }},
        {"another format version", [&] { return newer([](Json& json) { json["nVersion"] = 101; }); }},
        {"a road the park has not",
         [&] { return newer([](Json& json) { json["dicOwnParkData"]["1"]["nRoadLvl"] = 9; }); }},
        {"a level the tables have not",
         [&] { return newer([](Json& json) { json["dicOwnParkData"]["1"]["nSpeedLvl"] = 99999; }); }},
        {"too large",
         [&] {
             // The padding alone is as long as the limit, so the rest of the record takes the text
             // past it.
             return newer(
                 [](Json& json) { json["padding"] = std::string(CloudDataMgr::kMaxCloudBytes, 'x'); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseFreshStore();
        // Built inside the loop, because every case saves the local record and the next one should
        // start from its current form.
        const std::string text = c.text();
        WriteCloudText(text);
        const int64_t saves = data().GetPlayerData().lSaveVersion;
        LoadAndCheck();
        EXPECT_TRUE(CloudDataMgr::bCheckComplete);
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_GT(data().GetPlayerData().lSaveVersion, saves);  // saved at once
        CloudDataMgr::UploadAfterCheck();
        Settle();
        EXPECT_EQ(testsupport::ReadFileText(CloudFile()), text);
    }
}

TEST_P(CloudSaveTest, KeepingTheLocalRecordUploadsItAndKeepsTheCloudCopyBesideTheSave) {
    // 50 against the local 1 makes the cloud copy newer, which brings up the dialog. The diamonds,
    // 777 against 0, show afterwards which record was kept where.
    WriteCloud([](Json& json) {
        json["lSaveVersion"] = 50;
        json["dbDiamond"] = 777.0;
    });
    LoadAndCheck();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->txtContent->text(), Localization::Get("str_sync_cloudnewer2"));
    EXPECT_EQ(Dialog()->txtChoice1->text(), Localization::Get("str_sync_uselocaldata"));
    EXPECT_FALSE(
        std::filesystem::exists(CloudFile().string() + ".bak"));  // nothing written before the choice
    Press("BtnChoice1");
    EXPECT_EQ(Dialog(), nullptr);
    RunUntil([this] { return Tip() == "Saved to the cloud"; });
    EXPECT_EQ(testsupport::ReadFileText(CloudFile()), data().GetJsonFromPlayerData());
    // Waits for pending file writes, so that the copy set aside can be read back from the disk.
    data().Files().Flush();
    std::unique_ptr<PlayerData> kept;
    ASSERT_TRUE(data().Files().TryReadFile(CloudDataMgr::kReplacedCloudFileName, kept));
    EXPECT_EQ(kept->dbDiamond, 777.0);
    EXPECT_EQ(data().Diamond(), 0.0);
    EXPECT_FALSE(CloudDataMgr::RestartRequested());
}

TEST_P(CloudSaveTest, UsingTheCloudCopyStagesItSetsTheLocalSaveAsideAndRestarts) {
    WriteCloud([](Json& json) {
        json["lSaveVersion"] = 50;
        json["dbDiamond"] = 777.0;
    });
    const std::string cloudText = testsupport::ReadFileText(CloudFile());
    LoadAndCheck();
    ASSERT_NE(Dialog(), nullptr);
    Press("BtnChoice2");
    EXPECT_TRUE(CloudDataMgr::RestartRequested());
    EXPECT_TRUE(engine->quitRequested());
    std::unique_ptr<PlayerData> staged;
    ASSERT_TRUE(data().Files().TryReadFile(GameDataMgr::kCloudFileName, staged));
    EXPECT_EQ(staged->lSaveVersion, 50);
    EXPECT_EQ(staged->dbDiamond, 777.0);
    bool setAside = false;
    // The folder is searched because the name goes on after the prefix with a part the test does
    // not know.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir.path()))
        setAside = setAside || entry.path().filename().string().rfind("gameData.data.replaced-", 0) == 0;
    EXPECT_TRUE(setAside);
    // The quit that follows uploads nothing over the copy the player chose.
    CloudDataMgr::UploadAfterCheck();
    Settle();
    EXPECT_EQ(testsupport::ReadFileText(CloudFile()), cloudText);
}

TEST_P(CloudSaveTest, ClosingTheDialogKeepsBothCopiesForTheRestOfTheRun) {
    WriteCloud([](Json& json) { json["lSaveVersion"] = 50; });
    const std::string cloudText = testsupport::ReadFileText(CloudFile());
    LoadAndCheck();
    ASSERT_NE(Dialog(), nullptr);
    Press("BtnClose");
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(CloudDataMgr::bCheckComplete);
    CloudDataMgr::UploadAfterCheck();  // focus loss, quit
    CloudDataMgr::CheckCloudData();    // once per run
    Settle();
    EXPECT_EQ(testsupport::ReadFileText(CloudFile()), cloudText);
    // No dialog came back, so the second check asked nothing.
    EXPECT_EQ(FormMgr::Ins().StackNames(), (Names{"FormMain"}));
}

TEST_P(CloudSaveTest, ACopyChangedMeanwhileElsewhereIsNotOverwritten) {
    WriteCloud([](Json& json) { json["lSaveVersion"] = 50; });
    LoadAndCheck();
    ASSERT_NE(Dialog(), nullptr);
    // The change comes while the dialog is open. The game still holds the tag of the copy with
    // counter 50, so its upload no longer matches what is stored and has to be refused.
    OtherMachineWrites([](Json& json) { json["lSaveVersion"] = 60; });
    const std::string other = testsupport::ReadFileText(CloudFile());
    Press("BtnChoice1");
    RunUntil([this] { return Tip() == Localization::Get("str_sync_conflict"); });
    EXPECT_EQ(testsupport::ReadFileText(CloudFile()), other);
    CloudDataMgr::UploadAfterCheck();
    Settle();
    EXPECT_EQ(testsupport::ReadFileText(CloudFile()), other);
}

TEST_P(CloudSaveTest, UploadsFollowTheCheckOnly) {
    CloudDataMgr::UploadAfterCheck();  // before any check
    Settle();
    EXPECT_FALSE(std::filesystem::exists(CloudFile()));
    LoadAndCheck();
    // The check has already uploaded the record without this change, so finding 42 in the file
    // proves that the second upload took place.
    data().SetDiamond(42.0);
    CloudDataMgr::UploadAfterCheck();
    Settle();
    EXPECT_EQ(Json::parse(testsupport::ReadFileText(CloudFile())).at("dbDiamond").get<double>(), 42.0);
}

INSTANTIATE_TEST_SUITE_P(Stores, CloudSaveTest, ::testing::Values(Store::Folder, Store::WebDav),
                         [](const ::testing::TestParamInfo<Store>& info) {
                             return info.param == Store::Folder ? std::string("Folder")
                                                                : std::string("WebDav");
                         });

}  // namespace
}  // namespace screenstest
