-- Opens the sample's skeleton page and poses both skeletons at chosen times. For each point to look at it prints
-- "look <shot> <x> <y> <r> <g> <b>": the pixel of the screenshot <shot>.png that should have that colour. The points
-- are worked out here from the keys of the skeleton's file; SHOTS names the folder for the screenshots.
-- The helpers that these scripts share lie beside them, outside the package.
local looks = assert(loadstring(assert(io.open(os.getenv("LOOKS"))):read("*a")))()
local look, shoot = looks.Look, looks.Shoot
local Find = Orvid.SceneObject.Find
local ui = Find("UICamera"):GetComponent(Orvid.Camera)

looks.Open("Skeleton")

local world = Find("Hopper"):GetComponent(Bolra.SkeletonAnimation)
local graphic = Find("HopperGraphic"):GetComponent(Bolra.SkeletonGraphic)
local waves = 0
graphic.AnimationState.Complete:AddListener(function(track) waves = waves + 1; assert(track.Animation.name == "wave") end)

-- A point of the skeleton, in its own units, on the screen.
local function onWorld(x, y)
    local scale = world.skeletonDataAsset.scale
    local point = world.transform:TransformPoint(Orvid.Vector3(x * scale, y * scale, 0))
    return Orvid.Camera.main:WorldToScreenPoint(point)
end
local function onCanvas(x, y)
    return ui:WorldToScreenPoint(graphic.transform:TransformPoint(Orvid.Vector3(x, y, 0)))
end

local red, blue, white, orange = { 220, 40, 40 }, { 50, 90, 230 }, { 255, 255, 255 }, { 240, 140, 40 }
local yellow, background = { 250, 215, 80 }, { 20, 23, 36 }
-- Half of a colour over another.
local function halfOver(top, under)
    return (top[1] + under[1]) / 2, (top[2] + under[2]) / 2, (top[3] + under[3]) / 2
end

-- The world skeleton at 0.1 s of "jump": the hip 40 / 3 higher and squashed to (1.15, 0.85), which carries the bones
-- above it. So the right hand's middle is at (1.15 * 58, 50 + 40 / 3 + 0.85 * 47), and it is 1.15 * 12 wide; the hat's
-- middle is 0.85 * 104 above the hip. Unsquashed, the first point would miss the hand and the second the hat.
-- A screenshot shows the frame drawn before the script's turn, so the one after n + 1 frames shows n steps.
world.AnimationState:SetAnimation(0, "jump", false)
graphic.AnimationState:SetAnimation(0, "wave", true)
Driver.Frames(6)
shoot("squash")
local hip = 50 + 40 / 3
look("squash", onWorld(70, hip + 0.85 * 47), unpack(white))
look("squash", onWorld(0, hip + 0.85 * 104), unpack(red))

-- The world skeleton at 0.3 s of "jump": the hip 40 higher, so the hat's middle is at 50 + 40 + 5 + 55 + 38 + 6.
-- The graphic at 0.3 s of "wave": the right arm turned by 60 degrees from (22, 97), the hand scaled by 1.3.
Driver.Frames(10)
shoot("jump")
look("jump", onWorld(0, 194), unpack(red))
look("jump", onWorld(0, 194 - 40 - 20), unpack(orange))
local c, s = math.cos(math.rad(60)), math.sin(math.rad(60))
look("jump", onCanvas(22 + 36 * c, 97 + 36 * s), unpack(white))

-- A skin switch on the world skeleton, and the graphic's "wave" rewritten to show the small cap: both at once.
world.skeleton:SetSkin("blue")
local data = graphic.Skeleton.data
data:FindAnimation("wave"):SetAttachmentNames(data:FindSlotIndex("hat"), "cap")
Driver.Frames(1)
shoot("switched")
look("switched", onWorld(0, 193), unpack(blue))
look("switched", onCanvas(0, 55 + 55 + 38 + 4), unpack(blue))
look("switched", onCanvas(20, 55 + 55 + 38 + 9), unpack(background))  -- Beyond the cap, where the hat was.

-- The setup pose, through a material that fills with green, and then a property block that skins with red.
world.AnimationState:ClearTracks()
world.skeleton:SetToSetupPose()
local page = world.meshRenderer.sharedMaterial
assert(page:HasProperty("_SkinPhase"))
local green = Orvid.Material(page)
green:SetColor("_FillColor", Orvid.Color(0, 1, 0, 1))
green:SetFloat("_FillPhase", 1)
world:SetMaterialOverride(page, green)
Driver.Frames(1)
shoot("override")
look("override", onWorld(0, 55 + 27), 0, 255, 0)
local block = Orvid.MaterialPropertyBlock()
block:SetColor("_FillColor", Orvid.Color(1, 0, 0, 1))
block:SetFloat("_FillPhase", 0)
block:SetFloat("_SkinPhase", 1)
world.meshRenderer:SetPropertyBlock(block)
Driver.Frames(1)
shoot("block")
look("block", onWorld(0, 55 + 27), 240, 0, 0)

-- Mirrored and half transparent: the left hand, at (-58, 97), shows on the right over the background, and the eye, at
-- (8, 130), on the left of the head, each slot half over what is drawn before it.
world:ClearMaterialOverrides()
world.meshRenderer:SetPropertyBlock(nil)
world.skeleton.scaleX = -1
world.skeleton.a = 0.5
Driver.Frames(1)
shoot("mirrored")
look("mirrored", onWorld(58, 97), halfOver(white, background))
look("mirrored", onWorld(-8, 130), halfOver(white, { halfOver(yellow, background) }))

Driver.Frames(110)
assert(waves == 2, waves)
for _, line in ipairs(Driver.TakeLog()) do assert(line.level == "info", line.text) end
