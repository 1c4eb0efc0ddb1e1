/*
 * Answers where the client's files are, and in which resource mode and on which system it runs.
 * Each kept path has a slot in KeptValues; its getter passes the slot and a function to Keep,
 * which works the path out on first use and returns the stored text from then on. Paths build on
 * one another through their getters, from LocalRootPath to LocalSysRoot to the asset folders, and
 * from AppDocumentPath to the update folders. A replaced path therefore reaches only those that
 * have not been read yet, so replacements belong before the first read.
 */
#include "core/AppVariant.h"

#include "core/AppConst.h"
#include "core/QvFileUtil.h"
#include "core/QvLog.h"
#include "platform/base/Statics.h"
#include "platform/base/Text.h"
#include "platform/scene/Application.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

// Marks an AutoUpdate that nobody has set, and is also the id that OSId reports in the editor.
constexpr int Undecided = -1;

// An empty path means "not worked out yet" and not "no path". Assigning {} to the whole struct
// thus makes every value start again from its default.
struct KeptValues {
    QvResMode resMode = QvResMode::undefined;
    int autoUpdate = Undecided;
    OptionalText localRootPath, localDataPath, localSysRoot, localSymPath, localAssetsPartsRootPath, localAssetsPath,
        localAssetsDataPath, localAssetsDataEtcPath, localPartsRoot, localBundlesRoot, localLogPath;
    OptionalText appAssetPath, appDataPath, appDataEtcPath, appDocumentPath, appUpdateAssetPath, appUpdateDataPath,
        appUpdateDataEtcPath, appUpdateCachePath, appCachePath, appCurrentWorkPath;
};

KeptValues kept;
// A script may set a path while a worker reads it. Recursive, as paths are built on one another.
std::recursive_mutex pathLock;

// Takes the lock because a worker may be in the middle of reading a path. platformDev is a public
// static outside the struct, so it has to be reset by itself.
const OnReset reset([] {
    const std::lock_guard guard(pathLock);
    kept = {};
    AppVariant::platformDev = false;
});

// workOut runs with the lock held and usually calls another getter, which comes back here on the
// same thread. LocalSymPath, for example, may nest through LocalSysRoot into LocalRootPath, taking
// the lock three times. The result is a copy, made before the lock is released, so a later Replace
// cannot change the text under the caller.
std::string Keep(OptionalText& path, std::string (*workOut)()) {
    const std::lock_guard guard(pathLock);
    if (!path) path = workOut();
    return *path;
}

// An empty value clears the slot, and the next read works the default out again. Paths already
// built on the old value stay as they are.
void Replace(OptionalText& path, const OptionalText& value) {
    const std::lock_guard guard(pathLock);
    path = value;
}

// Absolute and without relative steps, whatever is on the disk. A final '/' stays.
std::string FullPath(std::string_view path) {
    // The current folder counts only for a relative path, as joining an absolute one drops the
    // base. The steps are then resolved in the text alone: "/w/a/../b/" becomes "/w/b/", even if
    // no such folder exists.
    const std::filesystem::path base = QvFileUtil::PathTurnBackslashes(Application::CurrentDirectory());
    return (base / QvFileUtil::PathTurnBackslashes(path)).lexically_normal().string();
}

// Returns the folder without a final '/', which AppAssetPath adds. In the editor, a data path of
// "/w/proj/Assets" gives "/w/proj/streamingassets", beside the project's assets. The Windows
// player looks in its working folder, so starting it from elsewhere changes the result.
std::string PackageFolder() {
    if (Application::IsEditor()) return FullPath(Application::DataPath() + "/../" + AppConst::Streamingassets);
    if (Application::Platform() != RuntimePlatform::WindowsPlayer) return Application::StreamingAssetsPath();
    return QvFileUtil::PathTurnBackslashes(Application::CurrentDirectory() + "/" + AppConst::Streamingassets);
}

// The writable counterpart of PackageFolder: a folder beside the assets in the editor, the working
// folder in the Windows player, and the platform's persistent folder elsewhere.
std::string UserFolder() {
    if (Application::IsEditor()) return FullPath(Application::DataPath() + "/../Persistent");
    if (Application::Platform() == RuntimePlatform::WindowsPlayer) return Application::CurrentDirectory();
    return Application::PersistentDataPath();
}

// An empty name means the editor, which stands for no target system; an unknown player has the
// name "unknown" instead.
struct OperatingSystem {
    int id;
    OptionalText name;
};

// The editor is tested before the platform, so an editor running on Windows is not taken for the
// Windows player. A platform without a case, such as the Mac player, gets id 0.
OperatingSystem CurrentSystem() {
    if (Application::IsEditor()) return {Undecided, std::nullopt};
    switch (Application::Platform()) {
        case RuntimePlatform::Android: return {1, AppConst::OS_ANDROID};
        case RuntimePlatform::IPhone: return {2, AppConst::OS_IOS};
        case RuntimePlatform::WindowsPlayer: return {3, AppConst::OS_WIN};
        default: return {0, AppConst::OS_UNKNOWN};
    }
}

}  // namespace

ORVID_OPEN_ENUM(QvResMode, "Morvane.QvResMode", undefined, Editor, Res, Data);
ORVID_CLASS(AppVariant, "Morvane.AppVariant");

// A property listed with one function is read-only for scripts. LocalRootPath is among these, so
// scripts redirect the local tree from LocalSysRoot downwards.
void AppVariant::Describe(Class<AppVariant>& type) {
    type.Constructor<>()
        .StaticMethod("IsDevelopMode", &IsDevelopMode)
        .StaticProperty("ResMode", &ResMode, &SetResMode)
        .StaticProperty("AutoUpdate", &AutoUpdate, &SetAutoUpdate)
        .StaticProperty("OSId", &OSId)
        .StaticProperty("OSName", &OSName)
        .StaticProperty("AppContentPath", &AppContentPath)
        .StaticProperty("LocalRootPath", &LocalRootPath)
        .StaticProperty("LocalDataPath", &LocalDataPath)
        .StaticProperty("LocalSysRoot", &LocalSysRoot, &SetLocalSysRoot)
        .StaticProperty("LocalSymPath", &LocalSymPath)
        .StaticProperty("LocalAssetsPartsRootPath", &LocalAssetsPartsRootPath, &SetLocalAssetsPartsRootPath)
        .StaticProperty("LocalAssetsPath", &LocalAssetsPath, &SetLocalAssetsPath)
        .StaticProperty("LocalAssetsDataPath", &LocalAssetsDataPath, &SetLocalAssetsDataPath)
        .StaticProperty("LocalAssetsDataEtcPath", &LocalAssetsDataEtcPath, &SetLocalAssetsDataEtcPath)
        .StaticProperty("LocalPartsRoot", &LocalPartsRoot, &SetLocalPartsRoot)
        .StaticProperty("LocalBundlesRoot", &LocalBundlesRoot, &SetLocalBundlesRoot)
        .StaticProperty("LocalLogPath", &LocalLogPath)
        .StaticProperty("AppAssetPath", &AppAssetPath, &SetAppAssetPath)
        .StaticProperty("AppDataPath", &AppDataPath, &SetAppDataPath)
        .StaticProperty("AppDataEtcPath", &AppDataEtcPath, &SetAppDataEtcPath)
        .StaticProperty("AppDocumentPath", &AppDocumentPath, &SetAppDocumentPath)
        .StaticProperty("AppUpdateAssetPath", &AppUpdateAssetPath, &SetAppUpdateAssetPath)
        .StaticProperty("AppUpdateDataPath", &AppUpdateDataPath, &SetAppUpdateDataPath)
        .StaticProperty("AppUpdateDataEtcPath", &AppUpdateDataEtcPath, &SetAppUpdateDataEtcPath)
        .StaticProperty("AppUpdateCachePath", &AppUpdateCachePath, &SetAppUpdateCachePath)
        .StaticProperty("AppCachePath", &AppCachePath, &SetAppCachePath)
        .StaticProperty("AppCurrentWorkPath", &AppCurrentWorkPath);
}

// In Res and Editor mode this is true on any platform. In Data mode it takes platformDev or the
// Mac player.
bool AppVariant::IsDevelopMode() {
    return platformDev || Application::Platform() == RuntimePlatform::MacPlayer || ResMode() == QvResMode::Res ||
           ResMode() == QvResMode::Editor;
}

// The default is returned but not stored, so the slot keeps telling whether a mode was chosen.
// Setting the mode to undefined brings the default back.
QvResMode AppVariant::ResMode() {
    if (kept.resMode != QvResMode::undefined) return kept.resMode;
    return Application::IsEditor() ? QvResMode::Editor : QvResMode::Data;
}

void AppVariant::SetResMode(QvResMode value) {
    kept.resMode = value;
    QvLog::LogWarning("set ResMode = ", value);
}

int AppVariant::AutoUpdate() {
    return kept.autoUpdate == Undecided ? 0 : kept.autoUpdate;
}

void AppVariant::SetAutoUpdate(int value) {
    // The mode is looked at now and not when the value is read, so SetResMode has to come first.
    // In Res mode, SetAutoUpdate(1) stores 0, and a later change to Data does not bring the 1
    // back. The log line shows the stored value, not the requested one.
    kept.autoUpdate = ResMode() == QvResMode::Data ? value : 0;
    QvLog::LogWarning("set AutoUpdate = ", kept.autoUpdate);
}

int AppVariant::OSId() {
    return CurrentSystem().id;
}

OptionalText AppVariant::OSName() {
    return CurrentSystem().name;
}

// Worked out on each call and not kept. On Android the result is a URL into the package and not a
// path that ordinary file functions can open. The Android and iPhone forms end with '/', the
// default does not.
std::string AppVariant::AppContentPath() {
    switch (Application::Platform()) {
        case RuntimePlatform::Android: return "jar:file://" + Application::DataPath() + "!/assets/";
        case RuntimePlatform::IPhone: return Application::DataPath() + "/Raw/";
        default: return Application::DataPath();
    }
}

std::string AppVariant::LocalRootPath() {
    return Keep(kept.localRootPath, [] {
        const bool isSimulator = Application::Platform() == RuntimePlatform::WindowsPlayer;
        return FullPath(Application::DataPath() +
                        (isSimulator ? AppConst::LocalSimulatorToAssetsDepth : AppConst::LocalRootToAssetsDepth));
    });
}

std::string AppVariant::LocalDataPath() {
    return Keep(kept.localDataPath, [] { return FullPath(LocalRootPath() + "data/"); });
}

// On Android, with a root of "/w/publish/", this is "/w/publish/sys_android/". The editor has no
// OS name, so the folder there is plain "sys_/" unless SetLocalSysRoot names another.
std::string AppVariant::LocalSysRoot() {
    return Keep(kept.localSysRoot,
                [] { return FullPath(LocalRootPath() + AppConst::LocalSysPrefix + OSName().value_or("") + "/"); });
}

std::string AppVariant::LocalSymPath() {
    return Keep(kept.localSymPath, [] { return LocalSysRoot() + AppConst::LocalSymDirName + "/"; });
}

std::string AppVariant::LocalAssetsPartsRootPath() {
    return Keep(kept.localAssetsPartsRootPath, [] { return LocalSysRoot() + AppConst::LocalPartsRootName + "/"; });
}

std::string AppVariant::LocalAssetsPath() {
    return Keep(kept.localAssetsPath, [] { return LocalSysRoot() + AppConst::LocalAssetsDirName + "/"; });
}

std::string AppVariant::LocalAssetsDataPath() {
    return Keep(kept.localAssetsDataPath,
                [] { return FullPath(LocalAssetsPath() + AppConst::BundleDataDirName + "/"); });
}

std::string AppVariant::LocalAssetsDataEtcPath() {
    return Keep(kept.localAssetsDataEtcPath, [] { return LocalAssetsPath() + AppConst::DataEtcDirName + "/"; });
}

// Starts out as the same folder as LocalAssetsPartsRootPath but has its own slot, so replacing one
// leaves the other alone.
std::string AppVariant::LocalPartsRoot() {
    return Keep(kept.localPartsRoot, [] { return LocalSysRoot() + AppConst::LocalPartsRootName + "/"; });
}

std::string AppVariant::LocalBundlesRoot() {
    return Keep(kept.localBundlesRoot, [] { return LocalSysRoot() + AppConst::LocalBundlesRoot + "/"; });
}

// Joined as plain text without FullPath, so the "/../" stays in the result. Compare it with other
// paths only after normalising it.
std::string AppVariant::LocalLogPath() {
    return Keep(kept.localLogPath, [] { return Application::DataPath() + "/../" + AppConst::LocalLogDirName + "/"; });
}

std::string AppVariant::AppAssetPath() {
    return Keep(kept.appAssetPath, [] { return PackageFolder() + "/"; });
}

std::string AppVariant::AppDataPath() {
    return Keep(kept.appDataPath, [] { return AppAssetPath() + AppConst::BundleDataDirName + "/"; });
}

std::string AppVariant::AppDataEtcPath() {
    return Keep(kept.appDataEtcPath, [] { return AppAssetPath() + AppConst::DataEtcDirName + "/"; });
}

// The root of the update folders and of the default cache. UserFolder may hold backslashes on
// Windows, so they are turned before the name is joined on.
std::string AppVariant::AppDocumentPath() {
    return Keep(kept.appDocumentPath, [] {
        return QvFileUtil::PathConcat(QvFileUtil::PathTurnBackslashes(UserFolder()), AppConst::AppName) + "/";
    });
}

std::string AppVariant::AppUpdateAssetPath() {
    return Keep(kept.appUpdateAssetPath, [] { return AppDocumentPath() + AppConst::UpdateDirName + "/"; });
}

std::string AppVariant::AppUpdateDataPath() {
    return Keep(kept.appUpdateDataPath, [] { return AppUpdateAssetPath() + AppConst::BundleDataDirName + "/"; });
}

std::string AppVariant::AppUpdateDataEtcPath() {
    return Keep(kept.appUpdateDataEtcPath, [] { return AppUpdateAssetPath() + AppConst::DataEtcDirName + "/"; });
}

std::string AppVariant::AppUpdateCachePath() {
    return Keep(kept.appUpdateCachePath, [] { return AppDocumentPath() + AppConst::UpdateCacheDirName + "/"; });
}

// Phones and WebGL have a temporary folder supplied by the platform. Elsewhere the cache is a
// folder inside the document folder and moves with it if that is replaced in time.
std::string AppVariant::AppCachePath() {
    return Keep(kept.appCachePath, [] {
        const bool hasOwnCache = Application::IsMobilePlatform() || Application::Platform() == RuntimePlatform::WebGL;
        return hasOwnCache ? Application::TemporaryCachePath() + "/" : AppDocumentPath() + "_appcache/";
    });
}

// Flattens the working folder into one name without separators: on Windows, "C:\game\run" becomes
// "C__game_run", the colon and the first backslash giving one underscore each.
std::string AppVariant::AppCurrentWorkPath() {
    return Keep(kept.appCurrentWorkPath, [] {
        const char* separator = Application::Platform() == RuntimePlatform::MacEditor ? "/" : "\\";
        return ReplaceAll(ReplaceAll(Application::CurrentDirectory(), separator, "_"), ":", "_");
    });
}

// Comes before the first read of the asset, parts, bundle and symbol paths, which copy this root
// into their own slots. The value is used as it is, so it needs its final '/'.
void AppVariant::SetLocalSysRoot(const OptionalText& value) {
    Replace(kept.localSysRoot, value);
}

void AppVariant::SetLocalAssetsPartsRootPath(const OptionalText& value) {
    Replace(kept.localAssetsPartsRootPath, value);
}

void AppVariant::SetLocalAssetsPath(const OptionalText& value) {
    Replace(kept.localAssetsPath, value);
}

void AppVariant::SetLocalAssetsDataPath(const OptionalText& value) {
    Replace(kept.localAssetsDataPath, value);
}

void AppVariant::SetLocalAssetsDataEtcPath(const OptionalText& value) {
    Replace(kept.localAssetsDataEtcPath, value);
}

void AppVariant::SetLocalPartsRoot(const OptionalText& value) {
    Replace(kept.localPartsRoot, value);
}

void AppVariant::SetLocalBundlesRoot(const OptionalText& value) {
    Replace(kept.localBundlesRoot, value);
}

// AppDataPath and AppDataEtcPath are built on this one. If either was read before, it keeps the
// old folder until it is replaced or cleared too.
void AppVariant::SetAppAssetPath(const OptionalText& value) {
    Replace(kept.appAssetPath, value);
}

void AppVariant::SetAppDataPath(const OptionalText& value) {
    Replace(kept.appDataPath, value);
}

void AppVariant::SetAppDataEtcPath(const OptionalText& value) {
    Replace(kept.appDataEtcPath, value);
}

// Reaches furthest of the setters for the application's paths: the update folders, the update
// cache and, off phones and WebGL, the cache follow it if they have not been read yet.
void AppVariant::SetAppDocumentPath(const OptionalText& value) {
    Replace(kept.appDocumentPath, value);
}

void AppVariant::SetAppUpdateAssetPath(const OptionalText& value) {
    Replace(kept.appUpdateAssetPath, value);
}

void AppVariant::SetAppUpdateDataPath(const OptionalText& value) {
    Replace(kept.appUpdateDataPath, value);
}

void AppVariant::SetAppUpdateDataEtcPath(const OptionalText& value) {
    Replace(kept.appUpdateDataEtcPath, value);
}

void AppVariant::SetAppUpdateCachePath(const OptionalText& value) {
    Replace(kept.appUpdateCachePath, value);
}

// Nothing here builds on the cache path, so this may be replaced at any time without leaving
// another path behind.
void AppVariant::SetAppCachePath(const OptionalText& value) {
    Replace(kept.appCachePath, value);
}

}  // namespace Morvane
