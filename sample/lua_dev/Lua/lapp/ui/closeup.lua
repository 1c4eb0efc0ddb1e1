local views = require "lapp.views"

local page = { title = "Close-up", hint = "A portrait that scales and slides, on a grid" }

local bundle = "Preview/CloseUp"

-- The player is no registered class: it is found by its name.
local CloseUpPlayer = Varnu.FindType("Morvane.CloseUpPlayer")

function page.Open()
    -- The stage is a canvas at the world's origin, where the close-up puts its containers, seen by the scene camera
    -- at a canvas unit to the pixel.
    local _, giveBackCamera = views.BorrowSceneCamera()
    local stage = views.Create(bundle, "CloseUp")
    local player = stage.root:GetComponent(CloseUpPlayer)
    player:PlayAnimation()
    -- Each time it is over, it plays again a second later.
    local task = Varnu.StartTask(function()
        while true do
            Varnu.WaitFrame()
            if player.seqTween == nil then
                Varnu.WaitSeconds(1)
                player:Replay()
            end
        end
    end)
    return function()
        Varnu.StopTask(task)
        views.Destroy(stage, bundle)
        giveBackCamera()
    end
end

return page
