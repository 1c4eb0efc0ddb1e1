local views = require "lapp.views"

local page = { title = "Map", hint = "A 2D scene to drag and zoom" }

function page.Open(body)
    local island = views.Create("Map/Island", "Island")
    local buttons = views.Create("UI/Common", "Zoom", body)
    local camera = island.root:GetComponent(Morvane.QvI2DCameraController)

    -- The scale is that of the camera's view, so a smaller one shows less.
    local scale = 1
    local function zoomBy(factor)
        scale = math.min(1, math.max(0.3, scale * factor))
        camera:ScaleTo(scale, 0.25)
    end
    buttons.zoomIn.onClick:AddListener(function() zoomBy(0.7) end)
    buttons.zoomOut.onClick:AddListener(function() zoomBy(1 / 0.7) end)

    return function()
        views.Destroy(buttons)
        views.Destroy(island, "Map/Island")
    end
end

return page
