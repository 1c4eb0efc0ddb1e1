-- Works the sample's widgets view with real input, in the second framework's own state.
local camera = Orvid.SceneObject.Find("GameManager/RootUI/UICamera"):GetComponent(Orvid.Camera)
local canvas = Orvid.SceneObject.Find("GameManager/RootUI/UICanvas").transform
local function screen(world)
    local point = Orvid.UI.RectUtility.WorldToScreen(world, camera)
    return point.x, point.y
end
local function clickAt(x, y)
    Driver.Mouse(x, y, true); Driver.Frames(1)
    Driver.Mouse(x, y, false); Driver.Frames(1)
end
local function click(path) clickAt(screen(canvas:Find(path).position)) end
local function shot(name) Driver.Screenshot(os.getenv("SHOTS") .. "/" .. name) end

Driver.Frames(2)
click("Banner/Tab/Text")
Driver.Frames(40)
local widgets = canvas:Find("UIViews/Widgets")
assert(widgets.sceneObject.activeInHierarchy, "the tab shows the widgets")

-- The rich text: broken by hand, two links, the map's over two lines.
local rich = widgets:Find("Rich").sceneObject:GetComponent(Varnu.FindType("Zelkin.Utility.RichText"))
print("rich lines", select(2, rich.text:gsub("\n", "")) + 1)
local map = rich.mHrefInfos[1]
print("map boxes", map.boxes.Count)
local box = map.boxes[map.boxes.Count - 1]
clickAt(screen(rich.transform:TransformPoint(Orvid.Vector3(box.x + box.width / 2, box.y + box.height / 2, 0))))
box = rich.mHrefInfos[0].boxes[0]
clickAt(screen(rich.transform:TransformPoint(Orvid.Vector3(box.x + box.width / 2, box.y + box.height / 2, 0))))
-- The gem sits at the left of its placeholder, "&" at unit 6, half way up its line, at half its size.
local gem = rich.transform:Find("Image_1")
local placeholder = rich.textInfo.characters[6]
assert(placeholder.character == string.byte("&") and placeholder.index == 6)
local middle = (placeholder.ascender + placeholder.descender) / 2
print("gem placed", math.abs(gem.localPosition.x - placeholder.left) < 0.01, math.abs(gem.localPosition.y - middle) < 0.01,
    gem.localScale.x, gem.localScale.y)

local brief = widgets:Find("Brief").sceneObject:GetComponent(Vexo.Text)
print("brief", brief.text)

-- The drop-down: open, look, pick the third.
click("UIViews/Widgets/Choice")
Driver.Frames(1)
shot("widgets-open.png")
local list = widgets:Find("Choice/Dropdown List/Viewport/Content")
print("rows", list.childCount - 1, list:GetChild(3):Find("Item Label").sceneObject:GetComponent(Vexo.Text).text)
click("UIViews/Widgets/Choice/Dropdown List/Viewport/Content/Item 2: Bow/Item Label")
Driver.Frames(2)
print("caption", widgets:Find("Choice/Label").sceneObject:GetComponent(Vexo.Text).text)

Driver.Frames(30)
print("fps", widgets:Find("Fps").sceneObject:GetComponent(Vexo.Text).text:match("(%d+) FPS"))
shot("widgets.png")
