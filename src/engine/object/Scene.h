#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/time/Routine.h"

namespace eng {

class Engine;

// Owns the objects of one loaded scene and runs their steps in spawn order.
class Scene {
  public:
    Scene(Engine* engine, int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int BuildIndex() const { return buildIndex_; }
    const std::string& Name() const { return name_; }
    Engine* GetEngine() const { return engine_; }

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Deferred to the end of the frame; the object and its children go together.
    void Destroy(GameObject* go);
    void Destroy(Component* c);

    std::vector<GameObject*> Roots() const;
    GameObject* FindByPath(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : order_)
            if (c && !c->IsDestroyRequested() && (includeInactive || c->gameObject()->ActiveInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (Component* c : order_)
            if (c && !c->IsDestroyRequested() && (includeInactive || c->gameObject()->ActiveInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }

    // Engine phases.
    void RunPhysicsStep();
    void RunFrame();
    void RunRoutines();
    void FlushDestroys();
    void SendPause(bool paused);
    void SendQuit();
    void DestroyAll();

    size_t ObjectCount() const { return objects_.size(); }

    // Used by components.
    RoutineId AddRoutine(Component* owner, Routine r);
    void StopRoutine(RoutineId id);
    void StopRoutines(Component* owner);
    void StopRoutinesOf(GameObject* go);
    size_t RoutineCount() const { return routines_.size(); }

  private:
    friend class GameObject;
    friend class Engine;
    void Register(Component* c);
    void RunSetups();
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void MoveTo(GameObject* root, Scene& other);

    struct RoutineEntry {
        RoutineId id;
        Ref<Component> owner;
        GameObject* ownerObject;
        Routine::Handle root;
        bool running = false;    // being resumed right now
        bool stopAfter = false;  // stopped from inside its own run
    };
    bool StepRoutine(RoutineEntry& e);  // false when it has finished
    static void DestroyChain(Routine::Handle root);

    Engine* engine_;
    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> order_;  // spawn order; null slots are compacted at flush
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    std::vector<RoutineEntry> routines_;
    bool orderDirty_ = false;
    bool flushing_ = false;
    // Tearing the whole scene down: objects are freed in one sweep at the end
    // instead of being searched for and erased one by one.
    bool destroyingAll_ = false;
};

}  // namespace eng
