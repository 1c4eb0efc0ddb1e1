// The message types that one state's `pb` module has loaded.
#pragma once

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/descriptor_database.h>

#include <map>
#include <memory>
#include <set>

namespace Varnu::Pb {

using google::protobuf::Descriptor;
using google::protobuf::EnumDescriptor;
using google::protobuf::FieldDescriptor;

// Never changed once made: loading and clearing make another, so a call in progress keeps its descriptors.
// Files may arrive in any order. A type can be used once the files that its own imports are there.
class Schema {
public:
    Schema() = default;

    // A file of a name that is loaded already replaces the old one. Null for bad bytes and for a type defined twice.
    std::shared_ptr<Schema> With(std::string_view descriptorSet) const;
    std::shared_ptr<Schema> Without(std::string_view typeName) const;

    // With or without a leading dot; null when there is none.
    const Descriptor* FindMessage(std::string_view name) const;
    const EnumDescriptor* FindEnum(std::string_view name) const;
    // Of the messages and enumerations, without leading dots.
    const std::set<std::string, std::less<>>& TypeNames() const { return typeNames; }

private:
    bool FillDatabase();

    std::map<std::string, google::protobuf::FileDescriptorProto> files;
    std::set<std::string, std::less<>> typeNames;
    google::protobuf::SimpleDescriptorDatabase database;
    google::protobuf::DescriptorPool pool{&database};
};

}  // namespace Varnu::Pb
