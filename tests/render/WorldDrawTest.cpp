#include "SceneFixture.h"
#include "engine/core/Log.h"
#include "engine/render/MeshCache.h"
#include "engine/world/Camera.h"
#include "engine/world/Light.h"
#include "engine/world/Material.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/RenderSettings.h"
#include "engine/world/TextMesh.h"

namespace {

using namespace rendertest;

TEST_F(SceneDrawTest, MeshesShowThroughTheCameraInTheirMaterialsColour) {
    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    // In front of the triangles' faces (their normals point to +z), looking back at them.
    cameraObject.transform().SetPosition({0.3f, 0.6f, 4.0f});
    cameraObject.transform().LookAt({0.3f, 0.6f, 0.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.backgroundColor = {0.0f, 0.0f, 0.4f, 1.0f};
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.transform().LookAt({0, 0, 1});  // shines along +z, onto the triangle's back
    sun.AddComponent<engine::Light>().color = {1, 1, 1, 1};

    engine::GameObject& flat = engine::GameObject::Create("Flat");
    auto& flatMesh = flat.AddComponent<engine::MeshRenderer>();
    flatMesh.mesh = "Meshes/triangle";
    flatMesh.material()->color = {1.0f, 0.8f, 0.0f, 1.0f};
    flatMesh.material()->lit = false;
    engine::GameObject& shaded = engine::GameObject::Create("Shaded");
    shaded.transform().SetPosition({-1.0f, 0.0f, 0.0f});
    auto& shadedMesh = shaded.AddComponent<engine::MeshRenderer>();
    shadedMesh.mesh = "Meshes/triangle";
    shadedMesh.material()->color = {1.0f, 1.0f, 1.0f, 1.0f};
    // Turned away from the camera: only its back faces the camera, and back faces are not drawn.
    engine::GameObject& away = engine::GameObject::Create("Away");
    away.transform().SetPosition({0.0f, -2.0f, 0.0f});
    away.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    away.AddComponent<engine::MeshRenderer>().mesh = "Meshes/triangle";
    engine::RenderSettings::Of(*engine_).ambientLight = {0.25f, 0.25f, 0.25f, 1.0f};

    const RgbaImage frame = Draw();
    const glm::vec3 centroid(1.0f / 3.0f, 2.0f / 3.0f, 0.0f);
    const glm::vec2 flatAt(camera.WorldToScreenPoint(centroid));
    const glm::vec2 shadedAt(camera.WorldToScreenPoint(centroid + glm::vec3(-1.0f, 0, 0)));
    EXPECT_TRUE(Near(Pixel(frame, flatAt), {255, 204, 0})) << Str(Pixel(frame, flatAt));
    // The light falls on the side facing away from the normal (+z), so only the ambient lights it.
    EXPECT_TRUE(Near(Pixel(frame, shadedAt), {64, 64, 64})) << Str(Pixel(frame, shadedAt));
    EXPECT_TRUE(Near(Pixel(frame, {5, 5}), {0, 0, 102}));
    const glm::vec2 awayAt(camera.WorldToScreenPoint(away.transform().TransformPoint(centroid)));
    EXPECT_TRUE(Near(Pixel(frame, awayAt), {0, 0, 102})) << "a back face: " << Str(Pixel(frame, awayAt));
    EXPECT_EQ(platform_->renderer().lastFrame().worldDrawCalls, 3) << "two own materials and the file's: one draw each";

    sun.transform().LookAt({0, 0, -1});  // now onto the normal's side: ambient + full light, capped
    const RgbaImage lit = Draw();
    EXPECT_TRUE(Near(Pixel(lit, shadedAt), {255, 255, 255})) << Str(Pixel(lit, shadedAt));
    EXPECT_TRUE(platform_->renderer().missingAssets().empty());
    EXPECT_EQ(platform_->renderer().lastFrame().glErrors, 0);
}

// The lowest camera clears the screen; each higher one draws over it, as the garage over the park.
TEST_F(SceneDrawTest, CamerasDrawInRisingDepth) {
    auto cameraAt = [](const char* name, float x, float depth, glm::vec4 background) -> engine::Camera& {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().SetPosition({x + 0.3f, 0.6f, 4.0f});
        object.transform().LookAt({x + 0.3f, 0.6f, 0.0f});
        auto& camera = object.AddComponent<engine::Camera>();
        camera.depth = depth;
        camera.backgroundColor = background;
        return camera;
    };
    auto triangleAt = [](const char* name, float x, glm::vec4 colour) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().SetPosition({x, 0.0f, 0.0f});
        auto& mesh = object.AddComponent<engine::MeshRenderer>();
        mesh.mesh = "Meshes/triangle";
        mesh.material()->color = colour;
        mesh.material()->lit = false;
    };
    // Made first, drawn last: it sees only the green triangle, far from the yellow one.
    cameraAt("Over", 100.0f, 1.0f, {0.4f, 0.0f, 0.0f, 1.0f});
    engine::Camera& under = cameraAt("Under", 0.0f, -1.0f, {0.0f, 0.0f, 0.4f, 1.0f});
    triangleAt("Yellow", 0.0f, {1.0f, 0.8f, 0.0f, 1.0f});
    triangleAt("Green", 100.0f, {0.0f, 1.0f, 0.0f, 1.0f});

    const RgbaImage frame = Draw();
    const glm::vec2 centroid(under.WorldToScreenPoint({1.0f / 3.0f, 2.0f / 3.0f, 0.0f}));
    EXPECT_TRUE(Near(Pixel(frame, centroid), {0, 255, 0})) << Str(Pixel(frame, centroid));
    EXPECT_TRUE(Near(Pixel(frame, {5, 5}), {0, 0, 102})) << Str(Pixel(frame, {5, 5}));
}

TEST_F(SceneDrawTest, WorldLabelsFaceTheCameraAtTheirObjectsPosition) {
    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.backgroundColor = {0, 0, 0, 1};
    engine::GameObject& labelObject = engine::GameObject::Create("Count");
    labelObject.transform().SetPosition({2, 1, 0});
    auto& text = labelObject.AddComponent<engine::TextMesh>();
    text.text = "3/5";
    text.fontSize = 40;
    text.characterSize = 0.1f;  // 0.4 units tall
    text.anchor = engine::TextAnchor::MiddleCenter;

    const RgbaImage frame = Draw();
    const glm::vec2 at(camera.WorldToScreenPoint(labelObject.transform().position()));
    const float unit = glm::length(glm::vec2(camera.WorldToScreenPoint({2, 1.4f, 0})) - at);
    // White glyph pixels inside a box round the label's place, none far from it.
    int inside = 0, outside = 0;
    for (int y = 0; y < frame.height; y += 2)
        for (int x = 0; x < frame.width; x += 2) {
            const glm::vec2 p(x, y);
            const bool lit = Pixel(frame, p).r > 128;
            const glm::vec2 d = glm::abs(p - at);
            if (d.x < 1.5f * unit && d.y < 0.8f * unit)
                inside += lit;
            else
                outside += lit;
        }
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
}

// Each primitive is on the GPU once: an object with the file's materials needs the merged opaque
// primitives and the transparent ones; one with its own materials adds the opaque ones apart.
// A file that cannot be read for the second use is reported once and drawn the way it was.
TEST_F(SceneDrawTest, AMeshHoldsOnTheGpuWhatItsUsesNeedOnce) {
    using engine::render::MeshUse;
    auto& meshes = platform_->renderer().meshes();
    const auto file = TriangleFile().Write(assets_.path() / "Meshes" / "two.glb");  // blended, then opaque
    const engine::render::GpuMesh* own = meshes.Get(file, MeshUse::OwnMaterials);
    ASSERT_TRUE(own);
    ASSERT_EQ(own->primitives.size(), 2u);
    EXPECT_EQ(own->mergedOpaque.size(), 1u);
    const GLuint transparent = own->primitives[0].vao;
    EXPECT_NE(transparent, 0u);
    EXPECT_EQ(own->primitives[1].vao, 0u) << "the opaque one is in the merged buffer only";

    const engine::render::GpuMesh* both = meshes.Get(file, MeshUse::PerPrimitive);
    EXPECT_EQ(both, own);
    EXPECT_EQ(both->primitives[0].vao, transparent) << "not uploaded again";
    EXPECT_NE(both->primitives[1].vao, 0u);
    EXPECT_EQ(both->mergedOpaque.size(), 1u);

    const auto gone = TriangleFile().Write(assets_.path() / "Meshes" / "gone.glb");
    ASSERT_TRUE(meshes.Get(gone, MeshUse::OwnMaterials));
    std::filesystem::remove(gone);
    engine::LogCapture log;
    for (int i = 0; i < 2; ++i) {
        const engine::render::GpuMesh* mesh = meshes.Get(gone, MeshUse::PerPrimitive);
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->primitives[1].vao, 0u);
        EXPECT_EQ(mesh->mergedOpaque.size(), 1u);
    }
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(meshes.missing().count(gone.string()));
}

}  // namespace
