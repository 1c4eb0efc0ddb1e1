#include "platform/base/Files.h"
#include "platform/render/Picture.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/Shell.h"
#include "tests/world/preview/PreviewPackage.h"

namespace Testing {
namespace {

// A packed project with the preview's assets and a skill that moves the caster in, fires two bullets at the enemy,
// hits it, shakes the camera, dims the stage while the caster speaks, and moves the caster home. The real player runs
// it on a stepped clock of 0.02 s, and the driven script reports the stage at chosen frames and saves their pictures.
class SkillPlayer : public PreviewPackage {
protected:
    SkillPlayer() {
        AddAsset("Skill/301.asset", R"({ "type": "Morvane.Skill", "skillId": 301, "effectList": [
            { "effType": 1, "effTarget": 1, "effOffsetEnd": [1, 0], "playTime": 0.4 },
            { "effType": 4, "delayTime": 0.5, "effectObject": { "asset": "Preview/Fx/Spark.prefab" }, "moveSpeed": 500,
              "playNum": "0.1", "effTarget": 2, "nextPlay": 1 },
            { "effType": 8, "delayTime": 0.5, "playTime": 0.2, "effOffsetEnd": [0.2, 0.2] },
            { "effType": 3, "delayTime": 0.1, "effTarget": 6, "effectObject": { "asset": "Preview/Fx/Spark.prefab" } },
            { "effType": 9, "delayTime": 0.8, "playNum": "128", "playTime": 0.2, "dissipateTime": 0.1 },
            { "effType": 12, "delayTime": 0.8, "talkText": "Done", "playTime": 0.3 },
            { "effType": 1, "delayTime": 1, "effTarget": 3, "playTime": 0.2 } ],
          "group1": [ { "effType": 5, "playNum": "0.3=9" } ] })");
    }
};

constexpr std::string_view Script = R"(
    -- Written beside the log, so that what is written is not logged again.
    local function say(text) io.write(text, "\n"); io.flush() end
    local Finder, V = Morvane.QvResourceFinder, Orvid.Vector3
    -- The preview is described, not registered.
    say("registered " .. tostring(rawget(Morvane, "SkillController") ~= nil or rawget(Morvane, "ActorManager") ~= nil))
    local Team = Varnu.FindType("Morvane.Team")
    local actors = Varnu.FindType("Morvane.ActorManager").instance
    local effects = Varnu.FindType("Morvane.EffectManager").instance
    local function under(parent, name)
        local made = Orvid.SceneObject(name)
        if parent then made.transform:SetParent(parent.transform, false) end
        return made
    end
    local ui = under(nil, "RootUI")
    under(ui, "UICamera"):AddComponent(Orvid.Camera)
    under(under(under(ui, "UICanvas"), "UIFight"), "UIBubbleStick")
    local camera = under(nil, "SceneCamera")
    camera.tag = "MainCamera"
    camera.transform.position = V(0, 0, -10)
    local lens = camera:AddComponent(Orvid.Camera)
    lens.orthographicSize, lens.backgroundColor = 8, Orvid.Color(0.5, 0.5, 0.5, 1)
    -- A stage's camera is a map camera, which the shake moves about where it stands.
    camera:AddComponent(Morvane.QvIMapCamera):ChangeCameraPos(V(0, 0, -10))
    local function screen(point)
        local at = lens:WorldToScreenPoint(point)
        return string.format("%.0f %.0f", at.x, at.y)
    end
    local hero = Finder.Sync_FindPrefab("Preview/Units", "Hero", "")
    say("statue " .. tostring(actors:CreateHero(Finder.Sync_FindPrefab("Preview/Units", "Statue", ""), V(0, 0, 0), Team.Play, 1)))
    actors:CreateHero(hero, V(-3, 0, 0), Team.Play, 1)
    actors:CreateHero(hero, V(3, 0, 0), Team.Enemy, 1)
    actors.hud = Finder.Sync_FindPrefab("Preview/Fx", "Number", "")
    local stage = Orvid.SceneObject("Stage"):AddComponent(Varnu.FindType("Morvane.SkillController"))
    say("missing " .. tostring(stage:UseSkillById(404, V(), V(), V(), V(), V())))
    say("played " .. tostring(stage:UseSkillById(301, V(3, 0, 0), V(-3, 0, 0), V(0, -1, 0), V(0, -6, 0), V(4, 0, 0))))
    Driver.TakeLog()
    local frame = 0
    for _, at in ipairs { 10, 30, 45, 70 } do
        Driver.Frames(at - frame)
        frame = at
        local caster = actors.Play._hero.transform.position
        local live, active, flying = 0, 0, V(0, 5, 0)
        for _, effect in ipairs(effects.effectList:ToTable()) do
            if not Varnu.IsNull(effect.eff) then
                live = live + 1
                if effect.eff.activeSelf then
                    active = active + 1
                    flying = effect.eff.transform.position
                end
            end
        end
        -- Where the caster is, where it started, an effect in flight (or the sky) and the sky.
        say(string.format("points %d %s %s %s %s", at, screen(caster), screen(V(-3, 0, 0)), screen(flying),
            screen(V(0, 5, 0))))
        local bubble = actors.Play.mBubble
        say(string.format("frame %d caster %.3f %.3f effects %d %d bubble %s playing %s", at, caster.x, caster.y,
            live, active, Varnu.IsNull(bubble) and "-" or bubble.transform:Find("text"):GetComponent(Morvane.QvUIText).text,
            tostring(stage.isPlaying)))
        for _, entry in ipairs(Driver.TakeLog()) do say("log " .. at .. " " .. entry.level .. " " .. entry.text) end
        -- A task runs before the frame is drawn: the drawing of this one is there in the next.
        Driver.Frames(1)
        frame = at + 1
        Driver.Screenshot(shots .. "/" .. at .. ".png")
    end
)";

struct Spot {
    int x = 0, y = 0;
};
struct Points {
    Spot caster, start, flying, sky;
};

TEST_F(SkillPlayer, TheRealPlayerRunsTheStepsAtTheTimesOfTheAsset) {
    Pack();
    const std::string script = folder.Write("drive.lua", fmt::format("local shots = '{}'\n{}", folder.Path(), Script));
    const ShellResult result = Shell(fmt::format("{} --package={} --headless --step=0.02 --drive={} 2>&1",
                                                 ProgramPath("lumo-player"), folder / "out", script));
    ASSERT_EQ(result.status, 0) << result.output;
    const auto has = [&](const std::string& line) { return result.output.find(line) != std::string::npos; };
    EXPECT_TRUE(has("------------------Bolra动画丢失-----------------")) << result.output;
    EXPECT_TRUE(has("statue nil")) << result.output;
    EXPECT_TRUE(has("registered false")) << result.output;
    EXPECT_TRUE(has("找不到技能id 404")) << result.output;
    EXPECT_TRUE(has("missing false")) << result.output;
    EXPECT_TRUE(has("played true")) << result.output;

    // Ticks come every 0.04 s. The move starts at 0.04 and takes 0.4 s, from -3 to 2; at 0.2 it is 0.16 s in.
    std::istringstream lines(result.output);
    std::map<int, std::string> reports;
    std::map<int, std::vector<std::string>> logs;
    std::string line;
    while (std::getline(lines, line)) {
        int frame = 0;
        if (std::sscanf(line.c_str(), "frame %d", &frame) == 1) reports[frame] = line;
        if (std::sscanf(line.c_str(), "log %d", &frame) == 1) logs[frame].push_back(line.substr(line.find(' ', 4) + 1));
    }
    ASSERT_EQ(reports.size(), 4u) << result.output;
    float x = 0, y = 0;
    ASSERT_EQ(std::sscanf(reports[10].c_str(), "frame 10 caster %f %f", &x, &y), 2);
    EXPECT_NEAR(x, -3 + 5 * 0.16f / 0.4f, 0.26f);
    EXPECT_THAT(logs[10], ElementsAre("error 特效目标错误 effTarget(1-9) 6"));
    // At 0.6 the caster stands a unit before the enemy; the first bullet has left at 0.52 and the second waits for
    // 0.62. Each flies its unit in 0.2 s.
    EXPECT_EQ(reports[30], "frame 30 caster 2.000 0.000 effects 2 1 bubble - playing true");
    // At 0.9 both have landed and gone; the hit came at the end of the last flight, with two numbers; the stage is
    // dimmed and the caster speaks.
    EXPECT_EQ(reports[45], "frame 45 caster 2.000 0.000 effects 0 0 bubble Done playing true");
    EXPECT_THAT(logs[45], testing::IsSupersetOf({"info 播放敌人受击", "info delay hud 0", "info delay hud 0.3"}));
    EXPECT_THAT(logs[45], testing::Contains(testing::StartsWith("info alpha ")));
    // At 1.4 the caster is home, the bubble and the dimming have gone, and the skill is over.
    EXPECT_EQ(reports[70], "frame 70 caster -3.000 0.000 effects 0 0 bubble - playing false");
    EXPECT_THAT(result.output, testing::Not(HasSubstr("stack traceback")));

    // The frames as drawn, on the grey of the camera: the blue units, the red sparks and the black dimming layer.
    std::map<int, Points> points;
    for (std::istringstream again(result.output); std::getline(again, line);) {
        Points read;
        int frame = 0;
        if (std::sscanf(line.c_str(), "points %d %d %d %d %d %d %d %d %d", &frame, &read.caster.x, &read.caster.y,
                        &read.start.x, &read.start.y, &read.flying.x, &read.flying.y, &read.sky.x, &read.sky.y) == 9)
            points[frame] = read;
    }
    ASSERT_EQ(points.size(), 4u) << result.output;
    const auto shot = [&](int frame) {
        return Orvid::Picture::Decode(Orvid::ReadFile(folder / fmt::format("{}.png", frame)));
    };
    const Orvid::Color32 grey(128, 128, 128), blue(0, 0, 255), red(255, 0, 0);
    const auto at = [](const Orvid::Picture& picture, Spot spot) { return picture.At(spot.x, spot.y); };

    // On its way in, the caster has left its place.
    const Orvid::Picture moving = shot(10);
    EXPECT_THAT(at(moving, points[10].caster), IsColor(blue, 3));
    EXPECT_THAT(at(moving, points[10].start), IsColor(grey, 3));
    // A spark in flight between the caster and the enemy.
    const Orvid::Picture firing = shot(30);
    EXPECT_THAT(at(firing, points[30].flying), IsColor(red, 3));
    EXPECT_THAT(at(firing, points[30].sky), IsColor(grey, 3));
    // Dimmed by the last alpha written, over the units too.
    const auto written = std::find_if(logs[45].rbegin(), logs[45].rend(),
                                      [](const std::string& entry) { return entry.starts_with("info alpha "); });
    ASSERT_NE(written, logs[45].rend());
    const float darkness = std::stof(written->substr(11)) / 255;
    EXPECT_GT(darkness, 0.3f);
    const Orvid::Picture dimmed = shot(45);
    const auto scaled = [&](int value) { return static_cast<uint8_t>(std::lround(value * (1 - darkness))); };
    EXPECT_THAT(at(dimmed, points[45].sky), IsColor({scaled(128), scaled(128), scaled(128)}, 3));
    EXPECT_THAT(at(dimmed, points[45].caster), IsColor({0, 0, scaled(255)}, 3));
    // Home again, undimmed.
    const Orvid::Picture home = shot(70);
    EXPECT_THAT(at(home, points[70].start), IsColor(blue, 3));
    EXPECT_THAT(at(home, points[70].sky), IsColor(grey, 3));
}

}  // namespace
}  // namespace Testing
