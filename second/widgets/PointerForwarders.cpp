/*
 * Passes UI pointer events on to Lua, in two cases after turning the screen position into a point
 * on a plane seen by the root canvas's camera. The minimap handler reports points in its map's own
 * space, the input handler world points on the root canvas. The trigger handler sends no position
 * and hooks its two callbacks into an EventTrigger when it starts.
 */
#include "second/widgets/PointerForwarders.h"

#include "platform/types/Class.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectUtility.h"

namespace Zelkin {

namespace {

// The point under a screen position on a rectangle's plane, seen through the root canvas above `object`.
std::optional<Vector3> PointOnPlane(const SceneObject& object, const Transform& plane, Vector2 screenPoint) {
    // Without a canvas above the object there is no camera to look through, so the empty result
    // makes the caller drop the event.
    UI::Canvas* canvas = UI::Canvas::Above(&object);
    if (!canvas) return std::nullopt;
    return UI::RectUtility::ScreenToWorld(plane, screenPoint, canvas->RootCanvas().GetCamera());
}

}  // namespace

ORVID_CLASS(MinimapInput, "Zelkin.MinimapInput");

void MinimapInput::Describe(Class<MinimapInput>& type) {
    type.Base<Behaviour>()
        .Field("pressPosition", &MinimapInput::pressPosition)
        .Field("map", &MinimapInput::map, Stored | Scripted)
        .Field("onPointerEvent", &MinimapInput::onPointerEvent)
        .Method("OnPointerDown", &MinimapInput::OnPointerDown)
        .Method("OnDrag", &MinimapInput::OnDrag)
        .Method("OnPointerUp", &MinimapInput::OnPointerUp);
}

void MinimapInput::OnPointerDown(UI::PointerEventData& eventData) {
    pressPosition = eventData.pressPosition;
    Report(eventData, Down);
}

void MinimapInput::OnDrag(UI::PointerEventData& eventData) {
    // The tracked point starts at the press and gathers each delta: a press at (100, 50) with
    // deltas (5, 0) and (5, 2) ends at (110, 52). It is written into the event because Report
    // reads pressPosition, not the current position.
    pressPosition += eventData.delta;
    eventData.pressPosition = pressPosition;
    Report(eventData, Drag);
}

void MinimapInput::OnPointerUp(UI::PointerEventData& eventData) {
    Report(eventData, Up);
}

// Drops the event silently when there is no map, no canvas or no point on the map's plane.
void MinimapInput::Report(const UI::PointerEventData& eventData, EventType type) {
    if (!map) return;
    const std::optional<Vector3> world = PointOnPlane(Owner(), *map, eventData.pressPosition);
    if (!world) return;
    // In the map's local space the result does not depend on where the map stands or how it is
    // scaled on screen.
    const Vector3 local = map->InverseTransformPoint(*world);
    if (const Varnu::LuaFunction function = onPointerEvent) function.Call(local, static_cast<int>(type));
}

void MinimapInput::OnDestroy() {
    onPointerEvent.Dispose();
}

}  // namespace Zelkin

using namespace Orvid;

ORVID_CLASS(InputHandler, "InputHandler");
ORVID_CLASS(EventTriggerHandler, "EventTriggerHandler");

void InputHandler::Describe(Class<InputHandler>& type) {
    type.Base<Behaviour>()
        .Field("onPointerEvent", &InputHandler::onPointerEvent)
        .Method("OnPointerDown", &InputHandler::OnPointerDown)
        .Method("OnDrag", &InputHandler::OnDrag)
        .Method("OnPointerUp", &InputHandler::OnPointerUp)
        .Method("OnPointerClick", &InputHandler::OnPointerClick);
}

// Unlike the minimap's report, this one reads the current pointer position and gives Lua the event
// type first, then the world point and the movement since the last event. Scripts depend on this
// argument order.
void InputHandler::Report(const UI::PointerEventData& eventData, EventType type) {
    UI::Canvas* canvas = UI::Canvas::Above(&Owner());
    if (!canvas) return;
    UI::Canvas& root = canvas->RootCanvas();
    const std::optional<Vector3> point =
        UI::RectUtility::ScreenToWorld(root.GetTransform(), eventData.position, root.GetCamera());
    if (!point) return;
    if (const Varnu::LuaFunction function = onPointerEvent) {
        function.Call(static_cast<int>(type), *point, eventData.delta);
    }
}

void InputHandler::OnDestroy() {
    onPointerEvent.Dispose();
}

void EventTriggerHandler::Describe(Class<EventTriggerHandler>& type) {
    type.Base<Behaviour>()
        .Field("mEt", &EventTriggerHandler::mEt)
        .Field("mBeganFunc", &EventTriggerHandler::mBeganFunc)
        .Field("mClickFunc", &EventTriggerHandler::mClickFunc)
        .Method("SetLuaTouchFunc", &EventTriggerHandler::SetLuaTouchFunc);
}

void EventTriggerHandler::SetLuaTouchFunc(Varnu::LuaFunction began, Varnu::LuaFunction click) {
    mBeganFunc = std::move(began);
    mClickFunc = std::move(click);
}

// Registers both entries whether or not a Lua function is set yet, so SetLuaTouchFunc works before
// or after this runs.
void EventTriggerHandler::Start() {
    mEt = Owner().GetOrAddComponent<UI::EventTrigger>();
    AddEntry(UI::EventTriggerType::PointerDown, &EventTriggerHandler::mBeganFunc);
    AddEntry(UI::EventTriggerType::PointerClick, &EventTriggerHandler::mClickFunc);
}

// Takes a pointer to the member instead of the function itself, so the callback looks the function
// up at each event: a replaced one takes effect at once, and an empty one is skipped.
void EventTriggerHandler::AddEntry(UI::EventTriggerType eventID, Varnu::LuaFunction EventTriggerHandler::*function) {
    const auto entry = New<UI::EventTrigger::Entry>();
    entry->eventID = eventID;
    entry->callback.Add(*this, [this, function](UI::EventData&) {
        if (const Varnu::LuaFunction call = this->*function) call.Call();
    });
    mEt->triggers.push_back(entry);
}
