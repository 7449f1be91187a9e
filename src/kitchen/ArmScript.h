#pragma once
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"

// On a customer's model: the hand that takes the tray, and the two events of
// the leaving animation (grab, then finish).
class ArmScript : public eng::Component {
  public:
    // Where the taken tray rides: a point on the customer's hand.
    eng::Ref<eng::GameObject> Arm;
    // How long the tray takes from the table into the hand.
    static constexpr float kSettleSeconds = 0.35f;

    static constexpr const char* kGrabEvent = "Grab";
    static constexpr const char* kFinishEvent = "Finish";

    void OnSetup() override;
    void GrabObject();
    void MoveFinish();
};
