/*
 * Holds a non-owning pointer to the current Warmup and forwards steps to it, keeping the result
 * within 0 to 1.
 */
#include "engine/util/Warmup.h"

#include <algorithm>

namespace eng {

namespace {
Warmup* g_warmup = nullptr;
}

void Warmup::Set(Warmup* w) {
    g_warmup = w;
}

void Warmup::Clear(Warmup* w) {
    if (g_warmup == w) g_warmup = nullptr;
}

float Warmup::StepCurrent() {
    return g_warmup ? std::clamp(g_warmup->Step(), 0.0f, 1.0f) : 1.0f;
}

}  // namespace eng
