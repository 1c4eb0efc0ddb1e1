/*
 * Holds a sort mode and axis and copies them to the camera on the same object. A setter called
 * before Start only stores its values; Start then applies whatever is stored, and later calls take
 * effect at once.
 */
#include "world/tile/QvTileMapCustomAxis.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvTileMapCustomAxis, "Morvane.QvTileMapCustomAxis");

void QvTileMapCustomAxis::Describe(Class<QvTileMapCustomAxis>& type) {
    type.Base<Behaviour>()
        .Field("mSortMode", &QvTileMapCustomAxis::mSortMode, Stored | Scripted)
        .Field("mSortAxis", &QvTileMapCustomAxis::mSortAxis, Stored | Scripted)
        .Field("bInitialized", &QvTileMapCustomAxis::bInitialized, Stored | Scripted)
        .Field("mCamera", &QvTileMapCustomAxis::mCamera, Stored | Scripted)
        .Method("SetCustomAxis", &QvTileMapCustomAxis::SetCustomAxis)
        .Method("SetDefaultAxis", &QvTileMapCustomAxis::SetDefaultAxis);
}

void QvTileMapCustomAxis::Start() {
    mCamera = GetComponent<Camera>();
    // Raised after the camera lookup, because SetAxis takes this flag as its cue to call Apply.
    bInitialized = true;
    Apply();
}

void QvTileMapCustomAxis::SetAxis(TransparencySortMode mode, Vector3 axis) {
    mSortMode = mode;
    mSortAxis = axis;
    if (bInitialized) Apply();
}

// Direct writes to mSortMode or mSortAxis reach the camera only when this runs next.
void QvTileMapCustomAxis::Apply() const {
    mCamera->transparencySortMode = mSortMode;
    mCamera->transparencySortAxis = mSortAxis;
}

}  // namespace Morvane
