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
