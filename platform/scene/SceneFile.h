// Reading scenes, object templates and records from JSON. docs/formats.md describes the form.
//
// Every error names the file and the place in it, and leaves no object behind.
#pragma once

#include <functional>
#include <string_view>

#include "platform/scene/SceneObject.h"

namespace Orvid {

// Gives the asset at a project path, as the wanted class where the file can be several things; null when there is
// none. For a template it gives the root object.
using AssetResolver = std::function<Ref<Object>(const std::string& path, const ClassInfo& wanted)>;

struct JsonSource {
    std::string_view text;
    std::string_view fileName;
    AssetResolver assets;
};

// A file of one object. Nothing in it has woken: instantiate it, or bring it to life.
SceneObject& ReadTemplate(const JsonSource& source);
// A file of one object or a list of objects, as templates for Scene::Receive.
std::vector<Handle<SceneObject>> ReadScene(const JsonSource& source);

enum class UnknownKeys { Refuse, Ignore };

// Sets the stored fields that the text has, in the order of the description. After an error, those set so far stay.
void FillFromJson(Entity& record, const JsonSource& source, UnknownKeys unknownKeys);
// A file of one asset or record, whose class its "type" names.
Ref<Entity> ReadRecord(const JsonSource& source);

}  // namespace Orvid
