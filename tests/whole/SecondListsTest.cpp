#include "platform/base/Files.h"
#include "platform/render/Picture.h"
#include "tests/support/Paths.h"
#include "tests/support/Shell.h"

namespace Testing {
namespace {

using testing::HasSubstr;

// The second framework's long lists, pool list, pager and progress ring in its scene, worked through the real
// player's input; the script checks the positions.
TEST(SecondFrameworkLists, ScrollLongListsPageAndFillARing) {
    const TemporaryFolder folder;
    ASSERT_EQ(Shell(fmt::format("{} {} {}", ProgramPath("lumo-pack"), SourcePath("sample"), folder / "out")).status, 0);
    const ShellResult result = Shell(
        fmt::format("SHOTS={} {} --package={} --headless --step=0.02 --scene=Zelkin --drive={} 2>&1", folder.Path(),
                    ProgramPath("lumo-player"), folder / "out", SourcePath("tests/whole/second-lists.lua")));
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
