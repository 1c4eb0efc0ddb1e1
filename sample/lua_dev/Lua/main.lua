-- The client runs this file once it has started.
local menu = require "lapp.ui.menu"
local pages = require "lapp.pages"

-- The client sends the application's events to this table.
local Game = {}

function Game:OnBackPressed()
    pages.Back()
end

Morvane.QvLuaManager.BindLua_LGameInterface(Game)


Varnu.StartTask(function()
    -- The splash gets its first frame before anything else is loaded.
    Varnu.WaitFrame()
    pages.Start(menu)
    Varnu.WaitSeconds(0.8)
    Morvane.UISplash.Instance:Close()
end)
