#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"

namespace eng {

class TweenManager;
class UiEventSystem;

// Progress of an asynchronous scene load; shared with the caller.
struct AsyncLoad {
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    int buildIndex = 0;
};

// Owns the scenes, the clock, input and the tweens, and runs one frame at a
// time: input, physics steps, frame steps, routines, tweens, destroys and loads.
class Engine {
  public:
    static constexpr double kPhysicsStep = 0.02;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // Scene registry by build index; the builder creates the scene's objects.
    void RegisterScene(int buildIndex, std::string name, std::function<void(Scene&)> builder);
    bool HasScene(int buildIndex) const { return builders_.count(buildIndex) > 0; }
    // Loads now (app start and tests); elsewhere use LoadScene.
    void LoadSceneNow(int buildIndex);
    // Replaces the active scene at the end of this frame.
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
    bool LoadPending() const { return pendingLoad_ >= 0 || !asyncLoads_.empty(); }

    Scene* ActiveScene() const { return active_.get(); }
    Scene& PersistentScene() { return *persistent_; }
    // Moves a root object (and its subtree) to the root that survives loads.
    void KeepOnLoad(GameObject* root);

    // One frame with the given delta time in seconds.
    void Frame(double dt);
    // Frames of `step` seconds until `seconds` have passed (the last one is shorter).
    void RunFor(double seconds, double step = 1.0 / 60.0);

    double TimeNow() const { return time_; }
    float DeltaTime() const { return float(deltaTime_); }
    unsigned long long FrameCount() const { return frame_; }

    Input& GetInput() { return input_; }
    TweenManager& Tweens() { return *tweens_; }

    // Screen size in pixels (the letterboxed game view in a window).
    glm::vec2 ScreenSize() const { return screen_; }
    void SetScreenSize(glm::vec2 s) { screen_ = s; }

    void SendPause(bool paused);
    void SendQuit();
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // Hooks the app installs (UI routing runs right after input).
    std::function<void(Engine&)> afterInput;
    // Sees every pause and resume before the scenes do (a session recording).
    std::function<void(bool paused)> pauseObserver;
    // The pointer router the app installed, if any (game code asks it whether
    // the pointer is over UI).
    UiEventSystem* Ui() const { return ui_; }
    void SetUi(UiEventSystem* ui) { ui_ = ui; }

    unsigned long long NextSpawnIndex() { return ++spawnCounter_; }
    unsigned long long NextRoutineId() { return ++routineCounter_; }

    // Creates an object in the parent's scene, or the active scene.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    void Destroy(GameObject* go);
    void Destroy(Component* c);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        if (active_)
            if (T* t = active_->FindObjectOfType<T>(includeInactive)) return t;
        return persistent_->FindObjectOfType<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        persistent_->FindObjectsOfType<T>(out, includeInactive);
        if (active_) active_->FindObjectsOfType<T>(out, includeInactive);
        return out;
    }
    GameObject* FindByPath(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;

  private:
    void DoLoad(int buildIndex);

    std::map<int, std::pair<std::string, std::function<void(Scene&)>>> builders_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<TweenManager> tweens_;
    Input input_;
    int pendingLoad_ = -1;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
    double time_ = 0.0, deltaTime_ = 0.0, physicsAcc_ = 0.0;
    unsigned long long frame_ = 0, spawnCounter_ = 0, routineCounter_ = 0;
    glm::vec2 screen_{1080.0f, 1920.0f};
    bool quitRequested_ = false;
    UiEventSystem* ui_ = nullptr;
    Engine* previous_ = nullptr;
};

// Shorthands for game code, on the current engine.
namespace Time {
float DeltaTime();
double Now();
unsigned long long FrameCount();
}  // namespace Time

Engine& CurrentEngine();
GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
void Destroy(GameObject* go);
void Destroy(Component* c);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return CurrentEngine().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return CurrentEngine().FindObjectsOfType<T>(includeInactive);
}

}  // namespace eng
