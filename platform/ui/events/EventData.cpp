/*
 * Describes the event objects to scripts, under the names by which scripts reach their fields, and
 * picks the camera that belongs to a pointer's press or to its present place.
 */
#include "platform/ui/events/EventData.h"

#include "platform/render/Camera.h"
#include "platform/types/Class.h"
#include "platform/ui/events/EventSystem.h"

namespace Orvid::UI {

ORVID_CLASS(EventData, "Orvid.UI.EventData");
ORVID_CLASS(AxisEventData, "Orvid.UI.AxisEventData");
ORVID_CLASS(RaycastResult, "Orvid.UI.RaycastResult");
ORVID_CLASS(PointerEventData, "Orvid.UI.PointerEventData");
ORVID_ENUM(MoveDirection, "Orvid.UI.MoveDirection", Left, Up, Right, Down, None);
ORVID_ENUM(PointerButton, "Orvid.UI.PointerButton", Left, Right, Middle);

void EventData::Describe(Class<EventData>& type) {
    // Scripts can read `used` but set it only by calling Use, which has no way back to false.
    type.Constructor<>().Field("used", &EventData::used, Scripted | ReadOnly).Method("Use", &EventData::Use);
}

void AxisEventData::Describe(Class<AxisEventData>& type) {
    type.Base<EventData>()
        .Constructor<>()
        .Field("moveDir", &AxisEventData::moveDir)
        .Field("moveVector", &AxisEventData::moveVector);
}

void RaycastResult::Describe(Class<RaycastResult>& type) {
    type.Field("sceneObject", &RaycastResult::sceneObject)
        .Field("camera", &RaycastResult::camera)
        .Field("worldPosition", &RaycastResult::worldPosition)
        .Field("distance", &RaycastResult::distance);
}

void PointerEventData::Describe(Class<PointerEventData>& type) {
    using Self = PointerEventData;
    // The cameras are properties without a setter, since they are derived from the two raycasts;
    // `hovered` has no entry here.
    type.Base<EventData>()
        .Factory([](EventSystem*) { return New<Self>(); })
        .Field("pointerId", &Self::pointerId)
        .Field("button", &Self::button)
        .Field("position", &Self::position)
        .Field("delta", &Self::delta)
        .Field("pressPosition", &Self::pressPosition)
        .Field("scrollDelta", &Self::scrollDelta)
        .Field("pointerCurrentRaycast", &Self::pointerCurrentRaycast)
        .Field("pointerPressRaycast", &Self::pointerPressRaycast)
        .Field("pointerEnter", &Self::pointerEnter)
        .Field("pointerPress", &Self::pointerPress)
        .Field("rawPointerPress", &Self::rawPointerPress)
        .Field("lastPress", &Self::lastPress, Scripted | ReadOnly)
        .Field("pointerDrag", &Self::pointerDrag)
        .Field("eligibleForClick", &Self::eligibleForClick)
        .Field("useDragThreshold", &Self::useDragThreshold)
        .Field("dragging", &Self::dragging)
        .Field("clickCount", &Self::clickCount)
        .Field("clickTime", &Self::clickTime)
        .Property("pressEventCamera", &Self::PressCamera)
        .Property("enterEventCamera", &Self::EnterCamera);
}

// For work on a drag, as in Slider: positions are converted with the camera of the object that was
// pressed, even when the pointer is now over something seen by another. Null for the overlay.
Camera* PointerEventData::PressCamera() const {
    return pointerPressRaycast.camera.Get();
}

// Comes from the current raycast, so it can differ from PressCamera during a drag.
Camera* PointerEventData::EnterCamera() const {
    return pointerCurrentRaycast.camera.Get();
}

}  // namespace Orvid::UI
