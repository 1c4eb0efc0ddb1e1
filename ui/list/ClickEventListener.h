// Passes the presses and clicks on its object to handlers. The views put one on their scrollbars.
#pragma once

#include "core/Platform.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/events/EventHandlers.h"

namespace Kavrin {

class ClickEventListener final : public Behaviour,
                                 public UI::PointerClickHandler,
                                 public UI::PointerDownHandler,
                                 public UI::PointerUpHandler {
public:
    using Handler = Callback<void(SceneObject&)>;

    static void Describe(Class<ClickEventListener>& type);
    static ClickEventListener& Get(SceneObject& obj) { return obj.GetOrAddComponent<ClickEventListener>(); }

    bool IsPressd() const { return mIsPressed; }

    void OnPointerClick(UI::PointerEventData& eventData) override;
    void OnPointerDown(UI::PointerEventData& eventData) override;
    void OnPointerUp(UI::PointerEventData& eventData) override;

    // The second click of a series is a double click, and no click.
    Handler mClickedHandler, mDoubleClickedHandler;
    Handler mOnPointerDownHandler, mOnPointerUpHandler;

private:
    bool mIsPressed = false;
};

}  // namespace Kavrin
