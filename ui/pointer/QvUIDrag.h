// Lets the user drag its element, or a floating clone of it, and tells a script of each step.
#pragma once

#include "core/Platform.h"
#include "platform/ui/events/EventHandlers.h"

namespace Morvane {

class QvUIDrag final : public Behaviour,
                       public UI::InitializePotentialDragHandler,
                       public UI::BeginDragHandler,
                       public UI::DragHandler,
                       public UI::EndDragHandler {
public:
    enum class DragMode { DragClone, DragCloneHideOrigin, DragOrigin, DragNothing };
    // The direction in which a drag must begin. A refused drag moves nothing, but onDrag and onEndDrag still hear it.
    enum class Restriction { None, Horizontal, Vertical };
    using PointerDelegate = Callback<void(UI::PointerEventData&)>;

    static constexpr const char* DRAG_ROOT = "DragRoot";

    static void Describe(Class<QvUIDrag>& type);

    void OnInitializePotentialDrag(UI::PointerEventData& eventData) override { onInitializePotentialDrag(eventData); }
    void OnBeginDrag(UI::PointerEventData& eventData) override;
    void OnDrag(UI::PointerEventData& eventData) override;
    void OnEndDrag(UI::PointerEventData& eventData) override;

    PointerDelegate onInitializePotentialDrag, onBeginDrag, onDrag, onEndDrag;
    // Clones float in its child DRAG_ROOT, which is made on first use.
    Handle<SceneObject> rootParent;
    DragMode dragMode = DragMode::DragClone;
    bool resetChildPivot = false;
    Restriction restriction = Restriction::None;
    Handle<SceneObject> dragRoot;
    // The element, and what is moved: the element or its clone.
    Handle<UI::Rect> dragOrigin, dragTrans;
    bool isDraging = false;
    bool follow = true;

private:
    void OnDestroy() override { Object::Destroy(clone.Get()); }

    bool Allows(Vector2 delta) const;
    bool UsesClone() const { return dragMode == DragMode::DragClone || dragMode == DragMode::DragCloneHideOrigin; }
    // These two give false when the drag cannot begin.
    bool Prepare();
    bool FindDragRoot();
    void MakeClone();
    void DiscardClone();
    void Follow(const UI::PointerEventData& eventData);

    // Kept apart from the public fields, which a script may change in the midst of a drag.
    Handle<SceneObject> clone;
    bool isOriginHidden = false;
    bool isRefused = false;
};

}  // namespace Morvane
