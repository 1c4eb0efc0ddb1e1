#include "platform/base/Files.h"
#include "platform/render/Picture.h"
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

// The second framework's long lists, pool list, pager and progress ring in its scene, worked through the real
// player's mouse and touch input; the script checks the positions.
TEST(SecondFrameworkLists, ScrollLongListsPageAndFillARing) {
    const TemporaryFolder folder;
    const ShellResult result = DriveSample(folder, "Zelkin", "second-lists.lua");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("lists: done"));
    EXPECT_THAT(result.output, testing::Not(HasSubstr("error")));

    // The ring's marker, 80 from its middle at (320, 108), turns clockwise from the top by the share of a round that
    // the ring fills: 30 % before, 70 % after.
    const Orvid::Color32 white(255, 255, 255);
    const Orvid::Picture before = Orvid::Picture::Decode(Orvid::ReadFile(folder / "lists-before.png"));
    const Orvid::Picture after = Orvid::Picture::Decode(Orvid::ReadFile(folder / "lists-after.png"));
    EXPECT_EQ(before.At(396, 83), white);
    EXPECT_EQ(after.At(244, 83), white);
    EXPECT_NE(after.At(396, 83), white);
}

}  // namespace
}  // namespace Testing
