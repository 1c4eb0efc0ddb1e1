/*
 * Describes the tile map's tile and component types to the platform's type system. The macros pair
 * each type with a string name, and each Describe adds the base and the stored fields to the Class
 * it is given.
 */
#include "world/tile/TileMapData.h"

#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvSpriteTile, "Morvane.QvSpriteTile");
ORVID_CLASS(QvTileMapData, "Morvane.QvTileMapData");
ORVID_CLASS(QvTileMapInfo, "Morvane.QvTileMapInfo");
// Values start at 1, so a zero matches neither enumerator.
ORVID_ENUM(QvTileMapObjectType, "Morvane.QvTileMapObjectType", SPRITE, PREFAB);
ORVID_CLASS(QvTileMapObject, "Morvane.QvTileMapObject");
ORVID_CLASS(QvTileMapTest, "Morvane.QvTileMapTest");
ORVID_CLASS(TDRoadLinePath, "Morvane.TDRoadLinePath");

void QvSpriteTile::Describe(Class<QvSpriteTile>& type) {
    // mObjectType is a plain int here, and its default 0 is no QvTileMapObjectType value.
    type.Base<TileBase>()
        .Field("mSprite", &QvSpriteTile::mSprite, Stored)
        .Field("mObjectType", &QvSpriteTile::mObjectType, Stored)
        .Field("mObjectKey", &QvSpriteTile::mObjectKey, Stored);
}

void QvTileMapData::Describe(Class<QvTileMapData>& type) {
    type.Base<Behaviour>()
        .Field("mSprits", &QvTileMapData::mSprits, Stored)
        .Field("mSpritArr", &QvTileMapData::mSpritArr, Stored);
}

void QvTileMapInfo::Describe(Class<QvTileMapInfo>& type) {
    // Name and member pointer are separate: renaming the member alone keeps the registered
    // "magrin". The counter starts at 1, above the default mObjectId of 0.
    type.Base<Behaviour>()
        .Field("mNextObjectId", &QvTileMapInfo::mNextObjectId, Stored)
        .Field("magrin", &QvTileMapInfo::magrin, Stored);
}

void QvTileMapObject::Describe(Class<QvTileMapObject>& type) {
    type.Base<Behaviour>()
        .Field("mObjectId", &QvTileMapObject::mObjectId, Stored)
        .Field("mObjectType", &QvTileMapObject::mObjectType, Stored)
        .Field("mObjectName", &QvTileMapObject::mObjectName, Stored);
}

void QvTileMapTest::Describe(Class<QvTileMapTest>& type) {
    type.Base<Behaviour>();
}

void TDRoadLinePath::Describe(Class<TDRoadLinePath>& type) {
    // Stores one handle, not a list of points.
    type.Base<Behaviour>().Field("mPoints", &TDRoadLinePath::mPoints, Stored);
}

}  // namespace Morvane
