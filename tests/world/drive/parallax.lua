-- A parallax layer and its leapfrogging copies following the 2D scene camera as the mouse drags it, then an object
-- drifting, a walker on its path and a depth scaler. The expected values come from the layers' and helpers' rules.
-- The layers and the helpers move after the frame's other steps, and so after the driving script's turn: what the
-- script sees of them is where the frame before left them.
local Find = Orvid.SceneObject.Find
local V3 = Orvid.Vector3
Driver.Instantiate([[{ "name": "Events", "components": [ { "type": "Orvid.UI.EventSystem" } ] }]])
makeCamera()
-- The map is 8000 pixels wide, so the camera may go 36.8 units each way; the layer, 5792 wide, has 25.76 of them.
local rig = Driver.Instantiate([[{ "name": "Rig", "components": [ { "type": "Morvane.QvI2DCameraController",
      "mapWidth": 8000, "mInitPos": [0, 0, -10], "touchMove": true } ],
    "children": [ { "name": "Hills", "components": [ { "type": "Morvane.QvI2DLayerController", "initLoop": true,
        "CT2DCameraCtrl": { "ref": "", "type": "Morvane.QvI2DCameraController" }, "layerWidth": 5792,
        "layerSprites": [ { "ref": "Hills/Hill", "type": "Orvid.SpriteRenderer" } ] } ],
      "children": [ { "name": "Hill", "components": [ { "type": "Orvid.SpriteRenderer" } ] } ] } ] }]])
frame()
local camera = Orvid.Camera.main.transform
local hills = Find("Rig/Hills").transform
assert(hills.childCount == 2, "the hill was copied")
local c, a = (8000 - 640) * 0.01 * 0.5, (5792 - 640) * 0.01 * 0.5
local rate = (c - a) / c
local loop = 1666 * 0.01
local moveWidth = loop / (1 - rate)

-- The copies, modelled: the trailing list, the leading list, where each piece is, and the last leapfrog.
local left, right, at = { 1 }, { 2 }, { 0, loop }
local centre, toward = 0, 1
local function leapfrog(d)
    local moving
    if d > 0 then moving, left = left, right; right = moving else moving, right = right, left; left = moving end
    for _, piece in ipairs(moving) do at[piece] = at[piece] + 2 * d * loop end
end
local function follow(cx)
    if cx >= centre then
        if toward == -1 then toward = 1; leapfrog(1)
        elseif cx >= centre + moveWidth then centre = centre + moveWidth; toward = 1; leapfrog(1) end
    else
        if toward == 1 then toward = -1; leapfrog(-1)
        elseif cx <= centre - moveWidth then centre = centre - moveWidth; toward = -1; leapfrog(-1) end
    end
end
local shown = 0
-- The camera where it is now; the layer where the model left it for the camera of the frame before.
local function check(expectedX, what)
    near(camera.position.x, expectedX, what .. ": camera")
    near(hills.position.x, rate * shown, what .. ": layer")
    for piece = 1, 2 do near(hills:GetChild(piece - 1).localPosition.x, at[piece], what .. ": piece " .. piece) end
    follow(expectedX)
    shown = expectedX
end

-- Drags of 100 pixels a frame: the camera goes a unit the other way each frame. A release where the pointer last was
-- starts no flick.
local x, y = 320, 568
local cx, leaps = 0, 0
local function drag(steps, dx)
    Driver.Mouse(x, y, true); frame()
    for i = 1, steps do
        x = x + dx
        Driver.Mouse(x, y, true); frame()
        cx = cx - dx / 100
        check(cx, string.format("drag at %.2f", cx))
    end
    Driver.Mouse(x, y, false); frame()
    check(cx, "released")
end
for i = 1, 6 do
    x = 600
    drag(5, -100)
end
assert(cx == 30 and centre > 23 and centre < 24, "went past one repeat: " .. centre)
x = 40
drag(3, 100)
near(at[1], 2 * loop, "the hill leapt ahead, and turning back brought its copy back behind it")
print("parallax", cx, centre, at[1], at[2])
Orvid.Object.Destroy(rig)

-- A drift of 8 units over 32 frames that starts again at its beginning.
local drifter = Driver.Instantiate([[{ "name": "Drifter", "components": [
    { "type": "Orvid.Transform", "localPosition": [0, 2, 0] },
    { "type": "Morvane.QvI2DLayerObject", "autoMove": true, "repeatMove": true, "onceTime": 32,
      "fromPos": [0, 2, 0], "toPos": [8, 2, 0] } ] }]]).transform
-- A walker at 5 units a second, a tenth of a unit a frame, to (1, 0) and then up to (1, 1).
local walker = Driver.Instantiate([[{ "name": "Walker" }]]):AddComponent(Morvane.QvI2DObjectMover)
local ok, message = pcall(walker.StartPathMove, walker, 5)
assert(not ok and message:find("no point") and not walker:IsMoving(), "an empty path is refused: " .. tostring(message))
walker:AddPathPoint(V3(1, 0, 0), true)
walker:AddPathPoint(V3(1, 1, 0), false)
walker:StartPathMove(5)
local path, index, pos, moving = { V3(1, 0, 0), V3(1, 1, 0) }, 1, V3(0, 0, 0), true
local dx = 0
for i = 1, 40 do
    frame()
    near(drifter.localPosition.x, dx, "drift " .. i)
    dx = dx + 0.25
    if dx >= 8 then dx = 0 end
    if moving then
        local tar = path[index]
        if math.sqrt((pos.x - tar.x) ^ 2 + (pos.y - tar.y) ^ 2) < 0.01 then
            index = index + 1
            if index > #path then moving, pos = false, path[#path] end
        end
        if moving then pos = V3.MoveTowards(pos, path[index], 0.1) end
    end
    -- The walker, made in the script's turn, took its first step in that same frame.
    nearVector(walker.transform.localPosition, pos.x, pos.y, "walk " .. i)
end
assert(not moving and walker:GetCurrentIndex() == 2, "the walk ended")

-- Depth from height: z takes y on the first frame, and the scale is 1 at z = -2, 0.5 at z = 2, never below 0.
local scaled = Driver.Instantiate([[{ "name": "Scaled", "components": [
    { "type": "Orvid.Transform", "localPosition": [0, 1, 0] } ] }]])
scaled:AddComponent(QvI2DObjectScaler)
frame()
near(scaled.transform.position.z, 1, "depth")
for _, case in ipairs { { 1, 0.625 }, { 7, 0 }, { -2, 1 } } do
    scaled.transform.position = V3(0, 1, case[1])
    frame()
    near(scaled.transform.localScale.x, case[2], "scale at depth " .. case[1])
end
