/*
 * Feeds mouse, touch and key input to the event system and compares the events that objects
 * receive with an expected sequence. Watched objects append "name.event" to one shared string;
 * reading it also empties it, so each comparison covers what came since the last reading. Images
 * stand at fixed points, which the tests press, drag between and leave. Other tests skip the input
 * and ask directly which objects lie under a point, and in which order.
 */
#include "platform/physics/Physics.h"
#include "platform/types/Class.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/EventTrigger.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/Raycasting.h"
#include "tests/support/PointerTest.h"
#include "tests/support/ScreenTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using enum UI::EventTriggerType;
using UI::PointerEventData;

// The limit of 100 is the middle of an image placed at OnA, so points in its left half are
// refused.
class RightHalfFilter final : public Behaviour, public UI::RaycastFilter {
public:
    static void Describe(Class<RightHalfFilter>& type) { type.Base<Behaviour>(); }
    bool IsRaycastLocationValid(Vector2 point, const Camera*) override { return point.x > 100; }
};

ORVID_CLASS(RightHalfFilter, "Testing.RightHalfFilter");

class UIEvents : public PointerTest {
protected:
    static constexpr Vector2 OnA{100, 100}, OnB{300, 100}, OnNothing{600, 1000};

    static UI::EventSystem& System() { return Require(UI::EventSystem::Current()); }

    // The position is that on the screen, not relative to the parent: a child added at OnA to a
    // parent at OnA covers it.
    SceneObject& AddImage(const std::string& name, Vector2 centre, SceneObject* parent = nullptr) {
        SceneObject& object = SceneObject::Create(name, parent ? &parent->GetTransform() : canvas.Get());
        object.AddComponent<UI::Image>().GetRect().SetPosition(Vector3(centre));
        return object;
    }

    // Each call adds an entry of its own, so a test can attach a handler to an event that is
    // already being noted, and both run.
    static void On(SceneObject& object, UI::EventTriggerType event, const Event<UI::EventData&>::Handler& handler) {
        const auto entry = New<UI::EventTrigger::Entry>();
        entry->eventID = event;
        entry->callback.Add(handler);
        object.GetOrAddComponent<UI::EventTrigger>().triggers.push_back(entry);
    }

    // From now on its events are noted as "name.event".
    SceneObject& Watch(SceneObject& object) {
        // Drag is written in full because the fixture's own method of that name hides the
        // enumerator here.
        const std::pair<UI::EventTriggerType, const char*> events[] = {
            {PointerEnter, "enter"}, {PointerExit, "exit"},
            {PointerDown, "down"},   {PointerUp, "up"},
            {PointerClick, "click"}, {InitializePotentialDrag, "potential"},
            {BeginDrag, "begin"},    {UI::EventTriggerType::Drag, "drag"},
            {EndDrag, "end"},        {Drop, "drop"},
            {Scroll, "wheel"},       {Select, "select"},
            {Deselect, "deselect"},  {Move, "move"},
            {Submit, "submit"},      {Cancel, "cancel"}};
        for (const auto& [event, name] : events) {
            On(object, event,
               [this, note = object.Name() + "." + name](UI::EventData&) { seen += (seen.empty() ? "" : " ") + note; });
        }
        return object;
    }

    std::string Seen() { return std::exchange(seen, {}); }

    static std::vector<std::string> HitsAt(Vector2 point) {
        std::vector<std::string> names;
        for (const UI::RaycastResult& hit : UI::RaycastScreen(point)) names.push_back(hit.sceneObject->Name());
        return names;
    }

    std::string seen;
};

// An image reaches 50 from its centre, so 149 is inside and 152 outside. The move of 3 is too
// short for a drag, which leaves the exit as the reason why no click follows. The second press
// brings no enter, as the pointer never left.
TEST_F(UIEvents, APressBecomesAClickOnlyWhereItBegan) {
    Watch(AddImage("a", OnA));
    Click(OnA);
    EXPECT_EQ(Seen(), "a.enter a.down a.potential a.up a.click");
    EXPECT_TRUE(System().IsPointerOverObject());

    Press({149, 100});
    MoveTo({152, 100});
    Release();
    EXPECT_EQ(Seen(), "a.down a.potential a.exit a.up");
    EXPECT_FALSE(System().IsPointerOverObject());
}

// The count starts again at 1 on another object, and also on the same one once 30 frames have
// passed.
TEST_F(UIEvents, QuickClicksOnOneObjectCountUp) {
    std::vector<int> counts;
    for (const Vector2 at : {OnA, OnB}) {
        On(AddImage("item", at), PointerClick,
           [&](UI::EventData& data) { counts.push_back(static_cast<PointerEventData&>(data).clickCount); });
    }
    for (const Vector2 at : {OnA, OnA, OnA, OnB, OnB}) Click(at);
    Frames(30);
    Click(OnB);
    EXPECT_THAT(counts, ElementsAre(1, 2, 3, 1, 2, 1));
}

// A move of 9 is still a press and one of 11 a drag. The three idle frames add no further drag
// event, as the pointer rests. On release the object below gets its drop before the dragged one
// hears of the end.
TEST_F(UIEvents, ADragBeginsPastTheThresholdAndDropsBeforeItEnds) {
    Watch(AddImage("a", OnA));
    Watch(AddImage("b", OnB));
    Press(OnA);
    MoveTo(OnA + Vector2(9, 0));
    EXPECT_EQ(Seen(), "a.enter a.down a.potential");
    MoveTo(OnA + Vector2(11, 0));
    Frames(3);
    EXPECT_EQ(Seen(), "a.begin a.drag");
    MoveTo(OnB);
    Release();
    EXPECT_EQ(Seen(), "a.exit b.enter a.drag a.up b.drop a.end");
}

// Each pointer is cancelled in a different way. The cancelled touch also leaves what it hovered
// over, whereas losing the focus keeps the mouse's hover, so no exit of "b" appears. Disabling the
// system closes both the press and the hover at once, without waiting for a frame.
TEST_F(UIEvents, ACancelledPointerNeitherClicksNorDrops) {
    Watch(AddImage("a", OnA));
    Watch(AddImage("b", OnB));
    Touch(0, TouchPhase::Began, OnA);
    Touch(0, TouchPhase::Moved, OnB);
    // Reading here throws away the events of the press and the drag, so that the next comparison
    // holds just those of the cancelling.
    Seen();
    Touch(0, TouchPhase::Canceled, OnB);
    EXPECT_EQ(Seen(), "a.up a.end b.exit");

    Press(OnA);
    MoveTo(OnB);
    Seen();
    InputFeed::Focus(false);
    Frames();
    EXPECT_EQ(Seen(), "a.up a.end");

    InputFeed::Focus(true);
    Press(OnB);
    Seen();
    System().SetEnabled(false);
    EXPECT_EQ(Seen(), "b.up b.exit");
}

// The label handles nothing, so its events climb to the item, and those the item does not handle
// climb on to the list. Both enabled buttons of the item get the click, the disabled one does not.
// In the drag the list takes over from the item that was pressed, so the count stays at 2.
TEST_F(UIEvents, EachEventBubblesToItsFirstHandlerAndADragTakesThePressAway) {
    SceneObject& list = Watch(AddImage("list", OnA));
    SceneObject& item = AddImage("item", OnA, &list);
    AddImage("label", OnA, &item);
    int clicks = 0;
    const auto addButton = [&]() -> UI::Button& {
        auto& button = item.AddComponent<UI::Button>();
        button.onClick.Add([&] { ++clicks; });
        return button;
    };
    addButton();
    addButton().SetEnabled(false);
    addButton();

    Click(OnA);
    Wheel(OnA, {0, 1});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Seen(), "list.enter list.potential list.wheel");

    Drag(OnA, OnA + Vector2(20, 0), 1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Seen(), "list.potential list.begin list.drag list.drop list.end");
}

// Each finger is known by its own number, and 9 was never used. A lifted finger still counts as
// being over its object for the rest of that frame, so that code running later in the frame can
// ask.
TEST_F(UIEvents, FingersAreFollowedApartAndLeaveNothingHovered) {
    Watch(AddImage("a", OnA));
    Watch(AddImage("b", OnB));
    Touch(3, TouchPhase::Began, OnA);
    Touch(7, TouchPhase::Began, OnB);
    Touch(8, TouchPhase::Began, OnNothing);
    EXPECT_EQ(Seen(), "a.enter a.down a.potential b.enter b.down b.potential");
    EXPECT_TRUE(System().IsPointerOverObject(7));
    EXPECT_FALSE(System().IsPointerOverObject(8) || System().IsPointerOverObject(9));

    Touch(8, TouchPhase::Ended, OnNothing);
    Touch(7, TouchPhase::Ended, OnB);
    Touch(3, TouchPhase::Ended, OnA);
    EXPECT_TRUE(System().IsPointerOverObject(3)) << "in the frame of its lifting";
    Frames(2);
    EXPECT_EQ(Seen(), "b.up b.click b.exit a.up a.click a.exit");
    EXPECT_FALSE(System().IsPointerOverObject(3) || System().IsPointerOverObject());

    Click(OnA);
    EXPECT_EQ(Seen(), "a.enter a.down a.potential a.up a.click") << "the mouse works again, without having moved";
}

// The handler of "a" tries to select it again while it is being deselected; this must not stop "b"
// from being selected. "b" uses up its update event, so the three keys reach it neither as move,
// submit nor cancel. The click on nothing then clears the selection.
TEST_F(UIEvents, KeysGoToTheSelectedObjectUnlessItsUpdateUsesThem) {
    SceneObject& a = Watch(AddImage("a", OnA));
    SceneObject& b = Watch(AddImage("b", OnB));
    On(a, Deselect, [&](UI::EventData&) { System().SetSelected(&a); });
    On(b, UpdateSelected, [](UI::EventData& data) { data.Use(); });
    const auto hitKeys = [&] {
        for (const KeyCode key : {KeyCode::Left, KeyCode::Return, KeyCode::Escape}) HitKey(key);
    };
    System().SetSelected(&a);
    hitKeys();
    System().SetSelected(&b);
    hitKeys();
    Click(OnNothing);
    EXPECT_EQ(Seen(), "a.select a.move a.submit a.cancel a.deselect b.select b.deselect");
}

// The script's error comes after its changes, so the click is still withheld. The kept event is
// the live one and follows the pointer: its position reads 300 after the later move, while its
// press position stays at OnA, where the new event finds one object.
TEST_F(UIEvents, ScriptsKeepAndChangeTheLiveEvent) {
    Watch(AddImage("a", OnA));
    RunLua(R"(
        local trigger = Orvid.SceneObject.Find("a"):AddComponent(Orvid.UI.EventTrigger)
        local entry = Orvid.UI.EventTrigger.Entry()
        entry.eventID = Orvid.UI.EventTriggerType.PointerDown
        entry.callback:AddListener(function(event) kept = event; event.eligibleForClick = false; error("oops") end)
        trigger.triggers = { entry })");
    Click(OnA);
    EXPECT_EQ(Seen(), "a.enter a.down a.potential a.up");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("oops")));
    MoveTo(OnB);
    RunLua(R"(
        expect(kept.position.x, 300)
        local own = Orvid.UI.PointerEventData(Orvid.UI.EventSystem.current)
        own.position = kept.pressPosition
        expect(#Orvid.UI.EventSystem.current:RaycastAll(own), 1))");
}

// Disabling from within a handler does not cut the current step short: after a disabled press the
// potential drag still comes, and after a disabled begin the first drag. Then the events still
// owed follow, and one already sent, such as the end of the drag, is not repeated.
TEST_F(UIEvents, AHandlerThatDisablesTheSystemGetsEachClosingEventOnce) {
    const std::pair<UI::EventTriggerType, const char*> cases[] = {
        {PointerDown, "a.enter a.down a.potential a.up a.exit"},
        {BeginDrag, "a.enter a.down a.potential a.begin a.drag a.up a.end a.exit"},
        {PointerClick, "a.enter a.down a.potential a.begin a.drag a.up a.click a.end a.exit"},
        {EndDrag, "a.enter a.down a.potential a.begin a.drag a.up a.click a.end a.exit"},
    };
    UI::EventSystem& system = System();
    for (const auto& [event, expected] : cases) {
        SceneObject& a = Watch(AddImage("a", OnA));
        const Handle<SceneObject> held = a;
        On(a, event, [&](UI::EventData&) { system.SetEnabled(false); });
        Drag(OnA, OnA + Vector2(20, 0), 1);
        EXPECT_EQ(Seen(), expected);
        // Done while the system is still disabled, so that removing the object adds no events to
        // the next case.
        Object::DestroyImmediate(held.Get());
        system.SetEnabled(true);
    }
}

// Whichever event destroys the canvas, the rest of the drag, the key and the last click still run
// against an empty screen. The button makes the image selectable, without which the selection and
// submit events would not come. The empty canvas handle also proves that the event was raised at
// all.
TEST_F(UIEvents, AnyHandlerMayDestroyTheWholeScreen) {
    for (const UI::EventTriggerType event :
         {PointerEnter, PointerDown, Select, InitializePotentialDrag, BeginDrag, UI::EventTriggerType::Drag, PointerUp,
          PointerClick, EndDrag, UpdateSelected, Submit, PointerExit, Deselect}) {
        SCOPED_TRACE(static_cast<int>(event));
        SceneObject& a = AddImage("a", OnA);
        On(a, event, [&](UI::EventData&) { Object::DestroyImmediate(&canvas->Owner()); });
        a.AddComponent<UI::Button>();
        Drag(OnA, OnA + Vector2(20, 0), 1);
        HitKey(KeyCode::Return);
        Click(OnNothing);
        EXPECT_FALSE(canvas);
        EXPECT_THAT(TakeErrors(), IsEmpty());
        // Builds the screen anew, since the next event needs a canvas to destroy.
        SetUp();
    }
}

// The screen's own canvas comes before what the camera sees. Within it the raised canvas leads by
// its sorting order, a later sibling comes before an earlier one, and a child before its parent.
// The rest are ordered by their distance from the camera: the box at 2, the panel at 5 and the
// disc at 9.
TEST_F(UIEvents, HitsAreSortedOverCanvasesAndColliders) {
    Camera& camera = AddPixelCamera();
    auto& raycaster = camera.Owner().AddComponent<UI::ColliderRaycaster>();
    const auto addSolid = [&](const char* name, float z) -> SceneObject& {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition(Vector3(OnA, camera.GetTransform().Position().z + z));
        return object;
    };
    addSolid("near box", 2).AddComponent<BoxCollider>();
    SceneObject& far = addSolid("far disc", 9);
    far.AddComponent<CircleCollider2D>();
    far.SetLayer(3);
    SceneObject& seenByCamera = SceneObject::Create("camera canvas");
    auto& cameraCanvas = seenByCamera.AddComponent<UI::Canvas>();
    cameraCanvas.renderMode = UI::RenderMode::ScreenSpaceCamera;
    cameraCanvas.worldCamera = camera;
    cameraCanvas.planeDistance = 5;
    cameraCanvas.Fit();
    AddImage("panel", OnA, &seenByCamera);
    auto& raised = AddImage("raised", OnA).AddComponent<UI::Canvas>();
    raised.overrideSorting = true;
    raised.sortingOrder = 1;
    AddImage("child", OnA, &AddImage("first", OnA));
    AddImage("second", OnA);
    EXPECT_THAT(HitsAt(OnA), ElementsAre("raised", "second", "child", "first", "near box", "panel", "far disc"));

    // The raised canvas is nested in this one and vanishes with it. The mask admits layer 3 alone,
    // which leaves out the box. An order of -1 now puts the panel behind the disc, although it is
    // nearer.
    canvas->GetComponent<UI::Canvas>()->SetEnabled(false);
    raycaster.eventMask = 1 << 3;
    cameraCanvas.sortingOrder = -1;
    EXPECT_THAT(HitsAt(OnA), ElementsAre("far disc", "panel"));
}

// A filter on the parent refuses points for its children too, and has no effect while disabled.
// Turning off the parent's own raycast target, by contrast, leaves the child to be hit. The
// parent's group then blocks the child as well, until the child's own group ignores the groups
// above it.
TEST_F(UIEvents, FiltersAndGroupsRefuseHitsBelowThem) {
    SceneObject& outer = AddImage("outer", OnA);
    SceneObject& inner = AddImage("inner", OnA, &outer);
    auto& filter = outer.AddComponent<RightHalfFilter>();
    EXPECT_THAT(HitsAt({90, 100}), IsEmpty());
    EXPECT_THAT(HitsAt({110, 100}), ElementsAre("inner", "outer"));
    filter.SetEnabled(false);
    outer.GetComponent<UI::Image>()->raycastTarget = false;
    EXPECT_THAT(HitsAt({90, 100}), ElementsAre("inner"));

    outer.AddComponent<UI::CanvasGroup>();
    inner.AddComponent<UI::CanvasGroup>();
    RunLua(R"(Orvid.SceneObject.Find("outer"):GetComponent(Orvid.UI.CanvasGroup).blocksRaycasts = false)");
    EXPECT_THAT(HitsAt(OnA), IsEmpty());
    RunLua(R"(Orvid.SceneObject.Find("inner"):GetComponent(Orvid.UI.CanvasGroup).ignoreParentGroups = true)");
    EXPECT_THAT(HitsAt(OnA), ElementsAre("inner"));
}

}  // namespace
}  // namespace Testing
