/*
 * Runs whole archive updates through the Zelkin.GameManager component and checks the callbacks it
 * makes and the files it leaves in persistent/UpdateData. The Recorder script creates the
 * component and has its progress, finish and error callbacks append text to the Lua table events.
 * Update puts an archive where the local nginx serves it, starts the update, steps frames until
 * the last event is an ending, and returns the events. The tests compare that list with what
 * Installed finds on disk. The Lua globals updater and events outlive a single run, so events has
 * to be emptied between runs.
 */
#include <openssl/evp.h>

#include "core/Hex.h"
#include "platform/assets/ZipArchive.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "second/assets/AssetBundles.h"
#include "second/shell/LuaLoader.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Nginx.h"

namespace Testing {
namespace {

using namespace Orvid;
namespace fs = std::filesystem;

// Progress is kept as text with two decimals. From 0.00 to 1.00 all such texts have the same
// width, so comparing them as strings gives the same order as comparing the numbers.
constexpr const char* Recorder = R"(
    events = {}
    local object = Orvid.SceneObject("Updater")
    updater = object:AddComponent(Varnu.FindType("Zelkin.GameManager"))
    updater:SetProgressCallFunc(function(p) events[#events + 1] = string.format("%.2f", p) end)
    updater:SetUpdateFinishCallFunc(function() events[#events + 1] = "end" end)
    updater:SetUpdateErrorCallFunc(function() events[#events + 1] = "failed" end))";

class ThreadedHotUpdate : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RunLua(Recorder);
    }
    // Serves the archive and runs the update to its end. The calls, in their order.
    std::vector<std::string> Update(const std::string& archive, const std::string& digest = "") {
        // The file must be in place before the update starts. What is written below www is
        // requested from the server without that prefix.
        folder.Write("www/update.zip", archive);
        RunLua(fmt::format("updater:StartHotUpdate('{}/{}', '{}')", nginx.plain.Url(), "update.zip", digest));
        // While events is still empty, events[#events] is events[0], which is nil, so neither
        // comparison holds and the frames go on.
        FramesUntil(
            [&] { return RunLua<bool>("local last = events[#events] return last == 'end' or last == 'failed'"); });
        // The extra frames give a late callback the chance to be recorded. A second ending would
        // then show up in the returned list.
        Frames(3);
        std::vector<std::string> events;
        for (int i = 1; i <= RunLua<int>("return #events"); ++i)
            events.push_back(RunLua<std::string>(fmt::format("return events[{}]", i)));
        // Left in place, the old ending would satisfy the wait of the next Update at once.
        RunLua("events = {}");
        return events;
    }
    // Every file below the update folder.
    std::vector<std::string> Installed() const {
        std::vector<std::string> files;
        // The iterator throws if the folder does not exist, so a caller must be sure that
        // something has created it. Folders themselves are not listed, just their files.
        for (const auto& entry : fs::recursive_directory_iterator(folder / "persistent/UpdateData")) {
            if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder / "persistent/UpdateData"));
        }
        // Directory iteration has no fixed order; sorting makes the result comparable with a
        // literal list.
        std::ranges::sort(files);
        return files;
    }
    // Entries are stored uncompressed, so their contents can be found and altered as plain bytes
    // in the archive.
    static std::string Zip(const std::map<std::string, std::string>& files) {
        return BuildZip(files, Compression::None);
    }

    // Built from the base class's folder, which is constructed before this member.
    Nginx nginx{folder};
};

const std::map<std::string, std::string> Newer = {
    {"Resources/Main.lua", "return 'updated'"}, {"Resources/lib/util.lua", "return 2"}, {"Resources/ui_bag", "bundle"}};

TEST_F(ThreadedHotUpdate, UnpacksOneFilePerFrameAndThenItsFilesAreTheOnesThatLoad) {
    // A packaged script of the same name gives the loader two candidates, so the later check shows
    // that the updated one wins.
    folder.Write("streamingassets/Lua/Main.lua", "return 'packaged'");
    const std::vector<std::string> events = Update(Zip(Newer));
    // Seven is 0.00 and 1.00 for the download, 0.00 for the start of unpacking, one report for
    // each of the three entries, and the end.
    ASSERT_GE(events.size(), 7u) << fmt::format("{}", fmt::join(events, " "));
    EXPECT_EQ(events.front(), "0.00");
    EXPECT_EQ(events.back(), "end");
    const std::vector<std::string> turn = {"1.00", "0.00"};
    // The last 1.00 followed by 0.00 marks the change from download to unpacking. The final 1.00
    // of unpacking is followed by "end" and so cannot match. Without a match the result is
    // events.end(), which the next line catches.
    const auto unpacking = std::ranges::find_end(events, turn).end();
    ASSERT_NE(unpacking, events.end()) << fmt::format("{}", fmt::join(events, " "));
    EXPECT_THAT(std::vector(unpacking, events.end()), ElementsAre(testing::_, testing::_, testing::_, "end"));
    EXPECT_TRUE(std::is_sorted(unpacking, events.end() - 1));
    EXPECT_TRUE(RunLua<bool>("return updater.bUpdated"));

    EXPECT_THAT(Installed(), ElementsAre("Resources/Main.lua", "Resources/lib/util.lua", "Resources/ui_bag"));
    EXPECT_EQ(Zelkin::LuaLoader().ReadFile("Main"), "return 'updated'");
    EXPECT_EQ(Pelgra::AssetBundles::GetBundlePath("ui_bag"), folder / "persistent/UpdateData/Resources/ui_bag");
}

TEST_F(ThreadedHotUpdate, AFailureIsReportedOnceAndLeavesNoPartOfAFileWhereTheLoadersLook) {
    // The replacement has the same six bytes in length, so sizes and offsets in the archive still
    // fit and just the checksum of the contents is wrong.
    std::string badChecksum = Zip({{"Resources/Main.lua", "return 'broken'"}});
    badChecksum.replace(badChecksum.find("broken"), 6, "BROKEN");
    const std::string whole = Zip(Newer);
    struct Case {
        const char* name;
        std::string archive, digest;
        std::vector<std::string> installed;
    };
    const Case cases[] = {
        {"server error", "", "", {}},
        {"truncated", whole.substr(0, whole.size() / 2), "", {}},
        {"bad checksum", badChecksum, "", {}},
        {"wrong digest", whole, std::string(64, '0'), {}},
        // The folder in the way fails that entry; the others are installed.
        {"unwritable", whole, "", {"Resources/Main.lua", "Resources/ui_bag"}},
    };
    for (const Case& test : cases) {
        // Removes what the previous case installed. The folder named util.lua then stands where
        // the archive wants a file, and since Installed lists files alone, it does not appear in
        // the results.
        fs::remove_all(folder / "persistent/UpdateData");
        fs::create_directories(folder / "persistent/UpdateData/Resources/lib/util.lua");
        // An empty archive selects the request for a file the server does not have.
        if (test.archive.empty()) {
            RunLua(fmt::format("updater:StartHotUpdate('{}/missing.zip')", nginx.plain.Url()));
            FramesUntil([&] { return RunLua<bool>("return events[#events] == 'failed'"); });
            Frames(3);
            const std::string events = RunLua<std::string>("return table.concat(events, ' ')");
            EXPECT_TRUE(events.starts_with("0.00") && events.ends_with("1.00 0.00 failed")) << events;
            // The first and the last position agree only if the word occurs once.
            EXPECT_EQ(events.find("failed"), events.rfind("failed")) << events;
            RunLua("events = {}");
        } else {
            const std::vector<std::string> events = Update(test.archive, test.digest);
            EXPECT_EQ(std::ranges::count(events, "failed"), 1) << test.name;
            EXPECT_EQ(events.back(), "failed") << test.name;
            EXPECT_EQ(std::ranges::count(events, "end"), 0) << test.name;
        }
        EXPECT_FALSE(RunLua<bool>("return updater.bUpdated")) << test.name;
        EXPECT_EQ(RunLua<float>("return updater.unZipPgs"), 0.0f) << test.name;
        EXPECT_EQ(Installed(), test.installed) << test.name;
        TakeErrors();
    }
}

TEST_F(ThreadedHotUpdate, AnArchiveOfFoldersOnlyMakesThemAtOnceAndEndsWithoutUnpackingProgress) {
    const std::vector<std::string> events = Update(Zip({{"Resources/", ""}, {"Resources/lib/", ""}, {"../away/", ""}}));
    const std::vector<std::string> ending = {"1.00", "0.00", "end"};
    // Guards the step back by three from the end.
    ASSERT_GE(events.size(), ending.size());
    EXPECT_TRUE(std::ranges::equal(std::vector(events.end() - 3, events.end()), ending))
        << fmt::format("{}", fmt::join(events, " "));
    EXPECT_TRUE(fs::is_directory(folder / "persistent/UpdateData/Resources/lib"));
    // Taken from UpdateData, "../away/" would land here.
    EXPECT_FALSE(fs::exists(folder / "persistent/away"));
    EXPECT_THAT(Installed(), IsEmpty());
}

TEST_F(ThreadedHotUpdate, EntriesLeadingOutOfTheFolderAreSkippedAndADigestMayBeChecked) {
    const std::string archive = Zip({{"../outside.lua", "x"}, {"Resources/ok.lua", "ok"}});
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // The buffer has room for the longest digest; length becomes 32 for SHA-256, and just those
    // bytes are turned into 64 hex digits.
    EVP_Digest(archive.data(), archive.size(), digest.data(), &length, EVP_sha256(), nullptr);
    const std::string hex = Morvane::ToHex(std::string_view(reinterpret_cast<const char*>(digest.data()), length));
    const std::vector<std::string> events = Update(archive, ToUpper(hex));
    EXPECT_EQ(events.back(), "end");
    EXPECT_THAT(Installed(), ElementsAre("Resources/ok.lua"));
    EXPECT_FALSE(fs::exists(folder / "persistent/outside.lua"));
    TakeLog(LogLevel::Warning);

    // Calling an unset function is a script error.
    RunLua("local bare = Orvid.SceneObject('Bare'):AddComponent(Varnu.FindType('Zelkin.GameManager'))"
           "expect(pcall(bare.StartHotUpdate, bare, 'http://127.0.0.1:1/x'), false)");
}

}  // namespace
}  // namespace Testing
