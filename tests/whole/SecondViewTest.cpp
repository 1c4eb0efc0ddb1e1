#include "tests/support/SampleDrive.h"

namespace Testing {
namespace {

using testing::HasSubstr;

// The sample's settings view in the second framework's scene, worked through the real player's input.
TEST(SecondFrameworkView, CallsItsScriptFromEveryControlAndPlaysItsTweens) {
    const TemporaryFolder folder;
    const ShellResult result = DriveSample(folder, "Zelkin", "second-view.lua");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, testing::Not(HasSubstr("error")));
    EXPECT_THAT(LinesAfter(result.output, "view: "),
                testing::ElementsAre("clicked Ok", "star arrived", "sound on", testing::StartsWith("volume "), "name L",
                                     "name Lu", "name Lum", "name Lumo", "list scrolled"));
    EXPECT_TRUE(std::filesystem::exists(folder / "view-after.png"));
}

}  // namespace
}  // namespace Testing
