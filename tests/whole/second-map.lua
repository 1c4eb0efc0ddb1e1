-- The world map of the second framework in its own scene: a parallax map under pinch zoom, strong points with their
-- mount points, a polygon region, effects and followers, and a shot of the screen as a backdrop.
local function find(name) return Varnu.FindType(name) end
local function say(text) print("map: " .. text) end
local views = "GameManager/RootUI/UICanvas/UIViews"
Orvid.SceneObject.Find(views .. "/Settings"):SetActive(false)

local function image(name, size, at, color, extra)
    return string.format([[{ "name": "%s", "components": [
        { "type": "Orvid.UI.Rect", "sizeDelta": [%d, %d], "anchoredPosition": [%d, %d] },
        { "type": "Orvid.UI.Image", "color": [%s], "raycastTarget": false }%s ] }]],
        name, size[1], size[2], at[1], at[2], color, extra or "")
end
local function fort(name, at)
    return string.format([[{ "name": "%s", "components": [
        { "type": "Orvid.UI.Rect", "sizeDelta": [90, 90], "anchoredPosition": [%d, %d] },
        { "type": "Zelkin.StrongPointLoader" }, { "type": "Zelkin.PosHelper" } ] }]], name, at[1], at[2])
end

local map = Driver.Instantiate([[{ "name": "WorldMap", "layer": "UI", "components": [
    { "type": "Orvid.UI.Rect", "sizeDelta": [600, 860] },
    { "type": "Orvid.UI.Image", "color": [0.05, 0.07, 0.1, 1] }, { "type": "Orvid.UI.RectMask" },
    { "type": "Orvid.UI.ScrollView", "inertia": false, "content": { "ref": "Content", "type": "Orvid.UI.Rect" },
      "onValueChanged": [ { "target": { "ref": "", "type": "Zelkin.ParallaxScrollmap" },
                            "method": "OnScrollValueChanged" } ] },
    { "type": "Zelkin.ParallaxScrollmap", "scrollRect": { "ref": "", "type": "Orvid.UI.ScrollView" },
      "mapBgMaxRect": { "ref": "Content/Map/Ground", "type": "Orvid.UI.Rect" },
      "moveables": [ { "RectTransform": { "ref": "Content/Map/Hills", "type": "Orvid.UI.Rect" }, "Vertical": true } ] } ],
  "children": [ { "name": "Content", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [1400, 1400] } ],
    "children": [ { "name": "Map", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [1400, 1400] },
        { "type": "Orvid.UI.LayoutElement" }, { "type": "Zelkin.PinchZoom", "min": 0.6, "max": 1.3 },
        { "type": "Zelkin.LayoutScaler" } ],
      "children": [ ]] .. table.concat({
        image("Ground", {1600, 1600}, {0, 0}, "0.22, 0.36, 0.24, 1"),
        image("Hills", {1300, 1300}, {0, 0}, "0.3, 0.5, 0.3, 0.6"),
        image("Lake", {300, 220}, {-120, -60}, "0.2, 0.4, 0.7, 1"),
        [[{ "name": "Region", "components": [
            { "type": "Orvid.UI.Rect", "sizeDelta": [3, 2], "anchoredPosition": [60, 180],
              "localScale": [100, 100, 1] },
            { "type": "Orvid.PolygonCollider2D", "points": [ [-1.5, -1], [1.5, -1], [0.5, 1], [-1.5, 0.4] ] },
            { "type": "Zelkin.UIPolygon", "color": [1, 1, 1, 0] }, { "type": "Orvid.UI.Button" } ],
          "children": [ { "name": "Outline", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [3, 2] },
              { "type": "Orvid.PolygonCollider2D", "points": [ [-1.5, -1], [1.5, -1], [0.5, 1], [-1.5, 0.4] ] },
              { "type": "Zelkin.PolygonDrawLine", "raycastTarget": false } ] } ] }]],
        [[{ "name": "Forts", "components": [ { "type": "Orvid.UI.Rect" } ], "children": [ ]] ..
            fort("North", {-100, 120}) .. "," .. fort("East", {180, -40}) .. "," .. fort("South", {-40, -220}) .. " ] }",
        image("Flag", {60, 24}, {0, 0}, "0.95, 0.8, 0.3, 1", [[,
            { "type": "Zelkin.PosFollow", "mDelta": [0, 70, 0] }, { "type": "Zelkin.VisibleFollow" }]]),
        image("Arrow", {80, 16}, {-200, 300}, "0.9, 0.3, 0.2, 1", [[, { "type": "Zelkin.ManualRotateGun" }]]),
        [[{ "name": "Sparks", "components": [ { "type": "Orvid.UI.Rect", "anchoredPosition": [180, -40] },
            { "type": "Orvid.ParticleSystem", "sortingOrder": 20, "rateOverTime": 120, "startSpeed": 160,
              "startSize": 14, "startLifetime": 0.6, "startColor": [1, 0.9, 0.4, 1], "endColor": [1, 0.3, 0.1, 0] },
            { "type": "Zelkin.EffectBehaviour", "playEndTime": 1.2 } ] }]],
      }, ",") .. [[ ] } ] } ] }]], views)

local root = map.transform
local mapObject = root:Find("Content/Map").sceneObject
local zoom = mapObject:GetComponent(find("Zelkin.PinchZoom"))
local scroller = map:GetComponent(find("Zelkin.ParallaxScrollmap"))
local camera = Orvid.SceneObject.Find("GameManager/RootUI/UICamera"):GetComponent(Orvid.Camera)
local function screen(path)
    local point = Orvid.UI.RectUtility.WorldToScreen(root:Find(path).position, camera)
    return point.x, point.y
end

-- Effects end and tell; a follower follows a fort and hides with it.
root:Find("Content/Map/Sparks"):GetComponent(find("Zelkin.EffectBehaviour")):AddPlayEndFunc(function() say("sparks ended") end)
root:Find("Content/Map/Arrow"):GetComponent(find("Zelkin.ManualRotateGun")):SetRotatePara(Orvid.Vector3(0, 0, 90), 0.4,
    function() say("arrow turned") end)
local north = root:Find("Content/Map/Forts/North")
local flag = root:Find("Content/Map/Flag")
flag:GetComponent(find("Zelkin.PosFollow")).mPTrans = north
flag:GetComponent(find("Zelkin.VisibleFollow")).pGo = north.sceneObject

-- Each fort carries its mount points; the body and the shield get a picture.
local Loader = find("Zelkin.StrongPointLoader")
for _, name in ipairs({ "North", "East", "South" }) do
    local loader = root:Find("Content/Map/Forts/" .. name):GetComponent(Loader)
    local points = loader.mountPoints
    points.items[1].position = Orvid.Vector3(0, 0, 0)
    points.items[1].scale = Orvid.Vector3(0.9, 0.9, 1)
    points.items[3].enabled = false
    points:Attach(loader.transform)
    local body = points.items[0].transform.sceneObject
    body:AddComponent(Orvid.UI.Image).color = Orvid.Color(0.55, 0.45, 0.35, 1)
    body.transform.sizeDelta = Orvid.Vector2(90, 90)
    local shield = points.items[1].transform.sceneObject
    shield:AddComponent(Orvid.UI.Image).color = Orvid.Color(0.4, 0.7, 0.95, 0.8)
    shield.transform.sizeDelta = Orvid.Vector2(60, 60)
    assert(loader.transform.childCount == 16 and not points.items[3].transform.sceneObject.activeSelf)
end
say("forts have their mount points")

-- The minimap: an icon for each fort, where it lies in fog terms.
local fogImage = Driver.Instantiate([[{ "name": "FogImage", "components": [
    { "type": "Orvid.UI.Rect", "sizeDelta": [1400, 1400] },
    { "type": "Orvid.UI.RawImage", "color": [1, 1, 1, 0], "raycastTarget": false } ] }]], root:Find("Content/Map"))
local minimapObject = Driver.Instantiate([[{ "name": "Minimap", "layer": "UI", "components": [
    { "type": "Orvid.UI.Rect", "sizeDelta": [150, 150], "anchoredPosition": [-205, -335] },
    { "type": "Orvid.UI.Image", "color": [0.08, 0.1, 0.14, 0.9] }, { "type": "Orvid.UI.RectMask" },
    { "type": "Orvid.UI.ScrollView", "movementType": "Unrestricted", "content": { "ref": "Content", "type": "Orvid.UI.Rect" } } ],
  "children": [ { "name": "Content", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [150, 150] } ],
    "children": [ { "name": "Icons", "components": [ { "type": "Orvid.UI.Rect" } ] } ] } ] }]], views)
local minimap = minimapObject:AddComponent(find("Zelkin.Minimap"))
minimap.levelMap = map:GetComponent(Orvid.UI.ScrollView)
minimap.fogImage = fogImage:GetComponent(Orvid.UI.RawImage)
minimap.strongPoint = root:Find("Content/Map/Forts")
minimap.fow = map:AddComponent(find("Zelkin.FogOfWarManager"))

-- A scout circles the eastern fort, which shakes.
Driver.Instantiate(image("Scout", {18, 18}, {80, 0}, "1, 1, 1, 1", [[,
    { "type": "Zelkin.RotateRound", "dir": [0, 0, 1], "angleYS": -1 }]]), root:Find("Content/Map/Forts/East"))
root:Find("Content/Map/Forts/East/Main").sceneObject:AddComponent(find("Zelkin.ShakeCamera")):DoCameraShake(3, 0.2, 6)

Driver.Frames(25)
Driver.Screenshot(os.getenv("SHOTS") .. "/map-before.png")

-- Two fingers spread: the map grows, the scaler sizes the content, and the layers take a new share.
local x, y = screen("Content/Map/Lake")
Driver.Touch(0, "Began", x - 60, y); Driver.Touch(1, "Began", x + 60, y); Driver.Frames(1)
for step = 1, 6 do
    Driver.Touch(0, "Moved", x - 60 - step * 8, y); Driver.Touch(1, "Moved", x + 60 + step * 8, y); Driver.Frames(1)
end
Driver.Touch(0, "Ended", x - 108, y); Driver.Touch(1, "Ended", x + 108, y); Driver.Frames(1)
local scale = zoom.scale
assert(scale > 1.05, "zoom " .. scale)
assert(math.abs(root:Find("Content").sizeDelta.x - 1400 * scale) < 0.5 and scroller.scale == scale)
say("zoomed in")
local icons = minimapObject.transform:Find("Content/Icons")
assert(icons.childCount == 3 and icons:GetChild(0).localPosition.x < icons:GetChild(1).localPosition.x)
say("the minimap places the forts")
Driver.Frames(60)
local scout = root:Find("Content/Map/Forts/East/Scout").localPosition
assert(math.abs(scout.magnitude - 80) < 0.5 and scout.y ~= 0, tostring(scout))
say("the scout circles its fort")

-- A drag scrolls the map and moves the far layer by its share.
map:GetComponent(Orvid.UI.ScrollView).horizontal = true
map:GetComponent(Orvid.UI.ScrollView).vertical = true
local hills = root:Find("Content/Map/Hills").anchoredPosition
x, y = screen("Content/Map/Lake")
Driver.Mouse(x, y, true); Driver.Frames(1)
for step = 1, 8 do Driver.Mouse(x + step * 20, y - step * 25, true); Driver.Frames(1) end
Driver.Mouse(x + 160, y - 200, false); Driver.Frames(2)
assert(root:Find("Content/Map/Hills").anchoredPosition.y ~= hills.y)
say("the hills keep their share")

-- The region takes clicks inside its polygon only.
root:Find("Content/Map/Region"):GetComponent(Orvid.UI.Button).onClick:AddListener(function() say("region clicked") end)
x, y = screen("Content/Map/Region")
Driver.Mouse(x - 40, y - 40, true); Driver.Frames(1); Driver.Mouse(x - 40, y - 40, false); Driver.Frames(1)
Driver.Mouse(x + 100, y + 80, true); Driver.Frames(1); Driver.Mouse(x + 100, y + 80, false); Driver.Frames(1)

-- Moving the fort moves its flag; hiding it hides the flag.
north:GetComponent(find("Zelkin.PosHelper")):SetLPos(-160, 60)
Driver.Frames(1)
assert(math.abs(flag.localPosition.x + 160) < 0.01 and math.abs(flag.localPosition.y - 130) < 0.01)
say("the flag follows its fort")
Driver.Frames(30)

-- A shot of the screen fills a backdrop in the corner.
camera.sceneObject.tag = "GuiCamera"
camera.sceneObject:AddComponent(find("Zelkin.ScreenShotBlur"))
local backdrop = Driver.Instantiate([[{ "name": "Backdrop", "layer": "UI", "components": [
    { "type": "Orvid.UI.Rect", "sizeDelta": [160, 284], "anchoredPosition": [200, -280] },
    { "type": "Orvid.UI.Image", "raycastTarget": false } ] }]], views)
find("Zelkin.LuaHelper").GenerateScreenBlur(backdrop)
Driver.Frames(2)
local shot = backdrop:GetComponent(Orvid.UI.Image).sprite
assert(shot and shot.texture.width == Orvid.Screen.width and shot.texture.height == Orvid.Screen.height)
say("the backdrop holds a shot of the screen")
Driver.Frames(1)
Driver.Screenshot(os.getenv("SHOTS") .. "/map-after.png")
