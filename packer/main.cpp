#include <CLI/CLI.hpp>

#include "packer/Packer.h"
#include "platform/base/Console.h"

int main(int argc, char** argv) {
    std::string project, out;
    Packer::Options options;

    CLI::App app("Turns a project folder into a package that lumo-player runs.", "lumo-pack");
    app.add_option("PROJECT", project, "The project folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("OUT", out, "The package folder; an earlier package in it is replaced")->required();
    app.add_flag("--android", options.android, "Also write package.zip, for --platform=android");
    app.add_option("--app-version", options.appVersion, "The application's version")->capture_default_str();
    app.add_option("--res-version", options.resVersion, "The resources' version")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    return Orvid::Guarded([&] { Packer::Pack(project, out, options); }) ? EXIT_SUCCESS : EXIT_FAILURE;
}
