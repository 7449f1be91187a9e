/*
 * Turns a tap on a dispenser button into a new cell that flies from the button to an open grid
 * slot. Setup binds both the normal and the refused tap to the button. A tap then checks the
 * stored energy first and the room on the grid second, and takes energy only after both checks
 * pass. Opening and closing switch the button's interactable flag, its icon and its closed image
 * together.
 */
#include "kitchen/SpawnCellButton.h"

#include "core/GameSfx.h"
#include "core/RefusalFeedback.h"
#include "core/StoredKeys.h"
#include "core/TutorialHooks.h"
#include "economy/EnegryController.h"
#include "engine/Engine.h"
#include "engine/input/Canvas.h"
#include "engine/input/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Camera.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tw.h"
#include "kitchen/CellScript.h"
#include "kitchen/GridCellController.h"

void SpawnCellButton::OnSetup() {
    CurrentButton = gameObject()->GetComponent<eng::Button>();
    // The listeners hold a Ref and test it before use, so a tap that arrives after this component
    // is gone does nothing.
    eng::Ref<SpawnCellButton> self(this);
    if (CurrentButton) {
        CurrentButton->AddListener([self] {
            if (self) self->SpawnCell();
        });
        // A locked dispenser still answers a tap.
        CurrentButton->AddRefusedListener([self] {
            if (self) RefusalFeedback::Show(self->gameObject(), kLockedHint);
        });
    }
}

// Keeps the button's place on screen and picks the depth that lands on the wanted z: with the
// camera at z -10 and worldZ 2, the depth is 12. Without a main camera or a RectTransform it
// returns the object's own position and ignores worldZ.
glm::vec3 SpawnCellButton::ButtonWorldPoint(float worldZ) const {
    eng::Camera* cam = eng::Camera::Main();
    auto* rt = gameObject()->GetComponent<eng::RectTransform>();
    if (!cam || !rt) return transform().Position();
    const glm::vec2 screen = eng::Canvas::CanvasToScreen(rt->CanvasPosition());
    const float depth = worldZ - cam->transform().Position().z;
    return cam->ScreenToWorldPoint(glm::vec3(screen, depth));
}

void SpawnCellButton::SpawnCell() {
    GridCellController* grid = GridCellController::Instance();
    if (Keys::Energy.Get() <= 0) {
        RefusalFeedback::Show(gameObject(), kNoEnergyHint);
        // Out of energy: show the counter and offer the refill.
        if (EnegryController* energy = EnegryController::Instance()) {
            if (eng::Text* t = energy->EnergyText.Get()) {
                eng::GameObject* counter = t->gameObject();
                // Repeated taps would otherwise start a punch from a half-swollen size, so the
                // running one is killed and the scale reset first.
                eng::tw::KillTweensOf(counter);
                counter->transform.localScale = glm::vec3(1.0f);
                eng::tw::PunchScale(counter, glm::vec3(0.35f), 0.5f, 8, 0.6f);
            }
            energy->ActiveContainer();
        }
        return;
    }
    // Tested before any energy is taken, so a tap on a full grid costs nothing.
    if (!grid || !grid->GetOpenCell()) {
        RefusalFeedback::Show(gameObject(), kFullHint);
        return;
    }
    eng::GameObject* go = gameObject();
    eng::tw::Scale(go, kPopScale, kPopSeconds).OnComplete([ref = eng::Ref<eng::GameObject>(go)] {
        if (ref) eng::tw::Scale(ref.Get(), 1.0f, kPopSeconds);
    });
    // The call above only proved that there is room; this one picks the slot that is used.
    eng::GameObject* slot = grid->GetOpenCell();
    if (EnegryController* energy = EnegryController::Instance()) energy->SetEnergy(1);
    if (!slot || !CellPrefabs) return;
    eng::GameObject* cell = CellPrefabs.Spawn(slot);
    if (!cell) return;
    // The cell already belongs to the slot, so it is placed at the button in world space and then
    // tweened to local zero, the slot's own origin.
    cell->transform.SetPosition(
        ButtonWorldPoint(slot->transform.Position().z + cell->transform.localPosition.z));
    eng::Tween flight = eng::tw::LocalMove(cell, glm::vec3(0.0f), kFlightSeconds)
                            .OnComplete([ref = eng::Ref<eng::GameObject>(cell)] {
                                TutorialHooks::Guide.Get().NextClick(ref.Get(), 0.0f);
                            });
    // It grows out of the button on its way up.
    const glm::vec3 scale = cell->transform.localScale;
    // The full scale is read before shrinking, because it is the target of the growth that runs
    // beside the flight.
    cell->transform.localScale = scale * 0.55f;
    eng::Tween grow = eng::tw::Scale(cell, scale, kFlightSeconds);
    if (auto* cs = cell->GetComponent<CellScript>()) {
        cs->Flight = flight;
        cs->FlightGrow = grow;
        cs->SetInfoCell(Types, 0);
    }
    GameSfx::Play(GameSfx::Tap);
}

void SpawnCellButton::OpenButton() {
    // CurrentButton is filled in OnSetup, so the component lookup covers a call that comes
    // earlier.
    if (CurrentButton)
        CurrentButton->interactable = true;
    else if (auto* b = gameObject()->GetComponent<eng::Button>())
        b->interactable = true;
    if (Icon) {
        Icon->sprite = OpenSprite;
        Icon->SetEnabled(true);
    }
    if (CloseImage) CloseImage->gameObject()->SetActive(false);
}

void SpawnCellButton::CloseButton() {
    if (CloseImage) CloseImage->gameObject()->SetActive(true);
    if (CurrentButton)
        CurrentButton->interactable = false;
    else if (auto* b = gameObject()->GetComponent<eng::Button>())
        b->interactable = false;
    if (Icon) {
        Icon->sprite = CloseSprite;
        Icon->SetEnabled(false);
    }
}
