/*
 * Turns the parsed tutorial definitions of a scene into live objects under one canvas.
 * BuildTutorials makes, for each definition, a hidden object with a pointing hand and a
 * TutorialGenerator, and resolves the names in the content to scene objects through Named and
 * FindNamed. The finished generators then go to a single TutorialController on the root. A name
 * that finds nothing is logged and leaves a null reference, so the rest of the set-up still runs.
 * The kitchen also gets its recipes tip before its tutorials.
 */
#include "scenes/Tutorials.h"

#include <deque>

#include "engine/Engine.h"
#include "engine/input/RectTransform.h"
#include "engine/util/Log.h"
#include "scenes/UiKit.h"
#include "tutorial/ObjectFinger.h"
#include "tutorial/TutorialContent.h"
#include "tutorial/TutorialController.h"

namespace {

// Above every panel and the settings overlay, below the scene fade.
constexpr int kFingerSortOrder = 85;

// An object path, else the first object so named (shown ones first).
eng::GameObject* FindNamed(eng::Scene& scene, const std::string& name) {
    // A path match is returned at once, shown or hidden. The breadth-first walk below serves bare
    // names.
    if (eng::GameObject* g = scene.FindByPath(name)) return g;
    eng::GameObject* hidden = nullptr;
    std::deque<eng::GameObject*> queue;
    for (eng::GameObject* r : scene.Roots()) queue.push_back(r);
    while (!queue.empty()) {
        eng::GameObject* g = queue.front();
        queue.pop_front();
        if (g->name == name && !g->IsDestroyRequested()) {
            // The first hidden match is only remembered while the walk goes on, so a shown object
            // deep in the tree beats a hidden one nearer the roots.
            if (g->ActiveInHierarchy()) return g;
            if (!hidden) hidden = g;
        }
        for (eng::GameObject* ch : g->Children()) queue.push_back(ch);
    }
    return hidden;
}

eng::GameObject* Named(eng::Scene& scene, const std::string& name, const std::string& entry) {
    eng::GameObject* g = FindNamed(scene, name);
    if (!g) eng::Log::Error("tutorials.json: " + entry + ": no object named '" + name + "' in the scene");
    return g;
}

// The pointing hand: the ring under the fingertip is the finger's own image
// (it pulses and moves with it), the hand hangs off it so the tip touches the target.
eng::Image* MakeFinger(eng::GameObject* parent, const TutorialContent& content) {
    eng::Image* ring = UiKit::MakeImage(parent, "ObjectFinger", {0.0f, 0.0f}, {0, 0}, glm::vec2(90.0f),
                                        eng::Color(1.0f, 1.0f, 1.0f, 0.55f), "ui:circle");
    // Ring, shadow and hand all opt out of raycasts, so a tap at the fingertip reaches the button
    // beneath them.
    ring->raycastTarget = false;
    const float s = content.FingerSize;
    // FingerTip is the tip's place in the picture as a fraction, so this offset brings the tip
    // onto the ring's centre. With a tip of (0.25, 0.75) and size 200 the hand's centre sits at
    // (50, -50).
    const glm::vec2 hand = (glm::vec2(0.5f) - content.FingerTip) * s;
    // A soft silhouette under the hand lifts it off whatever it points at.
    eng::Image* shade =
        UiKit::MakeImage(ring->gameObject(), "HandShadow", {0.5f, 0.5f}, hand + glm::vec2(0.05f, -0.05f) * s,
                         glm::vec2(s), eng::Color(0.25f, 0.13f, 0.05f, 0.35f), UiKit::Emoji(0x1F446));
    shade->raycastTarget = false;
    shade->preserveAspect = true;
    eng::Image* img = UiKit::MakeImage(ring->gameObject(), "Hand", {0.5f, 0.5f}, hand, glm::vec2(s),
                                       eng::Color(1.0f), UiKit::Emoji(0x1F446));
    img->raycastTarget = false;
    img->preserveAspect = true;
    // ObjectFinger places both images again from these values when it is enabled, so HandOffset
    // and ShadowDrop must agree with the positions given above.
    ring->gameObject()->AddComponentWith<ObjectFinger>([&](ObjectFinger& f) {
        f.Hand = img;
        f.Shadow = shade;
        f.HandOffset = hand;
        f.ShadowDrop = glm::vec2(0.05f, -0.05f) * s;
        f.Size = s;
    });
    ring->gameObject()->SetActive(false);
    return ring;
}

void BuildTutorials(eng::Scene& scene, const std::vector<TutorialContent::Tutorial>& list,
                    const char* where) {
    const TutorialContent& content = TutorialContent::Content();
    eng::GameObject* root = UiKit::MakeCanvas(nullptr, "TutorialController", kFingerSortOrder);
    std::vector<eng::Ref<TutorialGenerator>> tutorials;
    for (const TutorialContent::Tutorial& def : list) {
        const std::string entry = std::string(where) + " " + def.Name;
        eng::GameObject* go = UiKit::MakeFill(root, def.Name);
        eng::Image* finger = MakeFinger(go, content);
        // Hidden before the component goes on: it is created when first shown.
        go->SetActive(false);
        auto* t = go->AddComponentWith<TutorialGenerator>([&](TutorialGenerator& g) {
            g.IndexTutorial = def.Index;
            // Taking the front is sound because the parser refuses a tutorial with no steps.
            g.StayTutorials = def.Steps.front().Kind;
            g.ObjectFinger = finger;
            for (const TutorialContent::Step& step : def.Steps) {
                // ListStay, NeedClickFromTarget and NeedClickButton get one entry per step and
                // share its index. A step with no button, or whose button was not found, still
                // adds a null so the later entries keep their places.
                g.ListStay.push_back(step.Kind);
                g.NeedClickFromTarget.push_back(step.Button == "@target");
                eng::Button* b = nullptr;
                if (!step.Button.empty() && step.Button != "@target")
                    if (eng::GameObject* o = Named(scene, step.Button, entry))
                        if (!(b = o->GetComponent<eng::Button>()))
                            eng::Log::Error("tutorials.json: " + entry + ": '" + step.Button +
                                            "' is no button");
                g.NeedClickButton.emplace_back(b);
            }
            for (const std::string& name : def.Targets) {
                // The parser refuses empty target names, so the first character exists.
                const bool query = name[0] == '@';
                // The two target lists also run in step: "@order" adds the query and a null
                // object, a plain name adds an empty query and the object found.
                g.TargetQueries.push_back(query ? name : std::string());
                g.TargetObjects.emplace_back(query ? nullptr : Named(scene, name, entry));
            }
            if (!def.Finish.empty()) {
                if (def.Finish[0] == '@')
                    g.FinishQuery = def.Finish;
                else
                    g.FinishPos = Named(scene, def.Finish, entry);
            }
            if (!def.Dop.empty()) g.DopObject = Named(scene, def.Dop, entry);
        });
        tutorials.emplace_back(t);
    }
    // The list keeps the parser's order, in which a tutorial's position equals its index.
    root->AddComponentWith<TutorialController>([&](TutorialController& c) { c.Tutorial = tutorials; });
}

// A line of advice at the top of the recipes card, shown while the recipes tutorial runs.
void BuildRecipesTip(eng::Scene& scene) {
    eng::GameObject* card = FindNamed(scene, "RecipesPanel");
    if (card) card = card->Find("RecipesCointainer");
    if (!card) return;
    // The centre lies 40 above the card's top edge and the tip is 110 high, so 15 units overlap
    // the card and 95 stand clear of it.
    eng::Image* tip =
        UiKit::MakeCard(card, "RecipesTip", {0.5f, 1.0f}, {0, 40}, {860, 110}, UiKit::Palette::Butter, 55.0f);
    tip->raycastTarget = false;
    eng::Text* text = UiKit::MakeText(tip->gameObject(), "Label", "Two alike merge into the next one!",
                                      {0.5f, 0.5f}, {0, 2}, {820, 100}, 44.0f, UiKit::Palette::Ink);
    text->raycastTarget = false;
    tip->gameObject()->SetActive(false);
}

}  // namespace

void BuildKitchenTutorials(eng::Scene& scene) {
    // The tip is built first so that the name lookups in BuildTutorials can find it, hidden as it
    // is.
    BuildRecipesTip(scene);
    BuildTutorials(scene, TutorialContent::Content().Kitchen, "kitchen");
}

void BuildHubTutorials(eng::Scene& scene) {
    BuildTutorials(scene, TutorialContent::Content().Hub, "hub");
}
