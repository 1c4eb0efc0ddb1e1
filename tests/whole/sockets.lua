-- Drives the sample's second-framework scene against a game and a social server on the ports gamePort and
-- socialPort, which the test sets before this.
local AppConst, ByteBuffer = Varnu.FindType("Zelkin.AppConst"), Varnu.FindType("Zelkin.ByteBuffer")
local manager = Orvid.SceneObject.Find("GameManager"):GetComponent(Varnu.FindType("Zelkin.NetworkManager"))

-- The next event must be this one.
local heard = 0
local function await(code)
    for _ = 1, 100000 do
        if socketEvents[heard + 1] then
            heard = heard + 1
            return assert(socketEvents[heard] == code, "event " .. socketEvents[heard] .. " in place of " .. code)
        end
        Driver.Frames(1)
    end
    error("no event " .. code)
end

AppConst.SocketAddress, AppConst.SocketPort = "127.0.0.1", gamePort
manager:SendConnect()
await(191)
local ping = ByteBuffer()
ping:SetPackHead(3, 1, 0, "sample")
ping:WriteString("ping")
manager:SendMessage(ping)
await(194)

AppConst.SocialSocketAddress, AppConst.SocialSocketPort = "127.0.0.1", socialPort
manager:SendSocialConnect()
await(291)
local hello = ByteBuffer()
hello:WriteString("hello")
manager:SendSocialMessage(hello)
await(294)
manager:CloseConnect()
await(193)
