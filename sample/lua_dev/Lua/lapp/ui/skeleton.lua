local views = require "lapp.views"

local page = { title = "Skeleton", hint = "Bones, skins and animations, in two places" }

local bundle = "Anim/Hopper"

function page.Open(body)
    local hopper = views.Create(bundle, "Hopper")
    local world = hopper.root:GetComponent(Bolra.SkeletonAnimation)
    -- The same data, as a graphic made at run time.
    local data = world.skeletonDataAsset
    local graphic = Bolra.SkeletonGraphic.NewOn(data, body)
    graphic.sceneObject.name = "HopperGraphic"
    graphic.material = data.firstMaterial
    graphic.transform.anchoredPosition = Orvid.Vector2(140, -260)
    graphic.AnimationState:SetAnimation(0, "wave", true)

    -- The world skeleton jumps once, and then idles.
    local state = world.AnimationState
    state.Complete:AddListener(function(entry)
        if entry.Animation.name == "jump" then state:SetAnimation(0, "idle", true) end
    end)
    state:SetAnimation(0, "jump", false)

    return function()
        Orvid.Object.DestroyImmediate(graphic.sceneObject)
        views.Destroy(hopper, bundle)
    end
end

return page
