/*
 * Lists the image's texture and uvRect by getter and setter, so a write by name runs the same code
 * as C++.
 */
#include "platform/ui/RawImage.h"

#include "platform/types/Class.h"

namespace Orvid::UI {

ORVID_CLASS(RawImage, "Orvid.UI.RawImage");

void RawImage::Describe(Class<RawImage>& type) {
    type.Base<MaskableGraphic>()
        .Property("texture", &RawImage::MainTexture, &RawImage::SetTexture, Stored | Scripted)
        .Property("uvRect", &RawImage::UvRect, &RawImage::SetUvRect, Stored | Scripted);
}

}  // namespace Orvid::UI
