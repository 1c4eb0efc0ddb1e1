#include "platform/base/Files.h"
#include "platform/render/Picture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/Shell.h"

namespace Testing {
namespace {

using namespace Orvid;

// Opens the sample's battle page, waits until the enemy's bar has been hit and its "Down" bar is part of the way down,
// saves the frame and prints where each bar lies on the screen with its values.
constexpr std::string_view Script = R"(
    local Find = Orvid.SceneObject.Find
    repeat Driver.Frames(1) until Find("Menu/Battle") and not Find("UISplash")
    Find("Menu/Battle"):GetComponent(Orvid.UI.Button).onClick:Invoke()
    local function slider(bar, name) return Find(bar .. "/Blood1/HP/" .. name):GetComponent(Orvid.UI.Slider) end
    repeat Driver.Frames(1) until slider("EnemyBar", "Down").value < 1
    Driver.Frames(6)
    Driver.Screenshot(arg)
    local camera = Find("UICamera"):GetComponent(Orvid.Camera)
    for _, bar in ipairs { "EnemyBar", "HeroBar" } do
        local rect = Find(bar .. "/Blood1/HP").transform
        local low = camera:WorldToScreenPoint(rect:TransformPoint(rect.rect.min))
        local high = camera:WorldToScreenPoint(rect:TransformPoint(rect.rect.max))
        local top = slider(bar, bar == "HeroBar" and "UpGreen" or "UpRed")
        print(bar, low.x, low.y, high.x, high.y, top.value, slider(bar, "Down").value)
    end
    local scene = Find("SceneCamera"):GetComponent(Orvid.Camera)
    local hero, enemy = Find("Stage/Hero").transform.position, Find("Stage/Enemy").transform.position
    local between = scene:WorldToScreenPoint((hero + enemy) * 0.5)
    print("Between", between.x, between.y, hero.z, enemy.z, hero.y, enemy.y)
)";

struct Bar {
    float left = 0, bottom = 0, right = 0, top = 0, top_rate = 0, down = 0;
};

Bar BarOf(const std::string& output, const std::string& name) {
    Bar bar;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == name) words >> bar.left >> bar.bottom >> bar.right >> bar.top >> bar.top_rate >> bar.down;
    }
    return bar;
}

TEST(BattleStage, TheSampleShowsEachBarFilledToItsRate) {
    const TemporaryFolder folder;
    const std::string package = folder / "package", shot = folder / "battle.png";
    ASSERT_EQ(Shell(fmt::format("{} {} {}", ProgramPath("lumo-pack"), SourcePath("sample"), package)).status, 0);
    const std::string script = folder.Write("drive.lua", fmt::format("local arg = '{}'\n{}", shot, Script));
    const ShellResult result = Shell(fmt::format("{} --package={} --headless --step=0.02 --drive={} 2>&1",
                                                 ProgramPath("lumo-player"), package, script));
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, testing::Not(HasSubstr("error")));

    const Picture picture = Picture::Decode(ReadFile(shot));
    const auto at = [&](const Bar& bar, float fraction) {
        return picture.At(static_cast<int>(std::lround(Lerp(bar.left, bar.right, fraction))),
                          static_cast<int>(std::lround((bar.bottom + bar.top) / 2)));
    };
    const Color32 red(230, 31, 31), down(255, 230, 153), empty(13, 13, 20), green(38, 217, 77);

    // The enemy's red bar has dropped to 0.7 at once; "Down" lies between it and where it started.
    const Bar enemy = BarOf(result.output, "EnemyBar");
    ASSERT_GT(enemy.right - enemy.left, 100) << result.output;
    EXPECT_NEAR(enemy.top_rate, 0.7f, 1e-5f);
    // Seven frames of the catch-up, at 3 a second: the hit's own, the one in which the wait ended, and six.
    EXPECT_NEAR(enemy.down, 1 - 0.3f * (3 * 0.02f * 7), 1e-4f);
    EXPECT_THAT(at(enemy, 0.05f), IsColor(red, 3));
    EXPECT_THAT(at(enemy, 0.68f), IsColor(red, 3));
    EXPECT_THAT(at(enemy, (0.7f + enemy.down) / 2), IsColor(down, 3));
    EXPECT_THAT(at(enemy, (enemy.down + 1) / 2), IsColor(empty, 3));

    // The hero has jumped in front of the enemy; lower down, it is nearer and hides the enemy where they overlap.
    std::istringstream between(result.output.substr(result.output.find("Between")));
    std::string name;
    float x = 0, y = 0, heroZ = 0, enemyZ = 0, heroY = 0, enemyY = 0;
    between >> name >> x >> y >> heroZ >> enemyZ >> heroY >> enemyY;
    EXPECT_NEAR(heroZ, heroY * 0.01f, 1e-5f);
    EXPECT_NEAR(enemyZ, enemyY * 0.01f, 1e-5f);
    EXPECT_LT(heroY, enemyY);
    EXPECT_THAT(picture.At(static_cast<int>(x), static_cast<int>(y)), IsColor(Color32(89, 158, 255), 3));

    // The hero's bar is of type 0: green, and full.
    const Bar hero = BarOf(result.output, "HeroBar");
    for (const float fraction : {0.02f, 0.5f, 0.98f}) EXPECT_THAT(at(hero, fraction), IsColor(green, 3)) << fraction;
}

}  // namespace
}  // namespace Testing
