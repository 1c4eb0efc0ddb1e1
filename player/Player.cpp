#include "player/Player.h"

#include <csignal>

#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"
#include "platform/base/Error.h"
#include "platform/device/Window.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/Application.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"
#include "player/Driver.h"

namespace Player {
namespace {

using namespace Orvid;

constexpr const char* ProjectFile = "player.json";

// What "player.json" says.
struct Project : Entity {
    static void Describe(Class<Project>& type) {
        type.Field("startScene", &Project::startScene, Stored)
            .Field("layers", &Project::layers, Stored)
            .Field("sortingLayers", &Project::sortingLayers, Stored);
    }

    std::string startScene = "Start";
    std::map<int, std::string> layers;
    std::vector<std::string> sortingLayers;
};

ORVID_CLASS(Project, "Player.Project");

std::atomic<bool> isSignalled = false;

void WatchSignals() {
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { isSignalled = true; });
    // The scripts' own sockets would otherwise end the process when a peer has gone.
    std::signal(SIGPIPE, SIG_IGN);
}

void OpenWindow(std::optional<Window>& window, const EngineSettings& settings) {
    try {
        window.emplace("Lumo", settings.screenWidth, settings.screenHeight);
    } catch (const Error& error) {
        throw Error("{}; run with --headless to do without a window", error.what());
    }
}

void LoadStartScene(const Options& options) {
    const std::optional<std::string> text = Resources::ReadDataFile(ProjectFile);
    if (!text)
        throw Error("there is no {} in \"{}\"; name a package with --package", ProjectFile, Application::DataPath());
    Project project;
    FillFromJson(project, {*text, ProjectFile}, UnknownKeys::Refuse);
    for (const auto& [layer, name] : project.layers) Layers::Define(layer, name);
    SortingLayers::Define(project.sortingLayers);
    SceneManager::LoadSceneNow(options.scene.value_or(project.startScene));
}

// Gives whether all went well. A driven script fails when it is cut short, unless the application itself chose to quit.
bool RunFrames(Engine& engine, const Options& options, Driver* driver) {
    for (bool wasSignalled = false;; engine.WaitForNextFrame()) {
        if (isSignalled.exchange(false)) {
            wasSignalled = true;
            Application::Quit();
        }
        engine.RunFrame();
        const Driver::Outcome outcome = driver ? driver->Step() : Driver::Outcome::Running;
        if (outcome != Driver::Outcome::Running) return outcome == Driver::Outcome::Returned;

        const bool isLastFrame = Time::FrameCount() == options.frames;
        if (!engine.HasQuit() && !isLastFrame) continue;
        if (!driver || (engine.HasQuit() && !wasSignalled)) return true;
        Console::LogError("the run ended before the driven script had returned");
        return false;
    }
}

}  // namespace

int Run(const Options& options) {
    WatchSignals();
    std::optional<Driver> driver;
    if (!options.drive.empty()) driver.emplace(options.drive);
    std::filesystem::current_path(options.engine.currentDirectory);
    std::optional<Window> window;
    if (!options.engine.isHeadless) OpenWindow(window, options.engine);

    Engine engine(options.engine);
    LoadStartScene(options);
    const bool wentWell = RunFrames(engine, options, driver ? &*driver : nullptr);
    if (!options.screenshot.empty()) SaveScreenshot(options.screenshot);
    return wentWell ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace Player
