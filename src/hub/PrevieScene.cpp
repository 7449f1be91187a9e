#include "hub/PrevieScene.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/util/Warmup.h"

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
    // The renderer pays its first-use costs during the wait, so the hub's first
    // frames do not; a warm-up slower than the wait fills the bar's first half.
    const double start = eng::Time::Now();
    for (;;) {
        const float warm = eng::Warmup::StepCurrent();
        const bool waited = eng::Time::Now() - start >= kStartDelay;
        if (warm >= 1.0f && waited) break;
        if (eng::Image* bar = m_LoadProgress.Get(); bar && waited)
            bar->fillAmount = std::max(bar->fillAmount, 0.5f * warm);
        co_await eng::NextFrame();
    }
    std::shared_ptr<eng::AsyncLoad> op = eng::CurrentEngine().LoadSceneAsync(kHubScene);
    while (!op->isDone) {
        if (eng::Image* bar = m_LoadProgress.Get()) bar->fillAmount = BarFor(op->progress, bar->fillAmount);
        co_await eng::NextFrame();
    }
}
