/*
 * Turns local poses into world poses and back, and converts between quaternions and Euler angles.
 * Only local values are stored; world getters recurse through the parents up to the root on each
 * call, so their cost grows with depth. World setters undo the parent's pose and write the local
 * value.
 */
#include "engine/object/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/object/GameObject.h"

namespace eng {

Transform* Transform::Parent() const {
    GameObject* p = owner_ ? owner_->Parent() : nullptr;
    return p ? &p->transform : nullptr;
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

// The parent matrix stands on the left, so the local pose is applied to a point first.
glm::mat4 Transform::WorldMatrix() const {
    const Transform* p = Parent();
    return p ? p->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

// Uses only the parent's matrix, since an object's own rotation and scale do not move its origin.
glm::vec3 Transform::Position() const {
    const Transform* p = Parent();
    return p ? glm::vec3(p->WorldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

// Inverts the parent's matrix, which requires nonzero scale on each axis of the ancestors.
void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = Parent();
    localPosition = p ? glm::vec3(glm::inverse(p->WorldMatrix()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::Rotation() const {
    const Transform* p = Parent();
    return p ? p->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = Parent();
    localRotation = p ? glm::normalize(glm::inverse(p->Rotation()) * world) : world;
}

// Multiplies scales per axis and ignores rotations, so it is only approximate when a rotated child
// sits under a non-uniform scale.
glm::vec3 Transform::LossyScale() const {
    const Transform* p = Parent();
    return p ? p->LossyScale() * localScale : localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.0f));
}

glm::quat Transform::FromEuler(const glm::vec3& deg) {
    // Applied Z first, then X, then Y, each about the object's axes.
    const glm::vec3 r = glm::radians(deg);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::ToEuler(const glm::quat& qIn) {
    const glm::quat q = glm::normalize(qIn);
    // Inverse of R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]
    const float sx = -m[2][1];
    float x, y, z;
    // Near 90 degrees of pitch, Y and Z turn about the same axis and cannot be told apart. Z is
    // then set to 0 and Y takes the whole turn: (90, 30, 10) comes back as about (90, 20, 0).
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // Maps to 0 up to 360: -90 becomes 270, and 359.9997 becomes 0 so that rounding noise does not
    // show as a full turn.
    auto wrap = [](float d) {
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        if (d >= 359.9995f) d = 0.0f;
        return d;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

}  // namespace eng
