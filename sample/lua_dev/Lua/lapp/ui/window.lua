local views = require "lapp.views"

local entry = { title = "Window", hint = "Over a blurred snapshot of the screen" }

function entry.Run()
    -- What a snapshot shows, and how large it is.
    local post = Morvane.PostProcess
    post.SceneCamera = Orvid.Camera.main
    post.UICamera = Orvid.SceneObject.Find("UICamera"):GetComponent(Orvid.Camera)
    post.PostWidth, post.PostHeight = Orvid.Screen.width, Orvid.Screen.height

    local view = views.Create("UI/Window", "Window", Orvid.SceneObject.Find("UITouch").transform)
    view.card.localScale = Orvid.Vector3.one * 0.8
    Tween.Tweens.Scale(view.card, Orvid.Vector3.one, 0.25):SetEase(Tween.Ease.OutBack)
    view.close.onClick:AddListener(function() views.Destroy(view, "UI/Window") end)
end

return entry
