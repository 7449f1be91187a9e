#pragma once
#include <vector>

#include "engine/input/Sprite.h"
#include "engine/object/Template.h"

class VisitorTuning;

// The hub's visitor figures, built like the kitchen's customers from
// primitive meshes. Each template is a root "Visitor" with its navigation
// agent and Bot: interchangeable hair, outfit and face (one Skins slot each,
// every variant hidden), a dish per Eats entry (hidden), and an animator with
// idle, walk (while "Stay" is 1 or 2), sit-and-eat ("Stay" 3) and stand-up clips.
namespace VisitorFigures {

std::vector<eng::Template> MakeTemplates(const VisitorTuning& tuning, const std::vector<eng::Sprite>& dishes);

}  // namespace VisitorFigures
