local views = require "lapp.views"

local page = { title = "Scenery", hint = "An endless strip, far hills moving slower" }

local bundle = "Map/Strip"

function page.Open(body)
    -- The strip drives the scene camera: it is put back as it was when the page closes.
    local camera = Orvid.SceneObject.Find("SceneCamera"):GetComponent(Orvid.Camera)
    local kept = { size = camera.orthographicSize, position = camera.transform.position }
    camera.orthographicSize, camera.transform.position = 5.68, Orvid.Vector3(0, 0, -10)
    local strip = views.Create(bundle, "Strip")
    return function()
        views.Destroy(strip, bundle)
        camera.orthographicSize, camera.transform.position = kept.size, kept.position
    end
end

return page
