#include "platform/device/StandInHost.h"
#include "platform/scene/Application.h"
#include "second/device/BridgeBehaviour.h"
#include "tests/support/SecondTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using Zelkin::BridgeBehaviour;

class SecondBridgeBehaviour : public SecondTest {
protected:
    void SetUp() override {
        SecondTest::SetUp();
        host = &StandInHost::Install();
        WakeHost();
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

    void Answer(const std::string& method, const std::string& text) {
        host->PostMessage(BridgeBehaviour::ObjectName, method, text);
        Frames();
    }

    std::string TakeHeard() {
        return RunLua<std::string>("local text = table.concat(heard, ', ') heard = {} return text");
    }

    StandInHost* host = nullptr;
};

TEST_F(SecondBridgeBehaviour, StartsTheHostBridgeAndIsTheShellsBridge) {
    EXPECT_THAT(TakeMethods(), ElementsAre("getInstance", "init"));
    EXPECT_NE(Zelkin::DeviceBridge::Find(), nullptr);
    host->Answer("readAllBytes", "TWFpbg==");
    EXPECT_EQ(Zelkin::DeviceBridge::Find()->ReadApkFileBase64("Lua/Main.lua"), "TWFpbg==");
    host->TakeCalls();

    // Coming back from the background ends a recording; going there does nothing.
    for (const bool isPaused : {true, false}) {
        Application::NotifyPause(isPaused);
        Frames();
    }
    EXPECT_THAT(TakeMethods(), ElementsAre("audioRecorderOnStop"));
}

TEST_F(SecondBridgeBehaviour, TheTokenReachesItsFunctionBeforeAndAfterItArrives) {
    RunLua("bridge:GetToken(function(token) note('early', token) end)");
    Answer("InitCall", "t1");
    Answer("InitCall", "t2");
    RunLua("bridge:GetToken(function(token) note('late', token) end)");
    EXPECT_EQ(TakeHeard(), "early t1, early t2, late t2");
    Answer("InitCall", "t3");
    EXPECT_EQ(TakeHeard(), "early t3");
}

TEST_F(SecondBridgeBehaviour, ACancelledRecordingIsNotReportedAndTheNextOneIs) {
    RunLua("bridge:StartRecord('v1', function(path) note(path:match('[^/]*$')) end) bridge:CancelRecord()");
    Answer("OnRecordFinished", "");
    EXPECT_EQ(TakeHeard(), "");
    RunLua("bridge:StartRecord('v2.amr', function(path) note(path:match('[^/]*$')) end)");
    Answer("OnRecordFinished", "");
    EXPECT_EQ(TakeHeard(), "v2.amr");
}

TEST_F(SecondBridgeBehaviour, EachDialogAnswersItsOwnFunctionOnceAndAChainedOneIsKept) {
    RunLua(R"(bridge:ShowDialog('t', 'c', 'ok', 'no', function(button)
                  note('first', button)
                  bridge:ShowDialog('t2', 'c2', 'ok', 'no', function(again) note('second', again) end)
              end))");
    Answer("ShowDialogCallback", "退出游戏");
    Answer("ShowDialogCallback", "ok");
    EXPECT_EQ(TakeHeard(), "first 退出游戏, second ok");
    Frames();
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
        seed = seed * 1103515245 + 12345;
        pixel = Color32(seed >> 24, seed >> 16, seed >> 8, 255);
    }
    const Texture2D texture(noise);
    auto& bridge = Require(Require(SceneObject::Find("BridgeObj")).GetComponent<BridgeBehaviour>());

    // Small enough at once: one encoding, at half the quality.
    EXPECT_FALSE(bridge.CompressTexture(texture).empty());
    EXPECT_EQ(bridge.QualityLevel(), 50);

    // Never small enough: the quality-0 encoding is kept, and so is the quality for the next picture.
    bridge.SetImageQuality(0);
    EXPECT_EQ(bridge.CompressTexture(texture), texture.EncodeToJPG(0));
    EXPECT_EQ(bridge.QualityLevel(), 0);
    EXPECT_EQ(bridge.CompressTexture(texture), texture.EncodeToJPG(0));
}

}  // namespace
}  // namespace Testing
