/*
 * Connects Lua functions to buttons, toggles, sliders, scroll views and an input field through a
 * LuaBehaviour, then works the controls with simulated input. Callbacks append to the Lua list
 * heard, and Heard returns that list as text and empties it, so a comparison covers the calls
 * since the last one. The weak table held shows when the component has let go of a function. The
 * sound test moves on to the Lua state of a host, where the fixture's helper functions do not
 * exist.
 */
#include "platform/base/Files.h"
#include "platform/scene/Layers.h"
#include "second/shell/LuaBehaviour.h"
#include "second/shell/Main.h"
#include "tests/ui/text/InputFieldFixture.h"

namespace Testing {
namespace {

using namespace Orvid;

// A view above the input field: a button, a toggle, a slider and a list that scrolls.
constexpr std::string_view View = R"({ "name": "View",
  "components": [ { "type": "Orvid.UI.Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } ],
  "children": [
    { "name": "Ok", "components": [
        { "type": "Orvid.UI.Rect", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [40, 350],
          "sizeDelta": [60, 30] },
        { "type": "Orvid.UI.Image" }, { "type": "Orvid.UI.Button", "transition": "None" } ] },
    { "name": "Sound", "components": [
        { "type": "Orvid.UI.Rect", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [120, 350],
          "sizeDelta": [60, 30] },
        { "type": "Orvid.UI.Image" }, { "type": "Orvid.UI.Toggle", "transition": "None" } ] },
    { "name": "Volume", "components": [ { "type": "Orvid.UI.Rect" }, { "type": "Orvid.UI.Slider" } ] },
    { "name": "List", "components": [
        { "type": "Orvid.UI.Rect", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [150, 230],
          "sizeDelta": [200, 100] },
        { "type": "Orvid.UI.Image" },
        { "type": "Orvid.UI.ScrollView", "horizontal": false, "inertia": false, "movementType": "Clamped",
          "content": { "ref": "List/Items", "type": "Orvid.UI.Rect" } } ],
      "children": [ { "name": "Items", "components": [
          { "type": "Orvid.UI.Rect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
            "sizeDelta": [0, 400] } ] } ] } ] })";

class LuaBehaviourTest : public InputFieldFixture {
protected:
    // Ok and Sound are anchored 350 above the bottom edge, so the screen has to be higher than
    // that for clicks to land on them.
    LuaBehaviourTest() { settings.screenHeight = 400; }

    void SetUp() override {
        InputFieldFixture::SetUp();
        Build();
        view = Show(View);
        // The view global is the LuaBehaviour component, not the scene object, which the C++
        // member of the same name refers to. tracked stores the function it is given in a weak
        // table, so gone becomes true once nothing else refers to that function.
        RunLua(R"(
            find = function(path) return Orvid.SceneObject.Find(path) end
            view = find("View"):AddComponent(Varnu.FindType("Zelkin.LuaBehaviour"))
            heard = {}
            function hear(text) heard[#heard + 1] = text end
            held = setmetatable({}, {__mode = "v"})
            function tracked(name, f) held[name] = f return f end
            function gone(name) jit.flush() collectgarbage() collectgarbage() return held[name] == nil end)");
    }

    // The list is replaced after joining, so calling this twice in a row gives an empty text the
    // second time.
    std::string Heard() { return RunLua<std::string>("local text = table.concat(heard, ' ') heard = {} return text"); }
    // The path is relative to the view, whereas the Lua find takes the full path beginning with
    // "View/".
    Vector2 At(const char* path) { return MiddleOf(*view->FindChild(path)); }

    Handle<SceneObject> view;
};

TEST_F(LuaBehaviourTest, ControlsCallTheirFunctionsThroughRealInput) {
    // The field gets its text before its function is added, so this assignment is not heard.
    RunLua(R"(
        view:AddClick(find("View/Ok"), function(go) hear("click:" .. go.name) end)
        view:AddToggleClick(find("View/Sound"), function(go, on) hear("toggle:" .. go.name .. ":" .. tostring(on)) end)
        view:AddSliderOnValueChanged(find("View/Volume"):GetComponent(Orvid.UI.Slider),
                                     function(value) hear(string.format("slider:%.2f", value)) end)
        view:AddScrollValueChangedEvent(find("View/List"):GetComponent(Orvid.UI.ScrollView),
                                        function(position) scrolled = position.y end)
        field.text = "name"
        view:AddInputFieldOnValueChanged(field, function(text) hear("changed:" .. text) end))");
    EXPECT_EQ(TextAndSelection(), "^name|");
    Click(At("Ok"));
    Click(At("Sound"));
    RunLua("find('View/Volume'):GetComponent(Orvid.UI.Slider).value = 0.25");
    // The items are 400 high in a list of 100, and the drag moves them up by part of the hidden
    // 300. The position starts at 1 for the top and falls as the list scrolls down. scrolled is
    // set by the callback alone, so having a value at all shows that it ran.
    Drag(At("List"), At("List") + Vector2(0, 60));
    EXPECT_EQ(Heard(), "click:Ok toggle:Sound:true slider:0.25");
    EXPECT_LT(RunLua<float>("return scrolled"), 1);

    Click(PointAt(0));
    Type("ab");
    // The whole of "name" was selected, so the first letter typed replaces it and the function
    // hears "a", not "namea".
    EXPECT_EQ(Heard(), "changed:a changed:ab");
    // One function for each control: the end of editing takes the place of the changes.
    RunLua("view:AddInputFieldOnEndEdit(field, function(text) hear('end:' .. text) end)");
    Type("c{Return}");
    // The letter c changes the text as well, but no "changed:abc" is heard, since the earlier
    // function is no longer connected.
    EXPECT_EQ(Heard(), "end:abc");
}

TEST_F(LuaBehaviourTest, AClickPlaysTheHostsButtonSoundWithTheButtonsSpriteAndName) {
    folder.Write("streamingassets/etc/ZelkinSettings.json", R"({ "WebUrl": "http://127.0.0.1:8080/" })");
    // Main.lua has to exist before the scene below creates the host, which runs it on waking.
    WriteFile(settings.streamingAssetsPath + "/Lua/Main.lua", R"(
        function InitNecessary() end
        Network = { Start = function() end, Unload = function() end }
        NetworkSocial = Network
        function PlayButtonClickAudio(sprite, name) sounds = (sounds or "") .. "[" .. sprite .. "|" .. name .. "]" end)");
    auto* host =
        Load(R"({ "name": "GameManager", "components": [ { "type": "Zelkin.Main" } ] })").GetComponent<Zelkin::Main>();
    ASSERT_TRUE(host && host->State());
    // From here RunLua works in the host's state. The script therefore spells out its lookups and
    // adds a LuaBehaviour that belongs to this state.
    UseLua(*host->State());
    RunLua(R"(
        local ok = Orvid.SceneObject.Find("View/Ok")
        local view = Orvid.SceneObject.Find("View"):AddComponent(Varnu.FindType("Zelkin.LuaBehaviour"))
        view:AddClick(ok, function(go) sounds = (sounds or "") .. "click " end)
        button = ok:GetComponent(Orvid.UI.Button)
        button.targetGraphic = nil
        image = ok:GetComponent(Orvid.UI.Image)
        up = Orvid.Sprite.Create(Orvid.Texture2D(4, 4), Orvid.Rectangle(0, 0, 4, 4), Orvid.Vector2(0.5, 0.5), 1)
        up.name = "ok_up"
        image.sprite = up)");
    // The button's image is its target graphic: an image beside it that the button does not point at gives no sprite.
    Click(At("Ok"));
    RunLua("button.targetGraphic = image");
    Click(At("Ok"));
    RunLua("image.sprite = nil");
    Click(At("Ok"));
    // The button's own function runs before the sound. The sprite text is empty without a target
    // graphic, the sprite's name when there is one, and the object's name, Ok, when the target
    // image has no sprite.
    EXPECT_EQ(RunLua<std::string>("return sounds"), "click [|Ok]click [ok_up|Ok]click [Ok|Ok]");
}

TEST_F(LuaBehaviourTest, AFunctionReplacedDuringItsCallLastsUntilTheViewGoes) {
    // The function called first replaces itself with second while it is running. Before any click
    // it is itself replaced by dropped and then put back, which is the ordinary replacement
    // outside a call.
    RunLua(R"(
        ok = find("View/Ok")
        view:AddClick(ok, tracked("first", function()
            hear("first")
            view:AddClick(ok, tracked("second", function() hear("second") end))
        end))
        view:AddClick(ok, tracked("dropped", function() hear("dropped") end))
        view:AddClick(ok, tracked("first", held.first)))");
    // Outside a call the replaced function is let go of at once.
    EXPECT_TRUE(RunLua<bool>("return gone('dropped')"));
    // The first click runs first, which registers second; the second click runs second alone.
    Click(At("Ok"));
    Click(At("Ok"));
    EXPECT_EQ(Heard(), "first second");
    // Its call is long over, yet a function replaced while running is still held. That lasts until
    // the component is destroyed below.
    EXPECT_FALSE(RunLua<bool>("return gone('first')"));
    RunLua("view:RemoveClick(ok)");
    Click(At("Ok"));
    EXPECT_EQ(Heard(), "");
    // RemoveClick outside a call releases the function directly, without waiting for the view.
    EXPECT_TRUE(RunLua<bool>("return gone('second')"));
    RunLua("Orvid.Object.Destroy(view)");
    Frames();
    EXPECT_TRUE(RunLua<bool>("return gone('first')"));
}

TEST_F(LuaBehaviourTest, ADestroyedViewLetsGoOfEverythingAndItsControlsCallNothing) {
    // The slider lies outside the view and so outlives it, which lets the test change it
    // afterwards. The click function destroys the view in the middle of its own call, and the
    // component must still answer the two raises checks that follow. Calls with a nil control or a
    // nil function are ignored: the nil function for Ok does not take the place of the tracked
    // one, or the click would not be heard.
    RunLua(R"(
        local outside = Orvid.SceneObject("Outside"):AddComponent(Orvid.UI.Slider)
        local list = find("View/List"):GetComponent(Orvid.UI.ScrollView)
        view:AddSliderOnValueChanged(outside, tracked("slider", function() hear("slider") end))
        view:AddScrollValueChangedEvent(list, tracked("scroll", function() hear("scroll") end))
        view:AddClick(find("View/Ok"), tracked("click", function()
            hear("click")
            Orvid.Object.Destroy(find("View"))
            raises("no button", view.AddClick, view, find("View/Volume"), print)
            raises("no toggle", view.AddToggleClick, view, find("View/Ok"), print)
        end))
        view:AddClick(nil, print) view:AddClick(find("View/Ok"), nil) view:AddSliderOnValueChanged(nil, print)
        slider = outside)");
    Click(At("Ok"));
    Frames();
    // The slider still exists and changes, but the function connected to it must not be called any
    // more.
    RunLua("slider.value = 0.5");
    EXPECT_EQ(Heard(), "click");
    EXPECT_TRUE(RunLua<bool>("return gone('slider') and gone('scroll') and gone('click')"));
}

TEST_F(LuaBehaviourTest, AScriptErrorInACallbackIsLoggedAndTheNextClickWorks) {
    // Only the first click raises, so a count of two shows that the function stayed connected
    // after its error.
    RunLua(R"(
        clicks = 0
        view:AddClick(find("View/Ok"), function() clicks = clicks + 1 if clicks == 1 then error("broken view") end end))");
    Click(At("Ok"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken view")));
    Click(At("Ok"));
    EXPECT_EQ(RunLua<int>("return clicks"), 2);
}

TEST_F(LuaBehaviourTest, AToggleIgnoresChangesWhileTwoFingersAreDown) {
    RunLua("view:AddToggleClick(find('View/Sound'), function(go, on) hear(tostring(on)) end)");
    const Vector2 toggle = At("Sound");
    Touch(0, TouchPhase::Began, toggle);
    Touch(1, TouchPhase::Began, {5, 5});
    // Finger 1 is still down when finger 0 is lifted from the toggle.
    Touch(0, TouchPhase::Ended, toggle);
    Touch(1, TouchPhase::Ended, {5, 5});
    // The toggle itself did switch on; what is held back is the call to the Lua function. The
    // ordinary click then switches it off, so "false" is the single thing heard.
    EXPECT_TRUE(RunLua<bool>("return find('View/Sound'):GetComponent(Orvid.UI.Toggle).isOn"));
    Click(toggle);
    EXPECT_EQ(Heard(), "false");
}

TEST_F(LuaBehaviourTest, LayersGoToTheObjectOrTheWholeView) {
    RunLua("view:SetLayerMask('UI', false)");
    EXPECT_EQ(view->Layer(), Layers::NameToLayer("UI"));
    // Without the second argument the children keep the default layer 0; with it the change goes
    // down to List/Items, two levels below the view.
    EXPECT_EQ(view->FindChild("List/Items")->Layer(), 0);
    RunLua("view:SetLayerMask('UI', true)");
    EXPECT_EQ(view->FindChild("List/Items")->Layer(), Layers::NameToLayer("UI"));
    EXPECT_THAT(ErrorOf([&] { RunLua("view:SetLayerMask('Nowhere', true)"); }), HasSubstr("no layer"));
}

}  // namespace
}  // namespace Testing
