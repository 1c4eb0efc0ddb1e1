// A layer of the endless strip. It follows the strip camera by a share of its movement, moves itself back at each
// of the camera's wraps, and keeps the view covered by a ring of three copies of its content (a left clone, its own
// children, a right clone) that it moves by whole block widths as the view passes them. Nothing is created while
// it scrolls. Two components share this body; both follow a `MapUnlimitedCamera` above them.
#pragma once

#include "core/Platform.h"
#include "platform/base/Vector.h"
#include "platform/scene/Behaviour.h"
#include "platform/types/Entity.h"

namespace Morvane {

class MapUnlimitedCamera;

// One copy of a layer's content: its pieces and its horizontal extent in the layer's local units.
class LayerBlockData final : public Entity {
public:
    static void Describe(Class<LayerBlockData>& type);

    void AddBlock(Transform* trans);
    // Copies the pieces of `from` beside them, `offset` farther along x.
    void CloneFrom(const LayerBlockData& from, float offset);
    void MoveBlock(float moveX);
    bool CheckInView(float minX, float maxX) const { return !(m_MaxX < minX || maxX < m_MinX); }
    // The pieces stay in the scene.
    void Clear() { m_BlockList.clear(); }

    bool m_IsOrigin = false;
    float m_MinX = 0, m_MaxX = 0;
    std::vector<Handle<Transform>> m_BlockList;
};

class MapStripLayer : public Behaviour {
public:
    static constexpr int RingSize = 3;

    static void Describe(Class<MapStripLayer>& type);

    // Works out the share to follow and builds the ring.
    void Reset();
    // Moves the blocks that the view has left behind to the side it is heading for.
    void CheckBound();
    void ResetMove();

    int layerWidth = 2880, layerHeight = 1136;
    int blockWidth = 2880, blockHeight = 1136;
    Handle<MapUnlimitedCamera> unlimitedCamera;
    // Left to right from mBlockIndex; built afresh on the first frame, whatever a scene gave.
    std::vector<Ref<LayerBlockData>> mBlockDataList;
    float ratio = 0;
    float pixelPerUnits = 0.01f;
    Vector3 offsetPos;
    float offsetX = 0;  // Pixels.
    int cameraResetTime = 0;
    Vector2 cameraSize{640, 1136};
    int mBlockIndex = 0;
    float mBlockWidthUnits = 0;

protected:
    void Start() override;
    // After every per-frame step, so that it sees where the camera went this frame.
    void LateUpdate() override;

private:
    void BuildRing();
    void CorrectForWraps();
    void Recycle(int64_t steps, int direction);
};

class MapUnlimitedLayer final : public MapStripLayer {
public:
    static void Describe(Class<MapUnlimitedLayer>& type);
};

class MapDynamicLayer final : public MapStripLayer {
public:
    static void Describe(Class<MapDynamicLayer>& type);
};

}  // namespace Morvane
