// What the second framework's scripts do through one static class where plain reflection is awkward: find the network
// manager and types by name, re-base a view's sorting orders, make and dress UI skeletons, convert screen points,
// switch particles, hand data back to Lua functions, and choose a limit for the screen's resolution, which
// GamePerformance applies.
//
// An operation that looks for a component acts on nothing and gives a neutral value without it, unless it says
// that it needs it.
#pragma once

#include "platform/animation/SkeletonGraphic.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/script/LuaReference.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "second/Platform.h"

namespace Zelkin {

class LuaHelper final : public Entity {
public:
    using Function = Varnu::LuaFunction;

    static constexpr const char* SkeletonFolder = "Assets/Zelkin/Art/Animation/Build/";
    static constexpr int UILayer = 5;

    static void Describe(Class<LuaHelper>& type);

    // The network manager beside the host; null without either.
    static Component* GetNetManager();
    static const ClassInfo* GetType(const std::string& name);

    // Every canvas, or renderer, at and below the transform, inactive ones too, takes the offset plus the order that
    // it had when it was first re-based. So calling again with another offset moves the whole view without drift.
    static void ReorderCanvas(Transform& trans, int offset);
    static void ReorderRenderer(Transform& trans, int offset);
    // Moves a view's orders by newOrder - baseOrder. For UI the transform gets a sorted canvas of its own, which
    // starts at its parent canvas's order when it is new.
    static void Reorder(Transform& trans, int baseOrder, int newOrder, bool isUI);
    // Needs a canvas on the transform.
    static bool IsCanvasTop(Transform& trans, int order);
    static void SetCanvasSortingOrder(SceneObject& obj, int order);

    static void ReplaceMaterial(UI::Image* image, const std::string& fileName);
    // Needs a sprite renderer.
    static void SetImageNoCycle(SceneObject& obj, const std::string& path);
    static void SetImageAlpha(SceneObject* obj, float alpha);
    // Needs a particle system.
    static void SetParticleSimulationSpace(SceneObject& obj, Transform* space);
    // Every active particle system at and below the object.
    static void EnableParticleEmission(SceneObject* obj, bool enable);

    // A UI skeleton named name + "_skel" on the UI layer under the parent, from the data of that name, looping the
    // animation when one is named. The object keeps the data loaded for as long as it lives.
    static Bolra::SkeletonGraphic& CreateSkeletonGraphicObj(const std::string& name, Transform* parent,
                                                            const std::string& animName);
    // The function hears the name of each animation that ends, or ends a loop, on the object's skeleton. The
    // object's LuaBehaviour, added when missing, holds it.
    static void SetBolraAnimCompleteCallBack(SceneObject* obj, Function func);
    static void SetBolraSkin(SceneObject* obj, const std::string& skinName);
    // Makes every animation show that attachment of the default skin in its slot.
    static void SetBolraSubSkin(SceneObject* obj, const std::string& bName);
    static void SetBolraSubSkinColor(SceneObject* obj, const std::string& bName, Color color);

    // Where a ray from the tagged camera through the mouse hits a collider, in the transform's space; else `position`.
    static Vector3 ConvertScreenPosWithCamera(Transform& trans, const std::string& cameraTag, Vector3 position);
    static Collider2D* OverlapPoint2DUI(Vector3 worldPoint);
    static void SetLocalTargetForLineRenderers(Transform* node, Vector3 worldPosition);
    static Vector3 screenPoint2LocalPoint(Vector2 screenPoint, Camera* camera, UI::Rect& rect);
    static Vector3 screenPoint2WorldPoint(Vector2 screenPoint, Camera* camera, UI::Rect& rect);
    static void SetHandleDrag(Transform* trans);
    static void SetTextByTransform(Transform* trans, const std::string& text);
    static bool CheckHasText(SceneObject* obj);

    // These count 16-bit units.
    static int LengthOfString(const std::u16string& text);
    static std::u16string IndexOfString(const std::u16string& text, int index);
    static std::u16string SubString(const std::u16string& text, int index, int length);
    // Letters, digits and the ideographs from U+4E00 to U+9FA5; at least one.
    static bool IsNameLegal(const std::string& text);

    static void GenerateScreenBlur(SceneObject* obj);
    static void ClearBlurTexture(const std::string& name);

    // Lets go of the bundle requests that the host's script reader holds.
    static void ClearLuaCache();
    static void OnCallLuaFunc(const Bytes& bytes, Function func);
    static void OnJsonCallFunc(const std::string& text, Function func);

    // The resolution limit.
    static void SetOriginScreenSize();
    static float GetOriginScreenWidth();
    static float GetOriginScreenHeight();
    static void SetIsLimitResolution(bool flag);
    // 1 limits a screen wider than 1080 to 1080, 0 one wider than 640 to 640; anything else lifts the limit.
    static void SetLimitLevel(int level);
    static int GetLimitWidth();
    static bool GetIsLimitResolution();
    static bool GetResolutionDirty();
    static void SetResolutionDirty(bool flag);
};

// The sorting order that an object had when it was first re-based.
class OrderBackup final : public Component {
public:
    static void Describe(Class<OrderBackup>& type);

    // Adds one with that order when the object has none.
    static OrderBackup& Get(SceneObject& obj, int sortingOrder);

    int backedOrder = 0;
};

// Applies the resolution limit: when it wakes, when the application comes back from a pause, and in any frame in
// which the limit has changed. The limited size is worked out once and kept.
class GamePerformance final : public Behaviour {
public:
    static void Describe(Class<GamePerformance>& type);

    void SetDesignContentScale();

    int scaleW = 0, scaleH = 0;

private:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool isPaused) override;
};

}  // namespace Zelkin
