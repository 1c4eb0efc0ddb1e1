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
local function tap(button)
    local point = Orvid.UI.RectUtility.WorldToScreen(canvas:Find("Banner/" .. button .. "/Text").position, camera)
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
tap("Tab")
assert(canvas:Find("UIViews/Widgets").sceneObject.activeSelf, "the tab shows the widgets")
shoot("second-widgets")
tap("Tab")
assert(canvas:Find("UIViews/Settings").sceneObject.activeSelf, "the tab shows the settings again")

-- The world views: a scout clearing the fog where it walks, then the world map with a minimap icon for each fort.
tap("World")
local fog = Orvid.SceneObject.Find("GameManager/FogWorld/FogCamera"):GetComponent(Varnu.FindType("Quilm.FogOfWar"))
local scout = Orvid.SceneObject.Find("GameManager/FogWorld/Scout").transform
assert(canvas:Find("UIViews/Fog").sceneObject.activeSelf and not canvas:Find("UIViews/Settings").sceneObject.activeSelf)
Driver.Frames(30)
assert(fog:GetFogValue(scout.position) == 0, "the scout clears the fog where it stands: " .. fog:GetFogValue(scout.position))
assert(fog:GetFogValue(Orvid.Vector3(6, -6, 0)) == 255, "fog where nobody has been")
shoot("second-fog")
tap("World")
assert(canvas:Find("UIViews/Map").sceneObject.activeSelf and not canvas:Find("UIViews/Fog").sceneObject.activeSelf)
Driver.Frames(10)
assert(canvas:Find("UIViews/Map/Minimap/Content/Icons").childCount == 3, "a minimap icon for each fort")
shoot("second-map")
tap("Tab")
assert(canvas:Find("UIViews/Widgets").sceneObject.activeSelf and not canvas:Find("UIViews/Map").sceneObject.activeSelf)
