/*
 * Builds a small project, packs it and points the engine settings at the result. Assets and
 * `options` have to be in place before Pack, and Pack has to precede StartPackage, which starts
 * the client from those settings. StartPackage also defines the script globals that TakeNotes
 * relies on.
 */
#include "tests/support/PackageTest.h"

#include "resource/QvDataFile.h"

namespace Testing {

using Orvid::RuntimePlatform;

void PackageTest::AddAsset(std::string_view path, std::string_view content) {
    folder.Write(fmt::format("client/Assets/Res/{}", path), content);
}

// Each needed bundle becomes one variable of the template that refers to its "it.txt": needing "b"
// writes the asset "b/it.txt". That reference is what ties the two bundles together.
void PackageTest::AddBundle(const std::string& bundlePath, const std::vector<std::string>& needed) {
    std::vector<std::string> references;
    for (const std::string& other : needed) {
        references.push_back(fmt::format(R"({{"name": "other", "objValue": {{"asset": "{}/it.txt"}}}})", other));
    }
    AddAsset(bundlePath + "/it.txt", bundlePath);
    AddAsset(bundlePath + "/it.prefab",
             fmt::format(R"({{"components": [{{"type": "Morvane.QvUIElementRoot", "varDatas": [{}]}}]}})",
                         fmt::join(references, ",")));
}

void PackageTest::Pack(RuntimePlatform platform) {
    // Replaces whatever the test set in `options.android`; the other options are kept.
    options.android = platform == RuntimePlatform::Android;
    Packer::Pack(folder.Path(), folder / "out", options);
    settings.platform = platform;
    settings.currentDirectory = folder / "out";
    settings.dataPath = folder / (options.android ? "out/package.zip" : "out/Assets");
    settings.streamingAssetsPath =
        options.android ? "jar:file://" + settings.dataPath + "!/assets" : folder / "out/streamingassets";
}

void PackageTest::Launch(RuntimePlatform platform) {
    Pack(platform);
    StartPackage();
}

void PackageTest::StartPackage() {
    Start();
    // These are globals so that later RunLua chunks can see them. select("#", ...) counts nils as
    // well, so note("a", nil, 3) adds "a nil 3".
    RunLua(R"(
        Finder, Manager, Util, Mode = Morvane.QvResourceFinder, Morvane.QvResourceManager, Morvane.QvResourceUtil, Morvane.QvResClearMode
        notes = {}
        function note(...)
            local parts = {}
            for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
            notes[#notes + 1] = table.concat(parts, " ")
        end
    )");
}

// Puts an empty table in place first, so a note is given only once.
std::vector<std::string> PackageTest::TakeNotes() {
    return RunLua<std::vector<std::string>>("local taken = notes; notes = {}; return taken");
}

std::string PackageTest::DataFileOf(std::string_view bundleName) const {
    return folder / ("out/streamingassets/data/" + Morvane::QvDataFile::BundleName2DataName(bundleName));
}

}  // namespace Testing
