// Hands drags, drops, selection and navigation to script callbacks. The other events keep to the trigger's entries.
#pragma once

#include "core/Platform.h"
#include "platform/ui/controls/EventTrigger.h"

namespace Morvane {

// Each override replaces the base handler and does not call it, so for these events only the
// callback is told. To let the trigger's entries hear one of them as well, its override would have
// to call the base.
class QvUIEventListener final : public UI::EventTrigger {
public:
    using PointerDelegate = Callback<void(SceneObject*, UI::PointerEventData&)>;
    using BaseDelegate = Callback<void(SceneObject*, UI::EventData&)>;
    using AxisDelegate = Callback<void(SceneObject*, UI::AxisEventData&)>;

    static void Describe(Class<QvUIEventListener>& type);
    // Calling it again for the same object gives the listener that is already there, along with
    // its callbacks.
    static QvUIEventListener& Get(SceneObject& go) { return go.GetOrAddComponent<QvUIEventListener>(); }

    // The owner goes first in every call, so that one script function can serve many objects and
    // tell them apart.
    void OnBeginDrag(UI::PointerEventData& data) override { onBeginDrag(&Owner(), data); }
    void OnCancel(UI::EventData& data) override { onCancel(&Owner(), data); }
    void OnDeselect(UI::EventData& data) override { onDeselect(&Owner(), data); }
    void OnDrag(UI::PointerEventData& data) override { onDrag(&Owner(), data); }
    void OnDrop(UI::PointerEventData& data) override { onDrop(&Owner(), data); }
    void OnEndDrag(UI::PointerEventData& data) override { onEndDrag(&Owner(), data); }
    void OnInitializePotentialDrag(UI::PointerEventData& data) override { onInitializePotentialDrag(&Owner(), data); }
    void OnMove(UI::AxisEventData& data) override { onMove(&Owner(), data); }
    void OnSelect(UI::EventData& data) override { onSelect(&Owner(), data); }
    void OnSubmit(UI::EventData& data) override { onSubmit(&Owner(), data); }

    // The delegate type follows the event data of the handler, so a callback for another event
    // belongs in the matching group.
    PointerDelegate onInitializePotentialDrag, onBeginDrag, onDrag, onDrop, onEndDrag;
    BaseDelegate onSelect, onDeselect, onSubmit, onCancel;
    AxisDelegate onMove;
};

}  // namespace Morvane
