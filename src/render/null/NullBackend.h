#pragma once
#include "render/RenderBackend.h"

namespace rnd {

// No window, no GL, no sound: tests, the autoplayer and --headless.
class NullBackend : public Backend {
  public:
    bool Init(std::string*) override { return true; }
    void PollEvents(eng::Engine&) override {}
    void Render(eng::Engine&) override {}
    bool Screenshot(const std::string&, std::string* error) override {
        if (error) *error = "no window to take a screenshot of";
        return false;
    }
    bool Headless() const override { return true; }
};

}  // namespace rnd
