local views = require "lapp.views"

local page = { title = "List", hint = "100,000 entries, a screenful of objects" }

function page.Open(body)
    local view = views.Create("UI/List", "List", body)
    view.list.onItemDraw = function(item, position)
        views.SetLabel(item, "Entry " .. position + 1)
        item:Find("Dot"):GetComponent(Orvid.UI.Image).color = views.Hue(position)
    end
    view.list.dataTotalCount = 100000
    view.list:RefreshToTarget()
    return function() views.Destroy(view, "UI/List") end
end

return page
