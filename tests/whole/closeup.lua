-- Opens the sample's close-up page and looks at its stage at chosen times of the close-up "Strike". For each point to
-- look at it prints "look <shot> <x> <y> <r> <g> <b>": the pixel of the screenshot <shot>.png that should have that
-- colour. The points are worked out here from the close-up's file; SHOTS names the folder for the screenshots.
--
-- Strike: action 1 scales to 1.5 over 1 s and slides from grid (2, 0) to (0, 0) over 2 s, at half speed; action 2 takes
-- no time and puts the containers at scale 1 and grid (0, 2); action 3 scales to 2 over 1 s with OutFlash and slides
-- from grid (-1, 2) to (-1, -2) over 1 s. The background's "wave" shows "dim" and, from its second 1, "bright"; the
-- portrait starts with "idle", which both play once the close-up is over, and the background shows "calm" in it.
-- The helpers that these scripts share lie beside them, outside the package.
local looks = assert(loadstring(assert(io.open(os.getenv("LOOKS"))):read("*a")))()
local look, shoot = looks.Look, looks.Shoot
local Find = Orvid.SceneObject.Find
local Vector3 = Orvid.Vector3

looks.Open("Close-up")

local stage = Find("CloseUp")
local player = stage:GetComponent(Varnu.FindType("Morvane.CloseUpPlayer"))
local grid = player.mGridGo
-- The close-up is a data asset of its bundle, which scripts find as the stage does.
local strike = Morvane.QvResourceFinder.Sync_FindAsset("Preview/CloseUp", "Strike.asset", "preview")
assert(strike == player.mPlayData and strike.id == "hopper_strike" and strike.actionList.Count == 3)

-- A point of the stage, in layout units from its centre, on the screen.
local function onStage(x, y)
    return Orvid.Camera.main:WorldToScreenPoint(stage.transform:TransformPoint(Vector3(x, y, 0)))
end
local function near(actual, expected, what)
    assert(math.abs(actual - expected) < 1e-3, string.format("%s is %s, not %s", what, actual, expected))
end

local backdrop, line = { 50, 40, 90 }, { 112, 105, 140 }
local dim, bright, calm, torso = { 70, 90, 160 }, { 250, 215, 80 }, { 60, 190, 110 }, { 240, 140, 40 }

-- The grid: lines every 50 layout units halfway between the labels, and a label at each grid point that names it.
local labels = {}
for i = 0, grid.transform.childCount - 1 do
    local child = grid.transform:GetChild(i)
    local text = child.sceneObject.activeSelf and child:GetComponent(Morvane.QvUIText)
    if text then labels[text.text] = child.localPosition end
end
assert(labels["-3,2"] == Vector3(150, -100, 0), tostring(labels["-3,2"]))
assert(labels["0,0"] == Vector3(0, 0, 0) and labels["15,-15"] == Vector3(-750, 750, 0))
Driver.Frames(1)
shoot("grid")
look("grid", onStage(25, -532), unpack(line))
look("grid", onStage(30, -532), unpack(backdrop))
look("grid", onStage(-240, -475), unpack(line))
look("grid", onStage(-240, -470), unpack(backdrop))
grid:SetActive(false)

-- The panel of the background, a square of 200, and the portrait's torso, 82 above its root, both at the containers'
-- anchored position `at` and scale `s`. The corners lie clear of the portrait.
local function lookAtStage(shot, at, s, panel)
    local half = 100 * s
    look(shot, onStage(at[1] - half + 6, at[2] - half + 6), unpack(panel))
    look(shot, onStage(at[1] - half - 6, at[2] - half + 6), unpack(backdrop))
    look(shot, onStage(at[1] + half - 6, at[2] - half + 6), unpack(panel))
    look(shot, onStage(at[1] + half + 6, at[2] - half + 6), unpack(backdrop))
    look(shot, onStage(at[1], at[2] + 82 * s), unpack(torso))
end
local function progress(actionId, seconds)
    assert(player.mActionId == actionId, player.mActionId)
    near(player.mPlayTime, seconds, "mPlayTime")
end

-- A screenshot shows the frame before the script's turn, which is also what the player holds now: after a start and
-- n frames, the close-up is n steps of 0.05 s in.
local function run(shots)
    player:Replay()
    -- At once back at the world's origin, at scale 1.
    for _, container in ipairs({ player.mBgGo, player.mBolraBgGo, player.mBolraGo }) do
        assert(container.transform.position == Vector3(0, 0, 0) and container.transform.localScale == Vector3(1, 1, 1))
    end
    local frames = 0
    for _, shot in ipairs(shots) do
        Driver.Frames(shot.at / 0.05 - frames)
        frames = shot.at / 0.05
        if shot.check then shot.check() end
        if shot.name then shoot(shot.name) end
        if shot.stage then lookAtStage(shot.name, unpack(shot.stage)) end
    end
end

Driver.TakeLog()
-- 0.5 s: a quarter of the slide from grid (2, 0), that is (-100, 0), and half of the scale. 1.5 s: the scale is held
-- while the slide goes on, and the background, at half speed, is at its 0.75 s.
run({ { at = 0.5, name = "start", stage = { { -75, 0 }, 1.25, dim }, check = function() progress(1, 0.5) end },
      { at = 1.5, name = "middle", stage = { { -25, 0 }, 1.5, dim }, check = function() progress(1, 1.5) end } })
-- Again from the middle: the same pictures, and then the rest. At 2.5 s the third action is half through: from grid
-- (-1, 2) halfway to (-1, -2), scaled by 1 + OutFlash(0.5) = 1.75, and the background at 1.25 s shows "bright".
-- After 3 s both play "idle", looped.
run({ { at = 0.5, name = "again", stage = { { -75, 0 }, 1.25, dim } },
      { at = 2.5, name = "late", stage = { { 50, 0 }, 1.75, bright }, check = function() progress(3, 0.5) end },
      { at = 3.5, name = "end", stage = { { 50, 100 }, 2, calm }, check = function() progress(3, 1) end } })
assert(player.seqTween == nil)
assert(tostring(player._instBolra:GetComponent(Bolra.SkeletonGraphic).AnimationState:GetCurrent(0)) == "idle")
assert(player._instBolra:GetComponent(Bolra.SkeletonGraphic).AnimationState:GetCurrent(0).Loop)

-- The first run was cut off by the second, so only the second came to its end.
local said = {}
for _, line in ipairs(Driver.TakeLog()) do
    assert(line.level == "info", line.text)
    if line.text:find("^演示") then said[#said + 1] = line.text end
end
assert(table.concat(said, " ") == "演示开始 演示开始 演示完毕", table.concat(said, " "))
