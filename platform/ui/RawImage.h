// Shows a rectangle of any texture, a render texture too.
#pragma once

#include "platform/ui/MaskableGraphic.h"

namespace Orvid::UI {

class RawImage : public MaskableGraphic {
public:
    static void Describe(Class<RawImage>& type);

    Texture* MainTexture() const override { return texture.Get(); }
    void SetTexture(Texture* value) { texture = value; }
    Rectangle UvRect() const { return uvRect; }
    void SetUvRect(Rectangle value) { SetShape(uvRect, value); }

protected:
    // The quad spans the whole local rectangle whatever the texture's proportions, so a square
    // texture in a wide rectangle is stretched.
    void OnPopulateMesh(MeshData& toFill) override {
        toFill.AddQuad(GetRect().LocalRect(), uvRect, Color32(GetColor()));
    }

private:
    Ref<Texture> texture;
    // The default covers the texture once; a width of 0.5 would take only its left half.
    Rectangle uvRect{0, 0, 1, 1};
};

}  // namespace Orvid::UI
