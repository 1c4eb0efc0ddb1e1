-- The world views, behind the banner's second button: a scout walking into the fog of war over a small meadow, and
-- the world map with its parallax layers, forts and minimap. The button goes from one to the other.
local LuaBehaviour = Varnu.FindType("Zelkin.LuaBehaviour")
local StrongPointLoader = Varnu.FindType("Zelkin.StrongPointLoader")

local canvas = Orvid.SceneObject.Find("GameManager/RootUI/UICanvas")
local views = canvas.transform:Find("UIViews")
local fogView = views:Find("Fog").sceneObject
local mapView = views:Find("Map").sceneObject
local world = Orvid.SceneObject.Find("GameManager").transform:Find("FogWorld")
local uiCamera = Orvid.SceneObject.Find("GameManager/RootUI/UICamera"):GetComponent(Orvid.Camera)
local uiClear = uiCamera.clearFlags
local button = canvas.transform:Find("Banner/World").sceneObject
local buttonText = button.transform:Find("Text").sceneObject:GetComponent(Morvane.QvUIText)

-- The art, one world unit a pixel of its picture.
local function picture(width, height, colour)
    local texture = Orvid.Texture2D(width, height)
    texture.filterMode = Orvid.FilterMode.Point
    for y = 0, height - 1 do
        for x = 0, width - 1 do texture:SetPixel(x, y, colour(x, y)) end
    end
    return Orvid.Sprite.Create(texture, Orvid.Rectangle(0, 0, width, height), Orvid.Vector2(0.5, 0.5), 1)
end
local function solid(r, g, b) return function() return Orvid.Color(r, g, b, 1) end end
local function paint(path, sprite) world:Find(path).sceneObject:GetComponent(Orvid.SpriteRenderer).sprite = sprite end

-- Filled when first shown, so that nothing is drawn or attached before then.
local filled = false
local function Fill()
    paint("Ground", picture(48, 48, function(x, y)
        local light = ((math.floor(x / 2) + math.floor(y / 2)) % 2) * 0.08
        return Orvid.Color(0.25 + light, 0.55 + light, 0.2, 1)
    end))
    paint("Wall", picture(1, 6, solid(0.55, 0.5, 0.45)))
    paint("Enemy", picture(1, 1, solid(0.9, 0.15, 0.1)))
    paint("Scout", picture(1, 1, solid(0.95, 0.85, 0.2)))

    -- Each fort carries its mount points; the body and the shield get a picture.
    for _, fort in ipairs({ "North", "East", "South" }) do
        local loader = mapView.transform:Find("WorldMap/Content/Map/Forts/" .. fort):GetComponent(StrongPointLoader)
        local points = loader.mountPoints
        points.items[1].scale = Orvid.Vector3(0.7, 0.7, 1)
        points:Attach(loader.transform)
        local body = points.items[0].transform.sceneObject
        body:AddComponent(Orvid.UI.Image).color = Orvid.Color(0.55, 0.45, 0.35, 1)
        body.transform.sizeDelta = Orvid.Vector2(90, 90)
        local shield = points.items[1].transform.sceneObject
        shield:AddComponent(Orvid.UI.Image).color = Orvid.Color(0.4, 0.7, 0.95, 0.8)
        shield.transform.sizeDelta = Orvid.Vector2(60, 60)
    end
end

-- The scout walks an ellipse past the wall while the fog is shown; the walk ends when the view is hidden.
local scout = world:Find("Scout")
local function Walk()
    local angle = 0
    while fogView.activeInHierarchy do
        angle = angle + Orvid.Time.deltaTime * 0.8
        scout.localPosition = Orvid.Vector3(-4 * math.cos(angle) + 1, 4 * math.sin(angle), 0)
        Varnu.WaitFrame()
    end
end

-- Shows the fog, the map or neither; the other views are hidden by whoever shows them.
function ShowWorldView(name)
    fogView:SetActive(name == "Fog")
    world.sceneObject:SetActive(name == "Fog")
    mapView:SetActive(name == "Map")
    uiCamera.clearFlags = name == "Fog" and Orvid.CameraClearFlags.Depth or uiClear
    buttonText.text = name == "Fog" and "Map" or "Fog"
    if name == "Fog" then Varnu.StartTask(Walk) end
end

local view = canvas:AddComponent(LuaBehaviour)
view:AddClick(button, function()
    if not filled then
        filled = true
        Fill()
    end
    views:Find("Settings").sceneObject:SetActive(false)
    views:Find("Widgets").sceneObject:SetActive(false)
    ShowWorldView(fogView.activeSelf and "Map" or "Fog")
end)
