#pragma once
#include "engine/Engine.h"

namespace GameScenes {
constexpr int kLoading = 0;
constexpr int kHub = 1;
constexpr int kKitchen = 2;
// Registers the three scenes with the engine by build index.
void Register(eng::Engine& engine);
}  // namespace GameScenes
