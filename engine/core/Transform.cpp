/*
 * Places objects in the world by combining local position, rotation and scale with those of the
 * parents, and converts between Euler angles, directions and quaternions. World values are worked
 * out on first request by recursing up to the root, then kept as long as the parent keeps its own.
 * World setters convert into the parent's space and go through the local setters, whose
 * invalidation runs down the subtree.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

constexpr float kEpsilon = 1e-6f;

glm::mat4 LocalMatrix(const Transform& t) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), t.localPosition());
    m *= glm::mat4_cast(t.localRotation());
    return glm::scale(m, t.localScale());
}

float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    // A tiny negative such as -1e-9 plus 360 rounds to exactly 360 in a float, which would fall
    // outside [0, 360).
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

glm::vec3 Transform::localEulerAngles() const {
    return ToEulerDegrees(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerDegrees(degrees));
}

void Transform::Invalidate() {
    // A child keeps values only while this transform keeps its matrix or its rotation (see Keep):
    // without either, nothing below has any.
    const bool childrenMayKeep = (cached_ & (kMatrix | kRotation)) != 0;
    cached_ = 0;
    if (!childrenMayKeep)
        return;
    for (const auto& child : owner_->children())
        child->transform().Invalidate();
}

void Transform::Keep(CacheBits bit, const Transform* parent, CacheBits parentBit) const {
    // Tests the parent's bit as it stands now, so callers must ask the parent for its value first;
    // otherwise nothing would be kept.
    if (!isRect() && (parent == nullptr || parent->Cached(parentBit)))
        cached_ |= bit;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (Cached(kMatrix))
        return worldMatrix_;
    const Transform* p = parent();
    worldMatrix_ = p ? p->localToWorldMatrix() * LocalMatrix(*this) : LocalMatrix(*this);
    Keep(kMatrix, p, kMatrix);
    return worldMatrix_;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    if (Cached(kInverse))
        return worldInverse_;
    worldInverse_ = glm::inverse(localToWorldMatrix());
    // The call above has set kMatrix if this transform may keep values at all. The inverse follows
    // it, so a rectangle or anything under one inverts afresh each time.
    if (Cached(kMatrix))
        cached_ |= kInverse;
    return worldInverse_;
}

glm::vec3 Transform::WorkOutPosition() const {
    const Transform* p = parent();
    worldPosition_ = p ? p->TransformPoint(localPosition()) : localPosition();
    Keep(kPosition, p, kMatrix);  // TransformPoint has just kept the parent's matrix, where it can
    return worldPosition_;
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(worldPosition) : worldPosition);
}

glm::quat Transform::WorkOutRotation() const {
    const Transform* p = parent();
    worldRotation_ = p ? p->rotation() * localRotation_ : localRotation_;
    Keep(kRotation, p, kRotation);
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& worldRotation) {
    const Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalising
    // keeps rounding errors from building up over repeated sets.
    SetLocalRotation(glm::normalize(p ? glm::inverse(p->rotation()) * worldRotation : worldRotation));
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    // Multiplies axis by axis and leaves rotations out, so the result is only approximate where a
    // turned child sits under an unevenly scaled parent.
    return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    SetRotation(LookRotation(worldPoint - position(), worldUp));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    // The dot product is a squared length, hence the squared epsilon: vectors shorter than 1e-6
    // count as zero and never reach normalize, which would divide by zero.
    if (glm::dot(forward, forward) < kEpsilon * kEpsilon)
        return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < kEpsilon * kEpsilon) {
        // forward is parallel to up: any perpendicular will do, pick one deterministically
        const glm::vec3 other = std::fabs(f.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        r = glm::cross(other, f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    // The columns are where x, y and z end up. With up = +y and forward = +z, r is +x and u is +y,
    // which gives the identity.
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat Nlerp(const glm::quat& from, const glm::quat& to, float t) {
    t = glm::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation; a negative dot means the blend would go the long way round,
    // so one end is flipped.
    const glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(from * (1.0f - t) + target * t);
}

glm::quat EulerDegrees(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 ToEulerDegrees(const glm::quat& rotation) {
    // Decomposes R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // m[col][row]; row 1 of Ry*Rx*Rz is (cx*sz, cx*cz, -sx)
    const float sx = -glm::clamp(m[2][1], -1.0f, 1.0f);
    // asin gives only -90 to 90, so other angles come back as an equal rotation: x = 100 returns
    // as 80, with y and z each turned by 180.
    float x = std::asin(sx);
    float y;
    float z;
    // The limit is reached at about 89.2 degrees of pitch, beyond which cos x is too small for the
    // atan2 arguments to be reliable.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // gimbal lock: put the whole remaining turn into y
        z = 0.0f;
        // With z at 0 the first column is (cos y, 0, -sin y). At x = 90, y = 50 and z = 20 come
        // back as y = 30 and z = 0.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return glm::vec3(WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
                     WrapDegrees(glm::degrees(z)));
}

}  // namespace engine
