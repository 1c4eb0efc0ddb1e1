/*
 * Runs one enabled system per frame and keeps the selection that keyboard events go to. The
 * frame's step asks for the current system and calls its Process, which updates the selected
 * object, then handles the pointers, then the navigation keys. Handlers run in each of these
 * stages and may change the selection or disable the system, so its state is read again between
 * them.
 */
#include "platform/ui/events/EventSystem.h"

#include "platform/base/ScopeExit.h"
#include "platform/base/Statics.h"
#include "platform/device/Input.h"
#include "platform/scene/Engine.h"
#include "platform/types/Class.h"
#include "platform/ui/events/Raycasting.h"

namespace Orvid::UI {
namespace {

// In the order of enabling. The front one is current, and when it is disabled the next takes over.
std::vector<Handle<EventSystem>>& Enabled() {
    return Global<std::vector<Handle<EventSystem>>>();
}

const FrameStep step(Phase::UIEvents, [] {
    if (EventSystem* system = EventSystem::Current()) system->Process();
});

struct Arrow {
    KeyCode key;
    MoveDirection direction;
    Vector2 vector;
};

// The order decides when several arrows go down in one frame: Navigate takes the first match, so
// Left wins over Up.
constexpr Arrow Arrows[] = {{KeyCode::Left, MoveDirection::Left, {-1, 0}},
                            {KeyCode::Right, MoveDirection::Right, {1, 0}},
                            {KeyCode::Up, MoveDirection::Up, {0, 1}},
                            {KeyCode::Down, MoveDirection::Down, {0, -1}}};

}  // namespace

ORVID_CLASS(EventSystem, "Orvid.UI.EventSystem");

void EventSystem::Describe(Class<EventSystem>& type) {
    type.Base<Behaviour>()
        .StaticProperty("current", &Current)
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold, Stored | Scripted)
        .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents, Stored | Scripted)
        .Property("selected", &EventSystem::Selected)
        .Method("SetSelected", &EventSystem::SetSelected)
        .Method("IsPointerOverObject", &EventSystem::IsPointerOverObject, Defaults(PointerEventData::LeftMouseId))
        .Method("RaycastAll", &EventSystem::RaycastAll);
}

EventSystem* EventSystem::Current() {
    return Enabled().empty() ? nullptr : Enabled().front().Get();
}

void EventSystem::OnEnable() {
    Enabled().emplace_back(this);
}

// Nobody is left pressed or hovered: this system will not see the release. When a handler does the disabling, that
// waits until its pointer's step is over, or the step's events would be sent twice.
void EventSystem::OnDisable() {
    // Leaving the list comes first, so the handlers that AbandonPointers runs no longer find this
    // system as the current one.
    std::erase(Enabled(), Handle<EventSystem>(this));
    if (!isProcessingPointers) AbandonPointers(false);
}

void EventSystem::SetSelected(SceneObject* object, EventData* eventData) {
    if (isSelecting || selected == object) return;
    isSelecting = true;
    const ScopeExit finish([this] { isSelecting = false; });
    const Ref<EventData> data = eventData ? eventData : New<EventData>();
    Send(selected.Get(), &DeselectHandler::OnDeselect, *data);
    // Changed between the two events: during OnDeselect Selected() still gives the old object,
    // during OnSelect the new one.
    selected = object;
    Send(selected.Get(), &SelectHandler::OnSelect, *data);
}

bool EventSystem::IsPointerOverObject(int pointerId) const {
    if (pointerId == PointerEventData::LeftMouseId && Input::TouchCount() > 0) pointerId = Input::GetTouch(0).fingerId;
    const auto found = pointers.find(pointerId);
    // A finger that was lifted may still have a state here, but its raycast has been emptied, so
    // the answer is false.
    return found != pointers.end() && found->second->pointerCurrentRaycast.sceneObject;
}

std::vector<RaycastResult> EventSystem::RaycastAll(const PointerEventData& eventData) const {
    return RaycastScreen(eventData.position);
}

void EventSystem::Process() {
    const Ref<EventData> update = New<EventData>();
    Send(selected.Get(), &UpdateSelectedHandler::OnUpdateSelected, *update);
    ProcessPointers();
    // A handler of OnUpdateSelected that marks the event as used, such as a text field taking the
    // keys, stops navigation for this frame. Pointers are handled either way.
    if (IsActiveAndEnabled() && sendNavigationEvents && !update->used) Navigate();
}

void EventSystem::Navigate() {
    for (const Arrow& arrow : Arrows) {
        if (!Input::GetKeyDown(arrow.key)) continue;
        const Ref<AxisEventData> move = New<AxisEventData>();
        move->moveDir = arrow.direction;
        move->moveVector = arrow.vector;
        // An arrow ends the step, so submit and cancel are not looked at in the same frame. Those
        // two do not exclude each other.
        return Send(selected.Get(), &MoveHandler::OnMove, *move);
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        Send(selected.Get(), &SubmitHandler::OnSubmit, *New<EventData>());
    }
    if (Input::GetKeyDown(KeyCode::Escape)) Send(selected.Get(), &CancelHandler::OnCancel, *New<EventData>());
}

}  // namespace Orvid::UI
