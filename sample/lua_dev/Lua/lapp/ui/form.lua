local views = require "lapp.views"

local page = { title = "Form", hint = "Text input, with selection and the clipboard" }

function page.Open(body)
    local view = views.Create("UI/Form", "Form", body)
    view.submit.onClick:AddListener(function()
        local isFilled = view.name.text ~= "" and view.password.text ~= ""
        view.status.text = isFilled and "Welcome, " .. view.name.text .. "!" or "Please fill in both fields."
    end)
    return function() views.Destroy(view, "UI/Form") end
end

return page
