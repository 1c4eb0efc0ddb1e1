// The records of one tag. Clearing a group clears the members that had no parent when they joined; their dependencies
// go with them.
#pragma once

#include "resource/QvResource.h"

namespace Morvane {

class QvResourceGroup final : public Entity {
public:
    using ClearGroupCallback = Callback<void(int clearTimes)>;

    // A member that refuses to go stays first, so a clear gives up after one pass more than this.
    static constexpr int MAX_GROUP_CLEAR_TIMES = 334;

    static void Describe(Class<QvResourceGroup>& type);

    explicit QvResourceGroup(const std::string& tag) : mResTag(QvResTag::OrNone(tag)) {}

    const std::string& GetResTag() const { return mResTag; }
    int GetGroupResCount() const { return mGroupResList.Count(); }

    void AddToResourceGroup(QvResource& res);
    void OnGroupResParentChanged(QvResource& res);
    void DeleteGroupResByName(const std::string& bundleName);
    void MarkGroupResToDelete(const std::string& bundleName) { mGroupWaitDelList.Add(bundleName, 0); }
    // Gives the number of marks.
    int DeleteGroupResByMark();
    // Forgets the members without touching them.
    void Clear();

    // Gives the number of passes.
    int ClearCheckGroup(QvResClearMode clearMode, bool bUnloadAllObject);
    // As a task that never waits. The callback gets `clearTimes` plus the number of passes.
    void ClearCheckGroupAsync(QvResClearMode clearMode, bool bUnloadAllObject, const ClearGroupCallback& clearCallback,
                              int clearTimes);

    // A line for each member.
    std::string FormatBundlesStatus() const;

private:
    Task CoClearCheckGroup(QvResClearMode clearMode, bool bUnloadAllObject, ClearGroupCallback clearCallback,
                           int clearTimes);
    // False when there is no parentless member.
    bool ClearFirst(QvResClearMode clearMode, bool bUnloadAllObject, const std::string& reason);

    std::string mResTag;
    QvResource::List mGroupParentList;
    QvResource::List mGroupResList;
    QvKVList<std::string, int> mGroupWaitDelList;
};

}  // namespace Morvane
