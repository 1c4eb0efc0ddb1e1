-- Real pointer input on world colliders, and the skeletal tint read off the pixels, on the sample's skeleton page.
-- For each point to look at it prints "look <shot> <x> <y> <r> <g> <b>".
local Find = Orvid.SceneObject.Find
local V3 = Orvid.Vector3
local ui = Find("UICamera"):GetComponent(Orvid.Camera)

repeat Driver.Frames(1) until not Find("UISplash")
local entry = Find("Menu/Skeleton").transform
local middle = ui:WorldToScreenPoint(entry:TransformPoint(entry.rect.center))
Driver.Mouse(middle.x, middle.y, true); Driver.Frames(2); Driver.Mouse(middle.x, middle.y, false); Driver.Frames(2)

local eye = Orvid.Camera.main
if not eye:GetComponent(Orvid.UI.ColliderRaycaster) then eye.sceneObject:AddComponent(Orvid.UI.ColliderRaycaster) end
local world = Find("Hopper"):GetComponent(Bolra.SkeletonAnimation)
world.AnimationState:ClearTracks()
world.skeleton:SetToSetupPose()
local function onWorld(x, y)
    local scale = world.skeletonDataAsset.scale
    return eye:WorldToScreenPoint(world.transform:TransformPoint(V3(x * scale, y * scale, 0)))
end
-- The belly, orange in the setup pose.
local belly = onWorld(0, 82)
local orange = { 240, 140, 40 }

-- The mouse, at screen points, one frame a step.
local function press(p) Driver.Mouse(p.x, p.y, true); frame() end
local function move(p) Driver.Mouse(p.x, p.y, true); frame() end
local function release(p) Driver.Mouse(p.x, p.y, false); frame() end

-- A skeletal object's handler: a drag during the press suppresses the release and the click.
local collider = world.sceneObject:AddComponent(Orvid.BoxCollider2D)
collider.size = Orvid.Vector2(1.2 / world.transform.lossyScale.x, 1.2 / world.transform.lossyScale.y)
collider.offset = Orvid.Vector2(0, 82 * world.skeletonDataAsset.scale / world.transform.lossyScale.y)
local handler = Morvane.BolraClick.Get(world.sceneObject)
local heard, owner = {}, {}
local function note(name)
    return function(self, arg)
        assert(self == owner, "the bound table comes first")
        heard[#heard + 1] = name
    end
end
handler.onClickBegin = Morvane.BolraClick.OnClick(note("begin"), owner)
handler.onClickEnd = Morvane.BolraClick.OnClick(note("end"), owner)
handler.onClick = Morvane.BolraClick.OnClick(note("click"), owner)
handler.onBeginDrag = Morvane.BolraClick.PointerDragDelegate(note("beginDrag"), owner)
handler.onDrag = Morvane.BolraClick.PointerDragDelegate(note("drag"), owner)
handler.onEndDrag = Morvane.BolraClick.PointerDragDelegate(note("endDrag"), owner)
press(belly); release(belly)
assert(table.concat(heard, " ") == "begin end click", table.concat(heard, " "))
heard = {}
press(belly); move(belly + V3(15, 0, 0)); move(belly + V3(25, 0, 0)); release(belly + V3(25, 0, 0))
assert(table.concat(heard, " ") == "begin beginDrag drag drag endDrag", table.concat(heard, " "))
assert(handler.isMoving)
print("skeleton pointer", "ok")

-- The tint. A swapped-in copy of the page that fills with green fades in over 0.4 s.
local tint = world.sceneObject:AddComponent(Morvane.QvBolraObject)
local page = world.meshRenderer.sharedMaterial
local green = Orvid.Material(page)
green:SetColor("_FillColor", Orvid.Color(0, 1, 0, 1))
green:SetFloat("_FillPhase", 1)
-- What the shader shows for a fill phase: the picture blended toward the fill colour.
local function filled(base, colour, phase)
    return math.floor(base[1] + (colour[1] - base[1]) * phase + 0.5), math.floor(base[2] + (colour[2] - base[2]) * phase + 0.5),
        math.floor(base[3] + (colour[3] - base[3]) * phase + 0.5)
end
local block = Orvid.MaterialPropertyBlock()
local function phaseShown()
    world.meshRenderer:GetPropertyBlock(block)
    return block:GetFloat("_FillPhase")
end
tint:SetBolraMaterial(green, 0.4)
frame(); frame()
shoot("fadeStart")
local startPhase = phaseShown()
assert(startPhase < 0.3, "just begun: " .. startPhase)
look("fadeStart", belly, filled(orange, { 0, 255, 0 }, startPhase))
for i = 1, 9 do frame() end
shoot("fadeMiddle")
local middlePhase = phaseShown()
assert(middlePhase > 0.3 and middlePhase < 0.95, "half way, eased: " .. middlePhase)
look("fadeMiddle", belly, filled(orange, { 0, 255, 0 }, middlePhase))
for i = 1, 15 do frame() end
shoot("fadeEnd")
near(phaseShown(), 1, "faded in")
look("fadeEnd", belly, 0, 255, 0)

-- Back to the page, fading out over its own 0.2 s.
tint:SetDefaultMaterial(0.2)
frame(); frame()
shoot("outStart")
local outPhase = phaseShown()
assert(outPhase > 0.5 and outPhase < 1, "just begun to fade out: " .. outPhase)
look("outStart", belly, filled(orange, { 0, 255, 0 }, outPhase))
for i = 1, 12 do frame() end
shoot("outEnd")
look("outEnd", belly, unpack(orange))
assert(world.meshRenderer.sharedMaterial == page, "the page is back")

-- A timed tint with the default read from the page: blue now, the page's own colours after 0.3 s.
tint:SetSkinColor(Orvid.Color(0, 0, 1, 1), 1, 0, 0.3, 0, true)
frame(); frame()
shoot("tinted")
look("tinted", belly, 0, 0, 255)
for i = 1, 10 do frame() end
shoot("stillTinted")
look("stillTinted", belly, 0, 0, 255)
for i = 1, 8 do frame() end
shoot("restored")
look("restored", belly, unpack(orange))

-- A building: a press shrinks it, the release bounces it and clicks; a drag of more than 20 pixels from where the
-- drag began cancels the click, not the bounce.
local building = Driver.Instantiate([[{ "name": "Building", "components": [
    { "type": "Orvid.Transform", "localPosition": [2, 3, 0] }, { "type": "Orvid.BoxCollider2D", "size": [1, 1] } ] }]])
local click = Morvane.BuildingClick.Get(building)
assert(click.clickStyle == 1, "the style is a number: " .. tostring(click.clickStyle))
local clicks = 0
click.ClickDelegate = Morvane.BuildingClick.OnClick(function(go) assert(go == building); clicks = clicks + 1 end)
local at = eye:WorldToScreenPoint(building.transform.position)
local function scale() return building.transform.localScale.x end
local function watch(frames)
    local least, most = scale(), scale()
    for i = 1, frames do frame(); least, most = math.min(least, scale()), math.max(most, scale()) end
    return least, most
end
press(at)
near(watch(10), 0.95, "pressed")
release(at)
local _, peak = watch(12)
assert(clicks == 1 and peak > 1.005 and peak <= 1.02, "clicked and bounced: " .. clicks .. " " .. peak)
near(scale(), 1, "at rest")
press(at); move(at + V3(12, 0, 0)); move(at + V3(12 + 21, 0, 0)); release(at + V3(12 + 21, 0, 0))
_, peak = watch(12)
assert(clicks == 1 and peak > 1.005, "dragged away: no click, but a bounce: " .. clicks .. " " .. peak)
print("building pointer", "ok")
