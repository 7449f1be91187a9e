#pragma once
#include "engine/Engine.h"

// One instance per scene, reached by type. A second instance created while
// the first is alive removes itself (the component only; its object stays).
template <class T>
class Singleton : public eng::Component {
  public:
    static T* Instance() { return m_Instance.Get(); }

    void OnCreate() final {
        T* stored = m_Instance.Get();
        if (stored && !stored->IsDestroyRequested() && stored != static_cast<T*>(this)) {
            eng::Destroy(this);
            return;
        }
        T* found = eng::FindObjectOfType<T>();
        m_Instance = found ? found : static_cast<T*>(this);
        if (m_Instance.Get() == static_cast<T*>(this)) OnInstance();
    }

  protected:
    // Runs once this component has become the scene's instance.
    virtual void OnInstance() {}
    static inline eng::Ref<T> m_Instance;
};
