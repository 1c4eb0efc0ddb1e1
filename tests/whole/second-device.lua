-- Drives the device and SDK bridges under the phone's identity, against the stand-in host. `picture` is the path of
-- a JPEG file that the user has on the phone.
local function find(name) return Varnu.FindType('Zelkin.' .. name) end
local function calls()
    local list = {}
    for _, call in ipairs(Driver.HostCalls()) do
        local arguments = {}
        for index = 1, 8 do
            if call[index] ~= nil then arguments[#arguments + 1] = tostring(call[index]) end
        end
        list[#list + 1] = call.method .. '(' .. table.concat(arguments, ',') .. ')'
    end
    return table.concat(list, ' ')
end
local function copy(from, to)
    local input = assert(io.open(from, 'rb'))
    local output = assert(io.open(to, 'wb'))
    output:write(input:read('*a'))
    input:close(); output:close()
end
local heard = {}
local function hear(...)
    local parts = {}
    for index = 1, select('#', ...) do parts[index] = tostring(select(index, ...)) end
    heard[#heard + 1] = table.concat(parts, ' ')
end
local function take()
    local text = table.concat(heard, ', ')
    heard = {}
    return text
end
local function expect(actual, expected)
    if actual ~= expected then error(('expected "%s", got "%s"'):format(tostring(expected), tostring(actual)), 2) end
end

local object = Orvid.SceneObject('BridgeObj')
local bridge = object:AddComponent(find('BridgeBehaviour'))
local sdk = object:AddComponent(find('SdkBridgeBehaviour'))
local notes = object:AddComponent(find('NotificationBehaviour'))
bridge:GetToken(function(token) hear('token', token) end)
Driver.Frames(2)
expect(calls(), 'getInstance() init(BridgeObj,InitCall) getInstance() onSDKInit(BridgeObj,InitCallBack)')
bridge:GetToken(function(token) hear('later', token) end)
expect(take(), 'token stand-in-token, later stand-in-token')

-- Voice: a cancelled recording is not reported; the folder outlasts deletion.
bridge:StartRecord('hello', function(path) hear('recorded', path:match('[^/]*$')) end)
bridge:CancelRecord()
Driver.Frames(1)
bridge:StartRecord('hello.amr', function(path) hear('recorded', path:match('[^/]*$')) end)
bridge:StopRecord()
bridge:StartPlay('hello', function() hear('played') end)
Driver.Frames(1)
expect(take(), 'recorded hello.amr, played')
assert(bridge:CheckVoiceFile('hello.amr'))
bridge:WriteBytesFile('sound', 'hello.amr')
bridge:WriteBytesFile('other', 'hello.wav')
expect(bridge:ReadVoiceFile(function(length, base64) hear('read', length, base64) end), 'sound')
expect(take(), 'read 5 c291bmQ=')
bridge:DeleteVoiceFile()
assert(not bridge:CheckVoiceFile('hello.amr'))
calls()

-- A picked picture, shrunk down to quality 0.
copy(picture, Driver.HostFolder() .. '/picked.jpg')
local image = Orvid.SceneObject('Picked'):AddComponent(Orvid.UI.Image)
bridge.imgQuality = 0
bridge:SelectImage(function(base64, mark, length) hear('picked', mark, length == bridge.imgLength, #base64 > 0) end,
                   image)
Driver.Frames(1)
expect(take(), 'picked 255216 true true')
expect(bridge.qualityLevel, 0)
assert(image.sprite)
expect(calls(), 'selectImage(OnSelectFinish)')

-- The back key asks once per press; the SDK's exit view takes its place where the SDK has one.
Driver.Key('escape', true); Driver.Frames(3); Driver.Key('escape', false); Driver.Frames(1)
expect(calls(), 'isExitView() showDialog(退出游戏,是否要退出游戏？,退出游戏,取消,ShowDialogCallback)')
Driver.Send('BridgeObj', 'ShowDialogCallback', '取消')
Driver.HostAnswer('isExitView', true)
Driver.Key('escape', true); Driver.Frames(2); Driver.Key('escape', false); Driver.Frames(1)
expect(calls(), 'isExitView() showExitView(ExitViewCallback)')
bridge:ShowDialog('t', 'c', 'yes', 'no', function(button) hear('dialog', button) end)
Driver.Send('BridgeObj', 'ShowDialogCallback', '退出游戏')
expect(take(), 'dialog 退出游戏')

-- The clipboard and the device's facts.
bridge:CopyText('copied text')
expect(Orvid.Clipboard.text, 'copied text')
expect(bridge:GetBatteryLv(), 0.5)
expect(bridge:GetManufacture() .. ' ' .. bridge:GetSystemVersion(), 'stand-in stand-in 1')
assert(bridge:IsCharging() and bridge:HasRecorderPermission())
-- Package files, from the package's assets.
assert(bridge:ReadApkFileString('Lua/Main.lua'):find('InitNecessary', 1, true))
assert(#bridge:ReadApkFileBase64('Lua/Main.lua') > 0)
calls()

-- Notifications, scheduled once and daily in the background and cancelled on return.
notes:SetPauseCall(function()
    notes:PushMessage(2, 'Come back', 'Lumo', 0, 0, 60, 1, false)
    notes:PushMessage(2, 'Daily', 'Lumo', 0, 0, 0, 2, true)
    notes:SetIndex(1, false); notes:SetIndex(2, false)
end)
Driver.Pause(true); Driver.Frames(1)
-- The daily one fires a day after now, less the time that has passed since: the wall clock runs on.
local scheduled = calls()
assert(scheduled:match('^registerLocalNotification%(1,Lumo,Come back,60000%) '
                       .. 'registerRepeatLocalNotification%(2,Lumo,Daily,86%d%d%d%d00,86400000%)$'), scheduled)
Driver.Pause(false); Driver.Frames(1)
expect(calls(), 'audioRecorderOnStop() cancelLocalNotification(1) cancelLocalNotification(2)')

-- The web view, and the gyroscope tilting a view.
Orvid.SceneObject('Web'):AddComponent(find('WebViewBehaviour')):LoadUrl('https://example.test/news')
expect(calls(), 'getInstance() initWebView() setWebViewVisibility(true) loadUrl(https://example.test/news)')
local tilted = Orvid.SceneObject('Tilted')
tilted:AddComponent(find('GyroBehaviour'))
Driver.Tilt(90, 0, 0); Driver.Frames(2)
local moved = tilted.transform.localPosition
assert(moved.x > 20 and math.abs(moved.x - moved.y) < 1e-3, tostring(moved))

-- The SDK: login, payment with a retry, the one-shot binding answers and the from-id.
sdk:SetLoginCallback(function(json, switched) hear('login', json, switched) end,
                     function(status) hear('realname', type(status), status) end)
sdk:OnLogin(); Driver.Frames(1)
expect(take(), 'login {"uid":"stand-in","token":"stand-in-token"} false, realname number 0')
sdk:OnPayment('order', function(result)
    hear('paid', result)
    sdk:OnPayment('retry', function(again) hear('retried', again) end)
end)
Driver.Frames(2)
sdk:CheckBindPhone(function(result) hear('bound', result) end)
Driver.Frames(1)
expect(take(), 'paid success, retried success, bound true')
Driver.HostAnswer('getFromId', 'abc')
expect(sdk:GetSdkFromId(), 0)
sdk:OnEnterGame('{"role":7}')
local made = calls()
assert(made:find('registerSwitchAccount(RegisterCallback)', 1, true) and made:find('onEnterGame({"role":7})', 1, true),
       made)
print('device: done')
