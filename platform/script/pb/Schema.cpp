#include "platform/script/pb/Schema.h"

#include <algorithm>

namespace Varnu::Pb {
namespace {

using google::protobuf::DescriptorProto;
using google::protobuf::FileDescriptorProto;
using Names = std::set<std::string, std::less<>>;

std::string_view WithoutDot(std::string_view name) {
    return name.starts_with('.') ? name.substr(1) : name;
}

void CollectNames(const DescriptorProto& message, const std::string& prefix, Names& names) {
    const std::string name = prefix + message.name();
    names.insert(name);
    for (const auto& enumeration : message.enum_type()) names.insert(name + "." + enumeration.name());
    for (const auto& nested : message.nested_type()) CollectNames(nested, name + ".", names);
}

Names NamesIn(const FileDescriptorProto& file) {
    Names names;
    const std::string prefix = file.package().empty() ? "" : file.package() + ".";
    for (const auto& enumeration : file.enum_type()) names.insert(prefix + enumeration.name());
    for (const auto& message : file.message_type()) CollectNames(message, prefix, names);
    return names;
}

}  // namespace

std::shared_ptr<Schema> Schema::With(std::string_view descriptorSet) const {
    google::protobuf::FileDescriptorSet set;
    if (!set.ParseFromArray(descriptorSet.data(), static_cast<int>(descriptorSet.size()))) return nullptr;
    auto next = std::make_shared<Schema>();
    next->files = files;
    next->typeNames = typeNames;
    for (const FileDescriptorProto& file : set.file()) {
        FileDescriptorProto& kept = next->files[file.name()];
        for (const std::string& name : NamesIn(kept)) next->typeNames.erase(name);
        kept = file;
        next->typeNames.merge(NamesIn(file));
    }
    return next->FillDatabase() ? next : nullptr;
}

std::shared_ptr<Schema> Schema::Without(std::string_view typeName) const {
    auto next = With("");
    next->typeNames.erase(std::string(WithoutDot(typeName)));
    return next;
}

const Descriptor* Schema::FindMessage(std::string_view name) const {
    const auto found = typeNames.find(WithoutDot(name));
    return found == typeNames.end() ? nullptr : pool.FindMessageTypeByName(*found);
}

const EnumDescriptor* Schema::FindEnum(std::string_view name) const {
    const auto found = typeNames.find(WithoutDot(name));
    return found == typeNames.end() ? nullptr : pool.FindEnumTypeByName(*found);
}

bool Schema::FillDatabase() {
    return std::ranges::all_of(files, [this](const auto& entry) { return database.Add(entry.second); });
}

}  // namespace Varnu::Pb
