#include "platform/base/Files.h"
#include "platform/render/Picture.h"
#include "tests/support/Paths.h"
#include "tests/support/Shell.h"

namespace Testing {
namespace {

using testing::HasSubstr;

// The device and SDK bridges in the real player under the phone's identity, answered by its stand-in host.
TEST(SecondFrameworkDevice, EveryBridgeCallReachesTheHostAndEveryAnswerComesBack) {
    const TemporaryFolder folder;
    ASSERT_EQ(
        Shell(fmt::format("{} --android {} {}", ProgramPath("lumo-pack"), SourcePath("sample"), folder.Path())).status,
        0);
    // Noise, so that even quality 0 leaves it above 1 KiB.
    Orvid::Picture picture(256, 256);
    uint32_t seed = 1;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            seed = seed * 1103515245 + 12345;
            picture.At(x, y) = Orvid::Color32(seed >> 24, seed >> 16, seed >> 8, 255);
        }
    }
    const std::string jpeg = folder.Write("photo.jpg", picture.EncodeJpeg(95));
    const std::string drive =
        folder.Write("drive.lua", fmt::format("picture = '{}'\n", jpeg) +
                                      Orvid::ReadFile(SourcePath("tests/whole/second-device.lua")));
    const ShellResult result =
        Shell(fmt::format("{} --package={} --data={}/user --headless --step=0.04 --platform=android --scene=Zelkin "
                          "--drive={} 2>&1",
                          ProgramPath("lumo-player"), folder.Path(), folder.Path(), drive));
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("device: done"));
    EXPECT_THAT(result.output, testing::Not(HasSubstr("error")));
}

}  // namespace
}  // namespace Testing
