/*
 * Drives the frame loop, swaps scenes, and forwards the free functions used by game code to the
 * current engine. LoadScene and LoadSceneAsync only record a request; Frame carries it out as its
 * last step, once routines, tweens and queued destroys are done. The persistent scene lives as
 * long as the engine and is stepped before the active one, while path and tag lookups try the
 * active scene first. The current engine is one shared pointer, set on construction and again for
 * the length of each Frame.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/tween/Tween.h"

namespace eng {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine()
    : persistent_(std::make_unique<Scene>(this, -1, "Persistent")),
      tweens_(std::make_unique<TweenManager>()) {
    // Engines nest like a stack: the destructor puts this one back, so the newest engine has to be
    // destroyed first.
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    if (active_) active_->DestroyAll();
    active_.reset();
    persistent_->DestroyAll();
    tweens_->KillAll();
    g_current = previous_;
}

Engine* Engine::Current() {
    return g_current;
}

Engine& CurrentEngine() {
    assert(g_current && "no engine");
    return *g_current;
}

void Engine::RegisterScene(int buildIndex, std::string name, std::function<void(Scene&)> builder) {
    builders_[buildIndex] = {std::move(name), std::move(builder)};
}

void Engine::LoadScene(int buildIndex) {
    // A single slot: a second request before the load replaces the first, and a negative index
    // counts as no request.
    pendingLoad_ = buildIndex;
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncLoad>();
    op->buildIndex = buildIndex;
    asyncLoads_.push_back(op);
    return op;
}

void Engine::LoadSceneNow(int buildIndex) {
    DoLoad(buildIndex);
}

void Engine::DoLoad(int buildIndex) {
    auto it = builders_.find(buildIndex);
    // An unregistered index leaves the active scene untouched.
    if (it == builders_.end()) return;
    if (active_) {
        active_->DestroyAll();
        active_.reset();
    }
    tweens_->DropDead();
    // The scene becomes active before its builder runs, so parentless objects the builder creates
    // land in it.
    active_ = std::make_unique<Scene>(this, buildIndex, it->second.first);
    it->second.second(*active_);
}

void Engine::KeepOnLoad(GameObject* root) {
    if (!root || root->Parent() || root->GetScene() == persistent_.get()) return;
    root->GetScene()->MoveTo(root, *persistent_);
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    Scene* s = parent ? parent->GetScene() : (active_ ? active_.get() : persistent_.get());
    return s->CreateObject(std::move(name), parent);
}

void Engine::Destroy(GameObject* go) {
    if (go) go->GetScene()->Destroy(go);
}

void Engine::Destroy(Component* c) {
    if (c && c->gameObject()) c->gameObject()->GetScene()->Destroy(c);
}

GameObject* Engine::FindByPath(std::string_view path) const {
    if (active_)
        if (GameObject* g = active_->FindByPath(path)) return g;
    return persistent_->FindByPath(path);
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    if (active_)
        if (GameObject* g = active_->FindWithTag(tag)) return g;
    return persistent_->FindWithTag(tag);
}

void Engine::Frame(double dt) {
    if (dt < 0) dt = 0;
    Engine* prev = g_current;
    g_current = this;
    ++frame_;
    time_ += dt;
    deltaTime_ = dt;
    RoutineClock::now = time_;
    RoutineClock::frame = frame_;

    input_.BeginFrame();
    if (afterInput) afterInput(*this);

    physicsAcc_ += dt;
    // Leftover time carries over: from an empty accumulator, a dt of 0.05 runs two steps and keeps
    // 0.01. The small tolerance stops rounding error from delaying a step that is due.
    while (physicsAcc_ + 1e-9 >= kPhysicsStep) {
        physicsAcc_ -= kPhysicsStep;
        persistent_->RunPhysicsStep();
        if (active_) active_->RunPhysicsStep();
    }

    persistent_->RunFrame();
    if (active_) active_->RunFrame();

    persistent_->RunRoutines();
    if (active_) active_->RunRoutines();

    tweens_->Update(float(dt));

    persistent_->FlushDestroys();
    if (active_) active_->FlushDestroys();

    // Async loads report progress over a few frames, then activate.
    int asyncTarget = -1;
    // Progress goes 0.3, 0.6, 0.9 over three frames, so activation comes on the fourth at the
    // earliest, or waits at 0.9 until allowed. One load activates per frame; other ready ones
    // wait.
    for (auto& op : asyncLoads_) {
        if (op->progress < 0.9f) {
            op->progress = std::min(0.9f, op->progress + 0.3f);
        } else if (op->allowSceneActivation && asyncTarget < 0) {
            asyncTarget = op->buildIndex;
            op->progress = 1.0f;
            op->isDone = true;
        }
    }
    if (asyncTarget >= 0) {
        asyncLoads_.erase(
            std::remove_if(asyncLoads_.begin(), asyncLoads_.end(), [](auto& o) { return o->isDone; }),
            asyncLoads_.end());
        // Overrides a LoadScene request made during the same frame.
        pendingLoad_ = asyncTarget;
    }
    if (pendingLoad_ >= 0) {
        const int idx = pendingLoad_;
        // Cleared before loading, so a LoadScene call from the builder survives until the next
        // frame.
        pendingLoad_ = -1;
        DoLoad(idx);
    }
    g_current = prev ? prev : this;
}

void Engine::RunFor(double seconds, double step) {
    double left = seconds;
    // The step must be positive, or the remaining time never shrinks.
    while (left > 1e-9) {
        const double dt = std::min(step, left);
        Frame(dt);
        left -= dt;
    }
}

void Engine::SendPause(bool paused) {
    if (pauseObserver) pauseObserver(paused);
    persistent_->SendPause(paused);
    if (active_) active_->SendPause(paused);
}

void Engine::SendQuit() {
    persistent_->SendQuit();
    if (active_) active_->SendQuit();
}

namespace Time {
float DeltaTime() {
    return CurrentEngine().DeltaTime();
}
double Now() {
    return CurrentEngine().TimeNow();
}
unsigned long long FrameCount() {
    return CurrentEngine().FrameCount();
}
}  // namespace Time

GameObject* CreateObject(std::string name, GameObject* parent) {
    return CurrentEngine().CreateObject(std::move(name), parent);
}
void Destroy(GameObject* go) {
    CurrentEngine().Destroy(go);
}
void Destroy(Component* c) {
    CurrentEngine().Destroy(c);
}

GameObject* Template::Spawn(GameObject* parent) const {
    if (!build) return nullptr;
    return build(parent);
}

GameObject* Template::Spawn(const glm::vec3& worldPos, const glm::quat& worldRot, GameObject* parent) const {
    GameObject* g = Spawn(parent);
    if (g) {
        g->transform.SetPosition(worldPos);
        g->transform.SetRotation(worldRot);
    }
    return g;
}

}  // namespace eng
