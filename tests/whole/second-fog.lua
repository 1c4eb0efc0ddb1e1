-- A fog-of-war map in the second framework's scene: a camera follows the hero and shows its team's fog, units reveal
-- as they move, the map travels by chunks, a wall blocks sight and an enemy hides in fog.
local FogOfWar = Varnu.FindType("Quilm.FogOfWar")
local Unit = Varnu.FindType("Quilm.FogOfWarUnit")
local Chunks = Varnu.FindType("Quilm.FogOfWarChunkManager")
local Events = Varnu.FindType("Quilm.FogOfWarEvents")
local Manager = Varnu.FindType("Zelkin.FogOfWarManager")
local Cells = Varnu.FindType("Quilm.Vector2i")
local shots = os.getenv("SHOTS")

local world = Driver.Instantiate([[
{ "name": "FogWorld", "children": [
  { "name": "Ground", "components": [ { "type": "Orvid.SpriteRenderer", "sortingOrder": -10 } ] },
  { "name": "Wall", "layer": 8,
    "components": [ { "type": "Orvid.Transform", "localPosition": [3, 0, 0] }, { "type": "Orvid.BoxCollider2D", "size": [1, 6] }, { "type": "Orvid.SpriteRenderer" } ] },
  { "name": "Enemy",
    "components": [ { "type": "Orvid.Transform", "localPosition": [5.5, 0.5, 0] }, { "type": "Orvid.SpriteRenderer" }, { "type": "Quilm.HideInFog" }, { "type": "Quilm.FogOfWarEvents" } ] },
  { "name": "Scout",
    "components": [ { "type": "Orvid.Transform", "localPosition": [-4, 5, 0] }, { "type": "Orvid.SpriteRenderer" }, { "type": "Quilm.FogOfWarUnit", "radius": 2.5 } ] },
  { "name": "Hero",
    "components": [ { "type": "Orvid.SpriteRenderer" },
      { "type": "Quilm.FogOfWarUnit", "radius": 4, "innerRadius": 0.6, "lineOfSightMask": 256 } ],
    "children": [
      { "name": "FogCamera",
        "components": [
          { "type": "Orvid.Transform", "localPosition": [0, 0, -10] },
          { "type": "Orvid.Camera", "orthographicSize": 10, "depth": -1, "backgroundColor": [0, 0, 0, 1] },
          { "type": "Quilm.FogOfWar", "plane": "XY", "physics": "Physics2D", "mapResolution": { "x": 64, "y": 64 },
            "mapSize": 16, "fogColor": [0.06, 0.07, 0.16, 1], "blurAmount": 1, "blurIterations": 2,
            "partialFogAmount": 0.55, "fadeSpeed": 0.3, "multithreaded": true, "threads": 3 },
          { "type": "Zelkin.FogOfWarManager" } ] } ] } ] }
]])

-- The art: a checked meadow, a stone wall and three markers, one world unit a pixel of their pictures.
local function picture(width, height, colour)
    local texture = Orvid.Texture2D(width, height)
    texture.filterMode = Orvid.FilterMode.Point
    for y = 0, height - 1 do
        for x = 0, width - 1 do texture:SetPixel(x, y, colour(x, y)) end
    end
    return Orvid.Sprite.Create(texture, Orvid.Rectangle(0, 0, width, height), Orvid.Vector2(0.5, 0.5), 1)
end
local function solid(r, g, b) return function() return Orvid.Color(r, g, b, 1) end end
local function find(path) return Orvid.SceneObject.Find("FogWorld/" .. path) end
local function renderer(path) return find(path):GetComponent(Orvid.SpriteRenderer) end
renderer("Ground").sprite = picture(48, 48, function(x, y)
    local light = ((math.floor(x / 2) + math.floor(y / 2)) % 2) * 0.08
    return Orvid.Color(0.25 + light, 0.55 + light, 0.2, 1)
end)
renderer("Wall").sprite = picture(1, 6, solid(0.55, 0.5, 0.45))
renderer("Enemy").sprite = picture(1, 1, solid(0.9, 0.15, 0.1))
renderer("Scout").sprite = picture(1, 1, solid(0.95, 0.85, 0.2))
renderer("Hero").sprite = picture(1, 1, solid(0.2, 0.5, 1))

-- The map shows under the UI, which stops clearing the screen.
Orvid.SceneObject.Find("GameManager/RootUI/UICamera"):GetComponent(Orvid.Camera).clearFlags = Orvid.CameraClearFlags.Depth
Orvid.SceneObject.Find("GameManager/RootUI/UICanvas/UIViews"):SetActive(false)

local cameraObject = find("Hero/FogCamera")
local fog = cameraObject:GetComponent(FogOfWar)
local manager = cameraObject:GetComponent(Manager)
manager.fow, manager.fowCamera = fog, cameraObject:GetComponent(Orvid.Camera)
local chunks = cameraObject:AddComponent(Chunks)
chunks.followTransform = find("Hero").transform
local heard = {}
local events = find("Enemy"):GetComponent(Events)
events.onFogEnter:AddListener(function() heard[#heard + 1] = "enter" end)
events.onFogExit:AddListener(function() heard[#heard + 1] = "exit" end)

local hero = find("Hero").transform
local function fogAt(path) return fog:GetFogValue(find(path).transform.position) end
-- The fog draws on worker threads, so a cycle may take some frames to complete.
local function settle(condition, what)
    for _ = 1, 300 do
        if condition() then return end
        Driver.Frames(1)
    end
    error(what)
end
local function walk(to, frames)
    local from = hero.position
    for step = 1, frames do
        hero.position = Orvid.Vector3.Lerp(from, to, step / frames)
        Driver.Frames(1)
    end
    Driver.Frames(4)
end

Driver.Frames(6)
assert(fog.mapResolution == Cells(64, 64), tostring(fog.mapResolution))
settle(function() return fogAt("Hero") == 0 and fogAt("Scout") == 0 end, "units reveal where they stand")
assert(fogAt("Enemy") > 240, "the wall blocks the hero's sight: " .. fogAt("Enemy"))
assert(not renderer("Enemy").enabled, "the enemy hides in fog")
Driver.Screenshot(shots .. "/fog-start.png")

walk(Orvid.Vector3(2.5, 4.5, 0), 30)
walk(Orvid.Vector3(5.5, 3, 0), 20)
settle(function() return fogAt("Enemy") < 40 and renderer("Enemy").enabled end, "seen round the wall")
assert(heard[1] == "enter" and heard[2] == "exit", table.concat(heard, " "))
Driver.Screenshot(shots .. "/fog-round-the-wall.png")

walk(Orvid.Vector3(18, 3, 0), 60)
assert(fog.mapOffset.x == 16 and chunks.loadedChunkCount >= 4, "the map has moved by chunks: " .. fog.mapOffset.x .. " " .. chunks.loadedChunkCount)
Driver.Screenshot(shots .. "/fog-next-chunk.png")
walk(Orvid.Vector3(0, 0, 0), 60)
assert(fog.mapOffset.x == 0 and fogAt("Scout") < 200, "the first chunks are remembered: " .. fogAt("Scout"))

manager:RevealFog(Orvid.Vector3(-4, -5, 0), 2.5, 0.5)
Driver.Frames(20)
-- Explored cells drift back to the partial level, 0.55 of full fog.
local partial = 140
local revealed = Orvid.Vector3(-4, -5, 0)
settle(function() return fog:GetFogValue(revealed) <= partial end, "a timed reveal")
manager:Save()
manager:Reset()
settle(function() return fog:GetFogValue(revealed) == 255 end, "reset to full fog")
settle(function() return fogAt("Hero") == 0 end, "the hero clears its place again")
manager:Load()
settle(function() return fog:GetFogValue(revealed) <= partial end, "loaded back")
assert(fog:GetFogValue(Orvid.Vector3(6, -6, 0)) == 255, "never seen")
Driver.Screenshot(shots .. "/fog-end.png")
print("fog: done")
