/*
 * Builds tweens in one TweenCore and passes stepping, killing and counting on to it. Transform,
 * path and value tweens start in Make, which creates an entry in the core, fills in its end value
 * and target, and returns a handle made from the core and the entry's index. Factories that need
 * more, such as an axis mask, a getter and setter or waypoints, write it into the entry straight
 * after Make returns.
 */
#include "engine/tween/TweenService.h"

#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

using detail::TweenKind;

TweenService::TweenService() : core_(std::make_shared<detail::TweenCore>()) {}
TweenService::~TweenService() = default;

// The new entry is looked up by its index to be filled in. A transform tween stores, beside the
// raw transform pointer, the Lifetime of the object that owns it; a value tween passes nullptr, so
// no target is set here.
Tween TweenService::Make(TweenKind kind, Transform* transform, const glm::vec4& to, float duration) {
    const uint32_t index = core_->Create(kind, duration);
    detail::TweenData& data = core_->At(index);
    data.endValue = to;
    data.transform = transform;
    if (transform)
        data.target = Lifetime::Of(transform->gameObject());
    return Tween(core_, index);
}

Tween TweenService::Move(Transform& transform, const glm::vec3& to, float duration) {
    return Make(TweenKind::Position, &transform, glm::vec4(to, 0.0f), duration);
}

Tween TweenService::LocalMove(Transform& transform, const glm::vec3& to, float duration) {
    return Make(TweenKind::LocalPosition, &transform, glm::vec4(to, 0.0f), duration);
}

// Needs an axis from 0 to 2. The end value holds the target in that component and 0 in the others,
// so the mask must say which one counts: axis 1 with a target of 5 gives the end (0, 5, 0, 0) and
// axes 2; axis 2 gives axes 4.
Tween TweenService::MoveAxis(Transform& transform, int axis, float to, float duration) {
    glm::vec4 end(0.0f);
    end[axis] = to;
    Tween tween = Make(TweenKind::LocalPosition, &transform, end, duration);
    core_->At(tween.index_).axes = uint8_t(1 << axis);
    return tween;
}

Tween TweenService::LocalMoveX(Transform& transform, float to, float duration) {
    return MoveAxis(transform, 0, to, duration);
}

Tween TweenService::LocalMoveY(Transform& transform, float to, float duration) {
    return MoveAxis(transform, 1, to, duration);
}

Tween TweenService::LocalMoveZ(Transform& transform, float to, float duration) {
    return MoveAxis(transform, 2, to, duration);
}

Tween TweenService::Scale(Transform& transform, const glm::vec3& to, float duration) {
    return Make(TweenKind::LocalScale, &transform, glm::vec4(to, 0.0f), duration);
}

Tween TweenService::Scale(Transform& transform, float to, float duration) {
    return Scale(transform, glm::vec3(to), duration);
}

// The vec4 is laid out x, y, z, w, whereas the glm::quat constructor takes w first by default, so
// the components are passed by name.
Tween TweenService::Rotate(Transform& transform, const glm::quat& to, float duration) {
    return Make(TweenKind::Rotation, &transform, glm::vec4(to.x, to.y, to.z, to.w), duration);
}

Tween TweenService::LocalRotate(Transform& transform, const glm::quat& to, float duration) {
    return Make(TweenKind::LocalRotation, &transform, glm::vec4(to.x, to.y, to.z, to.w), duration);
}

namespace {

// Every value tween keeps a vec4 inside; these adapt the caller's type.
template <class V>
glm::vec4 Widen(const V& v) {
    if constexpr (std::is_same_v<V, float>)
        return glm::vec4(v, 0.0f, 0.0f, 0.0f);
    else if constexpr (std::is_same_v<V, glm::vec2>)
        return glm::vec4(v, 0.0f, 0.0f);
    else if constexpr (std::is_same_v<V, glm::vec3>)
        return glm::vec4(v, 0.0f);
    else
        return v;
}

// Undoes Widen by dropping the padding: a vec2 (3, 4) is stored as (3, 4, 0, 0) and comes back as
// (3, 4).
template <class V>
V Narrow(const glm::vec4& v) {
    if constexpr (std::is_same_v<V, float>)
        return v.x;
    else
        return V(v);
}

template <class V>
void Bind(detail::TweenData& data, std::function<V()> getter, std::function<void(V)> setter) {
    // An empty function is skipped, since wrapping it would make a non-empty one that throws
    // std::bad_function_call when called.
    if (getter)
        data.getter = [getter = std::move(getter)] { return Widen(getter()); };
    if (setter)
        data.setter = [setter = std::move(setter)](const glm::vec4& v) { setter(Narrow<V>(v)); };
}

}  // namespace

Tween TweenService::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration) {
    Tween tween = Make(TweenKind::Value, nullptr, Widen(to), duration);
    Bind(core_->At(tween.index_), std::move(getter), std::move(setter));
    return tween;
}

Tween TweenService::To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                       const glm::vec2& to, float duration) {
    Tween tween = Make(TweenKind::Value, nullptr, Widen(to), duration);
    Bind(core_->At(tween.index_), std::move(getter), std::move(setter));
    return tween;
}

Tween TweenService::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                       const glm::vec3& to, float duration) {
    Tween tween = Make(TweenKind::Value, nullptr, Widen(to), duration);
    Bind(core_->At(tween.index_), std::move(getter), std::move(setter));
    return tween;
}

Tween TweenService::To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                       const glm::vec4& to, float duration) {
    Tween tween = Make(TweenKind::Value, nullptr, to, duration);
    Bind(core_->At(tween.index_), std::move(getter), std::move(setter));
    return tween;
}

Tween TweenService::Path(Transform& transform, std::vector<glm::vec3> points, float duration) {
    // The end value is a zero filler here; the route is in the points.
    Tween tween = Make(TweenKind::Path, &transform, glm::vec4(0.0f), duration);
    core_->At(tween.index_).points = std::move(points);
    return tween;
}

Sequence TweenService::CreateSequence() {
    // Skips Make, as a sequence is given no end value or transform, and starts with a duration of
    // 0.
    return Sequence(core_, core_->Create(TweenKind::Sequence, 0.0f));
}

void TweenService::Step(const Time& time) {
    Step(time.deltaTime(), time.unscaledDeltaTime());
}

void TweenService::Step(float deltaTime, float unscaledDeltaTime) {
    core_->Step(deltaTime, unscaledDeltaTime);
}

void TweenService::KillAll() {
    core_->KillAll();
}

size_t TweenService::activeCount() const {
    return core_->activeCount();
}

}  // namespace engine
