/*
 * Keeps a fixed-size fog map under a moving object by treating the map as four quarters and
 * storing each as its own byte array, keyed by chunk coordinate. Update compares the chunk that
 * suits the object with the loaded one; on a change it saves the quarters under the old
 * coordinates, then ForceLoad moves the map, rebuilds the grid and fills it from what was kept.
 * Both halves find their chunks through _loadedChunk, so saving has to run before it changes and
 * loading after.
 */
#include "second/fog/FogOfWarChunkManager.h"

#include <cmath>

#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "platform/base/Math.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"
#include "second/fog/FogOfWar.h"
#include "second/fog/FogOfWarConversion.h"

namespace Quilm {

namespace {

constexpr uint8_t FullFog = 255;
// The four quarters of the map, in the order they are saved and loaded.
constexpr std::pair<int, int> Quarters[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

}  // namespace

ORVID_CLASS(FogOfWarChunk, "Quilm.FogOfWarChunk");
ORVID_CLASS(FogOfWarChunkManager, "Quilm.FogOfWarChunkManager");

void FogOfWarChunk::Describe(Class<FogOfWarChunk>& type) {
    type.Constructor<>().Field("coordinate", &FogOfWarChunk::coordinate).Field("fogData", &FogOfWarChunk::fogData);
}

void FogOfWarChunkManager::Describe(Class<FogOfWarChunkManager>& type) {
    constexpr Use Both = Stored | Scripted;
    // The chunks property hands out a copy of the list: a lambda without a stated return type
    // drops the reference that chunks() returns.
    type.Base<Behaviour>()
        .Field("followTransform", &FogOfWarChunkManager::followTransform, Both)
        .Field("rememberFog", &FogOfWarChunkManager::rememberFog, Both)
        .Field("verticalChunkSize", &FogOfWarChunkManager::verticalChunkSize, Both)
        .Field("verticalChunkOffset", &FogOfWarChunkManager::verticalChunkOffset, Both)
        .Property("loadedChunkCount", &FogOfWarChunkManager::loadedChunkCount)
        .Property("chunks", [](const FogOfWarChunkManager& self) { return self.chunks(); })
        .Method("CalculateBestChunk", &FogOfWarChunkManager::CalculateBestChunk)
        .Method("ForceLoad", &FogOfWarChunkManager::ForceLoad)
        .Method("SaveChunks", &FogOfWarChunkManager::SaveChunks)
        .Method("LoadChunks", &FogOfWarChunkManager::LoadChunks)
        .Method("Clear", &FogOfWarChunkManager::Clear);
}

void FogOfWarChunkManager::Awake() {
    _fogOfWar = GetComponent<FogOfWar>();
    FogOfWar& fog = Fog();
    // One number serves below as both row length and row count, so a map that is not square cannot
    // be cut into quarters here.
    if (fog.mapResolution.x != fog.mapResolution.y) {
        Console::LogError("FogOfWarChunkManager requires FogOfWar Map Resolution to be square and a power of 2!");
        SetEnabled(false);
        return;
    }
    // Read once; every quarter offset is computed from it, so the fog map's resolution must stay
    // the same afterwards.
    _mapResolution = fog.mapResolution.x;
}

void FogOfWarChunkManager::Start() {
    ForceLoad();
}

void FogOfWarChunkManager::Update() {
    if (!followTransform) return;
    if (CalculateBestChunk(followPosition()) == _loadedChunk) return;
    // Must precede ForceLoad, which overwrites _loadedChunk and resets the grid; the other way
    // round, the old area would be lost.
    SaveChunks();
    ForceLoad();
    // Clearing after the load still lets the quarters shared by the old and new place survive the
    // shift; anything further back is forgotten.
    if (!rememberFog) Clear();
}

FogOfWar& FogOfWarChunkManager::Fog() const {
    FogOfWar* fog = _fogOfWar.Get();
    if (!fog) throw Error("the chunk manager has no fog component beside it");
    return *fog;
}

Vector3 FogOfWarChunkManager::followPosition() const {
    return FogOfWarConversion::WorldToFogPlane3(followTransform->Position(), Fog().plane);
}

// Rounding picks the chunk corner nearest to the point as the map's centre, and the -1 steps from
// there to the lower-left quarter. With a map size of 128, hs is 64: x = 70 gives 1.09, rounds to
// 1 and yields chunk 0, so the map spans 0 to 128.
Vector3i FogOfWarChunkManager::CalculateBestChunk(Vector3 pos) const {
    const float hs = Fog().mapSize / 2;
    const float height = pos.z - verticalChunkOffset;
    int z = FloorToInt(height / verticalChunkSize);
    // Below the offset the layers count from -2: layer -1 is never used.
    if (height < 0) --z;
    return {RoundHalfEvenToInt(pos.x / hs) - 1, RoundHalfEvenToInt(pos.y / hs) - 1, z};
}

void FogOfWarChunkManager::ForceLoad() {
    if (!followTransform) return;
    FogOfWar& fog = Fog();
    const Vector3i chunk = CalculateBestChunk(followPosition());
    const float hs = fog.mapSize / 2;
    // The offset is the map's centre, the corner where the four quarters meet, hence the +1: chunk
    // 0 with hs 64 puts it at 64. It is set before Reinitialize, which builds the grid from the
    // settings.
    fog.mapOffset = {static_cast<float>(chunk.x + 1) * hs, static_cast<float>(chunk.y + 1) * hs};
    _loadedChunk = chunk;
    fog.Reinitialize();
    LoadChunks();
}

// Finds the chunk or adds it, and replaces an array of the wrong length with zeros. The reference
// points into _chunks, so it holds only until another chunk is added.
FogOfWarChunk& FogOfWarChunkManager::ChunkAt(Vector3i coordinate) {
    const auto found = std::ranges::find(_chunks, coordinate, &FogOfWarChunk::coordinate);
    FogOfWarChunk& chunk = found != _chunks.end() ? *found : _chunks.emplace_back(FogOfWarChunk{coordinate, {}});
    const auto size = static_cast<size_t>(valuesPerChunk());
    if (!chunk.fogData || chunk.fogData->size() != size) chunk.fogData = NewArray(std::vector<uint8_t>(size));
    return chunk;
}

void FogOfWarChunkManager::SaveChunk(std::span<const uint8_t> data, int xc, int yc) {
    const int half = _mapResolution / 2;
    if (data.size() < static_cast<size_t>(_mapResolution) * static_cast<size_t>(_mapResolution)) {
        throw Error("a fog grid of {} cells cannot hold chunks of a map {} cells across", data.size(), _mapResolution);
    }
    auto& kept = *ChunkAt(_loadedChunk + Vector3i(xc, yc, 0)).fogData;
    for (int row = 0; row < half; ++row) {
        // Skips whole grid rows, then xc half-rows. At resolution 128, row 2 of quarter (1, 0)
        // starts at 128 * 2 + 64 = 320.
        const auto from = data.subspan(static_cast<size_t>(_mapResolution) * (half * yc + row) + half * xc, half);
        std::ranges::copy(from, kept.begin() + static_cast<ptrdiff_t>(row) * half);
    }
}

void FogOfWarChunkManager::SaveChunks() {
    // The last completed grid: LoadChunks keeps it current, so a second shift within one cycle saves the right area.
    const std::vector<uint8_t> grid = *Fog().fogValues();
    for (const auto& [xc, yc] : Quarters) SaveChunk(grid, xc, yc);
}

// Leaves the quarter of data as it was when the chunk is unknown or its array has another length,
// so the caller's prefill decides what unseen ground looks like.
void FogOfWarChunkManager::LoadChunk(std::span<uint8_t> data, int xc, int yc) const {
    const Vector3i coordinate = _loadedChunk + Vector3i(xc, yc, 0);
    const auto found = std::ranges::find(_chunks, coordinate, &FogOfWarChunk::coordinate);
    if (found == _chunks.end() || !found->fogData || found->fogData->size() != static_cast<size_t>(valuesPerChunk())) {
        return;
    }
    const int half = _mapResolution / 2;
    const auto& kept = *found->fogData;
    for (int row = 0; row < half; ++row) {
        const auto from = std::span(kept).subspan(static_cast<size_t>(row) * half, half);
        std::ranges::copy(from, data.begin() + static_cast<ptrdiff_t>(_mapResolution) * (half * yc + row) + half * xc);
    }
}

void FogOfWarChunkManager::LoadChunks() {
    const auto cells = static_cast<size_t>(CheckCount(int64_t{_mapResolution} * _mapResolution));
    const Bytes grid = NewArray(std::vector<uint8_t>(cells, FullFog));
    for (const auto& [xc, yc] : Quarters) LoadChunk(*grid, xc, yc);
    FogOfWar& fog = Fog();
    // Writes the live grid; the refresh that follows makes it the completed one too, which is what
    // queries and the next SaveChunks read.
    fog.SetFogValues(grid);
    fog.RefreshFogValues();
}

}  // namespace Quilm
