#include "platform/base/Files.h"
#include "platform/render/Picture.h"
#include "tests/support/Paths.h"
#include "tests/support/Shell.h"

namespace Testing {
namespace {

TEST(SecondFrameworkAssets, LoadFromThePackedSampleInTheRealPlayer) {
    const TemporaryFolder folder;
    ASSERT_EQ(Shell(fmt::format("{} {} {}", ProgramPath("lumo-pack"), SourcePath("sample"), folder.Path())).status, 0);
    const ShellResult result = Shell(fmt::format(
        "{} --package={} --headless --step=0.04 --scene=Zelkin --drive={} --screenshot={} 2>&1",
        ProgramPath("lumo-player"), folder.Path(), SourcePath("tests/whole/second-assets.lua"), folder / "shot.png"));
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, testing::Not(testing::HasSubstr("error")));
    for (const char* line :
         {"welcome released\ttrue", "badge width\t64", "gem held\t1", "gem released\ttrue",
          "stripes shown\twtexPictures/stripes.png\tARGB4444", "no matching active variant: image_badge.big"})
        EXPECT_THAT(result.output, testing::HasSubstr(line));
    EXPECT_THAT(result.output, testing::HasSubstr("arena progress"));

    // The packaged picture's blue, kept in 4 bits a channel, shows in the middle of the screen.
    const Orvid::Picture shot = Orvid::Picture::Decode(Orvid::ReadFile(folder / "shot.png"));
    int blue = 0;
    for (int y = shot.Height() / 2 - 30; y < shot.Height() / 2 + 30; ++y) {
        for (int x = shot.Width() / 2 - 30; x < shot.Width() / 2 + 30; ++x) {
            const Orvid::Color32 pixel = shot.At(x, y);
            blue += pixel.r == 34 && pixel.g == 119 && pixel.b == 204;
        }
    }
    EXPECT_GT(blue, 600);
}

}  // namespace
}  // namespace Testing
