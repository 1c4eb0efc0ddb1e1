local views = require "lapp.views"

local page = { title = "Gestures", hint = "Tap, hold, drag; with fingers swipe, pinch, twist" }

function page.Open(body)
    local view = views.Create("UI/Gestures", "Gestures", body)
    local token = view.token.transform
    local function report(text) view.status.text = text end

    -- The pointer widgets serve the mouse and fingers alike.
    local clicks = Morvane.QvUIClickListener.Get(view.token)
    clicks.onClick = function() report("Tap") end
    clicks.onLongClick = function() report("Long press") end

    -- The recogniser reads fingers only. Its events are static, so the listeners must be removed again.
    local function pinch(sign)
        return function(gesture)
            report("Pinch")
            token.localScale = Orvid.Vector3.one * math.max(0.4, token.localScale.x + sign * gesture.deltaPinch / 300)
        end
    end
    local listeners = {
        On_SwipeEnd = function(gesture) report("Swipe " .. tostring(gesture.swipe)) end,
        On_PinchIn = pinch(-1),
        On_PinchOut = pinch(1),
        On_Twist = function(gesture)
            report("Twist")
            token:Rotate(Orvid.Vector3(0, 0, gesture.twistAngle))
        end,
    }
    for event, listener in pairs(listeners) do Morvane.SimpleTouch[event]:AddListener(listener) end

    return function()
        for event, listener in pairs(listeners) do Morvane.SimpleTouch[event]:RemoveListener(listener) end
        views.Destroy(view, "UI/Gestures")
    end
end

return page
