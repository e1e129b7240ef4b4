#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/world/Ray.h"

namespace engine {

// Shows the world from its object: it looks along the object's forward (+z) with the object's up
// (+y) up and its right (+x) to the right of the screen. Enabled and active in the hierarchy, it
// draws; cameras draw in rising `depth`. In files:
//   { "type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.3, "farClipPlane": 500,
//     "backgroundColor": "#87CEEB", "depth": 0 }
//
// Points on the screen are pixels from its lower-left corner; viewport points run from (0, 0) at the
// lower left to (1, 1) at the upper right. In both, z is the distance in world units in front of the
// camera, along its forward. The screen is the platform window (the explicit-size overloads take
// another).
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees (perspective)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;
    bool orthographic = false;     // parallel projection (an interface camera)
    float orthographicSize = 5.0f;  // half the view's height in world units, when orthographic

    // World to eye space in OpenGL's convention (the camera looks down eye -z). It mirrors: +x of the
    // world seen from a camera looking down +z shows on the right, so triangles wound
    // counter-clockwise in the world appear clockwise on screen.
    glm::mat4 viewMatrix() const;
    // Eye space to OpenGL clip space (depth -1 at the near plane, +1 at the far plane).
    glm::mat4 projectionMatrix(float aspect) const;

    // The platform window's size in pixels, and its width over its height.
    static glm::vec2 screenSize();
    float aspect() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world, float aspect) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport, float aspect) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screen) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, const glm::vec2& screenSize) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const glm::vec2& screen, const glm::vec2& screenSize) const;
    Ray ViewportPointToRay(const glm::vec2& viewport, float aspect) const;

    // The same on the platform window.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

private:
    // Half the view's width and height at distance 1 (perspective) or in total (orthographic).
    glm::vec2 HalfExtent(float aspect) const;
    glm::mat4 cameraToWorld() const;
};

}  // namespace engine
