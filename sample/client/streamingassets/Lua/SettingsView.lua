-- The settings view: every control calls back through the view's LuaBehaviour, and the OK button plays tweens.
local LuaBehaviour = Varnu.FindType("Zelkin.LuaBehaviour")
local Kelmo = Varnu.FindType("Zelkin.KelmoUtil")
local Linear, OutBack = 1, 27

local root = Orvid.SceneObject.Find("GameManager/RootUI/UICanvas/UIViews/Settings")
local function find(path) return root.transform:Find(path).sceneObject end
local echo = find("Echo"):GetComponent(Morvane.QvUIText)
local star = find("Star")

local function say(text)
    echo.text = text
    print("view: " .. text)
end

local view = root:AddComponent(LuaBehaviour)

view:AddClick(find("Ok"), function(button)
    say("clicked " .. button.name)
    Kelmo.DoLocalMoveTo(star, Orvid.Vector3(220, 380, 0), 0.5, 0, OutBack, function() say("star arrived") end, nil)
    Kelmo.DoLocalRotate(star, Orvid.Vector3(0, 0, 135), 0.5, 0, Linear, nil, nil)
    Kelmo.DoFade(star:GetComponent(Orvid.UI.Image), 0.5, 0.5, 0.25, Linear, nil, nil)
end)
view:AddToggleClick(find("Sound"), function(_, isOn) say("sound " .. (isOn and "on" or "off")) end)
view:AddSliderOnValueChanged(find("Volume"):GetComponent(Orvid.UI.Slider),
    function(value) say(string.format("volume %.2f", value)) end)
view:AddInputFieldOnValueChanged(find("Name"):GetComponent(Morvane.QvUITextInput),
    function(text) say("name " .. text) end)
view:AddScrollValueChangedEvent(find("List"):GetComponent(Orvid.UI.ScrollView), function(position)
    if position.y < 0.5 and not scrolledDown then
        scrolledDown = true
        say("list scrolled")
    end
end)
