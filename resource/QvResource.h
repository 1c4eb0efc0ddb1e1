// The record of one open bundle: its tag, the bundles it depends on, and those that depend on it (its parents).
//
// Its count starts at 1 (the base count) and each parent adds one. The count is not ownership: a destroyed record stays
// readable, without a bundle, and may be released or destroyed again. Links go by bundle name: a record counts each
// parent's name once, and keeps the names as numbers, as a long chain links each bundle to every one below it.
// Everything a link touches is kept in flat arrays for that reason: a chain of a thousand makes half a million links.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/NumberSet.h"
#include "core/OrderedMap.h"
#include "core/QvBaseRef.h"
#include "core/QvKVList.h"
#include "resource/QvAssetBundle.h"
#include "resource/QvResTypes.h"

namespace Morvane {

class QvResourceGroup;

class QvResource final : public QvCCRef {
public:
    using Names = OrderedMap<std::string, Handle<QvResource>>;
    using List = QvKVList<std::string, Ref<QvResource>>;

    // The dependencies in the order they were linked, one for each name. Each is kept as a Ref would keep it, by a
    // count of its own that the main thread alone changes.
    class Links {
    public:
        Links() = default;
        Links(Links&& other) noexcept;
        Links& operator=(Links&& other) noexcept;
        ~Links();

        int Count() const { return static_cast<int>(records.size()); }
        // Kept while this is.
        const std::vector<QvResource*>& GetValueList() const { return records; }
        // Null when absent. Quickest for the last linked.
        QvResource* Get(int number) const;
        // False, with nothing changed, for a name that is present. Inlined, as a long chain makes half a million links.
        [[gnu::always_inline]] bool Add(QvResource& record) {
            if (present.Contains(record.mBundleNumber)) return false;
            present.Insert(record.mBundleNumber);
            record.HoldForLinks();
            records.push_back(&record);
            return true;
        }
        void Replace(QvResource& record);
        void Reserve(size_t count) { records.reserve(count); }

    private:
        std::vector<QvResource*>::const_reverse_iterator FindLast(int number) const;

        std::vector<QvResource*> records;
        NumberSet<0> present;
    };

    static void Describe(Class<QvResource>& type);

    QvResource(std::string bundleName, const std::string& resTag);

    // Records lie together, in the order they were made, so that a walk over a long chain's links reads memory in
    // order rather than all over the heap.
    static void* operator new(size_t size);
    static void operator delete(void* record);

    const std::string& GetBundleName() const { return mBundleName; }
    const OptionalText& GetBundlePath() const { return mBundlePath; }
    void SetBundlePath(OptionalText bundlePath) { mBundlePath = std::move(bundlePath); }
    const std::string& GetResTag() const { return mResTag; }
    void SetResTag(std::string resTag) {
        mResTag = std::move(resTag);
        mIsPersistent = mResTag == QvResTag::RES_TAG_PERSISTENT;
    }
    QvResAssetType GetBundleAssetType() const { return mBundleAssetType; }
    bool IsBundleAssetType(QvResAssetType assetType) const { return mBundleAssetType == assetType; }
    // Asked for by name, and not only as a dependency.
    bool IsMainRes() const { return mIsMainRes; }
    void SetMainRes(bool isMain) { mIsMainRes = isMain; }
    bool IsClearUnloadAllObject() const { return mIsClearUnloadAllObject; }
    void SetClearUnloadAllObject(bool bUnloadAllObject) { mIsClearUnloadAllObject = bUnloadAllObject; }
    const Handle<QvResourceGroup>& GetResGroup() const { return mResGroupRef; }
    void SetResGroup(Handle<QvResourceGroup> group) { mResGroupRef = group; }

    void AddResParent(QvResource* resParent);
    // AddResParent(this) for each open record that `byNumber` holds under the numbers from `next` on, in their order,
    // up to the first that is not: gives its place, or the end. In one loop, as a long chain links each of its bundles
    // to every one below it.
    size_t AddAsParentOfOpen(const std::vector<int>& numbers, size_t next,
                             const std::vector<Ref<QvResource>>& byNumber);
    // Takes the place of a namesake that has lost its bundle.
    [[gnu::always_inline]] void AddResDepend(QvResource& resChild) {
        if (!mResDependList.Add(resChild)) ReplaceClosedDepend(resChild);
    }
    // Gives up the parent's count, and with the last parent of a record that is not main, the base count too. Inline,
    // as clearing a long chain unlinks each of its bundles from every one below it.
    void RemoveResParent(const QvResource& resParent, int ret, bool bUnloadAllObject) {
        if (!UnlinkResParent(resParent.mBundleNumber) || IsPersistent()) return;
        if (GetReferenceCount() > 1) DoResourceRelease(ret, OnRemoveParent);
        if (!IsResNoParent() || mIsMainRes) return;
        mIsClearUnloadAllObject = bUnloadAllObject;
        DoResourceRelease(ret, OnNoParent);
    }
    // Makes a namesake's dependencies its own, with no count changed.
    void TakeOverLinks(QvResource& namesake);
    // Makes room for as many dependencies as the manifest lists, so that a long list grows once.
    void ReserveResDepends(size_t count) { mResDependList.Reserve(count); }
    // Lets go of its dependencies without releasing them.
    void DropLinks() { mResDependList = {}; }
    bool IsResNoParent() const { return mResParentCount == 0; }
    int GetResParentCount() const { return mResParentCount; }
    int GetResDependCount() const { return mResDependList.Count(); }
    // In the order their names were first met.
    std::vector<std::string> GetResParentNames() const;
    const Links& GetResDependMap() const { return mResDependList; }

    // Its own bundle is open: IsValidAssetBundle(false), without reaching the bundle while none has closed since it was
    // last seen open.
    bool IsOpen() const { return mSeenOpenAt == AssetBundle::ClosedCount() || SeeOpen(); }
    // The record that `byNumber` holds under a bundle number, when its own bundle is open; else null.
    static QvResource* OpenIn(const std::vector<Ref<QvResource>>& byNumber, int number) {
        const auto place = static_cast<size_t>(number);
        QvResource* record = place < byNumber.size() ? byNumber[place].Get() : nullptr;
        return record && record->IsOpen() ? record : nullptr;
    }
    bool IsValidAssetBundle(bool bCheckDepend);
    bool IsValidDependBundle(Names* checkList);
    const Ref<QvAssetBundle>& GetCCAssetBundle() const { return mCCAssetBundle; }
    void SetCCAssetBundle(Ref<QvAssetBundle> bundle);
    Ref<QvAssetBundle> TakeCCAssetBundle() {
        mSeenOpenAt = 0;
        return std::move(mCCAssetBundle);
    }
    void UnloadBundle();

    bool IsRelease() const { return GetReferenceCount() <= 0; }
    void DoResourceAddRef() { CCAddRef(); }
    // `ret` is a QvResClearMode, and with the reason only for the log. Gives the new count. Only a release to 0
    // destroys, and then nothing here reads the record again.
    int DoResourceRelease(int ret, const std::string& reason) {
        const int count = CCRelease(ret, reason);
        if (count < 0 && count >= LowestLoggedCount) WarnOfCount(count);
        return count;
    }
    // False when a free clear is refused.
    bool ClearCheckResource(QvResClearMode clearMode, bool bUnloadAllObject, const std::string& reason);
    void CCOnDestroy(int ret, const std::string& reason) override;

    // A sprite of an atlas bundle comes from the bundle's atlas.
    Ref<Object> DoLoadAsset(const ClassInfo& kind, const std::string& assetPath);
    // Of an atlas bundle this loads the atlas, whatever is asked for: pass the result to PickAsset.
    Ref<AssetBundleRequest> DoLoadAssetAsync(const ClassInfo& kind, const std::string& assetPath);
    // The wanted asset in what was loaded. The message is logged when a sprite is wanted and its atlas is missing.
    Ref<Object> PickAsset(const ClassInfo& kind, const std::string& assetPath, Object* loaded,
                          const std::string& lostAtlasMessage) const;
    std::optional<std::vector<Ref<Object>>> DoLoadAllAsset();
    Ref<AssetBundleRequest> DoLoadAllAssetAsync();
    std::string LostAtlasMessage(const std::string& assetPath) const;

    static std::string FormatAtlasAssetPath(std::string_view bundleName);
    static std::string FormatAtlasSpritePath(std::string_view assetPath);

    // The same number for the same name, for as long as the program runs.
    static int NumberOfName(const std::string& bundleName);
    static const std::string& NameOfNumber(int number);
    int GetBundleNumber() const { return mBundleNumber; }

private:
    static constexpr int LowestLoggedCount = -5;
    // Made once: a long chain gives up half a million counts.
    static inline const std::string OnRemoveParent = "[DelBundle] [Childs] [OnRemoveParent]";
    static inline const std::string OnNoParent = "[DelBundle] [Childs] [OnNoParent]";

    AssetBundle* OpenBundle() const { return mCCAssetBundle ? mCCAssetBundle->GetAssetBundle() : nullptr; }
    bool IsPersistent() const { return mIsPersistent; }
    bool HoldsAtlas() const;
    bool ComesFromAtlas(const ClassInfo& kind) const;
    void LogDestruction(int ret, const std::string& reason) const;
    struct NameNumbers;
    bool SeeOpen() const;
    void ReplaceClosedDepend(QvResource& resChild);
    // Counts the parent, under its number, once, and becomes one of its dependencies. Inline, as a long chain links
    // each of its bundles to every one below it.
    [[gnu::always_inline]] void LinkUnder(QvResource& resParent, int parentNumber) {
        if (!HasResParent(parentNumber)) {
            LinkResParent(parentNumber);
            DoResourceAddRef();
        }
        resParent.AddResDepend(*this);
    }
    bool HasResParent(int parentNumber) const { return mResParents.Contains(parentNumber); }
    void LinkResParent(int parentNumber) {
        mResParents.Insert(parentNumber);
        ++mResParentCount;
    }
    bool UnlinkResParent(int parentNumber) {
        if (!HasResParent(parentNumber)) return false;
        mResParents.Erase(parentNumber);
        --mResParentCount;
        return true;
    }
    [[gnu::cold]] void WarnOfCount(int count) const;
    void HoldForLinks() {
        if (mLinksHolding++ == 0) HoldSelf();
    }
    void HoldSelf();
    // May free the record: nothing reads it afterwards.
    void LetGoForLinks() {
        if (--mLinksHolding == 0) LetGoOfSelf();
    }
    void LetGoOfSelf();

    // What a link reads comes first, beside the base's count.
    bool mIsPersistent;
    bool mIsMainRes = false;
    bool mIsClearUnloadAllObject = false;
    int mResParentCount = 0;
    // How many Links hold it. While there are any, it holds itself.
    int mLinksHolding = 0;
    int mBundleNumber;
    // AssetBundle::ClosedCount when the bundle was last seen open, or 0.
    mutable uint64_t mSeenOpenAt = 0;
    Ref<QvAssetBundle> mCCAssetBundle;
    AnyRef mHeldForLinks;
    QvResAssetType mBundleAssetType;
    // The parents' numbers. A link touches the record alone while the manifest's names are few enough.
    NumberSet<32> mResParents;
    Links mResDependList;
    std::string mResTag;
    std::string mBundleName;
    OptionalText mBundlePath;
    Names mResCheckList;
    Handle<QvResourceGroup> mResGroupRef;
};

}  // namespace Morvane
