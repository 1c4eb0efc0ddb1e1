local views = require "lapp.views"

local page = { title = "Grid", hint = "100,000 cells in four columns" }

function page.Open(body)
    local view = views.Create("UI/Grid", "Grid", body)
    view.grid.onItemDraw = function(item, index)
        views.SetLabel(item, index + 1)
        item:GetComponent(Orvid.UI.Image).color = views.Hue(index / 5)
    end
    view.grid:InitView(100000, Morvane.ScrollViewVarnu.ScrollType.Grid)
    return function() views.Destroy(view, "UI/Grid") end
end

return page
