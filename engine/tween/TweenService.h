#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Time;
class Transform;

// Every running tween, stepped once per frame after LateUpdate, in creation order. A new tween
// plays from the next Step (its first step already moves it by that frame's time).
class TweenService {
public:
    TweenService();
    ~TweenService();
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // Transform tweens; each is bound to the transform's object.
    Tween Move(Transform& transform, const glm::vec3& to, float duration);  // world position
    Tween LocalMove(Transform& transform, const glm::vec3& to, float duration);
    Tween LocalMoveX(Transform& transform, float to, float duration);
    Tween LocalMoveY(Transform& transform, float to, float duration);
    Tween LocalMoveZ(Transform& transform, float to, float duration);
    Tween Scale(Transform& transform, const glm::vec3& to, float duration);  // local scale
    Tween Scale(Transform& transform, float to, float duration);
    Tween Rotate(Transform& transform, const glm::quat& to, float duration);  // world rotation
    Tween LocalRotate(Transform& transform, const glm::quat& to, float duration);

    // Any value through a getter (read when the tween starts) and a setter (every step): colours,
    // alpha, material parameters.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, const glm::vec2& to,
             float duration);
    Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, const glm::vec3& to,
             float duration);
    Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, const glm::vec4& to,
             float duration);

    // Along straight segments from where the transform is when the tween starts (waypoint 0) through
    // `points` (waypoints 1...), at constant speed when the ease is linear, in world space.
    Tween Path(Transform& transform, std::vector<glm::vec3> points, float duration);

    Sequence CreateSequence();

    void Step(const Time& time);
    // The same with explicit frame steps.
    void Step(float deltaTime, float unscaledDeltaTime);

    void KillAll();
    size_t activeCount() const;

private:
    Tween Make(detail::TweenKind kind, Transform* transform, const glm::vec4& to, float duration);
    Tween MoveAxis(Transform& transform, int axis, float to, float duration);

    std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace engine
