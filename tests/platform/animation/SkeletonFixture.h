// A small skeleton whose pictures are blocks of one colour, so that poses can be read off the pixels and the bones.
//
// In skeleton units, which are world units here: the hip is 20 above the root; the arm starts 10 right of the hip and
// the hand 10 along the arm. The body is a red square of 10 on the hip, and the hand shows a green square of 6, or a
// blue one in the skin "blue". "wave" turns the arm by 90 over a second, "walk" moves the hip right by 10 and doubles
// its scale, "blink" hides the hand from half a second on.
#pragma once

#include "platform/animation/SkeletonAnimation.h"
#include "platform/assets/AssetLibrary.h"
#include "tests/support/CanvasTest.h"

namespace Testing {

constexpr std::string_view FixtureSkeleton = R"({ "type": "Bolra.SkeletonData", "scale": 1,
  "atlases": [ { "materials": [ { "asset": "anim/blocks.mat" } ],
                 "regions": [ { "name": "red", "area": [0, 0, 8, 8] }, { "name": "green", "area": [8, 0, 8, 8] },
                              { "name": "blue", "area": [16, 0, 8, 8] } ] } ],
  "bones": [ { "name": "root" }, { "name": "hip", "parent": "root", "y": 20 },
             { "name": "arm", "parent": "hip", "x": 10 }, { "name": "hand", "parent": "arm", "x": 10 } ],
  "slots": [ { "name": "body", "bone": "hip", "attachment": "body" },
             { "name": "hand", "bone": "hand", "attachment": "fist" } ],
  "skins": [ { "name": "default", "attachments": [
               { "slot": "body", "name": "body", "attachment": { "region": "red", "width": 10, "height": 10 } },
               { "slot": "hand", "name": "fist", "attachment": { "region": "green", "width": 6, "height": 6 } },
               { "slot": "hand", "name": "open", "attachment": { "region": "blue", "width": 6, "height": 6 } } ] },
             { "name": "blue", "attachments": [
               { "slot": "hand", "name": "fist", "attachment": { "region": "blue", "width": 6, "height": 6 } } ] } ],
  "animations": [
    { "name": "wave", "bones": [ { "bone": "arm", "rotate": [ [0, 0], [1, 90] ] } ] },
    { "name": "walk", "bones": [ { "bone": "hip", "translate": [ [0, 0, 0], [1, 10, 0] ], "scale": [ [0, 1, 1], [1, 2, 2] ] } ] },
    { "name": "blink", "slots": [ { "slot": "hand", "attachment": [ [0, "fist"], [0.5, ""], [1, "fist"] ] } ] } ] })";

// Its camera is a pixel camera, and its canvas has its origin at the screen's centre.
class SkeletonTest : public CanvasTest {
protected:
    SkeletonTest() {
        folder.Write("Res/anim/blocks.png", BlocksPicture().EncodePng());
        folder.Write("Res/anim/blocks.png.json", R"({ "filterMode": "Point" })");
        folder.Write("Res/anim/blocks.mat",
                     R"({ "shader": "Bolra/Skeleton", "textures": { "_MainTex": { "asset": "anim/blocks.png" } } })");
    }

    // Red, green and blue blocks of 8 by 8, side by side.
    static Orvid::Picture BlocksPicture() {
        Orvid::Picture picture(24, 8);
        picture.Paste(Orvid::Picture(8, 8, Red), 0, 0);
        picture.Paste(Orvid::Picture(8, 8, Green), 8, 0);
        picture.Paste(Orvid::Picture(8, 8, Blue), 16, 0);
        return picture;
    }

    template <class T>
    Orvid::Ref<T> LoadAsset(std::string_view path) {
        if (!library) library.emplace(Orvid::FileTree::OfFolder(folder / "Res"));
        return library->Load(path, Orvid::AssetLibrary::Naming::Path, Orvid::ClassOf<T>()).template As<T>();
    }
    // Loads the data from that text.
    Orvid::Ref<Bolra::SkeletonData> LoadData(std::string_view json = FixtureSkeleton) {
        folder.Write("Res/anim/Hopper_SkeletonData.asset", json);
        library.reset();
        return LoadAsset<Bolra::SkeletonData>("anim/Hopper_SkeletonData.asset");
    }
    // A world skeleton with its root at that point of a pixel camera's world.
    Bolra::SkeletonAnimation& AddSkeleton(Orvid::Vector2 at = {32, 0}) {
        if (!data) data = LoadData();
        Orvid::SceneObject& object = Orvid::SceneObject::Create("Hopper");
        object.GetTransform().SetPosition(Orvid::Vector3(at));
        object.SetActive(false);
        auto& skeleton = object.AddComponent<Bolra::SkeletonAnimation>();
        skeleton.skeletonDataAsset = data;
        object.SetActive(true);
        return skeleton;
    }

    std::optional<Orvid::AssetLibrary> library;
    Orvid::Ref<Bolra::SkeletonData> data;
};

}  // namespace Testing
