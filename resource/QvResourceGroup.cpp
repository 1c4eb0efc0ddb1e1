/*
 * Keeps the records of one group by bundle name, in one list of them all and one of those without
 * a parent. Clearing works on the second list: it asks the first record there to clear itself,
 * again and again, until the list is empty or a limit is passed. The loops remove nothing
 * themselves, so they advance only as clearing a record leads back to the methods here that update
 * the lists.
 */
#include "resource/QvResourceGroup.h"

#include "core/QvLog.h"
#include "platform/types/Class.h"
#include "resource/QvResourceManager.h"

namespace Morvane {

ORVID_CLASS(QvResourceGroup, "Morvane.QvResourceGroup");

void QvResourceGroup::Describe(Class<QvResourceGroup>& type) {
    type.Constructor<std::string>()
        .Method("GetResTag", &QvResourceGroup::GetResTag)
        .Method("GetGroupResCount", &QvResourceGroup::GetGroupResCount)
        .Method("AddToResourceGroup", &QvResourceGroup::AddToResourceGroup)
        .Method("OnGroupResParentChanged", &QvResourceGroup::OnGroupResParentChanged)
        .Method("DeleteGroupResByName", &QvResourceGroup::DeleteGroupResByName)
        .Method("MarkGroupResToDelete", &QvResourceGroup::MarkGroupResToDelete)
        .Method("DeleteGroupResByMark", &QvResourceGroup::DeleteGroupResByMark)
        .Method("ClearCheckGroup", &QvResourceGroup::ClearCheckGroup)
        .Method("ClearCheckGroupAsync", &QvResourceGroup::ClearCheckGroupAsync)
        .Method("Clear", &QvResourceGroup::Clear)
        .Method("FormatBundlesStatus", &QvResourceGroup::FormatBundlesStatus);
}

void QvResourceGroup::AddToResourceGroup(QvResource& res) {
    mGroupResList.Add(res.GetBundleName(), res);
    OnGroupResParentChanged(res);
}

// The list is not worked out on demand, so this has to be called whenever a record gains its first
// parent or loses its last.
void QvResourceGroup::OnGroupResParentChanged(QvResource& res) {
    if (res.IsResNoParent()) {
        mGroupParentList.Add(res.GetBundleName(), res);
    } else {
        mGroupParentList.Remove(res.GetBundleName());
    }
}

void QvResourceGroup::DeleteGroupResByName(const std::string& bundleName) {
    mGroupParentList.Remove(bundleName);
    mGroupResList.Remove(bundleName);
}

int QvResourceGroup::DeleteGroupResByMark() {
    // The marks are taken out first, so a name marked during the deletion waits for the next call.
    const auto marked = std::exchange(mGroupWaitDelList, {});
    for (const std::string& bundleName : marked.GetKeyList()) DeleteGroupResByName(bundleName);
    // Counts the marked names, whether or not a record was still listed under each.
    return marked.Count();
}

// Only empties the lists: no record is asked to clear itself or has its count released here.
void QvResourceGroup::Clear() {
    mGroupWaitDelList.Clear();
    mGroupParentList.Clear();
    mGroupResList.Clear();
}

bool QvResourceGroup::ClearFirst(QvResClearMode clearMode, bool bUnloadAllObject, const std::string& reason) {
    // The Ref keeps the record alive while clearing it may take it off both lists. An empty list
    // gives null, which ends the callers' loops.
    const Ref<QvResource> first = mGroupParentList.GetValueAt(0);
    if (first) first->ClearCheckResource(clearMode, bUnloadAllObject, reason);
    // True means that there was a record to ask, not that it agreed to clear. One that refuses
    // stays first and is asked again, which is why the callers limit their passes.
    return static_cast<bool>(first);
}

int QvResourceGroup::ClearCheckGroup(QvResClearMode clearMode, bool bUnloadAllObject) {
    // The limit is tested before each pass, so one more than MAX_GROUP_CLEAR_TIMES can run: with a
    // limit of 3, passes 0 to 3 make four calls and the result is 4. An empty group gives 0.
    int passes = 0;
    while (passes <= MAX_GROUP_CLEAR_TIMES && ClearFirst(clearMode, bUnloadAllObject, "[ClearGroup]")) ++passes;
    if (mGroupParentList.Count() > 0) QvLog::LogError(mResTag, " | group cleartimes=", passes);
    return passes;
}

void QvResourceGroup::ClearCheckGroupAsync(QvResClearMode clearMode, bool bUnloadAllObject,
                                           const ClearGroupCallback& clearCallback, int clearTimes) {
    QvResourceManager* manager = QvResourceManager::Instance();
    // With no manager to run the coroutine, nothing is cleared, but the caller still gets its
    // answer, with the count it passed in.
    if (!manager) return clearCallback(clearTimes);
    manager->StartCoroutine(CoClearCheckGroup(clearMode, bUnloadAllObject, clearCallback, clearTimes));
}

// The callback is taken by value, as the coroutine may outlive the caller's copy. The body awaits
// nothing, so once started it runs through in one go.
Task QvResourceGroup::CoClearCheckGroup(QvResClearMode clearMode, bool bUnloadAllObject,
                                        ClearGroupCallback clearCallback, int clearTimes) {
    bool givesUp = false;
    // The passes are counted apart, so that a start far below 0 cannot make the chain longer.
    for (int pass = 0; !givesUp && ClearFirst(clearMode, bUnloadAllObject, "[ClearGroup Async]"); ++pass) {
        // Stops at the largest int, as adding to that would overflow.
        if (clearTimes < std::numeric_limits<int>::max()) ++clearTimes;
        // With a limit of 3, a start of 0 gives up after the fourth pass, at 4, and a start of 2
        // after the second. A start of -100 gives up on the pass number instead, after the fourth,
        // at -96.
        givesUp = clearTimes > MAX_GROUP_CLEAR_TIMES || pass == MAX_GROUP_CLEAR_TIMES;
    }
    clearCallback(clearTimes);
    if (givesUp) QvLog::LogError("group cleartimes=", clearTimes);
    co_return;
}

std::string QvResourceGroup::FormatBundlesStatus() const {
    const std::string prefix = "[" + mResTag + "] ";
    // The separator holds the prefix too, so that every line gets it: tag "ui" with bundles a and
    // b gives "[ui] a" and "[ui] b" on lines of their own. An empty group still gives one line,
    // with the prefix alone.
    return fmt::format("{}{}\n", prefix, fmt::join(mGroupResList.GetKeyList(), "\n" + prefix));
}

}  // namespace Morvane
