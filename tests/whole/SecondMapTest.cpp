#include "platform/base/Files.h"
#include "tests/support/Paths.h"
#include "tests/support/Shell.h"

namespace Testing {
namespace {

using testing::HasSubstr;

// The world map in the second framework's scene, worked through the real player's input.
TEST(SecondFrameworkMap, ZoomsScrollsAndShowsItsStrongPointsRegionEffectsAndBackdrop) {
    const TemporaryFolder folder;
    ASSERT_EQ(Shell(fmt::format("{} {} {}", ProgramPath("lumo-pack"), SourcePath("sample"), folder / "out")).status, 0);
    const ShellResult result = Shell(
        fmt::format("SHOTS={} {} --package={} --headless --step=0.02 --scene=Zelkin --drive={} 2>&1", folder.Path(),
                    ProgramPath("lumo-player"), folder / "out", SourcePath("tests/whole/second-map.lua")));
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, testing::Not(HasSubstr("error")));

    std::vector<std::string> heard;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
        if (const size_t at = line.find("map: "); at != std::string::npos) heard.push_back(line.substr(at + 5));
    }
    EXPECT_THAT(heard,
                testing::ElementsAre("forts have their mount points", "arrow turned", "zoomed in", "sparks ended",
                                     "the scout circles its fort", "the hills keep their share", "region clicked",
                                     "the flag follows its fort", "the backdrop holds a shot of the screen"));
    EXPECT_TRUE(std::filesystem::exists(folder / "map-after.png"));
}

}  // namespace
}  // namespace Testing
