#pragma once
#include <string>

#include "engine/input/Color.h"
#include "engine/object/GameObject.h"

// The 3D look of one restaurant piece at one level, built from primitive
// meshes under `look`. `accent` tints what belongs to one piece (a table's
// cloth). Solid parts carry a NavObstacle for the walking visitors.
namespace HubPieceLooks {
void Build(eng::GameObject* look, const std::string& model, const std::string& lookName, eng::Color accent);
}
