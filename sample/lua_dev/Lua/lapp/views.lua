-- Makes objects from the templates in the bundles.
local views = {}

-- A view is a table of the template's exported variables, with its object as `root`.
function views.Create(bundle, name, parent)
    local template = Morvane.QvResourceFinder.Sync_FindPrefab(bundle, name .. ".prefab", "sample")
    local view = { root = Orvid.Object.Instantiate(template, parent) }
    view.root.name = name
    local exported = view.root:GetComponent(Morvane.QvUIElementRoot)
    for _, variable in ipairs(exported and exported:GetVarArray():ToTable() or {}) do
        view[variable.name] = variable.objValue
    end
    return view
end

-- Destroys the view, and lets go of its bundle unless others still need that.
function views.Destroy(view, bundle)
    Orvid.Object.DestroyImmediate(view.root)
    if bundle then
        local bundleName = Morvane.QvResourceUtil.FormatBundleNameByPath(bundle, true)
        Morvane.QvResourceManager.DoClearBundle(Morvane.QvResClearMode.FreeClear, bundleName, true)
    end
end

-- Lends a page the scene camera, showing the stage's height of 11.36 units around the origin; the function returned
-- puts the camera back as it was.
function views.BorrowSceneCamera()
    local camera = Orvid.SceneObject.Find("SceneCamera"):GetComponent(Orvid.Camera)
    local size, position = camera.orthographicSize, camera.transform.position
    camera.orthographicSize, camera.transform.position = 5.68, Orvid.Vector3(0, 0, -10)
    return camera, function() camera.orthographicSize, camera.transform.position = size, position end
end

-- A pleasant colour for any number.
function views.Hue(index)
    local function channel(offset) return 0.72 + 0.24 * math.cos(index * 0.8 + offset) end
    return Orvid.Color(channel(0), channel(-2.1), channel(2.1))
end

function views.SetLabel(item, text)
    item:Find("Label"):GetComponent(Morvane.QvUIText).text = text
end

return views
