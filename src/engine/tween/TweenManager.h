#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "engine/tween/Ease.h"
#include "engine/util/Random.h"

namespace eng {

class GameObject;
class Tween;

// Runs every tween of one engine. Tweens live in pooled records addressed by
// index and generation, so handles stay cheap values and a stale handle reads
// as inactive. A record is only marked dead while the update runs and swept at
// its end, which keeps callbacks that create or kill tweens safe.
class TweenManager : public Object {
  public:
    static constexpr std::uint32_t kNone = 0xffffffffu;

    // One tween or sequence. The factories fill the value part; the manager
    // owns the timing.
    struct Record {
        using CaptureFn = void (*)(Record&);         // reads the start value from the target
        using ApplyFn = void (*)(Record&, float t);  // writes the value at eased progress t

        struct TextUnit {
            std::uint32_t begin, size;
            bool tag;  // a rich-text tag, copied whole and never scrambled
        };
        enum class Op : std::uint8_t { Append, Join, Insert, Interval, Prepend, CallAppend, CallInsert };
        enum class State : std::uint8_t { Before, Mid, After };
        struct Item {
            Op op = Op::Append;
            float value = 0.0f;  // the time of Insert, the length of an interval
            std::uint32_t child = kNone;
            std::function<void()> call;
            double at = 0.0, len = 0.0;  // laid out when the sequence starts
            State state = State::Before;
            double lastU = 0.0;
        };

        std::uint32_t gen = 1;
        bool used = false;
        bool dead = false;
        bool paused = false;
        bool started = false;
        bool relative = false;
        bool isSeq = false;
        bool locked = false;  // a started sequence takes no more items
        bool hasTarget = false, hasLink = false;
        bool scramble = false;
        std::uint32_t parent = kNone;
        unsigned long long born = 0;
        Random* rng = nullptr;  // the manager's, for scrambles and shakes

        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        int loops = 1;
        float duration = 0.0f;
        float delay = 0.0f;
        double pos = 0.0;  // time played, delay included

        Ref<Object> target;
        Ref<GameObject> owner;  // the target's object, for KillTweensOf
        Ref<GameObject> link;

        CaptureFn capture = nullptr;
        ApplyFn apply = nullptr;
        int axis = 0;
        glm::vec4 from{0.0f}, to{0.0f}, extra{0.0f};
        glm::quat qFrom{1.0f, 0.0f, 0.0f, 0.0f}, qTo{1.0f, 0.0f, 0.0f, 0.0f};
        std::function<void(float)> setFloat;
        std::function<void(const glm::vec3&)> setVec3;
        std::string text, startText, scratch;
        std::vector<TextUnit> unitsTo, unitsFrom;
        std::vector<glm::vec3> path;

        std::function<void()> action;  // a delayed call's function, run before OnComplete
        std::function<void()> onStart, onUpdate, onComplete;

        // Sequence part.
        std::vector<Item> items;
        std::vector<std::uint32_t> order;  // item indices by start time
        double seqDuration = 0.0;
        double local = 0.0;
        long long pass = 0;
    };

    TweenManager();
    ~TweenManager() override;

    // Advances every running tween; tweens made this frame wait for the next.
    void Update(float dt);
    // Ends every tween with no callbacks.
    void KillAll();
    // Ends the tweens whose target or link object is gone.
    void DropDead();
    // Kills (or completes) every tween whose target, target's object or link is `obj`.
    void KillTweensOf(const Object* obj, bool complete = false);
    // Running top-level tweens and sequences.
    size_t ActiveCount() const;

    // Used by the factories and handles.
    Record& NewRecord(Tween& handle, bool isSequence);
    Record* Resolve(std::uint32_t index, std::uint32_t gen);
    Record* At(std::uint32_t index) { return index < pool_.size() ? pool_[index].get() : nullptr; }
    void Kill(Record& r, bool complete);
    // Makes `child` a part of sequence `seq`; false when it cannot be.
    bool Adopt(std::uint32_t seqIndex, std::uint32_t childIndex);
    // The length of one pass (a sequence lays itself out for it).
    double PassLength(Record& r);
    Random& Rng() { return rng_; }

  private:
    unsigned long long FrameNow() const;
    bool Alive(Record& r);
    bool Same(const Record& r, std::uint32_t gen) const { return r.used && r.gen == gen && !r.dead; }
    int EffLoops(const Record& r) const;
    double Total(Record& r);
    void Advance(Record& r, double dt);
    void Render(Record& r, double u, bool forward, bool callbacks);
    void RenderLeaf(Record& r, double u, bool forward, bool callbacks);
    void RenderSeq(Record& r, double u, bool forward, bool callbacks);
    void SetLocal(Record& r, double t, bool callbacks);
    void Rewind(Record& r);
    void FastForward(Record& r);
    void Layout(Record& r);
    void Finish(Record& r);
    void CompleteNow(Record& r);
    bool Matches(Record& r, const Object* obj);
    void KillMatching(Record& r, const Object* obj, bool complete);
    void Free(std::uint32_t index);
    void Sweep();

    std::vector<std::unique_ptr<Record>> pool_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;    // top-level records in creation order
    std::vector<std::uint32_t> snapshot_;  // what this update walks
    unsigned long long ownFrames_ = 0;     // frame clock when no engine runs
    int updating_ = 0;
    Random rng_{0x7ee2'5eed'0000'0001ULL};
};

}  // namespace eng
