-- Drives the second framework's asset loader in the packed sample: bundles, assets, scenes and script bundles.
Driver.Frames(2)
local Manager = Varnu.FindType("Pelgra.AssetManager")
local Helper = Varnu.FindType("Pelgra.AssetHelper")
local Loader = Varnu.FindType("Zelkin.LuaLoader")
assert(Manager.Initialize())

local welcome = "Assets/Zelkin/Art/Text/Welcome/welcome.txt"
local text = Manager.LoadAsset(welcome, Orvid.TextAsset)
assert(Manager.LoadAsset(welcome, Orvid.TextAsset) == text and text.refCount == 2)
assert(tostring(text.asset):find("Welcome to the second framework"), tostring(text.asset))
Manager.UnloadAsset(welcome); Manager.UnloadAsset(welcome)
Driver.Frames(1)
print("welcome released", text.assetPath == nil)

local gem = "Assets/Zelkin/Art/Image/Common/gem.png"
local later = Manager.LoadAssetAsync(gem, Orvid.Sprite)
local polls = 0
while not later.isDone do polls = polls + 1; Driver.Frames(1) end
assert(later.asset ~= nil and polls > 0)
later:Unload()

-- No active variant: the first of the badge's variants, with a warning.
local badge = Manager.LoadAsset("Assets/Zelkin/Art/Image/Badge/badge.png", Orvid.Sprite)
print("badge width", badge.asset.rect.width)

local arena = "Assets/Zelkin/Art/Scenes/Arena/Arena.scene"
local scene = Manager.LoadScene(arena, true, true)
while not scene.isDone do print("arena progress", scene.progress); Driver.Frames(1) end
assert(Orvid.SceneManager.GetSceneByName("Arena"), "the arena is loaded")
Manager.UnloadScene(arena)
Driver.Frames(3)
assert(not Orvid.SceneManager.GetSceneByName("Arena"), "the arena is unloaded")
scene = Manager.LoadScene(arena, false, true)
assert(Orvid.SceneManager.GetSceneByName("Arena"))
Manager.UnloadScene(arena)
Driver.Frames(3)
assert(not Orvid.SceneManager.GetSceneByName("Arena"))

assert(Loader():ReadZipFile("Main"):find("function InitNecessary"), "scripts come from lua/ bundles")

local holder = Orvid.SceneObject("Gem")
local image = holder:AddComponent(Orvid.UI.Image)
Helper.SetImageWithAssetPath(image, gem)
local held = Manager.LoadAsset(gem, Orvid.Sprite)
print("gem held", held.refCount - 1)
held:Unload()
Orvid.Object.Destroy(holder)
Driver.Frames(2)
print("gem released", held.assetPath == nil)

-- In the middle of the UI camera's view, over the canvas.
local camera = Orvid.SceneObject.Find("GameManager/RootUI/UICamera")
local picture = Orvid.SceneObject("Stripes")
picture.layer = 5
picture.transform:SetParent(camera.transform, false)
picture.transform.localPosition = Orvid.Vector3(0, 0, 10)
picture:AddComponent(Orvid.SpriteRenderer).sortingOrder = 1000
picture:AddComponent(Varnu.FindType("Pelgra.LoadFromStreamAssets")).fileName = "Pictures/stripes.png"
Driver.Frames(3)
local shown = picture:GetComponent(Orvid.SpriteRenderer).sprite
print("stripes shown", shown.name, shown.texture.format)
