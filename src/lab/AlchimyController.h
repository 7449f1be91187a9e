#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/HubHooks.h"
#include "core/ScriptebleObjectAlchimyLevel.h"
#include "core/Singleton.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/input/Button.h"
#include "engine/input/Panel.h"
#include "engine/input/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/tween/Sequence.h"

// The lab: one dish after another from ingredients whose mastery level is
// high enough. "Create Dish" starts the mini-game; a won game brews the dish
// for eight hours (also while the game is closed); a vertical swipe, started
// free or for diamonds, lifts the lid; the dish is taken and the next level
// shows. "AlchimyOpen" counts the dishes opened, which the kitchen offers.
//
// It is also the one writer of "LastSession", the reference point of every
// catch-up for time away: when the hub is left, at every pause notification
// and at quit.
class AlchimyController : public Singleton<AlchimyController>, public ILab {
  public:
    std::vector<ScriptebleObjectAlchimyLevel> AllLevelAlchimy;
    eng::Ref<eng::GameObject> GridStart;  // carries a Panel
    eng::Template CellAlchimy;
    eng::Ref<eng::Button> StartMiniGameButton;
    eng::Ref<eng::Button> FinishNextButton;
    eng::Ref<eng::Panel> StartContainer;
    eng::Ref<eng::Panel> TimerContainer;
    eng::Ref<eng::Panel> FinishContainer;
    eng::Ref<eng::GameObject> SceneObject;
    eng::Ref<eng::GameObject> Cap;
    eng::Template DishPrefabs;  // child 0 the lid, child 1 the opening effect
    eng::Ref<eng::GameObject> CurrentDishObject;
    eng::Ref<eng::GameObject> LastEffect;
    eng::Ref<eng::GameObject> Bubble;
    eng::Ref<eng::ParticleEffect> EffectButton;
    eng::Ref<eng::GameObject> Bliks;
    eng::Ref<eng::Panel> CurrentOpenContainer;
    int CurrentLevelAchimy = 0;
    int CurrentOpenIngredient = 0;
    std::vector<eng::Ref<eng::GameObject>> StartCellItem;
    eng::Ref<eng::Animator> AnimSwipeFinger;
    eng::Ref<eng::Text> TimerText;
    eng::Ref<eng::Button> OpenNowButton;
    eng::Ref<eng::Button> OpenDiamondButton;
    eng::Ref<eng::Panel> Vinirka;
    eng::Ref<eng::GameObject> CenterSpawnDish;
    bool SwipeActive = false;
    glm::vec2 StartPosFinger{0.0f};
    glm::vec3 StartPosSceneObject{0.0f};
    glm::vec3 StartRotateSceneObject{0.0f};
    eng::Sequence SequenceButtonAnim;
    int ActiveDish = 0;
    float CurrentSeconds = kBrewSeconds;

    // Our own scene fields: the text of the finished state, the opened dish's
    // name, and the tuning of assets/lab.json.
    eng::Ref<eng::GameObject> FinishedLabel;
    eng::Ref<eng::Text> DishNameText;
    int DiamondCost = 10;
    float SwipeDistance = 500.0f;
    float BrewY = 0.0f;
    float BrewZ = 0.0f;
    glm::vec3 BrewRotation{0.0f};

    static constexpr float kBrewSeconds = 28800.0f;
    // A stored brew at or above this has run less than 100 s: no offline progress.
    static constexpr float kOfflineFrom = 28700.0f;
    static inline const std::string kCreateText = "Create Dish";
    // The long locked text wraps onto two lines in a smaller size.
    static constexpr float kCreateFont = 60.0f;
    static constexpr float kLockedFont = 44.0f;
    static inline const std::string kLockedText = "Increase the level of the ingredients in the Mastery Menu";

    void RefreshLab() override;
    void ActiveContainer(eng::Panel* _openContainer);
    void ActiveEffectButton();
    void CloseAnim();
    void SetIngredient(int _count);
    eng::GameObject* ActiveSceneObject() const { return SceneObject.Get(); }
    eng::GameObject* GetCap() const { return Cap.Get(); }
    eng::GameObject* GetTutorialButton() const;

    // "HH:MM:SS" of whole seconds.
    static std::string TimeText(float seconds);
    // The lab level shown now, or null once every dish has been opened.
    const ScriptebleObjectAlchimyLevel* CurrentLevel() const;
    bool Finished() const { return CurrentLevelAchimy >= int(AllLevelAlchimy.size()); }

    void OnEnable() override;
    void OnSetup() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

  private:
    void SpawnCellAlchimy();
    void TimerAlchimy();
    void SaveTimer();
    void ActiveSwipe();
    void OpenDish();
    void AminationCap();
    void SpawnDishFinish();
    void OpenDishForDiamond();
    void StartMiniGame();
    void StartPulse();
    void StopPulse();
    void Refuse(eng::Button* b, const char* hint);
    void SwipeStep();
    // The countdown runs on a double: a float of some 28800 s loses a good
    // part of every 1/60 s step to rounding.
    void SetSeconds(double s);
    double seconds_ = kBrewSeconds;
    long shownSecond_ = -1;

    bool bound_ = false;
    bool brewShown_ = false;  // the timer view and the brewing pose are up
    bool swipeDown_ = false;  // a touch-down since the swipe was asked for
    bool opening_ = false;    // the lid has been lifted, until the dish is taken
};
