/*
 * Drives the fog map in the packed sample with a Lua script and accepts the run if it exits
 * cleanly, reports its end and leaves four pictures.
 */
#include "tests/support/Paths.h"
#include "tests/support/Shell.h"

namespace Testing {
namespace {

using testing::HasSubstr;

// The real player runs a fog-of-war map in the sample's second-framework scene, driven by a script.
TEST(SecondFrameworkFog, ShowsTheTeamsFogAsUnitsRevealAndTheMapTravels) {
    const TemporaryFolder folder;
    // The package goes into a subfolder, apart from the pictures that SHOTS sends to the folder
    // itself.
    ASSERT_EQ(Shell(fmt::format("{} {} {}", ProgramPath("lumo-pack"), SourcePath("sample"), folder / "out")).status, 0);
    const ShellResult result = Shell(fmt::format(
        "SHOTS={} {} --package={} --headless --size=320x568 --step=0.04 --scene=Zelkin --drive={} 2>&1", folder.Path(),
        ProgramPath("lumo-player"), folder / "out", SourcePath("tests/whole/second-fog.lua")));
    ASSERT_EQ(result.status, 0) << result.output;
    // This line shows that the script reached its end.
    EXPECT_THAT(result.output, HasSubstr("fog: done"));
    EXPECT_THAT(result.output, testing::Not(HasSubstr("error")));
    for (const char* shot : {"fog-start.png", "fog-round-the-wall.png", "fog-next-chunk.png", "fog-end.png"}) {
        EXPECT_TRUE(std::filesystem::exists(folder / shot)) << shot;
    }
}

}  // namespace
}  // namespace Testing
