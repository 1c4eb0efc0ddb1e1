// State that lasts for one run of the application. Closing the engine resets all of it, so the next engine in the same
// process starts a fresh application. Main thread only.
//
// There are three ways to have a static reset: keep it in a struct reached through Global, describe it as a static
// field of its class, or restore it in an OnReset.
#pragma once

#include <functional>

namespace Orvid {

namespace Detail {
void AddGlobal(void (*destroy)());
}

// The run's one T, made on first use. Globals are destroyed in the reverse order of their making, after the scene.
template <class T>
T& Global() {
    static constinit T* instance = nullptr;
    if (!instance) [[unlikely]] {
        instance = new T();
        Detail::AddGlobal([] {
            delete instance;
            instance = nullptr;
        });
    }
    return *instance;
}

// At namespace scope: const Orvid::OnReset reset([] { Counter::total = 0; });
struct OnReset {
    explicit OnReset(std::function<void()> restore);
};

// Runs every OnReset, then destroys the globals.
void ResetStatics();

}  // namespace Orvid
