/*
 * Feeds scene and prefab text to a running engine and checks the components that come out: their
 * field values, the references between them, their copies and the errors for wrong input. A shared
 * fixture writes the material and clip files and registers a test component under the name the
 * text uses. Scene tests write their text to a file, load it by name and run one frame before
 * looking, because the scene is handed over through a callback. The remaining tests go through
 * prefabs or the render settings instead.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateError.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Animation.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "engine/world/Light.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/RenderSettings.h"
#include "engine/world/TextMesh.h"
#include "world_fixture.h"

namespace enginetest {
namespace {

using engine::GameObject;

// A game-side component holding lists of world components, as a park holds its renderers.
class Rig : public engine::Component {
public:
    // Non-owning pointers, filled from object paths in the text: the registry looks for a
    // component of the pointer's type on the object at each path and keeps the order of the list.
    std::vector<engine::MeshRenderer*> renderers;
    std::vector<engine::Light*> lights;
};

// Reference paths start at a root object, so "Park1_1/Road" is the object Road under the root
// Park1_1. The Rig names Road and Lamp before the text defines them, so its references can be
// resolved only once the objects exist.
constexpr const char* kScene = R"({"name": "Park1_1", "objects": [
  {"name": "Camera", "transform": {"pos": [0, 30, -25], "rot": [50, 0, 0]},
   "components": [{"type": "Camera", "fieldOfView": 35, "nearClipPlane": 0.5, "farClipPlane": 300,
                   "backgroundColor": "#87CEEB", "depth": 2}]},
  {"name": "Sun", "components": [{"type": "Light", "color": [1, 0.9, 0.8], "intensity": 1.25,
                                  "renderMode": "ForcePixel"}]},
  {"name": "Park1_1", "components": [{"type": "Rig", "renderers": ["Park1_1/Road", "Park1_1/Road/Lamp"], "lights": ["Sun"]}],
   "children": [
    {"name": "Road", "components": [{"type": "MeshRenderer", "mesh": "Meshes/Park1/Road_1",
                                     "materials": ["Materials/Road", ""]}],
     "children": [{"name": "Lamp", "components": [{"type": "MeshRenderer", "mesh": "Meshes/Lamp",
                                                   "materials": ["Materials/Road"]}]}]},
    {"name": "Label", "components": [{"type": "TextMesh", "text": "3/5", "fontSize": 48, "characterSize": 0.1,
                                      "color": "#FFEE00", "anchor": "MiddleCenter"}]},
    {"name": "Robber", "components": [
       {"type": "Animator", "defaultState": "Walk",
        "states": [{"name": "Walk", "clip": "Animations/Bob"}, {"name": "Attack", "clip": "Animations/Bob", "speed": 2}]},
       {"type": "Animation", "clips": ["Animations/Bob"], "clip": "Bob", "playAutomatically": false}]}]}]})";

class WorldScene : public ::testing::Test, public WorldFixture {
protected:
    // Registration has to come before a load that mentions "Rig", since the registry is what ties
    // that type name and its two list properties to the C++ members.
    WorldScene() {
        engine.registry()
            .Register<Rig>("Rig")
            .ComponentReferences("renderers", &Rig::renderers)
            .ComponentReferences("lights", &Rig::lights);
        // Eight hex digits carry alpha last: 0x80 is 128, so the material's alpha is 128/255,
        // about 0.502.
        Write("Materials/Road.json", R"({"color": "#40404080", "lit": false, "transparent": true})");
        // The path is Animations/Bob, but an Animation component looks the clip up by the last
        // part alone, "Bob".
        Write("Animations/Bob.json",
              R"({"loop": true, "curves": [{"property": "localPosition",
                  "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]}]})");
    }
    // Writes the text as the scene Park1_1, loads it and returns it after a single frame. The file
    // and the build list are set up first because the load goes by name.
    engine::Scene& Load(const std::string& text) {
        Write("Scenes/Park1_1.json", text);
        engine.scenes().SetBuildList({"Park1_1"});
        // Stays null until the callback runs. The callback captures this local by reference, so it
        // has to run inside the one frame below.
        engine::Scene* loaded = nullptr;
        engine.scenes().LoadScene("Park1_1", engine::LoadSceneMode::Single, [&](engine::Scene& s) { loaded = &s; });
        engine.Frame(kFrame);
        // An exception is used because gtest's fatal assertions need a function that returns void,
        // and there is no scene to return a reference to.
        if (!loaded)
            throw std::runtime_error("the scene did not load");
        return *loaded;
    }
};

TEST_F(WorldScene, EveryWorldComponentLoadsWithItsFields) {
    engine::Scene& scene = Load(kScene);

    const auto* camera = scene.Find("Camera")->GetComponent<engine::Camera>();
    // ASSERT ends the test here on a null pointer; an EXPECT would carry on and dereference it.
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 35);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.5f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 300);
    EXPECT_FLOAT_EQ(camera->depth, 2);
    // The last byte of #87CEEB is 0xEB, which is 235, hence 235/255 or about 0.922.
    EXPECT_NEAR(camera->backgroundColor.b, 235.0f / 255.0f, 1e-6f);
    // The scene text does not mention this property, so the check is on the component's default.
    EXPECT_FALSE(camera->orthographic);

    const auto* light = scene.Find("Sun")->GetComponent<engine::Light>();
    ASSERT_TRUE(light);
    // The text gives three numbers; the missing alpha becomes 1.
    EXPECT_EQ(light->color, glm::vec4(1, 0.9f, 0.8f, 1));
    EXPECT_FLOAT_EQ(light->intensity, 1.25f);
    EXPECT_EQ(light->renderMode, engine::LightRenderMode::ForcePixel);

    auto* road = scene.Find("Park1_1/Road")->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(road);
    EXPECT_EQ(road->mesh, "Meshes/Park1/Road_1");
    // The empty string still takes up a slot. Dropping it would shift later materials onto the
    // wrong part of the mesh.
    ASSERT_EQ(road->sharedMaterials().size(), 2u);
    // sharedMaterial() is the first slot, here the one loaded from Materials/Road.
    ASSERT_TRUE(road->sharedMaterial());
    EXPECT_EQ(road->sharedMaterial()->name, "Materials/Road");
    EXPECT_FALSE(road->sharedMaterial()->lit);
    EXPECT_TRUE(road->sharedMaterial()->transparent);
    EXPECT_NEAR(road->sharedMaterial()->alpha(), 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(road->sharedMaterials()[1], nullptr) << "an empty entry keeps the mesh file's own material";
    // Compares addresses: both renderers must point at one object, not at two with equal values.
    EXPECT_EQ(scene.Find("Park1_1/Road/Lamp")->GetComponent<engine::MeshRenderer>()->sharedMaterial(),
              road->sharedMaterial())
        << "one shared material per path";

    const auto* label = scene.Find("Park1_1/Label")->GetComponent<engine::TextMesh>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "3/5");
    EXPECT_EQ(label->fontSize, 48);
    EXPECT_EQ(label->anchor, engine::TextAnchor::MiddleCenter);
    // #FFEE00 has no alpha digits: 0xFF gives 1, 0xEE gives 238/255, 0x00 gives 0, and alpha is
    // filled in as 1.
    EXPECT_EQ(label->color, glm::vec4(1, 238.0f / 255.0f, 0, 1));

    GameObject* robber = scene.Find("Park1_1/Robber");
    const auto* animator = robber->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    EXPECT_EQ(animator->currentState(), "Walk") << "the default state plays once enabled";
    EXPECT_TRUE(animator->HasState("Attack"));
    // States keep the order of the text, so index 1 is Attack, the one with a speed of 2.
    EXPECT_FLOAT_EQ(animator->states()[1].speed, 2);
    const auto* animation = robber->GetComponent<engine::Animation>();
    ASSERT_TRUE(animation);
    EXPECT_TRUE(animation->GetClip("Bob"));
    EXPECT_FALSE(animation->isPlaying()) << "playAutomatically off";

    const Rig* rig = scene.Find("Park1_1")->GetComponent<Rig>();
    // The size is asserted first so that the indexing below stays in range.
    ASSERT_EQ(rig->renderers.size(), 2u);
    EXPECT_EQ(rig->renderers[0], road);
    EXPECT_EQ(rig->renderers[1], scene.Find("Park1_1/Road/Lamp")->GetComponent<engine::MeshRenderer>());
    // The vector holds non-const pointers while light was fetched as const, so the cast is there
    // just to make the types comparable; nothing is written through it.
    EXPECT_EQ(rig->lights, std::vector<engine::Light*>{const_cast<engine::Light*>(light)});
}

TEST_F(WorldScene, ACopyKeepsItsValuesAndItsComponentListsPointIntoTheCopy) {
    engine::Scene& scene = Load(kScene);
    GameObject* park = scene.Find("Park1_1");
    auto* label = park->Find("Label")->GetComponent<engine::TextMesh>();
    // The label is changed after loading, away from "3/5" and MiddleCenter, to prove that a copy
    // takes the live values and does not go back to the scene text.
    label->text = "5/5";
    label->anchor = engine::TextAnchor::LowerRight;

    GameObject& copy = engine::Instantiate(*park);
    const Rig* rig = copy.GetComponent<Rig>();
    ASSERT_EQ(rig->renderers.size(), 2u);
    // Looked up from the copy's own root. A list copied pointer by pointer would still lead to the
    // original's Road.
    EXPECT_EQ(rig->renderers[0], copy.Find("Road")->GetComponent<engine::MeshRenderer>());
    EXPECT_EQ(rig->renderers[1], copy.Find("Road/Lamp")->GetComponent<engine::MeshRenderer>());
    EXPECT_EQ(rig->lights[0], scene.Find("Sun")->GetComponent<engine::Light>())
        << "a reference outside the copied tree stays";
    const auto* copiedLabel = copy.Find("Label")->GetComponent<engine::TextMesh>();
    EXPECT_EQ(copiedLabel->text, "5/5");
    EXPECT_EQ(copiedLabel->anchor, engine::TextAnchor::LowerRight);
    // Copying a tree does not duplicate its materials; both roads keep the one loaded for the
    // path.
    EXPECT_EQ(copy.Find("Road")->GetComponent<engine::MeshRenderer>()->sharedMaterial(),
              park->Find("Road")->GetComponent<engine::MeshRenderer>()->sharedMaterial());

    // A renderer made in code, with a material of its own: its copy draws the same, and writes its own.
    GameObject& made = GameObject::Create("Made");
    auto& renderer = made.AddComponent<engine::MeshRenderer>();
    renderer.mesh = "Meshes/Box";
    renderer.SetSharedMaterial(engine::Material::Load("Materials/Road"));
    // material() gives this renderer a material of its own before the write, and sharedMaterial()
    // returns that one from then on.
    renderer.material()->color = glm::vec4(0, 1, 0, 1);
    auto& copied = *engine::Instantiate(made).GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(copied.mesh, "Meshes/Box");
    // Right after copying, both renderers still point at the same material; they part at the first
    // call to material() on the copy.
    EXPECT_EQ(copied.sharedMaterial(), renderer.sharedMaterial());
    // Blue goes into a new material for the copy, so the original must still read green below.
    copied.material()->color = glm::vec4(0, 0, 1, 1);
    EXPECT_EQ(renderer.sharedMaterial()->color, glm::vec4(0, 1, 0, 1)) << "the copy writes a copy of its own";
}

// One faulty component: a label for failure messages and the JSON that is spliced in as the
// object's first component.
struct BadFile {
    const char* what;
    const char* component;
};

// Every case must end in a TemplateError; another exception type is not caught here and fails the
// test.
TEST_F(WorldScene, WrongValuesAreLoadErrorsThatNameTheProperty) {
    // Two cases are less obvious: the anchor is a number where a name is expected, and 1e39 fits a
    // double but exceeds the largest float, about 3.4e38.
    const BadFile cases[] = {
        {"an unknown render mode", R"({"type": "Light", "renderMode": "Bright"})"},
        {"an unknown anchor", R"({"type": "TextMesh", "anchor": 4})"},
        {"a state without a name", R"({"type": "Animator", "states": [{"clip": "Animations/Bob"}]})"},
        {"a state speed beyond a float", R"({"type": "Animator", "states": [{"name": "Walk", "speed": 1e39}]})"},
        {"a list entry without the component", R"({"type": "Rig", "lights": ["Other"]})"},
    };
    for (const auto& bad : cases) {
        // The child Other exists but has no components, so the Rig case fails for want of a Light
        // and not for want of an object.
        const std::string text = std::string(R"({"name": "Thing", "components": [)") + bad.component +
                                 R"(], "children": [{"name": "Other"}]})";
        Write("Prefabs/Bad.json", text);
        try {
            // The cases reuse one prefab path, so a new engine is made for each and no prefab
            // loaded earlier can be returned. Its registry is new too, which is why Rig is
            // registered again.
            engine::Engine fresh(Config());
            fresh.registry().Register<Rig>("Rig").ComponentReferences("lights", &Rig::lights);
            fresh.resources().LoadPrefab("Prefabs/Bad");
            ADD_FAILURE() << bad.what << " loaded";
        } catch (const engine::TemplateError& e) {
            // Index 0 is the faulty component, and the trailing slash requires that the message
            // goes on to something inside it.
            EXPECT_NE(std::string(e.what()).find("components/0/"), std::string::npos) << bad.what << ": " << e.what();
        }
    }
}

TEST_F(WorldScene, AMissingMaterialIsLoggedAndLeavesTheSlotEmpty) {
    // The capture has to exist before the spawn, because the message is logged during loading.
    engine::LogCapture capture;
    GameObject& object = Spawn("Box", R"({"name": "Box", "components": [
        {"type": "MeshRenderer", "mesh": "Meshes/Box", "materials": ["Materials/Nowhere"]}]})");
    EXPECT_TRUE(capture.Contains("Materials/Nowhere"));
    // Unlike a wrong value, a missing material file does not stop the load: the object exists and
    // its slot is null.
    EXPECT_EQ(object.GetComponent<engine::MeshRenderer>()->sharedMaterial(), nullptr);
}

TEST_F(WorldScene, TheAmbientColourIsOnePerEngine) {
    // Written through Current() and read back through Of(engine), which shows that both reach the
    // same settings while this is the current engine.
    engine::RenderSettings::Current().ambientLight = glm::vec4(1, 0.5f, 0.25f, 1);
    EXPECT_EQ(engine::RenderSettings::Of(engine).ambientLight, glm::vec4(1, 0.5f, 0.25f, 1));
    // Creating a second engine makes Current() refer to that one, so the colour set above is no
    // longer seen.
    engine::Engine other(Config());
    EXPECT_NE(engine::RenderSettings::Current().ambientLight, glm::vec4(1, 0.5f, 0.25f, 1))
        << "another engine starts with its own";
}

}  // namespace
}  // namespace enginetest
