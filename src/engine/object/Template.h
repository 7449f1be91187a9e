#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace eng {

class GameObject;

// A named factory that builds an object hierarchy under a parent (or at the
// scene root when the parent is null). Scene builders make them.
struct Template {
    std::string name;
    std::function<GameObject*(GameObject* parent)> build;

    explicit operator bool() const { return bool(build); }
    GameObject* Spawn(GameObject* parent = nullptr) const;
    GameObject* Spawn(const glm::vec3& worldPos, const glm::quat& worldRot,
                      GameObject* parent = nullptr) const;
};

}  // namespace eng
