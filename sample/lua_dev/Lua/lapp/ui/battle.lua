local views = require "lapp.views"

local page = { title = "Battle", hint = "Two units with bars, a number and a bubble" }

local bundle = "Battle/Stage"
local Vector3 = Orvid.Vector3
-- Bit flags of a number.
local Enlarge, FadeOut = 2, 8

function page.Open(body)
    local Find = Orvid.SceneObject.Find
    local scene, giveBackCamera = views.BorrowSceneCamera()
    local ui = Find("UICamera"):GetComponent(Orvid.Camera)

    local stage = views.Create(bundle, "Stage")
    local hero, enemy = stage.hero, stage.enemy
    local overlays, numbers = {}, {}
    local function overlay(name, component)
        local view = views.Create(bundle, name, body)
        overlays[#overlays + 1] = view
        return view, view.root:GetComponent(component)
    end

    local heroBar, heroBlood = overlay("Bar", Morvane.BloodAnimation)
    local enemyBar, enemyBlood = overlay("Bar", Morvane.BloodAnimation)
    heroBar.root.name, enemyBar.root.name = "HeroBar", "EnemyBar"
    heroBlood:Init(0, hero.transform, ui, scene, Vector3(0, 0.95, 0))
    enemyBlood:Init(1, enemy.transform, ui, scene, Vector3(0, 0.95, 0))
    local bubble, speech = overlay("Bubble", Morvane.BubbleAnimation)
    bubble.label.text = "Here I come!"
    speech:Init(hero.transform, ui, scene, Vector3(0, 1.15, 0))

    -- A number over the enemy, placed once and then left to rise and fade.
    local function pop(text)
        local number = views.Create(bundle, "Number", body)
        numbers[#numbers + 1] = number
        number.hurt.text = text
        local follow = number.root:AddComponent(Morvane.BtHudFollow)
        follow:DoFollowPos(enemy.transform.position + Vector3(0.75, 0.5, 0))
        follow:Init(ui, scene)
        follow:UpdatePos(true)
        local hud = number.root:GetComponent(Morvane.HUD)
        hud:Init(0.8, 1, 0, 0, 0.6, Enlarge + FadeOut)
        hud:IsStart()
    end

    local task = Varnu.StartTask(function()
        local home, hits = hero.viewPosition, 0
        while true do
            hero:StartJump(Vector3(0.5, 0.1, 0), Vector3(-0.6, 1.8, 0), 0.5, 0)
            Varnu.WaitSeconds(0.5)
            hits = hits + 1
            if hits % 4 == 0 then
                enemyBlood:SetBloodRate(1)
                bubble.label.text = "Again!"
            else
                enemyBlood:UpdateBloodRate(1 - 0.3 * (hits % 4))
                bubble.label.text = "Take that!"
                pop("-" .. 300 * (hits % 4))
            end
            Varnu.WaitSeconds(0.5)
            hero:StartMove(home, 0.6, 0, 0)
            Varnu.WaitSeconds(1.2)
            for _, number in ipairs(numbers) do views.Destroy(number) end
            numbers = {}
        end
    end)

    return function()
        Varnu.StopTask(task)
        for _, view in ipairs(numbers) do views.Destroy(view) end
        for _, view in ipairs(overlays) do views.Destroy(view) end
        views.Destroy(stage, bundle)
        giveBackCamera()
    end
end

return page
