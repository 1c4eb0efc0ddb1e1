/*
 * Checks which copy of a data file is read: after a restart a downloaded copy wins over the
 * packaged one, and a package with a later resVersion then wins over the download. The file is
 * packed with "updated", put on a local server, and fetched by Lua once the asset reads
 * "packaged".
 */
#include "platform/base/Files.h"
#include "resource/QvDataFile.h"
#include "tests/support/Nginx.h"
#include "tests/support/PackageTest.h"

namespace Testing {
namespace {

class Update : public PackageTest {
protected:
    std::string News() {
        return RunLua<std::string>("return Finder.Sync_FindTextAsset('News', 'today.txt', 'test').text");
    }
};

TEST_F(Update, ADownloadedDataFileHoldsAfterARestartUntilANewerPackageComes) {
    const std::string dataName = Morvane::QvDataFile::BundleName2DataName("news.jet");
    AddAsset("News/today.txt", "updated");
    Pack();
    // Copied while the data file still holds "updated"; the asset at the same path is rewritten
    // below.
    folder.Write("www/patch", Orvid::ReadFile(DataFileOf("news.jet")));
    const Nginx server(folder);

    AddAsset("News/today.txt", "packaged");
    Launch();
    EXPECT_EQ(News(), "packaged");
    Lua()
        .Compile(R"(
        local url, dataName = ...
        local files, paths = Morvane.QvFileUtil, Morvane.AppVariant
        Morvane.QvWebManager.HttpDownFile(url, false, function(_, result, _, _, bytes)
            if result ~= 0 then return end
            isRecorded = files.FileWriteBytes(paths.AppUpdateDataPath .. dataName, bytes) and
                         files.FileWriteText(paths.AppUpdateDataPath .. "setup.dat", "1.0.0-2", false)
        end))",
                 "=update")
        .Call(server.plain.Url() + "/patch", dataName);
    // The download ends in a callback, so frames must run until both writes have succeeded.
    FramesUntil([&] { return RunLua<bool>("return isRecorded"); });

    StartPackage();
    EXPECT_EQ(News(), "updated");

    AddAsset("News/today.txt", "repackaged");
    options.resVersion = "3";
    Launch();
    EXPECT_EQ(News(), "repackaged");
}

}  // namespace
}  // namespace Testing
