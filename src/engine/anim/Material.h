#pragma once
#include <map>
#include <string>

#include "engine/input/Color.h"
#include "engine/input/Sprite.h"

namespace eng {

// Colour, main texture and integer shader properties (e.g. "_RimEnabled").
struct Material {
    Color color{1.0f};
    Sprite mainTexture;
    std::map<std::string, int> ints;
    bool unlit = false;

    int GetInt(const std::string& name, int def = 0) const {
        auto it = ints.find(name);
        return it == ints.end() ? def : it->second;
    }
    void SetInt(const std::string& name, int v) { ints[name] = v; }
};

}  // namespace eng
