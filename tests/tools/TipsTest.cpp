/*
 * Checks what ToolsMgr passes on when game code asks for a tip, a pop-up or a currency effect. The
 * tests call it directly and read back what was recorded: tip texts in forms->tips, opened forms
 * with their arguments in forms->openings, messages from the broker and clips from the sound
 * player. Form arguments travel as std::any, so the compiler cannot check them; the tests pin down
 * their number, order and exact types instead.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/core/Log.h"
#include "engine/reactive/MessageBroker.h"
#include "services/GameMsg.h"
#include "services/Localization.h"
#include "services/ToolsMgr.h"

namespace toolstest {
namespace {

class TipsTest : public GameFixture {};

TEST_F(TipsTest, ResultTipsNameTheFailure) {
    const struct {
        eResultType result;
        const char* tip;  // nullptr: no tip
    } cases[] = {
        {eResultType::Fail_Lack_Gold, "Not enough gold"},
        {eResultType::Fail_Lack_Diamond, "Not enough diamonds"},
        {eResultType::Fail_Lack_Item, "Not enough items"},
        {eResultType::Fail_LvlMax, "Max level"},
        {eResultType::Fail, nullptr},
        {eResultType::Success, nullptr},
    };
    for (const auto& c : cases) {
        // Tips accumulate, so each row starts from an empty list. The plain Fail and Success rows
        // then prove that nothing was shown.
        forms->tips.clear();
        ToolsMgr::ShowResultTips(c.result);
        if (c.tip == nullptr)
            EXPECT_TRUE(forms->tips.empty()) << static_cast<int>(c.result);
        else
            EXPECT_EQ(forms->tips, std::vector<std::string>{c.tip}) << static_cast<int>(c.result);
    }
}

TEST_F(TipsTest, TipsByKeyAreLocalizedAtTheMomentOfDisplay) {
    ToolsMgr::ShowTipsByKey("str_lack_gold");
    // The language changes between two uses of the same key. The first tip keeps its English text,
    // while the second is looked up anew; ShowTips does no lookup and passes "plain" through.
    ASSERT_TRUE(Localization::SetLanguage("ChineseTraditional"));
    ToolsMgr::ShowTipsByKey("str_lack_gold");
    ToolsMgr::ShowTips("plain");
    EXPECT_EQ(forms->tips, (std::vector<std::string>{"Not enough gold", "金幣不足", "plain"}));
}

TEST_F(TipsTest, GetItemFormGetsItsFourArgumentsInOrder) {
    ToolsMgr::ShowGetItemForm(eItemType::BonusGold, 1234.5, true, false);
    // An ASSERT rather than an EXPECT, because indexing an empty vector below would be undefined
    // behaviour.
    ASSERT_EQ(forms->openings.size(), 1u);
    const RecordingFormMgr::Opening& opening = forms->openings[0];
    EXPECT_EQ(opening.strFormName, "FormGetItem");
    EXPECT_TRUE(opening.bPopForm);
    ASSERT_EQ(opening.param.size(), 4u);
    EXPECT_EQ(std::any_cast<eItemType>(opening.param[0]), eItemType::BonusGold);
    // any_cast throws unless the stored type matches exactly, so the amount has to be passed as a
    // double; a float or an int would fail here.
    EXPECT_EQ(std::any_cast<double>(opening.param[1]), 1234.5);
    EXPECT_TRUE(std::any_cast<bool>(opening.param[2]));
    EXPECT_FALSE(std::any_cast<bool>(opening.param[3]));
}

TEST_F(TipsTest, TheDialogOpensWithItsTextsAndRunsNoChoiceByItself) {
    int choices = 0;
    ToolsMgr::ShowDialog(
        "Keep it?", [&] { ++choices; }, [&] { ++choices; });
    // Gives a deferred call the chance to happen. Both callbacks raise the same counter, so either
    // one running unasked would show.
    Frames(3);
    EXPECT_EQ(choices, 0);
    ASSERT_EQ(forms->openings.size(), 1u);
    const RecordingFormMgr::Opening& opening = forms->openings[0];
    EXPECT_EQ(opening.strFormName, "FormDialog");
    EXPECT_TRUE(opening.bPopForm);
    ASSERT_EQ(opening.param.size(), 6u);
    EXPECT_EQ(std::any_cast<std::string>(opening.param[0]), "Keep it?");
    // The caller gave no button texts, so these are the defaults. They must be stored as
    // std::string, since a stored const char* would make the cast throw.
    EXPECT_EQ(std::any_cast<std::string>(opening.param[1]), "OK");
    EXPECT_EQ(std::any_cast<std::string>(opening.param[2]), "Cancel");
}

TEST_F(TipsTest, CurrencyEffectsPlayTheirSoundAndTellTheMainScreen) {
    std::vector<GameMsg> messages;
    // The handler writes to messages by reference, so messages is declared first and is destroyed
    // after the subscription.
    engine::Subscription bus = engine::MessageBroker::Default().Subscribe<Msg<>>(
        [&](const Msg<>& msg) { messages.push_back(msg.gameEvent); });
    ToolsMgr::ShowGetGoldEff();
    ToolsMgr::ShowGetDiamondEff();
    EXPECT_EQ(messages,
              (std::vector<GameMsg>{GameMsg::Main_ShowGetGoldEff, GameMsg::Main_ShowGetDiamondEff}));
    ASSERT_EQ(sound().effectsPlayed().size(), 2u);
    EXPECT_EQ(sound().effectsPlayed()[0].clip, "Sound/sfx_gold");
    EXPECT_EQ(sound().effectsPlayed()[1].clip, "Sound/sfx_diamond");
}

}  // namespace
}  // namespace toolstest
