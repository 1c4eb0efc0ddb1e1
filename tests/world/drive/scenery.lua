-- The stand-alone scripts of the scene "World", loaded from its file, and a curve line made from Lua. SHOTS names the
-- folder for the screenshots; "look" lines say which pixels should have which colour.
local Find = Orvid.SceneObject.Find
local V3 = Orvid.Vector3
local eye = Find("World/Eye")
local camera = eye:GetComponent(Orvid.Camera)
local editor = Orvid.Application.isEditor

-- The camera fit ran on the first frame: 1136 pixels at 200 a unit.
near(camera.orthographicSize, 5.68, "the fitted size")
local said = {}
for _, entry in ipairs(Driver.TakeLog()) do said[entry.text] = true end
assert(said["----------orthographicSize:3"] and said["----------orthographicSize:5.68"] and
       said["----------pixelWidth:640"] and said["----------Screen.height:1136"], "the fit reports the sizes")

-- The quadratic Bézier, as its formula gives it.
local function bezier(p0, p1, p2, t)
    return p0 * ((1 - t) * (1 - t)) + p1 * (2 * t * (1 - t)) + p2 * (t * t)
end
local function expectCurve(line, count, p0, p1, p2, what)
    assert(line.positionCount == count + 1, what .. ": " .. line.positionCount .. " points")
    for i = 0, count do
        local expected = bezier(p0, p1, p2, i / count)
        assert(Orvid.Vector3.Distance(line:GetPosition(i), expected) < 1e-4, what .. " point " .. i)
    end
end

-- The scene's line keeps to its moving ends, with ten segments.
local a, b, top = Find("World/A").transform, Find("World/B").transform, Find("World/Top").transform
local sceneLine = Find("World/Line"):GetComponent(Orvid.LineRenderer)
for i = 1, 5 do
    a.localPosition = V3(-2 - 0.1 * i, -1, 0)
    b.localPosition = V3(2, -1 + 0.2 * i, 0)
    frame()
    expectCurve(sceneLine, 10, a.localPosition, top.localPosition, b.localPosition, "scene line " .. i)
end

-- A line made from Lua between two moving objects: 10 segments a unit of its length, cut toward zero.
local from, to = Orvid.SceneObject("From").transform, Orvid.SceneObject("To").transform
local drawn = Orvid.SceneObject("Curve")
drawn:AddComponent(Orvid.LineRenderer)
local curve = drawn:AddComponent(Morvane.LineRenderCtrl)
local bend = V3(0, 4, 0)
for _, length in ipairs { 1, 2.55, 3.99, 0.31 } do
    from.position = V3(-length / 2, 2, 0)
    to.position = V3(length / 2, 2, 0)
    frame()
    curve:SetPos(from.position, to.position, bend, drawn.transform)
    expectCurve(drawn:GetComponent(Orvid.LineRenderer), math.floor(length * 10), from.position, bend, to.position,
        "lua line of " .. length)
end
-- Shorter than a tenth: it keeps the points it had.
curve:SetPos(V3(0, 0, 0), V3(0.05, 0, 0), bend, drawn.transform)
expectCurve(drawn:GetComponent(Orvid.LineRenderer), 3, from.position, bend, to.position, "a short line")
Orvid.Object.Destroy(drawn)

-- The guides: a white line from G1 to G2 along the middle of a row of pixels, in the editor only.
frame(); frame()
shoot("guides")
local guide = camera:WorldToScreenPoint(V3(1.5, 4.505, 0))
if editor then look("guides", guide, 255, 255, 255) else look("guides", guide, 0, 0, 0) end
print("guides", editor)

-- The piece scroller: three pieces 6.4 wide, 0.05 to the left a frame; one below -6.4 goes 6.4 after the one
-- before it.
local pieces = { Find("World/Row/Bg1").transform, Find("World/Row/Bg2").transform, Find("World/Row/Bg3").transform }
local xs = {}
for i, piece in ipairs(pieces) do xs[i] = piece.position.x end
for f = 1, 60 do
    frame()
    for i = 1, 3 do
        if xs[i] < -6.4 then xs[i] = xs[(i + 1) % 3 + 1] + 6.4 end
        xs[i] = xs[i] - 0.05
        near(pieces[i].position.x, xs[i], "piece " .. i .. " at frame " .. f)
    end
end

-- The drag cameras, one finger. "Eye" carries the background camera, whose background is given in the scene
-- (20 units wide: it may go to ±6.8 and refuses a step beyond); "Side" is the map camera's, on a 1280-pixel map
-- (it may go to ±1.6). A move of 100 pixels to the left is a unit; the speeds slow by 1 and 5 units a second.
local side = Find("World/Side").transform
local ex, sx = eye.transform.position.x, side.position.x
local espeed, sspeed = 0, 0
local function coast(speed, by)
    if math.abs(speed) < 0.01 then return 0 end
    local slower = speed > 0 and speed - by or speed + by
    if (slower > 0) ~= (speed > 0) then return 0 end
    return slower
end
local function steps(moved)
    if moved then espeed, sspeed = moved, moved end
    if espeed ~= 0 then
        local target = ex - espeed
        if (target < ex and target > 3.2 - 10) or (target > ex and target < 10 - 3.2) then ex = target end
        espeed = coast(espeed, 1 * 0.02)
    end
    if sspeed ~= 0 then
        local target = sx - sspeed
        if not ((target < sx and sx > -1.6) or (target > sx and sx < 1.6)) then target = sx end
        sx = math.max(-1.6, math.min(1.6, target))
        sspeed = coast(sspeed, 5 * 0.02)
    end
end
local x, y = 320, 300
Driver.Touch(0, "began", x, y); frame()
for i = 1, 9 do
    local phase = i <= 7 and "moved" or "stationary"
    if phase == "moved" then x = x - 100 end
    Driver.Touch(0, phase, x, y); frame()
    steps(phase == "moved" and -1 or nil)
    near(eye.transform.position.x, ex, "the background camera at step " .. i)
    near(side.position.x, sx, "the map camera at step " .. i)
end
Driver.Touch(0, "ended", x, y); frame()
near(ex, 6, "refused every step past its edge at 6.8")
near(sx, 1.6, "the map camera stopped at its edge")
shoot("dragged")
print("scenery", ex, sx)
