local views = require "lapp.views"

local page = { title = "Skill preview", hint = "Type a skill id, 101 to 103, and play it" }

local bundle = "Preview/Stage"

-- The preview's classes are not registered: they are found by their names.
local ActorManager = Varnu.FindType("Morvane.ActorManager")

function page.Open()
    local Find = Orvid.SceneObject.Find
    local scene = Find("SceneCamera"):GetComponent(Orvid.Camera)
    local kept = { size = scene.orthographicSize, position = scene.transform.position }
    -- Skills shake the map camera, which places the scene camera where it is told.
    local mapCamera = scene.sceneObject:AddComponent(Morvane.QvIMapCamera)
    scene.orthographicSize = 5.68
    mapCamera:SetCameraPos(Orvid.Vector3(0, 0, -10), 0)
    -- The stage draws its own field and button where the bar's texts would be.
    Find("Bar/Title"):GetComponent(Morvane.QvUIText).text = ""
    Find("Bar/Hint"):GetComponent(Morvane.QvUIText).text = ""
    -- Speech bubbles go where a battle screen keeps them.
    local fight = views.Create(bundle, "UIFight", Find("UICanvas").transform)
    local stage = views.Create(bundle, "SkillStage")
    return function()
        views.Destroy(stage)
        -- The units go at the end of the frame: their bundles stay loaded, for they would take their skeletons along.
        ActorManager.instance:DestroyHero()
        views.Destroy(fight)
        Orvid.Object.DestroyImmediate(mapCamera)
        scene.orthographicSize, scene.transform.position = kept.size, kept.position
    end
end

return page
