-- The idle-battle scroller over a run of frames that wraps several times, with a pause, a timed move and a follow.
-- Every expected value is worked out here from the scroller's rules: the requested x grows by 200 units a second and
-- loses one map length (38.4 units) when it passes it; a layer 2880 pixels wide on the 3840-pixel map follows the
-- camera by (3840 - 2880) / (3840 - 640) = 0.3 and, at each wrap, shifts its offset by 0.7 of the map, folded into
-- the layer's width and then into half of it.
makeCamera()
local rig = Driver.Instantiate([[{ "name": "Idle", "components": [ { "type": "Morvane.MapBTIdleController" } ],
    "children": [ { "name": "Far", "components": [ { "type": "Morvane.MapBTIdleLayer" } ] },
                  { "name": "Whole", "components": [ { "type": "Morvane.MapBTIdleLayer", "layerWidth": 3840 } ] } ] }]])
local idle = rig:GetComponent(Morvane.MapBTIdleController)
local far = Orvid.SceneObject.Find("Idle/Far").transform
local whole = Orvid.SceneObject.Find("Idle/Whole").transform
local camera = Orvid.Camera.main.transform
frame()

local x, wraps, offset = 0, 0, 0
local function fold(b)
    b = b + 0.7 * 3840
    while b > 2880 do b = b - 2880 end
    if b > 1440 then b = b - 2880 end
    return b
end
local function check(what)
    near(camera.position.x, x, what .. ": camera")
    near(far.position.x, x * 0.3 - offset * 0.01, what .. ": layer")
    near(whole.position.x, 0, what .. ": a layer as wide as the map")
end

idle:StartAutoMove()
local folds = {}
for i = 1, 40 do
    x = x + frame() * 200
    if x > 38.4 then
        x, wraps = x - 38.4, wraps + 1
        offset = fold(offset)
        folds[#folds + 1] = offset
    end
    check("auto frame " .. i)
end
assert(wraps == 4, wraps)
near(folds[1], -192, "the first wrap folds 2688 pixels to -192")
print("idle wraps", wraps, table.concat(folds, " "))

-- Paused, nothing moves; resumed, it goes on from where it was.
idle:TimePause()
for i = 1, 5 do frame(); check("paused " .. i) end
idle:TimeResume()
x = x + frame() * 200
check("resumed")

-- A timed move of 0.1 s, from where the camera is to (5, 0): five frames of a fifth each.
local from = x
idle:StartMoveToPos(Orvid.Vector3(5, 0, 0), 0.1)
for i = 1, 6 do
    frame()
    x = from + (5 - from) * math.min(i * 0.02 / 0.1, 1)
    check("timed move " .. i)
end

-- A follow of a walker 0.5 units a frame to the right: once the walker leaves the dead zone of 0.5 around the
-- camera, the camera closes 0.02 * 3 of its distance to the zone's near edge each frame. The scroll axis is free.
local walker = Driver.Instantiate([[{ "name": "Walker" }]]).transform
walker.position = Orvid.Vector3(5, 0, 0)
idle:StartFollow(walker, Orvid.Vector3(0, 0.7, 0), 0.5)
for i = 1, 30 do
    walker.position = Orvid.Vector3(5 + 0.5 * i, 0, 0)
    frame()
    local edge = walker.position.x - 0.5
    if math.abs(x - walker.position.x) - 0.5 > 0 then
        if math.abs(x - edge) < 0.01 then x = edge else x = x + (edge - x) * 0.06 end
    end
    check("follow " .. i)
    near(camera.position.y, 0, "the follow holds y in the map's range")
end
assert(x > 10, "the camera went with the walker")
idle:StopMove()

-- A vertical scroller whose map is as tall as the design: its layer's share would divide by zero, and is 0.
local tall = Driver.Instantiate([[{ "name": "Tall", "components": [ { "type": "Morvane.MapBTIdleController",
    "moveType": 1 } ], "children": [ { "name": "Layer", "components": [ { "type": "Morvane.MapBTIdleLayer",
    "layerHeight": 2000 } ] } ] }]])
Orvid.Object.Destroy(rig)
frame()
tall:GetComponent(Morvane.MapBTIdleController):StartAutoMove()
local y = 0
for i = 1, 10 do
    y = y + frame() * 200
    if y > 11.36 then y = y - 11.36 end
    near(camera.position.y, y, "vertical frame " .. i)
    local layer = Orvid.SceneObject.Find("Tall/Layer").transform.position
    assert(layer.x == 0 and layer.y == 0, "the layer stays put: " .. tostring(layer))
end
