// The table of open bundles and their groups.
#include "resource/QvResourceManager.h"
#include "app/shell/QvMain.h"
#include "core/AppVariant.h"
#include "core/QvLog.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Time.h"
#include "resource/QvResourceUtil.h"

namespace Morvane {
namespace {

// Keeps the open bundles in three containers that must change together: the table by name, the
// list of names in opening order, and a vector of records indexed by bundle number.
// AddResBundleLoaded enters a record or settles a clash with a namesake, then ties the survivor to
// the group of its tag; RemoveResBundleLoaded takes a record out of all of these.
// OnDestroyResBundle leaves a time stamp for WasJustDestroyed and may start garbage collection.
constexpr int Forced = static_cast<int>(QvResClearMode::ForceClear);

void LogAddition(const QvResource& res, const QvResource* resParent) {
    if (resParent) {
        QvLog::LogWarning("[AddBundle] [Childs] | ", resParent->GetBundleName(), " | ", res.GetBundleName());
    } else {
        QvLog::LogWarning("[AddBundle] [Parent] | ", res.GetBundleName(), "\n");
    }
}

}  // namespace

Ref<QvResource> QvResourceManager::AddResBundleLoaded(QvResource& res, QvResource* resParent) {
    if (QvMain::IsPrintBundleLog()) LogAddition(res, resParent);
    const std::string& name = res.GetBundleName();
    Ref<QvResource> entry = FindRecord(name);
    // A namesake without a valid bundle makes way, and its links move to res before it is
    // destroyed. The second lookup is needed because a preload-listed record stays in the table
    // even then; YieldTo below gives it the links back, along with the new bundle.
    if (entry && entry != &res && !entry->IsValidAssetBundle(false)) {
        res.TakeOverLinks(*entry);
        entry->CCOnDestroy(Forced, {});
        entry = FindRecord(name);
    }

    if (!entry) {
        entry = (*mResBundleLoaded)[name] = res;
        mResBundleLoadedIndex->push_back(name);
        const auto number = static_cast<size_t>(res.GetBundleNumber());
        // The vector grows to fit and leaves null gaps: number 12 with a size of 5 resizes it to
        // 13.
        if (number >= mResBundleLoadedByNumber.size()) mResBundleLoadedByNumber.resize(number + 1);
        mResBundleLoadedByNumber[number] = &res;
    } else if (entry != &res) {
        YieldTo(*entry, res);
    }
    // The survivor may not be res, so the parent and the group go to entry, and callers must go on
    // with the returned record.
    entry->AddResParent(resParent);
    JoinGroup(*entry);
    return entry;
}

// Links go by name, so the newcomer must not unlink what the winner depends on as it goes.
void QvResourceManager::YieldTo(QvResource& winner, QvResource& newcomer) {
    winner.TakeOverLinks(newcomer);
    if (newcomer.IsMainRes()) winner.SetMainRes(true);
    // Only a preload-listed record can be in the table without a bundle here.
    if (!winner.IsValidAssetBundle(false)) winner.SetCCAssetBundle(newcomer.TakeCCAssetBundle());
    // If the winner lacked a bundle it has taken this one by now, so it must not be unloaded any
    // earlier.
    newcomer.UnloadBundle();
    newcomer.CCOnDestroy(Forced, {});
}

void QvResourceManager::JoinGroup(QvResource& res) {
    Ref<QvResourceGroup> group = mResLoadedByGroup.GetValueByKey(res.GetResTag());
    if (!group) {
        group = New<QvResourceGroup>(res.GetResTag());
        mResLoadedByGroup.Add(res.GetResTag(), group);
    }
    group->AddToResourceGroup(res);
    res.SetResGroup(group);
}

void QvResourceManager::RemoveResBundleLoaded(QvResource& res) {
    // The table may hold the last reference, and name is still read after the erase.
    const AnyRef held(&res);
    const std::string& name = res.GetBundleName();
    if (res.GetResGroup()) res.GetResGroup()->DeleteGroupResByName(name);
    // The loser of a clash also gets here while the winner stands under the same name, and the
    // winner's entries must stay.
    if (FindRecord(name) != &res) return;
    mResBundleLoaded->erase(name);
    // A script may have put the record into the live table itself, so its number need not be indexed.
    const auto number = static_cast<size_t>(res.GetBundleNumber());
    if (number < mResBundleLoadedByNumber.size()) mResBundleLoadedByNumber[number] = nullptr;
    const auto place = std::ranges::find(*mResBundleLoadedIndex, name);
    if (place != mResBundleLoadedIndex->end()) mResBundleLoadedIndex->erase(place);
}

void QvResourceManager::OnDestroyResBundle(const QvResource& res) {
    mResBundleClearTimeList[res.GetBundleName()] = Time::FixedUnscaledTime();
    // A dependency gets the time stamp above but starts no collection.
    if (!mIsAutoGC || !res.IsMainRes()) return;
    Resources::CollectGarbage();
    if (mAutoGCNumOnce > 1 && CanRunTasks()) StartCoroutine(CoAutoGC());
}

Task QvResourceManager::CoAutoGC() {
    // Counts from 1 because OnDestroyResBundle has already made the first collection: with
    // mAutoGCNumOnce at 3, two more follow, one per awaited frame.
    for (int made = 1; made < mAutoGCNumOnce; ++made) {
        co_await mWaitForFrame;
        Resources::CollectGarbage();
    }
}

bool QvResourceManager::WasJustDestroyed(const std::string& bundleName) const {
    const auto found = mResBundleClearTimeList.find(bundleName);
    return found != mResBundleClearTimeList.end() && Time::FixedUnscaledTime() - found->second < Time::FixedDeltaTime();
}

// Returns a snapshot that holds its own references, so a caller can change the table while it
// walks the records.
std::vector<Ref<QvResource>> QvResourceManager::AllRecords() const {
    std::vector<Ref<QvResource>> records;
    for (const auto& [name, record] : *mResBundleLoaded) {
        if (record) records.push_back(record);
    }
    return records;
}

// Records that are still in it are not destroyed, but must not keep one another.
void QvResourceManager::ForgetTable() {
    for (const Ref<QvResource>& record : AllRecords()) record->DropLinks();
    for (const Ref<QvResourceGroup>& group : mResLoadedByGroup.GetValueList()) group->Clear();
    mResBundleClearTimeList.clear();
    mResLoadedByGroup.Clear();
    mResBundleLoaded->clear();
    mResBundleLoadedByNumber.clear();
    mResBundleLoadedIndex->clear();
}

QvResource* QvResourceManager::FindOpenRecord(int bundleNumber) const {
    return QvResource::OpenIn(mResBundleLoadedByNumber, bundleNumber);
}

OptionalText QvResourceManager::ConvertResourceTag(const std::string& bundleName,
                                                   const OptionalText& resourceTag) const {
    return IsInPreloadBundleList(bundleName) ? QvResTag::RES_TAG_PERSISTENT : resourceTag;
}

std::vector<std::string> QvResourceManager::GetBehindBundleList(const std::string& bundleName) const {
    std::vector<std::string> names;
    if (bundleName.empty()) {
        for (const auto& [name, record] : *mResBundleLoaded) names.push_back(name);
        return names;
    }
    const std::vector<std::string>& order = *mResBundleLoadedIndex;
    const auto last = std::find(order.rbegin(), order.rend(), bundleName);
    // base() points one past the match, hence the step back. With a, b, c, d open and b asked for,
    // base() is at c and the result is b, c, d. An unknown name gives an empty list.
    if (last != order.rend()) names.assign(std::prev(last.base()), order.end());
    return names;
}

std::string QvResourceManager::FormatBundlesStatus(const OptionalText& tips) const {
    // Builds a line such as "total bundle loaded = 3 | ui = 2 | persistent = 1".
    std::string summary = fmt::format("total bundle loaded = {}", GetBundleLoadedCount());
    std::string members;
    for (const Ref<QvResourceGroup>& group : mResLoadedByGroup.GetValueList()) {
        summary += fmt::format(" | {} = {}", group->GetResTag(), group->GetGroupResCount());
        members += group->FormatBundlesStatus() + "\n";
    }
    if (AppVariant::IsDevelopMode()) QvResourceUtil::SaveBundleGroupStatus(tips, members, false);
    return summary;
}

}  // namespace Morvane
