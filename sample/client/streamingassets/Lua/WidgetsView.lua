-- The widgets view, behind the banner's tab: rich text with an image and links, a text cut to one line, a number in
-- sprites, a drop-down and the frame rate.
local LuaBehaviour = Varnu.FindType("Zelkin.LuaBehaviour")
local RichText = Varnu.FindType("Zelkin.Utility.RichText")
local RichTextHelper = Varnu.FindType("Zelkin.RichTextHelper")
local ImageWords = Varnu.FindType("ImageWords")
local DropdownCtrl = Varnu.FindType("Zelkin.DropdownCtrl")

local canvas = Orvid.SceneObject.Find("GameManager/RootUI/UICanvas")
local views = canvas.transform:Find("UIViews")
local root = views:Find("Widgets").sceneObject
local settings = views:Find("Settings").sceneObject
local function find(path) return root.transform:Find(path).sceneObject end
local echo = find("Echo"):GetComponent(Morvane.QvUIText)

local function say(text)
    echo.text = text
    print("widgets: " .. text)
end

-- Filled when first shown, so that its sprites load only then.
local filled = false
local function Fill()
    local rich = find("Rich"):GetComponent(RichText)
    rich:SetHrefCallFunc(function(key, x, y) say("link " .. key) end)
    rich.text = "Found &<quad name=gem size=34 scale=0.5 xDt=0 yDt=0 /> three gems by <a href=well c=#66ccff>the old "
        .. "well</a>, and under a stone a <a href=map c=#ffcc33>torn map of the northern marshes</a>."

    local brief = find("Brief"):GetComponent(RichTextHelper)
    brief.text = "<color=#ff9a8a>Warning: <color=#ffd27a>the north bridge</color> is closed until the river falls</color>"

    find("Score"):GetComponent(ImageWords):SetData("12.5K", "num_{0}")

    local choice = find("Choice"):GetComponent(DropdownCtrl)
    for _, name in ipairs({ "Sword", "Shield", "Bow", "Staff" }) do choice:AddOption(name) end
    choice.onValueChanged = function(index) say("picked " .. index) end
    choice.onRefreshOption = function(row, index)
        local label = row:Find("Item Label").sceneObject:GetComponent(Vexo.Text)
        label.text = index .. ".  " .. label.text
    end
end

-- The tab shows one view or the other.
local tab = canvas.transform:Find("Banner/Tab").sceneObject
local tabText = tab.transform:Find("Text").sceneObject:GetComponent(Morvane.QvUIText)
local bannerView = canvas:AddComponent(LuaBehaviour)
bannerView:AddClick(tab, function()
    local showing = not root.activeSelf
    if showing and not filled then
        filled = true
        Fill()
    end
    ShowWorldView(nil)
    root:SetActive(showing)
    settings:SetActive(not showing)
    tabText.text = showing and "Settings" or "Widgets"
end)

