-- Opens the sample's skill preview stage and drives it as a person would: types ids into its field, plays them with
-- its button and the keypad's Enter key, and moves and replaces the caster while a skill plays. It looks at the stage
-- at chosen moments of the skill "Volley" (Skill/101.asset), and follows the treasure unit of "Relic" (103). For each
-- point to look at it prints "look <shot> <x> <y> <r> <g> <b>": the pixel of the screenshot <shot>.png that should have
-- that colour. SHOTS names the folder for the screenshots.
-- The helpers that these scripts share lie beside them, outside the package.
local looks = assert(loadstring(assert(io.open(os.getenv("LOOKS"))):read("*a")))()
local look, shoot = looks.Look, looks.Shoot
local Find = Orvid.SceneObject.Find
local Vector3 = Orvid.Vector3
local height = Orvid.Screen.height

local function click(x, y)
    Driver.Mouse(x, y, true); Driver.Frames(1); Driver.Mouse(x, y, false); Driver.Frames(1)
end
-- The stage's controls are placed from the top left, with y down, from the origin that the page gives them below its
-- bar. What is typed reaches them in the GUI pass at the end of the next frame.
local controls
local function controlAt(x, y) return controls.x + x, height - controls.y - y end
local function clickControl(x, y)
    click(controlAt(x, y))
    Driver.Frames(1)
end
local function onScreen(x, y) return Orvid.Camera.main:WorldToScreenPoint(Vector3(x, y, 0)) end
local function errors()
    local found = {}
    for _, entry in ipairs(Driver.TakeLog()) do
        if entry.level ~= "info" then found[#found + 1] = entry.text end
    end
    return table.concat(found, " | ")
end
local function near(actual, expected, what)
    assert((actual - expected).magnitude < 1e-3, string.format("%s is %s, not %s", what, tostring(actual), tostring(expected)))
end

looks.Open("Skill preview")

local stage = Find("SkillStage"):GetComponent(Varnu.FindType("Morvane.SkillEditorSceneTestSkill"))
controls = stage.origin
assert(controls.y > 100, "the controls cover the bar")
local actors = Varnu.FindType("Morvane.ActorManager").instance
local function slot(side, index) return Find("SkillPos" .. side .. index).transform.position end
assert(errors() == "")

-- Slot indices outside 1 to 9 are reported on a stage's first frame, and 1 takes their place; the tenth slot is
-- there, but is not used.
local probe = Driver.Instantiate([[{ "name": "Probe", "components": [
    { "type": "Morvane.SkillEditorSceneTestSkill", "playPosIndex": 10, "enemyPosIndex": -2 } ] }]])
Driver.Frames(1)
assert(errors() == "玩家坐标 10 不存在 | 怪物坐标 -2 不存在")
local probing = probe:GetComponent(Varnu.FindType("Morvane.SkillEditorSceneTestSkill"))
assert(probing.playPosIndex == 1 and probing.enemyPosIndex == 1)
Orvid.Object.Destroy(probe)
Driver.Frames(1)

-- The caster and the enemy stand on their slots, 5 of each side.
near(stage.curHero.transform.position, slot("A", 5), "the caster")
near(stage.curEnemy.transform.position, slot("B", 5), "the enemy")
assert(actors.Play._hero == stage.curHero)

-- Typed into the field: the id follows the text, and an emptied field or one of no whole number keeps the last id.
clickControl(250, 35)
Driver.Type("102")
Driver.Frames(2)
assert(stage.skillID == 102, stage.skillID)
for _ = 1, 3 do Driver.Key("Backspace", true); Driver.Frames(1); Driver.Key("Backspace", false); Driver.Frames(1) end
-- Each key parses again, so the empty field keeps 1, the last that was parsed.
assert(stage.skillIDString == "" and stage.skillID == 1, stage.skillID)
Driver.Type("9x")
Driver.Frames(2)
assert(stage.skillIDString == "9x" and stage.skillID == 1, stage.skillID)
for _ = 1, 2 do Driver.Key("Backspace", true); Driver.Frames(1); Driver.Key("Backspace", false); Driver.Frames(1) end
-- The field takes 10 characters at most.
Driver.Type("123456789012")
Driver.Frames(2)
assert(stage.skillIDString == "1234567890" and stage.skillID == 1234567890, stage.skillIDString)
for _ = 1, 10 do Driver.Key("Backspace", true); Driver.Frames(1); Driver.Key("Backspace", false); Driver.Frames(1) end
Driver.Type("404")
Driver.Frames(2)
-- The button plays the id in the field; there is no skill 404.
clickControl(110, 105)
assert(errors() == "找不到技能id 404")

-- Volley, by the keypad's Enter key. The key goes down in the next frame, in which the skill starts and its clock
-- makes its first step of 0.05 s; so after n more frames a screenshot shows the stage at 0.05 n s, and the script
-- sees it one step later. The press on the button took the keys from the field.
clickControl(250, 35)
for _ = 1, 3 do Driver.Key("Backspace", true); Driver.Frames(1); Driver.Key("Backspace", false); Driver.Frames(1) end
Driver.Type("101")
Driver.Frames(2)
assert(stage.skillID == 101 and not stage.skillController.isPlaying)
Driver.Key("KeypadEnter", true)
Driver.Frames(1)
Driver.Key("KeypadEnter", false)
assert(stage.skillController.isPlaying)
local frames = 0
local function at(seconds)
    Driver.Frames(math.floor(seconds / 0.05 + 0.5) - frames)
    frames = math.floor(seconds / 0.05 + 0.5)
end
local function animation(object)
    local track = object:GetComponent(Bolra.SkeletonAnimation).AnimationState:GetCurrent(0)
    return track and track.Animation.name or "none"
end

-- The ground, in its colour dimmed by a layer of black of that alpha (0 to 255).
local function ground(shot, alpha)
    local keep = 1 - alpha / 255
    local r, g, b = 0.16 * 255 * keep, 0.22 * 255 * keep, 0.2 * 255 * keep
    look(shot, onScreen(0, -1.6), math.floor(r + 0.5), math.floor(g + 0.5), math.floor(b + 0.5))
    look(shot, onScreen(-0.5, -1.2), math.floor(r + 0.5), math.floor(g + 0.5), math.floor(b + 0.5))
end

-- The dimming starts at the first look at or after its 0.22 s, at 0.25, and fades in over 0.22 s to 150, writing its
-- alpha at each look inside that span; the last of them, at 0.45, is what it holds until the fade-out. The caster
-- attacks, and speaks until 0.05 + 1 + 0.2 s.
local function fadeIn(t) return 150 * (t - 0.25) / 0.22 end
at(0.35)
shoot("rising")
ground("rising", fadeIn(0.35))
assert(animation(stage.curHero) == "attack")
local bubble = actors.Play.mBubble
assert(bubble.transform:Find("text"):GetComponent(Morvane.QvUIText).text == "Take this!")

-- At 0.35 three bullets left for the enemy's middle at delays 0, 0.1 and 0.3 (the step's numbers added up), from
-- (0.3, 1) beside the caster to (0, 1) above the enemy: (-1.8, 0.1) to (2.1, 0.1), 3.9 units at 390 a hundred seconds,
-- so 1 s each, arced through the control point (-1.8 + 2/3 3.9, 0.1 + 3.9). At 0.65 the first is 0.3 s in, on the
-- curve at 0.3. The dimming holds.
at(0.65)
shoot("flight")
ground("flight", fadeIn(0.45))
local function bezier(a, b, c, t) return (1 - t) ^ 2 * a + 2 * t * (1 - t) * b + t ^ 2 * c end
look("flight", onScreen(bezier(-1.8, 0.8, 2.1, 0.3), bezier(0.1, 4.0, 0.1, 0.3)), 255, 219, 77)
-- The caster goes back to idle once its action clock has run 0.62 + 0.05 s.
at(0.8)
assert(animation(stage.curHero) == "idle")

-- The fade-out runs from 0.25 + 0.6 for 0.22 s.
at(1.0)
shoot("fading")
ground("fading", 150 * (0.85 + 0.22 - 1) / 0.22)

-- The last bullet lands at 1.35, and its children start 0.02 s later, at the next look, 1.4: the enemy is hit, with
-- two numbers, and two bursts (one for each of the bullets' numbers) show 1 over the enemy, the second from 0.1 s
-- later, each for 0.3 s. The dimming has gone; the bubble has gone after 1.25.
Driver.TakeLog()
at(1.6)
shoot("landing")
ground("landing", 0)
look("landing", onScreen(2.1, 0.1), 255, 77, 63)
assert(Varnu.IsNull(actors.Play.mBubble))
local said = {}
for _, line in ipairs(Driver.TakeLog()) do
    if line.text:find("hud") or line.text:find("受击") then said[#said + 1] = line.text end
end
assert(table.concat(said, " | ") == "播放敌人受击 | delay hud 0 | delay hud 0.5", table.concat(said, " | "))
assert(animation(stage.curEnemy) == "hit1")

-- While it plays, a new slot moves the caster there, and a new template replaces it.
stage.playPosIndex = 7
Driver.Frames(1)
near(stage.curHero.transform.position, slot("A", 7), "the caster")
local first = stage.curHero
stage.hero = Morvane.QvResourceFinder.Sync_FindPrefab("Preview/Units", "Relic.prefab", "preview")
Driver.Frames(1)
assert(stage.curHero.name == "Relic" and actors.Play._hero == stage.curHero)
-- The old one goes at the end of the frame.
Driver.Frames(1)
assert(Varnu.IsNull(first))
near(stage.curHero.transform.position, slot("A", 7), "the new caster")
Driver.Frames(20)
assert(not stage.skillController.isPlaying)

-- The button plays the id in the field too.
clickControl(110, 105)
assert(stage.skillController.isPlaying)
assert(errors() == "")

-- Relic (Skill/103.asset), by the button: its treasure unit is the caster of every step. It stands at
-- (outerDis, the stage centre's y), -5 and -0.9, at the scale of its playNum, 0.6, from the start.
Driver.Frames(50)
assert(not stage.skillController.isPlaying)
clickControl(250, 35)
for _ = 1, 3 do Driver.Key("Backspace", true); Driver.Frames(1); Driver.Key("Backspace", false); Driver.Frames(1) end
Driver.Type("103")
Driver.Frames(2)
assert(stage.skillID == 103, stage.skillID)
local caster = stage.curHero
local casterAt = caster.transform.position
-- The button answers in the GUI pass that ends the frame, so the script sees the skill a frame later, one step of its
-- clock in.
local buttonX, buttonY = controlAt(110, 105)
Driver.Mouse(buttonX, buttonY, true); Driver.Frames(1); Driver.Mouse(buttonX, buttonY, false)
local waited = 0
repeat
    Driver.Frames(1)
    waited = waited + 1
until actors.mTreasure or waited == 3
local relic = assert(actors.mTreasure, "no treasure")._hero
near(relic.transform.position, Vector3(-5, -0.9, 0), "the treasure")
near(relic.transform.localScale, Vector3(0.6, 0.6, 0.6), "the treasure's scale")
local frames = 1
local function after(seconds)
    Driver.Frames(math.floor(seconds / 0.05 + 0.5) - frames)
    frames = math.floor(seconds / 0.05 + 0.5)
end
local skeleton = relic:GetComponent(Bolra.SkeletonAnimation).skeleton
-- Where a unit stands on the stage: a mover sets its depth from its height.
local function flat(at) return Vector3(at.x, at.y, 0) end
-- From 0.1 it drops to (CenterBPos.x - 1.4, CenterBPos.y + 1), that is (0.7, 0.1): first put 10 above that, then
-- straight down over 0.4 s, so 25 units a second.
after(0.3)
near(flat(relic.transform.position), Vector3(0.7, 10.1 - 25 * 0.2, 0), "the falling treasure")
-- At 0.5 it has landed and attacks, turned to face the other way.
after(0.6)
near(flat(relic.transform.position), Vector3(0.7, 0.1, 0), "the landed treasure")
assert(animation(relic) == "attack" and skeleton.scaleX == -1, animation(relic))
-- At 0.8 a spark shows at the enemy row's centre, which is written down.
after(0.9)
local written = false
for _, entry in ipairs(Driver.TakeLog()) do written = written or entry.text == "row center pos (2.10, -0.90, 0.00)" end
assert(written, "no row centre")
-- From 1.4 it fades out over 0.5 s. Its attack, begun at 0.5 and 0.6 s long, returned it to idle after 0.6 + 0.5 s of
-- its action clock, at 1.6. The stage's caster has not moved.
after(1.65)
assert(skeleton.a > 0.2 and skeleton.a < 0.8, skeleton.a)
after(2.1)
assert(skeleton.a == 0 and animation(relic) == "idle", animation(relic))
assert(stage.curHero == caster and caster.transform.position == casterAt)
Driver.Frames(5)
assert(not stage.skillController.isPlaying)
-- Played again, it makes a new treasure in place of the old.
clickControl(110, 105)
assert(Varnu.IsNull(relic) and actors.mTreasure._hero ~= relic)
assert(errors() == "")
