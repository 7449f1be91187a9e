#pragma once
#include <memory>
#include <vector>

#include "core/InfoCharaster.h"
#include "core/ScriptebleObjectCellInfo.h"
#include "core/TypeSell.h"
#include "engine/anim/Animator.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/input/Image.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/time/Routine.h"
#include "engine/tween/Sequence.h"

// One customer: the order as open lines, its bubbles, accepting and serving
// items, and the look and walk of the figure.
class Level : public eng::Component {
  public:
    std::shared_ptr<ScriptebleObjectCellInfo> Data;
    std::vector<TypeSell> TypeCurrent;
    std::vector<int> Index;
    std::vector<bool> Selt;
    std::vector<int> IndexSelt;
    std::vector<bool> Grill;
    std::vector<eng::Ref<eng::GameObject>> HairSkin;
    std::vector<eng::Ref<eng::GameObject>> ClothSkin;
    // One per line; children: 0 salt mark (with an image), 1 check mark, 2 grill mark.
    std::vector<eng::Ref<eng::Image>> IconBubble;
    eng::Ref<eng::Animator> Anim;
    eng::Ref<eng::GameObject> GridIcon;
    // The face; its blend shape "Blink" (shape 0) closes the eyes at 100.
    eng::Ref<eng::MeshRenderer> SkinEmoji;
    bool EyeActive = true;
    int MaxCountType = 0;
    bool BonusCharaster = false;
    eng::Sequence SmileSequence;
    InfoCharaster Info;

    // Further eye meshes that close together with SkinEmoji.
    std::vector<eng::Ref<eng::MeshRenderer>> OtherEyes;

    static constexpr const char* kBlinkShape = "Blink";
    // A served customer stays in the scene; renamed, so "Customer" always names the one in line first.
    static constexpr const char* kLeftName = "LeftCustomer";

    std::vector<TypeSell> GetType() const { return TypeCurrent; }
    std::vector<int> GetIndex() const { return Index; }
    const std::vector<bool>& GetGrill() const { return Grill; }

    void OnSetup() override;
    void OnDestroy() override;

    void SetInfo(const InfoCharaster& _CharasterInfo);
    void ActiveGrid();
    bool GetInfoForType(TypeSell _type, int _index) const;
    bool GetInfoForIndex(int _index) const;
    void Spawn(TypeSell _type, int _index, bool salt, bool GrillActive);
    void MovePoint(eng::GameObject* _point, int _posIndex);
    void ActiveFinishAnim();
    void MoveFinishAnim();
    void Smile();
    // A dish this customer will not take: the head shakes no and the order bubble wobbles.
    void RefuseItem();

    // Only the current customer, with its order shown, takes dropped items;
    // the drop handler sends anything dropped on another customer back.
    bool IsCurrentCustomer() const;
    bool AcceptsDrop(TypeSell _type, int _index) const {
        return IsCurrentCustomer() && GetInfoForType(_type, _index);
    }
    bool IsOrderShown() const { return OrderShown; }
    int GetBlinkCount() const { return BlinkCount; }

  private:
    eng::Routine BlinkRoutine();
    void SetBlink(float weight);
    void LayoutBubbles(int count);

    bool OrderShown = false;
    bool Leaving = false;
    int BlinkCount = 0;
};
