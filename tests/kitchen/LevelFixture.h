/*
 * Gives level tests a small scene built in code. Load registers Build under the fixture's scene
 * number and loads it; Build then creates the camera, controllers, bonus board, table, queue and
 * customers. Build reads `levels` while the scene loads, so a test fills that vector first or
 * calls LoadWith, which does both. The accessors go through the controllers' singletons and
 * therefore need a loaded scene.
 */
#pragma once
// The level flow on its own: catalog, level state, the serving table and the
// level controller with the real customer templates and queue points, fed
// with level definitions made by the test.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/DataController.h"
#include "core/GameContent.h"
#include "core/GameController.h"
#include "engine/physics/Camera.h"
#include "engine/storage/SettingsStore.h"
#include "kitchen/BonusCellController.h"
#include "kitchen/Level.h"
#include "kitchen/LevelController.h"
#include "kitchen/Podnos.h"
#include "kitchen/Table.h"
#include "kitchen/TestOrders.h"
#include "scenes/KitchenCustomers.h"
#include "scenes/KitchenLayout.h"
#include "support/TestGame.h"

// One line of an order for the tests: kind, grade, salt grade or -1, grilled.
class LevelTest : public ::testing::Test {
  protected:
    static constexpr int kScene = 41;
    static constexpr TypeSell X = TypeSell::Cell1;
    static constexpr TypeSell Y = TypeSell::Cell2;

    // Builds the scene from `levels` (set them first).
    void Load() {
        // The callback holds `this` and reads `levels` when it runs, so a test can change the
        // vector and call Load again to play other definitions.
        game.E().RegisterScene(kScene, "LevelFlow", [this](eng::Scene& s) { Build(s); });
        game.LoadScene(kScene);
    }
    // Replaces whatever `levels` held with a single level, so the stored position wraps to it.
    void LoadWith(std::vector<InfoCharaster> customers) {
        levels = {Def(std::move(customers))};
        Load();
    }

    LevelController& Flow() { return *LevelController::Instance(); }
    // The index is a place in the queue, not a fixed customer: once the first one has left, 0
    // means the next in line. It is not range-checked.
    Level* Customer(int i) { return Flow().Players[size_t(i)]->GetComponent<Level>(); }
    Level* Current() { return Customer(0); }
    Table& Tray() { return *Table::Instance(); }
    // Comparable with world positions because Build gives the Queue parent no offset of its own.
    glm::vec3 PointPos(int i) { return KitchenLayout::kQueuePoint[size_t(i)]; }

    void Build(eng::Scene& scene) {
        using namespace KitchenLayout;
        eng::GameObject* cam = scene.CreateObject("Camera");
        cam->transform.localPosition = kCameraPos;
        cam->AddComponentWith<eng::Camera>([](eng::Camera& c) {
            c.orthographic = true;
            c.orthographicSize = kOrthoSize;
        });
        eng::GameObject* ctl = scene.CreateObject("Controllers");
        ctl->AddComponent<GameController>();
        ctl->AddComponentWith<DataController>([&](DataController& d) {
            d.Data = MakeKitchenCatalog(GameContent::Get().GetCatalog());
            d.AlchimyLevels = GameContent::Get().AlchimyLevels;
        });
        scene.CreateObject("Board")->AddComponent<BonusCellController>();
        eng::GameObject* table = scene.CreateObject("Table");
        table->transform.localPosition = kTablePos;
        // The spot gets no position of its own, so trays appear at the table's place.
        eng::GameObject* spot = scene.CreateObject("TraySpot", table);
        table->AddComponentWith<Table>([&](Table& t) {
            t.PrefabsPodnos = MakeTrayTemplate(GameContent::Get().Kitchen.TrayPlaces);
            t.TableSpawn = spot;
        });
        eng::GameObject* queue = scene.CreateObject("Queue");
        std::vector<eng::Ref<eng::GameObject>> points;
        // The count comes from the game's content, so a test level needs no more customers than
        // that.
        for (int i = 0; i < GameContent::Get().Kitchen.QueuePoints; ++i) {
            eng::GameObject* p = scene.CreateObject("Point" + std::to_string(i), queue);
            p->transform.localPosition = kQueuePoint[size_t(i)];
            points.emplace_back(p);
        }
        scene.CreateObject("Customers")->AddComponentWith<LevelController>([&](LevelController& lc) {
            // The elements are shared pointers, so controller and test look at the same
            // definitions; tests rely on this to compare them after a play.
            lc.Levels = levels;
            lc.ObjectPlayer = KitchenCustomers::MakeCustomerTemplates();
            lc.Points = points;
        });
    }

    TestGame game;
    std::vector<std::shared_ptr<ScriptebleObjectLevel>> levels;
};
