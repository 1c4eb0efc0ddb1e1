/*
 * Keeps the preview's units and passes the per-frame calls on to them. CreateHero enters a unit in
 * the full list and in the slot or list of its team; updates and clearing walk the full list,
 * while lookups use the team entries. DestroyHero and DestroyTreasure have to keep the two in
 * step.
 */
#include "world/preview/ActorManager.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(ActorManager, "Morvane.ActorManager");

void ActorManager::Describe(Class<ActorManager>& type) {
    type.StaticProperty("instance", [] { return instance(); })
        .Method("CreateHero", &ActorManager::CreateHero)
        .Method("DestroyHero", &ActorManager::DestroyHero)
        .Method("GetActor", &ActorManager::GetActor)
        .Field("Play", &ActorManager::Play, Scripted | ReadOnly)
        .Field("mTreasure", &ActorManager::mTreasure, Scripted | ReadOnly)
        .Field("hud", &ActorManager::hud);
}

SceneObject* ActorManager::CreateHero(SceneObject& hero, Vector3 pos, Team team, int index) {
    const Ref<Actor> actor = New<Actor>();
    SceneObject* const instance = actor->Create(hero, pos, team, index);
    if (!instance) {
        // A unit that cannot act is not kept on stage.
        actor->DestroyHero();
        return nullptr;
    }
    allActor.push_back(actor);
    switch (team) {
        // A second caster takes over this slot, but the earlier one stays in allActor and is still
        // updated until DestroyHero.
        case Team::Play: Play = actor; break;
        case Team::Treasure: mTreasure = actor; break;
        case Team::Enemy: Enemy.push_back(actor); break;
    }
    return instance;
}

void ActorManager::DestroyHero() {
    // A snapshot: destroying is safe, but the lists are emptied after.
    for (const Ref<Actor>& actor : std::vector(allActor)) actor->DestroyHero();
    allActor.clear();
    Enemy.clear();
}

void ActorManager::DestroyTreasure() {
    if (!mTreasure) return;
    mTreasure->DestroyHero();
    // The erase compares against mTreasure, so it has to come before the reset. After DestroyHero
    // it finds nothing, which does no harm.
    std::erase(allActor, mTreasure);
    mTreasure = nullptr;
}

Actor* ActorManager::GetActor(Team team, int index) const {
    switch (team) {
        case Team::Enemy:
            // The index is the place in order of creation, not the unit's own _index: with two
            // enemies, 0 and 1 are valid and 2 throws.
            if (index < 0 || static_cast<size_t>(index) >= Enemy.size())
                throw Error("no enemy {} on stage, of {}", index, Enemy.size());
            return Enemy[static_cast<size_t>(index)].Get();
        case Team::Play: return Play.Get();
        default: return nullptr;
    }
}

void ActorManager::UpdateActor() {
    // Walks a copy, so that a change to allActor during the loop cannot invalidate the iteration.
    for (const Ref<Actor>& actor : std::vector(allActor)) actor->UpdateActor();
}

void ActorManager::OnRun(float time) {
    for (const Ref<Actor>& actor : std::vector(allActor)) actor->OnRun(time);
}

}  // namespace Morvane
