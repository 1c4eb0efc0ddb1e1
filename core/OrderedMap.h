// A hash map that is walked in the order of insertion. Unlike QvKVList it has the interface of std::map, so scripts can
// be handed one live.
#pragma once

#include <list>
#include <unordered_map>

namespace Morvane {

template <class K, class V>
class OrderedMap {
    using Entries = std::list<std::pair<const K, V>>;

public:
    using key_type = K;
    using mapped_type = V;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<typename Entries::value_type> listed) {
        for (const auto& [key, value] : listed) (*this)[key] = value;
    }
    OrderedMap(const OrderedMap& other) {
        for (const auto& [key, value] : other.entries) (*this)[key] = value;
    }
    OrderedMap& operator=(OrderedMap other) {
        entries.swap(other.entries);
        places.swap(other.places);
        return *this;
    }

    size_t size() const { return entries.size(); }
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

    bool contains(const K& key) const { return places.contains(key); }
    auto find(const K& key) {
        const auto place = places.find(key);
        return place == places.end() ? entries.end() : place->second;
    }
    // The default value for a key that is absent.
    V Get(const K& key) const {
        const auto place = places.find(key);
        return place == places.end() ? V() : place->second->second;
    }

    V& operator[](const K& key) {
        const auto [place, isNew] = places.try_emplace(key);
        if (isNew) place->second = entries.emplace(entries.end(), key, V());
        return place->second->second;
    }
    bool erase(const K& key) {
        const auto place = places.extract(key);
        if (place) entries.erase(place.mapped());
        return !place.empty();
    }
    void clear() { *this = {}; }

private:
    Entries entries;
    std::unordered_map<K, typename Entries::iterator> places;
};

}  // namespace Morvane
