-- Shows one page at a time, under a bar with its title and a way back.
--
-- A page is a table with `title`, `hint` and `Open(body)`. Open fills the rectangle that it is given, and may return a
-- function to be called when the page closes.
local views = require "lapp.views"

local pages = {}
local frame, home, closeCurrent

function pages.Show(page)
    if closeCurrent then closeCurrent() end
    frame.title.text, frame.hint.text = page.title, page.hint
    frame.back.sceneObject:SetActive(page ~= home)
    closeCurrent = page.Open(frame.body)
end

function pages.Back()
    if home then pages.Show(home) end
end

function pages.Start(homePage)
    home = homePage
    frame = views.Create("UI/Common", "Frame", Orvid.SceneObject.Find("UIPages").transform)
    frame.back.onClick:AddListener(pages.Back)
    pages.Back()
end

return pages
