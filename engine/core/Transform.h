#pragma once
// Position, rotation and scale of a scene object, relative to its parent. World values are
// computed through the parent chain on request (hierarchies here are shallow).

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Math.h"

namespace lf {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; Touch(); }
    void SetLocalRotation(const glm::quat& q) { localRotation_ = glm::normalize(q); Touch(); }
    void SetLocalScale(const glm::vec3& s) { localScale_ = s; Touch(); }
    void SetLocalEulerAngles(const glm::vec3& deg) { SetLocalRotation(EulerToQuat(deg)); }
    glm::vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    void SetEulerAngles(const glm::vec3& deg) { SetRotation(EulerToQuat(deg)); }
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) { SetRotation(q); SetPosition(p); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    // Local point/direction to world and back (directions ignore scale).
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    // Turns forward toward `target` with `worldUp` as up.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = kWorldUp);
    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, else the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
    const std::vector<Transform*>& children() const { return children_; }
    // First direct child with that object name, or a path "a/b/c"; null when none.
    Transform* Find(const std::string& nameOrPath) const;
    Transform* root();

    // Grows whenever this transform's local values change (physics uses it to spot teleports).
    uint64_t version() const { return version_; }

private:
    void Touch() { ++version_; }
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    uint64_t version_ = 0;
};

}  // namespace lf
