// Carries a fog map along with a followed object over a world larger than the map. The map spans 2 by 2 chunks of
// half its size; when the object crosses a chunk boundary the map shifts by whole chunks, the four quarters of the old
// place are kept in memory and those of the new place read back, quarters never seen before starting at full fog.
// Chunk layers also stack along the plane's normal.
#pragma once

#include <span>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"
#include "second/Platform.h"
#include "second/fog/FogOfWarTypes.h"

namespace Quilm {

class FogOfWar;

struct FogOfWarChunk {
    static void Describe(Class<FogOfWarChunk>& type);

    Vector3i coordinate;
    // A quarter of the grid, row by row.
    Bytes fogData;
};

class FogOfWarChunkManager final : public Behaviour {
public:
    static void Describe(Class<FogOfWarChunkManager>& type);

    // The chunk at the map's lower-left quarter when the map is centred on that point (plane coordinates, height).
    Vector3i CalculateBestChunk(Vector3 pos) const;
    // Moves the map to the followed object's chunk, at full fog, and reads back what was kept of it.
    void ForceLoad();
    // Quarter (xc, yc), each 0 or 1, of a whole grid into the chunk where it lies now.
    void SaveChunk(std::span<const uint8_t> data, int xc, int yc);
    void SaveChunks();
    // Quarter (xc, yc) of a whole grid from its kept chunk; nothing when there is none.
    void LoadChunk(std::span<uint8_t> data, int xc, int yc) const;
    void LoadChunks();
    void Clear() { _chunks.clear(); }

    int valuesPerChunk() const { return _mapResolution * _mapResolution / 4; }
    Vector3 followPosition() const;
    int loadedChunkCount() const { return static_cast<int>(_chunks.size()); }
    const std::vector<FogOfWarChunk>& chunks() const { return _chunks; }
    Vector3i loadedChunk() const { return _loadedChunk; }

    Handle<Transform> followTransform;
    bool rememberFog = true;
    float verticalChunkSize = 10;
    float verticalChunkOffset = 0;

private:
    void Awake() override;
    void Start() override;
    void Update() override;

    FogOfWar& Fog() const;
    FogOfWarChunk& ChunkAt(Vector3i coordinate);

    std::vector<FogOfWarChunk> _chunks;
    Vector3i _loadedChunk;
    Handle<FogOfWar> _fogOfWar;
    int _mapResolution = 0;
};

}  // namespace Quilm
