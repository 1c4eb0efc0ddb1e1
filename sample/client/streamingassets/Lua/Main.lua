-- The second framework's start script. None of the framework's classes has a name in the globals: they are found by
-- their type names.
local Util = Varnu.FindType("Zelkin.Util")
local AppConst = Varnu.FindType("Zelkin.AppConst")

local Canvas = "GameManager/RootUI/UICanvas"

-- The socket scripts. Both sockets report here; a message's body begins with a string.
Network = {}
function Network.Start() print("Network.Start") end
function Network.Unload() print("Network.Unload") end
socketEvents = {}
function Network.OnSocket(code, buffer)
    local body = (code == 194 or code == 294) and buffer:ReadString() or ""
    socketEvents[#socketEvents + 1] = code
    print(string.format("socket %d %s", code, body))
end
NetworkSocial = {}
function NetworkSocial.Start() print("NetworkSocial.Start") end
function NetworkSocial.Unload() print("NetworkSocial.Unload") end

local function Label(path)
    return Orvid.SceneObject.Find(Canvas .. "/" .. path):GetComponent(Morvane.QvUIText)
end

function InitNecessary()
    local runs = Util.GetIntByKey("sampleRuns") + 1
    Util.SetIntByKey("sampleRuns", runs)
    Label("Banner/Status").text = string.format("device %d · run %d · social %s:%d", Util.getDevieceType(), runs,
        AppConst.SocialSocketAddress, AppConst.SocialSocketPort)
    require "SettingsView"
    require "WidgetsView"
    require "WorldView"
    print("InitNecessary")
end

function StartLogo()
    Label("Banner/Title").text = "Zelkin " .. Util.Uid("sample_shell")
    print("StartLogo")
end

-- The widgets' sprites: a few by name, and the rest from the digits ("num_5", "num_point").
local Sprites = { gem = "Assets/Zelkin/Art/Image/Common/gem.png", badge = "Assets/Zelkin/Art/Image/Badge/badge.png" }
local spritesReady = false
function LuaSetImageOrvid(image, name, native)
    spritesReady = spritesReady or Varnu.FindType("Pelgra.AssetManager").Initialize()
    local path = Sprites[name] or string.format("Assets/Zelkin/Art/Image/Digits/%s.png", name)
    Varnu.FindType("Pelgra.AssetHelper").SetImageWithAssetPath(image, path)
    if name:find("^num_") then image:SetNativeSize() end
end

-- Each ended touch; the host passes the position of the first.
clicks = 0
function ShowClickEffect(position)
    clicks = clicks + 1
    print(string.format("click at %d, %d", position.x, position.y))
end

-- Called by name with as many arguments as the caller gives.
function Describe(...)
    local parts = {}
    for index = 1, select("#", ...) do parts[index] = tostring((select(index, ...))) end
    described = table.concat(parts, " ")
end

function OnApplicationQuit()
    print("OnApplicationQuit")
end
