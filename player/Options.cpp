#include "player/Options.h"

#include <CLI/CLI.hpp>

#include "platform/base/Text.h"
#include "platform/device/Screen.h"

namespace Player {
namespace {

using Orvid::EngineSettings;
using Orvid::RuntimePlatform;

const std::map<std::string, RuntimePlatform> Identities = {{"desktop", RuntimePlatform::WindowsPlayer},
                                                           {"android", RuntimePlatform::Android},
                                                           {"ios", RuntimePlatform::IPhone},
                                                           {"editor", RuntimePlatform::WindowsEditor}};

std::string Absolute(const std::string& path) {
    return path.empty() ? path : std::filesystem::absolute(path).string();
}

void SetFolders(EngineSettings& settings, const std::string& package) {
    const std::string root = settings.platform == RuntimePlatform::WindowsEditor ? package + "/client" : package;
    settings.currentDirectory = package;
    settings.persistentDataPath = package + "/persistent";
    settings.temporaryCachePath = package + "/cache";
    settings.dataPath = root + "/Assets";
    settings.streamingAssetsPath = root + "/streamingassets";
    if (settings.platform != RuntimePlatform::Android) return;
    settings.dataPath = package + "/package.zip";
    settings.streamingAssetsPath = "jar:file://" + settings.dataPath + "!/assets";
}

void SetSize(EngineSettings& settings, const std::string& size) {
    const std::vector<std::string> sides = Orvid::Split(size, 'x');
    const auto side = [&](size_t index) {
        const int64_t pixels = sides.size() == 2 ? Orvid::ParseInteger(sides[index]).value_or(0) : 0;
        if (pixels < 1 || pixels > Orvid::Screen::MaxSize) {
            throw CLI::ValidationError("--size",
                                       "expected WxH, each from 1 to " + std::to_string(Orvid::Screen::MaxSize));
        }
        return static_cast<int>(pixels);
    };
    settings.screenWidth = side(0);
    settings.screenHeight = side(1);
}

// The client's switches have one dash and long names, which an option parser would take apart. So only the arguments
// that name one of the player's options, and their values, reach the parser.
std::vector<std::string> TakeOwnArguments(const CLI::App& app, std::span<const char* const> all,
                                          std::vector<std::string>& rest) {
    std::vector<std::string> own;
    for (size_t i = 1; i < all.size(); ++i) {
        const std::string argument = all[i];
        const std::string name = argument.substr(0, argument.find('='));
        const CLI::Option* option = name.starts_with("--") ? app.get_option_no_throw(name) : nullptr;
        (option ? own : rest).push_back(argument);
        if (option && name == argument && option->get_expected_min() > 0 && i + 1 < all.size())
            own.emplace_back(all[++i]);
    }
    return own;
}

}  // namespace

std::variant<Options, int> ParseOptions(int argc, const char* const* argv) {
    Options options;
    EngineSettings& engine = options.engine;
    engine.isHeadless = false;
    std::string package = ".", identity = "desktop";

    CLI::App app("Runs a Lumo package. All other arguments go to the client unchanged.", "lumo-player");
    app.set_help_flag("--help", "Print this help and exit");
    app.add_option("--package", package, "The packed folder to run in; for the editor identity, the project")
        ->check(CLI::ExistingDirectory);
    app.add_option("--platform", identity, "The identity reported to the client")
        ->check(CLI::IsMember(Identities))
        ->capture_default_str();
    app.add_option("--scene", options.scene, "The start scene, in place of the one in player.json");
    app.add_flag("--headless", engine.isHeadless, "No window or sound device; drawing and mixing still happen");
    app.add_option_function<std::string>(
           "--size", [&](const std::string& size) { SetSize(engine, size); }, "The screen size (640x1136)")
        ->type_name("WxH");
    app.add_option("--step", engine.step, "A fixed frame time in seconds; frames are not paced")
        ->check(CLI::Range(1e-6, 60.0).description(""));
    app.add_option("--frames", options.frames, "Quit after this many frames")
        ->check(CLI::Range(1, INT_MAX).description(""));
    app.add_option("--screenshot", options.screenshot, "Save the last frame as a PNG file");
    app.add_option("--drive", options.drive, "Run this Lua file as a task once the start script has run, then quit")
        ->check(CLI::ExistingFile);

    std::vector<std::string> own = TakeOwnArguments(app, {argv, static_cast<size_t>(argc)}, engine.arguments);
    std::ranges::reverse(own);  // The parser takes them from the back.
    try {
        app.parse(own);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    engine.platform = Identities.at(identity);
    SetFolders(engine, std::filesystem::canonical(package));
    options.screenshot = Absolute(options.screenshot);
    options.drive = Absolute(options.drive);
    return options;
}

}  // namespace Player
