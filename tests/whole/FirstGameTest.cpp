// The first game of docs/scripting.md, made from the page's own files, packed and run as a reader would run it.
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "tests/support/Nginx.h"
#include "tests/support/Shell.h"

namespace Testing {
namespace {

using namespace Orvid;

constexpr std::string_view NewsUrl = "http://example.org/news.txt";

// Each heading "#### `PATH`" of the page, with the block of code that follows it.
std::map<std::string, std::string> FilesOfThePage(const std::string& page) {
    std::map<std::string, std::string> files;
    const std::vector<std::string> lines = Split(page, '\n');
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].starts_with("#### `")) continue;
        const std::string path = lines[i].substr(6, lines[i].rfind('`') - 6);
        while (++i < lines.size() && !lines[i].starts_with("```")) {
        }
        std::string content;
        while (++i < lines.size() && lines[i] != "```") content += lines[i] + "\n";
        files[path] = content;
    }
    return files;
}

TEST(TheFirstGame, RunsFromTheWalkThroughAlone) {
    const TemporaryFolder folder;
    using enum std::filesystem::copy_options;
    std::filesystem::copy(SourcePath("sample"), folder / "mygame", recursive);
    const std::map<std::string, std::string> files = FilesOfThePage(ReadFile(SourcePath("docs/scripting.md")));
    ASSERT_EQ(files.size(), 2u);
    folder.Write("www/news.txt", "Season two has begun");
    const Nginx nginx(folder);
    for (const auto& [path, content] : files) {
        folder.Write("mygame/" + path, ReplaceAll(content, NewsUrl, nginx.plain.Url() + "/news.txt"));
    }
    const ShellResult packed =
        Shell(fmt::format("'{}' '{}' '{}' 2>&1", ProgramPath("lumo-pack"), folder / "mygame", folder / "mygame-out"));
    ASSERT_EQ(packed.status, 0) << packed.output;

    const std::string check = folder.Write("check.lua", R"(
        Driver.Frames(60)
        local title = Orvid.SceneObject.Find("Title"):GetComponent(Morvane.QvUIText)
        assert(title.text == "Season two has begun", title.text)
        assert(math.abs(title.transform.localPosition.y - 500) < 0.01, "the tween has not ended")
        local first
        for _, label in ipairs(Orvid.SceneObject.Find("UITouch"):GetComponentsInChildren(Morvane.QvUIText):ToTable()) do
            if label.text:find("Player 1000", 1, true) then first = label end
        end
        assert(first and first.text == "   1.  Player 1000", "the list has no first row")
        local chimes = 0
        for _, source in ipairs(Orvid.SceneObject.Find("RootMedia"):GetComponentsInChildren(Orvid.AudioSource):ToTable()) do
            if source.clip and source.clip.name == "chime" then chimes = chimes + 1 end
        end
        assert(chimes == 1, "no chime was played"))");
    const std::string run = fmt::format("'{}' --package='{}' --data='{}' --headless --step=0.02 --drive='{}' 2>&1",
                                        ProgramPath("lumo-player"), folder / "mygame-out", folder / "user", check);
    for (const char* played : {"1", "2"}) {
        const ShellResult result = Shell(run);
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_THAT(result.output, testing::Not(testing::HasSubstr("error"))) << result.output;
        EXPECT_EQ(ReadFile(folder / "user/data/played.txt"), played);
    }
}

}  // namespace
}  // namespace Testing
