/*
 * Turns the command line into the engine's settings and the player's own options, or into an exit
 * status. The arguments are divided first: the player's own go to the parser, and the rest land
 * unchanged in the engine's arguments for the client. The parser fills the local variables and the
 * result through references, and only after it has succeeded is the package path resolved and
 * checked. The folders come last, since they depend on both the final identity and the canonical
 * package path.
 */
#include "player/Options.h"

#include <BuildSettings.h>

#include <CLI/CLI.hpp>

#include "platform/base/Text.h"
#include "platform/device/Screen.h"

namespace Player {
namespace {

using Orvid::EngineSettings;
using Orvid::RuntimePlatform;

// The keys are also the values that --platform accepts, so the lookup after parsing finds whatever
// passed that check. The default identity in ParseOptions has to be one of these keys as well.
const std::map<std::string, RuntimePlatform> Identities = {{"desktop", RuntimePlatform::WindowsPlayer},
                                                           {"android", RuntimePlatform::Android},
                                                           {"ios", RuntimePlatform::IPhone},
                                                           {"editor", RuntimePlatform::WindowsEditor}};

// An empty path stays empty, because that means the option was not given. The others are resolved
// against the folder the player was started in, so this must happen before Run changes the current
// folder: "a.png" given in /home/u becomes "/home/u/a.png".
std::string Absolute(const std::string& path) {
    return path.empty() ? path : std::filesystem::absolute(path).string();
}

// The client's own switches, which it reads from the rest of the command line under the desktop and editor identities.
constexpr const char* ClientSwitches = R"(
Arguments for the client, read in pairs under the desktop and editor identities:
  -lng LANGUAGE         the language that the client reports
  -resolution W,H       the screen resolution
  -update N             the automatic-update setting; 0 unless data files are used
  -workpath DIR         where the client keeps its per-user files
  -respath DIR/         bundles by their names from this folder
  -datapath DIR/        data files from this folder
  -confpath DIR         kept for the scripts in QvDebugManager.DebugConfPath
  -loadlua ANY          sets QvDebugManager.DebugLuaFiles for the scripts)";

// For the package "/p" the editor identity gets the data path "/p/client/Assets" and the desktop
// one "/p/Assets". The current directory is "/p" for both.
void SetFolders(EngineSettings& settings, const std::string& package) {
    const std::string root = settings.platform == RuntimePlatform::WindowsEditor ? package + "/client" : package;
    settings.currentDirectory = package;
    settings.dataPath = root + "/Assets";
    settings.streamingAssetsPath = root + "/streamingassets";
    if (settings.platform != RuntimePlatform::Android) return;
    settings.dataPath = package + "/package.zip";
    settings.streamingAssetsPath = "jar:file://" + settings.dataPath + "!/assets";
}

// Runs as an option's callback while the parser works, so the error thrown here is caught and
// printed in ParseOptions like the parser's own.
void SetSize(EngineSettings& settings, const std::string& size) {
    const std::vector<std::string> sides = Orvid::Split(size, 'x');
    const auto side = [&](size_t index) {
        // A wrong number of sides, or a side that is no integer, counts as 0 and so fails the
        // range check below: "640x480x2" splits into three and is refused. The range is checked in
        // 64 bits, before the value is narrowed to int.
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
// that begin with two dashes, or name "-h", and their values, reach the parser; it refuses those that it does not know.
std::vector<std::string> TakeOwnArguments(const CLI::App& app, std::span<const char* const> all,
                                          std::vector<std::string>& rest) {
    std::vector<std::string> own;
    // Starts at 1 to pass over the program's name.
    for (size_t i = 1; i < all.size(); ++i) {
        const std::string argument = all[i];
        // Without '=' the whole argument is the name; "--frames=10" gives "--frames".
        const std::string name = argument.substr(0, argument.find('='));
        const CLI::Option* option = name.starts_with("--") ? app.get_option_no_throw(name) : nullptr;
        (option || name.starts_with("--") || name == "-h" ? own : rest).push_back(argument);
        // The value of an option may be the next argument, and must then go along with it:
        // "--frames 10" moves both, while "--frames=10" already holds its value. A flag such as
        // --headless expects none, so what follows it is sorted by itself.
        if (option && name == argument && option->get_expected_min() > 0 && i + 1 < all.size())
            own.emplace_back(all[++i]);
    }
    return own;
}

// A project folder holds the package's files below "client", where only the editor identity looks.
void CheckIsPackage(const std::string& package, RuntimePlatform platform) {
    namespace fs = std::filesystem;
    // Unpacked assets without the zip would suit the desktop identity, but the android paths lead
    // only into package.zip.
    if (platform == RuntimePlatform::Android && fs::exists(package + "/Assets/player.json") &&
        !fs::exists(package + "/package.zip")) {
        throw CLI::ValidationError(
            "--package",
            fmt::format("\"{}\" has no package.zip for the android identity: pack it with --android", package));
    }
    if (platform == RuntimePlatform::WindowsEditor || !fs::exists(package + "/client/Assets/player.json")) return;
    // A folder that holds a project's files and packed ones too is accepted, since the packed ones
    // are found.
    if (fs::exists(package + "/Assets/player.json") || fs::exists(package + "/package.zip")) return;
    throw CLI::ValidationError("--package", fmt::format("\"{}\" is a project, not a package: pack it with lumo-pack "
                                                        "PROJECT OUT, or run it as it lies with --platform=editor",
                                                        package));
}

}  // namespace

std::variant<Options, int> ParseOptions(int argc, const char* const* argv) {
    Options options;
    EngineSettings& engine = options.engine;
    engine.isHeadless = false;
    // These stand when the options are left out: the current folder, run as the desktop identity.
    std::string package = ".", identity = "desktop";

    CLI::App app("Runs a Lumo package. All other arguments go to the client unchanged.", "lumo-player");
    app.set_help_flag("-h,--help", "Print this help and exit");
    app.set_version_flag("--version", std::string("lumo-player ") + BuildSettings::Version);
    app.footer(ClientSwitches);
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
    app.add_option("--data", options.dataFolder,
                   "The folder for the per-user data and cache, in place of those below ~/.local/share and ~/.cache")
        ->type_name("DIR");

    std::vector<std::string> own = TakeOwnArguments(app, {argv, static_cast<size_t>(argc)}, engine.arguments);
    // Unknown names with two dashes are refused here, before the parser sees them, so a misspelt
    // option gets this message. "-h" has one dash and passes on to the parser.
    for (const std::string& argument : own) {
        const std::string name = argument.substr(0, argument.find('='));
        if (!name.starts_with("--") || app.get_option_no_throw(name)) continue;
        fmt::print(stderr, "lumo-player: there is no option {}; --help lists them\n", name);
        return BadArguments;
    }
    std::ranges::reverse(own);  // The parser takes them from the back.
    try {
        app.parse(own);
        // Set before CheckIsPackage and SetFolders, which both choose by it.
        engine.platform = Identities.at(identity);
        package = std::filesystem::canonical(package);
        CheckIsPackage(package, engine.platform);
    } catch (const CLI::ParseError& error) {
        // Requests for help and the version arrive as exceptions too, and for them exit prints the
        // text and gives 0. The parser has a different code for each kind of error; all of those
        // become BadArguments.
        const int status = app.exit(error);
        return status == 0 ? 0 : BadArguments;
    }
    SetFolders(engine, package);
    options.screenshot = Absolute(options.screenshot);
    options.drive = Absolute(options.drive);
    return options;
}

}  // namespace Player
