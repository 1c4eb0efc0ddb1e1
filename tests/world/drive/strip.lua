-- The endless strip under both axes: the camera wraps its pixel position, and each block layer follows it by its
-- share, corrects its offset at each wrap and recycles its ring of three copies. The model below follows the strip's
-- rules; the layers move after the script's turn, so what it sees of them is where the frame before left them.
local Find = Orvid.SceneObject.Find
-- 12.2 pixels a frame, so that no view edge ever lands exactly on a block edge.
local len = { [0] = 3840, [1] = 1136 }
makeCamera()

local function run(moveType, frames)
    local name = "Strip" .. moveType
    -- The layers come first in the file, so they start before the camera: the camera's set-up still comes first.
    local strip = Driver.Instantiate(string.format([[{ "name": "%s",
        "children": [
          { "name": "Far", "components": [ { "type": "Morvane.MapUnlimitedLayer", "blockWidth": 640 } ],
            "children": [ { "name": "Piece" } ] },
          { "name": "Wide", "components": [ { "type": "Morvane.MapUnlimitedLayer", "layerWidth": 3840,
              "blockWidth": 640 } ], "children": [ { "name": "Piece" } ] },
          { "name": "Zero", "components": [ { "type": "Morvane.MapUnlimitedLayer", "blockWidth": 0 } ],
            "children": [ { "name": "Piece" } ] } ],
        "components": [ { "type": "Morvane.MapUnlimitedCamera", "moveSpeed": 610, "isAutoMove": true,
                          "moveType": %d } ] }]], name, moveType))
    local camera = Orvid.Camera.main.transform
    -- Per layer: its share, its wrap offset in pixels, the wraps it has seen, its ring (each block's left edge, which
    -- is its piece's x) from the leftmost, and the leftmost's place in the ring.
    local function layer(path, width, block)
        return { t = Find(name .. "/" .. path).transform, ratio = width < 3840 and (3840 - width) / (3840 - 640) or 0,
                 width = width, offset = 0, seen = 0, w = block * 0.01, min = { -block * 0.01, 0, block * 0.01 },
                 index = 0, pos = { x = 0, y = 0 } }
    end
    local layers = { layer("Far", 2880, 640), layer("Wide", 3840, 640), layer("Zero", 2880, 0) }
    local px, wraps, recycled = 0, 0, 0
    local function step(l, cam)
        if l.ratio ~= 0 then
            if wraps ~= l.seen then
                l.offset = l.offset + (1 - l.ratio) * 3840
                while l.offset > l.width do l.offset = l.offset - l.width end
                l.seen = wraps
            end
            l.pos = { x = cam.x * l.ratio - l.offset * 0.01, y = cam.y * l.ratio }
        end
        if not (l.w > 0) then return end
        local ring = function(k) return (l.index + k) % 3 + 1 end
        local first, last = l.min[ring(0)], l.min[ring(2)] + l.w
        local viewMin, viewMax = cam.x - 3.2 - l.pos.x, cam.x + 3.2 - l.pos.x
        local n, d = 0, 0
        if viewMin < first then n, d = math.max(1, math.ceil((first - viewMin) / l.w)), -1
        elseif viewMax > last then n, d = math.max(1, math.ceil((viewMax - last) / l.w)), 1 end
        if n == 0 then return end
        recycled = recycled + 1
        local q, r = math.floor(n / 3), n % 3
        for k = 1, 3 do l.min[k] = l.min[k] + d * q * 3 * l.w end
        for k = 1, r do
            local at = d > 0 and ring(k - 1) or ring(-k)
            l.min[at] = l.min[at] + d * 3 * l.w
        end
        l.index = (l.index + d * r) % 3
    end
    local function check(what)
        for _, l in ipairs(layers) do
            nearVector(l.t.position, l.pos.x, l.pos.y, what .. " " .. l.t.name, 5e-3)
            -- The children: the piece itself (the middle of the ring as built), then the left and right copies.
            for child, block in ipairs { 2, 1, 3 } do
                near(l.t:GetChild(child - 1).localPosition.x, l.min[block], what .. " " .. l.t.name .. " block " .. child, 5e-3)
            end
        end
    end
    local axis = moveType == 1 and "y" or "x"
    for i = 1, frames do
        frame()
        px = px + 12.2
        if px > len[moveType] then px, wraps = px - len[moveType], wraps + 1 end
        local cam = { x = 0, y = 0 }
        cam[axis] = px * 0.01
        nearVector(camera.position, cam.x, cam.y, name .. " frame " .. i .. " camera", 5e-3)
        check(name .. " frame " .. i)
        for _, l in ipairs(layers) do step(l, cam) end
    end
    print(name, "wraps", wraps, "recycled", recycled)
    Orvid.Object.Destroy(strip)
    frame()
end

run(0, 700)
run(1, 200)
