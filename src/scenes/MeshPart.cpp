/*
 * Creates one mesh object under a parent and sets its transform before the renderer is added.
 */
#include "scenes/MeshPart.h"

#include "engine/Engine.h"

eng::GameObject* MeshPart(eng::GameObject* parent, const std::string& name, eng::MeshKind kind, glm::vec3 pos,
                          glm::vec3 scale, eng::Color color, bool unlit, bool castShadow, glm::vec3 euler) {
    eng::GameObject* go = eng::CreateObject(name, parent);
    go->transform.localPosition = pos;
    go->transform.localScale = scale;
    // No rotation is written for zero angles, so the new object keeps its default one.
    if (euler != glm::vec3(0.0f)) go->transform.SetLocalEulerAngles(euler);
    go->AddComponentWith<eng::MeshRenderer>([&](eng::MeshRenderer& m) {
        m.mesh = kind;
        m.material.color = color;
        m.material.unlit = unlit;
        m.castShadow = castShadow;
    });
    return go;
}
