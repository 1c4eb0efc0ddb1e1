// Shows a sprite: stretched, sliced so that its border keeps its size, or filled to a fraction.
#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/MaskableGraphic.h"
#include "platform/ui/layout/LayoutInterfaces.h"

namespace Orvid::UI {

class Image : public MaskableGraphic, public LayoutSource, public RaycastFilter {
public:
    enum class Type { Simple, Sliced, Filled = 3 };
    enum class FillMethod { Horizontal, Vertical, Radial360 = 4 };

    static void Describe(Class<Image>& type);

    // Without one it fills its rectangle with its colour.
    Sprite* GetSprite() const { return sprite.Get(); }
    void SetSprite(Sprite* value);
    Type GetImageType() const { return imageType; }
    void SetImageType(Type value);
    // Shrinks a simple or filled picture about the pivot, to the sprite's own shape.
    bool PreservesAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { SetShape(preserveAspect, value); }

    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { SetShape(fillMethod, value); }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value) { SetShape(fillAmount, value > 0 ? std::min(value, 1.0f) : 0); }
    // Along an axis, 0 is its low end and 1 its high end. Round the circle, 0 to 3 are bottom, right, top and left.
    int FillOrigin() const { return fillOrigin; }
    void SetFillOrigin(int value) { SetShape(fillOrigin, value & 3); }
    bool FillsClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value) { SetShape(fillClockwise, value); }

    // Makes the rectangle as large as the sprite.
    void SetNativeSize();

    Texture* MainTexture() const override { return sprite ? sprite->GetTexture() : nullptr; }
    void Paint(Painter& painter, const Matrix& toSpace, DrawState state, Color fade) override;
    bool IsRaycastLocationValid(Vector2, const Camera*) override { return true; }

    float MinWidth() override { return 0; }
    float MinHeight() override { return 0; }
    float PreferredWidth() override { return PreferredSize().x; }
    float PreferredHeight() override { return PreferredSize().y; }

protected:
    void OnPopulateMesh(MeshData& toFill) override;

private:
    // Canvas units for each pixel of the sprite.
    float UnitsPerPixel() const;
    Vector2 PreferredSize() const;
    Rectangle DrawnArea() const;
    void AddSlices(MeshData& toFill) const;
    void AddFilledAlongAxis(MeshData& toFill, Rectangle uv) const;
    void AddFilledRound(MeshData& toFill, Rectangle uv) const;

    Ref<Sprite> sprite;
    Type imageType = Type::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // That which the mesh's coordinates are for: a sprite changes its texture when its atlas comes or goes.
    Handle<Texture> meshTexture;
};

}  // namespace Orvid::UI
