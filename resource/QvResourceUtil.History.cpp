// The development history files in the user's folder. What is appended to them is UTF-16.
#include "resource/QvResourceUtil.h"
#include "core/QvFileUtil.h"
#include "core/QvLog.h"
#include "platform/scene/Application.h"
#include "resource/QvDataFile.h"

namespace Morvane {
namespace {

bool KeepsHistory() {
    return Application::IsEditor() || Application::Platform() == RuntimePlatform::WindowsPlayer;
}

// True when it has appended a line.
bool ResetOrAppend(std::string_view file, bool bReset, std::string_view bundleName, std::string_view columns = {}) {
    // A reset writes an empty text and ends there, even when a bundle name comes with it. An empty
    // name without a reset writes nothing. Both give false, so callers that log do so for real
    // lines.
    if (!KeepsHistory()) return false;
    const std::string path = AppVariant::AppDocumentPath().append(file);
    if (bReset) QvFileUtil::FileWriteText(path, "", false);
    if (bReset || bundleName.empty()) return false;
    // The columns follow the name directly, so they must bring their own separator: "a.jet" with
    // "\t120" becomes one line of two tab-separated fields.
    QvFileUtil::FileAppendUnicode(path, fmt::format("{}{}\n", FileNameOf(bundleName), columns));
    return true;
}

}  // namespace

void QvResourceUtil::SaveBootUpdateHistory(const std::string& bundleName, bool bReset) {
    if (ResetOrAppend("BootUpdateHistory.txt", bReset, bundleName)) QvLog::Log("boot update | ", bundleName);
}

void QvResourceUtil::SaveSilentUpdateList(const std::string& bundleName, bool bReset) {
    ResetOrAppend("/SilentUpdateHistory.txt", bReset, bundleName);
}

// The size is that of the data file in the package's manifest, or 0.
void QvResourceUtil::SaveBundleRequestList(const std::string& bundleName, bool bReset) {
    // A reset passes in every resource mode, while lines are added in Data mode alone.
    if (!KeepsHistory() || (!bReset && !IsResMode(QvResMode::Data))) return;
    const QvDataJson::FileInfo file = QvDataJson::GetFileInfo(QvDataFile::BundleName2DataName(bundleName));
    ResetOrAppend("BundleRequestHistory.txt", bReset, bundleName, fmt::format("\t{}", file ? file->size : 0));
    // The empty name means that this call can clear the second file but not add to it.
    ResetOrAppend("BundleRequestExceptPartDefault.txt", bReset, {});
}

void QvResourceUtil::SaveBundleGroupStatus(const OptionalText& fileTitle, const std::string& text, bool bAppend) {
    if (!KeepsHistory()) return;
    const std::string path = AppVariant::AppDocumentPath() + fileTitle.value_or("BundleGroupStatus") + ".txt";
    // The text goes in as given, so a caller that appends lines must end them itself.
    bAppend ? QvFileUtil::FileAppendUnicode(path, text) : QvFileUtil::FileWriteText(path, text, false);
}

}  // namespace Morvane
