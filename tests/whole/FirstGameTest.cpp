// The first games of the README and of docs/scripting.md, made from the pages' own code, packed and run as a reader
// would run them.
#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "tests/support/Nginx.h"
#include "tests/support/Shell.h"

namespace Testing {
namespace {

using namespace Orvid;

// The address printed on the page, which the test replaces with that of its own server.
constexpr std::string_view NewsUrl = "http://example.org/news.txt";

// Each heading "#### `PATH`" of the page's section under that heading, with the block of code that follows it. The
// section ends at the next heading of its level or above.
std::map<std::string, std::string> FilesOfThePage(const std::string& page, std::string_view heading) {
    std::map<std::string, std::string> files;
    const std::vector<std::string> lines = Split(page, '\n');
    const auto start = std::ranges::find(lines, heading);
    if (start == lines.end()) throw Error("the page has no heading \"{}\"", heading);
    // The first space comes right after the number signs, so its position is the heading's level:
    // 2 for "## A first game". A later heading ends the section if its level is 2 or less, while
    // "####" headings stay inside.
    const size_t level = heading.find(' ');
    const auto isEnd = [&](const std::string& line) { return line.starts_with('#') && line.find(' ') <= level; };
    const auto end = std::find_if(start + 1, lines.end(), isEnd);
    // The inner loops move the same index on past the block, so the search for the next heading
    // continues after its closing fence.
    for (auto i = static_cast<size_t>(start - lines.begin()); i < static_cast<size_t>(end - lines.begin()); ++i) {
        if (!lines[i].starts_with("#### `")) continue;
        // The path starts after the 6 characters before it and ends at the last backtick. In "####
        // `a.lua`" that backtick is at 11, so 5 characters are taken.
        const std::string path = lines[i].substr(6, lines[i].rfind('`') - 6);
        while (++i < lines.size() && !lines[i].starts_with("```")) {
        }
        std::string content;
        while (++i < lines.size() && lines[i] != "```") content += lines[i] + "\n";
        // A path that appears twice keeps its last block.
        files[path] = content;
    }
    return files;
}

// The first block of Lua code after the line that holds the text.
std::string CodeAfter(const std::string& page, std::string_view line) {
    // If the line itself is missing, the inner search gives npos, the outer one then finds nothing
    // either, and the error below covers both cases.
    const size_t start = page.find("```lua\n", page.find(line));
    if (start == std::string::npos) throw Error("there is no code after \"{}\"", line);
    // 7 is the length of the opening fence with "lua" and its line break.
    const size_t begin = start + 7;
    return page.substr(begin, page.find("```", begin) - begin);
}

// Tests change their own copy, so the sample in the source tree stays as it is.
void CopySample(const TemporaryFolder& folder) {
    std::filesystem::copy(SourcePath("sample"), folder / "mygame", std::filesystem::copy_options::recursive);
}

// The files of a walk-through of docs/scripting.md.
std::map<std::string, std::string> WalkThrough(std::string_view heading) {
    return FilesOfThePage(ReadFile(SourcePath("docs/scripting.md")), heading);
}

// Packs the copied game and plays it without a window under a Lua check. A failed packing is
// returned as the result, so the caller's one look at status and output covers both programs. User
// data goes to a folder beside the game and outlives the call.
ShellResult PackAndDrive(const TemporaryFolder& folder, const std::string& check, const std::string& options = "") {
    const ShellResult packed =
        Shell(fmt::format("'{}' '{}' '{}' 2>&1", ProgramPath("lumo-pack"), folder / "mygame", folder / "mygame-out"));
    if (packed.status != 0) return packed;
    return Shell(fmt::format("'{}' --package='{}' --data='{}' --headless --step=0.02 --drive='{}' {} 2>&1",
                             ProgramPath("lumo-player"), folder / "mygame-out", folder / "user",
                             folder.Write("check.lua", check), options));
}

TEST(TheReadmesGame, CountsTaps) {
    const TemporaryFolder folder;
    CopySample(folder);
    folder.Write("mygame/lua_dev/Lua/main.lua",
                 CodeAfter(ReadFile(SourcePath("README.md")), "put this in place of its `lua_dev/Lua/main.lua`"));
    const ShellResult result = PackAndDrive(folder, R"(
        local x, y = Orvid.Screen.width / 2, Orvid.Screen.height / 2
        Driver.Mouse(x, y, true); Driver.Mouse(x, y, false); Driver.Frames(2)
        local label = Orvid.SceneObject.Find("Hello"):GetComponent(Morvane.QvUIText)
        assert(label.text == "Taps: 1", label.text))");
    EXPECT_EQ(result.status, 0) << result.output;
    // An error that is merely written to the output, without changing the exit status, fails the
    // test too.
    EXPECT_THAT(result.output, testing::Not(testing::HasSubstr("error")));
}

TEST(TheFirstGame, RunsFromTheWalkThroughAlone) {
    const TemporaryFolder folder;
    CopySample(folder);
    const std::map<std::string, std::string> files = WalkThrough("## A first game");
    // Stops here if the page's section has changed shape. With no files found, the check would run
    // against the unchanged sample.
    ASSERT_EQ(files.size(), 2u);
    folder.Write("www/news.txt", "Season two has begun");
    const Nginx nginx(folder);
    for (const auto& [path, content] : files) {
        // The game then fetches its news from the local server and needs no network.
        folder.Write("mygame/" + path, ReplaceAll(content, NewsUrl, nginx.plain.Url() + "/news.txt"));
    }
    // Sixty frames at a step of 0.02 make 1.2 seconds, in which the news must arrive and the tween
    // end. The chime is counted, so one played twice fails as well as one not played.
    const std::string check = R"(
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
        assert(chimes == 1, "no chime was played"))";
    // The second round packs again but finds the user data of the first, so the counter in the
    // file must go from 1 to 2.
    for (const char* played : {"1", "2"}) {
        const ShellResult result = PackAndDrive(folder, check);
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_THAT(result.output, testing::Not(testing::HasSubstr("error"))) << result.output;
        EXPECT_EQ(ReadFile(folder / "user/data/played.txt"), played);
    }
}

TEST(TheSecondFrameworksScreen, RunsFromTheWalkThroughAlone) {
    const TemporaryFolder folder;
    CopySample(folder);
    const std::map<std::string, std::string> files = WalkThrough("### A screen of your own on the second framework");
    ASSERT_EQ(files.size(), 2u);
    for (const auto& [path, content] : files) folder.Write("mygame/" + path, content);
    // The tap gets 40 frames, 0.8 seconds, to move the offer to its final height. The scene is
    // named in the options, since this screen is not in the one the game starts with.
    const ShellResult result = PackAndDrive(folder, R"(
        Driver.Frames(1)
        local offer = Orvid.SceneObject.Find("Offer").transform
        local gem = offer:Find("Image_1"):GetComponent(Orvid.UI.Image)
        assert(gem.sprite and gem.sprite.name == "gem", "the rich text has no gem")
        local x, y = Orvid.Screen.width / 2, Orvid.Screen.height / 2 - 100
        Driver.Mouse(x, y, true); Driver.Mouse(x, y, false); Driver.Frames(40)
        assert(math.abs(offer.localPosition.y - 300) < 0.01, "the offer did not move up"))",
                                            "--scene=Shop");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, testing::Not(testing::HasSubstr("error"))) << result.output;
}

}  // namespace
}  // namespace Testing
