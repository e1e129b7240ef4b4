/*
 * Loads interface templates from JSON and checks that the components created from them carry the
 * written properties. Each test writes its template into a temporary assets folder, loads it
 * through the engine's resource store and, for good templates, instantiates it and reads the
 * components back. One large template covers many types at once, including components that refer
 * to each other and change each other's state. Bad templates have to fail while loading, before
 * anything is instantiated.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/resources/Prefab.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/TemplateError.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "support/TestPaths.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// Interface templates as the game's files write them: every toolkit type by name, with its
// properties, enumerations by name and references by path.
class UiTemplates : public ::testing::Test {
protected:
    engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.platform = std::make_shared<engine::HeadlessPlatform>();
        config.assetsDir = assets.path();
        config.dataDir = assets.path();
        return config;
    }
    // Each file under its own name: the store keeps what it loaded.
    std::shared_ptr<engine::Prefab> Load(const std::string& json) {
        const std::string name = "Panel" + std::to_string(++files);
        std::filesystem::create_directories(assets.path() / "Prefabs");
        // The stream is a temporary, so the file is complete and closed before LoadPrefab reads
        // it.
        std::ofstream(assets.path() / "Prefabs" / (name + ".json")) << json;
        return engine.resources().LoadPrefab("Prefabs/" + name);
    }
    int files = 0;

    testsupport::TempDir assets;
    // Config reads the path of the assets folder, so the folder must stay declared above the
    // engine: members are initialized in order of declaration.
    engine::Engine engine{Config()};
};

TEST_F(UiTemplates, EveryToolkitTypeLoadsWithItsProperties) {
    // Several components share their targets, which shapes the checks below. The toggle and the
    // slider both refer to the image on "Fill", and the drop-down writes its caption into the
    // label on "Text". Paths such as "List/Content/Cell" start below the root object, and some
    // point to objects written further down or inside the component's own children.
    auto prefab = Load(R"({ "name": "Root", "rect": {},
      "components": [ { "type": "Canvas", "sortingOrder": 3, "matchWidthOrHeight": 1 } ],
      "children": [
        { "name": "Bar", "rect": { "size": [400, 40] },
          "components": [ { "type": "Image", "color": "#336699", "imageType": "Filled" } ] },
        { "name": "Fill", "rect": {}, "components": [
            { "type": "Image", "imageType": "Filled", "fillMethod": "Radial180", "fillOrigin": 2, "fillAmount": 0.25,
              "fillClockwise": false, "gray": true, "raycastTarget": false,
              "materialParameters": { "glow": [1, 0.5, 0, 1], "speed": 2 } } ] },
        { "name": "Text", "rect": {}, "components": [
            { "type": "Label", "text": "<color=#FF0000>Go</color>", "fontSize": 48, "alignment": "MiddleCenter",
              "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow", "lineSpacing": 1.2,
              "bestFit": true, "bestFitRange": [12, 30] } ] },
        { "name": "Buy", "rect": {}, "components": [
            { "type": "Image" },
            { "type": "Button", "onClick": "FormShop.OnClickBuy", "onClickArg": 2, "interactable": false } ] },
        { "name": "Check", "rect": {}, "components": [ { "type": "Toggle", "isOn": false, "graphic": "Fill" } ] },
        { "name": "Slider", "rect": {}, "components": [
            { "type": "Slider", "maxValue": 0, "value": 3, "fillRect": "Fill", "direction": "BottomToTop" } ] },
        { "name": "Choice", "rect": {}, "components": [
            { "type": "Dropdown", "options": ["a", "b"], "value": 1, "captionText": "Text" } ] },
        { "name": "List", "rect": {}, "components": [
            { "type": "ScrollRect", "content": "List/Content", "horizontal": true, "vertical": false,
              "movementType": "Clamped" },
            { "type": "RecyclingList", "cellTemplate": "List/Content/Cell", "spacing": 8, "paddingHead": 4 },
            { "type": "RectMask" } ],
          "children": [ { "name": "Content", "rect": {},
                          "components": [ { "type": "GridLayoutGroup", "cellSize": [80, 90], "startCorner": "LowerRight",
                                            "constraint": "FixedRowCount", "constraintCount": 2,
                                            "childAlignment": "UpperCenter" } ],
                          "children": [ { "name": "Cell", "rect": {},
                                          "components": [ { "type": "RecyclingCell" } ] } ] } ] } ] })");
    engine::GameObject& root = prefab->Instantiate();
    EXPECT_EQ(root.GetComponent<engine::Canvas>()->sortingOrder, 3);
    const auto* fill = root.Find("Fill")->GetComponent<engine::Image>();
    EXPECT_EQ(fill->fillMethod(), engine::FillMethod::Radial180);
    EXPECT_EQ(fill->fillOrigin(), 2);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
    EXPECT_FALSE(fill->fillClockwise());
    EXPECT_TRUE(fill->gray());
    EXPECT_FALSE(fill->raycastTarget);
    EXPECT_EQ(fill->materialParameters().at("glow"), glm::vec4(1, 0.5f, 0, 1));
    // A single number fills the first component and leaves the others at zero, while a list of
    // four maps straight onto the vector.
    EXPECT_EQ(fill->materialParameters().at("speed"), glm::vec4(2, 0, 0, 0));
    // 0x33 is 51, and 51 / 255 = 0.2; in the same way 0x66 gives 0.4 and 0x99 gives 0.6. Alpha is
    // 1 when the colour has no fourth pair of digits.
    EXPECT_EQ(root.Find("Bar")->GetComponent<engine::Image>()->color, glm::vec4(0.2f, 0.4f, 0.6f, 1));

    auto* text = root.Find("Text")->GetComponent<engine::Label>();
    // The template gave this label the text "Go", but the drop-down's value 1 picks its second
    // option and overwrites it. The other label properties must survive that.
    EXPECT_EQ(text->plainText(), "b");  // the drop-down's caption shows its value
    EXPECT_EQ(text->fontSize(), 48);
    EXPECT_EQ(text->alignment(), engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(text->horizontalOverflow(), engine::HorizontalWrapMode::Overflow);
    EXPECT_TRUE(text->bestFit());
    EXPECT_EQ(text->bestFitMaxSize(), 30);

    auto* buy = root.Find("Buy")->GetComponent<engine::Button>();
    EXPECT_EQ(buy->onClick, "FormShop.OnClickBuy");
    // The argument is held in a variant, and std::get throws if the number was stored as another
    // type than int32_t.
    EXPECT_EQ(std::get<int32_t>(buy->onClickArgument), 2);
    EXPECT_FALSE(buy->interactable());

    auto* toggle = root.Find("Check")->GetComponent<engine::Toggle>();
    EXPECT_FALSE(toggle->isOn());
    // The toggle starts switched off, so it disables the image it refers to. The image component
    // is what gets disabled; the checks on its properties above still hold.
    EXPECT_FALSE(fill->enabled());
    auto* slider = root.Find("Slider")->GetComponent<engine::Slider>();
    // The template asks for 3 with a maximum of 0, so the value is clamped to the maximum.
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(slider->fillRect, root.Find("Fill")->rectTransform());
    EXPECT_EQ(slider->direction, engine::Slider::Direction::BottomToTop);
    EXPECT_EQ(root.Find("Choice")->GetComponent<engine::Dropdown>()->value(), 1);

    auto* scroll = root.Find("List")->GetComponent<engine::ScrollRect>();
    EXPECT_EQ(scroll->content, root.Find("List/Content")->rectTransform());
    EXPECT_TRUE(scroll->horizontal);
    EXPECT_EQ(scroll->movementType, engine::ScrollRect::MovementType::Clamped);
    auto* list = root.Find("List")->GetComponent<engine::RecyclingList>();
    EXPECT_EQ(list->cellTemplate, root.Find("List/Content/Cell"));
    EXPECT_FLOAT_EQ(list->spacing(), 8.0f);
    auto* grid = root.Find("List/Content")->GetComponent<engine::GridLayoutGroup>();
    EXPECT_EQ(grid->startCorner, engine::GridLayoutGroup::Corner::LowerRight);
    EXPECT_EQ(grid->constraint, engine::GridLayoutGroup::Constraint::FixedRowCount);
    EXPECT_EQ(grid->childAlignment, engine::TextAnchor::UpperCenter);
}

// A drop-down whose options are filled in by code later starts with an empty caption.
TEST_F(UiTemplates, ADropdownWithACaptionButNoOptionsShowsNothing) {
    auto prefab = Load(R"({ "name": "Choice", "rect": {}, "components": [ { "type": "Dropdown", "captionText": "Text" } ],
      "children": [ { "name": "Text", "rect": {}, "components": [ { "type": "Label", "text": "placeholder" } ] } ] })");
    engine::GameObject& root = prefab->Instantiate();
    // With no options there is no valid index, which -1 stands for. The label's placeholder text
    // must be cleared as well and not left standing until options arrive.
    EXPECT_EQ(root.GetComponent<engine::Dropdown>()->value(), -1);
    EXPECT_EQ(root.Find("Text")->GetComponent<engine::Label>()->text(), "");
}

TEST_F(UiTemplates, AnUnknownNameOrABadValueIsALoadErrorThatNamesTheFile) {
    // The cases cover enumeration names that do not exist ("Stretched", "Middle", "Up"), values of
    // the wrong kind or length, a best-fit range whose minimum of 30 exceeds its maximum of 10,
    // and a number too large for a float. An empty list is no valid material parameter either.
    const char* cases[] = {
        R"({ "name": "R", "rect": {}, "components": [ { "type": "Image", "imageType": "Stretched" } ] })",
        R"({ "name": "R", "rect": {}, "components": [ { "type": "Label", "alignment": "Middle" } ] })",
        R"({ "name": "R", "rect": {}, "components": [ { "type": "Button", "onClickArg": [1] } ] })",
        R"({ "name": "R", "rect": {}, "components": [ { "type": "Label", "bestFitRange": [1] } ] })",
        R"({ "name": "R", "rect": {}, "components": [ { "type": "Label", "bestFitRange": [30, 10] } ] })",
        R"({ "name": "R", "rect": {}, "components": [ { "type": "Slider", "direction": "Up" } ] })",
        R"({ "name": "R", "rect": {}, "components": [ { "type": "Image", "materialParameters": { "a": "x" } } ] })",
        R"({ "name": "R", "rect": {}, "components": [ { "type": "Image", "materialParameters": { "a": [1, 1e39] } } ] })",
        R"({ "name": "R", "rect": {}, "components": [ { "type": "Image", "materialParameters": { "a": [] } } ] })",
    };
    for (const char* json : cases) {
        try {
            // Loading alone has to throw. If it returns, the next line records a failure with the
            // template's text, and the loop goes on to the remaining cases.
            Load(json);
            ADD_FAILURE() << json;
        } catch (const engine::TemplateError& error) {
            // Load names its files "Panel1", "Panel2" and so on. The word appears in none of the
            // templates above, so finding it shows that the message names the file.
            EXPECT_NE(std::string(error.what()).find("Panel"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace uitest
