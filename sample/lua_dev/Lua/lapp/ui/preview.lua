local views = require "lapp.views"

local page = { title = "Skill preview", hint = "Type a skill id, 101 to 103, and play it" }

local bundle = "Preview/Stage"

-- The preview's classes are not registered: they are found by their names.
local ActorManager = Varnu.FindType("Morvane.ActorManager")
local TestStage = Varnu.FindType("Morvane.SkillEditorSceneTestSkill")

-- How far the bar reaches down the screen, in pixels from the top.
local function BarDepth()
    local bar = Orvid.SceneObject.Find("Bar/Title").transform.parent
    local camera = Orvid.SceneObject.Find("UICamera"):GetComponent(Orvid.Camera)
    local bottom = camera:WorldToScreenPoint(bar:TransformPoint(Orvid.Vector3(0, bar.rect.min.y, 0)))
    return Orvid.Screen.height - bottom.y
end

function page.Open()
    local Find = Orvid.SceneObject.Find
    local scene = Find("SceneCamera"):GetComponent(Orvid.Camera)
    local kept = { size = scene.orthographicSize, position = scene.transform.position }
    -- Skills shake the map camera, which places the scene camera where it is told.
    local mapCamera = scene.sceneObject:AddComponent(Morvane.QvIMapCamera)
    scene.orthographicSize = 5.68
    mapCamera:SetCameraPos(Orvid.Vector3(0, 0, -10), 0)
    -- Speech bubbles go where a battle screen keeps them.
    local fight = views.Create(bundle, "UIFight", Find("UICanvas").transform)
    local stage = views.Create(bundle, "SkillStage")
    -- The stage lays its field and button out from the screen's corner; they go below the bar, clear of its texts.
    stage.root:GetComponent(TestStage).origin = Orvid.Vector2(0, BarDepth())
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
