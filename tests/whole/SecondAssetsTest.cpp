#include "tests/support/Paths.h"
#include "tests/support/Shell.h"

namespace Testing {
namespace {

TEST(SecondFrameworkAssets, LoadFromThePackedSampleInTheRealPlayer) {
    const TemporaryFolder folder;
    ASSERT_EQ(Shell(fmt::format("{} {} {}", ProgramPath("lumo-pack"), SourcePath("sample"), folder.Path())).status, 0);
    const ShellResult result =
        Shell(fmt::format("{} --package={} --headless --step=0.04 --scene=Zelkin --drive={} 2>&1",
                          ProgramPath("lumo-player"), folder.Path(), SourcePath("tests/whole/second-assets.lua")));
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, testing::Not(testing::HasSubstr("error")));
    for (const char* line :
         {"welcome released\ttrue", "badge width\t64", "gem held\t1", "gem released\ttrue",
          "stripes shown\twtexPictures/stripes.png\tARGB4444", "no matching active variant: image_badge.big"})
        EXPECT_THAT(result.output, testing::HasSubstr(line));
    EXPECT_THAT(result.output, testing::HasSubstr("arena progress"));
}

}  // namespace
}  // namespace Testing
