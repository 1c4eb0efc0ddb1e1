/*
 * Checks four small components that change how things are shown: a follower, a slider forwarder, a
 * sorting helper and a state actor. The tests are independent of each other; each builds its own
 * objects in code or from JSON, changes an input, and reads the result from the transform,
 * callback or renderer. Frames run where a component does its work per frame, and the remaining
 * results are read at once.
 */
#include "platform/render/SortingLayers.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/Slider.h"
#include "tests/support/PointerTest.h"
#include "tests/support/ScreenTest.h"
#include "ui/pointer/QvUIFollow.h"
#include "ui/pointer/QvUISlider.h"
#include "ui/pointer/QvUISorting.h"
#include "ui/pointer/QvUIStateActor.h"

namespace Testing {
namespace {

using namespace Orvid;
using namespace Morvane;

using PresentationWidgets = PointerTest;

TEST_F(PresentationWidgets, AFollowerKeepsItsOffsetAndOutlivesItsTarget) {
    Transform& target = SceneObject::Create("Target").GetTransform();
    auto& follow = SceneObject::Create("Follower").AddComponent<QvUIFollow>();
    follow.SetFollow(&target, {0, 5, 0});
    target.SetPosition({1, 2, 3});
    // No frame runs between the move and this call, so the follower must still pick up the last
    // position, (1, 2, 3) plus (0, 5, 0), and then bear the loss of its target.
    Object::Destroy(&target.Owner());
    Frames(2);
    EXPECT_EQ(follow.GetTransform().Position(), Vector3(1, 7, 3));
}

TEST_F(PresentationWidgets, TheSlidersValuesReachTheCallbackWhileTheForwarderLives) {
    auto& slider = SceneObject::Create("Slider").AddComponent<UI::Slider>();
    auto& forwarder = slider.Owner().AddComponent<QvUISlider>();
    std::vector<float> values;
    forwarder.onValueChanged = [&](float value) { values.push_back(value); };
    slider.SetValue(0.5f);
    // The slider outlives the forwarder. Were the subscription left behind, the 1 would reach the
    // callback too and the list would hold two values.
    Object::DestroyImmediate(&forwarder);
    slider.SetValue(1);
    EXPECT_THAT(values, ElementsAre(0.5f));
}

TEST_F(PresentationWidgets, SortingAddsTheFirstOrdersOfTheRenderersThatItKnew) {
    // The layers have to exist before the load, as the component puts its renderers on "UIWnd"
    // while the scene is set up.
    SortingLayers::Define({"Default", "UIWnd"});
    SceneObject& root = Load(R"({ "components": [ { "type": "Morvane.QvUISorting", "mParentOrder": 10 } ], "children": [
        { "active": false, "components": [ { "type": "Orvid.SpriteRenderer", "sortingOrder": 3 } ] } ] })");
    const Renderer& known = *root.GetComponent<Renderer>(Among::Children, true);
    // 10 from the parent order plus 1; the renderer's own 3 does not count yet, although its
    // object is inactive and was found all the same.
    EXPECT_EQ(known.sortingOrder, 11);
    EXPECT_EQ(known.SortingLayerName(), "UIWnd");

    Renderer& late = root.AddComponent<SpriteRenderer>();
    late.sortingOrder = 5;
    root.GetComponent<QvUISorting>()->SetCheckInitValue(true);
    Frames();
    // With the first orders counted, the known renderer has 10 + 1 + 3 = 14. The late one was not
    // there at the beginning, so its 5 is ignored and it gets 11.
    EXPECT_EQ(std::pair(known.sortingOrder, late.sortingOrder), std::pair(14, 11));
}

TEST_F(PresentationWidgets, AStateShowsItsSpriteOnEitherKindOfTarget) {
    SceneObject& object = SceneObject::Create("Actor");
    auto& image = object.AddComponent<UI::Image>();
    auto& actor = object.AddComponent<QvUIStateActor>();
    actor.m_stateList = {SolidSprite(Red), SolidSprite(Blue)};
    actor.m_target = image;
    Frames();
    // The state number is not simply the list index: with two sprites, state 2 shows entry 0, and
    // state 1 below shows entry 1.
    actor.SetState(2);
    EXPECT_EQ(image.GetSprite(), actor.m_stateList[0].Get());

    auto& renderer = object.AddComponent<SpriteRenderer>();
    actor.m_target = renderer;
    actor.SetState(1);
    EXPECT_EQ(renderer.sprite, actor.m_stateList[1]);
}

}  // namespace
}  // namespace Testing
