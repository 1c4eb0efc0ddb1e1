// Finds values by name without storing the names: by their hashes, in a chain of slot arrays.
//
// Each new name gets an array of its own until RebuildHashNameTable packs them.
#pragma once

#include "core/QvKVList.h"
#include "core/hash/QvHashNameKey.h"

namespace Morvane {

// A fixed number of slots. A value's slot is its first hash modulo that number.
template <std::derived_from<QvHashNameKey> T>
class QvHashNameGroup {
public:
    explicit QvHashNameGroup(int hashCount) : hashNameList(CheckCount(hashCount)) {
        if (hashCount == 0) throw Error("a group needs at least one slot");
    }

    Ref<T> FindHashNameInGroup(uint32_t offset, uint32_t a, uint32_t b) const {
        const Ref<T>& held = hashNameList[SlotOf(offset)];
        return held && held->IsSameHashName(offset, a, b) ? held : nullptr;
    }
    Ref<T> FindHashNameInGroup(const QvHashNameKey& that) const {
        return FindHashNameInGroup(that.GetHashOffset(), that.GetHashA(), that.GetHashB());
    }
    bool IsEmptyInGroup(uint32_t hashOffset) const { return !hashNameList[SlotOf(hashOffset)]; }
    void SetHashNameInGroup(const Ref<T>& that) { hashNameList[SlotOf(that->GetHashOffset())] = that; }

    // Replaces or removes the value of the same name. False when the slot holds none.
    bool UpdateHashNameInGroup(const Ref<T>& that, bool bSetNull) {
        if (!FindHashNameInGroup(*that)) return false;
        hashNameList[SlotOf(that->GetHashOffset())] = bSetNull ? nullptr : that;
        return true;
    }

private:
    size_t SlotOf(uint32_t hashOffset) const { return hashOffset % hashNameList.size(); }

    std::vector<Ref<T>> hashNameList;
};

template <std::derived_from<QvHashNameKey> T>
class QvHashNameTable {
public:
    static constexpr int GROUP_SIZE_DEFAULT = 1361;

    int Count() const { return hashValueList.Count(); }
    int GroupCount() const { return static_cast<int>(hashGroupList.size()); }
    void Clear() { *this = {}; }
    // In the order of insertion.
    Ref<T> GetValueAt(int index) const { return hashValueList.GetValueAt(index); }

    // Gives the value its id. Without bSetHash it cannot be found by name until the next rebuild.
    void AddHashValue(const Ref<T>& t, bool bSetHash) {
        T& value = *t;
        value.SetId(hashValueList.Add(t));
        if (bSetHash) UpdateHashNameTable(t, false);
    }
    bool RemoveHashValue(const Ref<T>& t, bool bSetHash) {
        if (bSetHash) UpdateHashNameTable(t, true);
        return hashValueList.Remove(t->GetId());
    }
    Ref<T> TakeValueAt(int index) { return Take(GetValueAt(index)); }
    Ref<T> TakeValueByKey(std::string_view sName) { return Take(FindHashName(sName)); }

    Ref<T> FindHashName(uint32_t offset, uint32_t a, uint32_t b) const {
        for (const QvHashNameGroup<T>& group : hashGroupList) {
            if (Ref<T> found = group.FindHashNameInGroup(offset, a, b)) return found;
        }
        return nullptr;
    }
    Ref<T> FindHashName(const QvHashNameKey& that) const {
        return FindHashName(that.GetHashOffset(), that.GetHashA(), that.GetHashB());
    }
    Ref<T> FindHashName(std::string_view sName) const {
        QvHashNameKey key;
        key.SetHashName(sName);
        return FindHashName(key);
    }
    // Takes what FindHashName takes.
    template <class... Name>
    bool ContainsKey(const Name&... name) const {
        return static_cast<bool>(FindHashName(name...));
    }

    // True when a value of that name was replaced or removed.
    bool UpdateHashNameTable(const Ref<T>& newHashName, bool bSetNull) {
        for (QvHashNameGroup<T>& group : hashGroupList) {
            if (group.UpdateHashNameInGroup(newHashName, bSetNull)) return true;
        }
        if (!bSetNull) hashGroupList.emplace_back(GROUP_SIZE_DEFAULT).SetHashNameInGroup(newHashName);
        return false;
    }

    // Each group has a slot for every value that collided in the one before.
    void RebuildHashNameTable() {
        hashGroupList.clear();
        for (std::vector<Ref<T>> pending = hashValueList.GetValueList(); !pending.empty();) {
            QvHashNameGroup<T>& group = hashGroupList.emplace_back(static_cast<int>(pending.size()));
            for (const Ref<T>& value : std::exchange(pending, {})) {
                if (group.IsEmptyInGroup(value->GetHashOffset())) {
                    group.SetHashNameInGroup(value);
                } else {
                    pending.push_back(value);
                }
            }
        }
    }

private:
    Ref<T> Take(Ref<T> value) {
        if (value) RemoveHashValue(value, true);
        return value;
    }

    QvKVList<Ref<T>> hashValueList;
    std::vector<QvHashNameGroup<T>> hashGroupList;
};

}  // namespace Morvane
