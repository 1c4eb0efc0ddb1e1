-- Works the touch components with real pointer and touch input, in the second framework's own state: a pad on a map
-- that pinches, inside a list, and a watcher of the whole screen.
local canvas = Orvid.SceneObject.Find("GameManager/RootUI/UICanvas")
local camera = Orvid.SceneObject.Find("GameManager/RootUI/UICamera")
local board = Driver.Instantiate([[{ "name": "TouchBoard", "layer": "UI", "components": [
    { "type": "Orvid.UI.Rect", "sizeDelta": [400, 400] }, { "type": "Orvid.UI.Image", "color": [0.2, 0.25, 0.3, 1] },
    { "type": "Orvid.UI.ScrollView", "inertia": false, "movementType": "Unrestricted",
      "content": { "ref": "Map", "type": "Orvid.UI.Rect" } },
    { "type": "Zelkin.Utility.HandleUITopTouch", "holdTime": 0.51 } ],
  "children": [ { "name": "Map", "layer": "UI", "components": [
      { "type": "Orvid.UI.Rect", "sizeDelta": [400, 400], "anchoredPosition": [50, 40] }, { "type": "Zelkin.PinchZoom" } ],
    "children": [
      { "name": "Pad", "layer": "UI", "components": [
        { "type": "Orvid.UI.Rect", "sizeDelta": [120, 120], "anchoredPosition": [-50, -40] },
        { "type": "Orvid.UI.Image", "color": [0.9, 0.6, 0.2, 1] }, { "type": "Zelkin.Utility.HandleTouch" },
        { "type": "Zelkin.Utility.HandleDrag" }, { "type": "Orvid.BoxCollider", "size": [120, 120, 1] } ] },
      { "name": "Marker", "layer": "UI", "components": [
        { "type": "Orvid.UI.Rect", "sizeDelta": [40, 40], "anchoredPosition": [120, 120] },
        { "type": "Orvid.UI.Image", "color": [0.3, 0.8, 0.4, 1] }, { "type": "Zelkin.CustomScaleElement" } ] } ] } ] }]],
    canvas)
local map = board.transform:Find("Map")
local pad = map:Find("Pad").sceneObject:GetComponent(Varnu.FindType("Zelkin.Utility.HandleTouch"))
local top = board:GetComponent(Varnu.FindType("Zelkin.Utility.HandleUITopTouch"))
local zoom = map.sceneObject:GetComponent(Varnu.FindType("Zelkin.PinchZoom"))
local marker = map:Find("Marker")

local function text(value)
    if type(value) == "number" then return string.format("%.1f", value) end
    if type(value) ~= "userdata" then return tostring(value) end
    if value.z == nil then return string.format("(%.1f,%.1f)", value.x, value.y) end
    return string.format("(%.1f,%.1f,%.1f)", value.x, value.y, value.z)
end
local function reporter(prefix)
    return function(...)
        local parts = { prefix }
        for i = 1, select("#", ...) do parts[#parts + 1] = text((select(i, ...))) end
        print(table.concat(parts, " "))
    end
end
pad:AddTouchScreenBegan(reporter("pad: began"))
pad:AddTouchScreenMoved(reporter("pad: moved"))
pad:AddTouchScreenEnded(reporter("pad: ended"))
pad:AddClickFunc(reporter("pad: click"))
local holds = 0
top:AddTouchBeganFunc(reporter("top: began"))
top:AddTouchHoldFunc(function() holds = holds + 1 end)
top:AddTouchEndedFunc(function(x, y)
    print("top: ended " .. text(x) .. " " .. text(y) .. " after " .. holds .. " holds")
    holds = 0
end)
zoom.luaOnValueChanged = reporter("zoom: scale")
Driver.Frames(2)
print("marker: " .. string.format("%.2f", marker.localScale.x))

-- A tap with the mouse, which stands for finger 0: the pad passes the screen position through.
Driver.Mouse(330, 578, true); Driver.Frames(1)
Driver.Mouse(330, 578, false); Driver.Frames(1)

-- A drag with a finger, its end cast from the tagged camera into the pad's own space; the list behind stays.
camera.tag = "TouchCamera"
pad:SetCameraTagAndTarget("TouchCamera", pad.transform)
Driver.Touch(0, "Began", 320, 568); Driver.Frames(1)
Driver.Touch(0, "Moved", 330, 568); Driver.Frames(1)
Driver.Touch(0, "Moved", 345, 563); Driver.Frames(1)
Driver.Touch(0, "Ended", 345, 563); Driver.Frames(1)
print("map: " .. text(map.anchoredPosition))

-- A hold beside the pad: past 0.51 s, from the 26th frame of 0.02 s on, and once more in the frame that lets go.
Driver.Touch(0, "Began", 200, 420); Driver.Frames(31)
Driver.Touch(0, "Ended", 200, 420); Driver.Frames(1)

-- A pinch: the fingers close from 200 to 180 apart, at full scale with no resistance, so the scale falls by 0.2.
Driver.Touch(0, "Began", 220, 700); Driver.Touch(1, "Began", 420, 700); Driver.Frames(1)
Driver.Touch(1, "Moved", 400, 700); Driver.Frames(1)
local list = board:GetComponent(Orvid.UI.ScrollView)
print("pinched: " .. text(map.localScale) .. " " .. text(map.anchoredPosition) .. " "
    .. string.format("%.2f", marker.localScale.x) .. " " .. tostring(list.horizontal or list.vertical))
-- The fingers rest a frame, so that the picture shows the pinched map.
Driver.Frames(1)
Driver.Screenshot(os.getenv("SHOTS") .. "/touch.png")
Driver.Touch(0, "Ended", 220, 700); Driver.Touch(1, "Ended", 400, 700); Driver.Frames(1)
