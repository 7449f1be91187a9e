#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/anim/MeshRenderer.h"
#include "engine/object/GameObject.h"

// One coloured mesh of a built set (hub pieces, shop stages, the lab): placed, scaled, turned,
// and drawn lit or unlit, casting a shadow or not.
eng::GameObject* MeshPart(eng::GameObject* parent, const std::string& name, eng::MeshKind kind, glm::vec3 pos,
                          glm::vec3 scale, eng::Color color, bool unlit, bool castShadow,
                          glm::vec3 euler = glm::vec3(0.0f));
