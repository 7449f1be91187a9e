// Random sessions of taps and drags on the real board, with fixed seeds: after
// every step the grid must still be whole.
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "BoardFixture.h"
#include "engine/physics/Physics.h"
#include "kitchen/InputController.h"
#include "scenes/KitchenLayout.h"

namespace {

// Moves are drawn from rng, and the engine's own generator is seeded apart from it, both with the
// same number for each session. Dispense notes in spawned when each new cell set off, and Problems
// reads that map to excuse cells still in the air.
class Session : public ServeTest {
  protected:
    // What is wrong with the board now; empty when nothing is.
    std::string Problems() {
        // Two passes view the grid from both ends: from each live cell up to its parent, which
        // finds strays, then from each slot down to its children, which finds stacks and tests the
        // touch. Findings add up in one string, so one failure can report several.
        std::ostringstream out;
        const eng::GameObject* held = HeldCell();
        auto isSlot = [&](const eng::GameObject* g) {
            for (auto& s : Grid().GetAllCells())
                if (s.Get() == g) return true;
            return false;
        };
        auto flying = [&](const CellScript* c) {
            auto it = spawned.find(c);
            return it != spawned.end() && game.E().TimeNow() - it->second < kFlight;
        };

        for (CellScript* c : eng::FindObjectsOfType<CellScript>()) {
            eng::GameObject* go = c->gameObject();
            if (go->IsDestroyRequested()) continue;
            if (!isSlot(go->Parent())) {
                out << "a cell without a slot (under '" << (go->Parent() ? go->Parent()->name : "nothing")
                    << "'); ";
                continue;
            }
            if (go != held && !flying(c) && glm::length(go->transform.localPosition) > 1e-3f)
                out << "a cell off its slot " << go->Parent()->name << "; ";
        }
        for (auto& ref : Grid().GetAllCells()) {
            eng::GameObject* slot = ref.Get();
            std::vector<CellScript*> on;
            for (eng::GameObject* ch : slot->Children())
                if (!ch->IsDestroyRequested())
                    if (auto* c = ch->GetComponent<CellScript>()) on.push_back(c);
            if (on.size() > 1) out << on.size() << " cells on " << slot->name << "; ";
            // A stack is already reported, and a held or flying cell need not be over its slot
            // yet, so the touch test would mislead for these. An empty slot does go on to it.
            if (on.size() > 1 || (!on.empty() && (on[0]->gameObject() == held || flying(on[0])))) continue;
            // What the board holds is what a finger meets there.
            eng::RaycastHit hit;
            const bool hits =
                eng::Physics::Raycast(eng::Camera::Main()->ScreenPointToRay(ScreenOf(slot)), hit);
            eng::GameObject* want = on.empty() ? slot : on[0]->gameObject();
            const auto* passing = hits ? hit.gameObject->GetComponent<CellScript>() : nullptr;
            // A cell in flight may pass in front of another slot, so hitting one is excused. A ray
            // that meets nothing is always reported, since an empty slot must be hit itself.
            if (!hits || (hit.gameObject != want && !(passing && flying(passing))))
                out << slot->name << " holds " << (on.empty() ? "nothing" : "a cell") << " but a touch meets "
                    << (hits ? hit.gameObject->name : "nothing") << "; ";
        }
        return out.str();
    }

    eng::GameObject* HeldCell() {
        for (InputController* in : eng::FindObjectsOfType<InputController>())
            if (in->GrabObject) return in->GrabObject.Get();
        return nullptr;
    }

    // A random place to let go: a slot, a cell, the customer, the gap between
    // slots, or nowhere.
    glm::vec3 RandomTarget() {
        std::vector<CellScript*> cells = GridCells();
        switch (Pick(5)) {
            case 0:
                return Slot(Pick(int(Grid().GetAllCells().size())))->transform.Position();
            case 1:
                // With no cells on the grid this falls through, so the customer is then picked
                // twice as often.
                if (!cells.empty()) return cells[size_t(Pick(int(cells.size())))]->transform().Position();
                [[fallthrough]];
            case 2:
                return BodyOf(0);
            case 3: {
                const KitchenLayout::GridShape grid;  // the shipped 5 x 4
                // The column stops one short so that c + 1 exists: with 5 columns c is 0 to 3.
                const int c = Pick(grid.columns - 1), r = Pick(grid.rows);
                return (grid.SlotCenter(c, r) + grid.SlotCenter(c + 1, r)) * 0.5f;
            }
            default:
                return {-4.6f, 8.0f, 0.0f};
        }
    }

    // One step of play; returns what it did.
    std::string Step() {
        std::vector<CellScript*> cells = GridCells();
        // Out of ten: three plain dispenser taps, two catches in flight, one drop on a slot being
        // flown to, one cell tap and three drags. An empty board always gets a dispenser tap.
        const int kind = Pick(10);
        if (kind < 3 || cells.empty()) {
            Dispense();
            return "tap a dispenser";
        }
        if (kind < 5) {
            // Catch the new cell on its way in.
            CellScript* cell = Dispense();
            if (!cell) return "tap a dispenser (nothing came)";
            // Waiting 0 to 9 frames lets the grab meet the cell at different points of its flight;
            // its screen position is read after the wait.
            game.Frames(Pick(10));
            game.Drag(ScreenOf(cell->gameObject()), ScreenOf(RandomTarget()), 1 + Pick(8));
            return "catch a cell in flight";
        }
        if (kind < 6) {
            // Drop another cell on the slot a new cell is flying to.
            CellScript* cell = Dispense();
            CellScript* other = cells[size_t(Pick(int(cells.size())))];
            if (!cell || !cell->gameObject()->Parent()) return "tap a dispenser (nothing came)";
            game.Drag(ScreenOf(other->gameObject()), ScreenOf(cell->gameObject()->Parent()), 1 + Pick(4));
            return "drop on a slot whose cell is flying in";
        }
        CellScript* cell = cells[size_t(Pick(int(cells.size())))];
        if (kind < 7) {
            game.Tap(ScreenOf(cell->gameObject()));
            return "tap a cell";
        }
        game.Drag(ScreenOf(cell->gameObject()), ScreenOf(RandomTarget()), 2 + Pick(12));
        return "drag a cell";
    }

    // A dispenser tap, remembering when its cell set off.
    CellScript* Dispense() {
        CellScript* c = TapDispenser(Pick(2));
        // The start is set two steps back from now, so the window in flying closes that much
        // sooner.
        if (c) spawned[c] = game.E().TimeNow() - 2 * TestGame::kStep;
        return c;
    }

    // uniform_int_distribution needs a lower bound no higher than its upper one, so an empty range
    // gives 0 without a draw.
    int Pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // The extra 0.05 s keeps a cell that is just landing from being reported as off its slot.
    static constexpr double kFlight = SpawnCellButton::kFlightSeconds + 0.05;
    std::mt19937 rng;
    std::map<const CellScript*, double> spawned;
};

TEST_F(Session, RandomTapsAndDragsNeverStackOrStrandACell) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        rng.seed(seed);
        spawned.clear();
        eng::Rng().Seed(seed);
        eng::Settings().SetInt("Energy", 100);
        eng::Settings().SetInt("DopButton", 1);
        // Orders that the session seldom fills, so play goes on throughout.
        LoadWith({{{TypeSell::Cell1, 3}}, {{TypeSell::Cell2, 3}}, {{TypeSell::Cell1, 1}}});
        game.Run(0.4);
        for (int step = 0; step < 110; ++step) {
            const std::string what = Step();
            const std::string wrong = Problems();
            ASSERT_TRUE(wrong.empty()) << "step " << step << " (" << what << "): " << wrong;
            ASSERT_FALSE(HeldCell()) << "step " << step << " (" << what << ") left a cell held";
        }
        game.Run(0.5);
        // Cells excused as flying in the last step are checked at rest here, once their window has
        // passed.
        const std::string wrong = Problems();
        ASSERT_TRUE(wrong.empty()) << "after settling: " << wrong;
    }
}

}  // namespace
