/*
 * Registers the fog shapes and their fields with the type system under fixed names. The shared
 * fields sit on the base, and each concrete shape builds on them through `Base` and adds a
 * constructor, which the abstract base cannot have. The two sight arrays are not registered, so
 * they are reached from C++ alone.
 */
#include "second/fog/FogOfWarShape.h"

#include "platform/types/Class.h"

namespace Quilm {

using Orvid::Class;

ORVID_CLASS(FogOfWarShape, "Quilm.FogOfWarShape");
ORVID_CLASS(FogOfWarShapeCircle, "Quilm.FogOfWarShapeCircle");
ORVID_CLASS(FogOfWarShapeBox, "Quilm.FogOfWarShapeBox");
ORVID_CLASS(FogOfWarShapeTexture, "Quilm.FogOfWarShapeTexture");

void FogOfWarShape::Describe(Class<FogOfWarShape>& type) {
    // The registered strings are what lookups by name use, so "foward" has to keep the member's
    // spelling. `shapeType` calls the virtual `Type`, so reading it through the base gives the
    // concrete kind.
    type.Field("eyePosition", &FogOfWarShape::eyePosition)
        .Field("foward", &FogOfWarShape::foward)
        .Field("offset", &FogOfWarShape::offset)
        .Field("radius", &FogOfWarShape::radius)
        .Property("shapeType", &FogOfWarShape::Type);
}

void FogOfWarShapeCircle::Describe(Class<FogOfWarShapeCircle>& type) {
    type.Base<FogOfWarShape>()
        .Constructor<>()
        .Field("innerRadius", &FogOfWarShapeCircle::innerRadius)
        .Field("angle", &FogOfWarShapeCircle::angle)
        .Field("falloff", &FogOfWarShapeCircle::falloff)
        .Field("force", &FogOfWarShapeCircle::force)
        .Method("GetFalloff", &FogOfWarShapeCircle::GetFalloff);
}

void FogOfWarShapeBox::Describe(Class<FogOfWarShapeBox>& type) {
    type.Base<FogOfWarShape>().Constructor<>();
}

void FogOfWarShapeTexture::Describe(Class<FogOfWarShapeTexture>& type) {
    type.Base<FogOfWarShape>()
        .Constructor<>()
        .Field("texture", &FogOfWarShapeTexture::texture)
        .Field("rotateToForward", &FogOfWarShapeTexture::rotateToForward);
}

}  // namespace Quilm
