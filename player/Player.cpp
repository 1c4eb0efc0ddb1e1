#include "player/Player.h"

#include <csignal>

#include "app/shell/assembly/Client.h"
#include "platform/assets/PlayerSettings.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/base/Error.h"
#include "platform/base/ScopeExit.h"
#include "platform/base/Text.h"
#include "platform/device/StandInHost.h"
#include "platform/device/UserFolders.h"
#include "platform/device/Window.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/Application.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/Time.h"
#include "platform/text/Text.h"
#include "player/Driver.h"
#include "second/device/BridgeStandIn.h"

namespace Player {
namespace {

using namespace Orvid;
using Morvane::Client;

// Over everything else, a dark veil with the error on it.
constexpr std::string_view StopNotice = R"({ "name": "StartupStopped", "components": [
    { "type": "Orvid.UI.Canvas", "overrideSorting": true, "sortingOrder": 32767 } ], "children": [
    { "name": "Veil", "components": [ { "type": "Orvid.UI.Rect", "anchorMin": [0, 0], "anchorMax": [1, 1] },
        { "type": "Orvid.UI.Image", "color": [0.08, 0, 0, 0.85] } ] },
    { "name": "Message", "components": [
        { "type": "Orvid.UI.Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-48, -48] },
        { "type": "Vexo.Text", "fontSize": 22, "richText": false, "color": [1, 0.55, 0.5, 1] } ] } ] })";
// So many lines of the error fit on the screen; the console has all of it.
constexpr size_t ShownLines = 24;

std::atomic<bool> isSignalled = false;

void WatchSignals() {
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { isSignalled = true; });
    // The scripts' own sockets would otherwise end the process when a peer has gone.
    std::signal(SIGPIPE, SIG_IGN);
}

Ref<PlayerSettings> ReadPlayerSettings(const std::string& dataPath) {
    const Ref<PlayerSettings> settings = PlayerSettings::Load(dataPath);
    if (!settings)
        throw Error("there is no {} in \"{}\"; name a package with --package", PlayerSettings::FileName, dataPath);
    return settings;
}

// The folder in which the client keeps its own per-user files under the identity. The desktop and editor identities
// read the client's switches in pairs, and "-workpath" moves the files.
std::string ClientDocumentBase(const EngineSettings& settings) {
    const bool readsSwitches =
        settings.platform == RuntimePlatform::WindowsPlayer || settings.platform == RuntimePlatform::WindowsEditor;
    std::optional<std::string> workPath;
    for (size_t i = 0; readsSwitches && i + 1 < settings.arguments.size(); i += 2) {
        if (settings.arguments[i] == "-workpath") workPath = settings.arguments[i + 1];
    }
    if (workPath) return (std::filesystem::path(settings.currentDirectory) / *workPath).string();
    if (settings.platform == RuntimePlatform::WindowsPlayer) return settings.currentDirectory;
    if (settings.platform == RuntimePlatform::WindowsEditor) return settings.dataPath + "/..";
    return settings.persistentDataPath;
}

// Makes the per-user folders, and stops with the reason when the client could not write where it will.
void PrepareFolders(EngineSettings& settings, const PlayerSettings& project, const Options& options) {
    const UserFolders folders = UserFolders::For(project.productName, options.dataFolder);
    folders.Make();
    settings.persistentDataPath = folders.persistentData;
    settings.temporaryCachePath = folders.temporaryCache;
    MakeWritableFolder(std::filesystem::path(ClientDocumentBase(settings)).lexically_normal());
}

void OpenWindow(std::optional<Window>& window, const EngineSettings& settings, const std::string& title) {
    try {
        window.emplace(title, settings.screenWidth, settings.screenHeight);
    } catch (const Error& error) {
        throw Error("{}; run with --headless to do without a window", error.what());
    }
}

void LoadStartScene(const PlayerSettings& project, const Options& options) {
    for (const auto& [layer, name] : project.layers) Layers::Define(layer, name);
    SortingLayers::Define(project.sortingLayers);
    SceneManager::LoadSceneNow(options.scene.value_or(project.startScene));
}

// When start-up stops, the client waits for good; the error that stopped it goes on the screen and in the title.
class StartupWatch {
public:
    explicit StartupWatch(std::string title) : title(std::move(title)) {}

    // After each frame. True once start-up has stopped.
    bool Check() {
        for (const LogEntry& entry : log.Take()) {
            if (entry.level == LogLevel::Error) lastError = entry.text;
        }
        if (hasStopped || !HasStartupStopped()) return hasStopped;
        hasStopped = true;
        Guarded([this] { Show(); });
        return true;
    }

private:
    void Show() const {
        std::vector<std::string> lines = Split("Start-up has stopped.\n" + lastError, '\n');
        if (lines.size() > ShownLines) lines.resize(ShownLines);
        Window::SetTitle(fmt::format("{}: {}", title, lastError.empty() ? lines[0] : lines[1]));
        SceneObject& notice = ReadTemplate({StopNotice, "the start-up notice", nullptr});
        notice.DontDestroyOnLoad();
        notice.BringToLife(nullptr);
        notice.FindChild("Message")->GetComponent<Vexo::Text>()->SetText(fmt::format("{}", fmt::join(lines, "\n")));
    }

    std::string title;
    LogCapture log{LogCapture::Mode::Echo};
    std::string lastError;
    bool hasStopped = false;
};

// Gives whether all went well. A driven script fails when it is cut short, unless the application itself chose to quit;
// a run fails when start-up has stopped.
bool RunFrames(Engine& engine, const Options& options, Driver* driver, StartupWatch& stops) {
    for (bool wasSignalled = false;; engine.WaitForNextFrame()) {
        if (isSignalled.exchange(false)) {
            wasSignalled = true;
            Application::Quit();
        }
        engine.RunFrame();
        const bool hasStopped = stops.Check();
        const Driver::Outcome outcome = driver ? driver->Step() : Driver::Outcome::Running;
        if (outcome != Driver::Outcome::Running) return outcome == Driver::Outcome::Returned;

        const bool isLastFrame = Time::FrameCount() == options.frames;
        if (!engine.HasQuit() && !isLastFrame) continue;
        if (hasStopped) return false;
        if (!driver || (engine.HasQuit() && !wasSignalled)) return true;
        Console::LogError("the run ended before the driven script had returned");
        return false;
    }
}

// Under the phone's identity the stand-in host answers for the framework's bridges as a phone's host does.
void ServeStandInBridges() {
    if (const auto host = std::dynamic_pointer_cast<StandInHost>(NativeHost::Current()))
        Zelkin::BridgeStandIn::Serve(*host);
}

}  // namespace

int Run(const Options& options) {
    WatchSignals();
    EngineSettings settings = options.engine;
    if (settings.isHeadless) {
        // The mixer's settings go into the environment, which the driver's thread reads.
        AudioMixer::PrepareHeadless();
        Window::PrepareOffscreen();
    }
    const ScopeExit awaitDriver(Window::AwaitDriver);
    const Ref<PlayerSettings> project = ReadPlayerSettings(settings.dataPath);
    PrepareFolders(settings, *project, options);

    std::optional<Driver> driver;
    if (!options.drive.empty()) driver.emplace(options.drive);
    StartupWatch stops(project->productName);
    std::filesystem::current_path(settings.currentDirectory);
    std::optional<Window> window;
    if (!settings.isHeadless) OpenWindow(window, settings, project->productName);

    Engine engine(settings);
    ServeStandInBridges();
    LoadStartScene(*project, options);
    const bool wentWell = RunFrames(engine, options, driver ? &*driver : nullptr, stops);
    if (!options.screenshot.empty()) SaveScreenshot(options.screenshot);
    return wentWell ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace Player
