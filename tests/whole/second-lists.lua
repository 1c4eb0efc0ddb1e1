-- The second framework's recycling lists, pager and progress ring, worked with real input in its own scene.
local shots = os.getenv("SHOTS")
local find = Orvid.SceneObject.Find
local camera = find("GameManager/RootUI/UICamera"):GetComponent(Orvid.Camera)
local views = find("GameManager/RootUI/UICanvas/UIViews")
find("GameManager/RootUI/UICanvas/UIViews/Settings"):SetActive(false)

local function cell(name, width, height, extra)
    return string.format([[{ "name": "%s", "active": false, "components": [
        { "type": "Orvid.UI.Rect", "sizeDelta": [%d, %d] }, { "type": "Orvid.UI.Image" } ],
      "children": [ { "name": "Label", "components": [ { "type": "Orvid.UI.Rect", "anchorMin": [0, 0], "anchorMax": [1, 1],
        "sizeDelta": [0, 0] }, { "type": "Morvane.QvUIText", "fontSize": 22, "verticalAlignment": "Middle",
        "color": [0.1, 0.1, 0.1, 1], "raycastTarget": false } ] } ]%s }]], name, width, height, extra or "")
end

local screen = Driver.Instantiate(string.format([[{ "name": "Lists", "components": [
    { "type": "Orvid.UI.Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } ],
  "children": [
    { "name": "Variable", "components": [ { "type": "Orvid.UI.Rect", "anchoredPosition": [-160, 210], "sizeDelta": [280, 400] },
        { "type": "Orvid.UI.Image", "color": [0.2, 0.17, 0.25, 1] }, { "type": "Orvid.UI.RectMask" },
        { "type": "CycleScrollViewV", "content": { "ref": "Variable/Content", "type": "Orvid.UI.Rect" },
          "mCellGo": { "ref": "Variable/Cell", "type": "Orvid.SceneObject" } } ],
      "children": [ { "name": "Content", "components": [ { "type": "Orvid.UI.Rect" } ] }, %s ] },
    { "name": "Pool", "components": [ { "type": "Orvid.UI.Rect", "anchoredPosition": [160, 210], "sizeDelta": [280, 400] },
        { "type": "Orvid.UI.Image", "color": [0.2, 0.17, 0.25, 1] }, { "type": "Orvid.UI.RectMask" },
        { "type": "Zelkin.Utility.CycleScrollRect.VerticalScrollView", "horizontal": false,
          "content": { "ref": "Pool/Content", "type": "Orvid.UI.Rect" },
          "mCellTrans": { "ref": "Pool/Row", "type": "Orvid.UI.Rect" } } ],
      "children": [ { "name": "Content", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [260, 400] } ] }, %s ] },
    { "name": "Pager", "components": [ { "type": "Orvid.UI.Rect", "anchoredPosition": [0, -130], "sizeDelta": [600, 220] },
        { "type": "Orvid.UI.Image", "color": [0.12, 0.1, 0.16, 1] }, { "type": "Orvid.UI.RectMask" },
        { "type": "PageViewH", "frameLenGoon": 40, "frameLenBack": 40,
          "content": { "ref": "Pager/Content", "type": "Orvid.UI.Rect" } } ],
      "children": [ { "name": "Content", "components": [ { "type": "Orvid.UI.Rect" } ], "children": [ %s, %s, %s ] },
        { "name": "Column", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [160, 200] },
            { "type": "Orvid.UI.Image", "color": [0.3, 0.3, 0.34, 0.9] }, { "type": "Orvid.UI.RectMask" },
            { "type": "Orvid.UI.ScrollView", "horizontal": false, "inertia": false,
              "content": { "ref": "Pager/Column/Items", "type": "Orvid.UI.Rect" } },
            { "type": "ScrollMixControl", "backScrollRect": { "ref": "Pager", "type": "PageViewH" } } ],
          "children": [ { "name": "Items", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [140, 600] },
            { "type": "Orvid.UI.VerticalLayoutGroup", "spacing": 10, "childControlHeight": false } ], "children": [
            { "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [140, 90] }, { "type": "Orvid.UI.Image", "color": [0.9, 0.5, 0.3, 1] } ] },
            { "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [140, 90] }, { "type": "Orvid.UI.Image", "color": [0.3, 0.8, 0.5, 1] } ] },
            { "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [140, 90] }, { "type": "Orvid.UI.Image", "color": [0.4, 0.5, 0.9, 1] } ] },
            { "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [140, 90] }, { "type": "Orvid.UI.Image", "color": [0.9, 0.8, 0.3, 1] } ] } ] } ] } ] },
    { "name": "Ring", "components": [ { "type": "Orvid.UI.Rect", "anchoredPosition": [0, -350], "sizeDelta": [140, 140] },
        { "type": "Orvid.UI.Image", "color": [0.4, 0.85, 0.95, 1], "imageType": "Filled", "fillMethod": "Radial360",
          "fillOrigin": 2, "fillAmount": 0 },
        { "type": "CycleBar", "bar": { "ref": "Ring", "type": "Orvid.UI.Image" },
          "point": { "ref": "Ring/Point", "type": "Orvid.Transform" } } ],
      "children": [ { "name": "Point", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [0, 0] } ],
        "children": [ { "name": "Dot", "components": [ { "type": "Orvid.UI.Rect", "anchoredPosition": [0, 80],
          "sizeDelta": [18, 18] }, { "type": "Orvid.UI.Image", "color": [1, 1, 1, 1] } ] } ] } ] } ] }]],
    cell("Cell", 260, 50), cell("Row", 260, 80), cell("A", 600, 220), cell("B", 600, 220), cell("C", 600, 220)), views)
for _, name in ipairs({ "A", "B", "C" }) do
    screen.transform:Find("Pager/Content/" .. name).sceneObject:SetActive(true)
end
Driver.Frames(2)

local function at(transform)
    local point = Orvid.UI.RectUtility.WorldToScreen(transform.position, camera)
    return point.x, point.y
end
-- With the mouse, or with a finger.
local function drag(transform, dx, dy, frames, offsetX, finger)
    local x, y = at(transform)
    x = x + (offsetX or 0)
    local function press(px, py, phase)
        if finger then Driver.Touch(finger, phase, px, py) else Driver.Mouse(px, py, phase ~= "ended") end
        Driver.Frames(1)
    end
    press(x, y, "began")
    for step = 1, frames do press(x + dx * step / frames, y + dy * step / frames, "moved") end
    press(x + dx, y + dy, "ended")
end
local function near(actual, expected, what)
    assert(math.abs(actual - expected) < 0.01, string.format("%s: %g, not %g", what, actual, expected))
end
local function label(object, text, r, g, b)
    object.transform:Find("Label"):GetComponent(Morvane.QvUIText).text = text
    object:GetComponent(Orvid.UI.Image).color = Orvid.Color(r, g, b, 1)
end

-- 100,000 items of three heights, drawn by Lua; the list keeps the cells that cover its view, plus one.
local variable = screen.transform:Find("Variable"):GetComponent(Varnu.FindType("CycleScrollViewV"))
local function height(i) return 40 + (i % 3) * 20 end
variable:InitState()
variable:SetCellRefreshFunc(function(object, i)
    local size = object.transform.sizeDelta
    size.y = height(i)
    object.transform.sizeDelta = size
    label(object, "Item " .. i, 0.55 + (i % 3) * 0.15, 0.75, 0.95 - (i % 3) * 0.2)
end)
local ranges = {}
variable:SetTopEndVisibleFunc(function(first, last, state) ranges[#ranges + 1] = { first, last, state } end)
variable:RefreshOnDataChange(100000, 1, false)
variable:JumpToIndex(50000)
local before = 0
for i = 1, 49999 do before = before + height(i) end
assert(variable.mIndex == 50000, variable.mIndex)
near(variable.content.anchoredPosition.y, before + 200, "the content at item 50000")
local function checkCells(list, what)
    -- Cell k shows item mIndex + k, right below the cells before it.
    local top = 0
    for i = 1, list.mIndex - 1 do top = top + height(i) end
    for k = 0, list.tRttsCell.Count - 1 do
        local rect = list.tRttsCell[k]
        if rect.sceneObject.activeSelf then
            near(rect.anchoredPosition.y, -top, what .. ", cell " .. k)
            near(rect.sizeDelta.y, height(list.mIndex + k), what .. ", height of cell " .. k)
            top = top + height(list.mIndex + k)
        end
    end
end
checkCells(variable, "after the jump")

-- The pool list: special heights, refilled whenever the first item changes.
local pool = screen.transform:Find("Pool"):GetComponent(Varnu.FindType("Zelkin.Utility.CycleScrollRect.VerticalScrollView"))
local fills = {}
pool:Init("Row", nil, function(first, filled, slots)
    fills[#fills + 1] = first
    for k = 0, filled - 1 do
        local item = first + k
        local rect = slots[k].transform
        rect.sizeDelta = Orvid.Vector2(260, item == 2 and 140 or 80)
        label(slots[k], "Row " .. item, 0.95, 0.7 + (item % 2) * 0.2, 0.5)
    end
end, nil, nil, nil, nil, nil)
pool:SetSpecialSize(2, 140)
pool:RefreshScrollView(100000, 1, false)
assert(pool.mCount == 7 and #fills == 1 and fills[1] == 1, pool.mCount)

-- The pager, with a column in front that keeps the drags that run up and down.
local pager = screen.transform:Find("Pager"):GetComponent(Varnu.FindType("PageViewH"))
local pages = {}
pager:SetPageChangeFunc(function(page, names, glided)
    pages[#pages + 1] = page .. " " .. names .. tostring(glided)
    -- The middle cell shows the page, and its neighbours the pages beside it.
    for k = 0, 2 do
        local shown = page - 1 + k
        label(pager.tCell[k].sceneObject, "  Page " .. shown, 0.5 + 0.1 * (shown % 5), 0.6, 0.9 - 0.1 * (shown % 5))
    end
end)
pager:InitData()
pager:Refresh(1, 5)
local ring = screen.transform:Find("Ring"):GetComponent(Varnu.FindType("CycleBar"))
ring.fillAmount = 0.3
Driver.Frames(2)
Driver.Screenshot(shots .. "/lists-before.png")

-- Dragging the variable list up by 150 moves cells from its top to its end.
drag(variable.transform, 0, 150, 10)
Driver.Frames(30)
assert(variable.mIndex > 50000, variable.mIndex)
checkCells(variable, "after the drag")
assert(#ranges >= 2)

-- Dragging the pool up by 300 with a finger: the first item changes, and every change refills the pool.
drag(pool.transform, 0, 300, 10, 0, 4)
Driver.Frames(150)
assert(#fills > 1 and fills[#fills] == pool.mIndex and pool.mIndex > 1, #fills)
local used = 0
for i = 1, pool.mIndex - 1 do used = used + (i == 2 and 140 or 80) end
local slots = pool.mCycleCellPool["Row"]
near(slots[0].transform.anchoredPosition.y, pool.content.sizeDelta.y / 2 - used, "the first slot")

-- Paging: left to page 2, right twice to page 0, which the looping pager reports as it is.
drag(pager.transform, -400, 0, 10, 200)
Driver.Frames(30)
drag(pager.transform, 400, 0, 10, -200)
Driver.Frames(30)
drag(pager.transform, 400, 0, 10, -200, 5)
Driver.Frames(30)
assert(table.concat(pages, "; ") == "1 A,B,C,nil; 2 B,C,A,true; 1 A,B,C,true; 0 C,A,B,true", table.concat(pages, "; "))
near(pager.content.anchoredPosition.x, 600 * (3 - 0), "the pager at page 0")

-- A drag that starts up the column stays with it; one that starts sideways pages the pager.
local items = screen.transform:Find("Pager/Column/Items")
local columnAt = items.anchoredPosition.y
drag(items.parent, 10, 120, 8)
Driver.Frames(30)
-- The pager hears the drag's end too, and stays on its page.
assert(items.anchoredPosition.y > columnAt + 50 and pages[5] == "0 C,A,B,true", table.concat(pages, "; "))
drag(items.parent, -360, 20, 10, 70)
Driver.Frames(30)
assert(#pages == 6 and pages[6] == "1 A,B,C,true", table.concat(pages, "; "))

ring.fillAmount = 0.7
Driver.Frames(2)
near(ring.bar.fillAmount, 0.7, "the ring's fill")
near(ring.point.localEulerAngles.z, 360 - 0.7 * 360, "the ring's marker")
Driver.Screenshot(shots .. "/lists-after.png")
print("lists: done")
