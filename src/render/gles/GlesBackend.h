#pragma once
#include <GLES3/gl3.h>
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/Warmup.h"
#include "render/DamageTracker.h"
#include "render/Letterbox.h"
#include "render/RenderBackend.h"
#include "render/audio/AudioMixer.h"
#include "render/gles/IconAtlas.h"
#include "render/gles/SceneRenderer.h"
#include "render/gles/SpriteBatch.h"
#include "render/gles/TextCache.h"
#include "render/gles/UiRenderer.h"

namespace rnd {

// SDL2 window with a GLES 3.0 context and SDL audio. The game view is drawn
// into an offscreen (multisampled where offered) buffer of the letterboxed
// view size, then copied into the window; screenshots read that buffer.
class GlesBackend : public Backend, public eng::Warmup {
  public:
    explicit GlesBackend(const WindowOptions& o) : opts_(o) {}
    ~GlesBackend() override;

    bool Init(std::string* error) override;
    void PollEvents(eng::Engine& e) override;
    void SetLiveInput(bool on) override { liveInput_ = on; }
    void Render(eng::Engine& e) override;
    bool Screenshot(const std::string& pngPath, std::string* error) override;
    bool Headless() const override { return false; }
    double StartupSeconds() const override { return startup_; }
    void SetFrameRate(int fps) override;
    FrameResult LastFrame() const override { return last_; }
    bool GetWindowGeometry(WindowGeometry& out) const override;
    // Shader variants, meshes and render targets, a step per call (the loading scene calls it).
    float Step() override;

    void AddIcons(const std::vector<std::string>& ids) {
        if (atlas_) atlas_->Preload(ids);
    }
    void LabelIcons(const std::map<std::string, std::string>& labels) {
        if (atlas_)
            for (const auto& [id, name] : labels) atlas_->SetLabel(id, name);
    }
    void DrawIcons(const std::map<std::string, eng::IconDrawing>& drawings) {
        if (atlas_)
            for (const auto& [id, d] : drawings) atlas_->SetDrawing(id, d);
    }
    static GlesBackend* Live() { return live_; }

  private:
    void UpdateView(eng::Engine& e);
    bool EnsureTargets(int w, int h);
    void FreeTargets();
    // The view's picture, or the window's over it, as a PNG.
    bool SavePicture(bool fromWindow, const std::string& path, std::string* error);
    void PushPointer(eng::Engine& e, int type, glm::vec2 windowPt);

    WindowOptions opts_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    bool ttf_ = false, img_ = false;
    bool sdl_ = false;
    // GL owners go before the context, the mixer before SDL shuts down.
    std::unique_ptr<IconAtlas> atlas_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<SpriteBatch> batch_;
    std::unique_ptr<SceneRenderer> scene_;
    UiRenderer ui_;
    std::unique_ptr<AudioMixer> audio_;

    bool liveInput_ = true;
    int drawW_ = 0, drawH_ = 0;  // drawable pixels
    int winW_ = 0, winH_ = 0;    // window points (mouse coordinates)
    Letterbox::ViewRect view_;
    int samples_ = 0;
    GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int targetW_ = 0, targetH_ = 0;
    bool bgra_ = false;          // blue-first textures can be drawn into
    bool colorTexture_ = false;  // color_ is a texture, not a renderbuffer
    bool topDown_ = false;       // the view's rows run top-down, as the window's do
    // A box of the view (rows bottom-up) as the target's rows.
    int TargetY(int y0, int y1) const { return topDown_ ? targetH_ - y1 : y0; }
    bool haveFrame_ = false;
    bool redraw_ = true;      // draw the next frame even when it looks unchanged
    bool preserved_ = false;  // the window keeps its picture across swaps
    static constexpr int kPreserveProbes = 3;
    int preserveProbes_ = 0;  // frames left to test that it does
    DamageTracker damage_;
    // A figure covering at most 1/kMinorShare of the view counts as small.
    static constexpr int kMinorShare = 50;
    // Work a covered frame may have done before it also draws a new view's resting meshes.
    static constexpr double kCopyBudgetMs = 4.0;
    bool drewLast_ = false;     // the last frame was drawn and presented
    bool pointerSeen_ = false;  // a pointer event came in since the last frame
    bool forceDraw_ = false;    // hold nothing back (a screenshot is due)
    // Only small things changed in the frame just drawn, so the next one would
    // be held back anyway: it is not worked out at all, and the picture is a
    // frame behind the game until the one after.
    bool skipNext_ = false, behind_ = false;
    int rate_ = 60;             // frames a second the window is held to
    DamageTracker::Rect held_;  // drawn late: changed with the last frame, not yet drawn
    std::vector<DamageTracker::Rect> heldBoxes_;
    long long heldFrames_ = 0;
    std::vector<DamageTracker::Item> damageItems_;
    std::vector<DamageTracker::Rect> boxes_;
    FrameResult last_;
    long long skipped_ = 0;
    bool paused_ = false;
    bool audioReported_ = false;
    bool pointerHeld_ = false;
    long long finger_ = -1;
    int warmStep_ = 0;
    eng::Engine* lastEngine_ = nullptr;  // the engine the last frame showed
    bool textsWaiting_ = false;          // that frame put strings off to the next
    bool warmed_ = false;

    std::chrono::steady_clock::time_point initStart_;
    double startup_ = 0.0;
    double renderSeconds_ = 0.0, frameSeconds_ = 0.0;
    long long frames_ = 0;
    std::chrono::steady_clock::time_point lastPresent_;
    static GlesBackend* live_;
};

}  // namespace rnd
