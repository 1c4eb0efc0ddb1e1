#include <sys/resource.h>

#include <csignal>

#include "core/Hex.h"
#include "core/QvFileUtil.h"
#include "core/QvMd5.h"
#include "core/QvUtility.h"
#include "core/QvZlib.h"
#include "platform/base/Files.h"
#include "platform/base/ScopeExit.h"
#include "platform/render/RenderTexture.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Morvane;
namespace fs = std::filesystem;
using testing::UnorderedElementsAre;
using Files = QvFileUtil;

class CoreFiles : public EngineTest {
protected:
    void Make(std::initializer_list<const char*> files) {
        for (const char* file : files) folder.Write(file, file);
    }
    // Every file and every empty folder below it.
    std::vector<std::string> Tree(std::string_view top) {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(folder / top)) {
            if (entry.is_directory() && !fs::is_empty(entry)) continue;
            found.push_back(entry.path().lexically_relative(folder / top));
        }
        return found;
    }
    static Files::StringList List(std::vector<std::string> entries) { return NewArray(std::move(entries)); }
};

TEST_F(CoreFiles, CutsPaths) {
    const std::tuple<std::string (*)(std::string_view), const char*, const char*> cases[] = {
        {Files::PathDelLastDirSection, "a\\b\\c.txt", "a/b/"},
        {Files::PathDelLastDirSection, "a/b/", "a/"},
        {Files::PathDelLastDirSection, "a", "a"},
        {Files::PathGetFirstDirSection, "//x/y", "x"},
        {Files::PathGetFirstDirSection, "//", ""},
        {Files::PathGetLastDirSection, "x/y/", "y"},
        {Files::PathAddDirSeparator, "", "/"},
        {Files::PathDelDirSeparator, "a//", "a/"},
        {Files::PathGetExtension, "a.b/.meta", ".meta"},
        {Files::PathGetExtension, "a.b/c", ""},
    };
    for (const auto& [cut, path, expected] : cases) EXPECT_EQ(cut(path), expected) << path;
    RunLua(R"(
        expect(table.concat({Morvane.QvFileUtil.PathToFolderAndFile("a/b/c.png")}, "|"), "a/b/|c.png")
        expect(table.concat({Morvane.QvFileUtil.PathToFolderAndFile("/file")}, "|"), "|/file")
    )");
}

TEST_F(CoreFiles, TextKeepsItsMarkToItself) {
    const std::string path = folder / "new/folder/text";
    EXPECT_EQ(Files::FileReadText(path), "");
    EXPECT_FALSE(Files::FileReadBytes(path));
    Files::FileAppendText(path, "a", true);
    Files::FileAppendText(path, "b", true);
    EXPECT_EQ(ToHex(ReadFile(path)), "efbbbf6162");
    Files::FileWriteUnicode(path, "中");
    EXPECT_EQ(ToHex(ReadFile(path)), "fffe2d4e");
    for (const char* hex : {"e4b8ad", "efbbbfe4b8ad", "fffe2d4e", "feff4e2d", "fffe00002d4e0000", "0000feff00004e2d"}) {
        EXPECT_EQ(Files::FileReadText(folder.Write("text", FromHex(hex))), "中") << hex;
    }
}

TEST_F(CoreFiles, AFailedWriteLeavesTheOldFileWhole) {
    const std::string path = folder.Write("kept/file", "old"), large(4096, 'x');
    const std::string source = folder.Write("source", large);
    {
        // As on a full disk.
        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        const auto usualHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit tight{100, usual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tight);
        const ScopeExit restore([&] {
            setrlimit(RLIMIT_FSIZE, &usual);
            std::signal(SIGXFSZ, usualHandler);
        });
        EXPECT_FALSE(Files::FileWriteText(path, large, false) || Files::FileWriteUnicode(path, large) ||
                     Files::FileWriteBytes(path, NewBytes(large)) || Files::FileCopy(source, path, true) ||
                     QvUtility::WriteFileWithEndocde(path, large, 0, "") || Files::FileAppendText(path, large, false));
    }
    EXPECT_FALSE(QvUtility::WriteFileWithEndocde(path, "new", 1, ""));
    EXPECT_FALSE(Files::FileCopy(source, path, false));

    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 8u);
    EXPECT_THAT(errors[0], testing::EndsWith(" | " + path));
    EXPECT_THAT(errors[3], testing::EndsWith(" | " + source + " -> " + path));
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_THAT(Tree("kept"), ElementsAre("file"));
}

TEST_F(CoreFiles, AMoveLosesNothing) {
    Make({"t/a", "t/a.meta", "t/b", "t/b.meta", "t/full/x"});
    EXPECT_TRUE(Files::FileMove(folder / "t/a", folder / "t/./a"));
    EXPECT_FALSE(Files::FileMove(folder / "t/missing", folder / "t/b"));
    EXPECT_THROW(Files::FileMove(folder / "t/a", folder / "t/full"), Error);
    EXPECT_EQ(Tree("t").size(), 5u);

    EXPECT_TRUE(Files::FileMove(folder / "t/a", folder / "t/b"));
    EXPECT_TRUE(Files::FileMove(folder / "t/b", folder / "t/new/c"));
    EXPECT_EQ(ReadFile(folder / "t/new/c"), "t/a");
    Files::FileDelete(folder / "t/a");
    EXPECT_THAT(Tree("t"), UnorderedElementsAre("new/c", "full/x"));
}

TEST_F(CoreFiles, DeletingAFolderFollowsNoLink) {
    Make({"t/d/deep/file", "t/d.meta", "outside/file"});
    fs::create_directory_symlink(folder / "outside", folder / "t/d/link");
    fs::create_directory_symlink(folder / "outside", folder / "link");
    Files::DirectoryDelete(folder / "t/d/", true);
    EXPECT_THAT(Tree("t"), UnorderedElementsAre("d", "d.meta"));
    Files::DirectoryDelete(folder / "t/d", false);
    Files::DirectoryDelete(folder / "link//", false);
    EXPECT_THAT(Tree("t"), IsEmpty());
    EXPECT_THAT(Tree("outside"), ElementsAre("file"));
}

TEST_F(CoreFiles, CopiesAFolderThroughItsFilters) {
    Make({"from/top.png", "from/ui/a.png", "from/ui/a.txt", "from/ui/old/b.png", "from/.svn/c.png", "to/stale"});
    fs::create_directory(folder / "from/empty");
    EXPECT_TRUE(Files::FolderCopy(folder / "from", folder / "to", true, List({".txt"})));
    EXPECT_THAT(Tree("to"), UnorderedElementsAre("top.png", "ui/a.png", "ui/old/b.png", "empty"));
    Files::FolderCopy(folder / "from/", folder / "to", true, {}, List({".png"}), {}, {}, List({"/old"}),
                      List({"/from", "/ui"}));
    EXPECT_THAT(Tree("to"), UnorderedElementsAre("ui/a.png", "empty"));
}

TEST_F(CoreFiles, AFolderCopyReportsFailuresAndSparesItsSource) {
    Make({"t/from/a", "t/from/b", "to/a/in the way"});
    EXPECT_FALSE(Files::FolderCopy(folder / "t/from", folder / "to", false));
    EXPECT_TRUE(IsFile(folder / "to/b"));
    EXPECT_FALSE(Files::FolderCopy(folder / "t/from", folder / "t/from/", true));
    EXPECT_FALSE(Files::FolderCopy(folder / "t/from", folder / "to/../t", true));
    EXPECT_EQ(TakeErrors().size(), 3u);
    EXPECT_THAT(Tree("t"), UnorderedElementsAre("from/a", "from/b"));
}

TEST_F(CoreFiles, ScriptsCollectAndFindFiles) {
    Make(
        {"t/ui_icon.png", "t/B[1].png", "t/a.txt", "t/cache/ui_icon.png", "t/cache2/ui_a.png", "t/cache2/cache/x.png"});
    RunLua("top = '" + folder / "t/" + R"('
        local Files = Morvane.QvFileUtil
        local function names(list, keepsOrder)
            local found = {}
            for i = 0, list.Count - 1 do found[i + 1] = list[i]:sub(#top + 1) end
            if not keepsOrder then table.sort(found) end
            return table.concat(found, " ")
        end
        local function collect(...) return names(select(2, Files.FileCollectList(nil, top, ...))) end
        expect(collect({".txt"}, {"cache"}, nil, nil, {"B"}), "cache2/ui_a.png ui_icon.png")
        expect(collect(nil, nil, nil, nil, nil, {"ui", "icon"}), "cache/ui_icon.png ui_icon.png")
        expect(collect({}, {}, {".png"}, {"cache2"}, {}, {}), "B[1].png cache2/ui_a.png ui_icon.png")
        expect(collect(nil, nil, {}), "")
        expect(Files.FileCollectList({"earlier"}, top), 7)

        local count, byName = Files.FileCollectDict(nil, top)
        expect(count, 5)
        expect(byName:GetValueByKey("ui_icon.png"), top .. "ui_icon.png")

        expect(names(Files.FileFind(top, "ui_?.*", 1)), "cache2/ui_a.png")
        expect(names(Files.FileFind(top, "*[1].png", 0)), "B[1].png")
        expect(names(Files.DirectoryTopFileList(top, true), true), "a.txt B[1].png ui_icon.png")
        expect(Files.FileFind(top .. "missing", "*", 0), Files.StringListEmpty)
    )");
}

TEST_F(CoreFiles, SavesARenderTextureAndReportsAFailure) {
    const Ref<RenderTexture> texture = New<RenderTexture>(3, 2);
    texture->Clear(Color(1, 0, 0, 0.2f));
    EXPECT_TRUE(Files::SaveRenderTextureToPNG(*texture, folder / "shots/a.png"));
    EXPECT_EQ(Picture::Decode(ReadFile(folder / "shots/a.png")).At(2, 1), Color32(255, 0, 0, 51));
    EXPECT_FALSE(Files::SaveRenderTextureToPNG(*texture, folder / "shots"));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(CoreFiles, Md5AgreesWithPublishedVectors) {
    EXPECT_EQ(QvMd5::md5FromFile(folder.Write("long", std::string(1'000'000, 'a'))),
              "7707d6ae4e027c70eea2a935c2296f21");
    RunLua(R"(
        local Md5 = Morvane.QvMd5
        expect(Md5.md5FromString(""), "d41d8cd98f00b204e9800998ecf8427e")
        expect(Md5.md5FromBytes("a"), "0cc175b9c0f1b6a831c399e269772661")
        local digest = Md5.md5FromBytesToBytes("abc")
        assert(Md5.md5Compare(digest, Md5.md5StringToBytes("900150983CD24FB0d6963f7d28e17f72 and more")))
        assert(not Md5.md5Compare(digest, nil) and not Md5.md5Compare("", nil) and Md5.md5Compare(nil, nil))
        raises("shorter", Md5.md5StringToBytes, "90")
        raises("md5file() fail, error:", Md5.md5FromFile, "/no/such/file")
    )");
}

TEST(CoreZlib, AgreesWithAnotherToolAndRefusesDamage) {
    const std::string packed = FromHex("78dacb48cdc9c957c84090003a2e067d"), text = "hello hello hello";
    EXPECT_EQ(ViewOf(*QvZlib::XZlib_Decompress(NewBytes(packed))), text);
    EXPECT_EQ(ViewOf(*QvZlib::XZlib_Compress(NewBytes(text))), packed);
    for (const std::string& content : {std::string(), std::string(300'000, 'z')}) {
        EXPECT_EQ(ViewOf(*QvZlib::XZlib_Decompress(QvZlib::XZlib_Compress(NewBytes(content)))), content);
    }
    const std::string cut = packed.substr(0, packed.size() - 1);
    for (const std::string& damaged : {std::string(), text, cut, cut + "!"}) {
        EXPECT_THAT(ErrorOf([&] { QvZlib::XZlib_Decompress(NewBytes(damaged)); }),
                    HasSubstr("not a valid zlib stream"));
    }
}

}  // namespace
}  // namespace Testing
