/*
 * Runs the client's start-up with a splash layout written to its folder and checks how the splash
 * pulses, obeys scripts and closes. The layout and the step have to be in place before Start. The
 * first test follows the logo's scale and then works the window from Lua; the second breaks the
 * layout and expects start-up to fail.
 */
#include "platform/base/Text.h"
#include "tests/support/ClientTest.h"

namespace Testing {
namespace {

using namespace Orvid;

// Two values matter to the script below: the size of -50, which must have become zero, and the
// null among the nodes, which SetNodesActive has to pass over.
constexpr std::string_view PulsingSplash = R"({ "name": "UISplash", "components": [
    { "type": "Orvid.UI.Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-50, -50] },
    { "type": "Morvane.QvUIElementRoot", "atlas": ["boot"],
      "varDatas": [ { "name": "mCheBg", "objValue": { "ref": "Logo", "type": "Orvid.UI.Image" } } ] },
    { "type": "Morvane.QvUIWndAnimationRoot", "ctrlNodes": [ null, { "ref": "Logo" } ] } ],
  "children": [ { "name": "Logo", "components": [ { "type": "Orvid.UI.Image" }, { "type": "Morvane.UISplashAni" } ] } ] })";

using Splash = ClientTest;

TEST_F(Splash, PulsesBetweenItsTurningPointsUntilTheScriptsCloseIt) {
    folder.Write(SplashFile, PulsingSplash);
    settings.step = 0.3;
    Start();
    const Handle<SceneObject> splash = SceneObject::Find("UITouch/UISplash");
    const Transform& logo = splash->FindChild("Logo")->GetTransform();
    // The comparison is exact, so the pulse must land on 1.2 itself and not step past it. Fourteen
    // frames later it is at the other turning point, 0.8.
    FramesUntil([&] { return logo.LocalScale().x == 1.2f; });
    Frames(14);
    EXPECT_EQ(logo.LocalScale().z, 0.8f);

    // Clearing the array from GetVarArray must not empty varDatas, which is read again two lines
    // later. After Close, a Show no longer brings the window back.
    RunLua(R"(
        local object = Orvid.SceneObject.Find("UISplash")
        expect(object.transform.sizeDelta, Orvid.Vector2.zero)
        local root = object:GetComponent(Morvane.QvUIElementRoot)
        root:GetVarArray():Clear(); expect(root:GetAtlasList()[0], "boot")
        object:GetComponent(Morvane.QvUIWndAnimationRoot):SetNodesActive(false)
        expect(root.varDatas[0].objValue.sceneObject.activeSelf, false)
        local splash = Morvane.UISplash.Instance
        splash:Hide(); expect(object.activeSelf, false); splash:Show(); expect(object.activeSelf, true)
        splash:Close(); splash:Show(); expect(object.activeSelf, false))");
    // Closing hides the window at once but destroys it later: the object is still there after one
    // frame and gone after the next.
    Frames();
    EXPECT_TRUE(splash);
    Frames();
    EXPECT_FALSE(splash);
}

TEST_F(Splash, APictureThatCannotPulseStopsStartUp) {
    // The picture stays and loses just the component that pulses. The error has to name the
    // variable, mCheBg, through which it was looked up.
    folder.Write(SplashFile, ReplaceAll(PulsingSplash, "Morvane.UISplashAni", "Morvane.QvUIRemoveObject"));
    EXPECT_FALSE(TryStart());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("mCheBg")));
}

}  // namespace
}  // namespace Testing
