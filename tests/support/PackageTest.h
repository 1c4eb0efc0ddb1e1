// The fixture for tests of the client running from a package. Add files to the project, then Launch.
#pragma once

#include "packer/Packer.h"
#include "tests/support/ClientTest.h"

namespace Testing {

class PackageTest : public ClientTest {
protected:
    // By its path below "Res".
    void AddAsset(std::string_view path, std::string_view content);
    // Adds "<bundlePath>/it.txt", which holds the path, and a template "it.prefab" that needs those of the other
    // bundles.
    void AddBundle(const std::string& bundlePath, const std::vector<std::string>& needed = {});

    // Packs the project into "out", and points `settings` there.
    void Pack(Orvid::RuntimePlatform platform = Orvid::RuntimePlatform::WindowsPlayer);
    // Packs and starts. Scripts have Finder, Manager, Util and Mode for the resource system's classes, and note(...),
    // which adds its arguments as one line to what TakeNotes gives.
    void Launch(Orvid::RuntimePlatform platform = Orvid::RuntimePlatform::WindowsPlayer);
    void StartPackage();
    std::vector<std::string> TakeNotes();

    // The path of a bundle's data file in the desktop package.
    std::string DataFileOf(std::string_view bundleName) const;

    Packer::Options options;
};

}  // namespace Testing
