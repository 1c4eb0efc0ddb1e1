/*
 * Checks how presses, drags and keys on one image become callbacks, scaling, and moved or cloned
 * objects. A test adds the component under test, drives the pointer, and compares the names that
 * the Lua handlers have put into `heard`. Heard() empties that list, so an expectation covers just
 * what happened since the previous call. Hear and `item` are defined in SetUp, which therefore has
 * to run before AddClicks or AddDrag. Positions, scales and handles are then read straight from
 * the C++ side.
 */
#include "app/lua/QvLuaBehaviour.h"
#include "platform/ui/Graphic.h"
#include "tests/support/PointerTest.h"
#include "ui/pointer/QvUIClickListener.h"
#include "ui/pointer/QvUIClickScale.h"
#include "ui/pointer/QvUIDrag.h"

namespace Testing {
namespace {

using namespace Orvid;
using namespace Morvane;
using enum QvUIDrag::DragMode;

// An image in the middle of the screen. Lua has it as `item`, and `Hear(component, callback names...)`.
class PointerWidgets : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        // The child sits 10 off the centre so that the clone test can see resetChildPivot bring it
        // to zero.
        item = Show(R"({ "name": "Item", "components": [ { "type": "Orvid.UI.Image" } ], "children": [
            { "components": [ { "type": "Orvid.UI.Rect", "anchoredPosition": [10, 10], "sizeDelta": [20, 20] },
                              { "type": "Orvid.UI.Image" } ] } ] })");
        // name:sub(3) cuts off the leading "on", so 'onPointerUp' is noted as "PointerUp". The
        // handlers look up the global `heard` when they run, so they keep working after Heard()
        // has put a new table in its place.
        RunLua(R"(
            item, heard = Orvid.SceneObject.Find("Item"), {}
            function Hear(component, ...)
                for _, name in ipairs { ... } do component[name] = function() table.insert(heard, name:sub(3)) end end
            end)");
    }

    // Lua and C++ both go through Get and reach the same listener, so limits set on the returned
    // reference apply to the callbacks that Lua hears.
    QvUIClickListener& AddClicks() {
        RunLua("Hear(Morvane.QvUIClickListener.Get(item), 'onClick', 'onPointerUp', 'onPointerDown', 'onLongClick')");
        return QvUIClickListener::Get(*item);
    }
    // Adds a new component on each call, so a test calls it once and changes the mode through the
    // reference. The root parent is set here because a drag without one is refused with an error.
    QvUIDrag& AddDrag(QvUIDrag::DragMode mode) {
        RunLua("Hear(item:AddComponent(Morvane.QvUIDrag), 'onBeginDrag', 'onDrag', 'onEndDrag')");
        QvUIDrag& drag = *item->GetComponent<QvUIDrag>();
        drag.dragMode = mode;
        drag.rootParent = canvas->Owner();
        return drag;
    }
    std::string Heard() {
        return RunLua<std::string>("local text = table.concat(heard, ' '); heard = {}; return text");
    }
    Vector3 Scale() const { return item->GetTransform().LocalScale(); }

    Handle<SceneObject> item;
};

TEST_F(PointerWidgets, AClickMustEndOnTheElementAndWithinTheLimit) {
    QvUIClickListener& clicks = AddClicks();
    Drag(Centre, Centre + Vector2(30, 0));
    EXPECT_EQ(Heard(), "PointerDown PointerUp Click");
    // The same 30 units of travel are now one more than the limit, so the press and release are
    // heard but no click.
    clicks.clickDisLimit = 29;
    Drag(Centre, Centre + Vector2(30, 0));
    EXPECT_EQ(Heard(), "PointerDown PointerUp");

    // Leaving the element reports the PointerUp at once. The later release outside must add
    // neither a second one nor a Click.
    Press(Centre);
    MoveTo({0, 0});
    EXPECT_EQ(Heard(), "PointerDown PointerUp");
    Release();
    EXPECT_EQ(Heard(), "");
}

TEST_F(PointerWidgets, ASingleLongPressSwallowsTheReleaseAndARepeatingOneDoesNot) {
    QvUIClickListener& clicks = AddClicks();
    // Half a step keeps the threshold away from a frame boundary, where rounding could decide. 3
    // frames stay below 4.5; 11 frames hold two thresholds (9) but not three (13.5), hence two
    // long clicks when repeating.
    clicks.longPressThreshold = 4.5f * Step;
    const auto hold = [&](int frames) {
        Press(Centre);
        Frames(frames);
        Release();
        return Heard();
    };
    EXPECT_EQ(hold(11), "PointerDown LongClick");
    EXPECT_EQ(hold(3), "PointerDown PointerUp Click");
    clicks.longPressRepeat = true;
    EXPECT_EQ(hold(11), "PointerDown LongClick LongClick PointerUp Click");

    clicks.longPressRepeat = false;
    // The button stays down for several frames after the handler throws. The single matcher below
    // demands that the error comes once, so a failed long click must count as done and not be
    // tried again each frame.
    clicks.onLongClick = [](SceneObject*) { throw Error("broken"); };
    hold(11);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken")));
}

TEST_F(PointerWidgets, APressScalesOnlyBesideAClickListenerAndComesBack) {
    // A scale other than one tells a return to the item's own scale from a plain reset to one.
    item->GetTransform().SetLocalScale({2, 2, 2});
    QvUIClickScale::Get(*item);
    // Reads the scale while the button is still down, then releases and waits, so that the next
    // measurement does not begin halfway through the way back.
    const auto pressedScale = [&] {
        Press(Centre);
        Frames(10);
        const float scale = Scale().y;
        Release();
        Frames(10);
        return scale;
    };
    EXPECT_FLOAT_EQ(pressedScale(), 2);
    AddClicks();
    EXPECT_FLOAT_EQ(pressedScale(), 1.9f);
    // After repeated presses the scale must be exactly 2 again. If a press took the momentary
    // scale as its starting point, the item would shrink a little more with each one.
    Click(Centre);
    Frames(10);
    EXPECT_EQ(Scale(), Vector3(2, 2, 2));
}

TEST_F(PointerWidgets, ACloneFloatsUnderThePointerAndADragIsNoClick) {
    AddClicks();
    QvUIDrag& drag = AddDrag(DragCloneHideOrigin);
    drag.resetChildPivot = true;
    item->GetTransform().SetLocalScale({2, 2, 2});
    Press(Centre);
    MoveTo({350, 600});
    // The handle is taken during the drag, as it is what shows afterwards that the clone is gone:
    // it turns false once its object is destroyed.
    const Handle<UI::Rect> clone = drag.dragTrans;
    EXPECT_EQ(clone->Owner().Parent()->Path(), "Canvas/DragRoot");
    EXPECT_EQ(clone->Position(), Vector3(350, 600, 0));
    EXPECT_EQ(clone->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(clone->ChildRects().front()->AnchoredPosition(), Vector2());
    // The clone lies right under the pointer. If its graphics took raycasts, it would catch the
    // hits meant for whatever is beneath it.
    EXPECT_FALSE(clone->GetChild(0).GetComponent<UI::Graphic>()->raycastTarget);
    // Hiding the origin means scale zero. After the release it has scale one, although it began
    // with 2.
    EXPECT_EQ(Scale(), Vector3());
    Release();
    EXPECT_FALSE(clone);
    EXPECT_EQ(Scale(), Vector3::One());
    EXPECT_EQ(Heard(), "PointerDown BeginDrag Drag PointerUp EndDrag");

    // In this mode the callbacks are heard as before, but neither the item nor a clone follows the
    // pointer.
    drag.dragMode = DragNothing;
    Drag(Centre, Centre + Vector2(20, 0), 1);
    EXPECT_EQ(Heard(), "PointerDown BeginDrag Drag PointerUp EndDrag");
    EXPECT_EQ(MiddleOf(*item), Centre);
}

TEST_F(PointerWidgets, ARefusedDragMovesAndDestroysNothing) {
    QvUIDrag& drag = AddDrag(DragOrigin);
    // The vertical drag by 40 is allowed and really moves the item. The sideways ones that follow
    // are refused: BeginDrag is missing from the log, while Drag and EndDrag still come.
    drag.restriction = QvUIDrag::Restriction::Vertical;
    const Vector2 moved = Centre + Vector2(0, 40);
    Drag(Centre, moved, 1);
    EXPECT_EQ(Heard(), "BeginDrag Drag EndDrag");
    // Both modes are tried because the end of a drag must clean up differently: in DragOrigin the
    // dragged object is the item itself, which has to survive.
    for (const auto mode : {DragOrigin, DragClone}) {
        drag.dragMode = mode;
        Drag(moved, moved + Vector2(40, 0), 1);
        EXPECT_EQ(Heard(), "Drag EndDrag");
        EXPECT_EQ(MiddleOf(*item), moved);
    }

    drag.rootParent = nullptr;
    Drag(moved, Centre, 1);
    EXPECT_EQ(Heard(), "Drag EndDrag");
    EXPECT_THAT(TakeErrors(), ElementsAre("rootParent must set"));
}

TEST_F(PointerWidgets, NoCloneOutlivesItsDrag) {
    QvUIDrag& drag = AddDrag(DragCloneHideOrigin);
    const auto begin = [&] {
        Press(Centre);
        MoveTo(Centre + Vector2(20, 0));
        return drag.dragTrans;
    };
    Handle<UI::Rect> clone = begin();
    // The mode changes while a clone is out. Cleaning up has to go by what the drag began with, or
    // the clone would stay and the item would remain at scale zero.
    drag.dragMode = DragOrigin;
    Release();
    EXPECT_FALSE(clone);
    EXPECT_EQ(Scale(), Vector3::One());

    // Disabled, it misses the end of its drag; the next drag clears up.
    drag.dragMode = DragClone;
    const Handle<UI::Rect> leftOver = begin();
    drag.SetEnabled(false);
    Release();
    drag.SetEnabled(true);
    clone = begin();
    EXPECT_FALSE(leftOver);
    EXPECT_TRUE(clone);
    // Here the item goes while its drag is still on, so no release will clear up; the clone has to
    // go with it.
    Object::Destroy(item.Get());
    Frames(2);
    EXPECT_FALSE(clone);
}

TEST_F(PointerWidgets, AScriptedWindowIsDraggedItself) {
    const QvUIDrag& drag = AddDrag(DragClone);
    // With this component on the item, a drag set to DragClone moves the item itself and leaves
    // the mode at DragOrigin. The behaviour has no script table here, hence the errors; Each
    // accepts any number of them, even none.
    item->AddComponent<QvLuaBehaviour>();
    Drag(Centre, {400, 600}, 1);
    EXPECT_EQ(MiddleOf(*item), Vector2(400, 600));
    EXPECT_EQ(drag.dragMode, DragOrigin);
    EXPECT_THAT(TakeErrors(), testing::Each("mLuaWndTable == null"));
}

TEST_F(PointerWidgets, TheEventListenerHandsOnDragsAndNavigation) {
    // The handlers are set before the item is selected, or "Select" would be missed. onMove gets
    // its own handler because it also notes the direction: the Left key gives "Item" followed by
    // "Left".
    RunLua(R"(
        local listener = Morvane.QvUIEventListener.Get(item)
        Hear(listener, "onInitializePotentialDrag", "onBeginDrag", "onDrag", "onEndDrag", "onSelect", "onDeselect",
             "onSubmit", "onCancel")
        listener.onMove = function(go, data) table.insert(heard, go.name .. tostring(data.moveDir)) end
        Orvid.UI.EventSystem.current:SetSelected(item))");
    for (const KeyCode key : {KeyCode::Left, KeyCode::Return, KeyCode::Escape}) HitKey(key);
    Drag(Centre, {0, 0}, 1);
    // A click away from the item takes the selection from it, which is why Deselect ends the log.
    Click({0, 0});
    EXPECT_EQ(Heard(), "Select ItemLeft Submit Cancel InitializePotentialDrag BeginDrag Drag EndDrag Deselect");
}

}  // namespace
}  // namespace Testing
