// A small preview stage: a caster and an enemy made from templates with a skeleton of a few empty animations, a
// stage centre and markers, and skills read from the text of their asset files.
#pragma once

#include "platform/animation/SkeletonAnimation.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayers.h"
#include "tests/support/EngineTest.h"
#include "world/preview/ActorManager.h"
#include "world/preview/PublicTime.h"
#include "world/preview/SkillController.h"
#include "world/preview/SkillManager.h"

namespace Testing {

// The speech bubble's layout: its rectangle, the pointer and the text.
constexpr const char* PreviewBubbleJson = R"({ "name": "Bubble",
    "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [200, 80] } ],
    "children": [ { "name": "angleRoot", "children": [ { "name": "angle", "components": [ { "type": "Orvid.UI.Rect" } ] } ] },
                  { "name": "text", "components": [ { "type": "Orvid.UI.Rect" }, { "type": "Morvane.QvUIText" } ] } ] })";

class PreviewStage : public EngineTest {
protected:
    static constexpr const char* SkeletonJson = R"({ "type": "Bolra.SkeletonData", "bones": [ { "name": "root" } ],
        "animations": [ { "name": "idle" }, { "name": "attack" }, { "name": "run" }, { "name": "hit1" },
                        { "name": "show" } ] })";
    // A unit: its skeleton, and the point over its head at which bubbles show.
    static constexpr const char* UnitJson = R"({ "name": "Unit", "components": [
        { "type": "Bolra.SkeletonAnimation", "skeletonDataAsset": { "asset": "unit.skel" }, "AnimationName": "idle",
          "loop": true } ],
        "children": [ { "name": "TopNode", "components": [ { "type": "Orvid.Transform", "localPosition": [0, 2, 0] } ] } ] })";

    PreviewStage() {
        assets = [this](const std::string& path, const Orvid::ClassInfo&) -> Orvid::Ref<Orvid::Object> {
            if (path == "unit.skel") return Orvid::ReadRecord({SkeletonJson, path, assets}).As<Orvid::Object>();
            if (const auto found = templates.find(path); found != templates.end()) return found->second.Get();
            return nullptr;
        };
    }

    void SetUp() override {
        EngineTest::SetUp();
        Orvid::SortingLayers::Define({"Default", "Object", "EffectUp"});
        Load(R"({ "name": "SceneCamera", "tag": "MainCamera", "components": [ { "type": "Orvid.Camera" } ] })");
        Load(
            R"({ "name": "CenterAPos", "components": [ { "type": "Orvid.Transform", "localPosition": [1, 1, 0] } ] })");
        Load(
            R"({ "name": "CenterBPos", "components": [ { "type": "Orvid.Transform", "localPosition": [2, 0, 0] } ] })");
        AddTemplate("unit.prefab", UnitJson);
        AddTemplate("fx.prefab", R"({ "name": "Fx" })");
        AddTemplate("hud.prefab", R"({ "name": "Hud" })");
        controller = &Load(R"({ "name": "Stage" })").AddComponent<Morvane::SkillController>();
    }

    // An object template that a skill or a test can name.
    Orvid::SceneObject& AddTemplate(const std::string& path, std::string_view json) {
        Orvid::SceneObject& made = Orvid::ReadTemplate({json, path, assets});
        templates[path] = &made;
        return made;
    }
    Orvid::SceneObject& Template(const std::string& path) { return *templates.at(path); }

    // A caster at (-3, 0) and an enemy at (3, 0).
    void PlaceUnits() {
        Morvane::ActorManager& actors = *Morvane::ActorManager::instance();
        actors.CreateHero(Template("unit.prefab"), {-3, 0, 0}, Morvane::Team::Play, 1);
        actors.CreateHero(Template("unit.prefab"), {3, 0, 0}, Morvane::Team::Enemy, 1);
        actors.hud = &Template("hud.prefab");
    }

    // Adds the skill that the text describes under its id, and starts it with the stage centre at (0, -1).
    bool Play(std::string_view json) {
        const Orvid::Ref<Morvane::Skill> skill = Orvid::ReadRecord({json, "skill.asset", assets}).As<Morvane::Skill>();
        Morvane::SkillManager::instance()->_skillDisc[skill->skillId] = skill;
        return controller->UseSkillById(skill->skillId, {3, 0, 0}, {-3, 0, 0}, {0, -1, 0}, {0, -6, 0}, {4, 0, 0});
    }

    // Frames of the stepped clock until the preview clock has reached that time; the units are updated after each,
    // as the stage does.
    void RunTo(float time) {
        while (Morvane::PublicTime::instance()->GetTime() < time - 1e-4f) {
            Frames();
            Morvane::ActorManager::instance()->UpdateActor();
        }
    }

    // The live and active objects of that name.
    static std::vector<Orvid::SceneObject*> Named(std::string_view name) {
        std::vector<Orvid::SceneObject*> found;
        for (const auto& transform : Orvid::SceneObject::FindComponents(Orvid::ClassOf<Orvid::Transform>())) {
            if (transform && transform->Owner().Name() == name) found.push_back(&transform->Owner());
        }
        return found;
    }

    static Orvid::Vector3 PositionOf(const Morvane::Actor& actor) { return actor._hero->GetTransform().Position(); }
    // The animation on the unit's track 0.
    static std::string TrackOf(const Morvane::Actor& actor) {
        const Bolra::TrackEntry* entry = actor.roleDp->GetState()->GetCurrent(0);
        return entry ? entry->ToString() : "(none)";
    }

    std::map<std::string, Orvid::Handle<Orvid::SceneObject>> templates;
    Morvane::SkillController* controller = nullptr;
};

}  // namespace Testing
