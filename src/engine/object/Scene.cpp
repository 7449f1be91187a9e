/*
 * Owns one scene's objects and drives their components and routines. The passes for set-up,
 * physics, frame, pause and quit walk order_, the list of registered components, while objects_
 * holds the objects themselves. Destroy marks and queues; FlushDestroys later delivers the disable
 * and destroy steps and frees the objects. Component code can create, destroy or stop things
 * during a pass, so passes go by index, destroyed components leave null slots until a flush
 * compacts them, and a running routine is kept out of its list entry. Routines are coroutine
 * chains in which the innermost child is the one resumed.
 */
#include "engine/object/Scene.h"

#include <algorithm>

#include "engine/Engine.h"

namespace eng {

// Shared by all scenes in the process. AddRoutine refreshes both from its engine before a
// routine's first step, and WaitOver compares waits against them.
double RoutineClock::now = 0.0;
unsigned long long RoutineClock::frame = 0;

Scene::Scene(Engine* engine, int buildIndex, std::string name)
    : engine_(engine), buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() {
    DestroyAll();
}

// The scene keeps ownership; the returned pointer is valid until the object is destroyed.
GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    auto go = std::make_unique<GameObject>(this, std::move(name));
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    if (parent) raw->SetParent(parent, false);
    return raw;
}

// The spawn index outlives the position in order_: MoveTo sorts by it to merge components of two
// scenes. Without an engine the current list length is used instead.
void Scene::Register(Component* c) {
    c->spawnIndex_ = engine_ ? engine_->NextSpawnIndex() : order_.size();
    order_.push_back(c);
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->parent_ && !o->IsDestroyRequested()) out.push_back(o.get());
    return out;
}

// For "A/B/C" the head is "A" and the rest, "B/C", is looked up below each root of that name.
// Several roots may share the name: when one lacks the rest, the search goes on to the next.
// Inactive roots match too, unlike in the tag searches.
GameObject* Scene::FindByPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& o : objects_) {
        if (o->parent_ || o->IsDestroyRequested() || o->name != head) continue;
        if (slash == std::string_view::npos) return o.get();
        if (GameObject* g = o->Find(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->tag == tag && !o->IsDestroyRequested() && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->tag == tag && !o->IsDestroyRequested() && o->ActiveInHierarchy()) out.push_back(o.get());
    return out;
}

// Queues just the top object, because DestroyNow takes the descendants with it. The mark also
// makes a second Destroy on the object or on one of its descendants return early.
void Scene::Destroy(GameObject* go) {
    if (!go || go->destroyRequested_) return;
    // Mark the whole subtree so searches skip it from now on.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroyRequested_ = true;
        for (GameObject* ch : g->children_) stack.push_back(ch);
    }
    pendingObjects_.push_back(go);
}

// The component stays in its object and in order_ until FlushDestroys, which also runs its
// OnDisable and OnDestroy.
void Scene::Destroy(Component* c) {
    if (!c || c->destroyRequested_) return;
    c->destroyRequested_ = true;
    pendingComponents_.push_back(c);
}

void Scene::RunSetups() {
    // The count is fixed up front, so components registered by a set-up step wait for a later
    // pass. Indexing is needed because such an append can reallocate the vector.
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = order_[i];
        if (c && !c->setupDone_ && c->created_ && c->IsActiveAndEnabled()) {
            // Set before the call, so a nested pass started from OnSetup cannot set the component
            // up twice.
            c->setupDone_ = true;
            c->OnSetup();
        }
    }
}

void Scene::RunPhysicsStep() {
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = order_[i];
        // Requires set-up to be done, so a component activated since the last RunSetups gets no
        // physics step yet.
        if (c && c->setupDone_ && c->physicsStep_ && c->IsActiveAndEnabled()) c->OnPhysicsStep();
    }
}

// A component activated mid-pass is handled by its position. If index 5 activates index 8, that
// one is set up and stepped in this pass; index 2 has already been passed and waits for the next
// RunFrame.
void Scene::RunFrame() {
    RunSetups();
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = order_[i];
        // Set up and without a frame step: nothing to do, and no need to look at its object.
        if (!c || (c->setupDone_ && !c->frameStep_) || !c->IsActiveAndEnabled()) continue;
        if (!c->setupDone_) {
            // Activated during this frame's steps: set up before its first frame step.
            if (!c->created_) continue;
            c->setupDone_ = true;
            c->OnSetup();
            // OnSetup may have disabled its own component or deactivated the object.
            if (!c->IsActiveAndEnabled()) continue;
        }
        // The empty base version clears frameStep_, so a component without a frame step is called
        // once and skipped from then on.
        c->OnFrame();
    }
}

// Does not ask for setupDone_, so a component can hear of a pause before its set-up has run.
void Scene::SendPause(bool paused) {
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = order_[i]; c && c->IsActiveAndEnabled()) c->OnPause(paused);
}

void Scene::SendQuit() {
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = order_[i]; c && c->IsActiveAndEnabled()) c->OnQuit();
}

// Each flag is changed before its step is called, so a nested call cannot deliver the step twice.
// OnDisable is sent just when an OnEnable is still unmatched, and OnDestroy just to a component
// whose creation step has run.
void Scene::DestroyComponentNow(Component* c) {
    StopRoutines(c);
    if (c->enableDelivered_) {
        c->enableDelivered_ = false;
        c->OnDisable();
    }
    if (c->created_ && !c->destroyDelivered_) {
        c->destroyDelivered_ = true;
        c->OnDestroy();
    }
    if (destroyingAll_) return;  // the whole order goes at the end of the teardown
    auto it = std::find(order_.begin(), order_.end(), c);
    // Nulled, not erased: a pass may be walking order_ by index, and an erase would shift the
    // components after it. FlushDestroys compacts the list.
    if (it != order_.end()) *it = nullptr;
    orderDirty_ = true;
}

void Scene::DestroyNow(GameObject* go) {
    // Children first, so a parent's destroy step still sees its children gone.
    std::vector<GameObject*> kids = go->children_;
    // Works on a copy, since each child removes itself from go->children_ as it goes.
    for (GameObject* ch : kids) DestroyNow(ch);
    StopRoutinesOf(go);
    for (auto& c : go->components_) DestroyComponentNow(c.get());
    if (go->parent_) {
        auto& v = go->parent_->children_;
        v.erase(std::remove(v.begin(), v.end(), go), v.end());
        go->parent_ = nullptr;
    }
    if (destroyingAll_) {
        // Freed with the rest at the end; every handle reads it as gone from now, as if freed.
        go->destroyDone_ = true;
        // Does by hand what ~Object does on freeing, so a Ref reads null although the memory is
        // still there.
        for (auto& c : go->components_) *c->cell_ = nullptr;
        *go->cell_ = nullptr;
        return;
    }
    auto it = std::find_if(objects_.begin(), objects_.end(), [go](auto& p) { return p.get() == go; });
    if (it != objects_.end()) {
        // Taken out of the list before its destructor runs, so objects_ is not in the middle of an
        // erase if that destructor reaches back into the scene.
        std::unique_ptr<GameObject> hold = std::move(*it);
        objects_.erase(it);
        hold.reset();
    }
}

void Scene::FlushDestroys() {
    // A flush asked for from inside a destroy step returns at once; what it wanted destroyed is
    // already queued, and the outer loop picks it up.
    if (flushing_) return;
    flushing_ = true;
    // Destroy steps may destroy more; loop until nothing is pending.
    while (!pendingComponents_.empty() || !pendingObjects_.empty()) {
        // The queue is moved out before the walk, because the steps called below may append to it.
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (Component* c : comps) {
            GameObject* go = c->gameObject_;
            if (go->destroyRequested_) continue;  // goes with its object
            DestroyComponentNow(c);
            auto& v = go->components_;
            v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
        }
        auto objs = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (GameObject* go : objs) {
            // A queued object may already have been freed along with a parent, so outside a
            // teardown its pointer is compared but not dereferenced. During a teardown the memory
            // is kept to the end, so the flag can be read directly and saves the search.
            const bool alive = destroyingAll_ ? !go->destroyDone_
                                              : std::any_of(objects_.begin(), objects_.end(),
                                                            [go](auto& p) { return p.get() == go; });
            if (alive) DestroyNow(go);
        }
    }
    if (orderDirty_) {
        order_.erase(std::remove(order_.begin(), order_.end(), nullptr), order_.end());
        orderDirty_ = false;
    }
    flushing_ = false;
}

// Routines go first, before any destroy step runs. With destroyingAll_ set, the flush then
// delivers every step while keeping the objects allocated, so raw pointers between them still hold
// during those steps; the memory goes in one sweep afterwards.
void Scene::DestroyAll() {
    for (auto& r : routines_) DestroyChain(r.root);
    routines_.clear();
    for (GameObject* root : Roots()) Destroy(root);
    // Roots() skips objects already marked; catch those too.
    for (auto& o : objects_)
        if (!o->parent_ && o->destroyRequested_ &&
            std::find(pendingObjects_.begin(), pendingObjects_.end(), o.get()) == pendingObjects_.end())
            pendingObjects_.push_back(o.get());
    destroyingAll_ = true;
    FlushDestroys();
    destroyingAll_ = false;
    objects_.clear();
    order_.clear();
}

// Hands a whole subtree to the other scene without destroy or create steps. Parent and child links
// are left untouched, including the root's own parent link.
void Scene::MoveTo(GameObject* root, Scene& other) {
    std::vector<GameObject*> subtree{root};
    // The vector serves as its own queue: children are appended while the index advances, until no
    // object adds more.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (GameObject* ch : subtree[i]->children_) subtree.push_back(ch);
    for (GameObject* g : subtree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [g](auto& p) { return p.get() == g; });
        if (it == objects_.end()) continue;
        other.objects_.push_back(std::move(*it));
        objects_.erase(it);
        g->scene_ = &other;
        for (auto& c : g->components_) {
            auto oi = std::find(order_.begin(), order_.end(), c.get());
            // Leaves a hole here for the next flush to compact, so this scene's remaining
            // components keep their positions.
            if (oi != order_.end()) *oi = nullptr;
            other.order_.push_back(c.get());
        }
    }
    // Puts the arrivals among the other scene's components by spawn index: 3 and 9 joined by 5
    // become 3, 5, 9. Null slots sort to the end, where the next line removes them.
    std::sort(other.order_.begin(), other.order_.end(), [](Component* a, Component* b) {
        if (!a || !b) return b != nullptr && a == nullptr ? false : a != nullptr;
        return a->spawnIndex_ < b->spawnIndex_;
    });
    other.order_.erase(std::remove(other.order_.begin(), other.order_.end(), nullptr), other.order_.end());
    orderDirty_ = true;
    // Routines follow their owners.
    for (auto it = routines_.begin(); it != routines_.end();) {
        bool moved = std::find(subtree.begin(), subtree.end(), it->ownerObject) != subtree.end();
        if (moved) {
            other.routines_.push_back(*it);
            it = routines_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- routines ----

RoutineId Scene::AddRoutine(Component* owner, Routine r) {
    // Takes the coroutine over from r, so from here on this scene must destroy it. An empty
    // routine gives id 0.
    Routine::Handle h = r.Release();
    if (!h) return 0;
    const RoutineId id = engine_ ? engine_->NextRoutineId() : routines_.size() + 1;
    RoutineEntry e{id, Ref<Component>(owner), owner->gameObject(), h};
    if (engine_) {  // waits measure from this engine's clock
        RoutineClock::now = engine_->TimeNow();
        RoutineClock::frame = engine_->FrameCount();
    }
    // Listed before its first step so that a stop from inside it is seen.
    routines_.push_back({id, e.owner, e.ownerObject, nullptr, true, false});
    // Remembered as an index because the first step may start further routines and reallocate
    // routines_.
    const size_t slot = routines_.size() - 1;
    const bool alive = StepRoutine(e);
    routines_[slot].running = false;
    // A routine that finished, was stopped or lost its owner is freed and its entry keeps a null
    // root, which RunRoutines sweeps out. The id is returned in that case too.
    if (alive && !routines_[slot].stopAfter && e.owner && e.ownerObject->ActiveInHierarchy())
        routines_[slot].root = e.root;
    else
        DestroyChain(e.root);
    return id;
}

void Scene::DestroyChain(Routine::Handle root) {
    // Leaf first: children are owned through their parents.
    std::vector<Routine::Handle> chain;
    for (Routine::Handle h = root; h; h = h.promise().child) chain.push_back(h);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

// Each timed wait also needs its resume frame, so even a wait of zero length cannot pass before
// it. The 1e-7 absorbs rounding in the clock: with resumeAt 3.0, a now of 2.99999995 is enough.
// The frame is tested before the predicate, which is therefore not called early.
static bool WaitOver(Routine::promise_type& p) {
    switch (p.wait) {
        case Routine::WaitKind::None:
            return true;
        case Routine::WaitKind::Frame:
            return RoutineClock::frame >= p.resumeFrame;
        case Routine::WaitKind::Seconds:
            return RoutineClock::frame >= p.resumeFrame && RoutineClock::now + 1e-7 >= p.resumeAt;
        case Routine::WaitKind::Until:
            return RoutineClock::frame >= p.resumeFrame && p.until && p.until();
        case Routine::WaitKind::Child:
            return false;
    }
    return false;
}

// Resumes the innermost child until it has to wait. True means the chain is still suspended; false
// means the root has finished, and its frame is left for the caller to destroy.
bool Scene::StepRoutine(RoutineEntry& e) {
    for (;;) {
        Routine::Handle leaf = e.root;
        while (leaf.promise().wait == Routine::WaitKind::Child && leaf.promise().child)
            leaf = leaf.promise().child;
        // The loop comes back here after a resume, so a wait that is already over continues within
        // the same call.
        if (!WaitOver(leaf.promise())) return true;
        leaf.promise().wait = Routine::WaitKind::None;
        leaf.promise().until = nullptr;
        leaf.resume();
        // Owner gone or deactivated from inside the routine: stop here.
        while (leaf.done()) {
            // A finished child is destroyed and its parent resumed at once, in the same step. The
            // parent may finish in turn, hence the loop up the chain.
            Routine::Handle parent = leaf.promise().parent;
            if (!parent) return false;
            leaf.destroy();
            parent.promise().child = {};
            parent.promise().wait = Routine::WaitKind::None;
            parent.resume();
            leaf = parent;
        }
        // The owner is tested first because ownerObject is a plain pointer, which is not cleared
        // when the object is freed.
        if (!e.owner || !e.ownerObject->ActiveInHierarchy()) return true;  // dropped by the caller
    }
}

void Scene::RunRoutines() {
    // New routines started during this pass are appended and wait for the next frame.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        // A copy, not a reference: a step that starts a routine can reallocate routines_.
        RoutineEntry e = routines_[i];
        if (e.root == nullptr) continue;
        if (!e.owner || e.owner->IsDestroyRequested() || !e.ownerObject->ActiveInHierarchy()) {
            DestroyChain(e.root);
            routines_[i].root = nullptr;
            continue;
        }
        routines_[i].root = nullptr;  // a stop from inside the run must not free the running frame
        routines_[i].running = true;
        const bool alive = StepRoutine(e);
        // Entries are only appended during the pass, so slot i still holds this routine.
        routines_[i].running = false;
        if (alive && !routines_[i].stopAfter && e.owner && !e.owner->IsDestroyRequested() &&
            e.ownerObject->ActiveInHierarchy())
            routines_[i].root = e.root;
        else
            DestroyChain(e.root);
    }
    // Entries are removed after the pass and not during it, which keeps the slot numbers above
    // valid. Stopped and finished routines both show as a null root.
    routines_.erase(
        std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return r.root == nullptr; }),
        routines_.end());
}

// A running routine has a null root in its entry, so it is just marked; whoever is stepping it
// frees the chain once it suspends. A suspended one is freed here, and its entry stays until the
// sweep in RunRoutines.
void Scene::StopRoutine(RoutineId id) {
    for (auto& r : routines_) {
        if (r.id == id && r.running) r.stopAfter = true;
        if (r.id == id && r.root) {
            DestroyChain(r.root);
            r.root = nullptr;
        }
    }
}

void Scene::StopRoutines(Component* owner) {
    for (auto& r : routines_) {
        if (r.running && r.owner.Get() == owner) r.stopAfter = true;
        if (r.root && r.owner.Get() == owner) {
            DestroyChain(r.root);
            r.root = nullptr;
        }
    }
}

// Climbs from each routine's object towards the root, so routines of objects below go are stopped
// as well. One that is running has a null root and is passed over; StopRoutines marks it when its
// component is destroyed.
void Scene::StopRoutinesOf(GameObject* go) {
    for (auto& r : routines_) {
        if (!r.root) continue;
        for (GameObject* g = r.ownerObject; g; g = g->Parent())
            if (g == go) {
                DestroyChain(r.root);
                r.root = nullptr;
                break;
            }
    }
}

}  // namespace eng
