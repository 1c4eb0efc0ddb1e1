// Tells a script of presses, releases, clicks and long presses on its object.
#pragma once

#include "core/Platform.h"
#include "platform/ui/events/EventHandlers.h"

namespace Morvane {

class QvUIClickListener final : public Behaviour,
                                public UI::PointerClickHandler,
                                public UI::PointerDownHandler,
                                public UI::PointerUpHandler,
                                public UI::PointerExitHandler {
public:
    using VoidDelegate = Callback<void(SceneObject*)>;

    static void Describe(Class<QvUIClickListener>& type);
    static QvUIClickListener& Get(SceneObject& go) { return go.GetOrAddComponent<QvUIClickListener>(); }

    // Whether a click there is near enough to the press.
    bool CheckDistance(Vector2 pos) const;
    // False while its object is being dragged.
    bool CheckValid() const;
    void excuteClick() { onClick(&Owner()); }

    void OnPointerClick(UI::PointerEventData& eventData) override;
    void OnPointerDown(UI::PointerEventData& eventData) override;
    void OnPointerUp(UI::PointerEventData&) override { EndPress(); }
    void OnPointerExit(UI::PointerEventData&) override { EndPress(); }

    VoidDelegate onClick, onPointerUp, onPointerDown, onLongClick;
    // A single long press ends the press: neither a release nor a click follows. Both follow a repeating one.
    bool longPressRepeat = false;
    float longPressThreshold = 0;  // Seconds; 0 for no long press.
    float clickDisLimit = -1;      // Pixels; negative for no limit.

private:
    void Update() override;
    void OnDisable() override { isPointerDown = bLongClick = false; }
    void EndPress();

    bool isPointerDown = false;
    double pointerDownTime = 0;  // Or that of the last repeat.
    bool bLongClick = false;
    Vector2 startPos;
};

}  // namespace Morvane
