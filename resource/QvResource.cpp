#include "resource/QvResource.h"

#include <span>

#include "app/shell/QvMain.h"
#include "core/AppConst.h"
#include "core/QvLog.h"
#include "platform/base/Text.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/types/Class.h"
#include "platform/types/SlotPool.h"
#include "resource/QvResourceManager.h"
#include "resource/QvResourceUtil.h"

namespace Morvane {

ORVID_CLASS(QvResource, "Morvane.QvResource");

// Scripts get records from the manager's table and hand them back, but see nothing of them.
void QvResource::Describe(Class<QvResource>&) {}

// Records are counted on the main thread alone, by the manager and the scripts.
QvResource::QvResource(std::string bundleName, const std::string& resTag)
    : QvCCRef(OnOneThread{}),
      mIsPersistent(QvResTag::OrNone(resTag) == QvResTag::RES_TAG_PERSISTENT),
      mBundleNumber(NumberOfName(bundleName)),
      mBundleAssetType(QvResourceUtil::CheckResAssetType(bundleName)),
      mResTag(QvResTag::OrNone(resTag)),
      mBundleName(std::move(bundleName)) {}

// The class is final: every record is of its size.
void* QvResource::operator new(size_t) {
    return Detail::PoolOf<QvResource>().Allocate();
}

void QvResource::operator delete(void* record) {
    Detail::PoolOf<QvResource>().Free(record);
}

// Grows only by the bundle names that are asked for, which a game's manifest bounds.
struct QvResource::NameNumbers {
    std::unordered_map<std::string, int> numbers;
    std::vector<const std::string*> names;

    static NameNumbers& Get() {
        static NameNumbers table;
        return table;
    }
};

int QvResource::NumberOfName(const std::string& bundleName) {
    NameNumbers& table = NameNumbers::Get();
    const auto [place, isNew] = table.numbers.try_emplace(bundleName, static_cast<int>(table.names.size()));
    if (isNew) table.names.push_back(&place->first);
    return place->second;
}

const std::string& QvResource::NameOfNumber(int number) {
    return *NameNumbers::Get().names.at(number);
}

void QvResource::HoldSelf() {
    mHeldForLinks = AnyRef(this);
}

void QvResource::LetGoOfSelf() {
    const AnyRef last = std::move(mHeldForLinks);
}

QvResource::Links::Links(Links&& other) noexcept
    : records(std::exchange(other.records, {})), present(std::exchange(other.present, {})) {}

QvResource::Links& QvResource::Links::operator=(Links&& other) noexcept {
    Links old(std::move(*this));
    records = std::exchange(other.records, {});
    present = std::exchange(other.present, {});
    return *this;
}

QvResource::Links::~Links() {
    for (QvResource* record : records) record->LetGoForLinks();
}

// From the back: the last linked is the likeliest asked for.
std::vector<QvResource*>::const_reverse_iterator QvResource::Links::FindLast(int number) const {
    return std::ranges::find(records.rbegin(), records.rend(), number,
                             [](const QvResource* record) { return record->mBundleNumber; });
}

QvResource* QvResource::Links::Get(int number) const {
    if (!present.Contains(number)) return nullptr;
    const auto found = FindLast(number);
    return found == records.rend() ? nullptr : *found;
}

void QvResource::Links::Replace(QvResource& record) {
    const auto found = FindLast(record.mBundleNumber);
    if (found == records.crend()) return;
    QvResource*& place = records[records.rend() - found - 1];
    record.HoldForLinks();
    std::exchange(place, &record)->LetGoForLinks();
}

std::vector<std::string> QvResource::GetResParentNames() const {
    std::vector<std::string> names;
    mResParents.ForEach([&](int number) { names.push_back(NameOfNumber(number)); });
    return names;
}

size_t QvResource::AddAsParentOfOpen(const std::vector<int>& numbers, size_t next,
                                     const std::vector<Ref<QvResource>>& byNumber) {
    // Copied out, so that the loop need not read them again after each write to a record.
    const std::span<const int> all(numbers);
    const int parentNumber = mBundleNumber;
    for (; next < all.size(); ++next) {
        QvResource* dependency = OpenIn(byNumber, all[next]);
        if (!dependency) break;
        dependency->LinkUnder(*this, parentNumber);
    }
    return next;
}

void QvResource::AddResParent(QvResource* resParent) {
    if (resParent) LinkUnder(*resParent, resParent->mBundleNumber);
}

void QvResource::ReplaceClosedDepend(QvResource& resChild) {
    const QvResource* linked = mResDependList.Get(resChild.mBundleNumber);
    if (!linked || !linked->OpenBundle()) mResDependList.Replace(resChild);
}

void QvResource::TakeOverLinks(QvResource& namesake) {
    const Links taken = std::exchange(namesake.mResDependList, {});
    for (QvResource* dependency : taken.GetValueList()) {
        if (dependency->HasResParent(mBundleNumber)) AddResDepend(*dependency);
    }
}

bool QvResource::SeeOpen() const {
    if (!OpenBundle()) return false;
    mSeenOpenAt = AssetBundle::ClosedCount();
    return true;
}

bool QvResource::IsValidAssetBundle(bool bCheckDepend) {
    if (!bCheckDepend || GetResDependCount() == 0) return OpenBundle() != nullptr;
    const bool isValid = IsValidDependBundle(&mResCheckList);
    mResCheckList.clear();
    return isValid;
}

bool QvResource::IsValidDependBundle(Names* checkList) {
    if (checkList && !checkList->contains(mBundleName)) {
        (*checkList)[mBundleName] = this;
        for (QvResource* dependency : mResDependList.GetValueList()) {
            if (!dependency->IsValidDependBundle(checkList)) return false;
        }
    }
    return OpenBundle() != nullptr;
}

void QvResource::SetCCAssetBundle(Ref<QvAssetBundle> bundle) {
    if (mCCAssetBundle) {
        QvLog::LogWarning("SetCCAssetBundle Existed | ", mBundleName);
        mCCAssetBundle->DestroyBundle(true);
    }
    mCCAssetBundle = std::move(bundle);
    mSeenOpenAt = 0;
}

void QvResource::UnloadBundle() {
    if (const Ref<QvAssetBundle> bundle = TakeCCAssetBundle()) bundle->DestroyBundle(mIsClearUnloadAllObject);
}

// Apart and cold, so that the inlined release stays short.
void QvResource::WarnOfCount(int count) const {
    QvLog::LogWarning("refCnt = ", count, " ResName = ", mBundleName);
}

bool QvResource::ClearCheckResource(QvResClearMode clearMode, bool bUnloadAllObject, const std::string& reason) {
    const bool isForced = clearMode == QvResClearMode::ForceClear || clearMode == QvResClearMode::SceneClear;
    if (!isForced && (!IsResNoParent() || IsPersistent())) return false;
    mIsClearUnloadAllObject = bUnloadAllObject;
    if (isForced) {
        CCOnDestroy(static_cast<int>(clearMode), reason);
    } else {
        DoResourceRelease(static_cast<int>(clearMode), reason);
    }
    return true;
}

void QvResource::CCOnDestroy(int ret, const std::string& reason) {
    const AnyRef held(this);
    if (QvMain::IsPrintBundleLog()) LogDestruction(ret, reason);
    QvResourceManager* manager = QvResourceManager::Instance();
    if (manager && manager->IsInPreloadBundleList(mBundleName)) return;

    if (manager) manager->RemoveResBundleLoaded(*this);
    const Links dependencies = std::exchange(mResDependList, {});
    for (QvResource* dependency : dependencies.GetValueList()) {
        dependency->RemoveResParent(*this, ret, mIsClearUnloadAllObject);
    }
    UnloadBundle();
    if (manager) manager->OnDestroyResBundle(*this);
    mResCheckList.clear();
    mResGroupRef = {};
}

void QvResource::LogDestruction(int ret, const std::string& reason) const {
    const std::string text = fmt::format("{} | {} | {} | {} | ref_count = {}", reason, mBundleName,
                                         ClassOf<QvResClearMode>().NameOfValue(ret), mResTag, GetReferenceCount());
    ret < 0 ? QvLog::LogError(text) : QvLog::LogWarning(text);
}

bool QvResource::HoldsAtlas() const {
    return AppConst::UseSpriteAtlasType && !IsBundleAssetType(QvResAssetType::Default);
}

bool QvResource::ComesFromAtlas(const ClassInfo& kind) const {
    return HoldsAtlas() && &kind == &ClassOf<Sprite>();
}

Ref<Object> QvResource::DoLoadAsset(const ClassInfo& kind, const std::string& assetPath) {
    AssetBundle* bundle = OpenBundle();
    if (assetPath.empty() || !bundle) return nullptr;
    if (!ComesFromAtlas(kind)) return bundle->LoadAsset(assetPath, kind);

    const Ref<SpriteAtlas> atlas = bundle->LoadAsset<SpriteAtlas>(FormatAtlasAssetPath(mBundleName));
    return PickAsset(kind, assetPath, atlas.Get(), LostAtlasMessage(assetPath));
}

Ref<AssetBundleRequest> QvResource::DoLoadAssetAsync(const ClassInfo& kind, const std::string& assetPath) {
    AssetBundle* bundle = OpenBundle();
    if (assetPath.empty() || !bundle) return nullptr;
    if (HoldsAtlas()) return bundle->LoadAssetAsync(FormatAtlasAssetPath(mBundleName), ClassOf<SpriteAtlas>());
    return bundle->LoadAssetAsync(assetPath, kind);
}

Ref<Object> QvResource::PickAsset(const ClassInfo& kind, const std::string& assetPath, Object* loaded,
                                  const std::string& lostAtlasMessage) const {
    if (!ComesFromAtlas(kind)) return loaded && loaded->GetClass().IsA(kind) ? loaded : nullptr;
    if (const auto* atlas = dynamic_cast<SpriteAtlas*>(loaded))
        return atlas->GetSprite(FormatAtlasSpritePath(assetPath));
    QvLog::LogError(lostAtlasMessage);
    return nullptr;
}

std::optional<std::vector<Ref<Object>>> QvResource::DoLoadAllAsset() {
    return OpenBundle() ? std::optional(OpenBundle()->LoadAllAssets()) : std::nullopt;
}

Ref<AssetBundleRequest> QvResource::DoLoadAllAssetAsync() {
    return OpenBundle() ? OpenBundle()->LoadAllAssetsAsync() : nullptr;
}

std::string QvResource::LostAtlasMessage(const std::string& assetPath) const {
    return "lost asset in bundle | " + mBundleName + " | " + assetPath;
}

std::string QvResource::FormatAtlasAssetPath(std::string_view bundleName) {
    return ReplaceAll(ReplaceAll(bundleName, AppConst::BundleExt, ""), AppConst::SpriteAtlasExt, "");
}

std::string QvResource::FormatAtlasSpritePath(std::string_view assetPath) {
    return ReplaceAll(assetPath, AppConst::PngExt, "");
}

}  // namespace Morvane
