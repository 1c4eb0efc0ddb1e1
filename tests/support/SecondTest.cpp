/*
 * Prepares an engine for the second framework: the constructor writes the settings file, WakeHost
 * the main script and then the object with the host, and the other helpers read the log, add a
 * canvas and click. The files go in before the object is loaded, so that they are there when the
 * host wakes.
 */
#include "tests/support/SecondTest.h"

#include "platform/base/Files.h"
#include "platform/device/InputFeed.h"

namespace Testing {

SecondTest::SecondTest() {
    folder.Write("streamingassets/etc/ZelkinSettings.json", R"({ "WebUrl": "http://127.0.0.1:8080/",
        "GameConfigUrl": "http://127.0.0.1:8080/servers.json", "SocialSocketAddress": "127.0.0.1",
        "ContentFactor": "Lumo-Factor", "SocialCipherKey": "0123456789abcdef0123456789abcdef" })");
}

void SecondTest::WriteScript(std::string_view name, std::string_view source) {
    Orvid::WriteFile(settings.streamingAssetsPath + "/Lua/" + std::string(name), source);
}

Zelkin::Main& SecondTest::WakeHost(std::string_view mainLua) {
    WriteScript("Main.lua", mainLua);
    auto* host =
        Load(R"({ "name": "GameManager", "components": [ { "type": "Zelkin.Main" } ] })").GetComponent<Zelkin::Main>();
    if (!host) throw Orvid::Error("the host is missing");
    // A host may come up without a Lua state; the fixture's then stays in use.
    if (host->State()) UseLua(*host->State());
    return *host;
}

std::vector<std::string> SecondTest::TakePrinted() {
    std::vector<std::string> printed = TakeLog(Orvid::LogLevel::Info);
    // Dropping this timing line leaves a list that tests can compare whole.
    std::erase_if(printed, [](const std::string& text) { return text.starts_with("Register lua type cost time"); });
    return printed;
}

Orvid::Transform& SecondTest::ShowCanvas() {
    return Load(R"({ "name": "Canvas", "layer": "UI", "components": [
        { "type": "Orvid.UI.Canvas" }, { "type": "Orvid.UI.EventSystem" } ] })")
        .GetTransform();
}

void SecondTest::Click(Orvid::Vector2 at) {
    using Orvid::InputFeed;
    InputFeed::MouseMove(at);
    InputFeed::MouseButton(Orvid::MouseButton::Left, true);
    // Press and release fall in separate frames, so that each is seen as a change.
    Frames();
    InputFeed::MouseButton(Orvid::MouseButton::Left, false);
    Frames();
}

}  // namespace Testing
