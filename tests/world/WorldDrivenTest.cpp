#include "platform/base/Files.h"
#include "platform/render/Picture.h"
#include "tests/support/PlayerTest.h"
#include "tests/support/ScreenTest.h"

namespace Testing {
namespace {

using namespace Orvid;

// The world's components driven from Lua in the real player, on a stepped clock of 0.02 s. Each script under
// tests/world/drive/ checks its own series; the points that it prints to look at are checked here on its screenshots.
class WorldDriven : public PlayerTest {
protected:
    ShellResult Drive(const std::string& name, const std::string& options = "") {
        const std::string script = ReadFile(SourcePath("tests/world/drive/common.lua")) + "\n" +
                                   ReadFile(SourcePath("tests/world/drive/" + name + ".lua"));
        return Shell(fmt::format("SHOTS={} {} 2>&1", folder.Path(),
                                 Player("--headless --step=0.02 " + options + Driving(script))));
    }
    // Checks every "look" line of the output; gives their number.
    int CheckLooks(const std::string& output) const {
        int looks = 0;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string word, shot;
            int x = 0, y = 0, r = 0, g = 0, b = 0;
            if (!(words >> word >> shot >> x >> y >> r >> g >> b) || word != "look") continue;
            const Picture picture = Picture::Decode(ReadFile(folder / (shot + ".png")));
            const Color32 expected(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
            EXPECT_THAT(picture.At(x, y), IsColor(expected, 3)) << line;
            ++looks;
        }
        return looks;
    }
};

TEST_F(WorldDriven, TheIdleScrollerWrapsPausesMovesAndFollows) {
    const ShellResult result = Drive("idle");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("idle wraps\t4\t-192 -384 -576 -768"));
}

TEST_F(WorldDriven, ParallaxLayersFollowADraggedCameraAndObjectsDriftWalkAndScale) {
    const ShellResult result = Drive("parallax");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("parallax\t27"));
}

TEST_F(WorldDriven, TheStripCameraWrapsAndItsLayersRecycleTheirRingsUnderBothAxes) {
    const ShellResult result = Drive("strip");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("Strip0\twraps\t2\trecycled"));
    EXPECT_THAT(result.output, HasSubstr("Strip1\twraps\t2\trecycled"));
}

// On the sample, whose skeleton page has a skeletal object in the world.
TEST_F(WorldDriven, PointersReachWorldCollidersAndTheSkeletalTintShows) {
    const std::string package = folder / "sample";
    ASSERT_EQ(Shell(fmt::format("{} {} {}", ProgramPath("lumo-pack"), SourcePath("sample"), package)).status, 0);
    const std::string script = folder.Write("touch.lua", ReadFile(SourcePath("tests/world/drive/common.lua")) + "\n" +
                                                             ReadFile(SourcePath("tests/world/drive/touch.lua")));
    const ShellResult result = Shell(fmt::format("SHOTS={} {} --package={} --headless --step=0.02 --drive={} 2>&1",
                                                 folder.Path(), ProgramPath("lumo-player"), package, script));
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("skeleton pointer\tok"));
    EXPECT_THAT(result.output, HasSubstr("building pointer\tok"));
    EXPECT_EQ(CheckLooks(result.output), 8) << result.output;
}

}  // namespace
}  // namespace Testing
