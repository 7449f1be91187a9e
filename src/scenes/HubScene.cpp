#include <string>

#include "core/DataController.h"
#include "core/GameContent.h"
#include "engine/Engine.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/anim/PanelAnimator.h"
#include "engine/physics/Camera.h"
#include "hub/CameraAnim.h"
#include "hub/StartMenuUiController.h"
#include "scenes/EconomyHud.h"
#include "scenes/HubLab.h"
#include "scenes/KitchenLayout.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SettingsUi.h"
#include "scenes/UiKit.h"

namespace {

using namespace UiKit::Palette;
constexpr glm::vec2 kMid{0.5f, 0.5f};
constexpr glm::vec2 kTopMid{0.5f, 1.0f};
constexpr glm::vec2 kBottomMid{0.5f, 0.0f};

eng::GameObject* Mesh(eng::GameObject* parent, const std::string& name, eng::MeshKind kind, glm::vec3 pos,
                      glm::vec3 scale, eng::Color color, bool unlit = false) {
    eng::GameObject* go = eng::CreateObject(name, parent);
    go->transform.localPosition = pos;
    go->transform.localScale = scale;
    go->AddComponentWith<eng::MeshRenderer>([&](eng::MeshRenderer& m) {
        m.mesh = kind;
        m.material.color = color;
        m.material.unlit = unlit;
        m.castShadow = !unlit;
    });
    return go;
}

eng::GameObject* Group(eng::GameObject* parent, const std::string& name, glm::vec3 pos, float yaw = 0.0f) {
    eng::GameObject* go = eng::CreateObject(name, parent);
    go->transform.localPosition = pos;
    go->transform.SetLocalEulerAngles({0, yaw, 0});
    return go;
}

void Chair(eng::GameObject* parent, const std::string& name, glm::vec3 pos, float yaw, eng::Color color) {
    eng::GameObject* c = Group(parent, name, pos, yaw);
    Mesh(c, "Leg", eng::MeshKind::Cylinder, {0, 0.3f, 0}, {0.14f, 0.6f, 0.14f}, eng::Hex(0x8A5A3B));
    Mesh(c, "Seat", eng::MeshKind::RoundedPlate, {0, 0.62f, 0}, {0.72f, 0.12f, 0.72f}, color);
    Mesh(c, "Back", eng::MeshKind::Box, {0, 1.05f, 0.32f}, {0.68f, 0.7f, 0.1f}, color);
}

void Table(eng::GameObject* parent, int index, glm::vec3 pos, eng::Color cloth) {
    eng::GameObject* t = Group(parent, "Table" + std::to_string(index), pos);
    Mesh(t, "Base", eng::MeshKind::Cylinder, {0, 0.04f, 0}, {0.7f, 0.08f, 0.7f}, eng::Hex(0x7A4E33));
    Mesh(t, "Leg", eng::MeshKind::Cylinder, {0, 0.5f, 0}, {0.16f, 1.0f, 0.16f}, eng::Hex(0x8A5A3B));
    Mesh(t, "Top", eng::MeshKind::Cylinder, {0, 1.02f, 0}, {1.7f, 0.1f, 1.7f}, eng::Hex(0xFFF3E0));
    Mesh(t, "Cloth", eng::MeshKind::Cylinder, {0, 1.08f, 0}, {1.2f, 0.03f, 1.2f}, cloth);
    Mesh(t, "Vase", eng::MeshKind::Cylinder, {0, 1.25f, 0}, {0.16f, 0.3f, 0.16f}, eng::Hex(0x8CCBFF));
    Mesh(t, "Flower", eng::MeshKind::Sphere, {0, 1.5f, 0}, {0.24f, 0.24f, 0.24f}, eng::Hex(0xFF7A9A));
    Chair(t, "ChairL", {-1.15f, 0, 0}, 90.0f, cloth);
    Chair(t, "ChairR", {1.15f, 0, 0}, -90.0f, cloth);
}

void Plant(eng::GameObject* parent, const std::string& name, glm::vec3 pos, float size) {
    eng::GameObject* p = Group(parent, name, pos);
    Mesh(p, "Pot", eng::MeshKind::Cylinder, {0, 0.35f * size, 0}, glm::vec3(0.7f, 0.7f, 0.7f) * size,
         eng::Hex(0xD9774B));
    Mesh(p, "Leaves", eng::MeshKind::Sphere, {0, 1.05f * size, 0}, glm::vec3(1.0f, 1.1f, 1.0f) * size,
         eng::Hex(0x5FB86B));
    Mesh(p, "Top", eng::MeshKind::Sphere, {0.15f * size, 1.6f * size, -0.1f * size}, glm::vec3(0.6f) * size,
         eng::Hex(0x79CC7E));
}

void Lamp(eng::GameObject* parent, int index, glm::vec3 pos) {
    eng::GameObject* l = Group(parent, "Lamp" + std::to_string(index), pos);
    Mesh(l, "Cord", eng::MeshKind::Cylinder, {0, 0.7f, 0}, {0.04f, 1.4f, 0.04f}, eng::Hex(0x4A2F1E));
    Mesh(l, "Shade", eng::MeshKind::Cone, {0, 0.0f, 0}, {0.8f, 0.45f, 0.8f}, eng::Hex(0xFF9F6B));
    Mesh(l, "Bulb", eng::MeshKind::Sphere, {0, -0.25f, 0}, {0.34f, 0.34f, 0.34f}, eng::Hex(0xFFE7A3), true);
    Mesh(l, "Glow", eng::MeshKind::Sphere, {0, -0.25f, 0}, {0.6f, 0.6f, 0.6f}, eng::Hex(0xFFE7A3, 0.25f),
         true);
}

// The restaurant the hub camera looks at: room, counter, tables, door, plants, lamps.
void BuildRestaurant(eng::Scene& scene) {
    eng::GameObject* room = scene.CreateObject("Restaurant");
    Mesh(room, "Floor", eng::MeshKind::Box, {0, -0.1f, 3.0f}, {10.4f, 0.2f, 13.0f}, eng::Hex(0xE8B98A));
    for (int i = 0; i < 5; ++i)
        Mesh(room, "Plank" + std::to_string(i), eng::MeshKind::Box, {-4.0f + 2.0f * float(i), 0.005f, 3.0f},
             {0.05f, 0.01f, 13.0f}, eng::Hex(0xD9A474));
    Mesh(room, "Rug", eng::MeshKind::RoundedPlate, {0, 0.02f, 2.4f}, {5.4f, 0.03f, 3.4f}, eng::Hex(0xF4A896));
    Mesh(room, "BackWall", eng::MeshKind::Box, {0, 2.6f, 8.6f}, {10.4f, 5.2f, 0.3f}, eng::Hex(0xFCE6C8));
    Mesh(room, "BackPanel", eng::MeshKind::Box, {0, 0.65f, 8.42f}, {10.4f, 1.3f, 0.08f}, eng::Hex(0xE9A579));
    Mesh(room, "LeftWall", eng::MeshKind::Box, {-5.2f, 2.6f, 3.0f}, {0.3f, 5.2f, 13.0f}, eng::Hex(0xF8D9B4));
    Mesh(room, "RightWall", eng::MeshKind::Box, {5.2f, 2.6f, 3.0f}, {0.3f, 5.2f, 13.0f}, eng::Hex(0xF8D9B4));
    Mesh(room, "LeftPanel", eng::MeshKind::Box, {-5.02f, 0.65f, 3.0f}, {0.08f, 1.3f, 13.0f},
         eng::Hex(0xE9A579));
    Mesh(room, "RightPanel", eng::MeshKind::Box, {5.02f, 0.65f, 3.0f}, {0.08f, 1.3f, 13.0f},
         eng::Hex(0xE9A579));

    // Door and windows.
    eng::GameObject* door = Group(room, "Door", {3.1f, 0, 8.4f});
    Mesh(door, "Frame", eng::MeshKind::Box, {0, 1.65f, 0}, {1.9f, 3.3f, 0.12f}, eng::Hex(0xFFF3E0));
    Mesh(door, "Leaf", eng::MeshKind::Box, {0, 1.55f, -0.05f}, {1.6f, 3.1f, 0.1f}, eng::Hex(0x9C6B45));
    Mesh(door, "Pane", eng::MeshKind::Box, {0, 2.3f, -0.11f}, {1.0f, 0.9f, 0.02f}, eng::Hex(0xBFE6FF));
    Mesh(door, "Knob", eng::MeshKind::Sphere, {0.55f, 1.5f, -0.14f}, {0.14f, 0.14f, 0.14f},
         eng::Hex(0xFFD35C));
    Mesh(door, "Mat", eng::MeshKind::RoundedPlate, {0, 0.02f, -0.9f}, {1.8f, 0.03f, 0.9f},
         eng::Hex(0x8EDFB4));
    for (int i = 0; i < 2; ++i) {
        eng::GameObject* w = Group(room, "Window" + std::to_string(i), {-5.02f, 0, 1.0f + 4.0f * float(i)});
        Mesh(w, "Frame", eng::MeshKind::Box, {0.03f, 2.8f, 0}, {0.1f, 1.9f, 2.4f}, eng::Hex(0xFFF3E0));
        Mesh(w, "Glass", eng::MeshKind::Box, {0.09f, 2.8f, 0}, {0.02f, 1.6f, 2.1f}, eng::Hex(0xBFE6FF), true);
        Mesh(w, "Sill", eng::MeshKind::Box, {0.2f, 1.85f, 0}, {0.35f, 0.1f, 2.6f}, eng::Hex(0xFFF3E0));
    }
    Mesh(room, "MenuBoard", eng::MeshKind::Box, {-0.6f, 3.4f, 8.42f}, {2.4f, 1.4f, 0.08f},
         eng::Hex(0x4A5A4E));
    Mesh(room, "MenuFrame", eng::MeshKind::Box, {-0.6f, 3.4f, 8.46f}, {2.6f, 1.6f, 0.06f},
         eng::Hex(0x9C6B45));
    Mesh(room, "Picture", eng::MeshKind::Box, {5.02f, 3.0f, 2.0f}, {0.06f, 1.2f, 1.6f}, eng::Hex(0xFFB38A));

    // Counter with the till and a cake stand.
    eng::GameObject* counter = Group(room, "Counter", {-2.6f, 0, 6.7f});
    Mesh(counter, "Body", eng::MeshKind::Box, {0, 0.6f, 0}, {4.0f, 1.2f, 1.2f}, eng::Hex(0xC98B5B));
    Mesh(counter, "Stripe", eng::MeshKind::Box, {0, 0.6f, -0.61f}, {4.0f, 0.25f, 0.02f}, eng::Hex(0xFFE08A));
    Mesh(counter, "Top", eng::MeshKind::Box, {0, 1.27f, 0}, {4.2f, 0.14f, 1.4f}, eng::Hex(0xFFF1DC));
    Mesh(counter, "Till", eng::MeshKind::Box, {-1.2f, 1.6f, 0.1f}, {0.8f, 0.5f, 0.6f}, eng::Hex(0x8CCBFF));
    Mesh(counter, "TillScreen", eng::MeshKind::Box, {-1.2f, 1.95f, 0.25f}, {0.6f, 0.3f, 0.08f},
         eng::Hex(0x4A2F1E));
    Mesh(counter, "CakeStand", eng::MeshKind::Cylinder, {0.8f, 1.45f, 0}, {0.7f, 0.08f, 0.7f},
         eng::Hex(0xFFFFFF));
    Mesh(counter, "Cake", eng::MeshKind::Cylinder, {0.8f, 1.7f, 0}, {0.55f, 0.4f, 0.55f}, eng::Hex(0xFFB7C9));
    Mesh(counter, "Cherry", eng::MeshKind::Sphere, {0.8f, 1.98f, 0}, {0.14f, 0.14f, 0.14f},
         eng::Hex(0xE8384F));

    Table(room, 0, {-2.3f, 0, 1.0f}, Coral);
    Table(room, 1, {2.3f, 0, 1.0f}, Mint);
    Table(room, 2, {0.4f, 0, 3.9f}, Sky);
    Table(room, 3, {3.2f, 0, 5.6f}, Lilac);

    Plant(room, "PlantBack", {-4.4f, 0, 7.9f}, 1.0f);
    Plant(room, "PlantDoor", {1.6f, 0, 8.0f}, 0.8f);
    Plant(room, "PlantFront", {4.4f, 0, -0.6f}, 1.1f);
    Plant(room, "PlantLeft", {-4.5f, 0, -0.4f}, 0.9f);

    Lamp(room, 0, {-2.3f, 3.9f, 1.0f});
    Lamp(room, 1, {2.3f, 3.9f, 1.0f});
    Lamp(room, 2, {0.4f, 3.9f, 3.9f});
    Lamp(room, 3, {3.2f, 3.9f, 5.6f});
    Lamp(room, 4, {-2.6f, 3.9f, 6.7f});
}

eng::Button* FeatureButton(eng::GameObject* parent, const std::string& name, const std::string& label,
                           const std::string& icon, float x, eng::Color color) {
    // A cream tag behind the label keeps a lock text readable over the floor.
    UiKit::MakeImage(parent, name + "Tag", kBottomMid, {x, 420}, {254, 56},
                     eng::Color(1.0f, 0.96f, 0.9f, 0.92f), "", 28.0f)
        ->raycastTarget = false;
    eng::Button* b = UiKit::MakeButton(parent, name, label, kBottomMid, {x, 560}, {200, 200}, color, 40);
    // The shape comes from the sprite, so the locked sprite changes it.
    eng::Image* img = b->gameObject()->GetComponent<eng::Image>();
    img->sprite = eng::Sprite{"ui:circle"};
    img->cornerRadius = 0.0f;
    // The label (the first child) sits under the button so a lock text fits.
    auto* lr = b->gameObject()->Child(0)->GetComponent<eng::RectTransform>();
    lr->anchorMin = lr->anchorMax = {0.5f, 0.0f};
    lr->anchoredPosition = {0, -40};
    lr->sizeDelta = {240, 56};
    auto* caption = b->gameObject()->Child(0)->GetComponent<eng::Text>();
    caption->color = Cocoa;
    caption->outline = false;
    // Sized so the longest lock text ("complete day 14") stays inside its tag.
    caption->fontSize = 27.0f;
    UiKit::MakeIcon(b->gameObject(), "Icon", icon, kMid, {0, 6}, 120);
    return b;
}

eng::Panel* FeaturePanel(eng::GameObject* canvas, const std::string& name, const std::string& title,
                         const std::string& icon, bool sheet, bool animated) {
    eng::GameObject* go = UiKit::MakeFill(canvas, name);
    auto* panel = go->AddComponentWith<eng::Panel>([](eng::Panel& p) {
        p.alpha = 0.0f;
        p.blocksInput = false;
    });
    if (animated) go->AddComponent<eng::PanelAnimator>();
    // Shop and lab show their 3D set above a sheet; the others are full cards.
    eng::Image* card = sheet ? UiKit::MakeCard(go, "Card", kBottomMid, {0, 330}, {1000, 620})
                             : UiKit::MakeCard(go, "Card", kMid, {0, -20}, {940, 1320});
    eng::Image* ribbon =
        UiKit::MakeCard(card->gameObject(), "Ribbon", kTopMid, {0, 10}, {560, 130}, Butter, 65.0f);
    ribbon->raycastTarget = false;
    eng::Text* t = UiKit::MakeText(ribbon->gameObject(), "Title", title, kMid, {0, 4}, {540, 120}, 72, White);
    t->outline = true;
    t->outlineColor = eng::Color(0.42f, 0.26f, 0.15f, 0.55f);
    eng::Image* glow = UiKit::MakeImage(card->gameObject(), "Glow", kMid, {0, sheet ? -30.0f : 0.0f},
                                        {300, 300}, eng::Hex(0xFFF0C8), "ui:circle");
    glow->raycastTarget = false;
    UiKit::MakeIcon(glow->gameObject(), "Icon", icon, kMid, {0, 0}, 200);
    return panel;
}

}  // namespace

// Build order = set-up order: save data, catalog, camera, restaurant, the start
// menu (its set-up reads the day and locks buttons), panels, the HUD, the fade.
void BuildHubScene(eng::Scene& scene) {
    BuildSaveData(scene);

    // The hub's own catalog holder (mastery rows and the lab read it; keys 1/2 live here too).
    const GameContent& content = GameContent::Get();
    eng::GameObject* controllers = scene.CreateObject("Controllers");
    controllers->AddComponentWith<DataController>([&](DataController& d) {
        d.Data = KitchenLayout::MakeKitchenCatalog(content.GetCatalog());
        d.AlchimyLevels = content.AlchimyLevels;
    });

    eng::GameObject* cam = scene.CreateObject("HubCamera");
    cam->transform.localPosition = {0.0f, 8.6f, -9.0f};
    cam->transform.SetLocalEulerAngles({38.0f, 0.0f, 0.0f});
    cam->AddComponentWith<eng::Camera>([](eng::Camera& c) {
        c.orthographic = false;
        c.fieldOfView = 55.0f;
        c.clearColor = eng::Hex(0xFFE3C2);
    });
    cam->AddComponent<CameraAnim>();
    BuildRestaurant(scene);

    eng::GameObject* canvas = UiKit::MakeCanvas(nullptr, "HubCanvas");

    // Start menu.
    eng::GameObject* menuObj = UiKit::MakeFill(canvas, "StartMenuContainer");
    auto* menu = menuObj->AddComponent<eng::Panel>();
    auto* menuAnim = menuObj->AddComponent<eng::PanelAnimator>();
    menuAnim->fadeAlpha = false;
    eng::Image* dayPill = UiKit::MakeCard(menuObj, "DayPill", kTopMid, {0, -230}, {520, 120}, Coral, 60.0f);
    dayPill->raycastTarget = false;
    eng::Text* dayText = UiKit::MakeText(dayPill->gameObject(), "CurrentLevelText", "DAY 1", kMid, {0, 4},
                                         {500, 110}, 76, White);
    dayText->outline = true;
    dayText->outlineColor = eng::Color(0.42f, 0.26f, 0.15f, 0.55f);
    eng::Button* shopButton =
        FeatureButton(menuObj, "ShopButton", "Shop", UiKit::Emoji(0x1F6D2), -390, Peach);
    eng::Button* workButton =
        FeatureButton(menuObj, "WorkSpaceButton", "Mastery", UiKit::Emoji(0x1F4D6), -130, Sky);
    eng::Button* labButton = FeatureButton(menuObj, "LabButton", "Lab", "emoji:2697-FE0F", 130, Lilac);
    eng::Button* ratingButton =
        FeatureButton(menuObj, "RatingButton", "Rating", UiKit::Emoji(0x1F3C6), 390, Butter);
    eng::Button* play =
        UiKit::MakeButton(menuObj, "StartGameButton", "PLAY", kBottomMid, {0, 250}, {620, 190}, Green, 100);

    // Feature panels (their content arrives with their features).
    eng::Panel* shop = FeaturePanel(canvas, "ShopContainer", "Shop", UiKit::Emoji(0x1F6D2), true, false);
    eng::Panel* work =
        FeaturePanel(canvas, "WorkSpaceContainer", "Mastery", UiKit::Emoji(0x1F4D6), false, true);
    eng::Panel* rating =
        FeaturePanel(canvas, "RatingContainer", "Rating", UiKit::Emoji(0x1F3C6), false, true);
    eng::Panel* lab = FeaturePanel(canvas, "LabContainer", "Lab", "emoji:2697-FE0F", true, false);
    BuildHubLab(scene, canvas, lab);

    eng::Button* exit =
        UiKit::MakeButton(canvas, "ExitButton", "Back", {0, 1}, {120, -230}, {200, 100}, Coral, 48);
    exit->gameObject()->AddComponentWith<eng::Panel>([](eng::Panel& p) {
        p.alpha = 0.0f;
        p.blocksInput = false;
    });

    BuildHubHud(scene, canvas);

    eng::Button* gear = SettingsUi::MakeGearButton(canvas, "SettingsButton", {1, 1}, {-110, -230}, 110);
    SettingsUi::BuildSettingsPanel(scene, gear);
    SettingsUi::AddBackTarget(exit, 1);
    eng::Ref<eng::Panel> quitPanel = SettingsUi::BuildQuitPanel(scene);
    SettingsUi::BuildBackKey(scene, [quitPanel] { SettingsUi::OpenQuitPanel(quitPanel.Get()); });

    eng::GameObject* fadeRoot = UiKit::MakeCanvas(nullptr, "FadeCanvas", 90);
    eng::Image* fade = UiKit::MakeImage(fadeRoot, "Fade", kMid, {0, 0}, {1080, 1920}, eng::Hex(0xF3B27A));
    fade->raycastTarget = false;
    fade->gameObject()->GetComponent<eng::RectTransform>()->Stretch();
    fade->gameObject()->SetActive(false);

    menuObj->AddComponentWith<StartMenuUiController>([&](StartMenuUiController& s) {
        s.ShopContainer = shop;
        s.WorkSpaceContainer = work;
        s.StartMenuContainer = menu;
        s.RatingContainer = rating;
        s.LabContainer = lab;
        s.ShopButton = shopButton;
        s.WorkSpaceButton = workButton;
        s.ExitButton = exit;
        s.RatingButton = ratingButton;
        s.StartGameButton = play;
        s.LabButton = labButton;
        s.Fade = fade;
        s.SpriteCloseButton = eng::Sprite{"ui:round"};
        s.CurrentLevelText = dayText;
        s.SpriteFade = {eng::Sprite{"ui:white"}, eng::Sprite{""}};
    });
}
