#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/input/Color.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace eng {

class Component;
class GameObject;
class Image;
class Panel;
class RectTransform;
class Slider;
class Text;
class Text3D;

// The current engine's tweens.
TweenManager& Tweens();

// What a transform tween moves: an object, or a component's object (the
// tween then ends with the component). A null one makes a null handle.
class TransformTarget {
  public:
    TransformTarget(GameObject* go);
    TransformTarget(Component* c);
    Object* Target() const { return owner_ ? object_ : nullptr; }
    GameObject* Owner() const { return owner_; }

  private:
    Object* object_ = nullptr;
    GameObject* owner_ = nullptr;
};

// Tween factories on the current engine. Each takes the target, the end value
// and the duration in seconds; the start value is read when the tween starts
// (after its delay). A tween first advances in the frame after the one that
// made it, and ends silently once its target (or link) is gone. A tween made
// on a component moves that component's object and ends with the component.
// A null target gives a null handle.
namespace tw {

// World position, whole or per axis.
Tween Move(TransformTarget target, glm::vec3 to, float duration);
Tween MoveX(TransformTarget target, float to, float duration);
Tween MoveY(TransformTarget target, float to, float duration);
Tween MoveZ(TransformTarget target, float to, float duration);

// Local position, whole or per axis.
Tween LocalMove(TransformTarget target, glm::vec3 to, float duration);
Tween LocalMoveX(TransformTarget target, float to, float duration);
Tween LocalMoveY(TransformTarget target, float to, float duration);
Tween LocalMoveZ(TransformTarget target, float to, float duration);

// Rotation the shortest way; Euler angles in degrees (Z, X, Y as Transform).
Tween Rotate(TransformTarget target, glm::vec3 eulerDeg, float duration);
Tween LocalRotate(TransformTarget target, glm::vec3 eulerDeg, float duration);
Tween RotateQuat(TransformTarget target, glm::quat to, float duration);
Tween LocalRotateQuat(TransformTarget target, glm::quat to, float duration);

// Local scale.
Tween Scale(TransformTarget target, glm::vec3 to, float duration);
Tween Scale(TransformTarget target, float to, float duration);
Tween ScaleX(TransformTarget target, float to, float duration);
Tween ScaleY(TransformTarget target, float to, float duration);
Tween ScaleZ(TransformTarget target, float to, float duration);

// Colours and alphas of widgets.
Tween Color(Image* image, eng::Color to, float duration);
Tween Fade(Image* image, float alpha, float duration);
Tween Color(eng::Text* text, eng::Color to, float duration);
Tween Fade(eng::Text* text, float alpha, float duration);
Tween Color(Text3D* text, eng::Color to, float duration);
Tween Fade(Text3D* text, float alpha, float duration);
// A panel's group alpha.
Tween Fade(Panel* panel, float alpha, float duration);
Tween Fill(Image* image, float amount, float duration);
Tween Value(Slider* slider, float value, float duration);
Tween AnchorPos(RectTransform* rt, glm::vec2 to, float duration);
Tween AnchorPosX(RectTransform* rt, float to, float duration);
Tween AnchorPosY(RectTransform* rt, float to, float duration);

// Free values through a setter; the link (may be null) ends the tween when gone.
Tween Float(GameObject* link, float from, float to, float duration, std::function<void(float)> setter);
Tween Vec3(GameObject* link, glm::vec3 from, glm::vec3 to, float duration,
           std::function<void(const glm::vec3&)> setter);

// Reveals `to` left to right; unrevealed characters show random digits when
// scrambling, else the old text's. Rich-text tags appear whole. Ends exactly at `to`.
Tween Text(eng::Text* text, std::string to, float duration, bool scrambleDigits = false);
Tween Text(Text3D* text, std::string to, float duration, bool scrambleDigits = false);

// Shakes the local rotation by up to `strength` degrees per axis and returns
// to where it started. vibrato: swings per second; randomness: how far in
// degrees each swing may turn from the opposite of the previous one.
Tween ShakeRotation(TransformTarget target, float duration, glm::vec3 strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
// Pushes the local scale by `punch` and springs back to where it started.
Tween PunchScale(TransformTarget target, glm::vec3 punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);

// Calls fn after `duration` seconds (a zero wait calls it next frame).
Tween Delay(GameObject* link, float duration, std::function<void()> fn);
// An empty sequence; the link (may be null) ends it when gone.
Sequence Seq(GameObject* link = nullptr);

// Kills every tween whose target, target's object or link is `go`.
void KillTweensOf(GameObject* go, bool complete = false);
// Kills every tween made on the component itself.
void KillTweensOf(Component* c, bool complete = false);

}  // namespace tw
}  // namespace eng
