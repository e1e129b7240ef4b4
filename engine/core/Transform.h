#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent. Owned by its GameObject;
// the parent/child links live on the GameObject and the transform follows them.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    // A RectTransform derives its local position from its anchors (see RectTransform).
    virtual glm::vec3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        Invalidate();
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) {
        localRotation_ = q;
        Invalidate();
    }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        Invalidate();
    }
    glm::vec3 localEulerAngles() const;  // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World space, through the parent chain (kept until this transform or a parent changes).
    const glm::mat4& localToWorldMatrix() const;
    const glm::mat4& worldToLocalMatrix() const;
    glm::vec3 position() const { return Cached(kPosition) ? worldPosition_ : WorkOutPosition(); }
    void SetPosition(const glm::vec3& worldPosition);
    glm::quat rotation() const { return Cached(kRotation) ? worldRotation_ : WorkOutRotation(); }
    void SetRotation(const glm::quat& worldRotation);
    glm::vec3 lossyScale() const;
    glm::vec3 forward() const;  // +z of the object in world space
    glm::vec3 up() const;       // +y
    glm::vec3 right() const;    // +x

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;  // rotation only
    // Rotates so that forward points at `worldPoint`.
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    virtual bool isRect() const { return false; }

    // Called by the object when its parent changes: the world values of this transform and of
    // everything under it are worked out again.
    void OnParentChanged() { Invalidate(); }

protected:
    glm::vec3 storedLocalPosition() const { return localPosition_; }
    void StoreLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        Invalidate();
    }

private:
    // The world matrix, its inverse and the world rotation are kept until this transform, a parent
    // or the parent chain changes. A cached value is only kept while the parent's is (so a transform
    // without any still has none below it), and never on or under a UI rectangle, whose local
    // position follows anchors that change without telling it.
    enum CacheBits : unsigned char { kMatrix = 1, kInverse = 2, kRotation = 4, kPosition = 8 };
    void Invalidate();
    bool Cached(CacheBits bit) const { return (cached_ & bit) != 0; }
    // Keeps `bit` unless this is a rectangle or the parent does not keep `parentBit`.
    void Keep(CacheBits bit, const Transform* parent, CacheBits parentBit) const;
    glm::vec3 WorkOutPosition() const;
    glm::quat WorkOutRotation() const;

    GameObject* owner_;
    mutable glm::mat4 worldMatrix_{1.0f};
    mutable glm::mat4 worldInverse_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldPosition_{0.0f};
    mutable unsigned char cached_ = 0;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

// Rotation that looks along `forward` with `up` as the up direction (+z forward, like the game expects).
// A zero `forward` gives the identity; a `forward` parallel to `up` picks another up direction.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
// Normalised linear interpolation between two rotations, t clamped to [0, 1]; takes the short way round.
glm::quat Nlerp(const glm::quat& from, const glm::quat& to, float t);
// Rotation from Euler angles in degrees (applied z, then x, then y).
glm::quat EulerDegrees(const glm::vec3& degrees);
// Euler angles in degrees (each in [0, 360)) of a rotation, the inverse of EulerDegrees.
glm::vec3 ToEulerDegrees(const glm::quat& rotation);

}  // namespace engine
