// Writes docs/api/ from the class descriptions, or checks that it is as they would write it.
#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <filesystem>

#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "tools/api-docs/ApiReference.h"

namespace {

namespace fs = std::filesystem;

// The pages that differ from those written, those missing and those that no class has any more.
std::vector<std::string> StalePages(const fs::path& folder, const std::map<std::string, std::string>& pages) {
    std::vector<std::string> stale;
    for (const auto& [name, content] : pages) {
        // The file test comes first so that a missing page counts as stale without being read; any
        // difference in content counts too.
        if (!Orvid::IsFile(folder / name) || Orvid::ReadFile(folder / name) != content) stale.push_back(name);
    }
    // With no folder yet, every page is already listed above, and the iterator below would throw.
    if (!fs::is_directory(folder)) return stale;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // Any entry that is not a page counts, subfolders included, so the folder must hold
        // nothing else. No name is listed twice, since the first loop adds only names in pages.
        if (!pages.contains(entry.path().filename().string())) stale.push_back(entry.path().filename().string());
    }
    return stale;
}

void WritePages(const fs::path& folder, const std::map<std::string, std::string>& pages) {
    // The list is complete before the first change, so removals cannot disturb the directory walk,
    // and pages that already match are not rewritten.
    for (const std::string& name : StalePages(folder, pages)) {
        if (pages.contains(name)) {
            Orvid::WriteFile(folder / name, pages.at(name));
        } else {
            fs::remove(folder / name);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    bool isCheck = false;
    CLI::App app("Writes the reference of the classes that scripts see.", "lumo-api-docs");
    app.add_option("FOLDER", folder, "Where the pages go: docs/api")->required();
    app.add_flag("--check", isCheck, "Write nothing; fail when a page is not as it would be written");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 also throws for --help, whose exit code is 0; a wrong command line gives 2, apart
        // from the EXIT_FAILURE of stale pages.
        return app.exit(error) == 0 ? EXIT_SUCCESS : 2;
    }
    return Orvid::Guarded([&] {
        const std::map<std::string, std::string> pages = ApiDocs::WriteReference();
        if (!isCheck) return WritePages(folder, pages);
        const std::vector<std::string> stale = StalePages(folder, pages);
        if (stale.empty()) return;
        throw Orvid::Error("these pages of {} are stale: {}; tools/api-docs.sh writes them again", folder,
                           fmt::join(stale, ", "));
    })
               ? EXIT_SUCCESS
               : EXIT_FAILURE;
}
