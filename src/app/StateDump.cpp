#include "app/StateDump.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/input/Button.h"
#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/input/Text.h"
#include "engine/input/UiEventSystem.h"
#include "engine/physics/Collider.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/SettingsStore.h"

namespace {

using nlohmann::ordered_json;

// Drawn this frame: on an active path, and not faded out by a panel or its own colour.
bool Visible(const eng::GameObject& go) {
    if (!go.ActiveInHierarchy()) return false;
    float alpha = eng::Panel::EffectiveAlpha(&go);
    if (const auto* i = go.GetComponent<eng::Image>(); i && i->Enabled())
        alpha *= i->color.a;
    else if (const auto* t = go.GetComponent<eng::Text>(); t && t->Enabled())
        alpha *= t->color.a;
    return alpha > 0.0f;
}

// Would take a tap now: a button a tap would press, or an enabled collider in the world.
bool TakesInput(const eng::Engine& engine, const eng::GameObject& go) {
    if (!go.ActiveInHierarchy()) return false;
    if (eng::Button* b = go.GetComponent<eng::Button>())
        return eng::UiEventSystem::WouldTap(const_cast<eng::Engine&>(engine), b);
    if (const auto* c = go.GetComponent<eng::Collider>()) return c->Enabled();
    return false;
}

ordered_json DumpObject(const eng::Engine& engine, const eng::GameObject& go) {
    ordered_json j;
    j["name"] = go.name;
    if (!go.tag.empty()) j["tag"] = go.tag;
    j["active"] = go.ActiveSelf();
    j["visible"] = Visible(go);
    j["input"] = TakesInput(engine, go);
    if (!go.Children().empty()) {
        ordered_json kids = ordered_json::array();
        for (const eng::GameObject* ch : go.Children()) kids.push_back(DumpObject(engine, *ch));
        j["children"] = std::move(kids);
    }
    return j;
}

}  // namespace

std::string BuildStateDump(const eng::Engine& engine, const std::filesystem::path& dataDir) {
    ordered_json root;
    ordered_json ints = ordered_json::object(), floats = ordered_json::object(),
                 texts = ordered_json::object();
    for (const auto& e : eng::Settings().All()) {
        if (auto* i = std::get_if<int>(&e.value)) ints[e.key] = *i;
        if (auto* f = std::get_if<float>(&e.value)) floats[e.key] = *f;
        if (auto* s = std::get_if<std::string>(&e.value)) texts[e.key] = *s;
    }
    root["settings"] = {{"int", ints}, {"float", floats}, {"text", texts}};
    ordered_json save = nullptr;
    if (auto text = eng::ReadFile(dataDir / "SaveJson.json")) {
        save = ordered_json::parse(*text, nullptr, false);
        if (save.is_discarded()) save = "unreadable";
    }
    root["save"] = save;
    ordered_json scene = nullptr;
    if (const eng::Scene* s = engine.ActiveScene()) {
        scene = ordered_json::object();
        scene["buildIndex"] = s->BuildIndex();
        scene["name"] = s->Name();
        ordered_json objs = ordered_json::array();
        for (const eng::GameObject* r : s->Roots()) objs.push_back(DumpObject(engine, *r));
        scene["objects"] = std::move(objs);
    }
    root["scene"] = scene;
    root["frame"] = engine.FrameCount();
    return root.dump(2) + "\n";
}

bool WriteStateDump(const eng::Engine& engine, const std::filesystem::path& dataDir, const std::string& file,
                    std::string* error) {
    return eng::WriteFileAtomic(file, BuildStateDump(engine, dataDir), error);
}
