/*
 * Calls DefaultBridge and AndroidBridge directly, without a scene object, and checks their voice
 * files, their host calls and their fixed answers. A bridge remembers the voice path from its
 * latest WriteBytesFile or GenerateDataPath, and GetDataPath and ReadVoiceFile work on it, so the
 * order of those calls matters. SetUp installs a StandInHost that records calls and returns the
 * values a test has set with Answer. Several tests put both bridges side by side to show where
 * they agree and where they differ.
 */
#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/device/Reachability.h"
#include "platform/device/StandInHost.h"
#include "platform/scene/Application.h"
#include "second/device/AndroidBridge.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using Zelkin::AndroidBridge;
using Zelkin::DefaultBridge;

class SecondBridge : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = &StandInHost::Install();
    }

    std::string VoiceFolder() const { return Application::PersistentDataPath() + "/voice"; }

    StandInHost* host = nullptr;
};

TEST_F(SecondBridge, VoiceFilesLiveInTheVoiceFolderAndTheFolderOutlastsDeletion) {
    // Even before the folder is made, a voice file goes there, never to the root of the disk.
    DefaultBridge bridge;
    AndroidBridge android;
    // Writing already needs the folder, so it has to be created here, ahead of InitVoice. The
    // Android bridge works out the same path from the bare name.
    bridge.WriteBytesFile("early", "early.amr");
    android.GenerateDataPath("early");
    EXPECT_EQ(ReadFile(VoiceFolder() + "/early.amr"), "early");
    EXPECT_TRUE(bridge.CheckVoiceFile("early.amr"));
    EXPECT_EQ(android.GetDataPath(), VoiceFolder() + "/early.amr");

    bridge.InitVoice("BridgeObj", "InitCall");
    ASSERT_TRUE(std::filesystem::is_directory(VoiceFolder()));

    // The length is passed because the bytes begin with a zero; without it the string would end
    // there and be empty.
    bridge.WriteBytesFile(std::string("\0#!AMR\n", 7), "hello.amr");
    EXPECT_EQ(bridge.GetDataPath(), VoiceFolder() + "/hello.amr");
    EXPECT_TRUE(bridge.CheckVoiceFile("hello.amr"));
    EXPECT_FALSE(bridge.CheckVoiceFile("other.amr"));

    // A ".wav" name reads the ".amr" file beside it.
    bridge.WriteBytesFile("old", "hello.wav");
    // Written after the ".wav" file and with other contents, so the text read back tells which of
    // the two was opened.
    WriteFile(VoiceFolder() + "/hello.amr", "amr bytes");
    EXPECT_EQ(bridge.ReadVoiceFile(), "amr bytes");

    // Folders inside one another show that deletion goes all the way down, not just through the
    // files directly in the folder.
    std::filesystem::create_directories(VoiceFolder() + "/nested/deeper");
    bridge.DeleteVoiceFile();
    EXPECT_TRUE(std::filesystem::is_directory(VoiceFolder()));
    EXPECT_TRUE(std::filesystem::is_empty(VoiceFolder()));
    // The remembered path still points at a deleted file, and reading it raises instead of
    // returning empty text.
    EXPECT_THROW(bridge.ReadVoiceFile(), std::exception);
}

TEST_F(SecondBridge, AVoiceFileNameNeverLeadsOutOfTheVoiceFolder) {
    DefaultBridge plain;
    AndroidBridge android;
    plain.InitVoice("BridgeObj", "InitCall");
    // The place "../escaped.amr" would reach from the voice folder.
    const std::string outside = Application::PersistentDataPath() + "/escaped.amr";
    // One step up, a step up hidden behind a folder name, a step up with a backslash, an absolute
    // path, and no name at all. "a/../../escaped.amr" folds to "../escaped.amr", so looking at the
    // start of a name is not enough to refuse it.
    for (const std::string name : {"../escaped.amr", "a/../../escaped.amr", "..\\escaped.amr", "/escaped.amr", ""}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(plain.WriteBytesFile("bytes", name), Error);
        EXPECT_THROW(android.GenerateDataPath(name + "/.."), Error);
        // The check answers false where writing raises.
        EXPECT_FALSE(plain.CheckVoiceFile(name));
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    // The refused names must leave the bridge usable for an ordinary one.
    plain.WriteBytesFile("bytes", "kept.amr");
    EXPECT_EQ(ReadFile(VoiceFolder() + "/kept.amr"), "bytes");
}

TEST_F(SecondBridge, OnlyTheAndroidBridgeDropsAnExtensionAlreadyGiven) {
    DefaultBridge plain;
    AndroidBridge android;
    // The cast gives both list elements the same type, which the loop needs to deduce it. The
    // calls then go through the base class, so the differing results below also show that the
    // Android version overrides GenerateDataPath.
    for (DefaultBridge* bridge : {&plain, static_cast<DefaultBridge*>(&android)}) {
        bridge->InitVoice("BridgeObj", "InitCall");
        bridge->GenerateDataPath("talk.amr");
    }
    EXPECT_EQ(plain.GetDataPath(), VoiceFolder() + "/talk.amr.amr");
    EXPECT_EQ(android.GetDataPath(), VoiceFolder() + "/talk.amr");
}

TEST_F(SecondBridge, TheAndroidBridgeCallsTheHostWithItsArgumentsInOrder) {
    AndroidBridge bridge;
    bridge.InitDevice();
    bridge.InitVoice("BridgeObj", "InitCall");
    bridge.GenerateDataPath("v1");
    // The answer has to be set before the call that collects it.
    host->Answer("audioRecorderOnStart", 7);
    EXPECT_EQ(bridge.StartRecord("OnRecordFinished"), 7);
    bridge.CancelRecord();
    // The host takes whole numbers. The fraction is cut off towards zero, so 10.9 becomes 10 and
    // -3.7 becomes -3, where rounding down would give -4.
    bridge.SetWebViewMargins(10.9f, -3.7f, 0, 2);
    // One call here leads to two on the host: the view is created and then made visible.
    bridge.CreateWebView();
    bridge.ShowDialog4Location("t", "c", "yes", "no", "ShowDialogCallback", 2);
    host->Answer("getBatteryLvl", 0.5f);
    EXPECT_EQ(bridge.GetBatteryLv(), 0.5f);

    // GenerateDataPath leaves no trace in this list because it works without the host. The indexes
    // used below follow the order of the method names.
    const std::vector<HostCall> calls = host->TakeCalls();
    std::vector<std::string> methods;
    for (const HostCall& call : calls) {
        EXPECT_EQ(call.className, AndroidBridge::HostClassName);
        methods.push_back(call.method);
    }
    EXPECT_THAT(methods,
                ElementsAre("getInstance", "init", "audioRecorderOnStart", "audioRecorderOnStop", "setWebViewMargins",
                            "initWebView", "setWebViewVisibility", "showDialog4Location", "getBatteryLvl"));
    EXPECT_THAT(calls[1].arguments, ElementsAre(HostValue("BridgeObj"), HostValue("InitCall")));
    EXPECT_THAT(calls[2].arguments, ElementsAre(HostValue(VoiceFolder() + "/v1.amr"), HostValue("OnRecordFinished")));
    EXPECT_THAT(calls[4].arguments, ElementsAre(HostValue(10), HostValue(-3), HostValue(0), HostValue(2)));
    EXPECT_THAT(calls[6].arguments, ElementsAre(HostValue(true)));
    EXPECT_EQ(calls[7].arguments.back(), HostValue(2));
    // NaN has no whole-number value, so it must be refused before the conversion.
    EXPECT_THROW(bridge.SetWebViewMargins(NAN, 0, 0, 0), Error);
}

TEST_F(SecondBridge, TheDefaultBridgeGivesItsFixedAnswers) {
    DefaultBridge bridge;
    EXPECT_EQ(bridge.GetManufacture(), "facture_PC");
    EXPECT_EQ(bridge.GetSystemVersion(), "SystemVersion_PC");
    EXPECT_EQ(bridge.GetMacAddress(), "0");
    EXPECT_EQ(bridge.GetBatteryLv(), 1);
    EXPECT_TRUE(bridge.IsLoginAni());
    EXPECT_EQ(bridge.StartRecord("x"), 0);
    EXPECT_FALSE(bridge.GetGameName().empty());
    for (const auto& [reachability, code] : {std::pair(NetworkReachability::NotReachable, 0),
                                             std::pair(NetworkReachability::ReachableViaCarrierDataNetwork, 1),
                                             std::pair(NetworkReachability::ReachableViaLocalAreaNetwork, 2)}) {
        // Replaces the reachability for the whole process, and the bridge is expected to read it
        // afresh on each call.
        Reachability::Set(reachability);
        EXPECT_EQ(bridge.GetNetworkType(), code);
    }
    // A host is installed, so the empty list shows that the default bridge answers by itself.
    EXPECT_TRUE(host->TakeCalls().empty());
}

TEST_F(SecondBridge, WithoutAHostTheAndroidBridgeGivesTheFixedAnswers) {
    // Takes away the host that SetUp installed. The Android bridge must then fall back on the
    // default answers instead of failing, which is why most checks compare it with a plain bridge.
    NativeHost::Set(nullptr);
    DefaultBridge plain;
    AndroidBridge android;
    EXPECT_EQ(android.GetManufacture(), plain.GetManufacture());
    EXPECT_EQ(android.GetSystemVersion(), plain.GetSystemVersion());
    EXPECT_EQ(android.GetMacAddress(), "0");
    EXPECT_EQ(android.GetBatteryLv(), 1);
    EXPECT_TRUE(android.IsLoginAni());
    EXPECT_EQ(android.GetGameName(), plain.GetGameName());
    Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(android.GetNetworkType(), 2);
    EXPECT_EQ(android.GetAppVersion(), "");
    EXPECT_FALSE(android.IsCharging());
    // Its own steps still happen.
    android.InitVoice("BridgeObj", "InitCall");
    android.GenerateDataPath("a.amr");
    EXPECT_EQ(android.GetDataPath(), VoiceFolder() + "/a.amr");
}

}  // namespace
}  // namespace Testing
