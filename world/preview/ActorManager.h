// The units on the skill preview's stage: every one made, in order, with the caster, the enemies and the treasure
// unit picked out. The caster and the treasure unit stay named after their instances have gone.
#pragma once

#include "core/Singleton.h"
#include "world/preview/Actor.h"

namespace Morvane {

class ActorManager final : public Singleton<ActorManager> {
public:
    static void Describe(Class<ActorManager>& type);

    // Makes a unit of that team and registers it. A template without a skeletal animation makes none: its instance
    // goes again, nothing is registered, and the result is null.
    SceneObject* CreateHero(SceneObject& hero, Vector3 pos, Team team, int index);
    // Takes every unit's instance away and forgets the units, all but the caster and the treasure unit.
    void DestroyHero();
    // Takes the treasure unit's instance away and forgets it.
    void DestroyTreasure();
    // The enemy of that index, or the caster; none for another team. An index of no enemy is an error.
    Actor* GetActor(Team team, int index) const;
    Actor* FirstEnemy() const { return Enemy.empty() ? nullptr : Enemy.front().Get(); }
    void UpdateActor();
    void OnRun(float time);

    std::vector<Ref<Actor>> allActor;
    Ref<Actor> Play;
    std::vector<Ref<Actor>> Enemy;
    Ref<Actor> mTreasure;
    Handle<SceneObject> hud;  // The damage number's template.
};

}  // namespace Morvane
