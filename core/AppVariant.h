// The client's run-time paths and modes. Each is worked out from the platform on its first read, and then kept.
//
// Folder paths end with '/'. A setter stores its value as it is and leaves alone what was already derived from the old
// one; an absent path is worked out again on the next read. Paths may be read from any thread.
#pragma once

#include "core/OptionalText.h"

namespace Morvane {

// Where assets come from.
enum class QvResMode {
    undefined = 0,
    Editor = 1,  // The editor's project.
    Res = 2,     // Bundle files under LocalBundlesRoot.
    Data = 3,    // Data files of the update folder or the package.
};

class AppVariant {
public:
    static void Describe(Class<AppVariant>& type);

    // Set by scripts, through the entry component.
    static inline bool platformDev = false;
    static bool IsDevelopMode();

    static QvResMode ResMode();
    static void SetResMode(QvResMode value);
    static int AutoUpdate();
    // Stores 0 unless the resource mode is Data.
    static void SetAutoUpdate(int value);
    // In the editor -1 and absent.
    static int OSId();
    static OptionalText OSName();

    // The build tree of a developer's machine.
    static std::string LocalRootPath();
    static std::string LocalDataPath();
    static std::string LocalSysRoot();
    static std::string LocalSymPath();
    static std::string LocalAssetsPartsRootPath();
    static std::string LocalAssetsPath();
    static std::string LocalAssetsDataPath();
    static std::string LocalAssetsDataEtcPath();
    static std::string LocalPartsRoot();
    static std::string LocalBundlesRoot();
    static std::string LocalLogPath();

    // The package. AppContentPath is never kept, and ends with '/' only on phones.
    static std::string AppContentPath();
    static std::string AppAssetPath();
    static std::string AppDataPath();
    static std::string AppDataEtcPath();

    // The user's own folders.
    static std::string AppDocumentPath();
    static std::string AppUpdateAssetPath();
    static std::string AppUpdateDataPath();
    static std::string AppUpdateDataEtcPath();
    static std::string AppUpdateCachePath();
    static std::string AppCachePath();

    // The current directory as a word for a file name.
    static std::string AppCurrentWorkPath();

    static void SetLocalSysRoot(const OptionalText& value);
    static void SetLocalAssetsPartsRootPath(const OptionalText& value);
    static void SetLocalAssetsPath(const OptionalText& value);
    static void SetLocalAssetsDataPath(const OptionalText& value);
    static void SetLocalAssetsDataEtcPath(const OptionalText& value);
    static void SetLocalPartsRoot(const OptionalText& value);
    static void SetLocalBundlesRoot(const OptionalText& value);
    static void SetAppAssetPath(const OptionalText& value);
    static void SetAppDataPath(const OptionalText& value);
    static void SetAppDataEtcPath(const OptionalText& value);
    static void SetAppDocumentPath(const OptionalText& value);
    static void SetAppUpdateAssetPath(const OptionalText& value);
    static void SetAppUpdateDataPath(const OptionalText& value);
    static void SetAppUpdateDataEtcPath(const OptionalText& value);
    static void SetAppUpdateCachePath(const OptionalText& value);
    static void SetAppCachePath(const OptionalText& value);
};

}  // namespace Morvane
