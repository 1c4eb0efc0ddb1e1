-- What the driven world scripts share: a stepped frame, a nearness check that names what it checks, and a main camera
-- that shows 100 pixels a unit on the 640 by 1136 screen.
local step = 0.02

function near(actual, expected, what, tolerance)
    tolerance = tolerance or 1e-3
    if not (math.abs(actual - expected) <= tolerance) then
        error(string.format("%s: expected %.6f, got %.6f", what, expected, actual), 2)
    end
end

function nearVector(actual, x, y, what, tolerance)
    near(actual.x, x, what .. " x", tolerance)
    near(actual.y, y, what .. " y", tolerance)
end

function frame()
    Driver.Frames(1)
    assert(math.abs(Orvid.Time.deltaTime - step) < 1e-6, "the clock is stepped")
    return step
end

function makeCamera(extra)
    return Driver.Instantiate([[{ "name": "Eye", "tag": "MainCamera", "components": [
        { "type": "Orvid.Transform", "localPosition": [0, 0, -10] },
        { "type": "Orvid.Camera", "orthographicSize": 5.68 }]] .. (extra or "") .. [[ ] }]]):GetComponent(Orvid.Camera)
end

-- "look <shot> <x> <y> <r> <g> <b>": the pixel of the screenshot <shot>.png that should have that colour.
function look(shot, point, r, g, b)
    print(string.format("look %s %d %d %d %d %d", shot, math.floor(point.x), math.floor(point.y), r, g, b))
end

function shoot(name)
    Driver.Screenshot(os.getenv("SHOTS") .. "/" .. name .. ".png")
end
