/*
 * Maps each cell to its tile and the sprite that the tile last gave. SetTile stores the tile and
 * calls its RefreshTile, which for a Tile leads back to the map's RefreshTile, where GetTileData
 * is asked and the answer kept. Drawing reads only the kept sprites, so a tile asset's new sprite
 * shows after a refresh.
 */
#include "platform/render/Tilemap.h"

#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

namespace Orvid {

ORVID_CLASS(TileBase, "Orvid.Tilemaps.TileBase");
ORVID_CLASS(Tile, "Orvid.Tilemaps.Tile");
ORVID_CLASS(Tilemap, "Orvid.Tilemaps.Tilemap");
ORVID_CLASS_WITH(Cell, "Orvid.Tilemaps.Cell", [](Class<Cell>& type) {
    type.Factory([](int x, int y) {
            return Cell{x, y};
        })
        .Field("x", &Cell::x, Stored | Scripted)
        .Field("y", &Cell::y, Stored | Scripted);
});
ORVID_CLASS_WITH(Tilemap::Placed, "Orvid.Tilemaps.Tilemap.Placed", [](Class<Tilemap::Placed>& type) {
    type.Field("position", &Tilemap::Placed::position, Stored).Field("tile", &Tilemap::Placed::tile, Stored);
});

void TileBase::Describe(Class<TileBase>& type) {
    type.Base<Asset>();
}

void Tile::Describe(Class<Tile>& type) {
    type.Base<TileBase>().Constructor<>().Field("sprite", &Tile::sprite, Stored | Scripted);
}

void Tile::RefreshTile(Cell position, Tilemap& tilemap) {
    tilemap.RefreshTile(position);
}

void Tilemap::Describe(Class<Tilemap>& type) {
    type.Base<Renderer>()
        .Field("cellSize", &Tilemap::cellSize, Stored | Scripted)
        .Property("tiles", &Tilemap::Tiles, &Tilemap::SetTiles, Stored)
        .Method("GetTile", &Tilemap::GetTile)
        .Method("SetTile", &Tilemap::SetTile)
        .Method("RefreshTile", &Tilemap::RefreshTile)
        .Method("GetSprite", &Tilemap::GetSprite);
}

TileBase* Tilemap::GetTile(Cell position) const {
    const auto found = cells.find(position);
    return found == cells.end() ? nullptr : found->second.tile.Get();
}

void Tilemap::SetTile(Cell position, TileBase* tile) {
    if (!tile) {
        cells.erase(position);
        return;
    }
    // Stored before the refresh, because RefreshTile finds the tile through its cell. This also
    // forgets the previous tile's sprite.
    cells[position] = {tile};
    tile->RefreshTile(position, *this);
}

void Tilemap::RefreshTile(Cell position) {
    // Held in a Ref of its own, since GetTileData receives the map and may change this very cell.
    const Ref<TileBase> tile = GetTile(position);
    if (!tile) return;
    // Starts without a sprite, so a tile that sets none leaves its cell undrawn.
    TileData data;
    tile->GetTileData(position, *this, data);
    cells[position] = {tile, data.sprite};
}

Sprite* Tilemap::GetSprite(Cell position) const {
    const auto found = cells.find(position);
    return found == cells.end() ? nullptr : found->second.sprite.Get();
}

void Tilemap::DrawWith(Painter& painter, Material* material) {
    for (const auto& [position, content] : cells) {
        const Sprite* sprite = content.sprite.Get();
        if (!sprite || !sprite->GetTexture()) continue;
        Rectangle area = sprite->LocalRect();
        // The sprite's rectangle is relative to its pivot, so this moves the pivot to the cell's
        // centre: with cells of size 1, cell (2, -1) puts it at (2.5, -0.5).
        area.x += (static_cast<float>(position.x) + 0.5f) * cellSize.x;
        area.y += (static_cast<float>(position.y) + 0.5f) * cellSize.y;
        painter.DrawQuad(area, sprite->Uv(), Color32(Color::White()), GetTransform().LocalToWorld(),
                         {material, sprite->GetTexture()});
    }
}

std::vector<Tilemap::Placed> Tilemap::Tiles() const {
    std::vector<Placed> tiles;
    for (const auto& [position, content] : cells) tiles.push_back({position, content.tile});
    return tiles;
}

void Tilemap::SetTiles(const std::vector<Placed>& tiles) {
    cells.clear();
    // Sprites are not stored but asked for again here. Of two entries for one cell the later wins,
    // and a null tile empties it.
    for (const Placed& placed : tiles) SetTile(placed.position, placed.tile.Get());
}

}  // namespace Orvid
