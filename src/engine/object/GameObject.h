/*
 * Holds one node of a scene's object tree: its name, tag, pose, active state and components. The
 * tree links are raw pointers, because the owning Scene keeps the objects alive, while components
 * belong to their object. New components go through Attach, and the templated searches then read
 * components_ here and walk up or down the links. Components with a requested destroy are skipped
 * although they stay in the list until the flush.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"

namespace eng {

class Scene;

class GameObject : public Object {
  public:
    GameObject(Scene* scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag;
    Transform transform;
    int layer = 0;

    Scene* GetScene() const { return scene_; }
    GameObject* Parent() const { return parent_; }
    const std::vector<GameObject*>& Children() const { return children_; }
    GameObject* Child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    size_t ChildCount() const { return children_.size(); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    // keepWorld keeps the world pose across the re-parent.
    void SetParent(GameObject* parent, bool keepWorld = true);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    // Direct child by name, or a path "A/B/C" below this object.
    GameObject* Find(std::string_view path) const;

    // The raw pointer stays valid after the move, since moving a unique_ptr does not move the
    // component itself. Attach takes over ownership.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Sets fields before the creation step runs, as a scene file would.
    template <class T, class Init>
    T* AddComponentWith(Init&& init) {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        // Runs before Attach, so the component is not in components_ yet and init must not look it
        // up through its object.
        init(*raw);
        Attach(std::move(c));
        return raw;
    }
    // Matches with dynamic_cast, so T may also be a base class or interface. The first match in
    // list order wins.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->IsDestroyRequested())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->IsDestroyRequested())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, starting with this object. An inactive object ends the search of its whole
    // branch unless includeInactive is set.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Appends to out without clearing it, which lets the recursion collect into one vector.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto* ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    // Starts at this object, not at its parent, and ignores active state.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> c);
    void PropagateActive(bool nowActive);
    void CacheActive(bool nowActive);

    // Scene::MoveTo changes this when the object goes to another scene.
    Scene* scene_;
    GameObject* parent_ = nullptr;
    // Not owning: Scene::DestroyNow removes a child from here before freeing it.
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // kept up to date by SetActive and SetParent
    bool destroyDone_ = false;       // its destroy steps ran during a whole-scene teardown
};

}  // namespace eng
