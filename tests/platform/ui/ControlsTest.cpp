/*
 * Builds controls from scene text, feeds them pointer and key input, and checks their values,
 * colours, reports and the selected object. A click also selects the control it lands on, which is
 * why a key sent afterwards reaches the same control. Input goes through the event system as a
 * whole, so a control placed over another, or left selected, changes what a test sees.
 */
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/events/EventSystem.h"
#include "tests/support/PointerTest.h"

namespace Testing {
namespace {

using namespace Orvid;

class UIControls : public PointerTest {
protected:
    // An image of 100 by 100 with that component, placed from the centre of the screen.
    SceneObject& ShowControl(const std::string& name, const std::string& component, const std::string& at = "0, 0") {
        // The component text is pasted into a list, so it may hold several components separated by
        // commas. The position is pasted too, as two numbers.
        return Show(R"({ "name": ")" + name + R"(", "components": [ { "type": "Orvid.UI.Rect", "anchoredPosition": [)" +
                    at + R"(] }, { "type": "Orvid.UI.Image" }, )" + component + "] }");
    }

    // Its track is 200 long, and its handle 20 wide.
    UI::Slider& ShowSlider(const std::string& fields) {
        // The fields follow a comma, so at least one has to be given. The fill and the handle are
        // referred to by the names of the children.
        return *Show(R"({ "name": "Slider", "components": [
            { "type": "Orvid.UI.Rect", "sizeDelta": [200, 200] }, { "type": "Orvid.UI.Image" },
            { "type": "Orvid.UI.Slider", "fillRect": { "ref": "Fill" }, "handleRect": { "ref": "Handle" }, )" +
                     fields + R"( } ], "children": [
            { "name": "Fill", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [0, 0] } ] },
            { "name": "Handle", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [20, 0] } ] } ] })")
                    .GetComponent<UI::Slider>();
    }

    static std::string SelectedName() {
        const SceneObject* selected = UI::EventSystem::Current()->Selected();
        return selected ? selected->Name() : "";
    }

    const std::string plainButton = R"({ "type": "Orvid.UI.Button" })";
};

TEST_F(UIControls, AButtonTakesLeftClicksAndSubmitsWhileItIsInteractable) {
    auto& button =
        *ShowControl("Ok", plainButton + R"(, { "type": "Orvid.UI.CanvasGroup" })").GetComponent<UI::Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    const auto clicksOfBoth = [&] {
        Click(Centre);
        HitKey(KeyCode::Return);
        return std::exchange(clicks, 0);
    };
    EXPECT_EQ(clicksOfBoth(), 2);

    // The pointer still rests on the button from the click before, so the right button is pressed
    // right over it.
    for (const bool isDown : {true, false}) InputFeed::MouseButton(MouseButton::Right, isDown);
    Frames(2);
    EXPECT_EQ(clicks, 0);

    button.SetInteractable(false);
    EXPECT_EQ(SelectedName(), "");
    EXPECT_EQ(clicksOfBoth(), 0);

    button.SetInteractable(true);
    button.Select();
    // The button itself stays interactable and is selected again; the group alone has to refuse
    // both the click and the key.
    RunLua(R"(Orvid.SceneObject.Find("Ok"):GetComponent(Orvid.UI.CanvasGroup).interactable = false)");
    EXPECT_EQ(clicksOfBoth(), 0);
}

// The five colours differ in red alone, so that channel tells which state is shown. Normal is then
// changed to 0.5, which leaves a wide gap to the highlighted 0.2 in which to catch the fade
// halfway. After the release the pointer is still over the button, yet the selected colour wins
// over the highlighted one.
TEST_F(UIControls, TheTintFadesToThatOfEachState) {
    SceneObject& object = ShowControl("Ok", R"({ "type": "Orvid.UI.Button", "colors": {
        "normalColor": [0.1, 0, 0, 1], "highlightedColor": [0.2, 0, 0, 1], "pressedColor": [0.3, 0, 0, 1],
        "selectedColor": [0.4, 0, 0, 1], "disabledColor": [0.5, 0, 0, 1] } })");
    const Color& tint = object.GetComponent<UI::Graphic>()->tint;
    const auto settled = [&] {
        Frames(10);
        return tint.r;
    };
    EXPECT_FLOAT_EQ(tint.r, 0.1f);
    RunLua(R"(
        local button = Orvid.SceneObject.Find("Ok"):GetComponent(Orvid.UI.Button)
        local colors = button.colors
        colors.normalColor = colors.disabledColor
        button.colors = colors)");
    EXPECT_FLOAT_EQ(settled(), 0.5f);
    MoveTo(Centre, 1);
    Frames(2);
    EXPECT_TRUE(tint.r > 0.2f && tint.r < 0.5f) << tint.r;
    EXPECT_FLOAT_EQ(settled(), 0.2f);
    Press(Centre);
    EXPECT_FLOAT_EQ(settled(), 0.3f);
    Release();
    EXPECT_FLOAT_EQ(settled(), 0.4f);
    object.GetComponent<UI::Button>()->SetInteractable(false);
    EXPECT_FLOAT_EQ(settled(), 0.5f);
}

TEST_F(UIControls, AToggleShowsItsMarkAndReportsOnlyChanges) {
    auto& toggle = *ShowControl("Sound", R"({ "type": "Orvid.UI.Toggle" })").GetComponent<UI::Toggle>();
    const Color& mark = ShowControl("Mark", plainButton, "200, 0").GetComponent<UI::Graphic>()->tint;
    RunLua(R"(
        local find = Orvid.SceneObject.Find
        find("Sound"):GetComponent(Orvid.UI.Toggle).graphic = find("Mark"):GetComponent(Orvid.UI.Image))");
    EXPECT_EQ(mark.a, 0);

    std::vector<bool> reported;
    toggle.onValueChanged.Add([&](bool isOn) { reported.push_back(isOn); });
    Click(Centre);
    EXPECT_EQ(mark.a, 1);
    // The toggle is already on after the click, so this must not be reported. The key then turns
    // it off, which is the second report.
    toggle.SetOn(true);
    HitKey(KeyCode::Return);
    EXPECT_THAT(reported, ElementsAre(true, false));
}

// The track reaches 100 to either side of the centre, so a click at 50 is 150 / 200 of the way: 10
// + 20 * 0.75 = 25. The press at 58 lies on the handle, 8 from its middle, and changes nothing.
// That distance is kept while dragging: at 53 the middle is at 45, which gives 10 + 20 * 0.725 =
// 24.5.
TEST_F(UIControls, ASliderJumpsToAPressButKeepsTheGripOnItsHandle) {
    UI::Slider& slider = ShowSlider(R"("value": 15, "minValue": 10, "maxValue": 30)");
    EXPECT_EQ(slider.GetValue(), 15) << "whatever the order of the keys";
    EXPECT_EQ(Object::Instantiate(slider)->GetValue(), 15);

    Click(Centre + Vector2(50, 0));
    EXPECT_FLOAT_EQ(slider.GetValue(), 25);
    EXPECT_FLOAT_EQ(UI::Rect::Of(slider.Owner().FindChild("Fill"))->Size().x, 150);
    EXPECT_THAT(MiddleOf(*slider.Owner().FindChild("Handle")), IsNear(Centre + Vector2(50, 0)));

    Press(Centre + Vector2(58, 0));
    EXPECT_FLOAT_EQ(slider.GetValue(), 25);
    MoveTo(Centre + Vector2(53, 0));
    EXPECT_FLOAT_EQ(slider.GetValue(), 24.5f);
    MoveTo(Centre - Vector2(300, 0));
    EXPECT_FLOAT_EQ(slider.GetValue(), 10);
}

// The click is 145 / 200 of the way down, and 4 * 0.725 = 2.9 rounds to 3. The second Down finds
// the slider at its end: it reports nothing and does not move the selection to the control below.
// Right runs across the slider's direction and so selects its neighbour. A value that is not a
// number becomes the minimum, 0.
TEST_F(UIControls, ASliderRoundsAndStepsAlongItsDirection) {
    UI::Slider& slider = ShowSlider(R"("direction": "TopToBottom", "maxValue": 4, "wholeNumbers": true)");
    ShowControl("Beside", plainButton, "200, 0");
    ShowControl("Below", plainButton, "0, -200");
    std::vector<float> reported;
    slider.onValueChanged.Add([&](float value) { reported.push_back(value); });
    Click(Centre - Vector2(0, 45));
    for (const KeyCode key : {KeyCode::Down, KeyCode::Down, KeyCode::Up, KeyCode::Right}) HitKey(key);
    slider.SetValue(NAN);
    EXPECT_THAT(reported, ElementsAre(3, 4, 3, 0));
    EXPECT_EQ(SelectedName(), "Beside");
}

// "Far" is made before "Right", so picking by order of creation would fail. "Locked" is the
// nearest of all but cannot be used. The control named for the left counts in the explicit mode
// alone, and a direction that leads nowhere leaves the selection at the start.
TEST_F(UIControls, ArrowKeysSelectTheNearestUsableControlOrTheNamedOne) {
    auto& start = *ShowControl("Start", plainButton).GetComponent<UI::Button>();
    ShowControl("Locked", R"({ "type": "Orvid.UI.Button", "interactable": false })", "100, 0");
    ShowControl("Far", plainButton, "300, 0");
    ShowControl("Right", plainButton, "200, 0");
    start.navigation.selectOnLeft = ShowControl("Above", plainButton, "0, 150").GetComponent<UI::Button>();

    using enum UI::Navigation::Mode;
    const std::tuple<UI::Navigation::Mode, KeyCode, const char*> cases[] = {
        {Automatic, KeyCode::Right, "Right"},  {Automatic, KeyCode::Up, "Above"},  {Automatic, KeyCode::Left, "Start"},
        {Horizontal, KeyCode::Right, "Right"}, {Horizontal, KeyCode::Up, "Start"}, {None, KeyCode::Right, "Start"},
        {Explicit, KeyCode::Left, "Above"},    {Explicit, KeyCode::Right, "Start"}};
    for (const auto& [mode, key, expected] : cases) {
        start.navigation.mode = mode;
        start.Select();
        HitKey(key);
        EXPECT_EQ(SelectedName(), expected) << "in mode " << static_cast<int>(mode);
    }
}

}  // namespace
}  // namespace Testing
