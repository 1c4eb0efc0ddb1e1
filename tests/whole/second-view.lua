-- Works the sample's settings view with real input, in the second framework's own state.
local camera = Orvid.SceneObject.Find("GameManager/RootUI/UICamera"):GetComponent(Orvid.Camera)
local root = Orvid.SceneObject.Find("GameManager/RootUI/UICanvas/UIViews/Settings")
local function at(path)
    local point = Orvid.UI.RectUtility.WorldToScreen(root.transform:Find(path).position, camera)
    return point.x, point.y
end
local function click(path)
    local x, y = at(path)
    Driver.Mouse(x, y, true); Driver.Frames(1)
    Driver.Mouse(x, y, false); Driver.Frames(1)
end

Driver.Frames(3)
Driver.Screenshot(os.getenv("SHOTS") .. "/view-before.png")
click("Ok")
Driver.Frames(40)
local star = root.transform:Find("Star")
assert(math.abs(star.localPosition.x - 220) < 0.01 and math.abs(star.localEulerAngles.z - 135) < 0.01)
click("Sound")
local x, y = at("Volume")
Driver.Mouse(x, y, true); Driver.Frames(1)
Driver.Mouse(x + 100, y, true); Driver.Frames(1)
Driver.Mouse(x + 100, y, false); Driver.Frames(1)
click("Name")
Driver.Type("Lumo")
Driver.Frames(2)
x, y = at("List")
Driver.Mouse(x, y, true); Driver.Frames(1)
for step = 1, 10 do Driver.Mouse(x, y + step * 20, true); Driver.Frames(1) end
Driver.Mouse(x, y + 200, false); Driver.Frames(30)
Driver.Screenshot(os.getenv("SHOTS") .. "/view-after.png")
