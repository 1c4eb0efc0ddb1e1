// Clips the particle system of its object to the scroll views that it lies in, through a material such as
// "Particles/Clipped" gives.
#pragma once

#include "core/Platform.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Rect.h"

namespace Morvane {

// On a scroll view: says which of its edges clip. Without one, all four do.
class UIParticleMaskRect final : public Behaviour {
public:
    enum class UIParticleMaskRectType { Self, Next, Horizontal, Vertical };

    static void Describe(Class<UIParticleMaskRect>& type);

    UIParticleMaskRectType rectType = UIParticleMaskRectType::Self;
};

class UIParticleMask final : public Behaviour {
public:
    static void Describe(Class<UIParticleMask>& type);

    // For the active particle systems at and below an object: gives each a mask; has each mask find its views anew.
    static void AddParticleMask(SceneObject* go);
    static void ChangeAllRect(SceneObject* go);

    // Finds the scroll views above it, the nearest first, until both axes have their edges.
    void MaskRenderRect();
    // Takes the edges that the view supplies. False when it supplies none.
    bool CollectRenderRect(const UI::Rect* tectTrans);
    // Takes all four edges.
    void ChangeRenderRect(const UI::Rect* tectTrans);
    // Writes the edges into the renderer's own materials.
    void ResetRenderRect();

    // The seconds between two looks at where the views are.
    float tickRefreshTime = 0.1f;

private:
    // In world units.
    struct Edges {
        Vector2 min{-10, -10}, max{10, 10};
    };

    void Start() override { MaskRenderRect(); }
    void Update() override;
    void TakeEdges(const UI::Rect& rect, int axis);
    bool HasBothAxes() const { return mIsUseHorizontal && mIsUseVertical; }
    bool HasMoved() const;

    Edges edges, writtenEdges;
    bool mIsUseHorizontal = false, mIsUseVertical = false;
    std::vector<Handle<UI::Rect>> mRectTransformList;
    float mTickTime = 0;
};

}  // namespace Morvane
