#include "platform/physics/Collider2D.h"
#include "platform/ui/layout/LayoutElement.h"
#include "tests/support/CanvasTest.h"
#include "ui/effects/BrowserPavo.h"
#include "ui/effects/ContentSizeFitterEX.h"
#include "ui/effects/InspectorAttributes.h"
#include "ui/effects/QvUIPointUtil.h"
#include "ui/effects/TextSizeHelper.h"

namespace Testing {
namespace {

using namespace Morvane;
using ViewHelpers = CanvasTest;

TEST_F(ViewHelpers, TheFitterResizesASecondRectangleAndShiftsEachTime) {
    auto& fitter = Add<ContentSizeFitterEX>({22, 22, 20, 20});
    fitter.mPTrans = Add({0, 0, 1, 1});
    fitter.mDelta = {4, 6};
    fitter.mOffset = {0, 2, 0};
    fitter.SetHorizontalFit(UI::ContentSizeFitter::FitMode::PreferredSize);
    fitter.Owner().AddComponent<UI::LayoutElement>().SetPreferredWidth(30);
    Frames();
    EXPECT_EQ(fitter.mPTrans->Size(), Vector2(34, 26));

    fitter.SetNewDelta({4, 6});
    fitter.SetNewDelta({0, 0});
    EXPECT_EQ(fitter.mPTrans->Size(), Vector2(30, 20));
    EXPECT_EQ(fitter.GetRect().LocalPosition(), Vector3(0, -4, 0));
}

TEST_F(ViewHelpers, ABackgroundFollowsThePreferredSizeOfItsText) {
    auto& text = Add<Vexo::Text>({0, 0, 200, 60});
    text.SetWordWrapping(false);
    text.SetFontSize(20);
    text.SetText(std::string(60, 'm'));
    auto& helper = text.Owner().AddComponent<TextSizeHelper>();
    helper.mPTrans = Add({0, 0, 1, 1});
    helper.mDelta = {10, 10};
    helper.mOffset = {1, 2, 0};
    Frames();
    EXPECT_EQ(helper.mPTrans->Size(), Vector2(210, 70));
    EXPECT_EQ(helper.mPTrans->LocalPosition(), text.GetRect().LocalPosition() + helper.mOffset);

    helper.mPTrans->SetSizeDelta({});
    Frames();
    EXPECT_EQ(helper.mPTrans->Size(), Vector2());
    text.SetText("m\nm\nm\nm\nm");
    Frames();
    EXPECT_EQ(helper.mPTrans->Size(), Vector2(text.PreferredWidth() + 10, text.PreferredHeight() + 10));
}

TEST_F(ViewHelpers, AReversedObjectShowsWhileItsToggleIsOff) {
    SceneObject& toggle = Load(R"({"name": "Toggle", "components": [{"type": "Orvid.UI.Toggle", "isOn": false,
        "onValueChanged": [{"target": {"ref": "Off", "type": "Morvane.ToggleReverse"}, "method": "OnSwitch"}]}],
        "children": [{"name": "Off", "components": [{"type": "Morvane.ToggleReverse"}]}]})");
    for (const bool isOn : {true, false}) {
        RunLua(fmt::format("Orvid.SceneObject.Find('Toggle'):GetComponent(Orvid.UI.Toggle).isOn = {}", isOn));
        EXPECT_EQ(toggle.FindChild("Off")->ActiveSelf(), !isOn);
    }
}

TEST(InspectorAttributes, TheLongFormsLeaveTheOtherDefaults) {
    const ButtonHAttribute buttons(true, 30, {"Play"});
    const ToggleVAttribute toggles(false, 40, true, "Layers");
    EXPECT_EQ(std::tuple(buttons.needPlaying, buttons.height, buttons.spaceX), std::tuple(true, 30, 3));
    EXPECT_EQ(std::tuple(toggles.needPlaying, toggles.height, toggles.multiSelect), std::tuple(false, 40, true));
}

TEST_F(ViewHelpers, PointsAreConvertedIntoTheCanvasAndOntoTheScreen) {
    UI::Rect& item = Add({40, 10, 4, 4});
    EXPECT_EQ(QvUIPointUtil::GetScreenPoint(*canvas, item), Vector2(10, -20));
    EXPECT_EQ(QvUIPointUtil::GetColliderSize(nullptr, item), Vector2());

    camera->orthographicSize /= 2;
    item.Owner().AddComponent<BoxCollider2D>().size = {3, 5};
    EXPECT_THAT(QvUIPointUtil::GetColliderSize(camera.Get(), item), IsNear(Vector2(6, 10)));
    EXPECT_THAT(QvUIPointUtil::GetColliderCenter(camera.Get(), item), IsNear(Vector2(52, -8)));

    SeeThroughCamera();
    EXPECT_THAT(QvUIPointUtil::InverseScreenPoint(*canvas, {0, 48}, camera.Get()), IsNear(Vector2(-32, 16)));
}

TEST_F(ViewHelpers, TheBrowserViewIsSilentUntilItsCoreReports) {
    SeeThroughCamera();
    auto& image = Add<UI::RawImage>({0, 0, 64, 64});
    image.SetTexture(&Texture2D::White());
    auto& view = image.Owner().AddComponent<BrowserPavo>();
    view.BrowserImage = image;
    RunLua(R"(
        view, heard = Orvid.SceneObject.Find("Item"):GetComponent(Morvane.BrowserPavo), ""
        view.OnInitComplete = function() heard = heard .. "ready " end
        view.OnBrowserPageLoaded = function(url) heard = heard .. url end
        view:LoadUrl("about:first")
        view:OnPointerEnter(Orvid.UI.PointerEventData())
    )");
    Frames();
    EXPECT_TRUE(view.HasFocus());
    EXPECT_EQ(view.EventCamera, camera);
    EXPECT_EQ(image.MainTexture(), nullptr);

    view.Core().OnBrowserReady();
    view.Core().OnPageLoaded("about:second");
    EXPECT_EQ(RunLua<std::string>("return heard"), "ready about:second");
    EXPECT_THAT(TakeLog(LogLevel::Info), ElementsAre("pavo broswer on page Loaded = about:second"));
}

}  // namespace
}  // namespace Testing
