/*
 * Binds each scene's build index and name to the function that builds it, once Register is called.
 */
#include "scenes/GameScenes.h"

#include "scenes/SceneBuilders.h"

namespace GameScenes {
void Register(eng::Engine& engine) {
    engine.RegisterScene(kLoading, "Loading", BuildLoadingScene);
    engine.RegisterScene(kHub, "Hub", BuildHubScene);
    engine.RegisterScene(kKitchen, "Kitchen", BuildKitchenScene);
}
}  // namespace GameScenes
