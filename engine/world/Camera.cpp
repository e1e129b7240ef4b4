/*
 * Builds the camera's matrices and converts points between world, viewport and screen. Viewport
 * coordinates are the middle step: screen conversions scale by the pixel size and leave the rest
 * to the viewport ones, and rays are made from two viewport points. HalfExtent supplies the view's
 * size to these conversions and to the orthographic matrix, which keeps them in agreement.
 */
#include "engine/world/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

// The camera's own axes (+z forward) to OpenGL eye space (-z forward).
constexpr glm::vec3 kFlipZ{1.0f, 1.0f, -1.0f};

}  // namespace

glm::mat4 Camera::cameraToWorld() const {
    // Position and rotation only: a scaled camera object does not stretch the view.
    return glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
}

glm::mat4 Camera::viewMatrix() const {
    // The inverse applies first, then the flip: a point 5 units ahead has z 5 in camera axes and
    // -5 in eye space.
    return glm::scale(glm::mat4(1.0f), kFlipZ) * glm::inverse(cameraToWorld());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    if (orthographic) {
        const glm::vec2 half = HalfExtent(aspect);
        return glm::ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec2 Camera::HalfExtent(float aspect) const {
    // A field of view of 90 degrees gives tan(45) = 1, so at distance 1 the view reaches 1 unit up
    // and down.
    const float halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * aspect, halfHeight};
}

glm::vec2 Camera::screenSize() {
    return glm::vec2(Engine::Current().platform().window().size());
}

float Camera::aspect() const {
    const glm::vec2 size = screenSize();
    // A window of zero height would otherwise divide by zero.
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world, float aspect) const {
    const glm::vec3 local = glm::inverse(cameraToWorld()) * glm::vec4(world, 1.0f);
    const glm::vec2 half = HalfExtent(aspect);
    // Perspective divides by the distance in front; a point on the camera's plane stays at the centre.
    const float scale = orthographic || local.z == 0.0f ? 1.0f : 1.0f / local.z;
    // With 90 degrees and aspect 1, local (2, 0, 4) scales to 0.5 and lands at viewport x 0.75.
    // Behind the camera z is negative and mirrors x and y, so check the returned z before using
    // them.
    const glm::vec2 ndc = glm::vec2(local.x, local.y) * scale / half;
    return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport, float aspect) const {
    // Undoes WorldToViewportPoint: x 0.75 at z 4 becomes 0.5, then 0.5 * 1 * 4 = 2. In
    // perspective, z 0 collapses every viewport point onto the camera's position.
    const glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    const glm::vec2 half = HalfExtent(aspect);
    const float scale = orthographic ? 1.0f : viewport.z;
    const glm::vec3 local(ndc * half * scale, viewport.z);
    return cameraToWorld() * glm::vec4(local, 1.0f);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screen) const {
    const glm::vec3 v = WorldToViewportPoint(world, screen.y > 0.0f ? screen.x / screen.y : 1.0f);
    return {v.x * screen.x, v.y * screen.y, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, const glm::vec2& screenSize) const {
    // At least one pixel each way, so the divisions below stay defined.
    const glm::vec2 size = glm::max(screenSize, glm::vec2(1.0f));
    return ViewportToWorldPoint({screen.x / size.x, screen.y / size.y, screen.z}, size.x / size.y);
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport, float aspect) const {
    const glm::vec3 nearPoint = ViewportToWorldPoint({viewport, nearClipPlane}, aspect);
    // One unit deeper at the same viewport point. The difference gives the direction for both
    // projections: spreading out in perspective, parallel to the forward axis in orthographic.
    const glm::vec3 farPoint = ViewportToWorldPoint({viewport, nearClipPlane + 1.0f}, aspect);
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen, const glm::vec2& screenSize) const {
    const glm::vec2 size = glm::max(screenSize, glm::vec2(1.0f));
    return ViewportPointToRay(screen / size, size.x / size.y);
}

// The overloads from here on read the window's size on each call, so they follow a resize.
glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    return WorldToViewportPoint(world, aspect());
}
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    return ViewportToWorldPoint(viewport, aspect());
}
glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return WorldToScreenPoint(world, screenSize());
}
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ScreenToWorldPoint(screen, screenSize());
}
Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return ScreenPointToRay(screen, screenSize());
}
Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    return ViewportPointToRay(viewport, aspect());
}

}  // namespace engine
