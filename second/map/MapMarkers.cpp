/*
 * Registers two behaviours, CameraArea and DrawSphere, and binds their fields to text names.
 * Neither has any logic here: each Describe adds its fields to the Behaviour base, and all of them
 * are marked both stored and scripted.
 */
#include "second/map/MapMarkers.h"

#include "platform/types/Class.h"

namespace Zelkin {

ORVID_CLASS(CameraArea, "Zelkin.CameraArea");
ORVID_CLASS(DrawSphere, "Zelkin.DrawSphere");

void CameraArea::Describe(Class<CameraArea>& type) {
    type.Base<Behaviour>()
        .Field("theCamera", &CameraArea::theCamera, Stored | Scripted)
        .Field("upperDistance", &CameraArea::upperDistance, Stored | Scripted)
        .Field("lowerDistance", &CameraArea::lowerDistance, Stored | Scripted)
        .Field("tx", &CameraArea::tx, Stored | Scripted);
}

// The text names repeat the members' spelling exactly, isTrabsScale included, so a rename has to
// change both sides.
void DrawSphere::Describe(Class<DrawSphere>& type) {
    type.Base<Behaviour>()
        .Field("radius1", &DrawSphere::radius1, Stored | Scripted)
        .Field("radius2", &DrawSphere::radius2, Stored | Scripted)
        .Field("insSize", &DrawSphere::insSize, Stored | Scripted)
        .Field("ins", &DrawSphere::ins, Stored | Scripted)
        .Field("rewardSize", &DrawSphere::rewardSize, Stored | Scripted)
        .Field("reward", &DrawSphere::reward, Stored | Scripted)
        .Field("isTrabsScale", &DrawSphere::isTrabsScale, Stored | Scripted);
}

}  // namespace Zelkin
