#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "core/TutorialHooks.h"
#include "engine/input/Button.h"
#include "engine/input/Image.h"
#include "engine/tween/Sequence.h"

// One tutorial: a fixed list of steps, each shown by the pointing finger.
// Inactive until its controller shows it; other parts report the player's
// actions (NextClick) and it advances one step per report. It unlocks the
// buttons and removes itself when it ends.
class TutorialGenerator : public Singleton<TutorialGenerator>, public ITutorialGuide {
  public:
    enum class StayTutorial : int {
        MoveTarget = 0,
        Click = 1,
        DoubleClick = 2,
        Finish = 3,
        Salt = 4,
        Grill = 5
    };
    static std::optional<StayTutorial> KindFromName(std::string_view name) {
        constexpr std::string_view names[] = {"MoveTarget", "Click", "DoubleClick",
                                              "Finish",     "Salt",  "Grill"};
        for (int i = 0; i < 6; ++i)
            if (names[i] == name) return StayTutorial(i);
        return std::nullopt;
    }

    // Finger timings of the step kinds, in seconds.
    static constexpr float kFirstShow = 0.4f;
    static constexpr float kSlideSeconds = 1.0f;
    static constexpr float kPulseSeconds = 0.5f;
    static constexpr float kPulseScale = 1.0f / 1.3f;
    static constexpr float kSaltSlideSeconds = 0.5f;
    // The hint beside a button the running step keeps locked.
    static constexpr const char* kLockedHint = "Follow the hand";
    // A step whose button stays covered this long (a panel the game opened
    // over it: out of energy, the welcome-back earnings) lets go of the other
    // buttons until its button shows again, so the player is never held.
    static constexpr float kCoveredSeconds = 1.5f;

    StayTutorial StayTutorials = StayTutorial::Click;
    int IndexTutorial = 0;
    std::vector<eng::Ref<eng::Button>> NeedClickButton;
    std::vector<StayTutorial> ListStay;
    eng::Ref<eng::GameObject> FinishPos;
    eng::Ref<eng::GameObject> DopObject;
    std::vector<eng::Ref<eng::GameObject>> TargetObjects;
    eng::Ref<eng::Image> ObjectFinger;
    int CountClick = 0;
    std::vector<eng::Ref<eng::Button>> InterectebleButtons;
    eng::Sequence NewSequence;

    // Set in the scene beside the fields above: a step whose button is the
    // one its report names (a panel's button that exists only once it opens),
    // targets and the finish point found when the tutorial starts ("@order":
    // the order bubble at the counter; "@orderCell": the grid cell, else the
    // dispenser, of the item that order wants), by index.
    std::vector<bool> NeedClickFromTarget;
    std::vector<std::string> TargetQueries;
    std::string FinishQuery;

    void OnSetup() override;
    void OnFrame() override;
    void OnDestroy() override;

    // ITutorialGuide.
    int TutorialIndex() const override { return IndexTutorial; }
    void NextClick(eng::GameObject* Object, float Timer) override;
    void TimerGrill() override;
    void LastGrillClick() override;
    void CloseAllTutorial() override;
    void ActiveDopObject(bool Active) override;

    void ActiveAnim();
    void ClickButton(float timer);
    // The set-up step's work: a start (or a start again after stepping back).
    void Begin();

    // The game has taken the buttons back (the level is won): no more locks,
    // and the finger goes, since nothing it could point at still counts.
    void Release();
    bool Closed() const { return closed_; }
    // The buttons are held locked now (not stepped aside for a covered step, not released).
    bool Holding() const { return !closed_ && !released_ && !suspended_; }
    // A tap the step holds back: the error sound, the hint beside the button (if any), the finger nods.
    void RefuseTap(eng::Button* b);
    // The step's button, or null.
    eng::Button* CurrentNeedClick() const;
    // The finger is showing a step (for the autoplayer and tests).
    bool FingerShown() const;

  protected:
    void OnInstance() override;

  private:
    eng::Routine Timer(float Timer);
    eng::Routine TimerClick();
    void Lock(eng::Button* b);
    static void Unlock(eng::Button* b);
    // Canvas point of target k (its rect's centre, or its world point seen by the camera).
    std::optional<glm::vec2> TargetPoint(size_t k) const;
    static std::optional<glm::vec2> PointOf(const eng::GameObject* go);
    void PlaceFinger(std::optional<glm::vec2> p);
    bool StepHidden() const;
    void ResolveQueries();
    void Remove();
    void LockForStep();
    void Suspend();

    eng::RoutineId timerId_ = 0;
    eng::RoutineId clickId_ = 0;
    size_t initialTargets_ = size_t(-1);
    bool closed_ = false;
    bool released_ = false;
    bool stepShown_ = false;
    bool firstShow_ = false;  // the first step has not been shown yet
    bool suspended_ = false;
    float coveredFor_ = 0.0f;
};
