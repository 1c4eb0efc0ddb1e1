/*
 * Runs the command line tool: reads the arguments, hands the project to Packer::Pack and reports
 * the result. The exit status tells wrong arguments (2) from a failed packing (EXIT_FAILURE).
 */
#include <BuildSettings.h>

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <chrono>
#include <optional>
#include <string>

#include "packer/Packer.h"
#include "platform/base/Console.h"

namespace {

// Wrong arguments end the player with the same status.
constexpr int BadArguments = 2;

// An option that the packer does not know is refused before the folders are looked at, so that a mistyped option is
// what the user hears of, as the player does.
std::optional<std::string> UnknownOption(const CLI::App& app, int argc, char** argv) {
    // Reads the raw arguments, so it needs the options registered in `app` but nothing parsed yet.
    // What follows a lone "--" is positional and may begin with dashes.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--") break;
        // "--app-version=2.0" is looked up as "--app-version". Short options such as "-x" are not
        // looked at here and are left to the parser.
        const std::string name = argument.substr(0, argument.find('='));
        if (name.starts_with("--") && !app.get_option_no_throw(name)) return name;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    std::string project, out;
    Packer::Options options;

    CLI::App app("Turns a project folder into a package that lumo-player runs.", "lumo-pack");
    app.set_help_flag("-h,--help", "Print this help and exit");
    app.set_version_flag("--version", std::string("lumo-pack ") + BuildSettings::Version);
    app.add_option("PROJECT", project, "The project folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("OUT", out, "The package folder; an earlier package in it is replaced")->required();
    app.add_flag("--android", options.android, "Also write package.zip, for --platform=android");
    app.add_option("--app-version", options.appVersion, "The application's version")->capture_default_str();
    app.add_option("--res-version", options.resVersion, "The resources' version")->capture_default_str();
    // Has to come after the last add_option, or known options would be refused, and before parse,
    // which checks that PROJECT exists.
    if (const std::optional<std::string> unknown = UnknownOption(app, argc, argv)) {
        fmt::print(stderr, "lumo-pack: there is no option {}; --help lists them\n", *unknown);
        return BadArguments;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 also throws for --help and --version, with exit code 0; exit prints the text or
        // the error message. Its various error codes are all turned into BadArguments.
        return app.exit(error) == 0 ? EXIT_SUCCESS : BadArguments;
    }

    const auto start = std::chrono::steady_clock::now();
    Packer::Summary summary;
    // `summary` is filled inside the guarded call, so it is read only after that call has
    // succeeded.
    if (!Orvid::Guarded([&] { summary = Packer::Pack(project, out, options); })) {
        Orvid::Console::LogError(fmt::format("nothing was packed, and \"{}\" holds what it held before", out));
        return EXIT_FAILURE;
    }
    const std::chrono::duration<double> time = std::chrono::steady_clock::now() - start;
    fmt::print("packed {} bundles, {} assets, {} bytes in {:.2f} s into {}\n", summary.bundles, summary.assets,
               summary.bytes, time.count(), out);
    return EXIT_SUCCESS;
}
