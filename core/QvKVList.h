// A map that keeps the order of insertion: constant-time look-up by key, and access by position that never fails.
// What is absent or out of range reads as the type's default. Removal costs time for each later entry.
//
// QvKVList<K, V> takes keys; QvKVList<T> hands out integer ids.
#pragma once

#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Morvane {

struct QvKVPair {
    int id = 0;
    std::string name;
};

// A source of pairs from which a list can be filled.
template <class K, class V>
class IEnumerableKVList {
public:
    virtual ~IEnumerableKVList() = default;

    virtual int Count() const = 0;
    virtual K GetKeyAt(int index) const = 0;
    virtual V GetValueAt(int index) const = 0;
};

template <class K, class V = void>
class QvKVList {
public:
    QvKVList() = default;
    explicit QvKVList(const IEnumerableKVList<K, V>& kvList) {
        for (int i = 0; i < kvList.Count(); ++i) Add(kvList.GetKeyAt(i), kvList.GetValueAt(i));
    }
    explicit QvKVList(const std::vector<K>& kList) { AddKeys(kList); }
    // Stays empty when the lengths differ.
    QvKVList(const std::vector<K>& kList, const std::vector<V>& vList) {
        if (kList.size() != vList.size()) return;
        for (size_t i = 0; i < kList.size(); ++i) Add(kList[i], vList[i]);
    }

    int Count() const { return static_cast<int>(keys.size()); }
    // The adds since the last Clear; removals do not lower it.
    int AddRefCount() const { return addRefCount; }
    // Views that end with the next change: copy them before calling anything that may run a script.
    const std::vector<K>& GetKeyList() const { return keys; }
    const std::vector<V>& GetValueList() const { return values; }

    void Clear() { const QvKVList dropped = std::exchange(*this, {}); }

    // False, with nothing changed, for a key that is present.
    bool Add(const K& k, V v) {
        if (!positions.try_emplace(k, Count()).second) return false;
        keys.push_back(k);
        values.push_back(std::move(v));
        ++addRefCount;
        return true;
    }
    // Gives the number of keys that were new.
    int AddKeys(const std::vector<K>& kList) {
        const int before = Count();
        for (const K& k : kList) Add(k, V());
        return Count() - before;
    }

    // -1 when absent.
    int FindIndex(const K& k) const {
        const auto found = positions.find(k);
        return found == positions.end() ? -1 : found->second;
    }
    bool ContainsKey(const K& k) const { return positions.contains(k); }

    K GetKeyAt(int index) const { return HasPosition(index) ? keys[index] : K(); }
    V GetValueAt(int index) const { return HasPosition(index) ? values[index] : V(); }
    V GetValueByKey(const K& k) const { return GetValueAt(FindIndex(k)); }
    bool TryGetValue(const K& k, V& v) const {
        const int index = FindIndex(k);
        v = GetValueAt(index);
        return HasPosition(index);
    }
    bool GetKeyValueAt(int index, K& k, V& v) const {
        k = GetKeyAt(index);
        v = GetValueAt(index);
        return HasPosition(index);
    }

    bool SetValueByKey(const K& k, V v) { return SetValueAt(FindIndex(k), std::move(v)); }
    bool SetValueAt(int index, V v) {
        if (!HasPosition(index)) return false;
        values[index] = std::move(v);
        return true;
    }

    void RemoveAt(int index) { Extract(index); }
    bool Remove(const K& k) {
        const int index = FindIndex(k);
        RemoveAt(index);
        return index >= 0;
    }
    // An entry whose value is null stays.
    V TakeValueAt(int index) { return IsNull(GetValueAt(index)) ? V() : Extract(index); }
    V TakeValueByKey(const K& k) { return Extract(FindIndex(k)); }
    bool TakeKeyValueAt(int index, K& k, V& v) {
        const bool isPresent = GetKeyValueAt(index, k, v);
        RemoveAt(index);
        return isPresent;
    }

private:
    bool HasPosition(int index) const { return index >= 0 && index < Count(); }

    static bool IsNull(const V& v) {
        if constexpr (std::is_pointer_v<V> || (std::is_class_v<V> && std::is_constructible_v<bool, V>)) {
            return !v;
        } else {
            return false;
        }
    }

    // The value outlives the change, so that its destructor finds the list in order.
    V Extract(int index) {
        if (!HasPosition(index)) return V();
        V taken = std::move(values[index]);
        values.erase(values.begin() + index);
        positions.erase(keys[index]);
        keys.erase(keys.begin() + index);
        for (int later = index; later < Count(); ++later) positions.find(keys[later])->second = later;
        return taken;
    }

    int addRefCount = 0;
    std::vector<K> keys;
    std::vector<V> values;
    std::unordered_map<K, int> positions;
};

template <class T>
class QvKVList<T, void> : public QvKVList<int, T> {
public:
    using QvKVList<int, T>::Add;

    // Stores the value under the first free id above AddRefCount, and gives that id.
    int Add(T v) {
        int id = this->AddRefCount() + 1;
        while (this->ContainsKey(id)) ++id;
        Add(id, std::move(v));
        return id;
    }
};

}  // namespace Morvane
