// A skeleton on a canvas, with its origin at the rectangle's pivot and a canvas unit for each unit of the skeleton. It
// animates in the frame's updates and is posed in its late updates. Each run of an atlas page is drawn with that page's
// texture and with the graphic's material, or the page's own when the graphic has none.
#pragma once

#include "platform/animation/SkeletonPlayer.h"
#include "platform/ui/MaskableGraphic.h"

namespace Bolra {

class SkeletonGraphic final : public Orvid::UI::MaskableGraphic {
public:
    static void Describe(Orvid::Class<SkeletonGraphic>& type);

    // Makes a graphic on a new object under the parent; its material is left to the caller.
    static SkeletonGraphic& NewOn(SkeletonData& data, Orvid::Transform* parent, std::string name = "SkeletonGraphic");

    // As SkeletonAnimation::Initialize.
    void Initialize(bool overwrite);
    bool IsValid() const { return player.IsValid(); }
    Skeleton* GetSkeleton() const { return player.GetSkeleton(); }
    AnimationState* GetState() const { return player.GetState(); }

    float TimeScale() const { return player.TimeScale(); }
    void SetTimeScale(float value) { player.SetTimeScale(value); }

    void Paint(Orvid::Painter& painter, const Orvid::Matrix& toSpace, Orvid::DrawState state,
               Orvid::Color fade) override;

    Ref<SkeletonData> skeletonDataAsset;
    SkeletonStart start;

private:
    void Awake() override;
    void OnDestroy() override { player.Release(); }
    void Update() override;
    void LateUpdate() override;
    void OnPopulateMesh(Orvid::MeshData& toFill) override;

    SkeletonPlayer player;
};

}  // namespace Bolra
