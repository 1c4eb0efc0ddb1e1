// The key-value preference store: whole numbers, floats and texts by key, kept in "preferences.json" of the per-user
// folder. Changes live in memory until Save writes them all at once. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "platform/types/ClassInfo.h"

namespace Orvid {

class Preferences {
public:
    static void Describe(Class<Preferences>& type);

    static constexpr const char* FileName = "preferences.json";

    // A key that holds another kind gives the fallback too.
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static bool HasKey(const std::string& key);

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the store to its file. Throws when it cannot.
    static void Save();
};

}  // namespace Orvid
