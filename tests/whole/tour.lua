-- Drives the sample through every page with injected input. SHOTS in the environment names a folder for screenshots.
local Find = Orvid.SceneObject.Find
local camera = Find("UICamera"):GetComponent(Orvid.Camera)

local function middleOf(path)
    local rect = assert(Find(path), path).transform
    local point = camera:WorldToScreenPoint(rect:TransformPoint(rect.rect.center))
    return point.x, point.y
end

local function point(phase, x, y, finger)
    if Orvid.Application.isMobilePlatform or finger then
        Driver.Touch(finger or 0, phase, x, y)
    else
        Driver.Mouse(x, y, phase ~= "ended")
    end
end

local function drag(x, y, dx, dy, finger)
    for step = 0, 6 do
        point(step == 0 and "began" or "moved", x + dx * step / 6, y + dy * step / 6, finger)
        Driver.Frames(1)
    end
    point("ended", x + dx, y + dy, finger)
    Driver.Frames(2)
end

local function tap(path)
    local x, y = middleOf(path)
    for _, phase in ipairs { "began", "ended" } do
        point(phase, x, y)
        Driver.Frames(2)
    end
end

local function textOf(path) return Find(path):GetComponent(Morvane.QvUIText).text end

local function await(condition)
    for _ = 1, 2000 do
        if condition() then return end
        Driver.Frames(1)
    end
    error("waited in vain", 2)
end

local function shoot(name)
    Driver.Frames(1)
    if os.getenv("SHOTS") then Driver.Screenshot(os.getenv("SHOTS") .. "/" .. name .. ".png") end
end

local function visit(title, act)
    tap("Menu/" .. title)
    act()
    shoot(title)
    if Find("Bar/Back") then tap("Bar/Back") end
    assert(textOf("Bar/Title") == "Lumo")
end

shoot("Splash")
await(function() return not Find("UISplash") end)
shoot("Menu")

for _, title in ipairs { "List", "Grid" } do
    visit(title, function()
        assert(Find("Body/" .. title .. "/ItemRoot/item{0}"))
        drag(320, 100, 0, 800)
        await(function() return Find("item{28}") and not Find("item{0}") end)
        assert(Find("ItemRoot").transform.childCount < 60)
    end)
end

visit("Carousel", function()
    local before = textOf("Carousel/Status")
    drag(500, 600, -340, 0)
    await(function() return textOf("Carousel/Status") ~= before end)
end)

visit("Form", function()
    for _, name in ipairs { "Name", "Password" } do
        tap("Form/" .. name)
        Driver.Type("Mei 梅")
        Driver.Frames(2)
    end
    tap("Form/Submit")
    assert(textOf("Form/Status") == "Welcome, Mei 梅!", textOf("Form/Status"))
end)

visit("Gestures", function()
    tap("Token")
    assert(textOf("Gestures/Status") == "Tap")
    local x, y = middleOf("Token")
    drag(x, y, 0, -120)
    assert(select(2, middleOf("Token")) < y - 60)
    drag(100, 800, 400, 0, 0)
    assert(textOf("Gestures/Status") == "Swipe Right", textOf("Gestures/Status"))
end)

visit("Map", function()
    local scene = Orvid.Camera.main
    local size = scene.orthographicSize
    tap("ZoomIn")
    await(function() return scene.orthographicSize < size * 0.71 end)
    drag(400, 500, -120, 0)
    assert(scene.transform.position.x > 0.3)
end)

visit("Battle", function()
    local down = Find("EnemyBar/Blood1/HP/Down"):GetComponent(Orvid.UI.Slider)
    await(function() return down.value < 0.75 end)
end)

visit("Window", function()
    local backdrop = Find("Backdrop"):GetComponent(Orvid.UI.RawImage)
    await(function() return backdrop.texture and backdrop.color.a == 1 end)
    shoot("Blurred")
    tap("Card/Close")
    assert(not Find("Backdrop"))
end)

visit("Sound", function()
    await(function() return Find("Sound1"):GetComponent(Orvid.AudioSource).isPlaying end)
end)

visit("Skeleton", function()
    local world = Find("Hopper"):GetComponent(Bolra.SkeletonAnimation)
    await(function() return world.AnimationState:GetCurrent(0).Animation.name == "idle" end)
    assert(Find("HopperGraphic"):GetComponent(Bolra.SkeletonGraphic).AnimationState:GetCurrent(0).Loop)
end)

visit("Close-up", function()
    local player = Find("CloseUp"):GetComponent(Varnu.FindType("Morvane.CloseUpPlayer"))
    await(function() return player.mActionId == 3 end)
    assert(player._instBolra and player._instBgBolra and player.mBgImg.sprite)
end)

visit("Skill preview", function()
    local stage = Find("SkillStage"):GetComponent(Varnu.FindType("Morvane.SkillEditorSceneTestSkill"))
    await(function() return stage.curHero and stage.curEnemy end)
    stage:PlaySkill()
    await(function() return not stage.skillController.isPlaying end)
end)

visit("Scenery", function()
    local camera = Orvid.Camera.main.transform
    local hills = Find("Strip/Hills").transform
    await(function() return camera.position.x > 7 end)
    -- The far layer went with the camera at a share, and kept its ring of three pieces.
    assert(hills.position.x > 1 and hills.position.x < camera.position.x * 0.5, tostring(hills.position))
    assert(hills.childCount == 3 and Find("Strip/Ground").transform.childCount == 3)
    shoot("Scenery strip")

    tap("Next")
    assert(not Find("Strip"))
    local far = Find("Idle/Far").transform
    await(function() return camera.position.x > 4 end)
    assert(far.position.x > 0.5 and far.position.x < camera.position.x * 0.5, tostring(far.position))
    shoot("Scenery idle")

    tap("Next")
    assert(not Find("Idle"))
    await(function() return camera.position.x == 0 end)
    drag(400, 500, -200, 0)
    assert(camera.position.x > 0.5, tostring(camera.position))
    assert(Find("Parallax/Hills").transform.childCount == 4, "each hill was copied")
end)

for _, entry in ipairs(Driver.TakeLog()) do assert(entry.level == "info", entry.text) end
