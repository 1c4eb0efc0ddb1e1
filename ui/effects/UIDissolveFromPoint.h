// Burns the image of its object away from a point, through a material such as "UI/DissolveFromPoint" gives.
#pragma once

#include "core/Platform.h"
#include "platform/render/Material.h"
#include "platform/ui/UIBehaviour.h"

namespace Morvane {

class UIDissolveFromPoint final : public UI::UIBehaviour {
public:
    static void Describe(Class<UIDissolveFromPoint>& type);

    // From 0, whole, to 1, gone.
    void SetThreshold(float threshold);
    // Both take an offset from the anchored position.
    void SetStartPoint(float x, float y);
    Vector2 CalculateStartPoint(float x, float y) const { return GetRect().AnchoredPosition() + Vector2(x, y); }
    void CalculateDistance();
    void BurndLeftTop();

private:
    void Start() override;

    Ref<Material> m_Material;
};

}  // namespace Morvane
