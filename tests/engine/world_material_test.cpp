/*
 * Checks who sees a change to a material: renderers start out sharing the loaded one, and the
 * first access through material() or materials() gives a renderer its own copy. The tests keep
 * hold of the shared pointers, write through one route and compare both sides. Tweens then drive
 * such a copy over stepped frames, and the last test parses material texts, wrong and right,
 * without an engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tween/MaterialTween.h"
#include "engine/tween/TweenService.h"
#include "engine/world/MeshRenderer.h"
#include "world_fixture.h"

namespace enginetest {
namespace {

using engine::Material;
using engine::MeshRenderer;

// The colour in Road.json; its three numbers leave alpha at 1. Quarters are exact in a float, so
// the tests can compare with EXPECT_EQ.
const glm::vec4 kGrey{0.25f, 0.25f, 0.25f, 1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

class Materials : public ::testing::Test, public WorldFixture {
protected:
    Materials() {
        Write("Materials/Road.json", R"({"color": [0.25, 0.25, 0.25]})");
        Write("Materials/Glass.json", R"({"color": "#FFFFFF80", "transparent": true})");
    }
    // `materials` is JSON text pasted in as it stands, so callers pass a whole array, "[]" for
    // none. The name also names the prefab file, so each renderer in a test gets its own.
    MeshRenderer& Renderer(const std::string& name, const std::string& materials) {
        return *Spawn(name, R"({"name": ")" + name + R"(", "components": [
            {"type": "MeshRenderer", "mesh": "Meshes/Road", "materials": )" + materials + "}]}")
                    .GetComponent<MeshRenderer>();
    }
};

TEST_F(Materials, WritingThroughMaterialChangesOnlyThatObject) {
    MeshRenderer& first = Renderer("A", R"(["Materials/Road"])");
    MeshRenderer& second = Renderer("B", R"(["Materials/Road"])");
    // Kept before the first write, because sharedMaterial() returns the renderer's own copy
    // afterwards.
    const std::shared_ptr<Material> shared = first.sharedMaterial();
    ASSERT_EQ(shared, second.sharedMaterial());

    first.material()->color = kRed;
    EXPECT_EQ(first.sharedMaterial()->color, kRed) << "the renderer now draws with its own copy";
    EXPECT_TRUE(first.ownsMaterial(0));
    EXPECT_EQ(shared->color, kGrey) << "the shared material is untouched";
    EXPECT_EQ(second.sharedMaterial()->color, kGrey);
    EXPECT_EQ(first.material(), first.sharedMaterial()) << "the copy is made once";
    EXPECT_EQ(first.material()->name, "Materials/Road");

    shared->color = glm::vec4(0, 1, 0, 1);
    EXPECT_EQ(second.sharedMaterial()->color, glm::vec4(0, 1, 0, 1)) << "writing the shared one reaches its users";
    EXPECT_EQ(first.sharedMaterial()->color, kRed) << "but not a renderer with its own copy";
    // Loading the path again gives the same object, with the green written above still in it,
    // rather than a fresh read of the file.
    EXPECT_EQ(Material::Load(engine.resources(), "Materials/Road"), shared);
}

TEST_F(Materials, EveryKindOfWriteCopiesOnlyTheSlotsThatHaveAMaterial) {
    MeshRenderer& renderer = Renderer("Two", R"(["Materials/Road", "", "Materials/Glass"])");
    // This list has to be taken before materials() is called, which replaces the filled slots with
    // copies.
    const auto shared = renderer.sharedMaterials();
    const auto& own = renderer.materials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_NE(own[0], shared[0]);
    EXPECT_EQ(own[1], nullptr) << "an empty slot keeps the mesh's own material";
    EXPECT_NE(own[2], shared[2]);
    EXPECT_TRUE(own[2]->transparent) << "a copy keeps every value";

    renderer.SetColour(kRed);
    EXPECT_EQ(own[0]->color, kRed) << "the colour target writes the first own copy";
    EXPECT_EQ(shared[0]->color, kGrey);

    MeshRenderer& bare = Renderer("Bare", "[]");
    EXPECT_EQ(bare.colour(), glm::vec4(1.0f));
    ASSERT_TRUE(bare.material()) << "a renderer without materials gets a white one";
    EXPECT_EQ(bare.material()->color, glm::vec4(1.0f));

    // The bare renderer owns the white material made above, so this also shows that an own copy
    // can be replaced by a shared one.
    bare.SetSharedMaterial(shared[0]);
    EXPECT_FALSE(bare.ownsMaterial(0)) << "assigning a shared material gives up the copy";
    EXPECT_EQ(bare.sharedMaterial(), shared[0]);
}

TEST_F(Materials, ColourAndAlphaTweensDriveAMaterial) {
    // The tweens work on the own copy, so the loaded Glass is not what changes. It starts white
    // with alpha 0x80, that is 128 / 255 or about 0.502.
    auto own = Renderer("Lamp", R"(["Materials/Glass"])").material();
    // Linear easing makes the half-way values plain averages: green (1 + 0) / 2 = 0.5 and alpha
    // (0.502 + 1) / 2 = 0.751.
    engine::TweenColour(engine.tweens(), own, kRed, 1.0f).SetEase(engine::Ease::Linear);
    Advance(0.5f);
    EXPECT_NEAR(own->color.g, 0.5f, 0.02f) << "half way";
    EXPECT_NEAR(own->color.a, (128.0f / 255.0f + 1.0f) / 2.0f, 0.02f);
    // 1.1 s in all, past the tween's end, where the colour must equal the target exactly.
    Advance(0.6f);
    EXPECT_EQ(own->color, kRed);

    engine::TweenAlpha(engine.tweens(), own, 0.0f, 0.3f);
    Advance(0.4f);
    EXPECT_EQ(own->color, glm::vec4(1, 0, 0, 0)) << "alpha only";

    auto temporary = std::make_shared<Material>();
    engine::TweenAlpha(engine.tweens(), temporary, 0.0f, 1.0f);
    temporary.reset();
    Advance(1.1f);  // a material nobody keeps any more: the tween runs out harmlessly
    // Zero also covers the two earlier tweens: finished ones must not stay in the service.
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST(MaterialFiles, WrongFilesSayWhatIsWrong) {
    // Each text is paired with a word its message must contain, mostly the key at fault. The first
    // is valid JSON but an array, so the message has to ask for an object.
    const std::pair<const char*, const char*> cases[] = {
        {"[1, 2]", "object"},
        {R"({"color": "red"})", "color"},
        {R"({"color": [1, 1]})", "color"},
        {R"({"lit": 1})", "lit"},
        {R"({"shininess": 2})", "shininess"},
    };
    for (const auto& [text, named] : cases) {
        try {
            Material::Parse(text, "Materials/Bad");
            ADD_FAILURE() << text << " was read";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << text << ": " << e.what();
        }
    }
    // The counterpart: a correct text with both flags set away from what the checks would find if
    // they were swapped.
    const Material m = Material::Parse(R"({"color": "#FF000080", "lit": false, "transparent": true})", "M");
    EXPECT_NEAR(m.alpha(), 128.0f / 255.0f, 1e-6f);
    EXPECT_FALSE(m.lit);
    EXPECT_TRUE(m.transparent);
}

}  // namespace
}  // namespace enginetest
