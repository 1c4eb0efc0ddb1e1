// Hands the pointer and drag events of a skeletal object to script functions. A drag during a press suppresses the
// release and the click that end it.
#pragma once

#include "core/Platform.h"
#include "platform/ui/events/EventHandlers.h"

namespace Morvane {

class BolraClick final : public Behaviour,
                         public UI::PointerClickHandler,
                         public UI::PointerDownHandler,
                         public UI::PointerUpHandler,
                         public UI::BeginDragHandler,
                         public UI::DragHandler,
                         public UI::EndDragHandler {
public:
    using OnClick = Callback<void(SceneObject*)>;
    using PointerDragDelegate = Callback<void(UI::PointerEventData&)>;

    static void Describe(Class<BolraClick>& type);
    static BolraClick& Get(SceneObject& go) { return go.GetOrAddComponent<BolraClick>(); }

    void OnPointerDown(UI::PointerEventData& eventData) override;
    void OnPointerUp(UI::PointerEventData& eventData) override;
    void OnPointerClick(UI::PointerEventData& eventData) override;
    void OnBeginDrag(UI::PointerEventData& eventData) override { onBeginDrag(eventData); }
    void OnDrag(UI::PointerEventData& eventData) override;
    void OnEndDrag(UI::PointerEventData& eventData) override { onEndDrag(eventData); }
    // Calls the click function as a click would, whatever the press did.
    void excuteClick() { onClick(&Owner()); }

    OnClick onClick, onClickBegin, onClickEnd;
    PointerDragDelegate onBeginDrag, onDrag, onEndDrag;
    bool isMoving = false;  // A drag happened during this press.
    bool isUIBolra = false;
};

}  // namespace Morvane
