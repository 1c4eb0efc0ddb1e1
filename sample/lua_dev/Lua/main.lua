-- The client runs this file once it has started.
local menu = require "lapp.ui.menu"
local pages = require "lapp.pages"

-- The client sends the application's events to this table.
local Game = {}

function Game:OnBackPressed()
    pages.Back()
end

Morvane.QvLuaManager.BindLua_LGameInterface(Game)

pages.Start(menu)

Varnu.StartTask(function()
    Varnu.WaitSeconds(0.8)
    Morvane.UISplash.Instance:Close()
end)
