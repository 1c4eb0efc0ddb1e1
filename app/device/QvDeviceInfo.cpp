#include "app/device/QvDeviceInfo.h"

#include "app/device/NativeHelper.h"
#include "app/lua/QvLuaManager.h"
#include "platform/base/Console.h"
#include "platform/device/Clipboard.h"
#include "platform/scene/Application.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

using Vexo::Overlay;

constexpr Rectangle BoxArea{0, 0, 450, 450}, TextArea{10, 10, 200, 80};
constexpr Rectangle NamesButton{230, 410, 100, 30}, InfoButton{340, 410, 100, 30};
const Vexo::OverlayStyle Style{.fontSize = 30, .color = {1, 0, 0}};

std::string FreshMemoryLines() {
    using Native = NativeHelper;
    Native::GetMemoryStatus();
    Native::CheckProfileMemory();
    const std::pair<const char*, int> figures[] = {
        {"OrvidReservedMen", Native::orvidMemReserved},
        {"OrvidAllocatedMen", Native::orvidMemAllocated},
        {"OrvidReservedUnusedMen", Native::orvidMemReservedUnused},
        {"OrvidManagedHeapMen", Native::orvidManagedHeap},
        {"OrvidManagedHeapUsedMen", Native::orvidManagedHeapUsed},
        {"OrvidGfxAllocatedMen", Native::orvidGfxAllocatedMen},
        {"AppMen", Native::sysMemApp},
        {"TotalMen", Native::sysMemTotal},
        {"LeftMen", Native::sysMemLeft},
        {"NeedMen", Native::sysMemNeedHold},
    };
    std::string lines;
    for (const auto& [name, figure] : figures) lines += fmt::format("\n{}={}", name, figure);
    return lines;
}

void LogBundles(bool withParents) {
    const std::vector<BundleCensus::Bundle> bundles = QvDeviceInfo::census.listLoaded();
    std::string text = fmt::format("bundle count = {}\n", bundles.size());
    for (const auto& [name, parents] : bundles) {
        text += fmt::format("{}:{}\n", name, parents.size());
        if (!withParents) continue;
        for (const std::string& parent : parents) text += fmt::format("\t->{}\n", parent);
    }
    Console::Log(text);
    if (Application::Platform() == RuntimePlatform::WindowsEditor) Clipboard::SetText(text);
}

}  // namespace

ORVID_CLASS(QvDeviceInfo, "Morvane.QvDeviceInfo");

void QvDeviceInfo::Describe(Class<QvDeviceInfo>& type) {
    type.Base<OverlayBehaviour>().Field("showFullInfo", &QvDeviceInfo::showFullInfo, Stored);
}

void QvDeviceInfo::OnGUI() {
    const std::optional<int> loadedBundles = census.countLoaded();
    if (!loadedBundles) return;
    const std::string summary = Summary(*loadedBundles);
    Overlay::Box(BoxArea);
    Overlay::Label(TextArea, summary, Style);
    if (Overlay::Button(NamesButton, "Bundle Name")) LogBundles(false);
    if (Overlay::Button(InfoButton, "Bundle Info")) LogBundles(true);
}

std::string QvDeviceInfo::Summary(int loadedBundles) const {
    const int scriptBundles = QvLuaManager::gInstance ? QvLuaManager::gInstance->GetLuaBundleCount() : 0;
    const int sum = loadedBundles + scriptBundles;
    if (showFullInfo) return fmt::format("Bundle:{}{}\nFrameCount={}", sum, FreshMemoryLines(), mFrameCount);
    return fmt::format("Bundle:{}\nResBunlde:{}\nLuaBunlde:{}\nFrameCount:{}", sum, loadedBundles, scriptBundles,
                       mFrameCount);
}

}  // namespace Morvane
