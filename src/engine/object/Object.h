#pragma once
#include <memory>

namespace eng {

// Base of everything a Ref can point at. The shared cell is cleared when the
// object is freed, so every handle to it reads as absent from then on.
class Object {
  public:
    Object() : cell_(std::make_shared<Object*>(this)) {}
    virtual ~Object() { *cell_ = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Object*>& Cell() const { return cell_; }
    // True once Destroy was asked for; the object is freed at the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

  protected:
    friend class Scene;
    friend class GameObject;
    std::shared_ptr<Object*> cell_;
    bool destroyRequested_ = false;
};

// Weak handle to an engine object: reads as null once the target is freed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : cell_(p ? static_cast<const Object*>(p)->Cell() : nullptr), p_(p) {}
    template <class U>
    Ref(const Ref<U>& o) : cell_(o.RawCell()), p_(o.Get()) {}

    T* Get() const { return (cell_ && *cell_) ? p_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() {
        cell_.reset();
        p_ = nullptr;
    }
    const std::shared_ptr<Object*>& RawCell() const { return cell_; }

  private:
    std::shared_ptr<Object*> cell_;
    T* p_ = nullptr;
};

}  // namespace eng
