// A grid of tiles in its transform's x-y plane, and the tile assets that say what a cell shows.
#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace Orvid {

class Tilemap;

struct Cell {
    int x = 0, y = 0;
};

struct TileData {
    Ref<Sprite> sprite;
};

class TileBase : public Asset {
public:
    static void Describe(Class<TileBase>& type);

    // The tile was put into that cell. It refreshes the cells whose look depends on that.
    virtual void RefreshTile(Cell position, Tilemap& tilemap) = 0;
    virtual void GetTileData(Cell position, Tilemap& tilemap, TileData& tileData) = 0;
};

// Shows one sprite.
class Tile final : public TileBase {
public:
    static void Describe(Class<Tile>& type);

    void RefreshTile(Cell position, Tilemap& tilemap) override;
    void GetTileData(Cell, Tilemap&, TileData& tileData) override { tileData.sprite = sprite; }

    Ref<Sprite> sprite;
};

class Tilemap final : public Renderer {
public:
    // The form in which a scene stores a tile.
    struct Placed {
        Cell position;
        Ref<TileBase> tile;
    };

    static void Describe(Class<Tilemap>& type);

    TileBase* GetTile(Cell position) const;
    // Null empties the cell.
    void SetTile(Cell position, TileBase* tile);
    // Asks the cell's tile again what it shows.
    void RefreshTile(Cell position);
    // What the cell shows, with its pivot at the cell's centre.
    Sprite* GetSprite(Cell position) const;

    Vector2 cellSize = Vector2::One();

private:
    struct Content {
        Ref<TileBase> tile;
        Ref<Sprite> sprite;
    };
    // Upper rows come first, so that a tall tile covers those behind it.
    struct DrawOrder {
        bool operator()(Cell a, Cell b) const { return a.y != b.y ? a.y > b.y : a.x < b.x; }
    };

    void DrawWith(Painter& painter, Material* material) override;
    std::vector<Placed> Tiles() const;
    void SetTiles(const std::vector<Placed>& tiles);

    std::map<Cell, Content, DrawOrder> cells;
};

}  // namespace Orvid
