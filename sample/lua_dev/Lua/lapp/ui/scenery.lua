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
    -- The scenes drive the scene camera: it is put back as it was when the page closes.
    local camera = Orvid.SceneObject.Find("SceneCamera"):GetComponent(Orvid.Camera)
    local kept = { size = camera.orthographicSize, position = camera.transform.position }
    local next = views.Create(bundle, "Next", body)
    local shown, current = nil, 0

    local function showNext()
        if shown then views.Destroy(shown) end
        current = current % #scenes + 1
        local scene = scenes[current]
        camera.orthographicSize, camera.transform.position = 5.68, Orvid.Vector3(0, 0, -10)
        shown = views.Create(bundle, scene.name)
        if scene.Start then scene.Start(shown.root) end
        next.label.text = scene.label .. "  ›"
    end
    next.button.onClick:AddListener(showNext)
    showNext()

    return function()
        views.Destroy(shown)
        views.Destroy(next, bundle)
        camera.orthographicSize, camera.transform.position = kept.size, kept.position
    end
end

return page
