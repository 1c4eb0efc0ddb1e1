// What the map editor leaves in tile maps and their scenes. The client only loads it.
#pragma once

#include "core/Platform.h"
#include "platform/render/Tilemap.h"

namespace Morvane {

// Marks a cell, and draws nothing itself.
struct QvSpriteTile final : TileBase {
    static void Describe(Class<QvSpriteTile>& type);

    void RefreshTile(Cell position, Tilemap& tilemap) override { tilemap.RefreshTile(position); }
    void GetTileData(Cell, Tilemap&, TileData&) override {}

    Ref<Sprite> mSprite;
    int mObjectType = 0, mObjectKey = 0;
};

struct QvTileMapData final : Behaviour {
    static void Describe(Class<QvTileMapData>& type);

    std::vector<Ref<Sprite>> mSprits, mSpritArr;
};

struct QvTileMapInfo final : Behaviour {
    static void Describe(Class<QvTileMapInfo>& type);

    int mNextObjectId = 1;
    Vector3 magrin;
};

enum class QvTileMapObjectType { SPRITE = 1, PREFAB = 2 };

struct QvTileMapObject final : Behaviour {
    static void Describe(Class<QvTileMapObject>& type);

    int mObjectId = 0;
    QvTileMapObjectType mObjectType = QvTileMapObjectType::SPRITE;
    std::string mObjectName;
};

struct QvTileMapTest final : Behaviour {
    static void Describe(Class<QvTileMapTest>& type);
};

struct TDRoadLinePath final : Behaviour {
    static void Describe(Class<TDRoadLinePath>& type);

    Handle<Transform> mPoints;  // The parent of the road's points.
};

}  // namespace Morvane
