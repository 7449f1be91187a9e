#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>

namespace rnd {

// Tells which meshes have stopped moving, so they can be drawn once and
// reused instead of every frame.
class StillnessTracker {
  public:
    // Everything that decides how one mesh looks this frame.
    struct Pose {
        glm::mat4 model{1.0f};
        glm::vec4 color{1.0f}, uv{0.0f};
        float rim = 0.0f;
        int mesh = 0, variant = 0, cull = 0;
        int lod = 0;
        bool operator==(const Pose& o) const;
    };
    // Frames a mesh must keep its pose before it counts as resting; anything
    // animated stays out, so the copy is not redrawn every frame.
    static constexpr int kSettleFrames = 8;
    // A mesh that has not moved since it appeared (a freshly built room) rests
    // sooner, so a scene change is not drawn mesh by mesh for a dozen frames.
    static constexpr int kFreshFrames = 2;

    void BeginFrame() { ++frame_; }
    // Notes this frame's pose; true once it has held for kSettleFrames (kFreshFrames
    // while it has never moved).
    bool Settled(const void* id, const Pose& pose);
    // Forgets meshes not seen this frame (destroyed, hidden or culled).
    void EndFrame();
    size_t Tracked() const { return tracks_.size(); }

  private:
    struct Track {
        Pose pose;
        int still = 0;
        bool moved = false;
        std::uint64_t seen = 0;
    };
    std::unordered_map<const void*, Track> tracks_;
    std::uint64_t frame_ = 0;
};

}  // namespace rnd
