/*
 * Drives JSON object templates from text on disk to live objects and back out through copying. A
 * test writes a file through the fixture, loads it by a path without extension, instantiates the
 * prefab and then inspects the tree, the Widget properties and the shared log of lifecycle calls.
 * Bad files run through a table that pairs each one with the JSON path and message part its error
 * must carry. The colour tests at the end call the parsers directly and need no engine.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/TemplateError.h"
#include "engine/resources/TemplateParser.h"
#include "engine/scene/SceneManager.h"
#include "resources_fixture.h"

namespace enginetest {
namespace {

using engine::GameObject;

// References are paths relative to the object that holds the component: "RedDot" is a child,
// "RedDot/Dot" a grandchild and "" the object itself. RedDot has no "rect" of its own and starts
// inactive, which the first test relies on.
constexpr const char* kButton = R"({
  "name": "BtnGarage", "active": true,
  "rect": { "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [0.5, 0.5], "pos": [-120, 200], "size": [180, 180] },
  "components": [
    { "type": "Widget", "count": 3, "speed": 1.5, "flag": true, "sprite": "Sprite/Icon/icon_garage",
      "offset": [1, 2], "color": "#E5393580", "tags": ["GarageBtn", "Other"], "points": [[0, 0, 0], [1, 0, 2]],
      "target": "RedDot", "buddy": "RedDot", "stops": ["", "RedDot/Dot"], "label": "from the file" } ],
  "children": [
    { "name": "RedDot", "active": false,
      "components": [ { "type": "Widget", "color": [1, 0, 0] } ],
      "children": [ { "name": "Dot" } ] } ] })";

// GoogleTest builds a new fixture for each test, so registry, prefab store and log start afresh
// every time. AssetsFixture is a base, so it is ready before the engine member asks for Config().
class Templates : public ::testing::Test, public AssetsFixture {
protected:
    Templates() { RegisterTestTypes(engine.registry(), log); }
    // The file gets the .json ending but the store is asked without it. A file with an error
    // throws out of here, so this serves only texts that should load.
    std::shared_ptr<engine::Prefab> Load(const std::string& name, const std::string& text) {
        Write("Prefabs/" + name + ".json", text);
        return engine.resources().LoadPrefab("Prefabs/" + name);
    }

    // Declared before the engine and so destroyed after it: the log is still there while the
    // engine takes down objects whose components write to it.
    Log log;
    engine::Engine engine{Config()};
};

TEST_F(Templates, InstantiateBuildsAConfiguredTreeAndWakesItBeforeReturning) {
    auto prefab = Load("UI/BtnGarage", kButton);
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->name(), "BtnGarage");
    GameObject& canvas = GameObject::Create("Canvas", nullptr, true);
    GameObject& button = prefab->Instantiate(&canvas);
    EXPECT_EQ(log, (Log{"BtnGarage.Awake", "BtnGarage.OnEnable"})) << "the inactive child is not awoken";
    EXPECT_EQ(button.name(), "BtnGarage") << "no copy suffix";
    EXPECT_EQ(button.parent(), &canvas);

    const auto* rect = button.rectTransform();
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->anchorMin, glm::vec2(1, 0));
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(-120, 200));
    EXPECT_EQ(rect->sizeDelta, glm::vec2(180, 180));
    GameObject* redDot = button.Find("RedDot");
    ASSERT_TRUE(redDot);
    EXPECT_TRUE(redDot->rectTransform()) << "children of UI objects are UI objects";
    EXPECT_FALSE(redDot->activeSelf());

    const Widget& w = *button.GetComponent<Widget>();
    EXPECT_EQ(w.count, 3);
    EXPECT_FLOAT_EQ(w.speed, 1.5f);
    EXPECT_TRUE(w.flag);
    EXPECT_EQ(w.sprite, "Sprite/Icon/icon_garage");
    EXPECT_EQ(w.offset, glm::vec2(1, 2));
    // Two hex digits make one channel: E5 is 229, and 229 / 255 = 0.898. The fourth pair is alpha:
    // 80 is 128, and 128 / 255 = 0.502.
    EXPECT_NEAR(w.color.r, 0xE5 / 255.0f, 1e-6);
    EXPECT_NEAR(w.color.a, 0x80 / 255.0f, 1e-6);
    EXPECT_EQ(w.tags, (std::vector<std::string>{"GarageBtn", "Other"}));
    EXPECT_EQ(w.points.back(), glm::vec3(1, 0, 2));
    EXPECT_EQ(w.target, redDot);
    EXPECT_EQ(w.targetSeenInAwake, redDot) << "references are resolved before Awake";
    // The same path "RedDot" gives the object for `target` but its Widget for `buddy`: the kind of
    // the property decides what the path resolves to.
    EXPECT_EQ(w.buddy, redDot->GetComponent<Widget>());
    EXPECT_EQ(w.stops, (std::vector<GameObject*>{&button, redDot->Find("Dot")}));
    EXPECT_EQ(w.setThroughSetter, "from the file");
    // Three numbers are enough for a colour; alpha then becomes 1.
    EXPECT_EQ(redDot->GetComponent<Widget>()->color, glm::vec4(1, 0, 0, 1));
}

TEST_F(Templates, TheStoreHandsOutOnePrefabAndEachInstanceIsNew) {
    auto prefab =
        Load("TemplateItem/ReachGold", R"({"name": "ReachGold", "components": [{"type": "Widget"}]})");
    // Compares the shared pointers, so an equal prefab parsed a second time would not pass.
    EXPECT_EQ(engine.resources().LoadPrefab("Prefabs/TemplateItem/ReachGold"), prefab);
    GameObject& a = prefab->Instantiate();
    GameObject& b = prefab->Instantiate();
    EXPECT_NE(&a, &b);
    EXPECT_NE(a.GetComponent<Widget>(), b.GetComponent<Widget>());
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(a.scene(), &engine.scenes().activeScene());
}

// The active flag sits on the prefab, which the store shares, and is read at each Instantiate: a
// change affects later copies and leaves earlier ones alone.
TEST_F(Templates, AnInactiveTemplateMakesInactiveCopiesThatWakeWhenActivated) {
    auto prefab = Load("Pop", R"({"name": "Pop", "components": [{"type": "Widget"}]})");
    prefab->SetActive(false);
    GameObject& copy = prefab->Instantiate();
    EXPECT_FALSE(copy.activeSelf());
    // Awake is put off along with OnEnable, so an inactive copy leaves no trace in the log until
    // SetActive(true).
    EXPECT_TRUE(log.empty());
    copy.SetActive(true);
    EXPECT_EQ(log, (Log{"Pop.Awake", "Pop.OnEnable"}));
    prefab->SetActive(true);
    EXPECT_TRUE(prefab->Instantiate().activeSelf());
}

TEST_F(Templates, CopyingALiveObjectKeepsCurrentValuesAndPointsReferencesIntoTheCopy) {
    auto prefab = Load("UI/BtnGarage", kButton);
    GameObject& outside = GameObject::Create("Outside");
    GameObject& original = prefab->Instantiate();
    Widget& w = *original.GetComponent<Widget>();
    w.count = 99;  // changed since it was made: the copy has the new value
    w.buddy = nullptr;
    // This object lies outside the tree to be copied, so there is no counterpart in the copy to
    // point to.
    w.stops.push_back(&outside);
    original.SetName("Renamed");
    // Drops the calls made by the original, so that the next check sees those of the copy alone.
    log.clear();

    GameObject& copy = engine::Instantiate(original);
    EXPECT_EQ(log, (Log{"Renamed.Awake", "Renamed.OnEnable"}));
    EXPECT_EQ(copy.name(), "Renamed");
    const Widget& c = *copy.GetComponent<Widget>();
    EXPECT_NE(&c, &w);
    EXPECT_EQ(c.count, 99);
    EXPECT_EQ(c.sprite, "Sprite/Icon/icon_garage");
    EXPECT_EQ(c.target, copy.Find("RedDot")) << "a reference inside the copied tree points into the copy";
    EXPECT_EQ(c.buddy, nullptr);
    // One entry for each case: the copied root itself, an object deeper in the copied tree, and an
    // outside object whose pointer is kept unchanged.
    EXPECT_EQ(c.stops, (std::vector<GameObject*>{&copy, copy.Find("RedDot/Dot"), &outside}));
    EXPECT_EQ(c.setThroughSetter, "from the file") << "setter properties are set again from the file";
    EXPECT_EQ(copy.rectTransform()->anchoredPosition, glm::vec2(-120, 200));
    EXPECT_FALSE(copy.Find("RedDot")->activeSelf());
}

TEST_F(Templates, CopyingLeavesOutDestroyedChildrenAndUnregisteredComponents) {
    // Never given to the registry, so the copier does not know how to make one; it warns and goes
    // on.
    struct Unregistered : engine::Component {};
    engine::LogCapture capture;
    GameObject& original = GameObject::Create("Root");
    original.AddComponent<Unregistered>();
    // No frame runs between this and the copy, so the child must be left out without waiting for
    // one.
    engine::Destroy(GameObject::Create("Gone", &original));
    GameObject::Create("Kept", &original);
    // The original is also the parent of its copy. The copy must not take itself in as a child,
    // which the count of 1 below also shows.
    GameObject& copy = engine::Instantiate(original, &original);
    EXPECT_EQ(copy.childCount(), 1u);
    EXPECT_EQ(copy.GetChild(0)->name(), "Kept");
    EXPECT_TRUE(copy.components().empty());
    EXPECT_TRUE(capture.Contains("not registered"));
}

// One row of the table of files that must not load.
struct BadFile {
    // Becomes the end of the test's name, so it must be unique and hold only characters GoogleTest
    // allows there.
    const char* name;
    const char* json;
    // A JSON pointer to the faulty value, with array entries by index from 0. It is empty when the
    // text cannot be parsed at all.
    const char* jsonPath;
    // A part of the message, not the whole of it.
    const char* problem;
};

// Templates is already a Test, so only the parameter interface is added; TestWithParam would bring
// in a second Test base.
class BrokenTemplates : public Templates, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BrokenTemplates, AreLoadErrorsNamingTheFileAndTheJsonPath) {
    const BadFile& bad = GetParam();
    Write("Prefabs/Bad.json", bad.json);
    // Caught by hand because the checks need the exception's fields. If the load returns at all,
    // even with null, FAIL ends the test.
    try {
        engine.resources().LoadPrefab("Prefabs/Bad");
        FAIL() << "loaded " << bad.name;
    } catch (const engine::TemplateError& e) {
        EXPECT_EQ(e.file(), "Prefabs/Bad.json");
        EXPECT_EQ(e.jsonPath(), bad.jsonPath);
        EXPECT_NE(std::string(e.what()).find(bad.problem), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Prefabs/Bad.json"), std::string::npos) << e.what();
    }
}

// All of these fail at load, dangling references included, before anything is instantiated. The
// numbers sit just past a limit or far beyond it: 4294967296 is 2^32, one more than 32 bits hold,
// and 1e39 fits a double but not a float, whose largest value is about 3.4e38. Where a key is
// absent, as in MissingType, the path names the object that lacks it.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenTemplates,
    ::testing::Values(
        BadFile{"BrokenJson", R"({"name": )", "", "not valid JSON"},
        BadFile{"UnknownType", R"({"children": [{"components": [{"type": "Nope"}]}]})",
                "/children/0/components/0/type", "unknown component type \"Nope\""},
        BadFile{"UnknownProperty", R"({"components": [{"type": "Widget", "colr": "#FFFFFF"}]})",
                "/components/0/colr", "unknown property \"colr\" of component type \"Widget\""},
        BadFile{"MissingType", R"({"components": [{"count": 1}]})", "/components/0", "needs a \"type\""},
        BadFile{"WrongKind", R"({"components": [{"type": "Widget", "count": "three"}]})",
                "/components/0/count", "expected a whole number"},
        BadFile{"TooBig", R"({"components": [{"type": "Widget", "count": 4294967296}]})",
                "/components/0/count", "32 bits"},
        BadFile{"BadColour", R"({"components": [{"type": "Widget", "color": "#GG0000"}]})",
                "/components/0/color", "expected a colour"},
        BadFile{"ShortVector", R"({"components": [{"type": "Widget", "offset": [1]}]})",
                "/components/0/offset", "2 numbers"},
        BadFile{"MissingTarget", R"({"components": [{"type": "Widget", "target": "Top/Gold"}]})",
                "/components/0/target", "no object \"Top/Gold\""},
        BadFile{"TargetWithoutComponent",
                R"({"components": [{"type": "Widget", "buddy": "Child"}], "children": [{"name": "Child"}]})",
                "/components/0/buddy", "has no component"},
        BadFile{"BadArrayEntry", R"({"components": [{"type": "Widget", "stops": ["", "Nope"]}]})",
                "/components/0/stops/1", "no object \"Nope\""},
        BadFile{"UnknownKey", R"({"name": "X", "compnents": []})", "/compnents", "unknown key"},
        BadFile{"PositionOnAUiObject", R"({"rect": {}, "transform": {"pos": [1, 2, 3]}})", "/transform/pos",
                "unknown key"},
        BadFile{"PositionBeyondAFloat", R"({"transform": {"pos": [0, 1e39, 0]}})", "/transform/pos/1",
                "out of range"},
        BadFile{"FloatPropertyBeyondAFloat", R"({"components": [{"type": "Widget", "speed": 1e39}]})",
                "/components/0/speed", "out of range"},
        BadFile{"ColourBeyondAFloat", R"({"components": [{"type": "Widget", "color": [1, 1, -1e300]}]})",
                "/components/0/color/2", "out of range"}),
    [](const auto& info) { return std::string(info.param.name); });

// A chain of `depth` objects, each the only child of the one before.
std::string NestedObjects(int depth) {
    std::string text;
    // Starts at 1 because the innermost object is added separately: depth 3 opens two objects, and
    // "{}" is the third.
    for (int i = 1; i < depth; ++i)
        text += R"({"name": "L", "children": [)";
    // Has no name, so it gets the default "GameObject" that the depth test looks for.
    text += "{}";
    for (int i = 1; i < depth; ++i)
        text += "]}";
    return text;
}

TEST_F(Templates, ObjectsNestedTooDeeplyAreALoadErrorNotAStackOverflow) {
    auto deepest = Load("Deep100", NestedObjects(100));
    ASSERT_TRUE(deepest);
    GameObject& object = deepest->Instantiate();
    // Find starts below the root, so this first "L" is level 2. The loop adds 97 more for levels 3
    // to 99, and "GameObject" is level 100.
    std::string path = "L";
    for (int i = 2; i < 99; ++i)
        path += "/L";
    EXPECT_TRUE(object.Find(path + "/GameObject"));

    // 101 is the first depth refused. 100000 shows that the limit also holds for a depth at which
    // unchecked recursion could use up the stack.
    for (int depth : {101, 100000}) {
        Write("Prefabs/TooDeep.json", NestedObjects(depth));
        try {
            engine.resources().LoadPrefab("Prefabs/TooDeep");
            FAIL() << "loaded " << depth << " levels";
        } catch (const engine::TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find("more than 100 levels"), std::string::npos) << depth;
        }
    }
}

TEST_F(Templates, AComponentWhoseFactoryFailsIsLeftOutAndLogged) {
    struct Fragile : engine::Component {};
    // The return type is spelled out because a lambda that only throws would be deduced to return
    // void.
    engine.registry().Register<Fragile>(
        "Fragile", []() -> std::shared_ptr<Fragile> { throw std::runtime_error("no sound device"); });
    auto prefab = Load("Fragile", R"({"components": [{"type": "Fragile"}, {"type": "Widget"}]})");
    // Set up after the load, so the message it catches comes from Instantiate: loading does not
    // run the factory.
    engine::LogCapture capture;
    GameObject& object = prefab->Instantiate();
    // The Widget listed after the failing entry is still made.
    EXPECT_EQ(object.components().size(), 1u);
    EXPECT_TRUE(capture.Contains(
        "Prefabs/Fragile.json at /components/0: making a \"Fragile\" failed: no sound device"));
}

TEST_F(Templates, AFileWithAnErrorIsNotCachedAndAMissingOneIsTriedAgain) {
    // A missing file gives null, while a faulty one throws. Neither result is remembered, so each
    // rewrite under the same name is read anew.
    EXPECT_EQ(engine.resources().LoadPrefab("Prefabs/Later"), nullptr);
    Write("Prefabs/Later.json", R"({"components": [{"type": "Unknown"}]})");
    EXPECT_THROW(engine.resources().LoadPrefab("Prefabs/Later"), engine::TemplateError);
    Write("Prefabs/Later.json", R"({"name": "Later"})");
    auto prefab = engine.resources().LoadPrefab("Prefabs/Later");
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->name(), "Later");
}

TEST_F(Templates, TransformsTakeEulerDegreesOrQuaternions) {
    auto euler = Load("E", R"({"transform": {"pos": [1, 2, 3], "rot": [0, 90, 0], "scale": [2, 2, 2]}})");
    // Read as x, y, z, w this is a turn of 90 degrees about y, since sin 45 = cos 45 = 0.7071068.
    // It must match the three-number form, which is in degrees.
    auto quat = Load("Q", R"({"transform": {"rot": [0, 0.7071068, 0, 0.7071068]}})");
    GameObject& a = euler->Instantiate();
    GameObject& b = quat->Instantiate();
    EXPECT_EQ(a.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(a.transform().localScale(), glm::vec3(2));
    const glm::vec3 fa = a.transform().forward();
    const glm::vec3 fb = b.transform().forward();
    EXPECT_NEAR(fa.x, 1.0f, 1e-5f);
    EXPECT_NEAR(fb.x, 1.0f, 1e-5f);
    EXPECT_FALSE(a.rectTransform());
}

TEST(HexColour, ParsesSixOrEightDigits) {
    EXPECT_EQ(engine::ParseHexColour("#FF0000"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(engine::ParseHexColour("#00ff0000"), glm::vec4(0, 1, 0, 0));
    // In turn: no hash, four digits, seven digits, letters that are not hex, and nothing at all.
    for (const char* bad : {"FF0000", "#FF00", "#FF00000", "#XYZXYZ", ""})
        EXPECT_FALSE(engine::ParseHexColour(bad)) << bad;
}

// Numbers a float holds but a colour does not are taken as 0 or 1, and said so.
TEST(Colour, PartsOutsideZeroToOneAreClampedWithAWarning) {
    engine::LogCapture log;
    EXPECT_EQ(engine::ParseColour(nlohmann::json::parse("[-1e30, 1e30, 0.5, 1]")), glm::vec4(0, 1, 0.5f, 1));
    // Two parts were clamped, -1e30 to 0 and 1e30 to 1, yet the colour gets a single warning.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("outside 0 to 1"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(engine::ParseColour(nlohmann::json::parse("[0.25, 0, 1]")), glm::vec4(0.25f, 0, 1, 1));
    EXPECT_EQ(log.lines().size(), 1u) << "a colour in range is taken as it is";
}

}  // namespace
}  // namespace enginetest
