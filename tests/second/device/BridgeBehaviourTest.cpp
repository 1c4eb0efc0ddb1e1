/*
 * Tests the BridgeBehaviour component between its two neighbours: scripts that ask it for things
 * and a StandInHost that plays the phone. Requests go from Lua through the component to the host,
 * where they are recorded until taken. Answers come back as messages to the component's scene
 * object, posted by Answer, and reach the Lua functions handed over earlier. Those functions call
 * note, which collects text in the table heard for TakeHeard. Starting the component already makes
 * host calls, so tests that compare calls take and drop those first.
 */
#include "core/QvUtility.h"
#include "platform/base/Files.h"
#include "platform/device/InputFeed.h"
#include "platform/device/StandInHost.h"
#include "platform/render/Picture.h"
#include "platform/scene/Application.h"
#include "platform/ui/Image.h"
#include "second/device/BridgeBehaviour.h"
#include "tests/support/HostCalls.h"
#include "tests/support/SecondTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using Zelkin::BridgeBehaviour;

class SecondBridgeBehaviour : public SecondTest {
protected:
    void SetUp() override {
        SecondTest::SetUp();
        // The host must be in place before the component exists, because the component calls it
        // while starting.
        host = &StandInHost::Install();
        WakeHost();
        // note joins its arguments with spaces and heard keeps one text per call, so TakeHeard
        // shows both the order of the calls and what each was given.
        RunLua(R"(bridge = Orvid.SceneObject('BridgeObj'):AddComponent(Varnu.FindType('Zelkin.BridgeBehaviour'))
                  heard = {}
                  function note(...) heard[#heard + 1] = table.concat({...}, ' ') end)");
        Frames();
    }

    std::vector<std::string> TakeMethods() {
        std::vector<std::string> methods;
        for (const HostCall& call : host->TakeCalls()) methods.push_back(call.method);
        return methods;
    }

    // The message is addressed by object name, so the scene object has to be called BridgeObj to
    // receive it. The frame afterwards gives it time to be handled.
    void Answer(const std::string& method, const std::string& text) {
        host->PostMessage(BridgeBehaviour::ObjectName, method, text);
        Frames();
    }

    std::string TakeHeard() {
        return RunLua<std::string>("local text = table.concat(heard, ', ') heard = {} return text");
    }

    StandInHost* host = nullptr;
};

// Under the phone's identity, where the picture path and the back key work.
class SecondBridgeOnAndroid : public SecondBridgeBehaviour {
protected:
    // Set in the constructor because the test framework runs SetUp after it, and the engine and
    // the bridge are set up there.
    SecondBridgeOnAndroid() { settings.platform = RuntimePlatform::Android; }

    // The key stays down for the given number of frames. The frame after the release lets the next
    // press count as a new one.
    void PressBack(int heldFrames) {
        InputFeed::Key(KeyCode::Escape, true);
        Frames(heldFrames);
        InputFeed::Key(KeyCode::Escape, false);
        Frames();
    }
};

TEST_F(SecondBridgeOnAndroid, APickedPictureIsShownShrunkWithTheMarkOfItsOwnFile) {
    const std::string png = folder.Write("picked.png", Picture(40, 30, Color32(200, 10, 10, 255)).EncodePng());
    const std::string jpeg = folder.Write("direct.jpg", Picture(8, 8, Color32(0, 0, 255, 255)).EncodeJpeg(90));
    // The function reads firstTwoBytes while it runs, since the mark is cleared once the pick has
    // been dealt with.
    RunLua(R"(image = Orvid.SceneObject('Shown'):AddComponent(Orvid.UI.Image)
              function picked(base64, mark, length)
                  note(mark, length, #base64)
                  markDuringCall = bridge.firstTwoBytes
                  lastBase64 = base64
              end
              bridge:SelectImage(picked, image))");
    host->TakeCalls();
    // A direct call marks its file; the next pick marks its own file only.
    RunLua(fmt::format("assert(bridge:LoadByIO('{}'))", jpeg));
    // The mark is the first two bytes of the file written in decimal, one after the other: a JPEG
    // starts with FF D8, which gives 255 and 216.
    EXPECT_EQ(RunLua<std::string>("return bridge.firstTwoBytes"), "255216");
    Answer("OnSelectFinish", png);
    const std::string heard = TakeHeard();
    // A PNG starts with 89 50, hence 137 and 80. The mark describes the picked file even though
    // the script receives a re-encoded picture.
    EXPECT_THAT(heard, testing::StartsWith("13780 "));
    const std::string shrunk(
        ViewOf(*Morvane::QvUtility::Base64DecodeToBytes(RunLua<std::string>("return lastBase64"))));
    // The length handed over counts the decoded bytes, not the longer Base64 text.
    EXPECT_EQ(heard, fmt::format("13780 {} {}", shrunk.size(), RunLua<int>("return #lastBase64")));
    // The start of a JPEG, although the picked file was a PNG.
    EXPECT_EQ(shrunk.substr(0, 2), "\xFF\xD8");
    // Shrinking concerns the bytes; the picture shown keeps its width in pixels.
    EXPECT_EQ(RunLua<int>("return image.sprite.texture.width"), 40);
    EXPECT_EQ(RunLua<std::string>("return markDuringCall .. '|' .. bridge.firstTwoBytes"), "13780|");

    // Base64 text is marked as JPEG, whatever it holds; no picture at all raises.
    RunLua(fmt::format("assert(bridge:LoadByBase64('{}'))", Morvane::QvUtility::Base64Encode(ReadFile(png))));
    EXPECT_EQ(RunLua<std::string>("return bridge.firstTwoBytes"), ".jpg");
    RunLua(fmt::format("raises('no picture', function() bridge:LoadByIO('{}') end)", folder.Write("bad.png", "no")));
    RunLua("raises('', function() bridge:LoadByIO('missing.png') end)");
}

TEST_F(SecondBridgeOnAndroid, WithoutASelectFunctionAPickChangesNothing) {
    const std::string png = folder.Write("picked.png", Picture(4, 4).EncodePng());
    // The image is not handed to the bridge, so the answer has neither a function nor a target.
    RunLua("image = Orvid.SceneObject('Shown'):AddComponent(Orvid.UI.Image)");
    Answer("OnSelectFinish", png);
    EXPECT_TRUE(RunLua<bool>("return image.sprite == nil and bridge.imgLength == 0 and bridge.firstTwoBytes == ''"));
}

TEST_F(SecondBridgeOnAndroid, TheBackKeyAsksOncePerPressAndItsExitButtonQuits) {
    host->TakeCalls();
    // Holding the key for three frames must count as one press, so the two presses lead to exactly
    // two dialogs.
    PressBack(3);
    PressBack(1);
    EXPECT_EQ(SpellCalls(host->TakeCalls()),
              "showDialog(退出游戏, 是否要退出游戏？, 退出游戏, 取消, ShowDialogCallback), "
              "showDialog(退出游戏, 是否要退出游戏？, 退出游戏, 取消, ShowDialogCallback)");

    // With the SDK's own exit view, that is shown instead; leaving through the dialog tells the SDK.
    RunLua("sdk = Orvid.SceneObject.Find('BridgeObj'):AddComponent(Varnu.FindType('Zelkin.SdkBridgeBehaviour'))");
    Frames();
    host->TakeCalls();
    host->Answer("isExitView", true);
    PressBack(2);
    EXPECT_EQ(SpellCalls(host->TakeCalls()), "isExitView(), showExitView(ExitViewCallback)");
    // The answer is the caption of the pressed button, and the exit caption is what makes the
    // bridge leave.
    Answer("ShowDialogCallback", "退出游戏");
    EXPECT_EQ(SpellCalls(host->TakeCalls()), "onExit()");
    Frames();
    EXPECT_TRUE(engine->HasQuit());
}

TEST_F(SecondBridgeOnAndroid, AnswerFunctionsMayAskAgainRaiseOrDestroyTheBridge) {
    const std::string png = folder.Write("picked.png", Picture(4, 4).EncodePng());
    // The first function asks for the token again from inside its own call, and the second
    // destroys the bridge while it is still handling the message and then raises.
    RunLua(R"(bridge:GetToken(function(token)
                  note('first', token)
                  bridge:GetToken(function(again) note('second', again) end)
              end)
              bridge:SelectImage(function() Orvid.Object.Destroy(bridge.sceneObject) error('refused') end, nil))");
    Answer("InitCall", "t1");
    Answer("InitCall", "t2");
    // The token is known inside the call, so the inner request is answered at once and the outer function stays.
    EXPECT_EQ(TakeHeard(), "first t1, second t1, first t2, second t2");
    // The script error must end up among the recorded errors instead of stopping the frame, and
    // the destruction must still take effect.
    Answer("OnSelectFinish", png);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("refused")));
    Frames();
    EXPECT_EQ(SceneObject::Find("BridgeObj"), nullptr);
}

TEST_F(SecondBridgeOnAndroid, NotificationDelaysKeepAllTheirBits) {
    host->TakeCalls();
    // 5000000000 does not fit into 32 bits; cut down to them it would arrive as 705032704.
    RunLua(R"(bridge:RegisterLocalNotification(3, 't', 'm', 5000000000)
              bridge:RegisterRepeatLocalNotification(4, 't', 'm', 1, 86400000))");
    const std::vector<HostCall> calls = host->TakeCalls();
    // The lines below index both calls, so the test stops here if one is absent.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_THAT(calls[0].arguments, ElementsAre(HostValue(3), HostValue("t"), HostValue("m"), HostValue(5000000000)));
    EXPECT_EQ(calls[1].arguments.back(), HostValue(int64_t{86400000}));
    // Scripts place no dialog: only the bridge does.
    EXPECT_TRUE(RunLua<bool>("return bridge.ShowDialog4Location == nil"));
}

TEST_F(SecondBridgeBehaviour, StartsTheHostBridgeAndIsTheShellsBridge) {
    EXPECT_THAT(TakeMethods(), ElementsAre("getInstance", "init"));
    EXPECT_NE(Zelkin::DeviceBridge::Find(), nullptr);
    host->Answer("readAllBytes", "TWFpbg==");
    EXPECT_EQ(Zelkin::DeviceBridge::Find()->ReadApkFileBase64("Lua/Main.lua"), "TWFpbg==");
    host->TakeCalls();

    // Coming back from the background ends a recording; going there does nothing.
    for (const bool isPaused : {true, false}) {
        // The list is compared after both rounds, so a stop sent on going to the background would
        // show as a second entry.
        Application::NotifyPause(isPaused);
        Frames();
    }
    EXPECT_THAT(TakeMethods(), ElementsAre("audioRecorderOnStop"));
}

TEST_F(SecondBridgeBehaviour, TheTokenReachesItsFunctionBeforeAndAfterItArrives) {
    RunLua("bridge:GetToken(function(token) note('early', token) end)");
    Answer("InitCall", "t1");
    Answer("InitCall", "t2");
    // The token is known by now, so this function is called at once with the latest one, t2. It
    // does not take the place of the early function, which is the one that hears t3.
    RunLua("bridge:GetToken(function(token) note('late', token) end)");
    EXPECT_EQ(TakeHeard(), "early t1, early t2, late t2");
    Answer("InitCall", "t3");
    EXPECT_EQ(TakeHeard(), "early t3");
}

TEST_F(SecondBridgeBehaviour, ACancelledRecordingIsNotReportedAndTheNextOneIs) {
    // The pattern keeps what follows the last slash, so the check does not depend on where the
    // voice folder lies.
    RunLua("bridge:StartRecord('v1', function(path) note(path:match('[^/]*$')) end) bridge:CancelRecord()");
    Answer("OnRecordFinished", "");
    EXPECT_EQ(TakeHeard(), "");
    // A new recording has to undo the earlier cancel, or its own end would be swallowed too.
    RunLua("bridge:StartRecord('v2.amr', function(path) note(path:match('[^/]*$')) end)");
    Answer("OnRecordFinished", "");
    EXPECT_EQ(TakeHeard(), "v2.amr");
}

TEST_F(SecondBridgeBehaviour, EachDialogAnswersItsOwnFunctionOnceAndAChainedOneIsKept) {
    // The first function opens a second dialog before it returns. The bridge must therefore let go
    // of the first function before calling it; clearing it afterwards would lose the second.
    RunLua(R"(bridge:ShowDialog('t', 'c', 'ok', 'no', function(button)
                  note('first', button)
                  bridge:ShowDialog('t2', 'c2', 'ok', 'no', function(again) note('second', again) end)
              end))");
    Answer("ShowDialogCallback", "退出游戏");
    Answer("ShowDialogCallback", "ok");
    EXPECT_EQ(TakeHeard(), "first 退出游戏, second ok");
    Frames();
    // The first answer was the exit caption, but with a function waiting the decision belongs to
    // the script and the bridge does not quit.
    EXPECT_FALSE(engine->HasQuit());

    // Without a function only the exit button does anything: it quits.
    Answer("ShowDialogCallback", "取消");
    Frames();
    EXPECT_FALSE(engine->HasQuit());
    Answer("ShowDialogCallback", "退出游戏");
    Frames();
    EXPECT_TRUE(engine->HasQuit());
}

TEST_F(SecondBridgeBehaviour, ShrinkingAPictureHalvesTheQualityAndEndsAtZero) {
    Picture noise(256, 256);
    uint32_t seed = 1;
    for (Color32& pixel : std::span(noise.Data(), 256 * 256)) {
        // Unsigned arithmetic wraps around, so the fixed seed gives the same noise on each run.
        // Noise compresses badly, which keeps the sizes at different qualities well apart.
        seed = seed * 1103515245 + 12345;
        pixel = Color32(seed >> 24, seed >> 16, seed >> 8, 255);
    }
    const Texture2D texture(noise);
    auto& bridge = Require(Require(SceneObject::Find("BridgeObj")).GetComponent<BridgeBehaviour>());

    // Small enough at once: one encoding, at half the quality.
    EXPECT_FALSE(bridge.CompressTexture(texture).empty());
    // The quality starts at 100 and is halved before the first encoding.
    EXPECT_EQ(bridge.QualityLevel(), 50);

    // Halving stops at the first encoding that fits, counted in whole KiB.
    const size_t fitting = texture.EncodeToJPG(12).size() / 1024;
    // Makes sure that the limit set below tells 25 and 12 apart. Halving goes in whole numbers:
    // 50, 25, 12. A size equal to the limit is accepted.
    ASSERT_GT(texture.EncodeToJPG(25).size() / 1024, fitting);
    bridge.SelectImage({}, nullptr);
    bridge.SetImageQuality(static_cast<float>(fitting));
    EXPECT_EQ(bridge.CompressTexture(texture), texture.EncodeToJPG(12));
    EXPECT_EQ(bridge.QualityLevel(), 12);

    // Never small enough: the quality-0 encoding is kept, and so is the quality for the next picture.
    bridge.SetImageQuality(0);
    EXPECT_EQ(bridge.CompressTexture(texture), texture.EncodeToJPG(0));
    EXPECT_EQ(bridge.QualityLevel(), 0);
    EXPECT_EQ(bridge.CompressTexture(texture), texture.EncodeToJPG(0));
}

}  // namespace
}  // namespace Testing
