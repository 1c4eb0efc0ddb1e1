#include "platform/base/Files.h"
#include "platform/device/Reachability.h"
#include "second/shell/AppConst.h"
#include "second/shell/Util.h"
#include "tests/support/SecondTest.h"

namespace Testing {
namespace {

using namespace Zelkin;

using SecondUtil = SecondTest;

TEST_F(SecondUtil, ConvertsToTheNearestWithHalvesToEven) {
    const std::vector<std::pair<Value, int>> integers = {
        {Value(1.5), 2}, {Value(2.5), 2},     {Value(-2.5), -2}, {Value(2.5000001), 3}, {Value(int64_t{7}), 7},
        {Value("7"), 7}, {Value(" 3.5 "), 4}, {Value(true), 1},  {Value(), 0},          {Value(-0.4), 0},
    };
    for (const auto& [input, expected] : integers) EXPECT_EQ(Util::Int(input), expected) << input.ToText();
    for (const Value& wrong : {Value("abc"), Value(3e10), Value(std::nan("")), Value("")}) {
        EXPECT_THAT(ErrorOf([&] { Util::Int(wrong); }), Not(IsEmpty())) << wrong.ToText();
    }
    EXPECT_EQ(Util::Long(Value("9007199254740993")), 9007199254740993);
    EXPECT_EQ(Util::Long(Value(3e10 + 0.5)), 30000000000);
    EXPECT_THAT(ErrorOf([] { Util::Long(Value(1e19)); }), HasSubstr("out of range"));

    const std::vector<std::pair<Value, float>> floats = {
        {Value(3.14159), 3.14f}, {Value("7"), 7.0f},     {Value(0.125), 0.12f}, {Value(0.375), 0.38f},
        {Value(2.675), 2.67f},   {Value(-1.005), -1.0f}, {Value(1e20), 1e20f},
    };
    for (const auto& [input, expected] : floats) EXPECT_EQ(Util::Float(input), expected) << input.ToText();
}

TEST_F(SecondUtil, TextsAndDigests) {
    for (const auto& [uid, expected] : std::vector<std::pair<std::string, std::string>>{
             {"server_12_345", "345"}, {"plain", "plain"}, {"ends_", ""}}) {
        EXPECT_EQ(Util::Uid(uid), expected);
    }
    EXPECT_EQ(Util::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Util::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Util::md5file(folder.Write("abc.txt", "abc")), Util::md5("abc"));
    EXPECT_THAT(ErrorOf([&] { Util::md5file(folder / "none.txt"); }), HasSubstr("md5file() fail, error:"));

    Util::LogWarning("slow");
    Util::Log("never shown");
    EXPECT_THAT(TakeLog(LogLevel::Warning),
                ElementsAre(testing::MatchesRegex("[01][0-9]:[0-5][0-9]:[0-5][0-9]\tslow")));
    EXPECT_THAT(TakeLog(LogLevel::Info), IsEmpty());
}

TEST_F(SecondUtil, KeepsAnXmlKeyStoreWithOneRoot) {
    Util::CreateXmlFile("keys.xml");
    Util::UpdateXml("keys.xml", "volume", "3");
    Util::UpdateXml("keys.xml", "name", "Ada & Bo");
    Util::UpdateXml("keys.xml", "volume", "5");
    Util::CreateXmlFile("keys.xml");
    EXPECT_EQ(Util::GetXmlValue("keys.xml", "volume"), "5");
    EXPECT_EQ(Util::GetXmlValue("keys.xml", "name"), "Ada & Bo");
    EXPECT_EQ(Util::GetXmlValue("keys.xml", "missing"), "");
    const std::string file = ReadFile(folder / "persistent/keys.xml");
    EXPECT_THAT(file, testing::ContainsRegex("<data>\\s*<volume>5</volume>\\s*<name>Ada &amp; Bo</name>\\s*</data>"));
    EXPECT_THAT(ErrorOf([] { Util::UpdateXml("keys.xml", "two words", "x"); }), HasSubstr("no XML name"));

    EXPECT_EQ(Util::GetXmlValue("other.xml", "volume"), "");
    Util::UpdateXml("other.xml", "volume", "1");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("xml file is not exist !!! "), HasSubstr("persistent/other.xml")));
    EXPECT_FALSE(IsFile(folder / "persistent/other.xml"));
}

TEST_F(SecondUtil, PreferencesLastWhenSetAndRemovalsWaitForAFlush) {
    EXPECT_EQ(Util::GetIntByKey("level"), 0);
    EXPECT_EQ(Util::GetStringByKey("name"), "");
    Util::SetIntByKey("level", 4);
    Util::SetStringByKey("name", "Ada");
    Util::SetStringByKey("level", "four");
    Util::SetIntByKey("level", 5);
    Restart();
    EXPECT_EQ(Util::GetIntByKey("level"), 5);
    EXPECT_EQ(Util::GetStringByKey("level"), "");
    EXPECT_TRUE(Util::HasKey("name"));

    Util::RemoveDataByKey("name");
    EXPECT_FALSE(Util::HasKey("name"));
    Restart();
    EXPECT_TRUE(Util::HasKey("name"));
    Util::ClearPlayerData();
    EXPECT_FALSE(Util::HasKey("level"));
}

TEST_F(SecondUtil, FilesAndFolders) {
    const std::string file = folder / "made/empty.txt";
    EXPECT_FALSE(Util::CheckForCrateFile(file));
    EXPECT_TRUE(Util::CheckForCrateFile(file));
    Util::WriteBytesFile(NewBytes(std::string("a\0b", 3)), folder / "made/bytes.bin");
    EXPECT_EQ(ViewOf(*Util::ReadBytesFile(folder / "made/bytes.bin")), std::string("a\0b", 3));
    folder.Write("made/inner/deep.txt", "x");

    Util::DeleteFileOrDirectory(file);
    EXPECT_TRUE(IsFile(file));
    Util::DeleteFileOrDirectory(folder / "made");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "made"));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "made"));

    Util::CheckForCreateDir(folder / "a/b");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a/b"));
    EXPECT_EQ(Util::GetFileText(folder.Write("t.txt", "text")), "text");
}

TEST_F(SecondUtil, AddsLoadsAloneAndUnloadsScenes) {
    folder.Write("data/Scenes/Town.scene", R"({ "name": "Town" })");
    folder.Write("data/Scenes/Field.scene", R"({ "name": "Field" })");
    const auto isThere = [](const char* name) { return SceneObject::Find(name) != nullptr; };
    Util::ReplaceScene("Town", 1);
    FramesUntil([&] { return isThere("Town"); });
    Util::ReplaceScene("Field", 2);
    FramesUntil([&] { return isThere("Field"); });
    EXPECT_TRUE(isThere("Town"));
    Util::ReplaceScene("Field", 0);
    FramesUntil([&] { return !isThere("Field"); });
    Util::ReplaceScene("Field", 1);
    FramesUntil([&] { return isThere("Field"); });
    EXPECT_FALSE(isThere("Town"));
}

TEST_F(SecondUtil, ThePlatformIdentityDecidesPathsAndDeviceType) {
    struct Case {
        RuntimePlatform platform;
        int deviceType;
        std::string dataPath, contentPath;
    };
    const std::string data = settings.dataPath, persistent = settings.persistentDataPath;
    const std::vector<Case> cases = {
        {RuntimePlatform::WindowsPlayer, 2, "c:/zelkin/", data + "/StreamingAssets/"},
        {RuntimePlatform::Android, 3, persistent + "/zelkin/", "jar:file://" + data + "!/assets/"},
        {RuntimePlatform::IPhone, 4, persistent + "/zelkin/", data + "/Raw/"},
        {RuntimePlatform::MacPlayer, 1, "c:/zelkin/", data + "/StreamingAssets/"},
    };
    for (const Case& each : cases) {
        settings.platform = each.platform;
        Restart();
        EXPECT_EQ(Util::getDevieceType(), each.deviceType);
        EXPECT_EQ(Util::DataPath(), each.dataPath);
        EXPECT_EQ(Util::AppContentPath(), each.contentPath);
    }
    EXPECT_EQ(Util::GetRelativePath(), "file://" + settings.streamingAssetsPath + "/");
    AppConst::DebugMode = true;
    EXPECT_EQ(Util::DataPath(), data + "/StreamingAssets/");
    EXPECT_EQ(Util::CheckRuntimeFile(), 0);

    settings.platform = RuntimePlatform::WindowsEditor;
    Restart();
    EXPECT_EQ(Util::CheckRuntimeFile(), -2);
    folder.Write("data/Zelkin/Varnu/Source/Generate/Wrap.lua", "");
    EXPECT_EQ(Util::CheckRuntimeFile(), 0);
}

TEST_F(SecondUtil, ReachabilityGivesNetAndWifi) {
    const std::vector<std::tuple<NetworkReachability, bool, bool>> cases = {
        {NetworkReachability::NotReachable, false, false},
        {NetworkReachability::ReachableViaCarrierDataNetwork, true, false},
        {NetworkReachability::ReachableViaLocalAreaNetwork, true, true},
    };
    for (const auto& [reachability, isAvailable, isWifi] : cases) {
        Reachability::Set(reachability);
        EXPECT_EQ(Util::NetAvailable(), isAvailable);
        EXPECT_EQ(Util::IsWifi(), isWifi);
    }
}

// Scripts reach every class of the framework by its name alone.
TEST_F(SecondUtil, ScriptsReachItAllByTypeName) {
    WakeHost();
    RunLua(R"(
        assert(Zelkin == nil)
        local Util, AppConst = Varnu.FindType("Zelkin.Util"), Varnu.FindType("Zelkin.AppConst")
        local Image = Varnu.FindType("Orvid.UI.Image")

        local root = Orvid.SceneObject("Root")
        local a, b = Orvid.SceneObject("A"), Orvid.SceneObject("B")
        a.transform:SetParent(root.transform); b.transform:SetParent(a.transform)
        expect(Util.Child(root, "A/B"), b)
        expect(Util.Child(root.transform, "A"), a)
        expect(Util.Peer(b, "B"), b)
        expect(Util.Child(root, "C"), nil)

        local image = Util.Add(b, Image)
        expect(Util.Get(root, "A/B", Image), image)
        expect(Util.Get(root.transform, "A/B", "Orvid.UI.Image"), image)
        expect(Util.Get(nil, "A", Image), nil)
        expect(b:GetComponent(Image), image)
        raises("type of the component is missing", Util.Get, root, "A", nil)

        local random = Util.Random(1, 3)
        assert(random == 1 or random == 2)
        local fraction = Util.Random(0.25, 0.5)
        assert(fraction >= 0.25 and fraction <= 0.5)

        AppConst.SocketPort = 4100
        AppConst.SocketAddress = "127.0.0.1"
        raises("read-only", function() AppConst.WebUrl = "elsewhere" end)
        expect(AppConst.AppName, "Zelkin")

        local record = Varnu.FindType("Zelkin.TestObjectClass")("box", 3, 2.5)
        expect(tostring(record), "name=box value1=3 = value2=2.5")
        local Reach = Varnu.FindType("Orvid.NetworkReachability")
        expect(Reach.ReachableViaLocalAreaNetwork:ToInt(), 2)
        expect(Reach.IntToEnum(0), Reach.NotReachable)
        Util.ClearChild(root.transform)
    )");
    EXPECT_EQ(AppConst::SocketPort, 4100);
    EXPECT_EQ(AppConst::SocketAddress, "127.0.0.1");
    Frames();
    EXPECT_EQ(RunLua<bool>("return Orvid.SceneObject.Find('Root/A') == nil"), true);
}

}  // namespace
}  // namespace Testing
