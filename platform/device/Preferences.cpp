/*
 * Keeps preferences in one JSON object in memory, which the getters, setters and deletions share.
 * The first access loads it from the file, and only Save writes it back. The JSON kind of each
 * value decides which getter accepts it.
 */
#include "platform/device/Preferences.h"

#include <nlohmann/json.hpp>

#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/base/Statics.h"
#include "platform/scene/Application.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

using Json = nlohmann::json;

std::filesystem::path StorePath() {
    return std::filesystem::path(Application::PersistentDataPath()) / Preferences::FileName;
}

// Read from the file on first use. A faulty file is logged and starts an empty store.
struct Store {
    Store() {
        // No file yet is the normal first run: the store stays empty and nothing is logged.
        if (!IsFile(StorePath())) return;
        try {
            values = Json::parse(ReadFile(StorePath()));
            // Valid JSON can still be an array or a number, in which keys cannot be looked up. The
            // throw sends it down the same path as a parse error.
            if (!values.is_object()) throw Error("it holds no object");
        } catch (const std::exception& error) {
            Console::LogError(
                fmt::format("the preferences in {} cannot be read: {}", StorePath().string(), error.what()));
            // Needed because the parsed value may already have been assigned when the object check
            // failed.
            values = Json::object();
        }
    }

    Json values = Json::object();
};

Json& Values() {
    return Global<Store>().values;
}

const Json* Find(const std::string& key) {
    // Looks up without inserting, whereas the [] of the setters would add a missing key.
    const auto found = Values().find(key);
    return found == Values().end() ? nullptr : &*found;
}

}  // namespace

ORVID_CLASS(Preferences, "Orvid.Preferences");

void Preferences::Describe(Class<Preferences>& type) {
    type.StaticMethod("GetInt", &GetInt, Defaults(0))
        .StaticMethod("GetFloat", &GetFloat, Defaults(0.0f))
        .StaticMethod("GetString", &GetString, Defaults(std::string()))
        .StaticMethod("HasKey", &HasKey)
        .StaticMethod("SetInt", &SetInt)
        .StaticMethod("SetFloat", &SetFloat)
        .StaticMethod("SetString", &SetString)
        .StaticMethod("DeleteKey", &DeleteKey)
        .StaticMethod("DeleteAll", &DeleteAll)
        .StaticMethod("Save", &Save);
}

int Preferences::GetInt(const std::string& key, int fallback) {
    const Json* value = Find(key);
    // There is no conversion between kinds: after SetFloat("volume", 3), GetInt("volume", 7) gives
    // 7.
    return value && value->is_number_integer() ? value->get<int>() : fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) {
    const Json* value = Find(key);
    return value && value->is_number_float() ? value->get<float>() : fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
    const Json* value = Find(key);
    return value && value->is_string() ? value->get<std::string>() : fallback;
}

bool Preferences::HasKey(const std::string& key) {
    return Find(key) != nullptr;
}

void Preferences::SetInt(const std::string& key, int value) {
    Values()[key] = value;
}

void Preferences::SetFloat(const std::string& key, float value) {
    // JSON has no infinity or NaN. The library would write null, and the value would be lost on
    // the next load.
    if (!std::isfinite(value)) throw Error("a preference cannot hold {}", value);
    Values()[key] = static_cast<double>(value);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Values()[key] = value;
}

void Preferences::DeleteKey(const std::string& key) {
    Values().erase(key);
}

void Preferences::DeleteAll() {
    // Only memory is emptied; the file keeps its old content until Save.
    Values() = Json::object();
}

void Preferences::Save() {
    // Indents by one tab per level. Bytes that are not valid UTF-8 are written as the replacement
    // character, where the default handler would throw and nothing would be saved.
    WriteFile(StorePath(), Values().dump(1, '\t', false, Json::error_handler_t::replace));
}

}  // namespace Orvid
