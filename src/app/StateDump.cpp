#include "app/StateDump.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/SettingsStore.h"

namespace {

using nlohmann::ordered_json;

ordered_json DumpObject(const eng::GameObject& go) {
    ordered_json j;
    j["name"] = go.name;
    if (!go.tag.empty()) j["tag"] = go.tag;
    j["active"] = go.ActiveSelf();
    if (!go.Children().empty()) {
        ordered_json kids = ordered_json::array();
        for (const eng::GameObject* ch : go.Children()) kids.push_back(DumpObject(*ch));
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
        for (const eng::GameObject* r : s->Roots()) objs.push_back(DumpObject(*r));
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
