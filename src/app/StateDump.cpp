#include "app/StateDump.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/Engine.h"
#include "engine/input/Button.h"
#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/input/RectTransform.h"
#include "engine/input/TapTarget.h"
#include "engine/input/Text.h"
#include "engine/input/Text3D.h"
#include "engine/input/UiEventSystem.h"
#include "engine/physics/Collider.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/SettingsStore.h"

namespace {

using nlohmann::ordered_json;

// Stored texts come from outside (a hand-edited store): bytes that are not
// UTF-8 are written as the text \xNN so the dump is valid JSON and keeps them.
std::string Utf8Text(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        bool ok = len > 0 && i + len <= s.size();
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (size_t k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not UTF-8 either.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        ok = ok && cp >= kMin[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (ok) {
            out.append(s.substr(i, len));
            i += len;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", b);
            out += buf;
            ++i;
        }
    }
    return out;
}

// Drawn this frame: on an active path, and not faded out by a panel or its own colour.
bool Visible(const eng::GameObject& go) {
    if (!go.ActiveInHierarchy()) return false;
    float alpha = eng::Panel::EffectiveAlpha(&go);
    const auto* i = go.GetComponent<eng::Image>();
    const auto* t = go.GetComponent<eng::Text>();
    if (i && i->Enabled())
        alpha *= i->color.a;
    else if (t && t->Enabled())
        alpha *= t->color.a;
    else if (i || t)
        return false;  // its only picture is switched off (a locked dispenser's icon)
    return alpha > 0.0f;
}

// Would take a tap now: a button a tap would press, an enabled collider in the world, or a tap
// target that would count the tap.
bool TakesInput(const eng::Engine& engine, const eng::GameObject& go) {
    if (!go.ActiveInHierarchy()) return false;
    if (eng::Button* b = go.GetComponent<eng::Button>())
        return eng::UiEventSystem::WouldTap(const_cast<eng::Engine&>(engine), b);
    // A bare rect on a button is a second name for it (a name tag): it takes what its button takes.
    if (go.Parent() && go.Children().empty() && go.GetComponents<eng::Component>().size() == 1)
        if (eng::Button* b = go.Parent()->GetComponent<eng::Button>())
            return eng::UiEventSystem::WouldTap(const_cast<eng::Engine&>(engine), b);
    if (const auto* c = go.GetComponent<eng::Collider>()) return c->Enabled();
    // A tap target answers for itself, and only when nothing lies over it.
    if (const auto* t = go.GetComponent<eng::TapTarget>(); t && t->TakesTaps())
        if (const auto* rt = go.GetComponent<eng::RectTransform>()) {
            const eng::Component* hit =
                eng::UiEventSystem::RaycastAt(const_cast<eng::Engine&>(engine), rt->CanvasRect().Center());
            for (const eng::GameObject* g = hit ? hit->gameObject() : nullptr; g; g = g->Parent())
                if (g == &go) return true;
        }
    return false;
}

ordered_json DumpObject(const eng::Engine& engine, const eng::GameObject& go) {
    ordered_json j;
    j["name"] = Utf8Text(go.name);
    if (!go.tag.empty()) j["tag"] = Utf8Text(go.tag);
    j["active"] = go.ActiveSelf();
    j["visible"] = Visible(go);
    j["input"] = TakesInput(engine, go);
    // What a label says, so a script can check the game's own texts.
    if (const auto* t = go.GetComponent<eng::Text>(); t && t->Enabled()) j["text"] = Utf8Text(t->text);
    if (const auto* t = go.GetComponent<eng::Text3D>(); t && t->Enabled()) j["text"] = Utf8Text(t->text);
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
        const std::string key = Utf8Text(e.key);
        if (auto* i = std::get_if<int>(&e.value)) ints[key] = *i;
        if (auto* f = std::get_if<float>(&e.value)) floats[key] = eng::FloatAsDecimal(*f);
        if (auto* s = std::get_if<std::string>(&e.value)) texts[key] = Utf8Text(*s);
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
    // Every text above is valid UTF-8; replace is only a last guard against an abort.
    return root.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

bool WriteStateDump(const eng::Engine& engine, const std::filesystem::path& dataDir, const std::string& file,
                    std::string* error) {
    // A dump is not a save: no backup beside it.
    return eng::WriteFileAtomic(file, BuildStateDump(engine, dataDir), error, eng::Backup::None);
}
