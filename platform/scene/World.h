// The scene layer's own bookkeeping for one run: scenes, who is updated, tasks, and what awaits destruction.
// Nothing outside this folder includes it.
#pragma once

#include <vector>

#include "platform/base/Statics.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"

namespace Orvid {

// The behaviours that get one of the per-frame callbacks, in the order of their joining.
class UpdateList {
public:
    using Callback = void (Behaviour::*)();

    UpdateList(Behaviour::Beat beat, Callback callback) : beat(beat), callback(callback) {}

    void Add(Behaviour& behaviour);
    void Remove(Behaviour& behaviour);
    // Those that join during the walk wait for the next one.
    void Run();

private:
    using Callee = void (*)(Behaviour*);
    // The walk calls each member's own override, found as it joined: reading it through the member's class would cost
    // a cache line of each member besides those that the callback itself reads.
    struct Member {
        Behaviour* behaviour;
        Callee callee;
    };

    Callee CalleeOf(Behaviour& behaviour) const;
    void CloseGaps();

    Behaviour::Beat beat;
    Callback callback;
    std::vector<Member> members;
    bool hasGaps = false;
};

class World {
public:
    static World& Get() { return Global<World>(); }

    void RunFixedUpdates();
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunTasks(bool atEndOfFrame);

    void Doom(Object& object, double when);
    // Takes over the scene's count of a destroyed entity, and keeps its memory until the frame ends.
    void Bury(SceneObject& object);
    void Bury(Component& component);
    void DestroyDoomed();
    void DestroyEverything();

    // The loaded scenes, then that of the objects which survive loads.
    std::vector<Ref<Scene>> LiveScenes() const;

    std::vector<Ref<Scene>> scenes;
    Ref<Scene> activeScene;
    const Ref<Scene> survivors = New<Scene>("DontDestroyOnLoad");
    const Ref<Scene> templates = New<Scene>("Templates", false);

    UpdateList lists[Behaviour::BeatCount] = {UpdateList(Behaviour::FixedBeat, &Behaviour::FixedUpdate),
                                              UpdateList(Behaviour::UpdateBeat, &Behaviour::Update),
                                              UpdateList(Behaviour::LateBeat, &Behaviour::LateUpdate)};
    std::vector<Handle<Behaviour>> awaitingStart;
    std::vector<Ref<Coroutine>> tasks;
    size_t objectCount = 0;

private:
    struct Doomed {
        Handle<Object> object;
        double when;
    };

    void FreeBuried();

    std::vector<Doomed> doomed;
    std::vector<Ref<SceneObject>> buriedObjects;
    std::vector<AnyRef> buriedComponents;
};

}  // namespace Orvid
