// Turns JSON values into values of described types. The scene layer's own; SceneFile.h is the way in.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/base/Error.h"
#include "platform/scene/SceneFile.h"
#include "platform/types/Callback.h"

namespace Orvid {

using Json = nlohmann::json;

class JsonReader {
public:
    JsonReader(const JsonSource& source, UnknownKeys unknownKeys) : source(source), unknownKeys(unknownKeys) {}

    // Parses the text and hands it to `read`. Any error comes out with the file's name and the place reached.
    void ReadDocument(const std::function<void(const Json&)>& read);

    // Runs `read` with one more step added to the place. The step stays when it throws.
    template <class Read>
    void Within(std::string step, Read read) {
        if (place.size() >= MaxDepth) throw Error("the nesting is too deep");
        place.push_back(std::move(step));
        read();
        place.pop_back();
    }

    // Self is as for Variable::Get. The key "type" is passed over when `hasTypeKey`.
    void Fill(const ClassInfo& info, void* self, const Json& json, bool hasTypeKey);
    void Read(const Type& type, void* data, const Json& json);
    template <class T>
    T ReadAs(const Json& json) {
        T value{};
        Read(typeOf<T>, &value, json);
        return value;
    }
    // The class that the object's "type" names.
    static const ClassInfo& ClassNamedIn(const Json& json);

    // Finds the object that a "ref" names.
    std::function<SceneObject*(const std::string& path)> findObject;

private:
    static constexpr size_t MaxDepth = 600;

    void ReadVariable(const Variable& variable, void* self, const Json& json);
    void ReadNumber(const Type& type, void* data, const Json& json);
    void ReadStruct(const Type& type, void* data, const Json& json);
    void ReadList(const Type& type, void* data, const Json& json);
    void ReadMap(const Type& type, void* data, const Json& json);
    void ReadEvent(AnyEvent& event, const Json& json);
    Ref<Entity> ReadEntity(const ClassInfo& wanted, const Json& json);
    Ref<Object> ReadReference(const ClassInfo& wanted, const Json& json);

    const JsonSource& source;
    UnknownKeys unknownKeys;
    std::vector<std::string> place;
    // Assets and records live until the reading ends, so that a plain pointer to one can be passed to a setter.
    std::vector<Ref<Entity>> kept;
};

// Throws when the JSON value is no object or has a key that is not listed.
void CheckKeys(const Json& json, std::initializer_list<std::string_view> known);

}  // namespace Orvid
