-- Drives the sample's second-framework scene in the host's own state.
Driver.Frames(3)
local host = Varnu.FindType("Zelkin.Main").Instance
assert(host.inited and Orvid.SceneObject.Find("GameManager/RootUI/UICanvas/Banner/Title"))
assert(Zelkin == nil and Morvane.QvUIText ~= nil)

host:CallFunction("Describe", { 1, "two", 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 })
assert(described == "1 two 3 4 5 6 7 8 9 10 11 12", described)
host:CallFunction("Describe", {})
assert(described == "", described)

local x, y = Orvid.Screen.width / 2, Orvid.Screen.height / 2
Driver.Touch(0, "began", x, y); Driver.Touch(1, "began", x + 50, y); Driver.Frames(1)
Driver.Touch(0, "ended", x, y); Driver.Touch(1, "ended", x + 50, y); Driver.Frames(1)
Driver.Touch(0, "began", x, y); Driver.Frames(1)
Driver.Touch(0, "canceled", x, y); Driver.Frames(2)
assert(clicks == 1, clicks)

-- Both views, switched by the banner's tab with the identity's own input, pictured where SHOTS names a folder.
print("views start")
local canvas = Orvid.SceneObject.Find("GameManager/RootUI/UICanvas").transform
local camera = Orvid.SceneObject.Find("GameManager/RootUI/UICamera"):GetComponent(Orvid.Camera)
local function tapTab()
    local point = Orvid.UI.RectUtility.WorldToScreen(canvas:Find("Banner/Tab/Text").position, camera)
    for _, phase in ipairs { "began", "ended" } do
        if Orvid.Application.isMobilePlatform then
            Driver.Touch(0, phase, point.x, point.y)
        else
            Driver.Mouse(point.x, point.y, phase == "began")
        end
        Driver.Frames(2)
    end
end
local function shoot(name)
    Driver.Frames(1)
    if os.getenv("SHOTS") then Driver.Screenshot(os.getenv("SHOTS") .. "/" .. name .. ".png") end
end
shoot("second-settings")
tapTab()
assert(canvas:Find("UIViews/Widgets").sceneObject.activeSelf, "the tab shows the widgets")
shoot("second-widgets")
tapTab()
assert(canvas:Find("UIViews/Settings").sceneObject.activeSelf, "the tab shows the settings again")
