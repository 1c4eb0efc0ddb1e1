local views = require "lapp.views"

local page = { title = "Map", hint = "A 2D scene to drag and zoom" }

function page.Open(body)
    local island = views.Create("Map/Island", "Island")
    local buttons = views.Create("UI/Common", "Zoom", body)
    local camera = island.root:GetComponent(Morvane.QvI2DCameraController)

    local scale = 1
    local function zoomBy(factor)
        scale = math.min(4, math.max(1, scale * factor))
        camera:ScaleTo(scale, 0.25)
    end
    buttons.zoomIn.onClick:AddListener(function() zoomBy(1.5) end)
    buttons.zoomOut.onClick:AddListener(function() zoomBy(1 / 1.5) end)

    return function()
        views.Destroy(buttons)
        views.Destroy(island, "Map/Island")
    end
end

return page
