/*
 * Drives the garage form with a real player record and a fake garage behind it. The fixture
 * prepares the record, opens the form, and the tests press its buttons and read its labels by
 * path. They then compare the record, the advertisements the fake SDK noted, and the calls the
 * fake garage received. When a test changes the record directly, it has to mark the form dirty
 * before reading the labels again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "config/ConfigDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "screens/FormGarage.h"
#include "screens/ScreenGarage.h"
#include "services/TimeHandler.h"
#include "ui/FormMgr.h"
#include "ui/FormTipMsg.h"

namespace screenstest {
namespace {

using Names = std::vector<std::string>;

// The garage behind the screen, played by the test.
class FakeGarage final : public ScreenGarage {
public:
    // The tests set this by hand; the form sees it through IsPlayingAnim and has to ignore its
    // buttons meanwhile.
    bool bDelivering = false;
    int backToPark = 0;
    // The position in place when the form opens, and the one expected again once it has closed.
    glm::vec3 camera{0.0f, 10.0f, -20.0f};

    bool IsPlayingAnim() const override { return bDelivering; }
    void BackToPark() override { ++backToPark; }
    std::optional<glm::vec3> CameraPosition() const override { return camera; }
    void SetCameraPosition(const glm::vec3& position) override { camera = position; }
};

// A player at account level 3 whose garage just opened: cars 1 to 4 unlocked, car 1 owned, the free
// draw ready.
class FormGarageTest : public ScreenFixture {
protected:
    // The garage and the record come before the form, so that it opens on them. The level is set
    // ahead of CheckCarUnlock, which decides what is unlocked from the record as it stands. A
    // constructor cannot use ASSERT, hence the EXPECT on the form.
    FormGarageTest() {
        ScreenGarage::SetCurrent(garage);
        data().SetAccountLvl(3);
        data().CheckCarUnlock();
        data().ReachDrawCarFreeTime();
        data().SetGarageAdFreeRemainTimes(5);
        data().SetDiamond(120);
        form = dynamic_cast<FormGarage*>(FormMgr::Ins().OpenForm_Replace("FormGarage"));
        EXPECT_NE(form, nullptr);
        Frames(1);
    }
    // Withdraws this test's garage so that a later test does not find it as the current one.
    ~FormGarageTest() override { ScreenGarage::SetCurrent(nullptr); }

    // A wrong path is reported with its name and reads as empty text, so the rest of the test
    // still runs.
    std::string Text(const std::string& path) {
        engine::GameObject* found = form->gameObject().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found != nullptr ? found->GetComponent<engine::Label>()->plainText() : "";
    }
    // A hidden parent hides the element as well: CanDraw does not count as shown while CanClick is
    // off.
    bool Shown(const std::string& path) { return form->gameObject().Find(path)->activeInHierarchy(); }
    void Press(const std::string& button) {
        form->gameObject().Find(button)->GetComponent<engine::Button>()->Press();
        Frames(1);
    }
    const GlobalConfigData& global() { return *ConfigDataMgr::GlobalData(); }

    std::shared_ptr<FakeGarage> garage = std::make_shared<FakeGarage>();
    FormGarage* form = nullptr;
};

TEST_F(FormGarageTest, ShowsTheFreeDrawsLeftThePriceOfItsDrawBandAndTheCountdown) {
    EXPECT_EQ(FormMgr::Ins().StackNames(), (Names{"FormGarage"}));
    EXPECT_EQ(Text("BtnFreeDraw/Remain"), "(5/5)");
    EXPECT_EQ(Text("BtnDiamond/Price"), "100");
    // Read by path, so the countdown can be checked although its panel is hidden at this point.
    EXPECT_EQ(Text("BtnFreeDraw/CanClick/CantDraw/Countdown"), "00:00");
    EXPECT_TRUE(Shown("BtnFreeDraw/CanClick/CanDraw"));
    EXPECT_FALSE(Shown("BtnFreeDraw/CanClick/CantDraw"));
    EXPECT_EQ(Text("BtnFreeDraw/CanClick/CantDraw/Desc"), "Take a reward break to wait 3 minutes less");
    // A higher account level draws in a dearer band.
    data().SetAccountLvl(999);
    form->Dirty(true);
    EXPECT_EQ(Text("BtnDiamond/Price"), "400");
}

TEST_F(FormGarageTest, AReadyFreeDrawDrawsAtOnceAndStartsTheWait) {
    // Taken before the press, since the wait is counted from the moment of the draw. The countdown
    // of 05:00 below is that same wait.
    const engine::DateTime drawn = TimeHandler::Now();
    Press("BtnFreeDraw");
    // Car 1 is owned from the start, so the first draw brings car 2.
    EXPECT_EQ(data().DicOwnCarData().At(2).nLvl, 1);
    EXPECT_EQ(data().GarageAdFreeRemainTimes(), 4);
    EXPECT_EQ(data().DtDrawCarFree(), drawn.AddMinutes(global().garageDrawCarMin));
    EXPECT_TRUE(sdk->videos.empty());
    EXPECT_EQ(Text("BtnFreeDraw/Remain"), "(4/5)");
    EXPECT_TRUE(Shown("BtnFreeDraw/CanClick/CantDraw"));
    EXPECT_EQ(Text("BtnFreeDraw/CanClick/CantDraw/Countdown"), "05:00");
}

TEST_F(FormGarageTest, DuringTheWaitAnAdvertisementBringsTheFreeDrawCloserUntilItIsReady) {
    Press("BtnFreeDraw");  // car 2; the wait is five minutes
    const engine::DateTime ready = data().DtDrawCarFree();
    Press("BtnFreeDraw");
    ASSERT_EQ(sdk->videos.size(), 1u);
    EXPECT_NE(sdk->videos[0].find("drawcar_reducecd"), std::string::npos) << sdk->videos[0];
    EXPECT_EQ(data().DtDrawCarFree(), ready) << "nothing before the reward";
    sdk->Finish();
    // The wait was five minutes and the button's text promises three less, so two remain. The draw
    // is therefore not ready yet and car 3 stays out.
    EXPECT_EQ(data().DtDrawCarFree(), ready.AddMinutes(-global().garageAdReduceMin));
    EXPECT_EQ(data().GarageAdFreeRemainTimes(), 4) << "an advertisement uses no free draw";
    EXPECT_FALSE(data().DicOwnCarData().ContainsKey(3));
}

TEST_F(FormGarageTest, DiamondsBuyTheNextCarAndTooFewShowTheTipAndChangeNothing) {
    // The price is 100: the first press leaves 20 of the 120 diamonds, which is too little for the
    // second.
    Press("BtnDiamond");
    EXPECT_TRUE(data().DicOwnCarData().ContainsKey(2));
    EXPECT_DOUBLE_EQ(data().Diamond(), 20);
    EXPECT_EQ(Text("DiamondPill/Diamond"), "20");
    Press("BtnDiamond");
    EXPECT_FALSE(data().DicOwnCarData().ContainsKey(3));
    EXPECT_DOUBLE_EQ(data().Diamond(), 20);
    ASSERT_NE(FormMgr::Ins().formTipsMsg, nullptr);
    EXPECT_TRUE(FormMgr::Ins().formTipsMsg->gameObject().activeInHierarchy());
}

TEST_F(FormGarageTest, WithNoFreeDrawsLeftTheButtonShowsItsDisabledFaceAndDoesNothing) {
    data().SetGarageAdFreeRemainTimes(0);
    form->Dirty(true);
    EXPECT_FALSE(Shown("BtnFreeDraw/CanClick"));
    EXPECT_TRUE(Shown("BtnFreeDraw/CantClick"));
    // Presses the button component directly, even though its clickable face is hidden, so the form
    // itself has to refuse the draw.
    Press("BtnFreeDraw");
    EXPECT_FALSE(data().DicOwnCarData().ContainsKey(2));
    EXPECT_TRUE(sdk->videos.empty());
}

TEST_F(FormGarageTest, EveryButtonWaitsForTheDeliveryAndCloseThenGoesBackToThePark) {
    garage->bDelivering = true;
    Press("BtnFreeDraw");
    Press("BtnDiamond");
    Press("BtnClose");
    EXPECT_FALSE(data().DicOwnCarData().ContainsKey(2));
    EXPECT_EQ(garage->backToPark, 0);
    EXPECT_EQ(FormMgr::Ins().StackNames(), (Names{"FormGarage"}));

    garage->bDelivering = false;
    garage->camera = {5.0f, 5.0f, 5.0f};  // moved while the garage was shown
    Press("BtnClose");
    EXPECT_EQ(garage->backToPark, 1);
    // The form remembered the camera from its opening and put it back, undoing the move to (5, 5,
    // 5).
    EXPECT_EQ(garage->camera, glm::vec3(0.0f, 10.0f, -20.0f));
    EXPECT_TRUE(FormMgr::Ins().StackNames().empty());
}

}  // namespace
}  // namespace screenstest
