#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class GameObject;

// Local pose relative to the parent. World values are derived on demand so a
// re-parent never leaves a stale cache behind.
class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* Owner() const { return owner_; }
    Transform* Parent() const;

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(WorldMatrix()); }

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 LossyScale() const;

    // Euler angles in degrees; order Z, X, Y about the object's own axes.
    glm::vec3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(const glm::vec3& deg) { SetRotation(FromEuler(deg)); }
    glm::vec3 LocalEulerAngles() const { return ToEuler(localRotation); }
    void SetLocalEulerAngles(const glm::vec3& deg) { localRotation = FromEuler(deg); }

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    static glm::quat FromEuler(const glm::vec3& deg);
    static glm::vec3 ToEuler(const glm::quat& q);

  private:
    GameObject* owner_;
};

}  // namespace eng
