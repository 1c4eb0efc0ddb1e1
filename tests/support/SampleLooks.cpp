/*
 * Packs the sample, runs the player with a script, and checks one pixel of a saved screenshot for
 * each look line that the player printed. Mismatches are recorded as expectations, so the count
 * that comes back includes pixels with the wrong colour.
 */
#include "tests/support/SampleLooks.h"

#include <sstream>

#include "platform/base/Files.h"
#include "platform/render/Picture.h"
#include "tests/support/Paths.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/Shell.h"

namespace Testing {

using namespace Orvid;

int DriveSampleAndLook(const std::string& script, double step) {
    const TemporaryFolder folder;
    const ShellResult packed =
        Shell(fmt::format("{} {} {}", ProgramPath("lumo-pack"), SourcePath("sample"), folder / "out"));
    EXPECT_EQ(packed.status, 0) << packed.output;
    // EXPECT_EQ lets the function go on, so this return keeps the player from running without a
    // package.
    if (packed.status != 0) return 0;
    const ShellResult result =
        Shell(fmt::format("SHOTS={} LOOKS={} {} --package={} --headless --step={} --drive={} 2>&1", folder.Path(),
                          SourcePath("tests/whole/looks.lua"), ProgramPath("lumo-player"), folder / "out", step,
                          SourcePath("tests/whole/" + script)));
    EXPECT_EQ(result.status, 0) << result.output;

    int looks = 0;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word, shot;
        int x = 0, y = 0, r = 0, g = 0, b = 0;
        // Skips other output, and lines whose fields do not parse; "look a 3 4 255 0 0" asks for
        // red at (3, 4) of a.png.
        if (!(words >> word >> shot >> x >> y >> r >> g >> b) || word != "look") continue;
        const Picture picture = Picture::Decode(ReadFile(folder / (shot + ".png")));
        const Color32 expected(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
        EXPECT_THAT(picture.At(x, y), IsColor(expected, 3)) << line;
        ++looks;
    }
    return looks;
}

}  // namespace Testing
