local views = require "lapp.views"

local page = { title = "Scenery", hint = "Scrolling maps, far layers moving slower" }

local bundle = "Map/Scenery"

-- Each scene in turn: an endless strip, the idle battle's scroller, and hills that follow a dragged camera.
local scenes = {
    { name = "Strip", label = "Endless strip" },
    { name = "Idle", label = "Idle scroller", Start = function(root)
        root:GetComponent(Morvane.MapBTIdleController):StartAutoMove()
    end },
    { name = "Parallax", label = "Drag the hills" },
}

function page.Open(body)
    local next = views.Create(bundle, "Next", body)
    local shown, current = nil, 0
    -- Each scene drives the scene camera from the start, and leaves it as it found it.
    local giveBackCamera = function() end

    local function showNext()
        if shown then views.Destroy(shown) end
        giveBackCamera()
        giveBackCamera = select(2, views.BorrowSceneCamera())
        current = current % #scenes + 1
        local scene = scenes[current]
        shown = views.Create(bundle, scene.name)
        if scene.Start then scene.Start(shown.root) end
        next.label.text = scene.label .. "  ›"
    end
    next.button.onClick:AddListener(showNext)
    showNext()

    return function()
        views.Destroy(shown)
        views.Destroy(next, bundle)
        giveBackCamera()
    end
end

return page
