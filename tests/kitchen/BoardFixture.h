/*
 * Builds a small kitchen scene in code and gives tests the means to place cells, drag them and
 * read the outcome. BoardTest loads the plain board in SetUp, while ServeTest waits for LoadWith,
 * which turns order lines into a level, stores the additional scene parts in extras and then
 * loads. The accessors go through controller instances or their lists, so they work only once a
 * scene is loaded. Loading again makes new objects, and pointers taken before it must not be used
 * afterwards.
 */
#pragma once
// The kitchen board on its own: camera, the controllers it talks to (level
// state, catalog, save data, wallet, energy) and BuildKitchenBoard, driven
// through the real pointer path of TestGame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/DataController.h"
#include "core/GameContent.h"
#include "core/GameController.h"
#include "core/GameSfx.h"
#include "economy/EnegryController.h"
#include "economy/JsonController.h"
#include "economy/LevelPurse.h"
#include "economy/MoneyController.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/storage/SettingsStore.h"
#include "kitchen/BonusCellController.h"
#include "kitchen/CellScript.h"
#include "kitchen/DopButtonController.h"
#include "kitchen/GridCellController.h"
#include "kitchen/GrillCell.h"
#include "kitchen/GrillController.h"
#include "kitchen/Level.h"
#include "kitchen/LevelController.h"
#include "kitchen/Table.h"
#include "kitchen/TestOrders.h"
#include "kitchen/UiController.h"
#include "scenes/KitchenBoard.h"
#include "scenes/KitchenCustomers.h"
#include "scenes/UiKit.h"
#include "support/TestGame.h"

// Extra parts a fixture adds after the board (customers, table, level screen).
using BoardExtras = std::function<void(eng::Scene&, KitchenBuild&)>;

// Controllers and save data come before the board, and extras run last, when the build record is
// filled in. Passing extras also switches the catalog to the one from MakeKitchenCatalog.
inline void BuildBoardTestScene(eng::Scene& scene, const BoardExtras& extras = {}) {
    using namespace KitchenLayout;
    eng::GameObject* cam = scene.CreateObject("Camera");
    cam->transform.localPosition = kCameraPos;
    cam->AddComponentWith<eng::Camera>([](eng::Camera& c) {
        c.orthographic = true;
        c.orthographicSize = kOrthoSize;
    });
    const GameContent& content = GameContent::Get();
    eng::GameObject* ctl = scene.CreateObject("Controllers");
    ctl->AddComponent<GameController>();
    ctl->AddComponentWith<DataController>([&](DataController& d) {
        // Must make the same choice as b.catalog below, or the board would be built from one
        // catalog while lookups through DataController use another.
        d.Data = extras ? MakeKitchenCatalog(content.GetCatalog()) : content.Catalog;
        d.AlchimyLevels = content.AlchimyLevels;
    });
    ctl->AddComponent<MoneyController>();
    ctl->AddComponent<EnegryController>();
    scene.CreateObject("Save")->AddComponent<JsonController>();

    KitchenBuild b(scene);
    b.camera = cam;
    b.controllers = ctl;
    b.world = scene.CreateObject("World");
    b.canvas = UiKit::MakeCanvas(nullptr, "Canvas");
    b.catalog = extras ? MakeKitchenCatalog(content.GetCatalog()) : content.Catalog;
    BuildKitchenBoard(b);
    if (extras) extras(scene, b);
}

class BoardTest : public ::testing::Test {
  protected:
    static constexpr int kScene = 40;

    void SetUp() override {
        // Set before loading, so that sounds made while the scene starts are recorded too.
        eng::SetSoundSink([this](eng::SoundId s) { sounds.push_back(s); });
        Load();
    }
    // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override { eng::SetSoundSink({}); }

    // Loads the board scene anew (after settings a set-up step reads).
    void Load() {
        // The builder reads extras when the scene is built, not when it is registered, so extras
        // must be set before the load.
        game.E().RegisterScene(kScene, "Board", [this](eng::Scene& s) { BuildBoardTestScene(s, extras); });
        game.LoadScene(kScene);
    }

    GridCellController& Grid() { return *GridCellController::Instance(); }
    eng::GameObject* Slot(int i) { return Grid().GetAllCells()[size_t(i)].Get(); }

    // A cell of the given kind and grade lying on slot i.
    CellScript* PutCell(int slot, TypeSell kind, int grade) { return PutCellOn(Slot(slot), kind, grade); }
    // Spawns the cell straight onto the parent without a drag. Nothing here checks that the parent
    // is free, so a test has to pick an empty slot itself.
    CellScript* PutCellOn(eng::GameObject* parent, TypeSell kind, int grade) {
        eng::GameObject* go = DopButtonController::Instance()->DopButton[0]->CellPrefabs.Spawn(parent);
        auto* cell = go->GetComponent<CellScript>();
        cell->SetInfoCell(kind, grade);
        return cell;
    }
    std::vector<CellScript*> CellsOn(eng::GameObject* root) {
        std::vector<CellScript*> out;
        root->GetComponentsInChildren<CellScript>(out);
        return out;
    }

    // Drags are given in screen points, so world positions go through the main camera and the
    // depth is dropped.
    glm::vec2 ScreenOf(glm::vec3 world) { return glm::vec2(eng::Camera::Main()->WorldToScreenPoint(world)); }
    glm::vec2 ScreenOf(eng::GameObject* go) { return ScreenOf(go->transform.Position()); }
    // Both ends are worked out before the drag begins; a target that moves during it is not
    // followed.
    void DragTo(eng::GameObject* from, eng::GameObject* to) { game.Drag(ScreenOf(from), ScreenOf(to)); }
    void DragTo(eng::GameObject* from, glm::vec3 world) { game.Drag(ScreenOf(from), ScreenOf(world)); }

    // Searches the sounds recorded since SetUp. The list is not cleared by a reload, so a match
    // may come from an earlier step.
    bool Heard(GameSfx::Id s) const {
        for (eng::SoundId x : sounds)
            if (x == GameSfx::SoundOf(s)) return true;
        return false;
    }
    // False for a missing collider as well as for a disabled one.
    static bool ColliderOn(eng::GameObject* go) {
        auto* c = go->GetComponent<eng::Collider>();
        return c && c->Enabled();
    }

    // Declared first and so destroyed last, after the sound list: a sound made while the game
    // shuts down would reach a dead vector if TearDown left the sink in place.
    TestGame game;
    std::vector<eng::SoundId> sounds;
    // Empty means the plain board. Set it before Load.
    BoardExtras extras;
};

// The board with customers in front of it: table, queue, level flow and the
// level screen's controller (which starts play), fed with test orders.
class ServeTest : public BoardTest {
  protected:
    // Leaves out the base SetUp on purpose of order: the scene needs the customers' orders, so
    // nothing is loaded until the test calls LoadWith.
    void SetUp() override {
        eng::SetSoundSink([this](eng::SoundId s) { sounds.push_back(s); });
    }

    // Each inner list is one customer's order, and customers come in list order. For example,
    // {{{bread, 1}, {egg, 0}}, {{bread, 1}}} is a customer with two lines followed by one with a
    // single line.
    void LoadWith(std::vector<std::vector<Line>> customers) {
        std::vector<InfoCharaster> orders;
        for (const auto& lines : customers) orders.push_back(Order(lines));
        auto def = Def(std::move(orders));
        // The level is captured by value because the lambda is kept in extras and outlives this
        // call.
        extras = [def](eng::Scene& scene, KitchenBuild& b) {
            using namespace KitchenLayout;
            eng::GameObject* table = scene.CreateObject("Table", b.world);
            table->transform.localPosition = kTablePos;
            eng::GameObject* spot = scene.CreateObject("TraySpot", table);
            table->AddComponentWith<Table>([&](Table& t) {
                t.PrefabsPodnos = MakeTrayTemplate(GameContent::Get().Kitchen.TrayPlaces);
                t.TableSpawn = spot;
            });
            std::vector<eng::Ref<eng::GameObject>> points;
            for (int i = 0; i < GameContent::Get().Kitchen.QueuePoints; ++i) {
                eng::GameObject* p = scene.CreateObject("Point" + std::to_string(i), b.world);
                p->transform.localPosition = kQueuePoint[size_t(i)];
                points.emplace_back(p);
            }
            scene.CreateObject("Customers", b.world)
                ->AddComponentWith<LevelController>([&](LevelController& lc) {
                    lc.Levels = {def};
                    lc.ObjectPlayer = KitchenCustomers::MakeCustomerTemplates();
                    lc.Points = points;
                    lc.CellPrefabs = b.cellTemplate;
                });
            // Added after the table and the customers, which must exist when play starts.
            b.controllers->AddComponent<UiController>();
        };
        Load();
        game.Run(0.8);  // the first order pops in
    }

    LevelController& Flow() { return *LevelController::Instance(); }
    // Counts the customers still in the list: once the first of two has left, index 0 is the
    // second.
    Level* Customer(int i) { return Flow().Players[size_t(i)]->GetComponent<Level>(); }
    // A point on the customer's body, where a finger lets go of an item.
    glm::vec3 BodyOf(int i) {
        // Raised 1.6 units, because the customer's own position is not where an item is let go.
        return Flow().Players[size_t(i)]->transform.Position() + glm::vec3(0.0f, 1.6f, 0.0f);
    }
    int LevelCoins() { return UiController::Instance()->Purse.Collected(); }
    int Served(TypeSell kind, int grade) {
        // The record is used unchecked, so kind and grade must be a pair the save data knows.
        return JsonController::Instance()->DataInfo.FindRecord(kind, grade)->CurrentCount;
    }
    // Cells lying on the grid slots (not the starting cells of a test order: it has none).
    void ClearGrid() {
        for (auto& s : Grid().GetAllCells())
            for (CellScript* c : CellsOn(s.Get())) eng::Destroy(c->gameObject());
        // Destruction is requested above; one frame lets it take effect before a test puts new
        // cells on the slots.
        game.Frames(1);
    }
};
