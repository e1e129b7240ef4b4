/*
 * Checks a list grid that turns a vector of records into slots: how slots are made, reused and
 * placed, how the selection moves, and how gaps close. The fixture builds the interface root, the
 * grid and one slot template in code, and sets the grid's fields while it is inactive. A test
 * hands over records, which lays the slots out at once, then reads positions, indices or counters;
 * sliding in and closing gaps need frames to finish.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "ui/lists/UIItemGrid.h"

namespace {

struct Record : UIItemData {
    explicit Record(int v) : value(v) {}
    int value;
};

// The second slot cannot be selected; each slot counts how often it was drawn as selected.
class LockedSlot : public UIItemSlot {
public:
    int selections = 0;
    bool CanSelect() const override { return nIndex != 1; }
    void OnSelected() override {
        ++selections;
        UIItemSlot::OnSelected();
    }
};

// A grid under the interface root whose only child is a 200x100 slot template, both placed from
// their upper-left corner.
class ItemGridTest : public ::testing::Test {
protected:
    ItemGridTest() {
        RegisterGameComponents(engine.registry());
        engine.registry().Register<LockedSlot>("LockedSlot");
        engine.scenes().CreateScene("Main");
        engine::GameObject& root = engine::GameObject::Create("UIRoot", nullptr, true);
        root.AddComponent<engine::Canvas>();
        gridObject = &engine::GameObject::Create("Grid", &root, true);
        // With this pivot and the slot's corner anchors, local positions count from the grid's
        // upper-left corner: column c of row r lies at (200c, -100r).
        gridObject->rectTransform()->pivot = {0.0f, 1.0f};
        // Kept inactive until the component has its template and line length, so that activation
        // finds both set.
        gridObject->SetActive(false);
        engine::GameObject& slot = engine::GameObject::Create("Slot", gridObject, true);
        slot.rectTransform()->anchorMin = slot.rectTransform()->anchorMax = {0.0f, 1.0f};
        slot.rectTransform()->pivot = {0.0f, 1.0f};
        slot.rectTransform()->SetSize({200.0f, 100.0f});
        slot.AddComponent<LockedSlot>();
        grid = &gridObject->AddComponent<UIItemGrid>();
        grid->m_template = &slot;
        grid->maxPerLine = 3;
        gridObject->SetActive(true);
    }
    void Records(int count) {
        records.clear();
        for (int i = 0; i < count; ++i)
            records.push_back(std::make_shared<Record>(i));
        // The grid gets a pointer to this vector, so the vector is a member that outlives the call
        // and is refilled in place.
        grid->SetDataProvider(&records);
    }
    glm::vec3 Pos(size_t i) { return grid->mItemSlotList.at(i)->transform().localPosition(); }
    void Seconds(float s) {
        for (float t = 0; t < s; t += 1.0f / 60.0f)
            engine.Frame(1.0f / 60.0f);
    }

    engine::Engine engine{engine::EngineConfig{}};
    engine::GameObject* gridObject = nullptr;
    UIItemGrid* grid = nullptr;
    std::vector<std::shared_ptr<UIItemData>> records;
};

TEST_F(ItemGridTest, TheTemplateIsTheFirstSlotAndCopiesFollowInRows) {
    Records(5);
    ASSERT_EQ(grid->mItemSlotList.size(), 5u);
    EXPECT_EQ(&grid->mItemSlotList[0]->gameObject(), grid->m_template);
    EXPECT_EQ(grid->mItemSlotList[3]->gameObject().name(), "Slot(3)");
    EXPECT_EQ(Pos(2), glm::vec3(400, 0, 0));
    // Three per line put slot 4 in column 1 of row 1; two rows of three 200x100 slots make the
    // grid 600x200.
    EXPECT_EQ(Pos(4), glm::vec3(200, -100, 0));
    EXPECT_EQ(grid->mItemSlotList[4]->GetItemData<Record>()->value, 4);
    EXPECT_EQ(gridObject->rectTransform()->size(), glm::vec2(600, 200));
}

TEST_F(ItemGridTest, FewerRecordsHideTheExtraSlotsAndKeepThem) {
    Records(5);
    Records(2);
    EXPECT_EQ(grid->mItemSlotList.size(), 5u);
    EXPECT_EQ(grid->getListSlot().size(), 2u);
    Records(4);
    EXPECT_EQ(grid->mItemSlotList.size(), 5u);
    EXPECT_EQ(grid->getListSlot().size(), 4u);
}

TEST_F(ItemGridTest, SlidingInEndsEachSlotInItsOwnColumn) {
    grid->slotMoveType = eSlotShowAnim::Move;
    Records(3);
    EXPECT_FLOAT_EQ(Pos(1).x, UIItemSlot::kMoveFromX);
    Seconds(0.5f);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(Pos(i).x, 200.0f * static_cast<float>(i), 1e-3) << i;
}

TEST_F(ItemGridTest, AZeroMaximumPerLineLaysOneSlotPerLine) {
    // Zero counts as one per line, so slot 2 ends up two rows down and the grid is 200 wide and
    // 300 high.
    grid->maxPerLine = 0;
    Records(3);
    EXPECT_EQ(Pos(2), glm::vec3(0, -200, 0));
    EXPECT_EQ(gridObject->rectTransform()->size(), glm::vec2(200, 300));
}

TEST_F(ItemGridTest, SelectionSkipsSlotsThatCannotBeSelectedAndReportsTheChange) {
    Records(3);
    std::vector<int> changes;
    grid->_OnSelectChange = [&](UIItemSlot* now, UIItemSlot* old) {
        // Packs both slots into one number, new index times ten plus old, with -1 for none: none
        // to 2 gives 19, 2 to 0 gives 2. The refused slot 1 reports nothing.
        changes.push_back((now ? now->nIndex : -1) * 10 + (old ? old->nIndex : -1));
    };
    grid->SelectItemSlot(2);
    grid->mItemSlotList[0]->OnClickItem();
    grid->SelectItemSlot(1);  // cannot be selected
    EXPECT_EQ(grid->mSelectIndex, 0);
    EXPECT_TRUE(grid->mItemSlotList[0]->IsSelected());
    EXPECT_FALSE(grid->mItemSlotList[2]->IsSelected());
    EXPECT_EQ(changes, (std::vector<int>{20 - 1, 2}));
}

TEST_F(ItemGridTest, AutoSelectKeepsTheSelectionOnTheLastSlotLeftWhenTheListShrinks) {
    grid->SetAutoSelect(true);
    Records(5);
    grid->SelectItemSlot(4);
    // Index 4 is past the end of three records, so the selection moves to index 2, and the hidden
    // slot 4 has to lose its mark.
    Records(3);
    EXPECT_EQ(grid->mSelectIndex, 2);
    ASSERT_NE(grid->SelectItem(), nullptr);
    EXPECT_EQ(grid->SelectItem()->nIndex, 2);
    EXPECT_TRUE(grid->mItemSlotList[2]->IsSelected());
    EXPECT_FALSE(grid->mItemSlotList[4]->IsSelected());
}

TEST_F(ItemGridTest, SelectingTheSelectedSlotAgainDoesNotRedrawIt) {
    grid->SetAutoSelect(true);
    Records(3);
    grid->SelectItemSlot(2);
    grid->SelectItemSlot(2);
    grid->mItemSlotList[2]->OnClickItem();
    Records(3);  // the auto-select of a refresh
    // The cast holds because the slots are the template and its copies, which carry a LockedSlot.
    // The count of 1 comes from the first SelectItemSlot(2).
    EXPECT_EQ(static_cast<LockedSlot*>(grid->mItemSlotList[2])->selections, 1);
    EXPECT_TRUE(grid->mItemSlotList[2]->IsSelected());
}

TEST_F(ItemGridTest, TopUpClosesTheGapOfAMarkedSlot) {
    grid->maxPerLine = 1;
    Records(3);
    grid->mItemSlotList[0]->bTopUpTarget = true;
    bool done = false;
    // Slots start at y 0, -100 and -200; with slot 0 marked, slots 1 and 2 each move up by 100,
    // and the callback waits for that move.
    grid->DoSlotTopup([&] { done = true; });
    EXPECT_TRUE(grid->IsTopuping());
    Seconds(0.3f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(Pos(1).y, 0.0f, 1e-3);
    EXPECT_NEAR(Pos(2).y, -100.0f, 1e-3);

    bool again = false;
    grid->DoSlotTopup([&] { again = true; });  // nothing marked: at once
    EXPECT_TRUE(again);
}

}  // namespace
