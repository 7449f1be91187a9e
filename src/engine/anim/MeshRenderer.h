#pragma once
#include <glm/glm.hpp>

#include "engine/anim/Material.h"
#include "engine/object/Component.h"

namespace eng {

enum class MeshKind { Box, Sphere, Capsule, Cylinder, RoundedPlate, Tray, Quad, Cone, Torus };

// A primitive mesh, unit-sized (1 across) and shaped by the object's scale.
class MeshRenderer : public Component {
  public:
    MeshKind mesh = MeshKind::Box;
    Material material;
    bool castShadow = true;
    // Blend-shape weights by name (0..100); the renderer bends known shapes.
    std::map<std::string, float> blendShapes;

    void SetBlendShapeWeight(const std::string& name, float w) { blendShapes[name] = w; }
    float GetBlendShapeWeight(const std::string& name) const {
        auto it = blendShapes.find(name);
        return it == blendShapes.end() ? 0.0f : it->second;
    }
};

// A camera-facing textured quad (item models are drawn this way).
class Billboard : public Component {
  public:
    Material material;  // mainTexture holds the sprite
    glm::vec2 size{1.0f, 1.0f};
    bool faceCamera = true;
};

}  // namespace eng
