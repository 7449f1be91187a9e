/*
 * Fills the hub's shop panel and builds the 3D stages that go with it. BuildHubShop lays out tabs,
 * paged scroll views and an info row in the panel's Card, then makes one stage for each category
 * under a hidden ShopSet, using the DataShop rows. The parts are handed to one ShopController,
 * which receives the item button as a template, not as finished buttons. Tabs, scroll views,
 * stages and camera positions share one category number, so the three-entry arrays must keep the
 * same order.
 */
#include "scenes/HubShop.h"

#include <string>

#include "core/GameSfx.h"
#include "economy/DataShop.h"
#include "engine/Engine.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/input/GridLayout.h"
#include "engine/physics/Camera.h"
#include "hub/ScrollPlaneScript.h"
#include "hub/ShopButton.h"
#include "hub/ShopController.h"
#include "scenes/MeshPart.h"
#include "scenes/PriceCoin.h"
#include "scenes/ShopLooks.h"
#include "scenes/UiKit.h"

namespace {

namespace P = UiKit::Palette;
// Offsets count from these anchors with y growing upwards, so rows hung from the top of the card
// use negative y and those at its bottom positive y.
constexpr glm::vec2 kTopMid{0.5f, 1.0f};
constexpr glm::vec2 kBottomMid{0.5f, 0.0f};
constexpr glm::vec2 kMid{0.5f, 0.5f};

// The stage sits this far from its category's camera position, where the
// view above the sheet centres it; laid out for a camera pitched this much.
constexpr glm::vec3 kStageFromCamera{0.0f, -3.84f, 7.59f};
constexpr float kLaidOutForPitch = 38.0f;
// The camera looks down on the stages by this much, degrees.
constexpr float kStageTilt = 26.8f;
// The view, its pages, the offset of the second page and ScrollPlaneScript all use this width, so
// page 1 starts exactly where page 0 ends.
constexpr float kPageWidth = 960.0f;

// Indexed by category number, which BuildStage also casts to TypeShop, so the order must match
// that enum and the list from DataShop. The names also become parts of object names, such as
// StagePlates and ScrollPlates.
const char* const kTabNames[] = {"Plates", "Banks", "Rooms"};
const char* const kTabIcons[] = {"emoji:1F37D-FE0F", "emoji:1F437", "emoji:1F5BC-FE0F"};
const eng::Color kStageColours[] = {eng::Hex(0xFFE9B8), eng::Hex(0xCFEFDF), eng::Hex(0xE6DAFF)};

// Here euler comes before unlit, while MeshPart takes unlit first and euler last.
eng::GameObject* Mesh(eng::GameObject* parent, const std::string& name, eng::MeshKind kind, glm::vec3 pos,
                      glm::vec3 scale, eng::Color color, glm::vec3 euler = glm::vec3(0.0f),
                      bool unlit = false) {
    return MeshPart(parent, name, kind, pos, scale, color, unlit, false, euler);
}

eng::Template ItemButton() {
    return eng::Template{
        "ShopButton", [](eng::GameObject* parent) {
            eng::GameObject* root = UiKit::MakeRect(parent, "ShopButton", kMid, {0, 0}, {300, 225});
            // At 180 against the badge's 160 on the same centre, the outline shows as a ring 10
            // units wide. It takes no taps, so it can't steal them from the badge.
            eng::Image* outline =
                UiKit::MakeImage(root, "Outline", kMid, {0, 30}, {180, 180}, P::Coral, "ui:circle");
            outline->raycastTarget = false;
            outline->gameObject()->SetActive(false);
            eng::Image* bg = UiKit::MakeImage(root, "BackGround", kMid, {0, 30}, {160, 160}, eng::Color(1.0f),
                                              "badge::FFF6E5");
            bg->shadow = true;
            // The item itself is the button; its badge takes the taps and the press tint.
            auto* button = root->AddComponent<eng::Button>();
            button->targetGraphic = bg;
            eng::Image* icon = UiKit::MakeIcon(bg->gameObject(), "Icon", "", kMid, {0, 0}, 106);
            // The badge spans 110 down to -50 and the tag -52 down to -112, so the two don't touch
            // and the tag ends just inside the 225-high cell, whose lower edge is at -112.5.
            eng::Image* tag = UiKit::MakeImage(root, "PriceTag", kMid, {0, -82}, {250, 60},
                                               eng::Color(1.0f, 0.96f, 0.9f, 0.95f), "", 30.0f);
            tag->raycastTarget = false;
            eng::Image* coin =
                UiKit::MakeIcon(tag->gameObject(), "Coin", "emoji:1FA99", {0.0f, 0.5f}, {32, 0}, 46);
            eng::Text* price = UiKit::MakeText(tag->gameObject(), "Price", "0", kMid, {24, 1}, {190, 58},
                                               UiKit::kMinText, P::Cocoa);
            // PricedX repeats the x the price text was placed at, 24; the info row does the same
            // with 30. Change both numbers together.
            tag->gameObject()->AddComponentWith<PriceCoin>([&](PriceCoin& p) {
                p.Price = price;
                p.Coin = coin->gameObject();
                p.PricedX = 24.0f;
            });
            // The first SpriteIcon entry is the sprite BackGround was built with, so a new button
            // already has the look of entry 0.
            root->AddComponentWith<ShopButton>([&](ShopButton& s) {
                s.Icon = icon;
                s.CurrentButton = button;
                s.Outline = outline;
                s.SpriteIcon = {eng::Sprite{"badge::FFF6E5"}, eng::Sprite{"badge::FFE08A"}};
                s.BackGround = bg;
                s.PriceText = price;
            });
            return root;
        }};
}

// One category's stage in the 3D set: a soft disc behind, a podium, and
// every item of the category (hidden; the shop shows one).
// `turn` carries the layout over to the hub camera's actual pitch, so the stage
// keeps its place on screen.
ObjectShop BuildStage(eng::GameObject* set, int c, const ScriptebleShop& asset, const glm::quat& turn) {
    // The offset and the stage itself get the same rotation, so the layout swings round the camera
    // position as one piece. With an identity turn the stage sits at CameraPosition + (0, -3.84,
    // 7.59).
    const glm::vec3 at = asset.CameraPosition + turn * kStageFromCamera;
    eng::GameObject* stage = eng::CreateObject(std::string("Stage") + kTabNames[c], set);
    stage->transform.localPosition = at;
    stage->transform.localRotation = turn;
    // The disc faces the camera.
    const glm::vec3 toCamera = glm::normalize(-kStageFromCamera);
    // The cylinder's round face points along its y axis. Tipping it by -(90 - 26.8) = -63.2
    // degrees about x turns that axis to (0, 0.45, -0.89), which is toCamera. The factor -1.6 puts
    // the disc behind the items.
    Mesh(stage, "Backdrop", eng::MeshKind::Cylinder, toCamera * -1.6f, {3.5f, 0.05f, 3.5f}, kStageColours[c],
         {-(90.0f - kStageTilt), 0.0f, 0.0f}, true);
    // Smaller than Backdrop and 0.05 nearer the camera, so it shows in front instead of sharing
    // the same plane.
    Mesh(stage, "Halo", eng::MeshKind::Cylinder, toCamera * -1.55f, {2.5f, 0.05f, 2.5f},
         UiKit::Palette::White * 0.6f + kStageColours[c] * 0.4f, {-(90.0f - kStageTilt), 0.0f, 0.0f}, true);
    // The items of this category are framed pictures, so nothing has to stand on a podium.
    if (c != int(TypeShop::BackGround)) {
        Mesh(stage, "Podium", eng::MeshKind::Cylinder, {0.0f, -0.95f, 0.3f}, {1.7f, 0.26f, 1.7f}, P::Cream);
        // Slightly wider but much lower than the podium, so only a thin ring sticks out around its
        // middle.
        Mesh(stage, "PodiumBand", eng::MeshKind::Cylinder, {0.0f, -0.95f, 0.3f}, {1.75f, 0.08f, 1.75f},
             P::Coral);
    }
    ObjectShop out;
    out._typeShop = static_cast<TypeShop>(c);
    // Holders are added in row order, so ObjectActive[i] belongs to asset.Info[i]. An empty Info
    // leaves a stage with no items.
    for (const Shop& row : asset.Info) {
        eng::GameObject* holder = eng::CreateObject(row.Name, stage);
        if (c == int(TypeShop::Plate)) {
            holder->transform.localScale = glm::vec3(1.6f);
            // Turning 26.8 degrees about x points the holder's -z side at the camera, so that side
            // is seen straight on.
            holder->transform.SetLocalEulerAngles({kStageTilt, 0.0f, 0.0f});
            ShopLooks::BuildPlate(holder, row);
        } else if (c == int(TypeShop::Bank)) {
            // The z of 0.3 is the podium's, which keeps the bank over its middle.
            holder->transform.localPosition = {0.0f, -0.05f, 0.3f};
            holder->transform.localScale = glm::vec3(1.25f);
            holder->transform.SetLocalEulerAngles({0.0f, -18.0f, 0.0f});
            ShopLooks::BuildBank(holder, row);
        } else {
            // The kitchen's backdrop in miniature, tilted to the camera.
            holder->transform.SetLocalEulerAngles({kStageTilt, 0.0f, 0.0f});
            eng::GameObject* frame = eng::CreateObject("Frame", holder);
            Mesh(frame, "Border", eng::MeshKind::Box, {0.0f, 0.0f, 0.25f}, {3.1f, 1.9f, 0.1f},
                 eng::Hex(0xB8794C));
            eng::GameObject* room = eng::CreateObject("Room", holder);
            room->transform.localScale = glm::vec3(0.22f);
            // Cancels the room's own offset: its point (0, 6.9, 14), scaled by 0.22, lands on the
            // holder's origin, in front of the border at z 0.25. Scale and factor must change
            // together.
            room->transform.localPosition = -0.22f * glm::vec3(0.0f, 6.9f, 14.0f);
            ShopLooks::BuildBackdrop(room, row, false);
        }
        holder->SetActive(false);
        out.ObjectActive.emplace_back(holder);
    }
    return out;
}

}  // namespace

// shopPanel must not be null. Without a child named Card nothing is built, neither controller nor
// ShopSet.
void BuildHubShop(eng::Scene& scene, eng::Panel* shopPanel) {
    eng::GameObject* panel = shopPanel->gameObject();
    eng::GameObject* card = panel->Find("Card");
    if (!card) return;
    if (eng::GameObject* glow = card->Find("Glow")) glow->SetActive(false);
    if (auto* rt = card->GetComponent<eng::RectTransform>()) {
        // The rows below are placed for a height of 900. Measured from the top, tabs cover 75 to
        // 205, labels 206 to 262, the scroll view 275 to 745 and the info cell 759 to 871.
        rt->anchoredPosition = {0, 470};
        rt->sizeDelta = {1000, 900};
    }
    const auto& shop = DataShop::Current();

    // Category tabs.
    std::array<eng::Ref<eng::Button>, 3> tabs;
    for (int c = 0; c < 3; ++c) {
        eng::Image* tab = UiKit::MakeImage(card, "ShopTab" + std::to_string(c), kTopMid,
                                           {-310.0f + 310.0f * float(c), -140}, {130, 130}, eng::Color(1.0f),
                                           "badge::FFF1DC");
        tab->shadow = true;
        auto* b = tab->gameObject()->AddComponent<eng::Button>();
        b->targetGraphic = tab;
        UiKit::MakeIcon(tab->gameObject(), "Icon", kTabIcons[c], kMid, {0, 0}, 84);
        // The name sits under the tab, on the card, so it is not squeezed into the badge.
        UiKit::MakeText(card, "ShopTabLabel" + std::to_string(c), kTabNames[c], kTopMid,
                        {-310.0f + 310.0f * float(c), -234}, {260, 56}, UiKit::kMinText, P::Cocoa);
        tabs[size_t(c)] = b;
    }

    // Scroll views, two containers each: rows 0-5 on the first page, the rest on the second.
    std::array<eng::Ref<eng::Panel>, 3> scrolls;
    // Indexed by 2 * c + k for category c and page k, so the second page of Banks is grid 3.
    std::array<eng::Ref<eng::GameObject>, 6> grids;
    for (int c = 0; c < 3; ++c) {
        // The three views lie on the same spot, so they start see-through with input off and none
        // blocks another.
        eng::GameObject* view = UiKit::MakeRect(card, std::string("Scroll") + kTabNames[c], kTopMid,
                                                {0, -510}, {kPageWidth, 470});
        auto* p = view->AddComponentWith<eng::Panel>([](eng::Panel& pn) {
            pn.alpha = 0.0f;
            pn.blocksInput = false;
        });
        eng::GameObject* content = UiKit::MakeFill(view, "Content");
        std::vector<eng::Ref<eng::GameObject>> pages;
        for (int k = 0; k < 2; ++k) {
            eng::GameObject* page = UiKit::MakeRect(content, "Grid" + std::to_string(2 * c + k), kMid,
                                                    {kPageWidth * float(k), 0}, {kPageWidth, 470});
            page->AddComponentWith<eng::Panel>([k](eng::Panel& pn) {
                pn.alpha = k == 0 ? 1.0f : 0.0f;
                pn.blocksInput = k == 0;
            });
            page->AddComponentWith<eng::GridLayout>([](eng::GridLayout& g) {
                // Two rows of 225 and a gap of 20 make 470, the page's height, so three columns
                // give six buttons a page. The cell size matches the root made in ItemButton.
                g.cellSize = {300, 225};
                g.spacing = {30, 20};
                g.padding = {15, 0};
                g.constraint = eng::GridLayout::FixedColumnCount;
                g.constraintCount = 3;
            });
            grids[size_t(2 * c + k)] = page;
            pages.emplace_back(page);
        }
        view->AddComponentWith<ScrollPlaneScript>([&](ScrollPlaneScript& s) {
            s.Content = content;
            s.Pages = pages;
            s.PageWidth = kPageWidth;
        });
        scrolls[size_t(c)] = p;
    }

    // Info text and buy button.
    eng::Image* info = UiKit::MakeImage(card, "InfoCell", kBottomMid, {-190, 85}, {440, 112},
                                        eng::Color(1.0f, 0.96f, 0.9f, 1.0f), "", 56.0f);
    info->shadow = true;
    info->raycastTarget = false;
    eng::Image* infoCoin =
        UiKit::MakeIcon(info->gameObject(), "Coin", "emoji:1FA99", {0.0f, 0.5f}, {62, 0}, 70);
    eng::Text* textCell =
        UiKit::MakeText(info->gameObject(), "TextCell", "Open", kMid, {30, 2}, {320, 100}, 58, P::Ink);
    info->gameObject()->AddComponentWith<PriceCoin>([&](PriceCoin& p) {
        p.Price = textCell;
        p.Coin = infoCoin->gameObject();
        p.PricedX = 30.0f;
    });
    eng::Button* buy =
        UiKit::MakeButton(card, "BuyButton", "Buy", kBottomMid, {250, 85}, {330, 124}, P::Green, 60);
    // Relies on MakeButton giving the button a child named Label that has a Text.
    eng::Text* buyLabel = buy->gameObject()->Find("Label")->GetComponent<eng::Text>();

    // The 3D set, shown by the start menu while the shop is open.
    eng::GameObject* set = scene.CreateObject("ShopSet");
    std::vector<ObjectShop> objects;
    std::array<glm::vec3, 3> cameras{};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    // Takes off the 38 degrees of the layout, then applies the camera's rotation: a camera pitched
    // 45 degrees with no other turn gives 7 degrees about x. Without a camera the layout stays as
    // designed. The rotation is read once, so later camera turns don't move the stages.
    if (const eng::Camera* cam = scene.FindObjectOfType<eng::Camera>())
        turn = cam->transform().Rotation() *
               glm::inverse(eng::Transform::FromEuler({kLaidOutForPitch, 0.0f, 0.0f}));
    // A shop list shorter than three leaves the remaining categories without a stage and with a
    // camera position of zero, though their tabs and scroll views exist.
    for (int c = 0; c < 3 && size_t(c) < shop.size(); ++c) {
        objects.push_back(BuildStage(set, c, shop[size_t(c)], turn));
        cameras[size_t(c)] = shop[size_t(c)].CameraPosition;
    }
    set->SetActive(false);

    auto* controller = panel->AddComponentWith<ShopController>([&](ShopController& s) {
        s.Grid = grids;
        s.PrefabButton = ItemButton();
        s.Scrolls = scrolls;
        s.TextCell = textCell;
        s.BuyButton = buy;
        s.UpButton = tabs;
        s.IconUpButton = {eng::Sprite{"badge::FFF1DC"}, eng::Sprite{"badge::FF9A7E"}};
        s.PosMoveCamera = cameras;
        s.SceneObject = set;
        s.AllObjectShop = std::move(objects);
        s.BuyLabel = buyLabel;
    });
    // The listeners outlive this function, so they hold a Ref and test it on each tap; if the
    // controller is gone, only the sound plays.
    eng::Ref<ShopController> ref = controller;
    for (int c = 0; c < 3; ++c)
        if (eng::Button* b = tabs[size_t(c)].Get())
            b->AddListener([ref, c] {
                GameSfx::Play(GameSfx::Tap);
                if (ShopController* s = ref.Get()) s->OpenScrollIndex(c);
            });
}
