#include "platform/scene/World.h"

#include <cstdint>

#include "platform/base/Console.h"
#include "platform/scene/Time.h"

namespace Orvid {

void UpdateList::Add(Behaviour& behaviour) {
    behaviour.places[beat] = static_cast<int>(members.size());
    members.push_back({&behaviour, CalleeOf(behaviour)});
}

void UpdateList::Remove(Behaviour& behaviour) {
    const int place = std::exchange(behaviour.places[beat], Behaviour::NoPlace);
    if (place == Behaviour::NoPlace) return;
    members[place].behaviour = nullptr;
    hasGaps = true;
}

void UpdateList::Run() {
    if (hasGaps) CloseGaps();
    // Where the members' updates touch memory that the second-level cache no longer holds, the walk asks ahead for
    // the line just past each member's Behaviour part, which its update most likely writes. The address is worked
    // out as an integer, since a member that left is null.
    constexpr size_t Ahead = 16;
    for (size_t i = 0, count = members.size(); i < count; ++i) {
        if (i + Ahead < count) {
            const auto ahead = reinterpret_cast<uintptr_t>(members[i + Ahead].behaviour);
            __builtin_prefetch(reinterpret_cast<const void*>(ahead + sizeof(Behaviour)), 1);
        }
        const Member member = members[i];
        if (member.behaviour) Guarded([member] { member.callee(member.behaviour); });
    }
}

// A behaviour joins only once it is constructed and leaves as it is torn down, before its destructor, so while it is a
// member its class, and with it the override read off it here, stays the same.
UpdateList::Callee UpdateList::CalleeOf([[maybe_unused]] Behaviour& behaviour) const {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    return (Callee)(behaviour.*callback);
#pragma GCC diagnostic pop
#else
    // Without the compiler's way to read it off the class, the walk looks it up in each call.
    switch (beat) {
        case Behaviour::FixedBeat: return [](Behaviour* member) { member->FixedUpdate(); };
        case Behaviour::UpdateBeat: return [](Behaviour* member) { member->Update(); };
        default: return [](Behaviour* member) { member->LateUpdate(); };
    }
#endif
}

void UpdateList::CloseGaps() {
    std::erase_if(members, [](const Member& member) { return member.behaviour == nullptr; });
    for (int place = 0; const Member& member : members) member.behaviour->places[beat] = place++;
    hasGaps = false;
}

void World::RunFixedUpdates() {
    lists[Behaviour::FixedBeat].Run();
}

void World::RunStarts() {
    while (!awaitingStart.empty()) {
        for (const Handle<Behaviour>& behaviour : std::exchange(awaitingStart, {})) {
            if (behaviour) behaviour->RunStart();
        }
    }
}

void World::RunUpdates() {
    lists[Behaviour::UpdateBeat].Run();
}

void World::RunLateUpdates() {
    lists[Behaviour::LateBeat].Run();
}

void World::RunTasks(bool atEndOfFrame) {
    std::erase_if(tasks, [](const Ref<Coroutine>& task) { return task->IsDone(); });
    // Only waits that began before this round count, so a task that waits again resumes a frame later.
    const uint64_t round = Coroutine::NextWaitSerial();
    for (size_t i = 0, count = tasks.size(); i < count; ++i) tasks[i]->ResumeIfDue(atEndOfFrame, round);
}

void World::Doom(Object& object, double when) {
    doomed.push_back({object, when});
}

void World::Bury(SceneObject& object) {
    buriedObjects.emplace_back().Adopt(&object);
}

void World::Bury(Component& component) {
    buriedComponents.emplace_back().Adopt(&component);
}

void World::DestroyDoomed() {
    // Destruction may doom more, which goes in the same frame.
    std::vector<Doomed> later;
    while (!doomed.empty()) {
        for (const Doomed& entry : std::exchange(doomed, {})) {
            if (entry.when <= Time::Now()) {
                Guarded([&] { Object::DestroyImmediate(entry.object.Get()); });
            } else if (entry.object) {
                later.push_back(entry);
            }
        }
    }
    doomed = std::move(later);
    FreeBuried();
}

void World::DestroyEverything() {
    // Objects may be created while others are destroyed; the bound is against doing so without end.
    constexpr int MaxRounds = 100;
    for (int round = 0; round < MaxRounds && objectCount > 0; ++round) {
        for (const Ref<Scene>& scene : LiveScenes()) scene->DestroyRoots();
        templates->DestroyRoots();
    }
    tasks.clear();
    FreeBuried();
}

std::vector<Ref<Scene>> World::LiveScenes() const {
    std::vector<Ref<Scene>> live = scenes;
    live.push_back(survivors);
    return live;
}

void World::FreeBuried() {
    while (!buriedObjects.empty() || !buriedComponents.empty()) {
        // A Ref may keep the remains of an object for longer than those of its transform.
        for (const Ref<SceneObject>& object : std::exchange(buriedObjects, {})) {
            static_cast<SceneObject*>(object.Remains())->transform = nullptr;
        }
        std::exchange(buriedComponents, {}).clear();
    }
}

}  // namespace Orvid
