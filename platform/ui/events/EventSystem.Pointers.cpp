// From fingers and mouse buttons to hovering, presses, clicks and drags.
#include "platform/ui/events/EventSystem.h"
#include "platform/base/ScopeExit.h"
#include "platform/device/Input.h"
#include "platform/scene/Application.h"
#include "platform/scene/Time.h"
#include "platform/ui/events/Raycasting.h"

namespace Orvid::UI {
namespace {

constexpr float MultiClickSeconds = 0.3f;

RaycastResult ForemostAt(Vector2 position) {
    const std::vector<RaycastResult> hits = RaycastScreen(position);
    return hits.empty() ? RaycastResult() : hits.front();
}

SceneObject* Under(const PointerEventData& pointer) {
    return pointer.pointerCurrentRaycast.sceneObject.Get();
}

}  // namespace

// One state per id lives on between frames, so the press, the drag and the click count carry over.
// A new one gets its position first, which makes its first delta zero.
PointerEventData& EventSystem::PointerAt(int pointerId, Vector2 position, const RaycastResult& under) {
    Ref<PointerEventData>& pointer = pointers[pointerId];
    if (!pointer) {
        pointer = New<PointerEventData>();
        pointer->pointerId = pointerId;
        pointer->position = position;
    }
    pointer->used = false;
    pointer->delta = position - std::exchange(pointer->position, position);
    pointer->pointerCurrentRaycast = under;
    return *pointer;
}

// A lifted finger's state stays, for counting quick taps, but it is over nothing any more.
void EventSystem::ForgetLiftedFingers() {
    const auto now = static_cast<float>(Time::UnscaledTime());
    std::erase_if(pointers, [&](const auto& entry) {
        if (entry.first < 0 || std::ranges::count(Input::Touches(), entry.first, &Touch::fingerId) > 0) return false;
        entry.second->pointerCurrentRaycast = {};
        // A finger that pressed at 10.0 and is gone by 10.2 keeps its state; by 10.4 it is
        // dropped, and the id starts afresh.
        return !(now - entry.second->clickTime < MultiClickSeconds);
    });
}

void EventSystem::AbandonPointers(bool mouseOnly) {
    // Release and Hover run handlers, which may disable the system and so lead back here. The loop
    // walks a copy, whose references keep the states alive, and erases before sending, so that no
    // pointer is ended twice.
    for (const auto& [id, pointer] : std::map(pointers)) {
        if ((mouseOnly && id >= 0) || pointers.erase(id) == 0) continue;
        Release(*pointer, true);
        Hover(*pointer, nullptr);
    }
}

void EventSystem::ProcessPointers() {
    isProcessingPointers = true;
    // Cleared last, after the abandoning below, so OnDisable leaves the pointers to this method
    // for as long as it runs.
    const ScopeExit finish([this] { isProcessingPointers = false; });
    ForgetLiftedFingers();
    if (!IsMouseInUse()) {
        AbandonPointers(true);
    } else if (IsActiveAndEnabled()) {
        ProcessMouse();
    }
    for (const Touch& touch : Input::Touches()) {
        if (IsActiveAndEnabled()) ProcessTouch(touch);
    }
    if (!IsActiveAndEnabled()) AbandonPointers(false);
}

// A finger moves the mouse too. Taking that for a mouse would leave whatever was tapped last hovered.
bool EventSystem::IsMouseInUse() {
    if (Input::TouchCount() > 0) {
        mouseLeftAt = Input::MousePosition();
        return false;
    }
    // With no position noted the comparison is true, so the mouse counts as in use until a finger
    // comes. Left by a finger at (200, 300), it stays out of use until it moves, scrolls or
    // presses a button.
    bool isActing = mouseLeftAt != Input::MousePosition() || Input::MouseScrollDelta() != Vector2();
    for (int button = 0; button < MouseButton::Count; ++button) isActing |= Input::GetMouseButtonDown(button);
    if (isActing) mouseLeftAt.reset();
    return isActing;
}

void EventSystem::ProcessTouch(const Touch& touch) {
    const Ref<PointerEventData> pointer = PointerAt(touch.fingerId, touch.position, ForemostAt(touch.position));
    // Hovering comes before the press, so an object is entered before it is pressed. A lifted
    // finger leaves last, after its release.
    if (!touch.IsOver()) Hover(*pointer, Under(*pointer));
    if (touch.phase == TouchPhase::Began) return Press(*pointer);
    if (!touch.IsOver()) return Drag(*pointer);
    Release(*pointer, touch.phase == TouchPhase::Canceled);
    Hover(*pointer, nullptr);
}

void EventSystem::ProcessMouse() {
    // One raycast serves every button, but each has its own state and so its own press and drag.
    // The left one alone hovers and scrolls, or objects would be entered once per button.
    const RaycastResult under = ForemostAt(Input::MousePosition());
    for (int button = 0; button < MouseButton::Count && IsActiveAndEnabled(); ++button) {
        const Ref<PointerEventData> pointer =
            PointerAt(PointerEventData::LeftMouseId - button, Input::MousePosition(), under);
        pointer->button = static_cast<PointerButton>(button);
        pointer->scrollDelta = Input::MouseScrollDelta();
        const bool isLeft = button == MouseButton::Left;
        if (isLeft) Hover(*pointer, Under(*pointer));
        if (Input::GetMouseButtonDown(button)) {
            Press(*pointer);
        } else if (Input::GetMouseButton(button)) {
            Drag(*pointer);
        } else if (Input::GetMouseButtonUp(button)) {
            // Letting go while the application has no focus ends the press without a click or a
            // drop.
            Release(*pointer, !Application::IsFocused());
        }
        if (isLeft && pointer->scrollDelta != Vector2()) Bubble(Under(*pointer), &ScrollHandler::OnScroll, *pointer);
    }
}

void EventSystem::Press(PointerEventData& pointer) {
    const Handle<SceneObject> target = Under(pointer);
    pointer.eligibleForClick = pointer.useDragThreshold = true;
    pointer.dragging = false;
    pointer.delta = {};
    pointer.pressPosition = pointer.position;
    pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;
    if (selected != HandlerAbove<SelectHandler>(target.Get())) SetSelected(nullptr, &pointer);

    SceneObject* pressed = HandlerAbove<PointerDownHandler>(target.Get());
    // An object that takes clicks but no presses still becomes pointerPress, without which Release
    // sends no click.
    const Handle<SceneObject> taker = pressed ? pressed : HandlerAbove<PointerClickHandler>(target.Get());
    const auto now = static_cast<float>(Time::UnscaledTime());
    const bool isRepeat = taker == pointer.lastPress && now - pointer.clickTime < MultiClickSeconds;
    // Presses on one object at 5.0, 5.2 and 5.4 count 1, 2 and 3, as each is measured from the one
    // before; the next at 6.0 counts 1 again. The clamp keeps the sum within an int.
    pointer.clickCount = isRepeat ? Clamp(pointer.clickCount, 0, INT_MAX - 1) + 1 : 1;
    pointer.clickTime = now;
    pointer.pointerPress = pointer.lastPress = taker;
    pointer.rawPointerPress = target;
    Send(pressed, &PointerDownHandler::OnPointerDown, pointer);

    pointer.pointerDrag = HandlerAbove<DragHandler>(target.Get());
    Send(pointer.pointerDrag.Get(), &InitializePotentialDragHandler::OnInitializePotentialDrag, pointer);
}

void EventSystem::Drag(PointerEventData& pointer) const {
    if (!pointer.pointerDrag || pointer.delta == Vector2()) return;
    if (!pointer.dragging) {
        const float moved = Vector2::Distance(pointer.position, pointer.pressPosition);
        // With a threshold of 10, a press at (100, 100) becomes a drag at (106, 108), exactly 10
        // away, but not at (105, 105).
        if (pointer.useDragThreshold && moved < static_cast<float>(pixelDragThreshold)) return;
        Send(pointer.pointerDrag.Get(), &BeginDragHandler::OnBeginDrag, pointer);
        pointer.dragging = true;
    }
    // Dragging something else, such as the list that a button is in, takes the press from the button.
    if (pointer.pointerPress != pointer.pointerDrag) {
        // Clearing pointerPress keeps Release from sending the up a second time. An object that is
        // both pressed and dragged skips this and can still be clicked at the end.
        pointer.eligibleForClick = false;
        Send(pointer.pointerPress.Get(), &PointerUpHandler::OnPointerUp, pointer);
        pointer.pointerPress = pointer.rawPointerPress = nullptr;
    }
    Send(pointer.pointerDrag.Get(), &DragHandler::OnDrag, pointer);
}

// The up goes first, then a click or a drop, then the end of a drag. Cancelling leaves out the
// middle one.
void EventSystem::Release(PointerEventData& pointer, bool isCancelled) {
    if (isCancelled) pointer.eligibleForClick = false;
    Send(pointer.pointerPress.Get(), &PointerUpHandler::OnPointerUp, pointer);
    const bool isDragging = pointer.dragging && pointer.pointerDrag;
    SceneObject* clicked = HandlerAbove<PointerClickHandler>(Under(pointer));
    // Press and release may hit different objects if the same click handler stands above both:
    // pressing a button's label and letting go over its icon is a click.
    if (pointer.eligibleForClick && pointer.pointerPress && clicked &&
        clicked == HandlerAbove<PointerClickHandler>(pointer.rawPointerPress.Get())) {
        Send(clicked, &PointerClickHandler::OnPointerClick, pointer);
    } else if (isDragging && !isCancelled) {
        Bubble(Under(pointer), &DropHandler::OnDrop, pointer);
    }
    pointer.eligibleForClick = false;
    pointer.pointerPress = pointer.rawPointerPress = nullptr;
    if (isDragging) Send(pointer.pointerDrag.Get(), &EndDragHandler::OnEndDrag, pointer);
    pointer.dragging = false;
    pointer.pointerDrag = nullptr;
}

// Hovering covers the target and all its parents. Moving from a child to its sibling sends an exit
// to the first and an enter to the second, but nothing to the parent, which is in both chains.
void EventSystem::Hover(PointerEventData& pointer, SceneObject* target) {
    std::vector<Handle<SceneObject>> chain;
    for (SceneObject* object = target; object; object = object->Parent()) chain.emplace_back(object);
    // Stored before the events go out, so a handler that leads back here is compared with the new
    // chain.
    const std::vector<Handle<SceneObject>> before = std::exchange(pointer.hovered, chain);
    for (const Handle<SceneObject>& object : before) {
        if (std::ranges::count(chain, object) == 0) Send(object.Get(), &PointerExitHandler::OnPointerExit, pointer);
    }
    pointer.pointerEnter = target;
    for (const Handle<SceneObject>& object : chain) {
        if (std::ranges::count(before, object) == 0) Send(object.Get(), &PointerEnterHandler::OnPointerEnter, pointer);
    }
}

}  // namespace Orvid::UI
