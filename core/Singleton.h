// A base that gives its class one instance, made on first use. Safe on any thread.
//
//   class SkillManager : public Singleton<SkillManager> { ... };
//   SkillManager::instance()->Play();
#pragma once

#include "core/Platform.h"
#include "platform/base/Statics.h"

#include <mutex>

namespace Morvane {

template <class T>
class Singleton : public Entity {
public:
    // When the constructor throws, there is still no instance.
    static Ref<T> instance() {
        const std::lock_guard guard(state.lock);
        if (!state.instance) state.instance = New<T>();
        return state.instance;
    }

    // The next read makes a new instance. The old one lasts while someone holds it.
    static void Depose() {
        const std::lock_guard guard(state.lock);
        state.instance = nullptr;
    }

private:
    struct State {
        std::recursive_mutex lock;
        Ref<T> instance;
        OnReset reset{Depose};
    };

    static inline State state;
};

}  // namespace Morvane
