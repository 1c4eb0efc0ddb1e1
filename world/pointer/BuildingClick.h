// Turns the pointer events on a building into a click, with a press-and-bounce scale animation. Dragging the pointer
// away from where the drag began cancels the click; the bounce still plays.
#pragma once

#include "core/Platform.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/events/EventHandlers.h"

namespace Morvane {

class BuildingClick final : public Behaviour,
                            public UI::PointerClickHandler,
                            public UI::PointerDownHandler,
                            public UI::PointerUpHandler,
                            public UI::BeginDragHandler,
                            public UI::DragHandler,
                            public UI::EndDragHandler {
public:
    enum class QvClickStyle { None, ScaleInOut };
    using OnClick = Callback<void(SceneObject*)>;

    static void Describe(Class<BuildingClick>& type);
    static BuildingClick& Get(SceneObject& go) { return go.GetOrAddComponent<BuildingClick>(); }

    void OnPointerClick(UI::PointerEventData& eventData) override;
    void OnPointerDown(UI::PointerEventData& eventData) override;
    void OnPointerUp(UI::PointerEventData& eventData) override;
    void OnBeginDrag(UI::PointerEventData& eventData) override;
    void OnDrag(UI::PointerEventData& eventData) override;
    void OnEndDrag(UI::PointerEventData&) override {}
    // Scripts and files see the style as its number: 0 for None, 1 for ScaleInOut.
    int ClickStyleNumber() const { return static_cast<int>(clickStyle); }
    void SetClickStyleNumber(int value);
    // Calls the delegate as a click would, whatever the press did.
    void excuteClick() { ClickDelegate(&Owner()); }

    QvClickStyle clickStyle = QvClickStyle::ScaleInOut;
    OnClick ClickDelegate;
    float clickScaleTime = 0.12f;
    Ref<Tween::Sequence> seq;     // The release bounce.
    Ref<Tween::Animation> tween;  // The press.
    float clickScaleVal = 0.95f;  // Pressed.
    float clickScaleUp = 1.02f;   // The bounce's peak.
    bool isPointDown = false;
    float ignoreDestance = 20;  // Pixels.

private:
    void OnDestroy() override;
    void ResumeScale();

    Vector2 mBeginDragPos;
    bool mIsClickBuild = true;  // The press may still become a click.
};

}  // namespace Morvane
