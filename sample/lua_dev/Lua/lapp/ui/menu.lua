local pages = require "lapp.pages"
local views = require "lapp.views"

local menu = { title = "Lumo", hint = "A tour of the client, written in Lua" }

-- An entry is a page, or has a `Run` of its own.
local entries = { "list", "grid", "carousel", "form", "gestures", "map", "battle", "window", "sound", "skeleton",
                  "closeup", "preview", "scenery" }

function menu.Open(body)
    local view = views.Create("UI/Common", "Menu", body)
    for index, name in ipairs(entries) do
        local entry = require("lapp.ui." .. name)
        local row = views.Create("UI/Common", "MenuEntry", view.root.transform)
        row.root.name = entry.title
        row.title.text, row.hint.text, row.dot.color = entry.title, entry.hint, views.Hue(index)
        row.button.onClick:AddListener(entry.Run or function() pages.Show(entry) end)
    end
    return function() views.Destroy(view) end
end

return menu
