#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/input/Color.h"

namespace eng {

// A sprite painted from shapes rather than taken from a font glyph. It fills a
// square of side 2 centred on the origin, y up; layers are painted in order,
// each one blob of circles in one colour.
struct IconDrawing {
    struct Layer {
        std::vector<glm::vec3> circles;  // centre x, y and radius
        Color fill{1.0f};
        Color edge{0.0f};
        float edgeWidth = 0.0f;  // inside the outline
        float blend = 0.0f;      // how softly neighbouring circles melt into one outline
        float shade = 0.0f;      // darkening towards the lower right, so a flat blob reads round
    };
    std::vector<Layer> layers;
};

}  // namespace eng
