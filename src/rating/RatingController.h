#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/HubHooks.h"
#include "core/Singleton.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/input/Image.h"
#include "engine/input/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/tween/Sequence.h"
#include "rating/ContainerRating.h"

// The rating board: the player's row among rivals made up on the device from
// the restaurant progress, the climb to a new place when the board opens, and
// the billboard that pulses until a newly reached star is looked at.
class RatingController : public Singleton<RatingController>, public IRating {
  public:
    eng::Template Prefabs;  // builds one row carrying a ContainerRating
    std::vector<eng::Ref<eng::GameObject>> ContainerSpawn;
    std::vector<int> CountPlayerInRating;
    eng::Ref<eng::RectTransform> Content;
    eng::Ref<eng::Image> BarStars;
    eng::Ref<eng::GameObject> RatingObject;
    eng::Ref<eng::ParticleEffect> EffectRating;
    std::vector<std::string> NameBot;
    std::vector<eng::Ref<ContainerRating>> AllContainer;
    eng::Ref<ContainerRating> PlayerCell;
    eng::Ref<eng::RectTransform> PlayerInContainer;
    glm::vec3 PosPlayerInContainer{0.0f};
    float CurrentFillAmount = 0.0f;
    glm::vec3 PosPrevious{0.0f};
    int IndexPrevious = 0;
    bool SavePos = false;
    bool UpdateInfo = false;
    eng::Sequence BillbordAnim;

    static constexpr float kClimbScale = 1.1f;
    static constexpr float kClimbSeconds = 1.0f;
    static constexpr float kClimbPause = 0.4f;
    static constexpr float kScrollMargin = 500.0f;
    static constexpr float kBillboardScale = 0.25f;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    int CheckStars() override;
    void SpawnContainers(float _CurrentFillAmountPlayer);
    void MoveInPlayerPos();
    void ActiveAnimObject();
    void CloseAnimRatingObject();
    void CloseContainer();
    float GetFillAmouseStars() const;

    // True while the player's row climbs to its new place.
    bool Climbing() const { return climbing_; }

  private:
    void Remember();
    // The content's scroll for a row at content height y: |y + margin|, within the board.
    float ScrollTo(float y) const;
    bool climbing_ = false;
};
