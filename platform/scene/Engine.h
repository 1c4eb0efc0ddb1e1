// One run of the application: what it is told of the outside, and its frame loop.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Orvid {

// The identity that the client is told, whatever it really runs on. Scripts may rely on the numbers.
enum class RuntimePlatform {
    MacEditor = 0,
    MacPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhone = 8,
    Android = 11,
    WebGL = 17,
};

struct EngineSettings {
    RuntimePlatform platform = RuntimePlatform::WindowsPlayer;
    // Without a '/' at the end. On Android the data path is the package file, and the streaming assets lie inside it.
    std::string dataPath, streamingAssetsPath, persistentDataPath, temporaryCachePath, currentDirectory;
    std::vector<std::string> arguments;

    // Above 0: each frame takes this many seconds on every clock, and frames are not paced.
    double step = 0;
    // What the wall clock shows when the engine is made; the system's clock when empty.
    std::optional<std::chrono::system_clock::time_point> wallClock;

    bool isHeadless = true;
    // Off for tests that look at no pixels: frames are laid out but not drawn. Rendering on demand still works.
    bool drawsFrames = true;
    int screenWidth = 640, screenHeight = 1136;
};

// Where the layers above the scene take part in a frame. The scene's own steps lie between these.
enum class Phase {
    Input,     // The window's events become this frame's input.
    Requests,  // Work of other threads and libraries completes its requests.
    UIEvents,
    // Fixed steps, first-frame callbacks, updates, tasks.
    Tweens,
    // Late updates.
    Layout,
    Draw,
    // End-of-frame tasks.
    Present,  // The picture is shown and the sound mixed.
    // Deferred destruction.
};

// At namespace scope: const Orvid::FrameStep step(Phase::Tweens, [] { ... });
// Steps of one phase run by rising order. An error is logged and ends only its step.
struct FrameStep {
    FrameStep(Phase phase, void (*run)(), int order = 0);
};

// Only one exists at a time.
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Tells the behaviours that the application quits, destroys every object and resets every static.
    ~Engine();

    // The defaults while there is no engine.
    static const EngineSettings& Settings();
    static bool IsRunning();

    void RunFrame();
    // Sleeps for what the target frame rate leaves of the last frame's time.
    void WaitForNextFrame();
    // A request to quit was granted.
    bool HasQuit() const { return hasQuit; }

private:
    std::chrono::steady_clock::time_point frameDue;
    bool hasQuit = false;
};

}  // namespace Orvid
