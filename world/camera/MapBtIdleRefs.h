// The idle-battle map's authoring data: areas, boards, links, missions and paths that the map's builders place in
// the scene. The program itself reads none of it; it only loads and clones with the scene.
#pragma once

#include "core/Platform.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Behaviour.h"

namespace Morvane {

class MapBtIdleAreaRef final : public Behaviour {
public:
    static void Describe(Class<MapBtIdleAreaRef>& type);

    bool isShadowHead = false, isShadowTail = false;
};

class MapBtIdleBoardRef final : public Behaviour {
public:
    static void Describe(Class<MapBtIdleBoardRef>& type);

    std::string modelname = "boardname";
    std::string shadowName;
};

class MapBtIdleMissionRef final : public Behaviour {
public:
    static void Describe(Class<MapBtIdleMissionRef>& type);

    Handle<MapBtIdleBoardRef> mLocationBoard;
    std::vector<Handle<MapBtIdleBoardRef>> mOwnerBoard;
};

class MapBtIdleBaseRef final : public Behaviour {
public:
    static void Describe(Class<MapBtIdleBaseRef>& type);

    int moveType = 0;
    int moveDistance = 640;
    Vector3 initPostion;
    int areaCount = 20;
    bool isNewMoveType = false;
    Vector3 birthPosition;
    int areaBoardCount = 3;
    float areaBoardRadius = 2.5f;
    float areaOffSetY = 2.48f;
    bool showPathLine = true, showLinkLine = true;
    int bgAreaNum = 5;
    float bgRandRadius = 2.5f;
    int bgRandMin = 3, bgRandMax = 3;
    float circleArea = 2.8f;
    int bgDistance = 1400;
    Handle<Transform> bgParent, bgModelParent;
    Ref<Sprite> originSprite, targetSprite;
    int generatAlginBgNum = 20;
    Handle<MapBtIdleMissionRef> currentMission;
};

class MapBtIdleLinkRef final : public Behaviour {
public:
    static void Describe(Class<MapBtIdleLinkRef>& type);

    std::vector<Handle<MapBtIdleLinkRef>> links;
    bool showLine = true;
};

class MapBtIdlePathRef final : public Behaviour {
public:
    static void Describe(Class<MapBtIdlePathRef>& type);

    int pathIndex = 0;
};

}  // namespace Morvane
