#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/object/Component.h"

namespace eng {

// A clip poses its object from the clip time and raises named events when
// playback passes their times.
struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = true;
    std::function<void(GameObject& target, float time)> pose;
    std::vector<std::pair<float, std::string>> events;  // (time, event name)
};

// Integer and boolean parameters pick the state each frame through the
// selector; a state change restarts that state's clip.
class Animator : public Component {
  public:
    void AddState(AnimationClip clip) { clips_[clip.name] = std::move(clip); }
    // Returns the state to play for the current parameters.
    std::function<std::string(const Animator&)> selector;
    std::string defaultState;
    float speed = 1.0f;

    void SetInteger(const std::string& name, int v) { ints_[name] = v; }
    int GetInteger(const std::string& name) const {
        auto it = ints_.find(name);
        return it == ints_.end() ? 0 : it->second;
    }
    void SetBool(const std::string& name, bool v) { bools_[name] = v; }
    bool GetBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }

    // Listeners receive every event raised by the playing clips.
    void AddEventListener(std::function<void(const std::string&)> fn) { listeners_.push_back(std::move(fn)); }

    const std::string& CurrentState() const { return state_; }
    float StateTime() const { return time_; }
    void Play(const std::string& state);
    // Advances by dt seconds; the frame step calls it with the frame's delta.
    void Advance(float dt);

    void OnSetup() override;
    void OnFrame() override;

  private:
    std::map<std::string, AnimationClip> clips_;
    std::map<std::string, int> ints_;
    std::map<std::string, bool> bools_;
    std::vector<std::function<void(const std::string&)>> listeners_;
    std::string state_;
    float time_ = 0.0f;
    bool fresh_ = true;  // events at time 0 still due
};

}  // namespace eng
