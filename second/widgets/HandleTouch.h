// A touch pad on a UI element: a press on it starts tracking, and each frame until the touch ends it reports moves,
// the distance between two fingers, and the end as a drag's end or a click, with the end position converted into a
// target's space when a camera tag is set. Its drag forwarder keeps drags on the element from reaching scroll views
// above it.
#pragma once

#include "platform/device/Input.h"
#include "platform/ui/controls/Selectable.h"
#include "second/Platform.h"
#include "second/shell/ViewWidgets.h"

namespace Zelkin::Utility {

class HandleTouch final : public UI::Selectable, public LuaTouchPad {
public:
    using Function = Varnu::LuaFunction;

    static void Describe(Class<HandleTouch>& type);

    void AddTouchScreenBegan(Function f) { touchBeganFunc = std::move(f); }
    void AddTouchScreenMoved(Function f) { touchMovedFunc = std::move(f); }
    void AddTouchScreenEnded(Function f) { touchEndedFunc = std::move(f); }
    void AddClickFunc(Function f) { clickFunc = std::move(f); }
    void SetIgnoreTouchEvent(bool value) { bIgnore = value; }
    void SetCameraTagAndTarget(const std::string& cameraTag, Transform* target) override;
    // Kept for the scripts that call them; they change nothing.
    void SetIgnoreRaycastCount(unsigned /*count*/) {}
    void SetInertiaVar(float /*inertia*/) {}
    bool OnTouch() const { return bOnTouch; }
    bool IsRaycastLocationValid(Vector2 /*point*/, Camera* /*camera*/) const { return false; }

    void SetLuaFunctions(Function began, Function moved, Function ended, Function click) override;
    void OnPointerDown(UI::PointerEventData& eventData) override;

    bool bOnTouch = false;
    Vector3 beginPos, movedPos, endedPos;
    Function touchBeganFunc, touchMovedFunc, touchEndedFunc, clickFunc;
    bool bIgnore = false;
    Handle<Transform> mTargetTrans;
    std::string sCamTag;
    bool bDoMoved = false;
    bool bRayHit = false;

private:
    void Update() override;
    void OnDestroy() override;
    void TrackTwoFingers(const Touch& first, const Touch& second);
    void TrackOneFinger(const Touch& touch);
    void EndWithoutPosition();
    // The end position in the target's space, and whether the ray found anything; the position itself without a tag.
    Vector3 ConvertEnd(Vector3 screenPosition);
};

// Hands the press of a drag that may start to the touch pad beside it, and swallows the drag itself.
class HandleDrag final : public UI::UIBehaviour,
                         public LuaDragHandle,
                         public UI::InitializePotentialDragHandler,
                         public UI::BeginDragHandler,
                         public UI::DragHandler,
                         public UI::EndDragHandler {
public:
    static void Describe(Class<HandleDrag>& type);

    void OnInitializePotentialDrag(UI::PointerEventData& eventData) override;
    void OnBeginDrag(UI::PointerEventData&) override {}
    void OnDrag(UI::PointerEventData&) override {}
    void OnEndDrag(UI::PointerEventData&) override {}

    Handle<HandleTouch> proxy;

private:
    void Awake() override;
};

}  // namespace Zelkin::Utility
