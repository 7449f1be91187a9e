#include "kitchen/InputController.h"

#include <vector>

#include "core/DataController.h"
#include "core/GameController.h"
#include "core/GameSfx.h"
#include "core/RefusalFeedback.h"
#include "economy/JsonController.h"
#include "economy/LevelPurse.h"
#include "economy/MoneyController.h"
#include "economy/MoveMoneyController.h"
#include "engine/Engine.h"
#include "engine/input/UiEventSystem.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tw.h"
#include "engine/util/Log.h"
#include "kitchen/BonusCell.h"
#include "kitchen/BonusCellController.h"
#include "kitchen/CellScript.h"
#include "kitchen/GrillCell.h"
#include "kitchen/Level.h"
#include "kitchen/LevelController.h"
#include "kitchen/UiController.h"

namespace {

eng::GameObject* CurrentCustomerObject() {
    LevelController* lc = LevelController::Instance();
    if (!lc || lc->GetCountPlayer() <= 0) return nullptr;
    return lc->GetCurrentCharaster();
}

Level* CurrentCustomer() {
    eng::GameObject* go = CurrentCustomerObject();
    return go ? go->GetComponent<Level>() : nullptr;
}

void SetCollider(eng::GameObject* go, bool on) {
    if (auto* c = go->GetComponent<eng::Collider>()) c->SetEnabled(on);
}

// Lays the held cell on a target at its centre, popping back to full size.
void PlaceOn(eng::GameObject* cell, eng::GameObject* target) {
    cell->SetParent(target, false);
    cell->transform.localPosition = glm::vec3(0.0f);
    eng::tw::Scale(cell, 1.0f, InputController::kPopSeconds);
}

// A refused item wobbles where it landed back, with the error buzz.
void Refuse(eng::GameObject* cell) {
    eng::tw::ShakeRotation(cell, 0.3f, glm::vec3(0.0f, 0.0f, 16.0f), 14);
    RefusalFeedback::Show(nullptr, "");
}

// A press on an item that cannot be taken (still grilling, or laid on the board) takes
// nothing, but says so.
void RefuseUntouchable(glm::vec2 screen) {
    eng::Camera* cam = eng::Camera::Main();
    if (!cam) return;
    const eng::Ray ray = cam->ScreenPointToRay(screen);
    CellScript* busy = nullptr;
    if (GrillCell* grill = GrillCell::Instance()) busy = grill->BusyItemHit(ray);
    if (!busy)
        if (BonusCellController* board = BonusCellController::Instance()) busy = board->PlacedItemHit(ray);
    if (busy) RefusalFeedback::Show(busy->gameObject(), "");
}

// The cell other than `held` lying on a grid slot, or null. A cell still flying
// in from its dispenser lies there already.
eng::GameObject* OccupantOf(eng::GameObject* slot, const eng::GameObject* held) {
    for (eng::GameObject* ch : slot->Children())
        if (ch != held && !ch->IsDestroyRequested() && ch->ActiveSelf() && ch->GetComponent<CellScript>())
            return ch;
    return nullptr;
}

bool RaycastPointer(glm::vec2 screen, eng::RaycastHit& hit) {
    eng::Camera* cam = eng::Camera::Main();
    if (!cam) return false;
    return eng::Physics::Raycast(cam->ScreenPointToRay(screen), hit);
}

}  // namespace

void InputController::OnFrame() {
    GameController* gc = GameController::Instance();
    if (!gc || gc->State != GameController::GameState::Game) return;
    eng::Engine& e = eng::CurrentEngine();
    const eng::Input& in = e.GetInput();
    const glm::vec2 screen = in.PointerPosition();

    // A cell still held (its release fell outside play) is carried on rather than
    // left stranded with its collider off.
    if (in.PointerDown() && !GrabObject) {
        // A press on a button or panel belongs to the UI, not to the board.
        const bool overUi = e.Ui() && e.Ui()->PointerOverUi();
        eng::RaycastHit hit;
        CellScript* cell = nullptr;
        if (!overUi && RaycastPointer(screen, hit) && hit.gameObject)
            cell = hit.gameObject->GetComponent<CellScript>();
        if (cell) {
            if (cell->GetGrillCellActive())
                cell->SpawnGrillObject();
            else
                PickUp(hit.gameObject);
        } else if (!overUi) {
            RefuseUntouchable(screen);
        }
    }

    eng::GameObject* held = GrabObject.Get();
    if (held && in.PointerHeld()) {
        if (eng::Camera* cam = eng::Camera::Main()) {
            const glm::vec3 w = cam->ScreenToWorldPoint(glm::vec3(screen, 0.0f));
            const glm::vec3 p = held->transform.Position();
            held->transform.SetPosition(glm::vec3(w.x - DeltaX, w.y - DeltaY, p.z));
        }
    }

    if (held && in.PointerUp()) {
        Drop(screen);
        GrabObject.Reset();
    }
}

void InputController::PickUp(eng::GameObject* go) {
    GrabObject = go;
    // Caught on its way in from a dispenser: the finger has it now, and its
    // start is the slot it already belongs to, not the point of the catch.
    if (auto* cell = go->GetComponent<CellScript>()) cell->StopFlight();
    eng::tw::Scale(go, kPickScale, kPopSeconds);
    SetCollider(go, false);
    const glm::vec3 pos = go->transform.Position();
    glm::vec3 w = pos;
    if (eng::Camera* cam = eng::Camera::Main())
        w = cam->ScreenToWorldPoint(glm::vec3(eng::CurrentEngine().GetInput().PointerPosition(), 0.0f));
    DeltaX = w.x - pos.x;
    DeltaY = w.y - pos.y;
    const eng::GameObject* slot = go->Parent();
    StartPosGrabObject = slot && slot->tag == kSlotTag ? slot->transform.Position() : pos;
    // Lifted towards the camera so it draws over the cells it passes.
    go->transform.SetPosition(pos - glm::vec3(0.0f, 0.0f, kLiftZ));
    GameSfx::Play(GameSfx::Pop);
}

void InputController::BackToStart(CellScript& held) {
    eng::GameObject* go = held.gameObject();
    eng::tw::Scale(go, 1.0f, kPopSeconds);
    SetCollider(go, true);
    go->transform.SetPosition(StartPosGrabObject);
}

void InputController::Drop(glm::vec2 screen) {
    eng::GameObject* go = GrabObject.Get();
    CellScript* held = go ? go->GetComponent<CellScript>() : nullptr;
    if (!held) return;
    const TypeSell kind = held->GetType();
    const int grade = held->GetIndex();

    eng::RaycastHit hit;
    if (!RaycastPointer(screen, hit) || !hit.gameObject) {
        BackToStart(*held);
        Refuse(go);
        return;
    }
    eng::GameObject* target = hit.gameObject;
    // A full slot takes no second cell: the drop meets the cell on it, as when
    // that cell hides the slot from the ray.
    if (target->tag == kSlotTag)
        if (eng::GameObject* occupant = OccupantOf(target, go)) target = occupant;

    // 1. Merge with an equal cell when the next grade exists.
    if (auto* other = target->GetComponent<CellScript>()) {
        DataController* dc = DataController::Instance();
        const bool nextExists =
            dc && dc->GetData() && dc->GetData()->CheckThereisIndex(other->GetType(), other->GetIndex() + 1);
        // A done item on the grill is served by a tap, never merged into.
        if (other->GetType() == kind && other->GetIndex() == grade && nextExists &&
            !other->GetGrillCellActive()) {
            eng::Destroy(go);
            other->NextCell();
            GameSfx::Play(GameSfx::Merge);
            return;
        }
    }

    // 2. A customer: only the current one, with its order shown, takes items.
    if (auto* customer = target->GetComponentInParent<Level>()) {
        if (customer->AcceptsDrop(kind, grade)) {
            customer->Spawn(kind, grade, false, false);
            const int coins = LevelPurse::PayFromSave(kind, grade);
            if (UiController* ui = UiController::Instance()) ui->SetMoneyFinish(coins);
            eng::Destroy(go);
            GameSfx::Play(GameSfx::Serve);
        } else {
            go->transform.SetPosition(StartPosGrabObject);
            SetCollider(go, true);
            eng::tw::Scale(go, 1.0f, kPopSeconds);
            Refuse(go);
            customer->RefuseItem();
        }
        return;
    }

    // 3. Park on a grid slot.
    if (target->tag == kSlotTag) {
        PlaceOn(go, target);
        SetCollider(go, true);
        GameSfx::Play(GameSfx::Tap);
        return;
    }

    // 4. A board cell that asks for this item.
    if (auto* boardCell = target->GetComponent<BonusCell>();
        boardCell && boardCell->GetType() == kind && boardCell->GetIndex() == grade) {
        PlaceOn(go, target);
        SetCollider(target, false);
        if (kind != TypeSell::Salt) {
            const int coins = LevelPurse::PayFromSave(kind, grade);
            if (MoneyController* mc = MoneyController::Instance()) mc->SetMoney(coins);
            if (MoveMoneyController* fly = MoveMoneyController::Instance())
                fly->SpawnMoney(target->transform);
            GameSfx::Play(GameSfx::Coin);
        } else {
            GameSfx::Play(GameSfx::Pop);
        }
        BonusCellController* board = BonusCellController::Instance();
        Level* current = CurrentCustomer();
        if (board && board->BonusActive) {
            if (board->CheckWinBonus()) {
                if (current) current->Spawn(TypeSell::Bonus, board->CurrentIndexBonusCell, false, false);
                board->CloseContainer();
                GameSfx::Play(GameSfx::Serve);
            }
        } else if (board && board->SaltActive && board->CheckWinSalt()) {
            if (current) current->Spawn(board->TypeSaltObject, board->IndexSaltFirstObject, true, false);
            board->CloseContainer();
            GameSfx::Play(GameSfx::Serve);
        }
        return;
    }

    // 5. The grill.
    if (target->GetComponent<GrillCell>()) {
        bool right = false;
        if (Level* current = CurrentCustomer()) {
            const std::vector<TypeSell> types = current->GetType();
            const std::vector<int> grades = current->GetIndex();
            const auto& grill = current->GetGrill();
            for (size_t i = 0; i < grill.size() && i < types.size() && i < grades.size(); ++i)
                if (types[i] == kind && grades[i] == grade && grill[i]) right = true;
        }
        PlaceOn(go, target);
        if (right) {
            held->ActiveBarGrill();
            eng::Log::Debug("CellGrill");
            GameSfx::Play(GameSfx::Tap);
        } else {
            held->DestroyGrillCell(CellScript::kWrongItemSeconds);
            eng::Log::Debug("Wrong ingredient on the grill");
            GameSfx::Play(GameSfx::Error);
        }
        if (GrillCell* g = GrillCell::Instance()) g->ActiveGrillCell(false);
        return;
    }

    // 6. Anything else.
    BackToStart(*held);
    Refuse(go);
}
