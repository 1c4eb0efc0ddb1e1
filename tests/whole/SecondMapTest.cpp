/*
 * Drives the world map through DriveSample and compares the progress lines that the script prints.
 */
#include "tests/support/SampleDrive.h"

namespace Testing {
namespace {

using testing::HasSubstr;

// The world map in the second framework's scene, worked through the real player's input.
TEST(SecondFrameworkMap, ZoomsScrollsAndShowsItsStrongPointsRegionEffectsAndBackdrop) {
    const TemporaryFolder folder;
    const ShellResult result = DriveSample(folder, "Zelkin", "second-map.lua");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, testing::Not(HasSubstr("error")));
    // ElementsAre wants exactly these lines in this order, so a step added to the script, dropped
    // or moved must be changed here as well.
    EXPECT_THAT(LinesAfter(result.output, "map: "),
                testing::ElementsAre("forts have their mount points", "arrow turned", "zoomed in",
                                     "the minimap places the forts", "sparks ended", "the scout circles its fort",
                                     "the hills keep their share", "region clicked", "the flag follows its fort",
                                     "the backdrop holds a shot of the screen"));
    // The script's picture has to land in the same temporary folder.
    EXPECT_TRUE(std::filesystem::exists(folder / "map-after.png"));
}

}  // namespace
}  // namespace Testing
