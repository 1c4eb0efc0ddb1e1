/*
 * Keeps a scrolling layer filled by shifting three copies of its content around the view. Start
 * reads the camera's measurements and builds the ring from the layer's children. Each LateUpdate
 * first corrects for a camera wrap, then places the layer, then checks the ring against the view;
 * the order matters because the check uses the layer's new position. Block extents are in the
 * layer's local units, whereas offsetX is in pixels and offsetPos in world units.
 */
#include "world/strip/MapStripLayer.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"
#include "world/camera/RepeatFold.h"
#include "world/strip/MapStripCamera.h"

namespace Morvane {
namespace {

// Beyond this many block widths a jump is taken as far as this; it keeps the counts exact.
constexpr double MostSteps = 1e12;

// None for a distance that is not a number, as when the camera has been put nowhere.
int64_t StepsToCover(float distance, float width) {
    // Rounds up so that the gap is fully covered: a distance of 30 with width 28.8 takes 2 steps.
    // The caller must pass a width above zero.
    const double steps = std::ceil(static_cast<double>(distance) / width);
    // NaN is caught before the cast, whose result would be undefined, and the clamp brings
    // infinity into range too.
    return std::isnan(steps) ? 0 : static_cast<int64_t>(std::clamp(steps, 1.0, MostSteps));
}

int RingIndex(int64_t index) {
    // The remainder keeps the sign of the index in C++: -1 gives -1, which becomes slot 2.
    const int64_t wrapped = index % MapStripLayer::RingSize;
    return static_cast<int>(wrapped < 0 ? wrapped + MapStripLayer::RingSize : wrapped);
}

void MoveLocalX(Transform& piece, float moveX) {
    piece.SetLocalPosition(piece.LocalPosition() + Vector3(moveX, 0, 0));
}

}  // namespace

ORVID_CLASS(LayerBlockData, "Morvane.LayerBlockData");
ORVID_CLASS(MapStripLayer, "Morvane.MapStripLayer");
ORVID_CLASS(MapUnlimitedLayer, "Morvane.MapUnlimitedLayer");
ORVID_CLASS(MapDynamicLayer, "Morvane.MapDynamicLayer");

void LayerBlockData::Describe(Class<LayerBlockData>& type) {
    using Self = LayerBlockData;
    type.Constructor<>()
        .Field("m_IsOrigin", &Self::m_IsOrigin, Stored)
        .Field("m_MinX", &Self::m_MinX, Stored)
        .Field("m_MaxX", &Self::m_MaxX, Stored)
        .Field("m_BlockList", &Self::m_BlockList, Stored);
}

void LayerBlockData::AddBlock(Transform* trans) {
    m_BlockList.emplace_back(trans);
}

void LayerBlockData::CloneFrom(const LayerBlockData& from, float offset) {
    m_BlockList.clear();
    m_MinX = from.m_MinX + offset;
    m_MaxX = from.m_MaxX + offset;
    // Walks a copy of the list, so that a change to the source while objects are being
    // instantiated cannot invalidate the loop.
    for (const Handle<Transform>& piece : std::vector(from.m_BlockList)) {
        if (!piece) continue;
        // The copy goes under the same parent as its source, which lets the local placement below
        // be taken over directly, shifted only in x.
        const Ref<SceneObject> copy = Object::Instantiate(piece->Owner(), piece->Parent());
        Transform& placed = copy->GetTransform();
        placed.SetLocalScale(piece->LocalScale());
        placed.SetLocalRotation(piece->LocalRotation());
        placed.SetLocalPosition(piece->LocalPosition() + Vector3(offset, 0, 0));
        m_BlockList.emplace_back(&placed);
    }
}

// The extent and the pieces must shift together, since CheckBound judges coverage by the extent
// alone.
void LayerBlockData::MoveBlock(float moveX) {
    m_MinX += moveX;
    m_MaxX += moveX;
    for (const Handle<Transform>& piece : m_BlockList) {
        if (piece) MoveLocalX(*piece, moveX);
    }
}

void MapStripLayer::Describe(Class<MapStripLayer>& type) {
    using Self = MapStripLayer;
    type.Base<Behaviour>()
        .Field("layerWidth", &Self::layerWidth, Stored)
        .Field("layerHeight", &Self::layerHeight, Stored)
        .Field("blockWidth", &Self::blockWidth, Stored)
        .Field("blockHeight", &Self::blockHeight, Stored)
        .Field("unlimitedCamera", &Self::unlimitedCamera, Stored)
        .Field("mBlockDataList", &Self::mBlockDataList, Stored)
        .Field("ratio", &Self::ratio, Stored)
        .Field("pixelPerUnits", &Self::pixelPerUnits, Stored)
        .Field("offsetPos", &Self::offsetPos, Stored)
        .Field("offsetX", &Self::offsetX, Stored)
        .Field("cameraResetTime", &Self::cameraResetTime, Stored)
        .Field("cameraSize", &Self::cameraSize, Stored)
        .Field("mBlockIndex", &Self::mBlockIndex, Stored)
        .Field("mBlockWidthUnits", &Self::mBlockWidthUnits, Stored);
}

void MapUnlimitedLayer::Describe(Class<MapUnlimitedLayer>& type) {
    type.Base<MapStripLayer>();
}

void MapDynamicLayer::Describe(Class<MapDynamicLayer>& type) {
    type.Base<MapStripLayer>();
}

void MapStripLayer::Start() {
    unlimitedCamera = GetComponent<MapUnlimitedCamera>(Among::Parents);
    Reset();
}

void MapStripLayer::Reset() {
    if (unlimitedCamera) {
        // The camera measures the view on its first frame, which must come before this one.
        unlimitedCamera->EnsureStarted();
        pixelPerUnits = unlimitedCamera->pixelPerUnit;
        cameraResetTime = unlimitedCamera->resetTime;
        cameraSize = unlimitedCamera->resolution;
        const int map = unlimitedCamera->mapWidth, design = unlimitedCamera->designWidth;
        // A layer at least as wide as the map gets ratio 0: LateUpdate then leaves it in place and
        // only its blocks move.
        ratio = layerWidth < map ? FollowShare(map, layerWidth, design) : 0;
    }
    // Must be set before BuildRing, which spaces the copies by it; 2880 pixels at 0.01 make 28.8
    // units.
    mBlockWidthUnits = pixelPerUnits * static_cast<float>(blockWidth);
    mBlockIndex = 0;
    BuildRing();
}

void MapStripLayer::BuildRing() {
    const Ref<LayerBlockData> origin = New<LayerBlockData>();
    origin->m_IsOrigin = true;
    std::optional<float> least;
    // The children are gathered before any cloning, because the clones become children of this
    // layer as well.
    for (SceneObject* child : Owner().Children()) {
        Transform& piece = child->GetTransform();
        const SpriteRenderer* sprite = child->GetComponent<SpriteRenderer>();
        const float halfWidth = sprite && sprite->sprite ? sprite->sprite->LocalRect().width * 0.5f : 0;
        // Tracks the leftmost sprite edge. A child without a sprite counts as a point at its own
        // position.
        least = std::min(least.value_or(Infinity), piece.LocalPosition().x - halfWidth);
        origin->AddBlock(&piece);
    }
    origin->m_MinX = least.value_or(0);
    // The right edge follows from the block width, not from the content, so neighbouring extents
    // meet exactly. With a left edge at -14.4 and width 28.8, the three copies span -43.2 to 43.2.
    origin->m_MaxX = origin->m_MinX + mBlockWidthUnits;
    const Ref<LayerBlockData> left = New<LayerBlockData>(), right = New<LayerBlockData>();
    left->CloneFrom(*origin, -mBlockWidthUnits);
    right->CloneFrom(*origin, mBlockWidthUnits);
    mBlockDataList = {left, origin, right};
}

// Drops the accumulated wrap correction; the layer itself moves only at the next LateUpdate.
void MapStripLayer::ResetMove() {
    offsetX = 0;
    cameraResetTime = 0;
    offsetPos.x = 0;
}

void MapStripLayer::LateUpdate() {
    if (!unlimitedCamera || !unlimitedCamera->cameraTrans) return;
    if (ratio != 0) {
        CorrectForWraps();
        GetTransform().SetPosition(unlimitedCamera->cameraTrans->Position() * ratio - offsetPos);
    }
    CheckBound();
}

void MapStripLayer::CorrectForWraps() {
    if (unlimitedCamera->resetTime == cameraResetTime) return;
    // A wrap takes the camera back by one map width but the layer by only ratio times that. The
    // difference goes into the offset so that the view meets the same content: ratio 0.5 on a 3840
    // pixel map adds 1920 pixels before folding. A changed count is treated as a single wrap,
    // matching the camera's limit of one per frame.
    offsetX = FoldDownToRepeat(offsetX + (1 - ratio) * static_cast<float>(unlimitedCamera->mapWidth),
                               static_cast<float>(layerWidth));
    cameraResetTime = unlimitedCamera->resetTime;
    offsetPos.x = offsetX * pixelPerUnits;
}

void MapStripLayer::CheckBound() {
    if (!unlimitedCamera || !unlimitedCamera->cameraTrans || mBlockDataList.size() != RingSize) return;
    const float width = mBlockWidthUnits;
    // Written as a negation so that NaN is turned away along with zero and negative widths.
    if (!(width > 0)) return;
    const float layer = GetTransform().Position().x, camera = unlimitedCamera->cameraTrans->Position().x;
    const float half = cameraSize.x * 0.5f;
    const LayerBlockData& first = *mBlockDataList[RingIndex(mBlockIndex)];
    const LayerBlockData& last = *mBlockDataList[RingIndex(int64_t{mBlockIndex} + RingSize - 1)];
    // Subtracting the layer's position puts the view edges into the same units as the block
    // extents.
    const float viewMin = camera - half - layer;
    if (viewMin < first.m_MinX) return Recycle(StepsToCover(first.m_MinX - viewMin, width), -1);
    const float viewMax = camera + half - layer;
    if (viewMax <= last.m_MaxX) return;
    // A NaN view edge fails both tests above and arrives here, where StepsToCover gives 0 and
    // nothing moves.
    Recycle(StepsToCover(viewMax - last.m_MaxX, width), 1);
}

// Shifts the ring by the given number of block widths with few moves, however long the jump. Seven
// steps of 28.8 to the right are two full rings, moving all three blocks by 172.8, plus one step
// that moves the leftmost block by another 86.4.
void MapStripLayer::Recycle(int64_t steps, int direction) {
    const int64_t rings = steps / RingSize, rest = steps % RingSize;
    const float ring = static_cast<float>(RingSize) * mBlockWidthUnits * static_cast<float>(direction);
    if (rings > 0) {
        for (const Ref<LayerBlockData>& block : mBlockDataList) block->MoveBlock(static_cast<float>(rings) * ring);
    }
    for (int64_t moved = 0; moved < rest; ++moved) {
        // Going right takes blocks from the left end onward; going left takes them from the right
        // end backward, so index 0 starts at -1, which is slot 2.
        const int64_t position = direction > 0 ? mBlockIndex + moved : mBlockIndex - 1 - moved;
        mBlockDataList[RingIndex(position)]->MoveBlock(ring);
    }
    // Whole rings keep the order of the blocks, so only the rest changes which one is leftmost.
    mBlockIndex = RingIndex(int64_t{mBlockIndex} + direction * rest);
}

}  // namespace Morvane
