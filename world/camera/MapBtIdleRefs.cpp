/*
 * Registers six data-only components and the fields that are stored with them. The fields carry
 * only the Stored flag and no methods are registered, so the behaviour here is limited to
 * describing data. Some components refer to others: a base names its current mission, a mission
 * names boards, and a link names further links. A new field needs a line in its class's Describe
 * as well as its declaration.
 */
#include "world/camera/MapBtIdleRefs.h"

#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(MapBtIdleAreaRef, "Morvane.MapBtIdleAreaRef");
ORVID_CLASS(MapBtIdleBoardRef, "Morvane.MapBtIdleBoardRef");
ORVID_CLASS(MapBtIdleMissionRef, "Morvane.MapBtIdleMissionRef");
ORVID_CLASS(MapBtIdleBaseRef, "Morvane.MapBtIdleBaseRef");
ORVID_CLASS(MapBtIdleLinkRef, "Morvane.MapBtIdleLinkRef");
ORVID_CLASS(MapBtIdlePathRef, "Morvane.MapBtIdlePathRef");

// The two flags are independent, so an area can be head and tail at once, or neither, which is the
// default.
void MapBtIdleAreaRef::Describe(Class<MapBtIdleAreaRef>& type) {
    using Self = MapBtIdleAreaRef;
    type.Base<Behaviour>()
        .Field("isShadowHead", &Self::isShadowHead, Stored)
        .Field("isShadowTail", &Self::isShadowTail, Stored);
}

void MapBtIdleBoardRef::Describe(Class<MapBtIdleBoardRef>& type) {
    using Self = MapBtIdleBoardRef;
    type.Base<Behaviour>().Field("modelname", &Self::modelname, Stored).Field("shadowName", &Self::shadowName, Stored);
}

// A mission has a single location board but a list of owner boards, and both are handles to board
// components that exist on their own. The list may be empty.
void MapBtIdleMissionRef::Describe(Class<MapBtIdleMissionRef>& type) {
    using Self = MapBtIdleMissionRef;
    type.Base<Behaviour>()
        .Field("mLocationBoard", &Self::mLocationBoard, Stored)
        .Field("mOwnerBoard", &Self::mOwnerBoard, Stored);
}

// The registered names repeat the members' spelling exactly, as in initPostion and
// generatAlginBgNum, so correcting a spelling in one place would make the two differ. The parents
// are handles to transforms, while the sprites are held as Refs.
void MapBtIdleBaseRef::Describe(Class<MapBtIdleBaseRef>& type) {
    using Self = MapBtIdleBaseRef;
    type.Base<Behaviour>()
        .Field("moveType", &Self::moveType, Stored)
        .Field("moveDistance", &Self::moveDistance, Stored)
        .Field("initPostion", &Self::initPostion, Stored)
        .Field("areaCount", &Self::areaCount, Stored)
        .Field("isNewMoveType", &Self::isNewMoveType, Stored)
        .Field("birthPosition", &Self::birthPosition, Stored)
        .Field("areaBoardCount", &Self::areaBoardCount, Stored)
        .Field("areaBoardRadius", &Self::areaBoardRadius, Stored)
        .Field("areaOffSetY", &Self::areaOffSetY, Stored)
        .Field("showPathLine", &Self::showPathLine, Stored)
        .Field("showLinkLine", &Self::showLinkLine, Stored)
        .Field("bgAreaNum", &Self::bgAreaNum, Stored)
        .Field("bgRandRadius", &Self::bgRandRadius, Stored)
        .Field("bgRandMin", &Self::bgRandMin, Stored)
        .Field("bgRandMax", &Self::bgRandMax, Stored)
        .Field("circleArea", &Self::circleArea, Stored)
        .Field("bgDistance", &Self::bgDistance, Stored)
        .Field("bgParent", &Self::bgParent, Stored)
        .Field("bgModelParent", &Self::bgModelParent, Stored)
        .Field("originSprite", &Self::originSprite, Stored)
        .Field("targetSprite", &Self::targetSprite, Stored)
        .Field("generatAlginBgNum", &Self::generatAlginBgNum, Stored)
        .Field("currentMission", &Self::currentMission, Stored);
}

// Links point to components of the same type, so they can form chains or loops; code that walks
// them must not count on reaching an end.
void MapBtIdleLinkRef::Describe(Class<MapBtIdleLinkRef>& type) {
    using Self = MapBtIdleLinkRef;
    type.Base<Behaviour>().Field("links", &Self::links, Stored).Field("showLine", &Self::showLine, Stored);
}

void MapBtIdlePathRef::Describe(Class<MapBtIdlePathRef>& type) {
    type.Base<Behaviour>().Field("pathIndex", &MapBtIdlePathRef::pathIndex, Stored);
}

}  // namespace Morvane
