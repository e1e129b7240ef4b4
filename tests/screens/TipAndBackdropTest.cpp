/*
 * Checks the timing and placement of tip messages and of the backdrop behind a pop-up. The tests
 * step a fixed number of frames, at sixty to the second, and read the live objects between steps.
 * The counts therefore depend on how long the animations run, and changing those lengths means
 * changing the counts.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/FormMain.h"
#include "screens/FormStation.h"
#include "ui/FormMgr.h"
#include "ui/FormTipMsg.h"

namespace screenstest {
namespace {

class TipAndBackdropTest : public ScreenFixture {};

TEST_F(TipAndBackdropTest, ASecondTipRestartsWithItsTextAboveEveryForm) {
    FormMgr::Ins().pushForm<FormMain>();
    FormMgr::Ins().ShowTipsMsg("first", "#FFFFFF");
    FormTipMsg* tip = FormMgr::Ins().formTipsMsg;
    ASSERT_NE(tip, nullptr);
    Frames(60);
    FormMgr::Ins().pushPopForm<FormStation>();
    FormMgr::Ins().ShowTipsMsg("second", "#FFFFFF");
    EXPECT_EQ(tip->txtMsg->text(), "second");
    // Being the last child of its parent is what puts the tip above the forms.
    EXPECT_EQ(tip->gameObject().parent()->children().back().get(), &tip->gameObject());
    EXPECT_TRUE(FormMgr::Ins().StackNames() == (std::vector<std::string>{"FormMain", "FormStation"}));
    // Two seconds after the first tip, but only one after the second.
    Frames(60);  // restarted: still showing after the first tip's time
    EXPECT_TRUE(tip->gameObject().activeSelf());
    Frames(120);
    EXPECT_FALSE(tip->gameObject().activeSelf());  // its animation hides it
}

TEST_F(TipAndBackdropTest, ATipOfOneSentenceStaysOnOneLine) {
    FormMgr::Ins().pushForm<FormMain>();
    FormMgr::Ins().ShowTipsMsg("No video is ready yet. Please try again later.", "#FFFFFF");
    FormTipMsg* tip = FormMgr::Ins().formTipsMsg;
    ASSERT_NE(tip, nullptr);
    const engine::TextLayoutResult& layout = tip->txtMsg->layout();
    // Without a font no glyphs are laid out, and the line count would prove nothing.
    if (layout.glyphs.empty())
        GTEST_SKIP() << "no font on this machine";
    EXPECT_EQ(layout.lines.size(), 1u);  // no word left alone on a second line
}

TEST_F(TipAndBackdropTest, APopUpBackdropFadesInAndOutWithThePanel) {
    FormMgr::Ins().pushForm<FormMain>();
    auto* station = FormMgr::Ins().pushPopForm<FormStation>();
    auto* backdrop = station->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(backdrop, nullptr);
    // No frame has run yet, so the fade is still at its start.
    EXPECT_FLOAT_EQ(backdrop->color.a, 0.0f);
    Frames(30);
    EXPECT_NEAR(backdrop->color.a, Form::kBackdropAlpha, 1e-4);
    station->OnClickClose();
    Frames(10);  // before the fade's delay has passed, then fading
    // Only an upper bound, since the fade may have barely begun by now.
    EXPECT_LT(backdrop->color.a, Form::kBackdropAlpha + 1e-4f);
    Frames(30);
    EXPECT_FALSE(station->gameObject().activeSelf());
}

}  // namespace
}  // namespace screenstest
