/*
 * Builds scene objects, assets and records from JSON, with JsonReader converting the values.
 * TreeBuilder walks the document once to make the objects as templates and attach their
 * components, noting each component with its JSON. It then goes over these notes in three passes,
 * for OnAttached, for the fields and for OnAfterDeserialize. Records have no tree, so FillFromJson
 * and ReadRecord fill a single entity directly.
 */
#include "platform/scene/SceneFile.h"

#include "platform/scene/JsonReader.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Transform.h"

namespace Orvid {
namespace {

// Makes every object and component first and sets the fields afterwards, so that a reference may point ahead.
class TreeBuilder {
public:
    explicit TreeBuilder(const JsonSource& source) : reader(source, UnknownKeys::Refuse) {}

    std::vector<Handle<SceneObject>> Build(bool mayBeList) {
        try {
            reader.ReadDocument([&](const Json& json) { BuildDocument(json, mayBeList && json.is_array()); });
        } catch (...) {
            // Destroying a root takes its children along, so the list of roots is enough to leave
            // nothing behind.
            for (const Handle<SceneObject>& root : roots) Object::DestroyImmediate(root.Get());
            throw;
        }
        return roots;
    }

private:
    struct Unfilled {
        Handle<Component> component;
        const ClassInfo* type;
        // Points into the document that ReadDocument hands over, so all passes run within its
        // callback.
        const Json* json;
    };

    void BuildDocument(const Json& json, bool isList) {
        if (isList) {
            for (const Json& root : json) BuildObject(root, nullptr);
        } else {
            BuildObject(json, nullptr);
        }
        // Set before the fields are read, as references are looked up then. In a file of one
        // object a path starts below the root; in a list its first name picks the root.
        reader.findObject = [&](const std::string& path) {
            return isList ? FindFromRoots(path) : roots[0]->FindChild(path);
        };
        // Each pass ends for all components before the next begins, so OnAfterDeserialize can rely
        // on the fields of other components too.
        ForEachComponent([](const Unfilled& entry) { entry.component->OnAttached(); });
        ForEachComponent(
            [&](const Unfilled& entry) { reader.Fill(*entry.type, entry.component.GetEntity(), *entry.json, true); });
        ForEachComponent([](const Unfilled& entry) { entry.component->OnAfterDeserialize(); });
    }

    void BuildObject(const Json& json, SceneObject* parent) {
        SceneObject& object = SceneObject::CreateTemplate("");
        // Listed as a root until it has its parent, so that Build also destroys it when SetParent
        // throws.
        roots.emplace_back(object);
        if (parent) {
            object.GetTransform().SetParent(&parent->GetTransform(), false);
            roots.pop_back();
        }
        // The name is read ahead of the other keys because it becomes the step in the place that
        // errors report. A value that is no object gets past this line and is refused by
        // CheckKeys.
        if (json.is_object() && json.contains("name")) object.SetName(reader.ReadAs<std::string>(json["name"]));
        reader.Within(object.Name(), [&] {
            CheckKeys(json, {"name", "active", "layer", "tag", "components", "children"});
            if (json.contains("active")) object.SetActive(reader.ReadAs<bool>(json["active"]));
            if (json.contains("tag")) object.tag = reader.ReadAs<std::string>(json["tag"]);
            // A child without "layer" takes its parent's, which is already set because children
            // are built last.
            object.SetLayer(json.contains("layer") ? ReadLayer(json["layer"])
                            : parent               ? parent->Layer()
                                                   : Layers::Default);
            for (const Json& component : ListIn(json, "components")) {
                const ClassInfo& type = JsonReader::ClassNamedIn(component);
                unfilled.push_back({object.Attach(type), &type, &component});
            }
            for (const Json& child : ListIn(json, "children")) BuildObject(child, &object);
        });
    }

    int ReadLayer(const Json& json) {
        if (!json.is_string()) return reader.ReadAs<int>(json);
        const int layer = Layers::NameToLayer(reader.ReadAs<std::string>(json));
        if (layer < 0) throw Error("unknown layer {}", json.dump());
        return layer;
    }

    static const Json& ListIn(const Json& json, const char* key) {
        // Static, because the caller gets a reference that must outlive this call.
        static const Json none = Json::array();
        if (json.contains(key) && !json[key].is_array()) throw Error("\"{}\" must be a list", key);
        return json.contains(key) ? json[key] : none;
    }

    SceneObject* FindFromRoots(std::string_view path) const {
        // "Menu/Title" looks for "Title" below the root "Menu". For "Menu" alone both cuts end at
        // the text's length, which leaves an empty path and gives the root itself. The first root
        // with the name decides; later ones of the same name are not tried.
        const size_t slash = std::min(path.find('/'), path.size());
        for (const Handle<SceneObject>& root : roots) {
            if (root->Name() == path.substr(0, slash))
                return root->FindChild(path.substr(std::min(slash + 1, path.size())));
        }
        return nullptr;
    }

    void ForEachComponent(const std::function<void(const Unfilled&)>& visit) {
        for (const Unfilled& entry : unfilled) {
            reader.Within(entry.component->Owner().Path() + " > " + entry.type->name, [&] { visit(entry); });
        }
    }

    JsonReader reader;
    std::vector<Handle<SceneObject>> roots;
    std::vector<Unfilled> unfilled;
};

}  // namespace

SceneObject& ReadTemplate(const JsonSource& source) {
    // A list is not taken apart here: it reaches BuildObject as if it were one object, and
    // CheckKeys refuses it. So there is exactly one root.
    return *TreeBuilder(source).Build(false).front();
}

std::vector<Handle<SceneObject>> ReadScene(const JsonSource& source) {
    return TreeBuilder(source).Build(true);
}

void FillFromJson(Entity& record, const JsonSource& source, UnknownKeys unknownKeys) {
    JsonReader reader(source, unknownKeys);
    reader.ReadDocument([&](const Json& json) {
        reader.Fill(record.GetClass(), &record, json, false);
        record.OnAfterDeserialize();
    });
}

Ref<Entity> ReadRecord(const JsonSource& source) {
    JsonReader reader(source, UnknownKeys::Refuse);
    Ref<Entity> record;
    reader.ReadDocument([&](const Json& json) {
        const ClassInfo& info = JsonReader::ClassNamedIn(json);
        // A component gets its owner from SceneObject::Attach, which is not involved here.
        if (info.IsA(ClassOf<Component>())) throw Error("{} needs an object", info.name);
        record = info.Create();
        reader.Fill(info, record.Get(), json, true);
        record->OnAfterDeserialize();
    });
    return record;
}

}  // namespace Orvid
