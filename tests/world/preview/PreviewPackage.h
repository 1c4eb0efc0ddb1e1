// A packed project with what the skill preview takes from the bundles: a unit with a skeleton and a point over its
// head, a unit without one, a spark, a damage number, the speech bubble and the dimming layer. Tests add skills.
#pragma once

#include "tests/support/PackageTest.h"
#include "tests/world/preview/PreviewStage.h"

namespace Testing {

class PreviewPackage : public PackageTest {
protected:
    PreviewPackage() {
        AddAsset("Preview/Units/Hero_SkeletonData.asset", R"({ "type": "Bolra.SkeletonData",
            "bones": [ { "name": "root" } ], "animations": [ { "name": "idle" }, { "name": "hit1" } ] })");
        AddAsset("Preview/Units/Hero.prefab", R"({ "name": "Hero", "components": [
            { "type": "Bolra.SkeletonAnimation", "skeletonDataAsset": { "asset": "Preview/Units/Hero_SkeletonData.asset" },
              "AnimationName": "idle", "loop": true } ],
            "children": [ { "name": "TopNode", "components": [ { "type": "Orvid.Transform", "localPosition": [0, 2, 0] } ] } ] })");
        AddAsset("Preview/Units/Statue.prefab", R"({ "name": "Statue" })");
        AddAsset("Preview/Fx/Spark.prefab", R"({ "name": "Spark" })");
        AddAsset("Preview/Fx/Number.prefab", R"({ "name": "Number" })");
        AddAsset("UI/Prefabs/Com/Bubble.prefab", PreviewBubbleJson);
        AddAsset("Map/Prefabs/MapFade.prefab",
                 R"({ "name": "MapFade", "components": [ { "type": "Orvid.SpriteRenderer" } ] })");
    }
};

}  // namespace Testing
