/*
 * Builds the hub's restaurant once, when the scene is set up, and wires it to the components that
 * run it afterwards. BuildRestaurantHub turns each entry of the hub content into a Piece and then
 * makes one bubble per Piece. The two lists run in step by index, which is how a table's bubble
 * meets its income number at the end. On the canvas, sibling order decides what covers what, so
 * several steps move an object right after adding it. Some helpers fill the fields of a controller
 * passed in, so that controller has to be added before they run.
 */
#include "scenes/HubRestaurant.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/HubContent.h"
#include "core/Sun.h"
#include "economy/AminOfflineMoney.h"
#include "economy/OfflineMoney.h"
#include "engine/Engine.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/input/GridLayout.h"
#include "engine/input/RectMask.h"
#include "engine/input/Text3D.h"
#include "hub/BubbleButton.h"
#include "hub/FollowPanel.h"
#include "hub/StartMenuButtonController.h"
#include "hub/WorldAnchor.h"
#include "rating/ContainerRating.h"
#include "rating/RatingController.h"
#include "rating/RatingRowLook.h"
#include "rating/RatingScroll.h"
#include "scenes/HubPieceLooks.h"
#include "scenes/SettingsUi.h"
#include "scenes/UiKit.h"

namespace {

using namespace UiKit::Palette;
constexpr glm::vec2 kMid{0.5f, 0.5f};
constexpr glm::vec2 kTopMid{0.5f, 1.0f};
const std::string kCoin = "emoji:1FA99";
const std::string kStar = "emoji:2B50";
const eng::Color kTableAccents[] = {Coral, Mint, Sky, Lilac, Butter, Peach};

// Drops the spaces so that a saved name can serve inside object names: "Corner Plant" gives
// "CornerPlant". Other characters pass unchanged, so two names that differ only in their spaces
// come out the same.
std::string ObjectName(const std::string& saveName) {
    std::string out;
    for (char c : saveName)
        if (c != ' ') out += c;
    return out;
}

// The position is local, so the child follows when its parent is moved, turned or scaled.
eng::GameObject* Empty(eng::GameObject* parent, const std::string& name, glm::vec3 pos) {
    eng::GameObject* go = eng::CreateObject(name, parent);
    go->transform.localPosition = pos;
    return go;
}

// What BuildRestaurantHub remembers about a piece while it builds. The pointers own nothing:
// `info` points into the hub content's list, the others at things in the scene. `income` stays
// null for anything but a table, and that null is the test that later picks out the tables.
struct Piece {
    const UpgradePieceInfo* info = nullptr;
    eng::GameObject* root = nullptr;
    // The index is the level, in the order of info.Looks.
    std::vector<eng::GameObject*> looks;
    eng::GameObject* anchor = nullptr;
    eng::ParticleEffect* smoke = nullptr;
    eng::GameObject* income = nullptr;  // tables: the rising number
};

// The piece's looks per level, its bubble anchor and its smoke.
Piece BuildPiece(eng::GameObject* room, const UpgradePieceInfo& info, int tableIndex) {
    Piece p;
    // Keeps the address, so `info` must be the element in the hub's own list. The loop in
    // BuildRestaurantHub takes it by reference for this; a loop by value would leave the pointer
    // dangling.
    p.info = &info;
    const std::string name =
        info.Model == "table" ? "Table" + std::to_string(tableIndex) : ObjectName(info.SaveName);
    p.root = Empty(room, name, info.Position);
    // The looks, the bubble anchor, the smoke and the income number are all children of the root,
    // so they turn with it.
    if (info.Yaw != 0.0f) p.root->transform.SetLocalEulerAngles({0, info.Yaw, 0});
    // Tables cycle through the six accents: table 0 is Coral, table 5 Peach, table 6 Coral again.
    // Other pieces come in with -1, which has to be raised to 0 first, because -1 cast to size_t
    // is a huge number and would pick an arbitrary entry.
    const eng::Color accent = kTableAccents[size_t(std::max(tableIndex, 0)) % std::size(kTableAccents)];
    // Every level is built up front and only level 0 starts active. The whole list later goes to
    // the piece's BubbleButton.
    for (size_t l = 0; l < info.Looks.size(); ++l) {
        eng::GameObject* look = Empty(p.root, "Look" + std::to_string(l), {0, 0, 0});
        HubPieceLooks::Build(look, info.Model, info.Looks[l], accent);
        look->SetActive(l == 0);
        p.looks.push_back(look);
    }
    p.anchor = Empty(p.root, "BubbleAnchor", info.Bubble);
    // The smoke starts 1.2 below the bubble but no lower than 0.3: a bubble at height 2.0 gives
    // 0.8, one at 1.0 gives 0.3 instead of -0.2.
    eng::GameObject* smoke =
        Empty(p.root, "Smoke", {info.Bubble.x, std::max(0.3f, info.Bubble.y - 1.2f), info.Bubble.z});
    p.smoke = smoke->AddComponentWith<eng::ParticleEffect>([](eng::ParticleEffect& fx) {
        fx.style = eng::ParticleStyle::Smoke;
        fx.color = eng::Color(1.0f, 0.97f, 0.92f, 0.9f);
        fx.duration = 1.2f;
        fx.size = 2.6f;
        fx.count = 18;
    });
    if (info.Model == "table") {
        // The holder keeps the resting place above the table. The number is its child at zero, so
        // it can move in local coordinates without losing where it started.
        eng::GameObject* holder = Empty(p.root, "Income", {0, 1.4f, 0});
        eng::GameObject* number = Empty(holder, "IncomeNumber", {0, 0, 0});
        number->AddComponentWith<eng::Text3D>([](eng::Text3D& t) {
            t.text = "0";
            t.size = 0.3f;
            t.color = eng::Hex(0xFFE08A);
            t.outlineColor = eng::Hex(0x6B4226);
        });
        // A child of the number and not of the holder, so the coin travels with the text.
        eng::GameObject* coin = Empty(number, "Coin", {-0.32f, 0.02f, 0});
        coin->AddComponentWith<eng::Billboard>([](eng::Billboard& b) {
            b.material.mainTexture = eng::Sprite{kCoin};
            b.size = {0.28f, 0.28f};
        });
        p.income = number;
    }
    return p;
}

// The arrow and the bubble of one piece, kept over its anchor.
BubbleButton* BuildBubble(eng::GameObject* layer, const Piece& p) {
    const std::string name = ObjectName(p.info->SaveName);
    eng::GameObject* holder = UiKit::MakeRect(layer, "Upgrade_" + name, kMid, {0, 0}, {10, 10});
    // Only the target is known here. The fields that keep the bubble on screen are filled further
    // down, once the card and its tail exist.
    auto* anchor = holder->AddComponentWith<WorldAnchor>([&](WorldAnchor& w) { w.Target = p.anchor; });

    eng::Image* arrowImg =
        UiKit::MakeImage(holder, "Arrow_" + name, kMid, {0, 0}, {84, 84}, White, "emoji:2B06-FE0F");
    arrowImg->preserveAspect = true;
    eng::Button* arrow = arrowImg->gameObject()->AddComponent<eng::Button>();
    arrowImg->gameObject()->AddComponent<eng::Panel>();

    eng::Image* card = UiKit::MakeCard(holder, "Bubble_" + name, kMid, {0, 96}, {330, 170}, Cream, 40.0f);
    // The bubble starts closed: invisible and letting input past, so that at first only the arrow
    // can be tapped.
    auto* cardPanel = card->gameObject()->AddComponentWith<eng::Panel>([](eng::Panel& pn) {
        pn.alpha = 0.0f;
        pn.blocksInput = false;
    });
    (void)cardPanel;
    // Makes the card a tap target of its own. Without it, a tap on an open bubble could count as
    // one on the full-screen CloseAllBubbles button lying underneath.
    card->gameObject()->AddComponent<eng::Button>();
    // The text shown to the player is the same string that BubbleButton receives as SaveName, so
    // changing it for display changes the saved name too.
    eng::Text* title = UiKit::MakeText(card->gameObject(), "NameText", p.info->SaveName, kTopMid, {0, -40},
                                       {310, 62}, 46, Ink);
    eng::Image* price =
        UiKit::MakeImage(card->gameObject(), "Price", {0.5f, 0.0f}, {0, 50}, {250, 70}, Green, "", 35.0f);
    price->raycastTarget = false;
    eng::Text* cost =
        UiKit::MakeText(price->gameObject(), "CostText", "0", kMid, {22, 2}, {180, 64}, 44, White);
    cost->outline = true;
    cost->outlineColor = eng::Color(0.2f, 0.4f, 0.2f, 0.6f);
    UiKit::MakeIcon(price->gameObject(), "Coin", kCoin, {0.0f, 0.5f}, {42, 0}, 54);
    eng::Image* tail =
        UiKit::MakeImage(card->gameObject(), "Tail", {0.5f, 0.0f}, {0, -8}, {40, 40}, Cream, "ui:circle");
    tail->raycastTarget = false;
    // A piece at the screen's edge keeps its bubble whole on screen.
    anchor->KeepOnCanvas = card->gameObject()->GetComponent<eng::RectTransform>();
    // Repeats the position given to MakeCard above; change the two together, or the bubble's
    // resting place no longer matches its layout. TailBase repeats the tail's position in the same
    // way.
    anchor->KeepBase = {0, 96};
    anchor->Tail = tail->gameObject()->GetComponent<eng::RectTransform>();
    anchor->TailBase = {0, -8};
    anchor->KeepBelowTop = 300.0f;  // clear of the top bar and the day pill drawn over it

    return card->gameObject()->AddComponentWith<BubbleButton>([&](BubbleButton& b) {
        b.SaveName = p.info->SaveName;
        b.NameText = title;
        b.CostText = cost;
        b.Costs = p.info->Costs;
        // Keeps level order, so ActiveObjects[n] is the look of level n.
        for (eng::GameObject* l : p.looks) b.ActiveObjects.push_back(l);
        b.ArroyButton = arrow;
        b.IconArroy = {eng::Sprite{"emoji:2B06-FE0F"}, eng::Sprite{"emoji:1F512"}};
        b.EffectSmokeUp = p.smoke;
    });
}

// Five stars and the bar toward the next one, under the day number.
void BuildStars(eng::GameObject* layer, StartMenuButtonController& c) {
    eng::Image* pill = UiKit::MakeCard(layer, "StarBar", kTopMid, {0, -345}, {470, 118}, Cream, 59.0f);
    // Taps on the bar fall through to the CloseAllBubbles button behind it.
    pill->raycastTarget = false;
    for (int i = 0; i < 5; ++i) {
        // The centres run -160, -80, 0, 80, 160. With stars 70 wide that leaves a gap of 10 and
        // keeps the row within 195 of the middle, inside the 470 wide pill.
        const float x = -160.0f + 80.0f * float(i);
        eng::Image* slot = UiKit::MakeImage(pill->gameObject(), "Slot" + std::to_string(i), kMid, {x, 12},
                                            {70, 70}, eng::Color(0.45f, 0.35f, 0.3f, 0.28f), kStar);
        slot->raycastTarget = false;
        // Sits exactly on its dim slot and is added after it, so switching the star on covers the
        // slot and switching it off shows the slot again.
        eng::Image* star =
            UiKit::MakeIcon(pill->gameObject(), "Star" + std::to_string(i), kStar, kMid, {x, 12}, 70);
        star->gameObject()->SetActive(false);
        c.Stars.push_back(star->gameObject());
        eng::GameObject* fxObj =
            UiKit::MakeRect(pill->gameObject(), "StarFx" + std::to_string(i), kMid, {x, 12}, {160, 160});
        // Pushed in the same pass as the star, so one index serves both Stars and EffectOpenStars.
        c.EffectOpenStars.push_back(fxObj->AddComponentWith<eng::ParticleEffect>([](eng::ParticleEffect& fx) {
            fx.style = eng::ParticleStyle::Sparkle;
            fx.sprite = eng::Sprite{"emoji:2728"};
            fx.duration = 1.0f;
            fx.size = 170.0f;
            fx.count = 10;
        }));
    }
    eng::Image* bar = UiKit::MakeBar(pill->gameObject(), "UpBar", kMid, {0, -36}, {380, 20}, Butter);
    bar->fillAmount = 0.0f;
    c.UpBar = bar;
}

// The rows of the rating board inside the rating panel's card.
void BuildRatingBoard(eng::Panel* rating, eng::GameObject* billboard, eng::ParticleEffect* billboardFx) {
    const HubContent& hub = HubContent::Get();
    eng::GameObject* card = rating->gameObject()->Find("Card");
    // "Card" and "Glow" are names given by FeaturePanel in the hub scene. Without a card the panel
    // gets no board and no RatingController at all.
    if (!card) return;
    // The large icon in the middle of the card is a child of the glow, so this hides both and
    // frees the space for the list.
    if (eng::GameObject* glow = card->Find("Glow")) glow->SetActive(false);

    eng::Image* starBack =
        UiKit::MakeImage(card, "StarsBack", kTopMid, {0, -150}, {560, 76}, eng::Hex(0xE9D7C0), "", 38.0f);
    starBack->raycastTarget = false;
    eng::Image* barStars =
        UiKit::MakeImage(starBack->gameObject(), "BarStars", kMid, {0, 0}, {560, 76}, Butter, "", 38.0f);
    // The bar fills from one side behind the stars, which are added after it and so are drawn on
    // top.
    barStars->fillMethod = eng::Image::Horizontal;
    barStars->fillAmount = 0.0f;
    barStars->raycastTarget = false;
    // Each star is centred on one fifth of the 560 wide bar: a fifth is 112, so the first centre
    // is -280 + 56 = -224. A fill of 0.4 therefore ends exactly between the second and the third
    // star.
    for (int i = 0; i < 5; ++i)
        UiKit::MakeIcon(starBack->gameObject(), "Star" + std::to_string(i), kStar, kMid,
                        {-224.0f + 112.0f * float(i), 0}, 58);

    constexpr float kRowH = 112.0f, kHeadH = 76.0f, kWidth = 860.0f;
    eng::GameObject* view = UiKit::MakeRect(card, "RatingView", kTopMid, {0, -230}, {kWidth, 1050});
    // With the pivot on the top edge, -230 is where the list begins, whatever its height. The
    // content below does the same, so it grows downward only.
    view->GetComponent<eng::RectTransform>()->pivot = {0.5f, 1.0f};
    view->AddComponent<eng::RectMask>();
    // The height of 100 is provisional; the real one is set after the groups have been laid out.
    eng::GameObject* contentObj = UiKit::MakeRect(view, "Content", kTopMid, {0, 0}, {kWidth, 100});
    auto* content = contentObj->GetComponent<eng::RectTransform>();
    content->pivot = {0.5f, 1.0f};

    // There are six titles, picked by g % 6, so a seventh group would be headed "Legends" again.
    static const char* kGroupNames[] = {"Legends", "Masters", "Experts", "Pros", "Regulars", "Newcomers"};
    std::vector<eng::Ref<eng::GameObject>> grids;
    // Running depth from the top of the content. With groups of 3 and 5 rows, the first block
    // starts at 76 and is 336 high, which brings y to 412; the second starts at 488 and is 560
    // high, which ends at 1048.
    float y = 0.0f;
    for (size_t g = 0; g < hub.CountPlayerInRating.size(); ++g) {
        const int rows = hub.CountPlayerInRating[g];
        y += kHeadH;
        eng::GameObject* block = UiKit::MakeRect(contentObj, "Group" + std::to_string(g), {0, 1}, {0, -y},
                                                 {kWidth, kRowH * float(rows)});
        block->GetComponent<eng::RectTransform>()->pivot = {0.0f, 1.0f};
        // The title hangs above the block so the grid starts at the block's top.
        eng::Text* head = UiKit::MakeText(block, "Title", kGroupNames[g % 6], {0, 1}, {30, kHeadH * 0.45f},
                                          {kWidth - 60, kHeadH}, 44, Cocoa, eng::Text::Left);
        // Centres the title 34 above the block's top edge, within the 76 that kHeadH has just
        // reserved.
        head->gameObject()->GetComponent<eng::RectTransform>()->pivot = {0.0f, 0.5f};
        eng::GameObject* grid = UiKit::MakeFill(block, "Grid");
        grid->AddComponentWith<eng::GridLayout>([&](eng::GridLayout& gl) {
            gl.cellSize = {kWidth, kRowH};
            gl.constraint = eng::GridLayout::FixedColumnCount;
            gl.constraintCount = 1;
        });
        // Same order as CountPlayerInRating, so grids[g] lies in the block sized for that group's
        // rows.
        grids.push_back(grid);
        y += kRowH * float(rows);
    }
    // Leaves 40 free under the last row. In the example of 3 and 5 rows the content becomes 1088
    // high, a little more than the 1050 of the view.
    content->sizeDelta.y = y + 40.0f;

    // Describes how to make one row; none is made here. The lambda captures nothing, so it can run
    // long after this function has returned; kWidth and kRowH are constants and need no capture.
    eng::Template row{"RatingRow", [](eng::GameObject* parent) {
                          eng::Image* bg = UiKit::MakeImage(parent, "Row", {0, 1}, {0, 0}, {kWidth, kRowH},
                                                            eng::Hex(0xFFFBF3), "", 30.0f);
                          bg->raycastTarget = false;
                          eng::GameObject* go = bg->gameObject();
                          eng::Image* badge =
                              UiKit::MakeImage(go, "Badge", {0, 0.5f}, {62, 0}, {86, 86}, Peach, "ui:circle");
                          badge->raycastTarget = false;
                          eng::Text* rank = UiKit::MakeText(badge->gameObject(), "CountText", "0", kMid,
                                                            {0, 2}, {86, 80}, UiKit::kMinText, White);
                          rank->outline = true;
                          rank->outlineColor = eng::Color(0.4f, 0.2f, 0.1f, 0.5f);
                          // A long rival name shrinks to the floor, then ends in an ellipsis.
                          eng::Text* name = UiKit::MakeText(go, "Name", "", {0, 0.5f}, {335, 18}, {430, 62},
                                                            48, Ink, eng::Text::Left);
                          name->ellipsis = true;
                          eng::Image* bar = UiKit::MakeBar(go, "Bar", {0, 0.5f}, {335, -34}, {430, 16}, Mint);
                          eng::Text* xp =
                              UiKit::MakeText(go, "TextXp", "0 XP", {1, 0.5f}, {-115, 0}, {210, 62},
                                              UiKit::kMinText, Cocoa, eng::Text::Right);
                          go->AddComponentWith<RatingRowLook>([&](RatingRowLook& l) { l.Badge = badge; });
                          go->AddComponentWith<ContainerRating>([&](ContainerRating& c) {
                              c.Bar = bar;
                              c.Ground = bg;
                              c.CountText = rank;
                              c.ImagePlayer = eng::Sprite{"ui:pill"};
                              c.Name = name;
                              c.TextXp = xp;
                          });
                          return go;
                      }};

    view->AddComponentWith<RatingScroll>([&](RatingScroll& s) { s.Content = content; });
    // The grids are handed over empty, together with the row template and the number of rows for
    // each.
    rating->gameObject()->AddComponentWith<RatingController>([&](RatingController& r) {
        r.Prefabs = row;
        r.ContainerSpawn = grids;
        r.CountPlayerInRating = hub.CountPlayerInRating;
        r.Content = content;
        r.BarStars = barStars;
        r.RatingObject = billboard;
        r.EffectRating = billboardFx;
    });
}

// The rating billboard high on the back wall, left of the menu, facing the hub camera (on a side
// wall it reads edge-on); clear of the counter's lamp and the corner plant. It pulses while a new
// star waits to be seen.
eng::GameObject* BuildBillboard(eng::GameObject* room, eng::ParticleEffect*& fx) {
    eng::GameObject* b = Empty(room, "RatingBillboard", {-3.95f, 4.25f, 8.38f});
    // The size comes from RatingController, which also receives this object as RatingObject, so
    // both work from the same constant. All parts below are children and scale with it.
    b->transform.localScale = glm::vec3(RatingController::kBillboardScale);
    auto mesh = [&](const std::string& n, eng::MeshKind k, glm::vec3 pos, glm::vec3 scale, eng::Color c) {
        eng::GameObject* go = Empty(b, n, pos);
        // Each part has an object of its own, so its uneven scale stretches nothing else on the
        // billboard.
        go->transform.localScale = scale;
        go->AddComponentWith<eng::MeshRenderer>([&](eng::MeshRenderer& m) {
            m.mesh = k;
            m.material.color = c;
        });
    };
    mesh("Board", eng::MeshKind::Box, {0, 0, 0}, {8.0f, 6.0f, 0.3f}, eng::Hex(0x3E5C8A));
    // Wider and taller than the board and set slightly behind it, so only a border shows. The
    // camera looks from negative z, which is why the trophy, the sparkles and the title have
    // negative z to stand in front.
    mesh("Frame", eng::MeshKind::Box, {0, 0, 0.1f}, {8.6f, 6.6f, 0.2f}, eng::Hex(0xFFC94D));
    eng::GameObject* cup = Empty(b, "Trophy", {0, 0.6f, -0.4f});
    cup->AddComponentWith<eng::Billboard>([](eng::Billboard& bb) {
        bb.material.mainTexture = eng::Sprite{"emoji:1F3C6"};
        bb.size = {3.2f, 3.2f};
    });
    // Where a small screen would have to grow the title past the board, the trophy says it alone.
    eng::GameObject* label = Empty(b, "Title", {0, -2.1f, -1.0f});
    label->AddComponentWith<eng::Text3D>([](eng::Text3D& t) {
        t.text = "TOP CHEFS";
        t.size = 1.0f;
        t.fitWidth = 7.6f;
        t.color = eng::Hex(0xFFFFFF);
        t.outlineColor = eng::Hex(0x1F2F4A);
    });
    eng::GameObject* fxObj = Empty(b, "Sparkles", {0, 0, -0.8f});
    // Handed back through the reference parameter, because the return value is already the
    // billboard itself.
    fx = fxObj->AddComponentWith<eng::ParticleEffect>([](eng::ParticleEffect& p) {
        p.style = eng::ParticleStyle::Sparkle;
        p.sprite = eng::Sprite{"emoji:2728"};
        p.loop = true;
        p.duration = 1.6f;
        p.size = 9.0f;
        p.count = 10;
    });
    return b;
}

// The offline-earnings panel with its sun.
void BuildOfflinePanel(eng::GameObject* canvas, OfflineMoney& o) {
    eng::Panel* panel = UiKit::MakeModal(canvas, "OfflinePanel");
    const UiKit::SunRays sunRays =
        UiKit::MakeSunRays(panel->gameObject(), {0, 160}, 1000.0f, eng::Hex(0xFFE9A8, 0.85f));
    eng::ParticleEffect* rays = sunRays.rays;
    auto* sun = sunRays.sun->AddComponentWith<Sun>([&](Sun& s) {
        s.EffectSun = rays;
        s.Ray = panel;
    });
    eng::Image* card = UiKit::MakeCard(panel->gameObject(), "ContainerOffline", kMid, {0, 20}, {860, 1000});
    UiKit::MakeText(card->gameObject(), "Title", "Welcome back!", kTopMid, {0, -85}, {780, 100}, 72, Ink);
    UiKit::MakeText(card->gameObject(), "Hint", "Your tables kept serving\nwhile you were away.", kTopMid,
                    {0, -212}, {780, 124}, UiKit::kMinText, Cocoa);
    eng::Image* glow =
        UiKit::MakeImage(card->gameObject(), "Glow", kMid, {0, 60}, {250, 250}, Butter, "ui:circle");
    glow->raycastTarget = false;
    UiKit::MakeIcon(glow->gameObject(), "Coins", "emoji:1F4B0", kMid, {0, 0}, 180);
    eng::Text* amount = UiKit::MakeText(card->gameObject(), "CountMoneyOffline", "+0", kMid, {0, -125},
                                        {600, 100}, 84, Green);
    amount->outline = true;
    eng::Button* collect = UiKit::MakeButton(card->gameObject(), "CollectOffline", "Collect", {0.5f, 0.0f},
                                             {0, 210}, {460, 140}, Green, 60);
    eng::Image* free =
        UiKit::MakeImage(collect->gameObject(), "FreeBadge", {1, 1}, {-14, -6}, {150, 64}, Coral, "", 32.0f);
    // The badge overlaps the corner of the button, so it must not catch the taps meant for
    // Collect.
    free->raycastTarget = false;
    UiKit::MakeText(free->gameObject(), "Label", "FREE", kMid, {0, 2}, {140, 62}, UiKit::kMinText, White);
    UiKit::NameTag(free->gameObject(), "FakeFreeButton");
    // Starts hidden; OfflineMoney receives it below as FakeFreeButton.
    free->gameObject()->SetActive(false);
    UiKit::NameTag(collect->gameObject(), "RewardButtonGetMoney");
    eng::Button* noThanks =
        UiKit::MakeButton(card->gameObject(), "NoThanksOffline", "No, thanks", {0.5f, 0.0f}, {0, 72},
                          {380, 96}, eng::Hex(0xD9C2A6), UiKit::kMinText);
    UiKit::NameTag(noThanks->gameObject(), "NoThsnksButton");
    // A phone's back declines the offer, like the tips jar's.
    SettingsUi::AddBackTarget(noThanks, 5);
    // These fields are set after the component was added, so OfflineMoney can rely on them only
    // once this function has returned.
    o.ContainerOffline = panel;
    o.CountMoneyOffline = amount;
    o.RewardButtonGetMoney = collect;
    o.NoThsnksButton = noThanks;
    o._Sun = sun;
    o.FakeFreeButton = free->gameObject();
    // Under the flying coins, over everything else.
    if (eng::GameObject* flights = canvas->Find("Flights"))
        panel->gameObject()->SetSiblingIndex(flights->SiblingIndex());
}

}  // namespace

void BuildRestaurantHub(eng::Scene& scene, eng::GameObject* canvas, eng::Panel* menu, eng::Panel* rating) {
    const HubContent& hub = HubContent::Get();
    eng::GameObject* room = scene.CreateObject("Restaurant");

    std::vector<Piece> pieces;
    // Counts tables only. For a table, a stove and a table the indexes are 0, -1 and 1, so the
    // names Table0 and Table1 have no gap.
    int tables = 0;
    for (const UpgradePieceInfo& info : hub.Pieces)
        pieces.push_back(BuildPiece(room, info, info.Model == "table" ? tables++ : -1));
    eng::ParticleEffect* billboardFx = nullptr;
    eng::GameObject* billboard = BuildBillboard(room, billboardFx);

    // Bubbles and stars sit under the start menu and show with it.
    eng::GameObject* layer = UiKit::MakeFill(canvas, "UpgradeLayer");
    layer->AddComponent<eng::Panel>();
    layer->AddComponentWith<FollowPanel>([&](FollowPanel& f) { f.Source = menu; });
    // Takes over the menu's place among its siblings, which pushes the menu one further and so
    // keeps the layer drawn beneath it. Without a menu the layer stays last.
    if (menu) layer->SetSiblingIndex(menu->gameObject()->SiblingIndex());
    // Fully transparent but still a tap target. It is the layer's first child, so bubbles added
    // later lie above it and only taps that miss them reach it.
    eng::Image* closeAll =
        UiKit::MakeImage(layer, "CloseAllBubbles", kMid, {0, 0}, {1080, 1920}, eng::Color(1, 1, 1, 0));
    closeAll->gameObject()->GetComponent<eng::RectTransform>()->Stretch();
    eng::Button* closeButton = closeAll->gameObject()->AddComponent<eng::Button>();

    std::vector<BubbleButton*> bubbles;
    // One bubble per piece in the same order; the income set-up below depends on bubbles[i]
    // belonging to pieces[i].
    for (const Piece& p : pieces) bubbles.push_back(BuildBubble(layer, p));

    // Added once the bubbles exist, and before BuildStars, which needs the controller to put its
    // stars and bar into.
    auto* controller = layer->AddComponentWith<StartMenuButtonController>([&](StartMenuButtonController& c) {
        for (BubbleButton* b : bubbles) c.AllBubble.push_back(b);
        c.ButtonCloseAllBubble = closeButton;
    });
    BuildStars(layer, *controller);
    // An open bubble is drawn over the star bar, not under it.
    if (eng::GameObject* stars = layer->Find("StarBar"))
        stars->SetSiblingIndex(closeAll->gameObject()->SiblingIndex() + 1);

    // The billboard stands in the room either way, but without a rating panel no controller is
    // attached to it.
    if (rating) BuildRatingBoard(rating, billboard, billboardFx);

    eng::GameObject* incomeObj = scene.CreateObject("RestaurantIncome");
    auto* offline = incomeObj->AddComponentWith<OfflineMoney>([&](OfflineMoney& o) {
        o.SetMoney = hub.SetMoney;
        o.LimitOffline = hub.LimitOffline;
        o.TableSeconds = hub.TableSeconds;
        o.PanelOver = hub.OfflinePanelOver;
        // Picks the tables by their income number and pushes to both lists in one step, so
        // Tables[k] and Text3D[k] are the same table. For a table, a stove and a table, entry 1 of
        // both lists comes from piece 2.
        for (size_t i = 0; i < pieces.size(); ++i)
            if (pieces[i].income) {
                o.Tables.push_back(bubbles[i]);
                auto* a = pieces[i].income->AddComponentWith<AminOfflineMoney>(
                    [&](AminOfflineMoney& m) { m.Text = pieces[i].income->GetComponent<eng::Text3D>(); });
                o.Text3D.push_back(a);
            }
    });
    BuildOfflinePanel(canvas, *offline);
}
