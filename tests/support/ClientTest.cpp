/*
 * Starts a whole client from a small set of files written to a temporary-style folder of the
 * fixture. The constructor writes the files, Wake restarts and loads the first scene, TryStart
 * runs frames until start-up succeeds or stops, and Start turns a stop into an exception.
 */
#include "tests/support/ClientTest.h"

#include "app/shell/assembly/Client.h"
#include "platform/assets/SceneManager.h"

namespace Testing {

using Morvane::Client;

ClientTest::ClientTest() {
    settings.platform = Orvid::RuntimePlatform::WindowsEditor;
    settings.dataPath = folder / "client/Assets";
    settings.streamingAssetsPath = folder / "client/streamingassets";

    // The scene named here is the one Wake loads by hand, so the two names must agree.
    folder.Write("client/Assets/player.json", R"({ "startScene": "Start" })");
    folder.Write(SettingsFile, R"({ "gameFrameRate": 60 })");
    folder.Write(MainFile, "Game = {}; Morvane.QvLuaManager.BindLua_LGameInterface(Game)");
    folder.Write(SplashFile, R"({ "name": "UISplash", "components": [
        { "type": "Orvid.UI.Rect" }, { "type": "Morvane.QvUIElementRoot" } ] })");
    folder.Write(SceneFile, R"({ "name": "LumoGame", "components": [ { "type": "Morvane.QvMain" } ], "children": [
        { "name": "RootDevice" },
        { "name": "RootMedia", "children": [ { "name": "RootAudio", "children": [
            { "name": "Music" }, { "name": "Sound" }, { "name": "SingleSound" } ] } ] },
        { "name": "RootUI", "children": [ { "name": "UICanvas", "components": [ { "type": "Orvid.UI.Canvas" } ], "children": [
            { "name": "UITouch", "components": [ { "type": "Orvid.UI.Rect" } ] } ] } ] } ] })");
}

void ClientTest::Wake() {
    Restart();
    Orvid::SceneManager::LoadSceneNow("Start");
}

bool ClientTest::TryStart() {
    Wake();
    // Both outcomes end the wait; a start-up that stops would otherwise never satisfy it.
    FramesUntil([] { return Client::StartedLuaState() || Client::HasStartupStopped(); });
    if (!Client::StartedLuaState()) return false;
    // From here the fixture's Lua helpers work on the client's own state.
    UseLua(*Client::StartedLuaState());
    return true;
}

void ClientTest::Start() {
    // TryStart leaves the errors untaken, so they can go into the message.
    if (!TryStart()) throw Orvid::Error("start-up stopped: {}", fmt::join(TakeErrors(), "\n"));
    TakeLog(Orvid::LogLevel::Info);
}

}  // namespace Testing
