// Keeps a hole in the image of its object over a target, through a material such as "UI/HollowOut" gives.
#pragma once

#include "core/Platform.h"
#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Rect.h"

namespace Morvane {

class UIHollowOut final : public Behaviour {
public:
    static void Describe(Class<UIHollowOut>& type);

    // Takes the image's material. Scripts call it again after they have changed that.
    void Awake() override;
    // Left, bottom, right and top in the canvas's space; zeros without a canvas or a target.
    Vector4 GetTargetRect(const UI::Rect* target) const;
    void SetClipRect(Vector4 rect);

    Handle<UI::Rect> m_Target, m_Canvas;

private:
    void LateUpdate() override;

    Ref<Material> m_Material;
    Vector4 oldRect;
};

}  // namespace Morvane
