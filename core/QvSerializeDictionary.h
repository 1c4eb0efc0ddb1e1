// A dictionary that files and clones store as two parallel lists. Hold it by Ref, and register each kind that is used:
//
//   using Scores = QvSerializeDictionary<std::string, int>;
//   ORVID_CLASS(Scores, "Morvane.Scores");
#pragma once

#include <map>

#include "core/Platform.h"
#include "platform/types/ClassInfo.h"

namespace Morvane {

// The inherited map is the live data. The lists and the count are a snapshot, rebuilt by
// OnBeforeSerialize and read by OnAfterDeserialize, so a change to the map does not show in them
// in between.
template <class K, class V>
class QvSerializeDictionary : public Entity, public std::map<K, V> {
public:
    static void Describe(Class<QvSerializeDictionary>& type) {
        type.Field("_keyList", &QvSerializeDictionary::keyList, Stored)
            .Field("_valList", &QvSerializeDictionary::valList, Stored)
            .Field("_count", &QvSerializeDictionary::storedCount, Stored);
    }

    void OnBeforeSerialize() override {
        // Without this a second serialization would append to the first one's entries.
        keyList.clear();
        valList.clear();
        for (const auto& [key, value] : *this) {
            keyList.push_back(key);
            valList.push_back(value);
        }
        storedCount = static_cast<int>(this->size());
    }

    void OnAfterDeserialize() override {
        this->clear();
        // Both lists are checked before the loop, which indexes them up to storedCount: a count of
        // 3 with two values throws here, and the map stays empty.
        CheckLength(keyList);
        CheckLength(valList);
        for (int i = 0; i < storedCount; ++i) {
            // emplace never overwrites, so a false result means that an earlier index had the same
            // key.
            if (!this->emplace(keyList[i], valList[i]).second) {
                throw Error("the key \"{}\" is stored twice", Value(keyList[i]).ToText());
            }
        }
    }

private:
    template <class Element>
    void CheckLength(const std::vector<Element>& list) const {
        if (std::ssize(list) == storedCount) return;
        const ClassInfo* info = classOf<Element>;
        throw Error("{0} failed to serialize.", info ? std::string(info->SimpleName()) : typeOf<Element>.Name());
    }

    std::vector<K> keyList;
    std::vector<V> valList;
    int storedCount = 0;
};

}  // namespace Morvane
