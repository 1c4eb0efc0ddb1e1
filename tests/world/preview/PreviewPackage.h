// A packed project with what the skill preview takes from the bundles: a unit with a skeleton, a blue body of 0.8 units
// and a point over its head; a unit without a skeleton; a red spark of 0.32 units drawn over the units; a damage
// number; the speech bubble; and the dimming layer, drawn over everything. Tests add skills.
#pragma once

#include "platform/render/Picture.h"
#include "tests/support/PackageTest.h"
#include "tests/world/preview/PreviewStage.h"

namespace Testing {

class PreviewPackage : public PackageTest {
protected:
    PreviewPackage() {
        AddAsset("Preview/Fx/white.png", Orvid::Picture(8, 8, Orvid::Color32(255, 255, 255)).EncodePng());
        AddAsset("Preview/Units/Hero_SkeletonData.asset", R"({ "type": "Bolra.SkeletonData",
            "bones": [ { "name": "root" } ], "animations": [ { "name": "idle" }, { "name": "hit1" } ] })");
        AddAsset("Preview/Units/Hero.prefab", R"({ "name": "Hero", "components": [
            { "type": "Bolra.SkeletonAnimation", "skeletonDataAsset": { "asset": "Preview/Units/Hero_SkeletonData.asset" },
              "AnimationName": "idle", "loop": true } ],
            "children": [ { "name": "TopNode", "components": [ { "type": "Orvid.Transform", "localPosition": [0, 2, 0] } ] },
                          { "name": "Body", "components": [ { "type": "Orvid.Transform", "localScale": [10, 10, 1] },
                            { "type": "Orvid.SpriteRenderer", "sprite": { "asset": "Preview/Fx/white.png" },
                              "color": [0, 0, 1, 1] } ] } ] })");
        AddAsset("Preview/Units/Statue.prefab", R"({ "name": "Statue" })");
        // The preview gives a bullet the caster's scale: the picture's own is on a child.
        AddAsset("Preview/Fx/Spark.prefab", R"({ "name": "Spark", "children": [ { "name": "Glow", "components": [
            { "type": "Orvid.Transform", "localScale": [4, 4, 1] },
            { "type": "Orvid.SpriteRenderer", "sprite": { "asset": "Preview/Fx/white.png" }, "color": [1, 0, 0, 1],
              "sortingOrder": 20 } ] } ] })");
        AddAsset("Preview/Fx/Number.prefab", R"({ "name": "Number" })");
        AddAsset("UI/Prefabs/Com/Bubble.prefab", PreviewBubbleJson);
        AddAsset("Map/Prefabs/MapFade.prefab",
                 R"({ "name": "MapFade", "components": [ { "type": "Orvid.Transform", "localScale": [1000, 1000, 1] },
                    { "type": "Orvid.SpriteRenderer", "sprite": { "asset": "Preview/Fx/white.png" }, "sortingOrder": 50 } ] })");
    }
};

}  // namespace Testing
