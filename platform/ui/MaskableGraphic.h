// A graphic that the masks above it cut.
#pragma once

#include "platform/ui/Graphic.h"

namespace Orvid::UI {

class MaskableGraphic : public Graphic {
public:
    static void Describe(Class<MaskableGraphic>& type);

    // The rectangular mask calls these two, with a rectangle in the root canvas's space. One that is not valid ends the
    // clipping, and culls the graphic.
    virtual void SetClipRect(Rectangle value, bool validRect);
    virtual void Cull(Rectangle clipRect, bool validRect);

    bool IsMaskable() const override { return maskable; }
    bool IsCulled() const override { return isCulled; }
    std::optional<Rectangle> ClipRect() const override { return clip; }

    bool maskable = true;

protected:
    MaskableGraphic() = default;

private:
    friend class RectMask;

    std::optional<Rectangle> clip;
    bool isCulled = false;
    // The last round of clipping in which a mask reached it.
    uint64_t clippedInRound = 0;
};

}  // namespace Orvid::UI
