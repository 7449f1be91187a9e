/*
 * Assembles the whole hub scene in one pass. FeatureButton and FeaturePanel produce the menu's
 * round buttons and the empty panels they belong to, and other builders then fill the panels.
 * BuildHubScene keeps what it makes in locals and hands it to StartMenuUiController near the end,
 * when everything that component refers to exists. The order of calls matters throughout: save
 * data is read while buttons are built, some steps look up objects by name, and later children of
 * the canvas are drawn over earlier ones.
 */
#include <string>

#include "core/DataController.h"
#include "core/GameContent.h"
#include "core/StoredKeys.h"
#include "engine/Engine.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/anim/PanelAnimator.h"
#include "engine/physics/Camera.h"
#include "hub/CameraAnim.h"
#include "hub/FollowPanel.h"
#include "hub/StartMenuButtonController.h"
#include "hub/StartMenuUiController.h"
#include "scenes/CaptionDim.h"
#include "scenes/EconomyHud.h"
#include "scenes/HubLab.h"
#include "scenes/HubMastery.h"
#include "scenes/HubMenuCover.h"
#include "scenes/HubRestaurant.h"
#include "scenes/HubShop.h"
#include "scenes/HubVisitors.h"
#include "scenes/KitchenLayout.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SettingsUi.h"
#include "scenes/Tutorials.h"
#include "scenes/UiKit.h"

namespace {

using namespace UiKit::Palette;
constexpr glm::vec2 kMid{0.5f, 0.5f};
constexpr glm::vec2 kTopMid{0.5f, 1.0f};
constexpr glm::vec2 kBottomMid{0.5f, 0.0f};

// `x` is measured from the bottom centre. The four callers step it by 260, which leaves 10 between
// the 250 wide tags, and the outermost at 390 reaches 515 from the middle.
eng::Button* FeatureButton(eng::GameObject* parent, const std::string& name, const std::string& label,
                           const std::string& icon, float x, eng::Color color, int lockedTo = 0) {
    eng::Button* b = UiKit::MakeButton(parent, name, "", kBottomMid, {x, 520}, {180, 180}, color);
    // The shape comes from the sprite, so the locked sprite changes it.
    eng::Image* img = b->gameObject()->GetComponent<eng::Image>();
    img->sprite = eng::Sprite{"ui:circle"};
    img->cornerRadius = 0.0f;
    // A cream tag under the button keeps the caption readable over the floor.
    // While the button is locked it holds two lines, so the lock text
    // ("complete day 14") wraps at full size; it hangs from the same top.
    const bool locked = Keys::CurrentLevelMax.Get() + 1 <= lockedTo;
    const float tagH = locked ? 118.0f : 68.0f;
    // Half the height is subtracted so that the top edge stays at -9: the centre is at -43 for a
    // 68 high tag and at -68 for a 118 high one.
    eng::Image* tag = UiKit::MakeImage(b->gameObject(), "CaptionTag", {0.5f, 0.0f}, {0, -9 - tagH * 0.5f},
                                       {250, tagH}, eng::Color(1.0f, 0.96f, 0.9f, 0.92f), "", 30.0f);
    tag->raycastTarget = false;
    eng::Text* caption = UiKit::MakeText(tag->gameObject(), "Label", label, kMid, {0, 2}, {234, tagH - 6},
                                         UiKit::kMinText, Cocoa);
    tag->gameObject()->AddComponentWith<CaptionDim>([&](CaptionDim& d) {
        d.Source = b;
        d.Tag = tag;
        d.Label = caption;
    });
    UiKit::MakeIcon(b->gameObject(), "Icon", icon, kMid, {0, 4}, 110);
    return b;
}

// Makes the shell of a panel, invisible and letting input past until it is opened. The child names
// "Card" and "Glow" are a contract: BuildRatingBoard finds them by name, and renaming the card
// would leave the rating panel without its board.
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
    // Has to come first, because FeatureButton reads the highest completed level from the stored
    // keys while the menu is being built.
    BuildSaveData(scene);

    // The hub's own catalog holder (mastery rows and the lab read it; keys 1/2 live here too).
    const GameContent& content = GameContent::Get();
    eng::GameObject* controllers = scene.CreateObject("Controllers");
    controllers->AddComponentWith<DataController>([&](DataController& d) {
        d.Data = KitchenLayout::MakeKitchenCatalog(content.GetCatalog());
        d.AlchimyLevels = content.AlchimyLevels;
    });

    eng::GameObject* cam = scene.CreateObject("HubCamera");
    // From 11 up and tilted 31 degrees down, the line of sight meets the floor about 11 / tan 31 =
    // 18.3 ahead, near z 5.3. The billboard on the back wall is placed to face this view, so
    // moving the camera means checking it again.
    cam->transform.localPosition = {0.0f, 11.0f, -13.0f};
    cam->transform.SetLocalEulerAngles({31.0f, 0.0f, 0.0f});
    cam->AddComponentWith<eng::Camera>([](eng::Camera& c) {
        c.orthographic = false;
        c.fieldOfView = 55.0f;
        c.clearColor = eng::Hex(0xFFE3C2);
    });
    cam->AddComponent<CameraAnim>();

    eng::GameObject* canvas = UiKit::MakeCanvas(nullptr, "HubCanvas");

    // Start menu.
    eng::GameObject* menuObj = UiKit::MakeFill(canvas, "StartMenuContainer");
    auto* menu = menuObj->AddComponent<eng::Panel>();
    auto* menuAnim = menuObj->AddComponent<eng::PanelAnimator>();
    menuAnim->fadeAlpha = false;
    eng::Image* dayPill = UiKit::MakeCard(menuObj, "DayPill", kTopMid, {0, -230}, {520, 120}, Coral, 60.0f);
    // The day leaves with the start menu, so it never hangs over an open panel's set.
    dayPill->gameObject()->AddComponent<eng::Panel>();
    dayPill->gameObject()->AddComponentWith<FollowPanel>([&](FollowPanel& f) { f.Source = menu; });
    dayPill->raycastTarget = false;
    eng::Text* dayText = UiKit::MakeText(dayPill->gameObject(), "CurrentLevelText", "DAY 1", kMid, {0, 4},
                                         {500, 110}, 76, White);
    dayText->outline = true;
    dayText->outlineColor = eng::Color(0.42f, 0.26f, 0.15f, 0.55f);
    eng::Button* shopButton = FeatureButton(menuObj, "ShopButton", "Shop", UiKit::Emoji(0x1F6D2), -390, Peach,
                                            StartMenuUiController::kShopLockedTo);
    eng::Button* workButton = FeatureButton(menuObj, "WorkSpaceButton", "Mastery", UiKit::Emoji(0x1F4D6),
                                            -130, Sky, StartMenuUiController::kWorkSpaceLockedTo);
    eng::Button* labButton = FeatureButton(menuObj, "LabButton", "Lab", "emoji:2697-FE0F", 130, Lilac,
                                           StartMenuUiController::kLabLockedTo);
    eng::Button* ratingButton =
        FeatureButton(menuObj, "RatingButton", "Rating", UiKit::Emoji(0x1F3C6), 390, Butter);
    eng::Button* play =
        UiKit::MakeButton(menuObj, "StartGameButton", "PLAY", kBottomMid, {0, 200}, {600, 170}, Green, 96);
    // Called after the day pill and all the buttons are in place; an item added to menuObj later
    // is not there yet when this runs.
    FadeMenuItemsWithMenu(menuObj, menu);

    // Feature panels (their content arrives with their features).
    eng::Panel* shop = FeaturePanel(canvas, "ShopContainer", "Shop", UiKit::Emoji(0x1F6D2), true, false);
    eng::Panel* work =
        FeaturePanel(canvas, "WorkSpaceContainer", "Mastery", UiKit::Emoji(0x1F4D6), false, true);
    eng::Panel* rating =
        FeaturePanel(canvas, "RatingContainer", "Rating", UiKit::Emoji(0x1F3C6), false, true);
    eng::Panel* lab = FeaturePanel(canvas, "LabContainer", "Lab", "emoji:2697-FE0F", true, false);
    BuildHubShop(scene, shop);
    BuildHubMastery(scene, work, workButton);
    BuildHubLab(scene, canvas, lab);

    eng::Button* exit =
        UiKit::MakeButton(canvas, "ExitButton", "Back", {0, 1}, {120, -230}, {200, 100}, Coral, 48);
    // Back starts hidden and lets input past, since the scene opens on the start menu.
    exit->gameObject()->AddComponentWith<eng::Panel>([](eng::Panel& p) {
        p.alpha = 0.0f;
        p.blocksInput = false;
    });

    BuildHubHud(scene, canvas);
    // Adds "OfflinePanel" to the canvas, which is looked up by name below, and looks up "Flights"
    // itself, so whatever creates that object has to run earlier.
    BuildRestaurantHub(scene, canvas, menu, rating);
    // Follows the restaurant, whose solid parts carry the obstacles for the walking visitors.
    BuildHubVisitors(scene);

    eng::Button* gear = SettingsUi::MakeGearButton(canvas, "SettingsButton", {1, 1}, {-110, -230}, 110);
    // The gear stays over the feature panels, but the welcome-back offer covers it like the rest.
    if (eng::GameObject* offer = canvas->Find("OfflinePanel")) offer->SetAsLastSibling();
    SettingsUi::BuildSettingsPanel(scene, gear);
    SettingsUi::AddBackTarget(exit, 1);
    eng::Ref<eng::Panel> quitPanel = SettingsUi::BuildQuitPanel(scene);
    // Each press takes the first step that applies: an opening menu swallows it, then an open
    // bubble closes, and only then does the quit panel appear. The controllers are looked up at
    // each press, as StartMenuUiController is not added until further down. The panel reference is
    // captured by value because the lambda outlives this function.
    SettingsUi::BuildBackKey(scene, [quitPanel] {
        if (auto* menu = eng::FindObjectOfType<StartMenuUiController>(); menu && menu->BackWhileOpening())
            return;
        // An open upgrade bubble closes before the game asks to leave.
        if (StartMenuButtonController* c = StartMenuButtonController::Instance(); c && c->CloseOpenBubble())
            return;
        SettingsUi::OpenQuitPanel(quitPanel.Get());
    });

    // The fade has a canvas of its own, apart from the sibling order of the hub's. It starts
    // inactive and ignores taps, and Stretch makes it cover the screen whatever size was given
    // here.
    eng::GameObject* fadeRoot = UiKit::MakeCanvas(nullptr, "FadeCanvas", 90);
    eng::Image* fade = UiKit::MakeImage(fadeRoot, "Fade", kMid, {0, 0}, {1080, 1920}, eng::Hex(0xF3B27A));
    fade->raycastTarget = false;
    fade->gameObject()->GetComponent<eng::RectTransform>()->Stretch();
    fade->gameObject()->SetActive(false);

    // Added this late because it takes pointers to the panels, buttons, day text and fade made
    // above; a new field for it has to be built before this point.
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
    BuildHubTutorials(scene);
}
