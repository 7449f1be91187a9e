/*
 * Maintains a tree of scene objects and tells their components when they start or stop being
 * active. SetActive and SetParent work out the new state and, if it differs, pass it down the
 * subtree in two rounds, flags before component steps. Attach runs the same creation and enable
 * steps for a component added later. Parents hold plain pointers to their children, while each
 * object owns its components.
 */
#include "engine/object/GameObject.h"

#include <algorithm>

#include "engine/object/Scene.h"

namespace eng {

GameObject::GameObject(Scene* scene, std::string n) : name(std::move(n)), transform(this), scene_(scene) {}

GameObject::~GameObject() = default;

int GameObject::SiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return int(it - parent_->children_.begin());
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
    // The index counts after the removal: moving A to 1 in A, B, C gives B, A, C. SetAsLastSibling
    // passes 3 there, which is clamped to 2.
    index = std::clamp(index, 0, int(v.size()));
    v.insert(v.begin() + index, this);
}

void GameObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(int(parent_->children_.size()));
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    const bool wasActive = activeInHierarchy_;
    glm::vec3 wp{}, ws{};
    glm::quat wr{};
    // World values are read before parent_ changes, as they depend on the old parent.
    if (keepWorld) {
        wp = transform.Position();
        wr = transform.Rotation();
        ws = transform.LossyScale();
    }
    if (parent_) {
        auto& v = parent_->children_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        transform.SetPosition(wp);
        transform.SetRotation(wr);
        const glm::vec3 ps = parent_ ? parent_->transform.LossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent of scale 2 becomes local 3; a parent axis of 0 cannot be
        // divided by, so the world value is kept as it is.
        transform.localScale = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                         ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    const bool nowActive = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (wasActive != nowActive) {
        // The whole subtree reads its new state before any step runs.
        CacheActive(nowActive);
        PropagateActive(nowActive);
    }
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    const bool wasActive = activeInHierarchy_;
    activeSelf_ = on;
    const bool nowActive = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (wasActive != nowActive) {
        // The whole subtree reads its new state before any step runs.
        CacheActive(nowActive);
        PropagateActive(nowActive);
    }
}

void GameObject::CacheActive(bool nowActive) {
    activeInHierarchy_ = nowActive;
    // A child switched off by itself is inactive either way, so its subtree is skipped.
    for (GameObject* ch : children_)
        if (ch->activeSelf_) ch->CacheActive(nowActive);
}

void GameObject::PropagateActive(bool nowActive) {
    if (!nowActive) scene_->StopRoutinesOf(this);
    // Iterate over a copy: a step may re-parent or add components.
    std::vector<Component*> comps;
    for (auto& c : components_) comps.push_back(c.get());
    for (Component* c : comps) {
        if (c->IsDestroyRequested()) continue;
        if (nowActive) {
            if (!c->created_) {
                c->created_ = true;
                c->OnCreate();
            }
            // OnCreate may itself call SetEnabled, which can already have delivered OnEnable since
            // created_ is set beforehand; the flag prevents a second call.
            if (c->enabled_ && !c->enableDelivered_ && !c->IsDestroyRequested()) {
                c->enableDelivered_ = true;
                c->OnEnable();
            }
        } else if (c->enableDelivered_) {
            c->enableDelivered_ = false;
            c->OnDisable();
        }
    }
    std::vector<GameObject*> kids = children_;
    for (GameObject* ch : kids)
        if (ch->activeSelf_) ch->PropagateActive(nowActive);
}

// Walks one name per level: "a/b" takes the first child named a that is not being destroyed, then
// its child b. An empty path gives null, and so does a missing name.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* ch : cur->children_)
            if (ch->name == part && !ch->IsDestroyRequested()) {
                next = ch;
                break;
            }
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set before Register and OnCreate, which may ask for the owner. On an inactive object,
    // creation waits for PropagateActive.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    scene_->Register(raw);
    if (ActiveInHierarchy()) {
        raw->created_ = true;
        raw->OnCreate();
        if (raw->enabled_ && !raw->IsDestroyRequested() && !raw->enableDelivered_) {
            raw->enableDelivered_ = true;
            raw->OnEnable();
        }
    }
}

}  // namespace eng
