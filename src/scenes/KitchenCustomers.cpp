#include "scenes/KitchenCustomers.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/MeshRenderer.h"
#include "kitchen/ArmScript.h"
#include "kitchen/Level.h"
#include "kitchen/WorldImage.h"
#include "scenes/KitchenLayout.h"

namespace {

constexpr float kPi = 3.14159265f;

struct Look {
    eng::Color skin, hair, shirt, accent, pants;
    float width;   // body girth
    float height;  // body scale
};

// Soft, friendly colours; skin tones from light to deep.
const std::array<eng::Color, 5> kSkins = {eng::Hex(0xFFDBC2), eng::Hex(0xF1C29B), eng::Hex(0xD9A073),
                                          eng::Hex(0xA86F48), eng::Hex(0x7A4E33)};
const std::array<eng::Color, 6> kHairs = {eng::Hex(0x3B2619), eng::Hex(0x7A4A22), eng::Hex(0xE8B75A),
                                          eng::Hex(0xC9552E), eng::Hex(0x2B2B38), eng::Hex(0xB5B0AA)};
const std::array<eng::Color, 7> kShirts = {eng::Hex(0x8CCBFF), eng::Hex(0xFF9E8A), eng::Hex(0x8EDFB4),
                                           eng::Hex(0xC9A7FF), eng::Hex(0xFFD36E), eng::Hex(0xFF8FB8),
                                           eng::Hex(0x7FD6D0)};
const std::array<eng::Color, 4> kPants = {eng::Hex(0x4E5C8C), eng::Hex(0x5B4636), eng::Hex(0x3F6B5A),
                                          eng::Hex(0x6A4E7E)};

eng::MeshRenderer* Mesh(eng::GameObject* parent, const std::string& name, eng::MeshKind kind, glm::vec3 pos,
                        glm::vec3 scale, eng::Color color, bool unlit = false) {
    eng::GameObject* go = eng::CreateObject(name, parent);
    go->transform.localPosition = pos;
    go->transform.localScale = scale;
    auto* m = go->AddComponent<eng::MeshRenderer>();
    m->mesh = kind;
    m->material.color = color;
    m->material.unlit = unlit;
    return m;
}

eng::GameObject* Group(eng::GameObject* parent, const std::string& name, glm::vec3 pos = glm::vec3(0.0f)) {
    eng::GameObject* go = eng::CreateObject(name, parent);
    go->transform.localPosition = pos;
    return go;
}

// A picture in the world driven as an image (sprite, colour, enabled).
eng::Image* WorldPicture(eng::GameObject* parent, const std::string& name, glm::vec3 pos, float size,
                         const std::string& sprite = "") {
    eng::GameObject* go = eng::CreateObject(name, parent);
    go->transform.localPosition = pos;
    auto* board = go->AddComponent<eng::Billboard>();
    board->size = glm::vec2(size);
    board->material.unlit = true;
    auto* image = go->AddComponent<eng::Image>();
    image->sprite = eng::Sprite{sprite};
    image->raycastTarget = false;
    go->AddComponentWith<WorldImage>([&](WorldImage& w) { w.size = glm::vec2(size); });
    return image;
}

eng::Color Darker(eng::Color c, float f) {
    return eng::Color(c.r * f, c.g * f, c.b * f, c.a);
}

// Torso variants; the Level shows one of them.
std::vector<eng::Ref<eng::GameObject>> BuildClothes(eng::GameObject* body, const Look& l) {
    std::vector<eng::Ref<eng::GameObject>> out;
    const float w = l.width;
    {  // tee with a collar
        eng::GameObject* g = Group(body, "ClothTee");
        Mesh(g, "Shirt", eng::MeshKind::Capsule, {0.0f, 1.45f, 0.0f}, {0.95f * w, 1.3f, 0.72f * w}, l.shirt);
        Mesh(g, "Collar", eng::MeshKind::Torus, {0.0f, 2.08f, 0.0f}, {0.55f, 0.35f, 0.55f}, eng::Color(1.0f));
        Mesh(g, "Belt", eng::MeshKind::Cylinder, {0.0f, 1.0f, 0.0f}, {0.9f * w, 0.12f, 0.7f * w}, l.pants);
        g->SetActive(false);
        out.emplace_back(g);
    }
    {  // hoodie with a pocket
        eng::GameObject* g = Group(body, "ClothHoodie");
        Mesh(g, "Hoodie", eng::MeshKind::Capsule, {0.0f, 1.45f, 0.0f}, {1.0f * w, 1.32f, 0.78f * w},
             l.accent);
        Mesh(g, "Hood", eng::MeshKind::Torus, {0.0f, 2.05f, 0.08f}, {0.8f, 0.5f, 0.7f},
             Darker(l.accent, 0.85f));
        Mesh(g, "Pocket", eng::MeshKind::Box, {0.0f, 1.2f, -0.36f * w}, {0.55f, 0.25f, 0.06f},
             Darker(l.accent, 0.9f));
        Mesh(g, "StringL", eng::MeshKind::Capsule, {-0.1f, 1.8f, -0.37f * w}, {0.04f, 0.22f, 0.04f},
             eng::Color(1.0f));
        Mesh(g, "StringR", eng::MeshKind::Capsule, {0.1f, 1.8f, -0.37f * w}, {0.04f, 0.22f, 0.04f},
             eng::Color(1.0f));
        g->SetActive(false);
        out.emplace_back(g);
    }
    {  // dress with a bow
        eng::GameObject* g = Group(body, "ClothDress");
        Mesh(g, "Top", eng::MeshKind::Capsule, {0.0f, 1.65f, 0.0f}, {0.8f * w, 0.95f, 0.62f * w}, l.shirt);
        Mesh(g, "Skirt", eng::MeshKind::Cone, {0.0f, 1.05f, 0.0f}, {1.25f * w, 0.9f, 1.0f * w}, l.shirt);
        Mesh(g, "Bow", eng::MeshKind::Sphere, {0.0f, 1.35f, -0.34f * w}, {0.32f, 0.14f, 0.08f},
             eng::Color(1.0f));
        g->SetActive(false);
        out.emplace_back(g);
    }
    {  // overalls over a shirt
        eng::GameObject* g = Group(body, "ClothOveralls");
        Mesh(g, "Shirt", eng::MeshKind::Capsule, {0.0f, 1.45f, 0.0f}, {0.95f * w, 1.3f, 0.72f * w}, l.shirt);
        Mesh(g, "Bib", eng::MeshKind::Box, {0.0f, 1.35f, -0.33f * w}, {0.6f, 0.75f, 0.08f}, l.pants);
        Mesh(g, "StrapL", eng::MeshKind::Box, {-0.24f, 1.85f, -0.3f * w}, {0.1f, 0.45f, 0.06f}, l.pants);
        Mesh(g, "StrapR", eng::MeshKind::Box, {0.24f, 1.85f, -0.3f * w}, {0.1f, 0.45f, 0.06f}, l.pants);
        Mesh(g, "ButtonL", eng::MeshKind::Sphere, {-0.22f, 1.65f, -0.38f * w}, glm::vec3(0.08f),
             eng::Hex(0xFFD36E));
        Mesh(g, "ButtonR", eng::MeshKind::Sphere, {0.22f, 1.65f, -0.38f * w}, glm::vec3(0.08f),
             eng::Hex(0xFFD36E));
        g->SetActive(false);
        out.emplace_back(g);
    }
    return out;
}

// Hair variants on the head; the Level shows one of them.
std::vector<eng::Ref<eng::GameObject>> BuildHair(eng::GameObject* head, const Look& l) {
    std::vector<eng::Ref<eng::GameObject>> out;
    auto add = [&](eng::GameObject* g) {
        g->SetActive(false);
        out.emplace_back(g);
    };
    {
        eng::GameObject* g = Group(head, "HairShort");
        Mesh(g, "Top", eng::MeshKind::Sphere, {0.0f, 0.22f, 0.06f}, {1.04f, 0.7f, 1.0f}, l.hair);
        Mesh(g, "Fringe", eng::MeshKind::Sphere, {0.18f, 0.33f, -0.36f}, {0.55f, 0.22f, 0.3f}, l.hair);
        add(g);
    }
    {
        eng::GameObject* g = Group(head, "HairBun");
        Mesh(g, "Top", eng::MeshKind::Sphere, {0.0f, 0.2f, 0.08f}, {1.04f, 0.72f, 1.0f}, l.hair);
        Mesh(g, "Bun", eng::MeshKind::Sphere, {0.0f, 0.68f, 0.12f}, glm::vec3(0.42f), l.hair);
        add(g);
    }
    {
        eng::GameObject* g = Group(head, "HairTails");
        Mesh(g, "Top", eng::MeshKind::Sphere, {0.0f, 0.2f, 0.08f}, {1.04f, 0.7f, 1.0f}, l.hair);
        Mesh(g, "TailL", eng::MeshKind::Sphere, {-0.56f, -0.08f, 0.1f}, {0.3f, 0.48f, 0.3f}, l.hair);
        Mesh(g, "TailR", eng::MeshKind::Sphere, {0.56f, -0.08f, 0.1f}, {0.3f, 0.48f, 0.3f}, l.hair);
        Mesh(g, "TieL", eng::MeshKind::Sphere, {-0.5f, 0.14f, 0.1f}, glm::vec3(0.12f), l.accent);
        Mesh(g, "TieR", eng::MeshKind::Sphere, {0.5f, 0.14f, 0.1f}, glm::vec3(0.12f), l.accent);
        add(g);
    }
    {
        eng::GameObject* g = Group(head, "HairBeanie");
        Mesh(g, "Hat", eng::MeshKind::Sphere, {0.0f, 0.24f, 0.04f}, {1.06f, 0.78f, 1.04f}, l.accent);
        Mesh(g, "Rim", eng::MeshKind::Torus, {0.0f, 0.2f, 0.02f}, {1.12f, 0.5f, 1.1f},
             Darker(l.accent, 0.8f));
        Mesh(g, "Pompom", eng::MeshKind::Sphere, {0.0f, 0.7f, 0.05f}, glm::vec3(0.26f), eng::Color(1.0f));
        add(g);
    }
    {
        eng::GameObject* g = Group(head, "HairCap");
        Mesh(g, "Top", eng::MeshKind::Sphere, {0.0f, 0.18f, 0.08f}, {1.0f, 0.62f, 0.98f}, l.hair);
        Mesh(g, "Cap", eng::MeshKind::Sphere, {0.0f, 0.3f, 0.02f}, {1.02f, 0.56f, 1.0f}, l.shirt);
        Mesh(g, "Brim", eng::MeshKind::Box, {0.0f, 0.2f, -0.52f}, {0.7f, 0.06f, 0.4f}, Darker(l.shirt, 0.8f));
        add(g);
    }
    return out;
}

// A bubble over the head: the item icon with its salt, check and grill marks.
eng::Image* BuildBubble(eng::GameObject* order, int i) {
    eng::Image* icon = WorldPicture(order, "Bubble" + std::to_string(i), {0.0f, 0.0f, -0.1f}, 0.72f);
    eng::GameObject* bubble = icon->gameObject();
    Mesh(bubble, "Disc", eng::MeshKind::Sphere, {0.0f, 0.0f, 0.06f}, {0.86f, 0.86f, 0.08f},
         eng::Hex(0xFFF6E5), true);
    // Children 0..2 are the marks, in this order.
    eng::Image* salt = WorldPicture(bubble, "Salt", {0.3f, -0.28f, -0.06f}, 0.36f);
    salt->gameObject()->SetActive(false);
    eng::Image* check = WorldPicture(bubble, "Check", {-0.28f, -0.26f, -0.07f}, 0.42f, "emoji:2705");
    check->gameObject()->SetActive(false);
    eng::Image* grill = WorldPicture(bubble, "Grill", {0.3f, 0.28f, -0.06f}, 0.36f, "emoji:1F525");
    grill->gameObject()->SetActive(false);
    // The disc stays after the marks so the marks keep child indices 0..2.
    bubble->Find("Disc")->SetAsLastSibling();
    bubble->SetActive(false);
    return icon;
}

float Wave(float t, float period) {
    return std::sin(t * 2.0f * kPi / period);
}

void PoseArm(eng::GameObject& model, const char* arm, float pitch, float roll = 0.0f) {
    if (eng::GameObject* a = model.Find(arm)) a->transform.SetLocalEulerAngles({pitch, 0.0f, roll});
}

void PoseModel(eng::GameObject& model, float lift, float lean = 0.0f) {
    model.transform.localPosition.y = lift;
    model.transform.SetLocalEulerAngles({0.0f, 0.0f, lean});
}

void AddClips(eng::Animator* anim) {
    using KitchenCustomers::kLeave1Finish;
    using KitchenCustomers::kLeave1Grab;
    using KitchenCustomers::kLeave1Length;
    using KitchenCustomers::kLeave2Finish;
    using KitchenCustomers::kLeave2Grab;
    using KitchenCustomers::kLeave2Length;
    anim->AddState({"Idle",
                    2.4f,
                    true,
                    [](eng::GameObject& m, float t) {
                        PoseModel(m, 0.02f * (Wave(t, 2.4f) + 1.0f));
                        PoseArm(m, "Body/ArmL", 3.0f * Wave(t, 2.4f), -6.0f);
                        PoseArm(m, "Body/ArmR", -3.0f * Wave(t, 2.4f), 6.0f);
                    },
                    {}});
    anim->AddState({"Walk",
                    0.5f,
                    true,
                    [](eng::GameObject& m, float t) {
                        PoseModel(m, 0.1f * std::fabs(Wave(t, 1.0f)), 3.0f * Wave(t, 1.0f));
                        PoseArm(m, "Body/ArmL", 28.0f * Wave(t, 0.5f), -6.0f);
                        PoseArm(m, "Body/ArmR", -28.0f * Wave(t, 0.5f), 6.0f);
                    },
                    {}});
    // Reach for the tray, take it, lift it.
    anim->AddState({"Leave1",
                    kLeave1Length,
                    false,
                    [](eng::GameObject& m, float t) {
                        const float reach = std::min(t / kLeave1Grab, 1.0f);
                        const float lift = t > kLeave1Grab ? std::min((t - kLeave1Grab) / 0.4f, 1.0f) : 0.0f;
                        PoseModel(m, 0.0f, 0.0f);
                        m.transform.SetLocalEulerAngles({10.0f * reach * (1.0f - lift), 0.0f, 0.0f});
                        PoseArm(m, "Body/ArmR", 55.0f * reach + 25.0f * lift, 6.0f);
                        PoseArm(m, "Body/ArmL", 10.0f * reach, -6.0f);
                    },
                    {{kLeave1Grab, ArmScript::kGrabEvent}, {kLeave1Finish, ArmScript::kFinishEvent}}});
    // A happy hop and a wave, then the tray.
    anim->AddState({"Leave2",
                    kLeave2Length,
                    false,
                    [](eng::GameObject& m, float t) {
                        const float hop = t < 0.5f ? 0.35f * std::sin(kPi * t / 0.5f) : 0.0f;
                        const float reach =
                            t > 0.5f ? std::min((t - 0.5f) / (kLeave2Grab - 0.5f), 1.0f) : 0.0f;
                        PoseModel(m, hop);
                        PoseArm(m, "Body/ArmL", 0.0f, -150.0f + 25.0f * Wave(t, 0.35f) * (1.0f - reach));
                        PoseArm(m, "Body/ArmR", 80.0f * reach, 6.0f);
                    },
                    {{kLeave2Grab, ArmScript::kGrabEvent}, {kLeave2Finish, ArmScript::kFinishEvent}}});
    // Walking off with the tray held out in front.
    anim->AddState({"Carry",
                    0.5f,
                    true,
                    [](eng::GameObject& m, float t) {
                        PoseModel(m, 0.08f * std::fabs(Wave(t, 1.0f)));
                        PoseArm(m, "Body/ArmR", 80.0f, 6.0f);
                        PoseArm(m, "Body/ArmL", 28.0f * Wave(t, 0.5f), -6.0f);
                    },
                    {}});
    anim->defaultState = "Idle";
    anim->selector = [](const eng::Animator& a) -> std::string {
        const int r = a.GetInteger("Random");
        if (r == 1 || r == 2) {
            const std::string leave = r == 1 ? "Leave1" : "Leave2";
            const float length = r == 1 ? kLeave1Length : kLeave2Length;
            if (a.CurrentState() == "Carry" || (a.CurrentState() == leave && a.StateTime() >= length))
                return "Carry";
            return leave;
        }
        return a.GetInteger("Stay") == 1 ? "Walk" : "Idle";
    };
}

eng::GameObject* BuildCustomer(eng::GameObject* parent, const Look& l, const std::string& name) {
    eng::GameObject* root = eng::CreateObject(name, parent);
    auto* collider = root->AddComponent<eng::BoxCollider>();
    collider->size = {1.5f, 3.3f, 1.2f};
    collider->center = {0.0f, 1.65f, 0.0f};

    eng::GameObject* model = Group(root, "Model");
    model->transform.localScale = glm::vec3(l.height);
    eng::GameObject* body = Group(model, "Body");
    Mesh(body, "LegL", eng::MeshKind::Capsule, {-0.2f, 0.45f, 0.0f}, {0.3f, 0.9f, 0.3f}, l.pants);
    Mesh(body, "LegR", eng::MeshKind::Capsule, {0.2f, 0.45f, 0.0f}, {0.3f, 0.9f, 0.3f}, l.pants);
    std::vector<eng::Ref<eng::GameObject>> clothes = BuildClothes(body, l);

    eng::GameObject* hand = nullptr;
    for (int side = -1; side <= 1; side += 2) {
        eng::GameObject* arm =
            Group(body, side < 0 ? "ArmL" : "ArmR", {0.55f * float(side) * l.width, 1.95f, 0.0f});
        Mesh(arm, "Sleeve", eng::MeshKind::Capsule, {0.0f, -0.36f, 0.0f}, {0.26f, 0.75f, 0.26f}, l.shirt);
        Mesh(arm, "Fist", eng::MeshKind::Sphere, {0.0f, -0.78f, 0.0f}, glm::vec3(0.24f), l.skin);
        if (side > 0) hand = Group(arm, "Hand", {0.0f, -0.85f, -0.1f});
    }

    eng::GameObject* head = Group(body, "Head", {0.0f, 2.62f, 0.0f});
    Mesh(head, "Skull", eng::MeshKind::Sphere, glm::vec3(0.0f), glm::vec3(0.95f), l.skin);
    Mesh(head, "EarL", eng::MeshKind::Sphere, {-0.47f, 0.0f, 0.0f}, {0.16f, 0.22f, 0.14f}, l.skin);
    Mesh(head, "EarR", eng::MeshKind::Sphere, {0.47f, 0.0f, 0.0f}, {0.16f, 0.22f, 0.14f}, l.skin);
    eng::MeshRenderer* eyeL = Mesh(head, "EyeL", eng::MeshKind::Sphere, {-0.17f, 0.08f, -0.42f},
                                   {0.13f, 0.17f, 0.08f}, eng::Hex(0x2B1D14), true);
    eng::MeshRenderer* eyeR = Mesh(head, "EyeR", eng::MeshKind::Sphere, {0.17f, 0.08f, -0.42f},
                                   {0.13f, 0.17f, 0.08f}, eng::Hex(0x2B1D14), true);
    Mesh(head, "ShineL", eng::MeshKind::Sphere, {-0.15f, 0.12f, -0.47f}, glm::vec3(0.045f), eng::Color(1.0f),
         true);
    Mesh(head, "ShineR", eng::MeshKind::Sphere, {0.19f, 0.12f, -0.47f}, glm::vec3(0.045f), eng::Color(1.0f),
         true);
    Mesh(head, "Nose", eng::MeshKind::Sphere, {0.0f, -0.02f, -0.47f}, {0.1f, 0.09f, 0.08f},
         Darker(l.skin, 0.9f));
    Mesh(head, "Mouth", eng::MeshKind::Sphere, {0.0f, -0.17f, -0.43f}, {0.2f, 0.07f, 0.05f},
         eng::Hex(0xC2455B), true);
    Mesh(head, "CheekL", eng::MeshKind::Sphere, {-0.29f, -0.1f, -0.37f}, {0.15f, 0.09f, 0.05f},
         eng::Color(1.0f, 0.55f, 0.6f, 0.8f), true);
    Mesh(head, "CheekR", eng::MeshKind::Sphere, {0.29f, -0.1f, -0.37f}, {0.15f, 0.09f, 0.05f},
         eng::Color(1.0f, 0.55f, 0.6f, 0.8f), true);
    std::vector<eng::Ref<eng::GameObject>> hair = BuildHair(head, l);

    auto* anim = model->AddComponent<eng::Animator>();
    AddClips(anim);
    model->AddComponentWith<ArmScript>([&](ArmScript& a) { a.Arm = hand; });

    eng::GameObject* order = Group(root, "Order", {0.0f, KitchenLayout::kBubbleY, -0.9f});
    Mesh(order, "Back", eng::MeshKind::Sphere, {0.0f, 0.0f, 0.1f}, {3.1f, 1.15f, 0.1f}, eng::Color(1.0f),
         true);
    Mesh(order, "Tail", eng::MeshKind::Sphere, {-0.25f, -0.6f, 0.1f}, {0.3f, 0.3f, 0.1f}, eng::Color(1.0f),
         true);
    std::vector<eng::Ref<eng::Image>> bubbles;
    for (int i = 0; i < KitchenLayout::kMaxOrderLines; ++i) bubbles.emplace_back(BuildBubble(order, i));
    order->SetActive(false);

    root->AddComponentWith<Level>([&](Level& lv) {
        lv.HairSkin = hair;
        lv.ClothSkin = clothes;
        lv.IconBubble = bubbles;
        lv.Anim = anim;
        lv.GridIcon = order;
        lv.SkinEmoji = eyeL;
        lv.OtherEyes = {eng::Ref<eng::MeshRenderer>(eyeR)};
    });
    return root;
}

}  // namespace

std::vector<eng::Template> KitchenCustomers::MakeCustomerTemplates() {
    // Six figures; each spawn also varies the colours so a queue never looks cloned.
    struct Shape {
        const char* name;
        float width, height;
    };
    static const std::array<Shape, 6> shapes = {{{"CustomerSlim", 0.9f, 1.0f},
                                                 {"CustomerRound", 1.15f, 0.96f},
                                                 {"CustomerTall", 0.95f, 1.06f},
                                                 {"CustomerSmall", 1.0f, 0.9f},
                                                 {"CustomerBroad", 1.1f, 1.03f},
                                                 {"CustomerSoft", 1.05f, 0.98f}}};
    std::vector<eng::Template> out;
    for (size_t s = 0; s < shapes.size(); ++s) {
        const Shape shape = shapes[s];
        out.push_back({shape.name, [shape, s](eng::GameObject* parent) {
                           static unsigned spawnCount = 0;
                           const unsigned k = spawnCount++ + unsigned(s) * 3u;
                           Look l{kSkins[k % kSkins.size()],
                                  kHairs[(k * 5 + 1) % kHairs.size()],
                                  kShirts[(k * 3 + s) % kShirts.size()],
                                  kShirts[(k * 3 + s + 3) % kShirts.size()],
                                  kPants[(k + s) % kPants.size()],
                                  shape.width,
                                  shape.height};
                           return BuildCustomer(parent, l, "Customer");
                       }});
    }
    return out;
}
