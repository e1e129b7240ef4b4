/*
 * Checks that a camera's conversions between world, viewport and screen agree with each other,
 * with its matrices and with its rays. The parameterized tests run once for each camera in the
 * table, perspective and orthographic, and build their points from the camera's own axes, so the
 * expected depth is known whatever the pose. A final test uses an unturned camera at the origin,
 * where the expected corners can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "core_probe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/world/Camera.h"
#include "support/TestNames.h"

namespace enginetest {
namespace {

using engine::Camera;
using engine::GameObject;

// Failures are reported at these lines, not at the caller's, so `what` has to tell which check
// failed.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance,
                const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

struct CameraCase {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;
    bool orthographic;
    float fieldOfView;  // or orthographic size
    glm::ivec2 screen;
};

const CameraCase kCameras[] = {
    {"straight ahead", {0, 0, 0}, {0, 0, 0}, false, 60, {1080, 1920}},
    {"park view from above", {0, 28, -22}, {50, 10, 0}, false, 35, {540, 960}},
    {"wide landscape screen", {3, 5, 7}, {-20, 200, 15}, false, 90, {2560, 1080}},
    {"interface camera", {0, 0, -100}, {0, 0, 0}, true, 960, {1080, 1920}},
    {"turned orthographic", {4, 9, 1}, {30, 45, 0}, true, 12, {720, 1280}},
};

class CameraProjection : public ::testing::TestWithParam<CameraCase> {
protected:
    // The engine comes first because GameObject::Create is given none to work in. The window is
    // sized through the platform pointer that the engine's config shares.
    CameraProjection() {
        engine::EngineConfig config = TestConfig();
        config.platform = platform;
        engine_ = std::make_unique<engine::Engine>(config);
        platform->window().SetSize(GetParam().screen);
        GameObject& object = GameObject::Create("Cam");
        object.transform().SetPosition(GetParam().position);
        object.transform().SetLocalEulerAngles(GetParam().euler);
        camera = &object.AddComponent<Camera>();
        // Must be set before the next line, which picks the field to fill by this flag: 960 goes
        // to orthographicSize for the interface camera, 35 to fieldOfView for the park view.
        camera->orthographic = GetParam().orthographic;
        (camera->orthographic ? camera->orthographicSize : camera->fieldOfView) = GetParam().fieldOfView;
        // Far beyond the deepest test point, 40 units ahead, so the depth range check does not
        // depend on the default far plane.
        camera->farClipPlane = 5000.0f;
    }

    // Declared before the engine, so it is built first and destroyed last.
    std::shared_ptr<engine::HeadlessPlatform> platform = std::make_shared<engine::HeadlessPlatform>();
    std::unique_ptr<engine::Engine> engine_;
    Camera* camera = nullptr;
};

TEST_P(CameraProjection, WorldToScreenAndBackReturnsThePoint) {
    const engine::Transform& t = camera->transform();
    // Offsets along the camera's right, up and forward axes; z is therefore the depth the screen
    // point must report.
    for (const glm::vec3 offset : {glm::vec3(0, 0, 10), glm::vec3(-3, 2, 25), glm::vec3(6, -4, 3.5f)}) {
        const glm::vec3 world =
            t.position() + t.right() * offset.x + t.up() * offset.y + t.forward() * offset.z;
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.z, offset.z, 1e-3f) << "z is the distance in front of the camera";
        ExpectNear(camera->ScreenToWorldPoint(screen), world, 2e-3f, "screen round trip");
        const glm::vec3 viewport = camera->WorldToViewportPoint(world);
        ExpectNear(camera->ViewportToWorldPoint(viewport), world, 2e-3f, "viewport round trip");
        const glm::vec2 size(GetParam().screen);
        // A viewport point runs from 0 to 1 across the window, so multiplying by the window size
        // must give the same pixel.
        EXPECT_NEAR(screen.x, viewport.x * size.x, 0.05f);
        EXPECT_NEAR(screen.y, viewport.y * size.y, 0.05f);
    }
}

TEST_P(CameraProjection, ShaderMatricesPutPointsWhereTheConversionsDo) {
    const glm::vec2 size(GetParam().screen);
    // Applied from right to left: world to camera space, then to clip space. The aspect is width
    // over height.
    const glm::mat4 clip = camera->projectionMatrix(size.x / size.y) * camera->viewMatrix();
    const engine::Transform& t = camera->transform();
    const glm::vec3 world = t.position() + t.right() * 2.0f + t.up() * -1.0f + t.forward() * 30.0f;
    const glm::vec4 c = clip * glm::vec4(world, 1.0f);
    // Dividing by w brings in the perspective; under an orthographic projection w stays 1. The
    // result runs from -1 to 1, so (x + 1) / 2 turns it into viewport terms: the centre 0 becomes
    // 0.5.
    const glm::vec3 ndc = glm::vec3(c) / c.w;
    const glm::vec3 viewport = camera->WorldToViewportPoint(world);
    EXPECT_NEAR((ndc.x + 1) / 2, viewport.x, 1e-4f);
    EXPECT_NEAR((ndc.y + 1) / 2, viewport.y, 1e-4f);
    EXPECT_GT(ndc.z, -1.0f) << "inside the depth range";
    EXPECT_LT(ndc.z, 1.0f);
}

TEST_P(CameraProjection, ARayThroughAScreenPointPassesThroughTheWorldPointThere) {
    const engine::Transform& t = camera->transform();
    const glm::vec3 world = t.position() + t.right() * 1.5f + t.up() * 2.5f + t.forward() * 40.0f;
    // The cut to two components drops the depth: the ray knows only the pixel and must find the
    // point from that.
    const engine::Ray ray = camera->ScreenPointToRay(glm::vec2(camera->WorldToScreenPoint(world)));
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // Measured along the forward axis, since a ray away from the centre starts further from the
    // eye than the near distance.
    EXPECT_NEAR(glm::dot(ray.origin - t.position(), t.forward()), camera->nearClipPlane, 1e-3f)
        << "the ray starts on the near plane";
    // With a direction of length 1 the dot product is the distance along the ray to the spot
    // nearest the point. A ray that missed would give a spot away from the point.
    const float along = glm::dot(world - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), world, 5e-3f, "the ray meets the point");
}

TEST_P(CameraProjection, RightUpAndAheadLandWhereThePlayerSeesThem) {
    const engine::Transform& t = camera->transform();
    const glm::vec3 ahead = t.position() + t.forward() * 20.0f;
    ExpectNear(camera->WorldToViewportPoint(ahead), {0.5f, 0.5f, 20.0f}, 1e-4f, "the centre");
    // Only the side is checked, which holds for any field of view and catches a mirrored axis that
    // a round trip would hide.
    EXPECT_GT(camera->WorldToViewportPoint(ahead + t.right()).x, 0.5f)
        << "the camera's right is the screen's right";
    EXPECT_GT(camera->WorldToViewportPoint(ahead + t.up()).y, 0.5f) << "its up is the screen's up";
}

// Test names may hold only letters, digits and underscores, so the spaced case names go through
// TestNameOf.
INSTANTIATE_TEST_SUITE_P(Cameras, CameraProjection, ::testing::ValuesIn(kCameras),
                         [](const auto& info) { return TestNameOf(info.param.name); });

TEST(CameraViewport, TheViewportEdgesMatchTheFieldOfViewAndTheScreenShape) {
    auto platform = std::make_shared<engine::HeadlessPlatform>();
    engine::EngineConfig config = TestConfig();
    config.platform = platform;
    engine::Engine engine(config);
    platform->window().SetSize({1000, 2000});
    Camera& camera = GameObject::Create("Cam").AddComponent<Camera>();
    camera.fieldOfView = 90.0f;  // at distance 10 the view is 20 high and 10 wide
    // Half the height is 10 * tan(45°) = 10, and the 1000 by 2000 window makes half the width 10 *
    // 0.5 = 5.
    ExpectNear(camera.ViewportToWorldPoint({1, 1, 10}), {5, 10, 10}, 1e-4f, "upper right");
    ExpectNear(camera.ViewportToWorldPoint({0, 0, 10}), {-5, -10, 10}, 1e-4f, "lower left");
    ExpectNear(camera.WorldToScreenPoint({5, 10, 10}), {1000, 2000, 10}, 1e-2f, "upper right pixel");

    // The same camera switches kind and window size, so the conversions must follow the current
    // values. The size is half the height: 960 up and 960 * 1080 / 1920 = 540 across.
    camera.orthographic = true;
    camera.orthographicSize = 960.0f;
    platform->window().SetSize({1080, 1920});
    ExpectNear(camera.ScreenToWorldPoint({1080, 1920, 0}), {540, 960, 0}, 1e-3f, "one unit a pixel");
    ExpectNear(camera.WorldToScreenPoint({0, 0, 50}), {540, 960, 50}, 1e-3f, "depth does not move it");
}

}  // namespace
}  // namespace enginetest
