/*
 * Builds the loading screen: services first, then a camera and a canvas with title and progress
 * bar, and last the PrevieScene component that receives the bar. The picture is static apart from
 * that fill.
 */
#include "analytics/AnalyticsStarter.h"
#include "analytics/AttributionStarter.h"
#include "engine/Engine.h"
#include "engine/physics/Camera.h"
#include "hub/PrevieScene.h"
#include "scenes/EconomyHud.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"

// Build order = set-up order: save data, the two analytics clients, then the
// loader (its routine starts the hub load a second later).
void BuildLoadingScene(eng::Scene& scene) {
    using namespace UiKit::Palette;
    // Comes before the services so that the save data object already exists when they are added.
    BuildSaveData(scene);

    eng::GameObject* services = scene.CreateObject("Services");
    services->AddComponent<AttributionStarter>();
    services->AddComponent<AnalyticsStarter>();

    eng::GameObject* cam = scene.CreateObject("Camera");
    cam->AddComponentWith<eng::Camera>([](eng::Camera& c) {
        c.orthographic = true;
        c.orthographicSize = 9.6f;
        // The same colour as the background image, so no edge shows where one ends and the other
        // begins.
        c.clearColor = eng::Hex(0xFFD9A8);
    });
    cam->transform.localPosition = {0, 0, -20};

    eng::GameObject* canvas = UiKit::MakeCanvas(nullptr, "Canvas");
    eng::Image* back =
        UiKit::MakeImage(canvas, "Background", {0.5f, 0.5f}, {0, 0}, {0, 0}, eng::Hex(0xFFD9A8));
    // The image was made with size 0 by 0; stretching is what makes it cover the canvas.
    back->gameObject()->GetComponent<eng::RectTransform>()->Stretch();
    back->raycastTarget = false;
    eng::Image* glow =
        UiKit::MakeImage(canvas, "Glow", {0.5f, 0.5f}, {0, 260}, {620, 620}, eng::Hex(0xFFF0C8), "ui:circle");
    glow->raycastTarget = false;
    UiKit::MakeIcon(glow->gameObject(), "Pan", UiKit::Emoji(0x1F373), {0.5f, 0.5f}, {0, 0}, 380);
    eng::Text* title =
        UiKit::MakeText(canvas, "Title", "Pocket Bistro", {0.5f, 0.5f}, {0, -160}, {1000, 160}, 120, White);
    title->outline = true;
    title->outlineColor = eng::Color(0.42f, 0.26f, 0.15f, 0.6f);
    UiKit::MakeText(canvas, "Tagline", "merge, cook, serve", {0.5f, 0.5f}, {0, -292}, {900, 70}, 48, Cocoa);

    eng::Image* fill = UiKit::MakeBar(canvas, "LoadBar", {0.5f, 0.0f}, {0, 300}, {760, 64}, Green, Cream);
    // Starts empty, whatever fill MakeBar gives it.
    fill->fillAmount = 0.0f;
    UiKit::MakeText(canvas, "Loading", "Warming up the kitchen...", {0.5f, 0.0f}, {0, 390}, {900, 62},
                    UiKit::kMinText, Cocoa);

    // Added last, with the bar set in the callback, so the component has its target before it
    // starts.
    canvas->AddComponentWith<PrevieScene>([&](PrevieScene& p) { p.m_LoadProgress = fill; });
}
