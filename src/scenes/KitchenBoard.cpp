/*
 * Builds the kitchen's playing area: the cell grid with the grill and bonus boards in the 3D
 * world, and the dispenser row with its recipes window on the canvas. BuildKitchenBoard calls the
 * builders and keeps their main objects in the KitchenBuild it is given. The cell template has to
 * be set before BuildDispensers runs, because each dispenser is handed it there. Grid, blocker and
 * boards share one set of depths, which decides what a ray hits first and what hides what. Grid
 * size and dispensers come from KitchenTuning, read once during the build.
 */
#include "scenes/KitchenBoard.h"

#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "core/GameContent.h"
#include "engine/Engine.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/anim/PanelAnimator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/input/Button.h"
#include "engine/input/GridLayout.h"
#include "engine/input/Image.h"
#include "engine/input/Panel.h"
#include "engine/input/RectTransform.h"
#include "engine/input/Text.h"
#include "engine/physics/Collider.h"
#include "kitchen/BonusCell.h"
#include "kitchen/BonusCellController.h"
#include "kitchen/CellScript.h"
#include "kitchen/DopButtonController.h"
#include "kitchen/GridCellController.h"
#include "kitchen/GrillCell.h"
#include "kitchen/GrillController.h"
#include "kitchen/InputController.h"
#include "kitchen/SpawnCellButton.h"
#include "kitchen/WorldImage.h"
#include "scenes/KitchenLooks.h"
#include "scenes/SettingsUi.h"
#include "scenes/UiKit.h"

namespace {

using namespace KitchenLayout;
namespace P = UiKit::Palette;

// Depths, nearer the camera = smaller z. A cell is hit before its slot, and
// the blocker behind the grid keeps rays off the boards while they wait,
// hidden, five units below their place (their colliders sit behind it).
constexpr float kSlotColliderZ = 0.4f;
// With a slot at z 0 and scale 1, and a cell centred on it, the colliders form separate layers:
// the cell from -0.2 to 0.2, the slot from 0.3 to 0.5, the blocker from 0.75 to 0.85. Keep the
// gaps when changing a thickness.
constexpr float kBlockerZ = 0.8f;
// Counted in the board's space, so a collider on a scaled child must divide by that scale, as the
// bonus cells do.
constexpr float kBoardColliderDepth = 2.0f;  // board-local, behind the blocker
// GridFrame sits 0.15 further back and is 0.4 thick, so its rear is at 1.3 + 0.15 + 0.2 = 1.65.
// Boards slide at 1.3 + 1.2 = 2.5, and parts up to 0.7 nearer reach 1.8, which is still behind the
// frame.
constexpr float kGridBackZ = 1.3f;
// Sliding boards pass behind the grid's back (and in front of the floor), so
// the slide never crosses the top row; their own parts stay within 0.7 of it.
constexpr float kBoardSlideZ = kGridBackZ + 1.2f;

// Distance between neighbouring centres in board units. The scale below applies to the holder and
// so to all inside it: a ghost 1.05 wide comes out at 0.63 and fits within the pitch.
constexpr float kBonusCellPitch = 0.78f;
constexpr float kBonusCellScale = 0.6f;  // items on the board shown at this size

// The format must take exactly one int. Results longer than 31 characters are cut off.
std::string Id(const char* fmt, int i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, i);
    return buf;
}

// A picture in the 3D kitchen that the game drives as an image.
eng::Image* WorldPic(eng::GameObject* parent, const std::string& name, const std::string& sprite,
                     eng::Color color, glm::vec2 size, glm::vec3 local) {
    // Callers get the Image, which the game changes, while the Billboard holds the material for
    // the 3D picture and WorldImage sits beside them with the size. Sprite and colour are written
    // to both Image and Billboard, so the two start out alike.
    eng::GameObject* go = eng::CreateObject(name, parent);
    go->transform.localPosition = local;
    auto* img = go->AddComponentWith<eng::Image>([&](eng::Image& i) {
        i.sprite = eng::Sprite{sprite};
        i.color = color;
        // Touches on the 3D kitchen go through box colliders, so the pictures must stay out of the
        // way of UI taps.
        i.raycastTarget = false;
    });
    go->AddComponentWith<eng::Billboard>([&](eng::Billboard& b) {
        b.size = size;
        // Keeps the picture in its parent's plane, so the small z steps between stacked pictures
        // hold.
        b.faceCamera = false;
        b.material.mainTexture = eng::Sprite{sprite};
        b.material.color = color;
        b.material.unlit = true;
    });
    auto* wi = go->AddComponentWith<WorldImage>([&](WorldImage& w) { w.size = size; });
    wi->Sync();
    return img;
}

// Size and center are in the object's own space and are scaled with it. Note the order: size comes
// first.
eng::BoxCollider* AddBox(eng::GameObject* go, glm::vec3 size, glm::vec3 center) {
    return go->AddComponentWith<eng::BoxCollider>([&](eng::BoxCollider& c) {
        c.size = size;
        c.center = center;
    });
}

// The mesh has no size of its own here; the caller sets it through the object's localScale.
eng::MeshRenderer* AddMesh(eng::GameObject* go, eng::MeshKind kind, eng::Color color) {
    return go->AddComponentWith<eng::MeshRenderer>([&](eng::MeshRenderer& m) {
        m.mesh = kind;
        m.material.color = color;
        m.castShadow = false;
    });
}

// Pastel of each ingredient kind, shared by its dispenser and recipe card.
eng::Color KindColor(TypeSell t) {
    switch (t) {
        case TypeSell::Cell1:
            return eng::Hex(0xFFB3A7);
        case TypeSell::Cell2:
            return eng::Hex(0xFFE29A);
        case TypeSell::Cell3:
            return eng::Hex(0xF3D3A1);
        case TypeSell::Cell4:
            return eng::Hex(0xBFE3FF);
        case TypeSell::Cell5:
            return eng::Hex(0xA8E6CF);
        case TypeSell::Cell6:
            return eng::Hex(0xF7B7C8);
        case TypeSell::Cell7:
            return eng::Hex(0xD9C2FF);
        case TypeSell::Salt:
            return eng::Hex(0xE3EEF5);
        case TypeSell::Bonus:
            return P::Butter;
    }
    // A TypeSell value without a case above ends up here, so a new kind is drawn in cream until it
    // gets a colour.
    return P::Cream;
}

// The ingredient cell: a soft disc, the icon, and the grill bar (hidden).
eng::GameObject* BuildCell(eng::GameObject* parent) {
    // The layers step towards the camera: disc at -0.2, icon at -0.3, bar back at -0.4, bar at
    // -0.42 and sparkles at -0.5. A new picture needs a depth of its own between them.
    eng::GameObject* go = eng::CreateObject("Cell", parent);
    AddBox(go, {kSlotSize, kSlotSize, 0.4f}, {0.0f, 0.0f, 0.0f});
    eng::Image* back = WorldPic(go, "Back", "ui:circle", eng::Color(1.0f, 1.0f, 1.0f, 0.9f), {1.38f, 1.38f},
                                {0.0f, 0.0f, -0.2f});
    (void)back;
    eng::Image* icon = WorldPic(go, "Icon", "", eng::Color(1.0f), {1.12f, 1.12f}, {0.0f, 0.04f, -0.3f});
    // The grill timer: a thick bar a player reads at a glance, not a hairline.
    eng::Image* backBar =
        WorldPic(go, "BackBar", "ui:pill", eng::Hex(0x4A2F1E, 0.9f), {1.36f, 0.38f}, {0.0f, -0.7f, -0.4f});
    // A child of BackBar, so hiding that object hides both. It is 0.12 smaller each way, which
    // leaves a dark edge of 0.06 all round.
    eng::Image* bar = WorldPic(backBar->gameObject(), "BarGrill", "ui:pill", eng::Hex(0xFF9F43),
                               {1.24f, 0.26f}, {0.0f, 0.0f, -0.02f});
    bar->fillMethod = eng::Image::Horizontal;
    bar->fillOrigin = 0;
    // Starts empty; the horizontal fill then shows a part of the bar from 0 to 1.
    bar->fillAmount = 0.0f;
    backBar->gameObject()->SetActive(false);
    eng::GameObject* fx = eng::CreateObject("MergeFx", go);
    fx->transform.localPosition = {0.0f, 0.0f, -0.5f};
    fx->AddComponentWith<eng::ParticleEffect>([](eng::ParticleEffect& p) {
        p.style = eng::ParticleStyle::Sparkle;
        p.color = eng::Hex(0xFFE08A);
        p.duration = 0.45f;
        p.size = 0.3f;
        p.count = 12;
    });
    // Only the pictures are wired here. Which kind and grade the cell holds is left to the code
    // that creates it from the template.
    go->AddComponentWith<CellScript>([&](CellScript& c) {
        c.Icon = icon;
        c.BarGrill = bar;
        c.BackBar = backBar;
    });
    return go;
}

eng::GameObject* BuildGrid(KitchenBuild& b, eng::GameObject* world) {
    eng::GameObject* grid = eng::CreateObject("Grid", world);
    // Back, frame and blocker are all centred on this midpoint and differ only in their margins,
    // so they follow the two Y constants together.
    const float midY = (kGridTopY + kGridBottomY) * 0.5f;
    const float height = kGridTopY - kGridBottomY;

    eng::GameObject* back = eng::CreateObject("GridBack", grid);
    back->transform.localPosition = {0.0f, midY, kGridBackZ};
    back->transform.localScale = {kWorldHalfWidth * 2.0f - 0.3f, height + 0.5f, 0.4f};
    AddMesh(back, eng::MeshKind::Box, eng::Hex(0xF6D7B0));
    eng::GameObject* frame = eng::CreateObject("GridFrame", grid);
    // The frame is 0.25 wider and taller than GridBack and lies 0.15 behind it, so it shows as a
    // rim of 0.125 on each side.
    frame->transform.localPosition = {0.0f, midY, kGridBackZ + 0.15f};
    frame->transform.localScale = {kWorldHalfWidth * 2.0f - 0.05f, height + 0.75f, 0.4f};
    AddMesh(frame, eng::MeshKind::Box, eng::Hex(0xD9A06E));

    eng::GameObject* blocker = eng::CreateObject("GridBlocker", grid);
    // Has a collider but no mesh, so it is never seen. It spans the full world width and also
    // stops rays that pass between two slots.
    blocker->transform.localPosition = {0.0f, midY, kBlockerZ};
    AddBox(blocker, {kWorldHalfWidth * 2.0f, height + 0.6f, 0.1f}, glm::vec3(0.0f));

    std::vector<eng::Ref<eng::GameObject>> slots;
    const KitchenTuning& tuning = GameContent::Get().Kitchen;
    // The loops below use the counts in shape, not those in tuning, so the slots follow whatever
    // GridShapeFor returns.
    const GridShape shape = GridShapeFor(tuning.GridColumns, tuning.GridRows);
    for (int r = 0; r < shape.rows; ++r)
        for (int c = 0; c < shape.columns; ++c) {
            // Slots are numbered row by row, and the name matches the index in Cells: with 5
            // columns, row 1 and column 2 give Slot07 and Cells[7].
            eng::GameObject* slot = eng::CreateObject(Id("Slot%02d", r * shape.columns + c), grid);
            slot->tag = "CellBackGround";
            slot->transform.localPosition = shape.SlotCenter(c, r);
            slot->transform.localScale = glm::vec3(shape.scale);
            // The depth is in slot space and shrinks with shape.scale: at 0.8 the collider sits
            // 0.32 behind the slot's centre, not 0.4.
            AddBox(slot, {kSlotSize, kSlotSize, 0.2f}, {0.0f, 0.0f, kSlotColliderZ});
            // The sum of row and column is odd for every other slot, which makes a checkerboard
            // where direct neighbours differ.
            KitchenLooks::SlotPlate(slot, (r + c) % 2 != 0);
            slots.push_back(slot);
        }
    grid->AddComponentWith<GridCellController>([&](GridCellController& g) { g.Cells = slots; });
    grid->AddComponent<InputController>();
    (void)b;
    return grid;
}

eng::GameObject* BuildGrillBoard(eng::GameObject* world) {
    eng::GameObject* board = eng::CreateObject("GrillBoard", world);
    board->transform.localPosition = kGrillBoardPos;
    // The board starts invisible with input off. The bonus board starts the same way.
    board->AddComponentWith<eng::Panel>([](eng::Panel& p) {
        p.alpha = 0.0f;
        p.blocksInput = false;
    });
    WorldPic(board, "Plate", "ui:round", eng::Hex(0x8B5A3C), {2.75f, 1.72f}, {0.0f, 0.0f, 0.1f});
    WorldPic(board, "Flame", UiKit::Emoji(0x1F525), eng::Color(1.0f), {0.62f, 0.62f}, {-0.92f, 0.0f, 0.0f});

    eng::GameObject* cell = eng::CreateObject("GrillCell", board);
    cell->transform.localPosition = {0.38f, 0.0f, 0.0f};
    // Only the collider is moved back; the grate and bars stay near the board's plane where they
    // can be seen.
    AddBox(cell, {1.5f, 1.5f, 0.2f}, {0.0f, 0.0f, kBoardColliderDepth});
    WorldPic(cell, "Grate", "ui:round", eng::Hex(0x3B2A22), {1.5f, 1.5f}, {0.0f, 0.0f, 0.05f});
    // Three bars at heights -0.38, 0 and 0.38, placed 0.03 in front of the grate so they aren't
    // lost in it.
    for (int i = 0; i < 3; ++i)
        WorldPic(cell, Id("Bar%d", i), "ui:pill", eng::Hex(0x9C8A80), {1.24f, 0.08f},
                 {0.0f, -0.38f + 0.38f * float(i), 0.02f});
    eng::GameObject* smoke = eng::CreateObject("Smoke", cell);
    smoke->transform.localPosition = {0.0f, 0.55f, -0.6f};
    smoke->AddComponentWith<eng::ParticleEffect>([](eng::ParticleEffect& p) {
        p.style = eng::ParticleStyle::Smoke;
        p.color = eng::Color(1.0f, 1.0f, 1.0f, 0.7f);
        p.duration = 1.2f;
        p.loop = true;
        p.size = 0.45f;
        p.count = 10;
    });
    cell->AddComponent<GrillCell>();
    // Gets only the slide depth; unlike the bonus board's controller, it isn't given its cells
    // here.
    board->AddComponentWith<GrillController>([](GrillController& g) { g.Depth.slideZ = kBoardSlideZ; });
    return board;
}

eng::GameObject* BuildBonusBoard(eng::GameObject* world) {
    eng::GameObject* board = eng::CreateObject("BonusBoard", world);
    board->transform.localPosition = kBonusBoardPos;
    board->AddComponentWith<eng::Panel>([](eng::Panel& p) {
        p.alpha = 0.0f;
        p.blocksInput = false;
    });
    // A dark rim and a warm plate so the board stands out from the counter; the
    // rim stays clear of the screen's right edge and of the serving table.
    WorldPic(board, "Rim", "ui:round", eng::Hex(0x8B5A3C), {3.4f, 1.46f}, {-0.08f, 0.0f, 0.12f});
    // The rim is 0.16 larger each way, so 0.08 of it shows on every side. Rim, plate and places
    // share the shift of -0.08 in x and must move together.
    WorldPic(board, "Plate", "ui:round", eng::Hex(0xFFD36E), {3.24f, 1.3f}, {-0.08f, 0.0f, 0.1f});
    std::vector<eng::Ref<BonusCell>> cells;
    for (int i = 0; i < BonusCellController::kBonusItems; ++i) {
        eng::GameObject* holder = eng::CreateObject(Id("Place%d", i), board);
        // The 1.5 centres exactly four places: their x values are -1.25, -0.47, 0.31 and 1.09.
        // Another value of kBonusItems would need (count - 1) / 2 here.
        holder->transform.localPosition = {(float(i) - 1.5f) * kBonusCellPitch - 0.08f, 0.0f, 0.0f};
        holder->transform.localScale = glm::vec3(kBonusCellScale);
        // The cell's own image is the ghost of the item it asks for.
        eng::Image* ghost = WorldPic(holder, Id("BonusCell%d", i), "", eng::Color(1.0f, 1.0f, 1.0f, 0.75f),
                                     {1.05f, 1.05f}, {0, 0, 0});
        eng::GameObject* go = ghost->gameObject();
        // Divided by the holder's scale to get board units back. The width 0.78 / 0.6 = 1.3
        // shrinks to the 0.78 pitch, so neighbouring colliders touch without overlapping, and the
        // depth 2.0 / 0.6 = 3.33 shrinks to 2.0.
        AddBox(go, {kBonusCellPitch / kBonusCellScale, 2.0f, 0.2f},
               {0.0f, 0.0f, kBoardColliderDepth / kBonusCellScale});
        eng::Image* well =
            WorldPic(go, "Well", "ui:circle", eng::Hex(0xFFF6E5), {1.32f, 1.32f}, {0.0f, 0.0f, 0.05f});
        // The well is a picture of its own behind the ghost, so it is tied to the ghost's
        // visibility here.
        well->gameObject()->GetComponent<WorldImage>()->visibleWith = ghost;
        cells.push_back(go->AddComponentWith<BonusCell>([&](BonusCell& c) { c.Icon = ghost; }));
    }
    board->AddComponentWith<BonusCellController>([&](BonusCellController& c) {
        c.BonusCells = cells;
        c.Depth.slideZ = kBoardSlideZ;
    });
    return board;
}

// One open recipe card: the kind's top dish, its name and the whole chain.
eng::Template RecipeCard(const std::shared_ptr<ScriptebleObjectCellInfo>& catalog, TypeSell kind, int i) {
    // The function is kept in the template and runs later, so it copies the shared pointer, which
    // keeps the catalog alive. The number i goes only into the template's name.
    return eng::Template{
        Id("Recipe%d", i), [catalog, kind](eng::GameObject* parent) {
            eng::Image* card =
                UiKit::MakeCard(parent, "Recipe", {0.5f, 0.5f}, {0, 0}, {215, 320}, KindColor(kind), 28.0f);
            eng::GameObject* go = card->gameObject();
            // Grades count from 0, so the top one is grades - 1; a kind with none uses 0 rather
            // than -1. Without a catalog the card has only its background.
            const int grades = catalog ? catalog->GetGradeCount(kind) : 0;
            const int top = grades > 0 ? grades - 1 : 0;
            if (catalog) {
                UiKit::MakeIcon(go, "Top", catalog->GetCellSprite(kind, top).id, {0.5f, 0.5f}, {0, 102}, 88);
                UiKit::MakeText(go, "Name", catalog->GetCellName(kind, top), {0.5f, 0.5f}, {0, 24}, {205, 84},
                                UiKit::kMinText, P::Ink);
            }
            // The chain reads left to right over two rows of at most three, so each step is big
            // enough to tell apart on a small phone.
            const int perRow = grades > 3 ? (grades + 1) / 2 : grades;
            const float step = 62.0f;
            for (int g = 0; g < grades; ++g) {
                const int r = perRow > 0 ? g / perRow : 0, c = perRow > 0 ? g % perRow : 0;
                // The second row takes what is left and is centred by itself. With 5 grades perRow
                // is 3, so grade 4 is the second of two in row 1, at x = (1 - 0.5) * 62 = 31 and y
                // = -64 - 56 = -120. Three grades or fewer make one row at -90.
                const int inRow = r == 0 ? perRow : grades - perRow;
                const float y = grades > 3 ? -64.0f - 56.0f * float(r) : -90.0f;
                UiKit::MakeIcon(go, Id("Grade%d", g), catalog->GetCellSprite(kind, g).id, {0.5f, 0.5f},
                                {(float(c) - float(inRow - 1) * 0.5f) * step, y}, 52);
            }
            return go;
        }};
}

// The same 215 by 320 as an open card, so either kind fits a cell of the recipe grid.
eng::Template LockedCard() {
    return eng::Template{"RecipeLocked", [](eng::GameObject* parent) {
                             eng::Image* card = UiKit::MakeCard(parent, "RecipeLocked", {0.5f, 0.5f}, {0, 0},
                                                                {215, 320}, eng::Hex(0xE4D5C5), 28.0f);
                             eng::GameObject* go = card->gameObject();
                             UiKit::MakeIcon(go, "Lock", UiKit::Emoji(0x1F512), {0.5f, 0.5f}, {0, 40}, 96);
                             UiKit::MakeText(go, "Label", "Locked", {0.5f, 0.5f}, {0, -70}, {200, 60},
                                             UiKit::kMinText, eng::Hex(0x9A8270));
                             return go;
                         }};
}

void BuildDispensers(KitchenBuild& b, eng::GameObject* canvas) {
    const KitchenTuning& tuning = GameContent::Get().Kitchen;
    // The catalog in the build wins; the one in GameContent is used only when that is null.
    auto catalog = b.catalog ? b.catalog : GameContent::Get().Catalog;

    eng::GameObject* row = UiKit::MakeRect(canvas, "GridDownContainer", {0.5f, 0.0f},
                                           {0, kDispenserRowCanvasY}, {1080, kDispenserButtonSize + 40});
    std::vector<eng::Ref<SpawnCellButton>> buttons;
    const int count = int(tuning.Dispensers.size());
    for (int i = 0; i < count; ++i) {
        const DispenserInfo& d = tuning.Dispensers[size_t(i)];
        // Centres the row for odd and even counts: 5 dispensers stand at -2 to 2 spacings, 4 at
        // -1.5 to 1.5.
        const float x = (float(i) - float(count - 1) * 0.5f) * kDispenserSpacing;
        eng::Image* face =
            UiKit::MakeCard(row, Id("Dispenser%d", i), {0.5f, 0.5f}, {x, 0},
                            {kDispenserButtonSize, kDispenserButtonSize}, KindColor(d.Types), 30.0f);
        eng::GameObject* go = face->gameObject();
        auto* button = go->AddComponent<eng::Button>();
        button->targetGraphic = face;
        eng::Image* icon = UiKit::MakeIcon(go, "Icon", d.Icon.id, {0.5f, 0.5f}, {0, 4}, 82);
        eng::Image* lock =
            UiKit::MakeImage(go, "CloseImage", {0.5f, 0.5f}, {0, 0},
                             {kDispenserButtonSize, kDispenserButtonSize}, P::Locked, "", 30.0f);
        // The lock covers the whole button, so it must let taps through; a locked dispenser still
        // receives them.
        lock->raycastTarget = false;
        UiKit::MakeIcon(lock->gameObject(), "LockIcon", UiKit::Emoji(0x1F512), {0.5f, 0.5f}, {0, 2}, 58);
        buttons.push_back(go->AddComponentWith<SpawnCellButton>([&](SpawnCellButton& s) {
            s.CellPrefabs = b.cellTemplate;
            s.OpenSprite = d.Icon;
            s.CloseSprite = eng::Sprite{UiKit::Emoji(0x1F512)};
            s.CloseImage = lock;
            s.Types = d.Types;
            s.Icon = icon;
        }));
    }

    // Big enough to find with a thumb, in a colour that carries its white label.
    eng::Button* recipesButton =
        UiKit::MakeButton(canvas, "RecipesButton", "Recipes", {1.0f, 0.0f}, {-170, 268}, {300, 80},
                          eng::Hex(0x9C7BD9), UiKit::kMinText);
    // Child 0 has to be the label made by MakeButton, so it is fetched before the book icon is
    // added. Moving it right leaves room for the book, which covers 16 to 72 from the left edge.
    if (eng::GameObject* label = recipesButton->gameObject()->Child(0))
        label->GetComponent<eng::RectTransform>()->anchoredPosition = {28, 4};
    UiKit::MakeIcon(recipesButton->gameObject(), "Book", UiKit::Emoji(0x1F4D6), {0.0f, 0.5f}, {44, 2}, 56);
    UiKit::NameTag(recipesButton->gameObject(), "RecepesButton");

    eng::Panel* panel = UiKit::MakeModal(canvas, "RecipesPanel");
    panel->gameObject()->AddComponent<eng::PanelAnimator>();
    eng::Image* card = UiKit::MakeCard(panel->gameObject(), "RecipesCointainer", {0.5f, 0.5f}, {0, 60},
                                       {1000, 900}, P::Cream, 48);
    UiKit::MakeText(card->gameObject(), "Title", "Recipes", {0.5f, 1.0f}, {0, -70}, {800, 90}, 64.0f,
                    P::Cocoa);
    // Holds four by two cards: 4 * 215 + 3 * 20 = 920 wide and 2 * 320 + 20 = 660 high, inside the
    // 1000 by 900 card. The sizes here, in cellSize and in both card builders must stay equal.
    eng::GameObject* gridRecipes = UiKit::MakeRect(card->gameObject(), "GridRecipes", {0.5f, 0.5f}, {0, -30},
                                                   {4 * 215 + 3 * 20, 2 * 320 + 20});
    gridRecipes->AddComponentWith<eng::GridLayout>([](eng::GridLayout& g) {
        g.cellSize = {215, 320};
        g.spacing = {20, 20};
        g.constraint = eng::GridLayout::FixedColumnCount;
        g.constraintCount = 4;
    });
    eng::Button* exitButton = UiKit::MakeButton(card->gameObject(), "ExitButton", "Close", {0.5f, 0.0f},
                                                {0, -40}, {320, 100}, P::Coral, 48.0f);
    SettingsUi::AddBackTarget(exitButton, 5);

    std::vector<eng::Template> recipes;
    // Cards are made in dispenser order, so recipes[i] goes with buttons[i]. Dispensers beyond
    // kRecipeCards get no card, and a shorter list gives fewer cards.
    for (int i = 0; i < count && i < DopButtonController::kRecipeCards; ++i)
        recipes.push_back(RecipeCard(catalog, tuning.Dispensers[size_t(i)].Types, i));

    row->AddComponentWith<DopButtonController>([&](DopButtonController& c) {
        c.DopButton = buttons;
        c.RecipesCointainer = panel;
        c.RecepesButton = recipesButton;
        c.ExitButton = exitButton;
        c.PrefabsRecipes = recipes;
        c.PrefabsCloseRecipes = LockedCard();
        c.GridRecipes = gridRecipes;
    });
    b.dispenserRow = row;
}

}  // namespace

// Uses the world and canvas in b when they are set and makes its own otherwise; those it makes
// itself are not written back to b.
void BuildKitchenBoard(KitchenBuild& b) {
    eng::GameObject* world = b.world ? b.world : b.scene.CreateObject("World");
    eng::GameObject* canvas = b.canvas ? b.canvas : UiKit::MakeCanvas(nullptr, "Canvas");
    b.cellTemplate = eng::Template{"Cell", BuildCell};
    b.grid = BuildGrid(b, world);
    b.grillBoard = BuildGrillBoard(world);
    b.bonusBoard = BuildBonusBoard(world);
    BuildDispensers(b, canvas);
}
