/*
 * Lays out the ingredient mastery menu in the work panel's card: a line of tabs, a hidden grid for
 * each tab, notice bubbles and a template for the rows. The catalog's grades are treated as one
 * flat list cut into pages of kRowsPerTab, and that list decides the tab count, the tab icons and
 * where the bubbles go. Everything is then given to SpawnCellWorkSpace. The tab listeners are
 * attached last because they call that component.
 */
#include "scenes/HubMastery.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "core/DataController.h"
#include "core/GameSfx.h"
#include "core/RefusalFeedback.h"
#include "economy/CatalogSource.h"
#include "engine/Engine.h"
#include "engine/input/GridLayout.h"
#include "engine/tween/Tw.h"
#include "hub/CellWorkSpace.h"
#include "hub/MasteryContent.h"
#include "hub/SpawnCellWorkSpace.h"
#include "scenes/UiKit.h"

namespace {

namespace P = UiKit::Palette;
constexpr glm::vec2 kTopMid{0.5f, 1.0f};
constexpr glm::vec2 kMid{0.5f, 0.5f};
constexpr glm::vec2 kLeft{0.0f, 0.5f};
// Used for both the row card and the grid cell, so the two cannot get out of step.
constexpr glm::vec2 kRowSize{880.0f, 190.0f};

eng::Image* Bubble(eng::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                   float size, const std::string& text) {
    eng::Image* b = UiKit::MakeImage(parent, name, anchor, pos, {size, size}, P::Coral, "ui:circle");
    // The bubble overlaps a button, so it must let taps through to it.
    b->raycastTarget = false;
    b->shadow = true;
    // The font follows the bubble but never drops below the minimum: 0.62 of the size gives about
    // 39.7 for a bubble of 64 and 44.6 for one of 72.
    eng::Text* t = UiKit::MakeText(b->gameObject(), "Count", text, kMid, {0, 2}, {size, size},
                                   std::max(UiKit::kMinText, size * 0.62f), P::White);
    t->outline = true;
    t->outlineColor = eng::Color(0, 0, 0, 0.2f);
    return b;
}

eng::Template RowTemplate() {
    return eng::Template{
        "MasteryRow", [](eng::GameObject* parent) {
            eng::Image* card =
                UiKit::MakeImage(parent, "MasteryRow", kMid, {0, 0}, kRowSize, eng::Color(1.0f), "", 30.0f);
            card->shadow = true;
            eng::GameObject* root = card->gameObject();
            // Taps on the row that miss a lit claim button land here.
            auto* rowButton = root->AddComponent<eng::Button>();
            // A white tint leaves the colour unchanged, so the row does not look pressed like a
            // real button.
            rowButton->pressedTint = eng::Color(1.0f);

            eng::Image* ring =
                UiKit::MakeImage(root, "IconBack", kLeft, {95, 0}, {150, 150}, P::Peach, "ui:circle");
            ring->raycastTarget = false;
            eng::Image* icon = UiKit::MakeIcon(ring->gameObject(), "Icon", "", kMid, {0, 0}, 112);
            eng::Text* name =
                UiKit::MakeText(root, "Name", "", kLeft, {360, 40}, {340, 62}, 48, P::Ink, eng::Text::Left);
            eng::Image* bar = UiKit::MakeBar(root, "Bar", kLeft, {360, -36}, {340, 60}, P::Mint);
            // Attached to the parent of the returned bar image rather than to the image itself, so
            // changes to that image's size do not affect the text.
            eng::Text* count = UiKit::MakeText(bar->gameObject()->Parent(), "CountText", "0/5", kMid, {0, 2},
                                               {340, 58}, UiKit::kMinText, P::Ink);

            UiKit::MakeText(root, "LevelCaption", "LEVEL", kLeft, {615, 62}, {150, 50}, UiKit::kMinText,
                            P::Cocoa);
            eng::Image* badge =
                UiKit::MakeImage(root, "LevelBadge", kLeft, {615, -22}, {100, 100}, P::Lilac, "ui:circle");
            badge->raycastTarget = false;
            eng::Text* level =
                UiKit::MakeText(badge->gameObject(), "LevelText", "0", kMid, {0, 2}, {100, 96}, 54, P::White);
            level->outline = true;
            level->outlineColor = eng::Color(0, 0, 0, 0.25f);

            eng::Button* claim =
                UiKit::MakeButton(root, "Claim", "", kLeft, {785, 0}, {170, 160}, P::Green, 40);
            claim->gameObject()->GetComponent<eng::Image>()->cornerRadius = 32.0f;
            // An unlit claim button is faint and does not block input, so a tap on it falls
            // through to the row button, which answers with RefuseClaim. Lighting the button means
            // raising both values.
            claim->gameObject()->AddComponentWith<eng::Panel>([](eng::Panel& p) {
                p.alpha = MasteryContent::Content().ClaimIdleAlpha;
                p.blocksInput = false;
            });
            UiKit::MakeIcon(claim->gameObject(), "Coin", "emoji:1FA99", kMid, {-48, 34}, 50);
            eng::Text* money = UiKit::MakeText(claim->gameObject(), "MoneyText", "50", kMid, {20, 34},
                                               {116, 60}, UiKit::kMinText, P::White);
            money->outline = true;
            money->outlineColor = eng::Color(0, 0, 0, 0.25f);
            UiKit::MakeIcon(claim->gameObject(), "Gem", "emoji:1F48E", kMid, {-48, -34}, 48);
            eng::Text* gems = UiKit::MakeText(claim->gameObject(), "DiamondText", "5", kMid, {20, -34},
                                              {116, 60}, UiKit::kMinText, P::White);
            gems->outline = true;
            gems->outlineColor = eng::Color(0, 0, 0, 0.25f);

            auto* row = root->AddComponentWith<CellWorkSpace>([&](CellWorkSpace& w) {
                w.Icon = icon;
                w.CountText = count;
                w.LevelText = level;
                w.MoneyText = money;
                w.DiamondText = gems;
                w.NextLevelButton = claim;
                w.ProggresBar = bar;
                w.NameText = name;
                w.IconBack = ring;
            });
            // The listener holds a Ref and checks it, so a tap does nothing if the row component
            // no longer exists.
            eng::Ref<CellWorkSpace> ref = row;
            rowButton->AddListener([ref] {
                if (CellWorkSpace* r = ref.Get()) r->RefuseClaim();
            });
            return root;
        }};
}

}  // namespace

// Without a Card child this returns before anything is added, so the panel gets no menu component
// and the work button no bubble.
void BuildHubMastery(eng::Scene& scene, eng::Panel* workPanel, eng::Button* workButton) {
    (void)scene;
    eng::GameObject* panel = workPanel->gameObject();
    eng::GameObject* card = panel->Find("Card");
    if (!card) return;
    if (eng::GameObject* glow = card->Find("Glow")) glow->SetActive(false);

    // The content's tabs hold five records each: the records are the catalog's ingredient grades.
    const std::vector<int> grades = CatalogSource::IngredientGrades();
    // Each entry is the number of grades of one ingredient kind, so the sum is the number of rows
    // in the whole menu.
    const int records = std::accumulate(grades.begin(), grades.end(), 0);
    const MasteryContent& tuning = MasteryContent::Content();
    // Divides rounding up: with 5 rows per tab, 12 records need (12 + 4) / 5 = 3 tabs. The tuned
    // number acts as a minimum, so there can be more tabs than the records fill.
    const int tabCount = std::max(
        tuning.Tabs, (records + SpawnCellWorkSpace::kRowsPerTab - 1) / SpawnCellWorkSpace::kRowsPerTab);
    // Kind and grade of the first record on each tab, with p counting across all kinds. For grades
    // 3, 4, 5 and 5 rows per tab, records 0, 5 and 10 give (0, 0), (1, 2) and (2, 3). The index in
    // grades is cast to TypeSell, so both must keep the same order.
    std::vector<std::pair<TypeSell, int>> firstOfTab;
    for (size_t k = 0, p = 0; k < grades.size(); ++k)
        for (int j = 0; j < grades[k]; ++j, ++p)
            if (p % SpawnCellWorkSpace::kRowsPerTab == 0)
                firstOfTab.emplace_back(static_cast<TypeSell>(k), j);

    const DataController* dc = DataController::Instance();
    // Tabs stand 125 apart until they would exceed 880 in total. Eight tabs get 110, exactly one
    // tab's width.
    const float pitch = std::min(125.0f, 880.0f / float(tabCount));
    std::vector<eng::Ref<eng::Image>> tabs;
    std::vector<eng::Ref<eng::GameObject>> grids;
    eng::Ref<SpawnCellWorkSpace> menuRef;
    std::vector<eng::Button*> tabButtons;
    for (int t = 0; t < tabCount; ++t) {
        // Centres the line of tabs: with five of them at pitch 125, x runs from -250 to 250 and
        // the middle tab is at 0.
        const float x = (float(t) - float(tabCount - 1) * 0.5f) * pitch;
        eng::Image* tab = UiKit::MakeImage(card, "MasteryTab" + std::to_string(t), kTopMid, {x, -150},
                                           {110, 110}, eng::Color(1.0f), "badge::" + tuning.TabHidden);
        tab->shadow = true;
        auto* b = tab->gameObject()->AddComponent<eng::Button>();
        b->targetGraphic = tab;
        std::string sprite;
        // The sprite stays empty if the save data is not available yet or the tab lies beyond the
        // last record.
        if (dc && dc->GetData() && size_t(t) < firstOfTab.size())
            sprite =
                dc->GetData()->GetCellSprite(firstOfTab[size_t(t)].first, firstOfTab[size_t(t)].second).id;
        UiKit::MakeIcon(tab->gameObject(), "Lock", sprite, kMid, {0, 0}, 74);
        tabs.emplace_back(tab);
        tabButtons.push_back(b);

        // All grids share this position, so only one should be active at a time. Five rows of 190
        // and four gaps of 12 take 998 of the 1010 height.
        eng::GameObject* grid =
            UiKit::MakeRect(card, "MasteryGrid" + std::to_string(t), kTopMid, {0, -745}, {kRowSize.x, 1010});
        grid->AddComponentWith<eng::GridLayout>([](eng::GridLayout& g) {
            g.cellSize = kRowSize;
            g.spacing = {0, 12};
            g.constraint = eng::GridLayout::FixedColumnCount;
            g.constraintCount = 1;
        });
        grid->SetActive(false);
        grids.emplace_back(grid);
    }

    // One bubble per ingredient kind, on the tab that starts with that kind.
    std::vector<eng::Ref<eng::GameObject>> bubbles;
    for (size_t k = 0; k < grades.size(); ++k) {
        // The last tab whose first record is of this kind or an earlier one wins. For grades 2, 2,
        // 6 the tabs start with kinds 0 and 2, so kind 1 has no tab of its own and its bubble goes
        // on tab 0.
        int t = 0;
        for (size_t i = 0; i < firstOfTab.size(); ++i)
            if (size_t(firstOfTab[i].first) <= k) t = int(i);
        eng::Image* tab = tabs[size_t(std::min(t, tabCount - 1))].Get();
        bubbles.emplace_back(
            Bubble(tab->gameObject(), "Bubble" + std::to_string(k), {1, 1}, {-8, -8}, 64, "1")->gameObject());
    }
    // Sits on the button outside the panel, so it can be seen while the menu is closed.
    eng::GameObject* startBubble =
        Bubble(workButton->gameObject(), "MasteryBubble", {1, 1}, {-18, -18}, 72, "!")->gameObject();
    startBubble->SetActive(false);

    // The grids and tab images are indexed by tab, but the bubbles by ingredient kind. In the
    // sprite pair, index 0 is the hidden look and index 1 the shown one.
    auto* menu = panel->AddComponentWith<SpawnCellWorkSpace>([&](SpawnCellWorkSpace& s) {
        s.Cell = RowTemplate();
        s.GridScrolle = grids;
        s.UpButton = tabs;
        s.SpriteUpButton = {eng::Sprite{"badge::" + tuning.TabHidden},
                            eng::Sprite{"badge::" + tuning.TabShown}};
        s.BubbleButtonObject = bubbles;
        s.StartMenuBubble = startBubble;
        s.SpriteCloseButton = eng::Sprite{"emoji:1F512"};
    });
    // Must be set before the loop, because each listener copies the reference as it is at that
    // moment.
    menuRef = menu;
    for (int t = 0; t < tabCount; ++t) {
        eng::Button* b = tabButtons[size_t(t)];
        b->AddListener([menuRef, t] {
            GameSfx::Play(GameSfx::Tap);
            if (SpawnCellWorkSpace* m = menuRef.Get()) m->ClickButton(t);
        });
        // A locked tab still answers a tap.
        eng::Ref<eng::Button> tabRef = b;
        b->AddRefusedListener([tabRef] {
            if (eng::Button* tb = tabRef.Get())
                RefusalFeedback::Show(tb->gameObject(), "Unlock more ingredients", {0.0f, -110.0f});
        });
    }
}
