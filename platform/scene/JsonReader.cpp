/*
 * Fills described objects from JSON, guided by their class and type descriptions. ReadDocument
 * parses the text and hands the root to its caller's function; from there Fill walks the stored
 * variables, ReadVariable writes each one, and Read picks a reader by kind, which recurses for
 * nested values. Mismatches are thrown as errors, and ReadDocument puts the file name and the
 * place in the document in front of them.
 */
#include "platform/scene/JsonReader.h"

#include "platform/base/Text.h"
#include "platform/scene/Component.h"
#include "platform/scene/WiredCall.h"

namespace Orvid {
namespace {

// Lists and objects are named by their type only, so the message stays short; a simple value is
// shown itself.
void Expect(bool holds, std::string_view wanted, const Json& json) {
    if (!holds) throw Error("expected {}, found {}", wanted, json.is_structured() ? json.type_name() : json.dump());
}

const std::string& TextOf(const Json& json) {
    Expect(json.is_string(), "a text", json);
    return json.get_ref<const std::string&>();
}

const Json& Member(const Json& json, const char* key) {
    Expect(json.is_object(), "an object", json);
    if (!json.contains(key)) throw Error("\"{}\" is missing", key);
    return json[key];
}

// The integer test comes before the general one, which holds for integers too: 3 becomes an
// integer and 3.0 a double. Lists and objects end in TextOf, which refuses them.
Value ToValue(const Json& json) {
    if (json.is_boolean()) return Value(json.get<bool>());
    if (json.is_number_integer()) return Value(json.get<int64_t>());
    if (json.is_number()) return Value(json.get<double>());
    return json.is_null() ? Value() : Value(TextOf(json));
}

}  // namespace

void CheckKeys(const Json& json, std::initializer_list<std::string_view> known) {
    Expect(json.is_object(), "an object", json);
    for (const auto& [key, value] : json.items()) {
        if (std::ranges::find(known, key) == known.end()) throw Error("unknown key \"{}\"", key);
    }
}

// The place must still hold the path when the error arrives here. With the file "a.json" and the
// places "items" and "[2]", the message starts with "a.json, at items > [2]: ". Without a name and
// a place it is the bare error.
void JsonReader::ReadDocument(const std::function<void(const Json&)>& read) {
    try {
        read(Json::parse(source.text));
    } catch (const std::exception& error) {
        std::string message(source.fileName);
        if (!place.empty()) message += fmt::format("{}at {}", message.empty() ? "" : ", ", fmt::join(place, " > "));
        throw Error(message + (message.empty() ? "" : ": ") + error.what());
    }
}

const ClassInfo& JsonReader::ClassNamedIn(const Json& json) {
    const std::string& name = TextOf(Member(json, "type"));
    const ClassInfo* info = ClassInfo::Find(name);
    if (!info) throw Error("unknown type \"{}\"", name);
    return *info;
}

// All keys are checked before anything is written, so a refused key leaves the object untouched.
// Values are then set in the order of the stored variables, not of the file, and a variable that
// the file leaves out keeps its value. With hasTypeKey, "type" names the class and is never read
// as a field.
void JsonReader::Fill(const ClassInfo& info, void* self, const Json& json, bool hasTypeKey) {
    Expect(json.is_object(), "an object", json);
    for (const auto& [key, value] : json.items()) {
        const bool isKnown =
            (hasTypeKey && key == "type") ||
            std::ranges::find(info.storedVariables, key, &Variable::name) != info.storedVariables.end();
        if (!isKnown && unknownKeys == UnknownKeys::Refuse)
            throw Error("{} has no stored field \"{}\"", info.name, key);
    }
    for (const Variable* variable : info.storedVariables) {
        const auto found = json.find(variable->name);
        if (found != json.end() && !(hasTypeKey && variable->name == "type")) ReadVariable(*variable, self, *found);
    }
}

void JsonReader::ReadVariable(const Variable& variable, void* self, const Json& json) {
    Within(variable.name, [&] {
        // A field is read straight into its place. A property is read into a temporary and set
        // once, so its setter sees the finished value.
        if (variable.IsField()) return Read(*variable.type, variable.Address(self), json);
        const Type& type = variable.WriteType();
        const Temporary value(type);
        // What a struct's object leaves out stays as it is.
        if (type.kind == Kind::Struct) Convert(type, value.Data(), variable.Get(self).Content());
        Read(type, value.Data(), json);
        variable.Set(self, value.Data());
    });
}

void JsonReader::Read(const Type& type, void* data, const Json& json) {
    // Null is accepted only where an empty value converts to the type.
    if (json.is_null()) return Expect(Convert(type, data, {}), type.Name(), json);
    switch (type.kind) {
        case Kind::Bool:
            Expect(json.is_boolean(), type.Name(), json);
            *static_cast<bool*>(data) = json.get<bool>();
            return;
        case Kind::Integer:
        case Kind::Enum:
        case Kind::Float:
        case Kind::Double: return ReadNumber(type, data, json);
        case Kind::Text:
        case Kind::Text16: Convert(type, data, {&typeOf<std::string>, &TextOf(json)}); return;
        case Kind::Struct: return ReadStruct(type, data, json);
        case Kind::Optional:
        // The content is made first and then read in place, by the rules of its own type.
        case Kind::Shared: return Read(*type.element, type.container->insert(data, nullptr), json);
        case Kind::Handle:
        case Kind::Ref:
        // A handle or a plain pointer does not keep a new record alive, so kept holds a reference
        // to it.
        case Kind::Pointer: return StoreEntity(type, data, kept.emplace_back(ReadEntity(type.GetClass(), json)).Get());
        case Kind::List: return ReadList(type, data, json);
        case Kind::Map: return ReadMap(type, data, json);
        case Kind::Event: return ReadEvent(*static_cast<AnyEvent*>(data), json);
        case Kind::Any: *static_cast<Value*>(data) = ToValue(json); return;
        default: throw Error("{} cannot be given in a file", type.Name());
    }
}

// An enum may be given by name or by number; an unknown name is refused.
void JsonReader::ReadNumber(const Type& type, void* data, const Json& json) {
    if (json.is_string() && type.kind == Kind::Enum) {
        const std::optional<int64_t> value = type.GetClass().ValueOfName(TextOf(json));
        Expect(value.has_value(), type.Name(), json);
        return StoreInteger(type, data, *value);
    }
    Expect(json.is_number(), type.Name(), json);
    if (type.kind == Kind::Float || type.kind == Kind::Double) return StoreNumber(type, data, json.get<double>());
    // Tested first because unsigned numbers also count as integers. As a signed number, one above
    // 9,223,372,036,854,775,807 would lose its value.
    if (json.is_number_unsigned()) return StoreUnsigned(type, data, json.get<uint64_t>());
    if (json.is_number_integer()) return StoreInteger(type, data, json.get<int64_t>());
    // A number written with a fraction passes for an integer if nothing is lost: 3.0 is taken, 3.5
    // refused.
    Expect(json.get<double>() == std::trunc(json.get<double>()), type.Name(), json);
    StoreNumber(type, data, json.get<double>());
}

// A list gives the values by position, in the order of the stored variables, and must give them
// all: a struct with three takes [1, 2, 3] but not [1, 2]. An object may leave some out.
void JsonReader::ReadStruct(const Type& type, void* data, const Json& json) {
    const ClassInfo& info = type.GetClass();
    if (json.is_object()) return Fill(info, data, json, false);
    const size_t count = info.storedVariables.size();
    Expect(json.is_array() && json.size() == count, fmt::format("{} (an object or {} values)", info.name, count), json);
    for (size_t i = 0; i < count; ++i) ReadVariable(*info.storedVariables[i], data, json[i]);
}

void JsonReader::ReadList(const Type& type, void* data, const Json& json) {
    Expect(json.is_array(), "a list", json);
    // The file's list replaces the old elements instead of adding to them.
    type.container->clear(data);
    for (size_t i = 0; i < json.size(); ++i) {
        Within(fmt::format("[{}]", i), [&] { Read(*type.element, type.container->insert(data, &i), json[i]); });
    }
}

void JsonReader::ReadMap(const Type& type, void* data, const Json& json) {
    Expect(json.is_object(), "an object", json);
    type.container->clear(data);
    for (const auto& entry : json.items()) {
        Within(entry.key(), [&] {
            const Temporary key(*type.key);
            // JSON keys are always texts, so "7" is turned into the number 7 for an integer key. A
            // text that is no number goes on as it is and is refused by ReadNumber; enum keys stay
            // texts and are looked up by name.
            const std::optional<int64_t> number =
                type.key->kind == Kind::Integer ? ParseInteger(entry.key()) : std::nullopt;
            Read(*type.key, key.Data(), number ? Json(*number) : Json(entry.key()));
            Read(*type.element, type.container->insert(data, key.Data()), entry.value());
        });
    }
}

// Calls are added to those that the event already has, as nothing is cleared here. Each call needs
// a target and a method; without an argument it gets an empty value.
void JsonReader::ReadEvent(AnyEvent& event, const Json& json) {
    Expect(json.is_array(), "a list of calls", json);
    for (const Json& call : json) {
        CheckKeys(call, {"target", "method", "argument"});
        const Ref<Object> target = ReadReference(ClassOf<Object>(), Member(call, "target"));
        const Value argument = call.contains("argument") ? ToValue(call["argument"]) : Value();
        event.AddCallable(New<WiredCall>(*target, TextOf(Member(call, "method")), argument));
    }
}

// Objects are only referred to, through ReadReference. Any other entity is a record written out in
// place: it is made new, filled and then told that its fields are set.
Ref<Entity> JsonReader::ReadEntity(const ClassInfo& wanted, const Json& json) {
    if (wanted.IsA(ClassOf<Object>())) return ReadReference(wanted, json);
    const Ref<Entity> record = wanted.Create();
    Fill(wanted, record.Get(), json, false);
    record->OnAfterDeserialize();
    return record;
}

// Finds an existing object by asset path or by the path in "ref"; if both are given, the asset
// counts. A "type" narrows the search, and without it the wanted class is used.
Ref<Object> JsonReader::ReadReference(const ClassInfo& wanted, const Json& json) {
    CheckKeys(json, {"ref", "asset", "type"});
    const ClassInfo& named = json.contains("type") ? ClassNamedIn(json) : wanted;
    const bool isComponent = named.IsA(ClassOf<Component>());
    const bool isAsset = json.contains("asset");
    const std::string& path = TextOf(Member(json, isAsset ? "asset" : "ref"));

    Ref<Object> found;
    // A component cannot be asked for directly, so its scene object is loaded and the component is
    // looked up on it below.
    if (isAsset && source.assets) found = source.assets(path, isComponent ? ClassOf<SceneObject>() : named);
    if (!isAsset && findObject) found = findObject(path);
    if (!found) throw Error("there is no {} \"{}\"", isAsset ? "asset" : "object", path);
    if (isComponent && found.As<SceneObject>()) {
        found = found.As<SceneObject>()->GetComponent(named);
        if (!found) throw Error("\"{}\" has no {}", path, named.name);
    }
    // Both are checked, since the file may name a type that exists but does not fit the variable.
    for (const ClassInfo* required : {&named, &wanted}) {
        if (!found->GetClass().IsA(*required)) throw Error("\"{}\" is no {}", path, required->name);
    }
    return found;
}

}  // namespace Orvid
