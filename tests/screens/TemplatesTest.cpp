/*
 * Checks the shipped form templates against the code that uses them, then measures the opened
 * screens at 1080x1920. TemplatesTest instantiates prefabs directly and compares their links,
 * button handlers and guide paths with the registered types and the guide table. LayoutTest opens
 * forms through FormMgr instead, with the unlocks made beforehand, and lets their animations run
 * before it measures. Rectangles are x, y, width and height throughout, and they are read only
 * after the canvas layout has been updated.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "config/ConfigDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/TemplateAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "screens/FormMain.h"
#include "screens/FormSetting.h"
#include "screens/FormStation.h"
#include "ui/Form.h"
#include "ui/FormMgr.h"
#include "ui/widgets/TabGroup.h"

namespace screenstest {
namespace {

// The template tests cover just the names listed here. A guide step that leads into a form missing
// from this list fails the guide test, so a newly guided form has to be added.
const char* const kForms[] = {"FormMain",      "FormStation",    "FormTipMsg",      "FormGarage",
                              "FormNewCar",    "FormGetItem",    "FormGetFlyBonus", "FormOfflineReward",
                              "FormRepair",    "FormRobberTips", "FormGetDecorate", "FormAdGoldx2",
                              "FormAdTask",    "FormTurnTable",  "FormHouseAd",     "FormSetting",
                              "FormGM",        "FormSwitchPark", "FormMapUnlock",   "FormDialog",
                              "FormGuide"};

class TemplatesTest : public ScreenFixture {
protected:
    std::shared_ptr<engine::Prefab> Load(const std::string& form) {
        return engine->resources().LoadPrefab("Prefabs/Form/" + form);
    }
    // An empty path stands for the root itself. Otherwise the result can be null, which callers
    // check.
    static engine::GameObject* Resolve(engine::GameObject& root, const engine::ObjectPath& path) {
        return path.path.empty() ? &root : root.Find(path.path);
    }
};

// These kinds link to objects in the template, so a missing one would leave a form without its
// target. Other kinds are not required to be given.
bool IsReference(engine::PropertyKind kind) {
    return kind == engine::PropertyKind::Object || kind == engine::PropertyKind::ObjectArray ||
           kind == engine::PropertyKind::Component;
}

// Works in both directions. First, what the template gives must resolve: a path leads to an
// object, and a component link to an object with a fitting component. Then the reference
// properties that the form's type declares must be among those given.
TEST_F(TemplatesTest, EveryFieldAFormLooksUpIsInItsTemplate) {
    for (const char* name : kForms) {
        SCOPED_TRACE(name);
        auto prefab = Load(name);
        ASSERT_NE(prefab, nullptr);
        // Points into the prefab's own component list, so the prefab pointer has to stay alive for
        // the whole loop body.
        const engine::TemplateComponent* declared = nullptr;
        for (const auto& component : prefab->root().components)
            if (component.type->IsA<Form>())
                declared = &component;
        ASSERT_NE(declared, nullptr);
        EXPECT_EQ(declared->type->name(), name);

        // Paths can only be followed through real objects, and animType is read from the live
        // form, so the declaration alone is not enough.
        engine::GameObject& root = prefab->Instantiate(nullptr);
        std::set<std::string> given;
        if (root.GetComponent<Form>()->animType == eFormOpenAnim::None)
            given.insert("goPanelBg");  // nothing to animate
        for (const engine::TemplateProperty& property : declared->properties) {
            given.insert(property.descriptor->name);
            // The value holds either one path or an array of them. Any other value leaves the list
            // empty, and the loop below has nothing to check.
            std::vector<engine::ObjectPath> paths;
            if (const auto* one = std::get_if<engine::ObjectPath>(&property.value))
                paths.push_back(*one);
            if (const auto* many = std::get_if<std::vector<engine::ObjectPath>>(&property.value))
                paths = *many;
            for (const engine::ObjectPath& path : paths) {
                engine::GameObject* target = Resolve(root, path);
                ASSERT_NE(target, nullptr) << property.descriptor->name << " -> " << path.path;
                // For plain object links it is enough that the path resolves; only component links
                // go on to the type check.
                if (property.descriptor->kind != engine::PropertyKind::Component)
                    continue;
                // One accepted component on the target is enough. Components whose type is not in
                // the registry are passed over.
                bool accepted = false;
                for (const auto& component : target->components())
                    if (const auto* type = engine->registry().Find(component->typeName()))
                        accepted = accepted || property.descriptor->acceptsTarget(*type);
                EXPECT_TRUE(accepted) << property.descriptor->name << " -> " << path.path;
            }
        }
        // The reverse check finds references that the template leaves out. The two list properties
        // named here may be absent.
        for (const auto& property : declared->type->properties())
            if (IsReference(property->kind) && property->name != "mListChildForm" &&
                property->name != "childScrollRects") {
                EXPECT_TRUE(given.count(property->name)) << "missing " << property->name;
            }
    }
}

// Asks whether onClick resolves without pressing anything, so no handler runs. The true argument
// takes in hidden buttons too, while ExpectButtonsFit leaves it out and sees only the shown ones.
TEST_F(TemplatesTest, EveryButtonReachesAHandler) {
    for (const char* name : kForms) {
        engine::GameObject& root = Load(name)->Instantiate(nullptr);
        for (engine::Button* button : root.GetComponentsInChildren<engine::Button>(true))
            EXPECT_TRUE(button->HandlerResolves()) << name << ": " << button->gameObject().path() << " -> "
                                                   << button->onClick;
    }
}

TEST_F(TemplatesTest, EveryGuideTargetOfTheseFormsIsAButton) {
    std::set<std::string> checked;
    std::set<std::string> otherForms;
    for (const GuideConfigData& row : ConfigDataMgr::Ins().getAllGuideConfigData()) {
        const auto& path = row.guideObjPath;
        // The empty test has to come first, because path[0] needs an element to read.
        if (path.empty() || path[0].size() <= 2)
            continue;
        if (std::find(std::begin(kForms), std::end(kForms), path[0]) == std::end(kForms)) {
            // Collected instead of failing at once, so the final check can report the unlisted
            // forms together.
            otherForms.insert(path[0]);
            continue;
        }
        // The first part names the form and the others are followed one at a time: {"FormMain",
        // "A", "B"} finds A under the root, then B under A. The walk stops at the first part that
        // is missing.
        engine::GameObject* target = &Load(path[0])->Instantiate(nullptr);
        for (size_t i = 1; i < path.size() && target != nullptr; ++i)
            target = target->Find(path[i]);
        ASSERT_NE(target, nullptr) << "step " << row.ID;
        EXPECT_NE(target->GetComponent<engine::Button>(), nullptr) << "step " << row.ID;
        checked.insert(path[0]);
    }
    // Comparing the exact set keeps the test from passing when the filters above skip too many
    // rows. It has to be updated when guide steps begin or cease to use one of the forms.
    EXPECT_EQ(checked, (std::set<std::string>{"FormMain", "FormStation", "FormGarage", "FormRepair",
                                              "FormTurnTable"}));
    EXPECT_TRUE(otherForms.empty()) << "every guided form's template is checked here";
}

// ---- Layout at the portrait reference screen ------------------------------------------------------

bool Inside(const glm::vec4& inner, const glm::vec4& outer) {
    // Half a pixel absorbs rounding: against a right edge of 1080, an inner edge at 1080.4 passes
    // and one at 1080.6 does not.
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.z <= outer.x + outer.z + kSlack && inner.y + inner.w <= outer.y + outer.w + kSlack;
}

// The comparisons are strict, so rectangles that only touch do not overlap: one ending at x = 100
// and another starting there are fine.
bool Overlap(const glm::vec4& a, const glm::vec4& b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

class LayoutTest : public TemplatesTest {
protected:
    // The unlocks and the broken park are in place before FormMain is pushed, so the form meets
    // them on opening and has more buttons to measure. The half second of frames lets the screen
    // settle.
    LayoutTest() {
        for (eFuncUnlock func : {eFuncUnlock::AllPropLvlupBtn, eFuncUnlock::StationBtn, eFuncUnlock::GarageBtn,
                                 eFuncUnlock::EventBtn, eFuncUnlock::MapBtn, eFuncUnlock::Goldx2Btn,
                                 eFuncUnlock::TurnTableBtn, eFuncUnlock::RoadBroken})
            data().UnlockFunc(func);
        park->bBroken = true;
        main = FormMgr::Ins().pushForm<FormMain>();
        main->ShowEventBtn(eEventBtnType::Speedx2);
        Frames(30);
    }
    glm::vec4 Rect(const engine::GameObject& object) {
        return engine::Canvas::ScreenRect(*object.rectTransform());
    }
    // Every shown button lies on the screen, and every shown label in a button lies inside it with
    // its text fitting its box.
    void ExpectButtonsFit(engine::GameObject& form) {
        // Rectangles are read from the last layout, so it is brought up to date first.
        engine::Canvas::Of(form)->UpdateLayout();
        const glm::vec4 screen{0, 0, 1080, 1920};
        for (engine::Button* button : form.GetComponentsInChildren<engine::Button>()) {
            const engine::GameObject& object = button->gameObject();
            EXPECT_TRUE(Inside(Rect(object), screen)) << object.path();
            for (engine::Label* label : object.GetComponentsInChildren<engine::Label>()) {
                EXPECT_TRUE(Inside(Rect(label->gameObject()), Rect(object)))
                    << label->gameObject().path() << " outside " << object.path();
                const glm::vec4 box = label->rectTransform()->rect();
                // Only labels without bestFit are held to the width of their box. The half unit
                // again allows for rounding, so a box 200 wide accepts a text of 200.5.
                if (!label->bestFit()) {
                    EXPECT_LE(label->preferredWidth(), box.z + 0.5f) << label->gameObject().path();
                }
            }
        }
    }

    FormMain* main = nullptr;
};

TEST_F(LayoutTest, TheMainScreenButtonsFitTheScreenWithoutOverlapping) {
    // This also updates the layout, so the rectangles compared below are current.
    ExpectButtonsFit(main->gameObject());
    std::vector<engine::GameObject*> buttons;
    for (const auto& child : main->gameObject().children())
        if (child->activeSelf() && child->GetComponent<engine::Button>() != nullptr && child->name() != "BtnGarage" &&
            child->name() != "BtnRobber")  // these two stand over the park
            buttons.push_back(child.get());
    // Guards the pair check, which would pass without comparing anything if the list were empty.
    EXPECT_GE(buttons.size(), 10u);
    // Starting j after i takes each pair once and never sets a button against itself; ten buttons
    // make 45 pairs.
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(Overlap(Rect(*buttons[i]), Rect(*buttons[j])))
                << buttons[i]->name() << " and " << buttons[j]->name();
}

TEST_F(LayoutTest, EveryStationPanelFitsTheScreen) {
    // Both unlocks come before the form opens, so that its panels are built with them in force.
    data().UnlockFunc(eFuncUnlock::Manager);
    data().UnlockFunc(eFuncUnlock::ExMode);
    auto* station = FormMgr::Ins().pushPopForm<FormStation>();
    for (int panel = 0; panel < 4; ++panel) {
        SCOPED_TRACE(panel);
        station->tabGroup->SwitchTab(panel);
        Frames(30);
        ExpectButtonsFit(station->gameObject());
    }
}

TEST_F(LayoutTest, EveryRewardScreenFitsTheScreen) {
    for (const char* name :
         {"FormGetItem", "FormGetFlyBonus", "FormOfflineReward", "FormRepair", "FormRobberTips",
          "FormGetDecorate", "FormAdGoldx2", "FormAdTask", "FormTurnTable"}) {
        SCOPED_TRACE(name);
        // The empty parameter list means that these forms are measured without any reward data
        // passed in.
        Form* form = FormMgr::Ins().pushPopForm(name, {});
        ASSERT_NE(form, nullptr);
        Frames(30);
        ExpectButtonsFit(form->gameObject());
        // Popped before the next one opens, so the screens do not pile up.
        FormMgr::Ins().PopForm(name);
    }
}

// Both faces of the free-draw button (ready, and counting down with the advertisement's offer), and
// the new-car card over the garage screen.
TEST_F(LayoutTest, TheGarageScreenAndTheNewCarCardFitTheScreen) {
    auto* garage = FormMgr::Ins().OpenForm_Replace("FormGarage");
    ASSERT_NE(garage, nullptr);
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready);
        if (ready)
            data().ReachDrawCarFreeTime();
        else
            data().ChangeDrawCarFreeTime(true);
        Frames(2);
        ExpectButtonsFit(garage->gameObject());
    }
    // The loop ended with ready false, so this compares the two buttons while the free draw is
    // counting down.
    EXPECT_FALSE(Overlap(Rect(*garage->gameObject().Find("BtnFreeDraw")),
                         Rect(*garage->gameObject().Find("BtnDiamond"))));
    Form* card = FormMgr::Ins().pushPopForm("FormNewCar", {});
    ASSERT_NE(card, nullptr);
    Frames(30);
    ExpectButtonsFit(card->gameObject());
}

TEST_F(LayoutTest, TheSettingsTheParkListAndTheDialogFitTheScreen) {
    // The level is raised and the parks are checked before the park list opens, so the list sees
    // the result.
    data().SetAccountLvl(8);
    data().CheckParkUnlock();
    auto* setting = FormMgr::Ins().pushPopForm<FormSetting>();
    for (int panel : {FormSetting::kSigninPanel, FormSetting::kSettingPanel}) {
        SCOPED_TRACE(panel);
        setting->tabGroup->SwitchTab(panel);
        Frames(30);
        ExpectButtonsFit(setting->gameObject());
    }
    setting->CloseSelf();
    for (const char* name : {"FormSwitchPark", "FormMapUnlock", "FormDialog", "FormGM"}) {
        SCOPED_TRACE(name);
        // The three strings are a question and two answers for the dialog; the other forms simply
        // receive the same ones.
        Form* form =
            FormMgr::Ins().pushPopForm(name, {std::string("A question?"), std::string("One"), std::string("Two")});
        ASSERT_NE(form, nullptr);
        Frames(30);
        ExpectButtonsFit(form->gameObject());
        form->CloseSelf();
    }
}

}  // namespace
}  // namespace screenstest
