/*
 * Follows a press from pointer down to release and reports it to Lua. The pointer event only
 * starts the tracking; from then on Update polls the current touches and picks the one-finger or
 * two-finger path by their number, until the press ends and bOnTouch is cleared. bDoMoved, reset
 * by a new press, decides whether a one-finger release counts as a drag's end or a click. With a
 * camera tag set, the release position goes through a ray into the target's space.
 */
#include "second/widgets/HandleTouch.h"

#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/types/Class.h"
#include "second/shell/CameraTags.h"
#include "second/widgets/TouchInput.h"

namespace Zelkin::Utility {

namespace {

// A move of more than this many pixels along either axis makes the press a drag.
constexpr float ClickSlop = 2;

}  // namespace

ORVID_CLASS(HandleTouch, "Zelkin.Utility.HandleTouch");
ORVID_CLASS(HandleDrag, "Zelkin.Utility.HandleDrag");

void HandleTouch::Describe(Class<HandleTouch>& type) {
    type.Base<UI::Selectable>()
        .Field("bOnTouch", &HandleTouch::bOnTouch)
        .Field("beginPos", &HandleTouch::beginPos)
        .Field("movedPos", &HandleTouch::movedPos)
        .Field("endedPos", &HandleTouch::endedPos)
        .Field("touchBeganFunc", &HandleTouch::touchBeganFunc)
        .Field("touchMovedFunc", &HandleTouch::touchMovedFunc)
        .Field("touchEndedFunc", &HandleTouch::touchEndedFunc)
        .Field("clickFunc", &HandleTouch::clickFunc)
        .Field("bIgnore", &HandleTouch::bIgnore)
        .Field("mTargetTrans", &HandleTouch::mTargetTrans)
        .Field("sCamTag", &HandleTouch::sCamTag)
        .Field("bDoMoved", &HandleTouch::bDoMoved)
        .Field("bRayHit", &HandleTouch::bRayHit)
        .Method("AddTouchScreenBegan", &HandleTouch::AddTouchScreenBegan)
        .Method("AddTouchScreenMoved", &HandleTouch::AddTouchScreenMoved)
        .Method("AddTouchScreenEnded", &HandleTouch::AddTouchScreenEnded)
        .Method("AddClickFunc", &HandleTouch::AddClickFunc)
        .Method("SetIgnoreTouchEvent", &HandleTouch::SetIgnoreTouchEvent)
        .Method("SetCameraTagAndTarget", &HandleTouch::SetCameraTagAndTarget)
        .Method("SetIgnoreRaycastCount", &HandleTouch::SetIgnoreRaycastCount)
        .Method("SetInertiaVar", &HandleTouch::SetInertiaVar)
        .Property("OnTouch", &HandleTouch::OnTouch)
        .Method("IsRaycastLocationValid", &HandleTouch::IsRaycastLocationValid);
}

void HandleTouch::SetLuaFunctions(Function began, Function moved, Function ended, Function click) {
    touchBeganFunc = std::move(began);
    touchMovedFunc = std::move(moved);
    touchEndedFunc = std::move(ended);
    clickFunc = std::move(click);
}

void HandleTouch::SetCameraTagAndTarget(const std::string& cameraTag, Transform* target) {
    sCamTag = cameraTag;
    mTargetTrans = target;
}

void HandleTouch::OnPointerDown(UI::PointerEventData& eventData) {
    UI::Selectable::OnPointerDown(eventData);
    if (eventData.button != UI::PointerButton::Left) return;
    beginPos = Vector3(eventData.position, 0);
    movedPos = beginPos;
    if (const Function began = touchBeganFunc) began.Call(beginPos);
    bDoMoved = false;
    // Set after the began callback, so a script that reads OnTouch while a fresh press is being
    // reported still gets false.
    bOnTouch = true;
}

void HandleTouch::Update() {
    // Ignoring pauses the tracking without ending the press: bOnTouch stays set, and tracking goes
    // on once bIgnore is cleared. A new press still calls the began callback meanwhile.
    if (bIgnore || !bOnTouch) return;
    const std::vector<Touch> touches = CurrentTouches();
    if (touches.size() >= 2) return TrackTwoFingers(touches[0], touches[1]);
    if (touches.size() == 1) return TrackOneFinger(touches[0]);
    // The touches are gone without a release having been handled, so the press is closed here;
    // otherwise bOnTouch would stay set.
    EndWithoutPosition();
}

void HandleTouch::TrackTwoFingers(const Touch& first, const Touch& second) {
    // A second finger makes the press a drag for good, so lifting the fingers one after the other
    // does not end in a click.
    bDoMoved = true;
    const bool moved = first.phase == TouchPhase::Moved || second.phase == TouchPhase::Moved;
    if (const Function function = touchMovedFunc; moved && function) {
        // The moved callback gets one number here, the distance, but two, x and y, for a single
        // finger.
        function.Call(Vector2::Distance(first.position, second.position));
    }
    // If just one finger has ended, the press goes on, and a later frame with a single touch is
    // handled by TrackOneFinger.
    if (first.phase == TouchPhase::Ended && second.phase == TouchPhase::Ended) EndWithoutPosition();
}

void HandleTouch::TrackOneFinger(const Touch& touch) {
    const Vector2 at = touch.position;
    if (touch.phase == TouchPhase::Moved) {
        // Measured from the start of the press, not from the last position: a press at x = 100 is
        // still a click at 102 and a drag at 103. Coming back to the start does not undo it. The
        // moved callback below runs for smaller moves too.
        if (std::abs(at.x - beginPos.x) > ClickSlop || std::abs(at.y - beginPos.y) > ClickSlop) bDoMoved = true;
        if (const Function function = touchMovedFunc) function.Call(at.x, at.y);
        movedPos = Vector3(at, 0);
        return;
    }
    if (!touch.IsOver()) return;
    endedPos = Vector3(at, 0);
    const Function function = bDoMoved ? touchEndedFunc : clickFunc;
    if (function) function.Call(ConvertEnd(endedPos), bRayHit);
    bOnTouch = false;
}

// Calls the ended callback with no arguments, even for a press that never moved; the click
// callback is not used here.
void HandleTouch::EndWithoutPosition() {
    if (const Function function = touchEndedFunc) function.Call();
    bOnTouch = false;
}

Vector3 HandleTouch::ConvertEnd(Vector3 screenPosition) {
    if (sCamTag.empty()) {
        bRayHit = true;
        return screenPosition;
    }
    // Cleared first, so that a missing camera or a ray that hits nothing returns a default vector
    // with bRayHit false, which tells it apart from a real point.
    bRayHit = false;
    const Camera* camera = Zelkin::CameraWithTag(sCamTag);
    if (!camera) return {};
    const std::optional<RaycastHit> hit = Physics::Raycast(camera->ScreenPointToRay(screenPosition));
    if (!hit) return {};
    bRayHit = true;
    if (!mTargetTrans) {
        // The touch is over all the same: the error ends it, and no later frame reports it again.
        bOnTouch = false;
        throw Error("the touch pad's target is missing");
    }
    return mTargetTrans->InverseTransformPoint(hit->point);
}

void HandleTouch::OnDestroy() {
    for (Function* function : {&touchBeganFunc, &touchMovedFunc, &touchEndedFunc, &clickFunc}) function->Dispose();
    UI::Selectable::OnDestroy();
}

void HandleDrag::Describe(Class<HandleDrag>& type) {
    type.Base<UI::UIBehaviour>().Field("proxy", &HandleDrag::proxy);
}

void HandleDrag::Awake() {
    proxy = GetComponent<HandleTouch>();
}

void HandleDrag::OnInitializePotentialDrag(UI::PointerEventData& eventData) {
    // A press the touch pad already tracks is not passed on, as that would call the began callback
    // a second time and reset the start position.
    if (proxy && !proxy->bOnTouch) proxy->OnPointerDown(eventData);
}

}  // namespace Zelkin::Utility
