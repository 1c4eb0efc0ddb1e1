-- What the driven scripts behind the sample's screenshots share: opening a page through its menu entry, taking
-- screenshots into the folder SHOTS, and saying which pixel of a screenshot should have which colour.
local looks = {}

function looks.Open(title)
    local Find = Orvid.SceneObject.Find
    local ui = Find("UICamera"):GetComponent(Orvid.Camera)
    repeat Driver.Frames(1) until not Find("UISplash")
    local entry = Find("Menu/" .. title).transform
    local middle = ui:WorldToScreenPoint(entry:TransformPoint(entry.rect.center))
    Driver.Mouse(middle.x, middle.y, true); Driver.Frames(2); Driver.Mouse(middle.x, middle.y, false); Driver.Frames(2)
end

function looks.Shoot(name)
    Driver.Screenshot(os.getenv("SHOTS") .. "/" .. name .. ".png")
end

-- Prints "look <shot> <x> <y> <r> <g> <b>", which the test checks.
function looks.Look(shot, point, r, g, b)
    print(string.format("look %s %d %d %d %d %d", shot, math.floor(point.x), math.floor(point.y), r, g, b))
end

return looks
