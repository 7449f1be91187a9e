#include "hub/PrevieScene.h"

#include <algorithm>

#include "engine/Engine.h"

namespace {
constexpr int kHubScene = 1;
}

void PrevieScene::OnSetup() {
    StartRoutine(LoadScene());
}

float PrevieScene::BarFor(float progress, float currentFill) {
    const float p = std::clamp(progress / kReadyProgress, 0.0f, 1.0f);
    return p > currentFill ? p : currentFill;
}

eng::Routine PrevieScene::LoadScene() {
    co_await eng::Wait(kStartDelay);
    std::shared_ptr<eng::AsyncLoad> op = eng::CurrentEngine().LoadSceneAsync(kHubScene);
    while (!op->isDone) {
        if (eng::Image* bar = m_LoadProgress.Get()) bar->fillAmount = BarFor(op->progress, bar->fillAmount);
        co_await eng::NextFrame();
    }
}
