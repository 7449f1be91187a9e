#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/input/Button.h"
#include "engine/input/Panel.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

// The settings panel, the gear that opens it, the hub's quit question and the
// back key, shared by the hub and the kitchen builders.
namespace SettingsUi {

// A round gear button (child of `parent`) that opens the settings panel.
eng::Button* MakeGearButton(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                            float size);
// The settings panel on a canvas of its own above the scene's UI; `gear` opens it.
void BuildSettingsPanel(eng::Scene& scene, eng::Button* gear);
// "Leave the bistro?" with Quit and Stay; returns the panel (hidden).
eng::Panel* BuildQuitPanel(eng::Scene& scene);
// Opens a panel made by BuildQuitPanel.
void OpenQuitPanel(eng::Panel* panel);
// Makes `button` what the back key presses while it can be tapped.
void AddBackTarget(eng::Button* button, int priority, std::function<bool()> allowed = {});
// The scene's back key controller with what it does when nothing is open.
void BuildBackKey(eng::Scene& scene, std::function<void()> fallback);

}  // namespace SettingsUi
