// Extracting the package's data files, and zip archives.
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <thread>

#include "app/shell/QvMgrCenter.h"
#include "core/AppVariant.h"
#include "platform/assets/FileTree.h"
#include "platform/assets/ZipArchive.h"
#include "platform/base/Files.h"
#include "platform/base/ScopeExit.h"
#include "resource/ArchiveEntries.h"
#include "resource/QvDataFile.h"
#include "resource/QvResourceManager.h"
#include "tests/support/PackageTest.h"

namespace Testing {
namespace {

using namespace Morvane;
using testing::EndsWith;
using testing::StartsWith;
using Files = std::map<std::string, std::string>;

// The message of an extraction that ended well, including one that found nothing left to do.
constexpr const char* Finished = "finish: end read apk zip!";
constexpr RuntimePlatform Desktop = RuntimePlatform::WindowsPlayer, Android = RuntimePlatform::Android;

// Maps each path below the folder to its whole content, so comparing two results checks names and
// bytes at once. Folders without files do not show.
Files FilesIn(const std::string& folder) {
    const FileTree tree = FileTree::OfFolder(folder);
    Files files;
    for (const std::string& path : tree.paths) files[path] = tree.read(path);
    return files;
}

// Makes the entry's header and its directory record declare that size, as a hostile archive would.
std::string DeclaringSize(std::string archive, const std::string& entry, uint32_t size) {
    // Goes through each place where the signature occurs and overwrites the four size bytes if the
    // entry's name follows at its offset.
    const auto patch = [&](std::string_view signature, size_t nameAt, size_t sizeAt) {
        for (size_t at = archive.find(signature); at != std::string::npos; at = archive.find(signature, at + 1)) {
            if (archive.compare(at + nameAt, entry.size(), entry) == 0) std::memcpy(&archive[at + sizeAt], &size, 4);
        }
    };
    // In the local header the uncompressed size is at 22 and the name at 30, in the directory
    // record at 24 and 46. Both records are changed so that they agree, and the compressed size
    // stays true so that the data can still be found.
    patch("PK\3\4", 30, 22);
    patch("PK\1\2", 46, 24);
    return archive;
}

// While it lives, no file can grow beyond that size.
auto LimitFileSize(rlim_t size) {
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // Lowers the soft limit alone. The hard one stays, as a process without privileges could not
    // raise it again.
    const rlimit limited{size, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limited);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
    // process. The caller has to keep the returned guard, since its end restores both the limit
    // and the handler.
    return ScopeExit([before, handler = std::signal(SIGXFSZ, SIG_IGN)] {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, handler);
    });
}

// Seven data files, of which the three videos lie in "g".
class ExtractionThreaded : public PackageTest {
protected:
    // Tests set their file size limits in relation to this, so that a video does not fit.
    static constexpr size_t VideoSize = 300'000;

    // Each video is filled with its own digit, so one copied under another's name would show in a
    // comparison.
    ExtractionThreaded() {
        AddBundle("A");
        for (const char digit : {'1', '2', '3'})
            AddAsset(fmt::format("Video/{}/clip.mp4", digit), std::string(VideoSize, digit));
    }

    // Makes the update folder as well, because tests put files and records there before anything
    // is extracted.
    void Launch(RuntimePlatform platform) {
        PackageTest::Launch(platform);
        std::filesystem::create_directories(AppVariant::AppUpdateDataPath());
    }
    // Steps frames until the resource looper has no coroutine left, then takes the notes the
    // script made. Work that runs anywhere else is not waited for.
    std::vector<std::string> Run(std::string_view script) {
        RunLua(script);
        FramesUntil([] { return !QvMgrCenter::ResLooper->HasCoroutines(); });
        return TakeNotes();
    }
    // The same note function hears progress and the end. A progress note holds index, total and
    // message, such as "3 3 finish: extract no file!", and the end report the message alone.
    std::vector<std::string> Extract(bool all) { return Run(fmt::format("Util.ExtractResource(note, note, {})", all)); }
    // Notes the name of each unpacked file and then "true" or "false" for the whole. The target is
    // a folder within another, so an entry that climbs one level would still land where the test
    // can see it.
    std::vector<std::string> Unzip(const std::string& archive, bool overwrite = true) {
        return Run(fmt::format("Util.ExtractZipFile('{}', '{}', {}, note, function(_, ok) note(ok) end)", archive,
                               folder / "target/in", overwrite));
    }

    Files Packaged() const { return FilesIn(folder / "out/streamingassets/data/g"); }
    static Files Extracted() { return FilesIn(AppVariant::AppUpdateDataPath() + "g"); }
    static std::string FirstVideo() { return QvDataFile::BundleName2DataName("video_1.jet"); }
};

// Tries both platforms, with and without the files outside "g". The desktop counts all seven when
// asked for all, and in the other cases the three videos count.
TEST_F(ExtractionThreaded, EveryWayOfExtractingFillsTheUpdateFolderOnce) {
    for (const RuntimePlatform platform : {Desktop, Android}) {
        for (const bool all : {true, false}) {
            Launch(platform);
            const std::vector<std::string> notes = Extract(all);
            // Keeps the index below from wrapping when there are too few notes.
            ASSERT_GE(notes.size(), 2u);
            EXPECT_THAT(notes[notes.size() - 2], StartsWith(platform == Desktop && all ? "7 7 " : "3 3 "));
            EXPECT_EQ(notes.back(), Finished);
            EXPECT_EQ(Extracted(), Packaged());
            // The videos are local now, but a.jet is not, even where it was among the seven
            // counted.
            RunLua("assert(not Util.IsExtractResource() and Util.IsBundleInLocal('video_1.jet') and not "
                   "Util.IsBundleInLocal('a.jet'))");
            EXPECT_THAT(Extract(false), ElementsAre("3 3 finish: extract no file!", Finished));

            // The record still lists this video, so the next run has to notice that the file
            // itself no longer fits and replace it.
            WriteFile(AppVariant::AppUpdateDataPath() + FirstVideo(), "cut short");
            EXPECT_EQ(Extract(all).back(), Finished);
            EXPECT_EQ(Extracted(), Packaged());
        }
    }
}

TEST_F(ExtractionThreaded, WhileItRunsOnlyRecordedFilesCountAndABreakSparesLoads) {
    Launch(Desktop);
    // Puts a.jet in place without an entry in the local record. It must not count while the
    // extraction runs and must count again after the break.
    WriteFile(QvDataFile::GetDataLocalPath("a.jet"), ReadFile(DataFileOf("a.jet")));
    const std::vector<std::string> notes = Run(R"(
        Finder.Async_FindTextAsset("A", "it", note, nil, "", 0)
        Util.ExtractResource(note, note, false)
        assert(Util.IsExtractResource() and not Util.IsBundleInLocal("a.jet") and not Util.IsBundleInLocal("video_1.jet"))
        Manager.DoAddDataExtract("g/own", "", 1, "", "", 0, 0, 0)
        assert(Manager.Instance:IsDataExtract("g/own") and Morvane.QvDataJson.IsLocalFileExist("g/own"))
        Util.BreakExtractResource(false)
        assert(not Util.IsExtractResource() and Util.IsBundleInLocal("a.jet"))
    )");
    // The load begun before the extraction still delivers, and the broken-off extraction reports
    // nothing.
    EXPECT_THAT(notes, ElementsAre("1 A A a.jet"));

    // Breaks off from within the first progress call. The end is then never reported, and with
    // true the update folder goes too.
    EXPECT_THAT(Run("Util.ExtractResource(function(i) note(i); Util.BreakExtractResource(true) end, note, true)"),
                ElementsAre("1"));
    EXPECT_FALSE(std::filesystem::exists(AppVariant::AppUpdateDataPath()));
}

TEST_F(ExtractionThreaded, TheEndReportMayStartTheNextExtraction) {
    Launch(Desktop);
    // With extraction switched off the first call ends at once, and its end callback starts a real
    // one. The three "true" notes show that finishing the first does not clear the running state
    // of the second.
    const std::vector<std::string> notes = Run(R"(
        Util.SetExtractRes(false)
        Util.ExtractResource(note, function(info)
            note(info)
            Util.SetExtractRes(true)
            Util.ExtractResource(function() note(Util.IsExtractResource()) end, note, false)
        end, true)
    )");
    EXPECT_THAT(notes, ElementsAre("7 7 finish: not extract res!", Finished, "true", "true", "true", Finished));
}

TEST_F(ExtractionThreaded, TroubleWithTheLocalRecordIsReportedAndHidesNothing) {
    Launch(Desktop);
    const std::string record = AppVariant::AppUpdateDataPath() + "data.json";
    // A record that cannot be parsed raises to the caller, and the extraction must not be left
    // marked as running.
    WriteFile(record, "{ cut");
    RunLua("raises('data.json', Util.ExtractResource, note, note, true); assert(not Util.IsExtractResource())");

    std::filesystem::remove(record);
    // A folder of that name makes saving the record fail whatever rights the test runs with.
    std::filesystem::create_directory(record);
    EXPECT_THAT(Extract(true), ElementsAre("0 0 error: save data.json not ok!", "error: save data.json not ok!"));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(ExtractionThreaded, AFailedCopyIsReportedAndWritesNothing) {
    const std::string outside = folder.Write("outside", "precious");
    for (const RuntimePlatform platform : {Desktop, Android}) {
        Launch(platform);
        // Leads from "g" up to the file outside, so joining it to the update folder gives a path
        // that does exist there.
        const std::string climbing =
            "g/" + std::filesystem::relative(outside, AppVariant::AppUpdateDataPath() + "g").string();
        for (const std::string& name : {std::string("g/absent"), climbing, outside}) {
            // Each name starts without a record or copies from the round before.
            std::filesystem::remove(AppVariant::AppUpdateDataPath() + "data.json");
            std::filesystem::create_directories(AppVariant::AppUpdateDataPath() + "g");
            // The inner format builds one file object, which {0} then places in both lists. That
            // makes the extraction expect one file: "0 1".
            QvDataJson::LoadFromString(fmt::format(R"({{"fileCount": 1, "files": [{0}], "extracts": [{0}]}})",
                                                   fmt::format(R"({{"name": "{}"}})", name)));
            EXPECT_THAT(Extract(false), ElementsAre("0 1 error: save file not ok! filename:" + name));
            EXPECT_FALSE(QvResourceManager::Instance()->IsExtractResource());
            EXPECT_THAT(Extracted(), IsEmpty());
            EXPECT_EQ(ReadFile(outside), "precious");
        }
    }
    // One error is expected, for the missing file. The names that lead outside are reported
    // through the note and leave none here.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("g/absent")));
}

TEST_F(ExtractionThreaded, TheCopyTaskTakesOverFromAFailedWorker) {
    // With a total of 0 the poller is past its progress loop before the worker fails.
    for (const int firstCount : {3, 0}) {
        Launch(Android);
        // The file is there but is no archive, so the worker fails on it and the copying has to be
        // done by the task.
        WriteFile(AppVariant::AppDocumentPath() + "split.pak", "no archive");
        QvDataJson::firstCount = firstCount;
        RunLua("Util.SetSplitType(1, 'split.pak')");
        const std::vector<std::string> notes = Extract(true);
        // Seven files are counted against the total set above, so the note starts with "7 3 " or
        // "7 0 ".
        EXPECT_THAT(notes, testing::Contains(StartsWith(fmt::format("7 {} ", firstCount))));
        EXPECT_EQ(notes.back(), Finished);
        EXPECT_EQ(Extracted(), Packaged());
    }
}

TEST_F(ExtractionThreaded, AFullDiskIsAFailure) {
    const std::string archive =
        folder.Write("big.zip", BuildZip({{"big", std::string(VideoSize, 'x')}}, Compression::Deflate));
    for (const RuntimePlatform platform : {Desktop, Android}) {
        Launch(platform);
        // Half a video's size, so the first one breaks off midway. The guard ends with each round,
        // before the next launch has to write.
        const auto limit = LimitFileSize(VideoSize / 2);
        EXPECT_THAT(Extract(true).back(), EndsWith("error: save file not ok! filename:" + FirstVideo()));
        // Nothing may remain of the file that was cut short, and the same holds for the unpacked
        // one below.
        EXPECT_TRUE(std::filesystem::is_empty(AppVariant::AppUpdateDataPath() + "g"));
        EXPECT_THAT(Unzip(archive), ElementsAre("false"));
        EXPECT_TRUE(std::filesystem::is_empty(folder / "target/in"));
        EXPECT_EQ(TakeErrors().size(), 2u);
    }
}

TEST_F(ExtractionThreaded, AKilledExtractionLeavesNoPartialFileAndTheNextRunCompletesIt) {
    for (const RuntimePlatform platform : {Desktop, Android}) {
        Launch(platform);
        const std::string updates = AppVariant::AppUpdateDataPath();
        WriteFile(updates + "setup.dat", "1.0.0-1");
        const Files packaged = Packaged();
        // The child dies in the midst of a file at the size limit, or else after that many frames.
        for (const auto& [sizeLimit, frames] :
             {std::pair<rlim_t, int>{100, 99}, {70'000, 99}, {VideoSize, 99}, {RLIM_INFINITY, 0}, {RLIM_INFINITY, 1}}) {
            std::filesystem::remove_all(updates + "g");
            std::filesystem::remove(updates + "data.json");
            // The child shares the files on disk with the parent but not its memory, so what it
            // leaves behind is what a killed game would leave.
            if (fork() == 0) {
                const auto limit = LimitFileSize(sizeLimit);
                // Replaces the ignoring handler that LimitFileSize has just set, so this line must
                // come after it. SIGKILL lets no destructor or clean-up run.
                std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
                RunLua("Util.ExtractResource(nil, nil, true)");
                for (int frame = 0; frame < frames; ++frame) {
                    Frames();
                    std::this_thread::yield();
                }
                // Ends the child if the limit has not. It must not return into the test, or it
                // would run the parent's remaining steps as well.
                std::raise(SIGKILL);
            }
            wait(nullptr);

            // Starts afresh in the parent, so that the state comes from what the child left on
            // disk.
            StartPackage();
            // Whatever is there must be whole, though files may be missing. Comparing to a bool
            // keeps 300000 bytes out of the failure message.
            for (const auto& [name, content] : Extracted()) EXPECT_TRUE(content == packaged.at(name)) << sizeLimit;
            EXPECT_EQ(Extract(true).back(), Finished);
            EXPECT_TRUE(Extracted() == packaged) << sizeLimit;
        }
        std::filesystem::remove_all(updates);
    }
}

TEST_F(ExtractionThreaded, AZipIsUnpackedAndEachFileReportedBeforeTheEnd) {
    Launch(Desktop);
    const Files files{{"Deep/Er/File.TXT", "deep"}, {"empty", ""}, {"top.txt", "new"}};
    const std::string archive = folder.Write("files.zip", BuildZip(files, Compression::Deflate));
    folder.Write("target/in/top.txt", "old");
    // The old top.txt is neither replaced nor reported, and that still counts as success. Reported
    // names are in lower case, while the files on disk keep their full path and case, as the
    // comparison below shows.
    EXPECT_THAT(Unzip(archive, false), ElementsAre("er/file.txt", "empty", "true"));
    EXPECT_EQ(ReadFile(folder / "target/in/top.txt"), "old");
    EXPECT_THAT(Unzip(archive), ElementsAre("er/file.txt", "empty", "top.txt", "true"));
    EXPECT_EQ(FilesIn(folder / "target/in"), files);

    // Entries that end in a slash of either kind are folders: they are made but not reported. A
    // backslash within a name separates folders too.
    const Files withFolders{{"/", ""}, {"hollow/", ""}, {"win\\", ""}, {"win\\file", ""}};
    EXPECT_THAT(Unzip(folder.Write("folders.zip", BuildZip(withFolders, Compression::None))),
                ElementsAre("win/file", "true"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "target/in/hollow"));
}

TEST_F(ExtractionThreaded, ABadZipEndsWithFalseAndWritesNothingOutside) {
    Launch(Desktop);
    std::string corrupt = BuildZip({{"a", "some content"}}, Compression::None);
    // Stored without compression, the text can be found and changed in place, after which the
    // entry's checksum no longer fits.
    corrupt[corrupt.find("content")] = 'C';
    for (const std::string& archive :
         {folder / "absent.zip", folder.Write("text.zip", "text"), folder.Write("corrupt.zip", corrupt)}) {
        EXPECT_THAT(Unzip(archive), ElementsAre("false"));
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(archive)));
    }

    // Paths that climb, with either slash or by way of a folder, and an absolute one. Two dots
    // inside a name are harmless, so good..txt must still be written although the whole ends with
    // false.
    const Files evil{
        {"../up", ""},        {"../upper/", ""}, {"a/../../up", ""}, {"..\\up", ""}, {folder / "target/absolute", ""},
        {"good..txt", "good"}};
    EXPECT_THAT(Unzip(folder.Write("evil.zip", BuildZip(evil, Compression::None))), ElementsAre("good..txt", "false"));
    EXPECT_EQ(FilesIn(folder / "target"), (Files{{"in/good..txt", "good"}}));
    // An empty folder would not show in FilesIn, so it needs a check of its own.
    EXPECT_FALSE(std::filesystem::exists(folder / "target/upper"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("lead out of the folder")));
}

// The entries are read ahead of their writing, further than the reading may run ahead at once.
TEST_F(ExtractionThreaded, ABadEntryAmidLargeOnesEndsTheZipThereWithWholeFilesBefore) {
    Launch(Desktop);
    // Two entries together come to one and a half times what may be read ahead, so reading has to
    // wait for writing before it meets the bad one.
    const size_t size = EntriesReadAhead::MaxBytesAhead * 3 / 4;
    Files files;
    for (const char name : {'a', 'b', 'c', 'd'}) files[std::string(1, name)] = std::string(size, name) + "end";
    std::string archive = BuildZip(files, Compression::None);
    // Changes one byte at the end of c's content. The entries before it are finished, and d is not
    // written.
    archive[archive.find("cend") + 1] = 'E';
    EXPECT_THAT(Unzip(folder.Write("bad.zip", archive)), ElementsAre("a", "b", "false"));
    EXPECT_EQ(FilesIn(folder / "target/in"), (Files{{"a", files["a"]}, {"b", files["b"]}}));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("cannot read c")));
}

// A second entry of the same name finds the file written when it may not replace it, and the next entry is still its
// own.
TEST_F(ExtractionThreaded, AZipEntryOfARepeatedNameIsPassedOverWithoutReplacing) {
    Launch(Desktop);
    std::string archive = BuildZip({{"dup1", "first"}, {"dup2", "other"}, {"last", "last"}}, Compression::None);
    // A map cannot hold a name twice, so the archive is built with two names of equal length and
    // the second renamed in place, in header and directory alike. The changed spot no longer
    // matches, so the search moves on by itself.
    for (size_t at = archive.find("dup2"); at != std::string::npos; at = archive.find("dup2", at))
        archive[at + 3] = '1';
    EXPECT_THAT(Unzip(folder.Write("twice.zip", archive), false), ElementsAre("dup1", "last", "true"));
    EXPECT_EQ(FilesIn(folder / "target/in"), (Files{{"dup1", "first"}, {"last", "last"}}));
}

TEST_F(ExtractionThreaded, AZipStopsAtAnEntryBeyondItsDeclaredSizeAndAtTheDisksReserve) {
    Launch(Desktop);
    // Four megabytes that the changed archive declares as 1000 bytes. Unpacking must stop there,
    // without reaching the entry after it.
    const std::string bomb = BuildZip({{"bomb", std::string(4 << 20, 'x')}, {"fine", "fine"}}, Compression::Deflate);
    EXPECT_THAT(Unzip(folder.Write("bomb.zip", DeclaringSize(bomb, "bomb", 1000))), ElementsAre("false"));
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("cannot read bomb in " + folder / "bomb.zip" + ": it is longer than declared")));
    EXPECT_FALSE(std::filesystem::exists(folder / "target/in/bomb"));

    // Asks to keep twice the space that is free, which no disk can meet.
    RunLua(fmt::format("Manager.ExtractKeepFreeBytes = {}", 2 * std::filesystem::space(folder.Path()).available));
    EXPECT_THAT(Unzip(folder.Write("honest.zip", bomb)), ElementsAre("false"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("the disk keeps less than")));
    EXPECT_FALSE(std::filesystem::exists(folder / "target/in/bomb"));
    RunLua("Manager.ExtractKeepFreeBytes = 1048576");
    // The same archive unpacks once the reserve is small again, so it was the reserve that stopped
    // it.
    EXPECT_THAT(Unzip(folder / "honest.zip"), ElementsAre("bomb", "fine", "true"));
}

TEST_F(ExtractionThreaded, ABrokenOffZipLeavesOnlyWholeFiles) {
    Launch(Desktop);
    Files files;
    for (int i = 0; i < 100; ++i) files[std::to_string(i)] = std::string(VideoSize, 'x');
    const std::string archive = folder.Write("many.zip", BuildZip(files, Compression::None));
    // The break follows in the same script, before another frame has run.
    const std::vector<std::string> notes = Run(fmt::format(
        "Util.ExtractZipFile('{}', '{}', true, note, function(_, ok) note(ok) end); Util.BreakExtractZipFile()",
        archive, folder / "target"));

    size_t count = 0;
    // A whole file adds 1 and a partial one 100, so a single partial file lifts the count above
    // the number of files reported.
    for (const auto& file : std::filesystem::directory_iterator(folder / "target"))
        count += file.file_size() == VideoSize ? 1 : files.size();
    // The last note is the end result, and each one before it stands for a file.
    EXPECT_EQ(count, notes.size() - 1);
    // The worker may have been quicker than the break.
    EXPECT_EQ(notes.back(), count == files.size() ? "true" : "false");
    EXPECT_EQ(TakeErrors().empty(), count == files.size());
}

}  // namespace
}  // namespace Testing
