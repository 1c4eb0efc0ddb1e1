local views = require "lapp.views"

local page = { title = "Carousel", hint = "A ring of cards to drag or tap" }
local cards = { "Dawn", "Morning", "Noon", "Afternoon", "Dusk", "Evening", "Night" }

function page.Open(body)
    local view = views.Create("UI/Carousel", "Carousel", body)
    local carousel = view.carousel
    carousel.onItemDraw = function(item, index)
        views.SetLabel(item, cards[index + 1])
        item:GetComponent(Orvid.UI.Image).color = views.Hue(index)
    end
    carousel.onCenter = function(_, index) view.status.text = cards[index + 1] .. " is in the middle" end
    carousel.dataTotalCount = #cards
    carousel:Initialize(#cards)
    carousel:InitItemList()
    return function() views.Destroy(view, "UI/Carousel") end
end

return page
