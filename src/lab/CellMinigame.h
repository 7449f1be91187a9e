#pragma once
#include <glm/glm.hpp>

#include "core/LevelAlchimy.h"
#include "core/TypeSell.h"
#include "engine/input/Color.h"
#include "engine/input/Image.h"
#include "engine/input/TapTarget.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

// One ingredient of the lab mini-game: a slot of the recipe row, or a cell the
// player taps. The object's own Image is the plate and the tap target (its
// raycast flag stands for the collider); Icon shows the ingredient above it.
class CellMinigame : public eng::Component, public eng::TapTarget {
  public:
    eng::Ref<eng::Image> Icon;
    eng::Ref<eng::GameObject> Oultline;  // carries an Image
    TypeSell CurrentType = TypeSell::Cell1;
    int Index = 0;
    int Level = 0;
    eng::Sequence OutlineSequense;

    int GetIndex() const { return Index; }
    TypeSell GetType() const { return CurrentType; }

    void SetInfo(const LevelAlchimy& _info);
    void SetInfoDopCell(int _index, TypeSell _type);
    // Flies into the pot (a canvas point) while growing, and fades as it drops in.
    void MoveLastPos(glm::vec2 _lastPos, float scale);
    void OpenOrNoOutline(bool _Open);

    // The plate and the icon together: slots show faded, matched cells vanish.
    void SetImageAlpha(float a);
    void TweenColor(eng::Color to, float duration, eng::Tween* last = nullptr);
    bool ColliderOn() const;
    void SetCollider(bool on);
    // In play and the search running.
    bool TakesTaps() const override;
    // Moves the cell's pivot to a canvas point; a new move replaces the one running.
    eng::Tween MoveTo(glm::vec2 canvas, float duration);
    glm::vec2 CanvasPosition() const;
    // Red flash and shake of a wrong tap; a repeat restarts it from rest.
    void Refuse();

    void OnDisable() override;

  private:
    eng::Image* Plate() const;
    eng::Tween move_;
    eng::Tween shake_;
    eng::Sequence flash_;
};
