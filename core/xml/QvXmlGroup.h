// Trees of named groups, as QvXml reads them from a document.
//
// A search answers which subtree holds what is sought, not which node: it gives the group that it was asked of.
#pragma once

#include "core/OptionalText.h"

namespace Morvane {

class QvXmlGroup;
using XmlGroupList = Array<Ref<QvXmlGroup>>;

class QvXmlGroup : public Entity {
public:
    static void Describe(Class<QvXmlGroup>& type);

    void Create(std::string path, std::string name, OptionalText val);
    Ref<QvXmlGroup> DeepCopy() const;

    // Names are compared without regard to case.
    QvXmlGroup* FindGroupByName(std::string_view name);
    // This group for its own name, or else the child whose subtree has the name.
    QvXmlGroup* FindChildByName(std::string_view name);
    // For a value that is a part of the path, in any case. Default groups are passed over.
    QvXmlGroup* FindGroupByValInPath(std::string_view path);
    QvXmlGroup* FindDefaultGroup() { return isDefault ? this : nullptr; }

    std::string xpath;
    std::string strName;
    OptionalText strKey;
    OptionalText strVal;
    // Absent for a leaf that was not read further.
    XmlGroupList childGroup;
    bool isDefault = false;
};

// The top-level groups of a configuration. Each search gives the first of them that answers.
class QvXmlConf {
public:
    QvXmlGroup* FindDefaultGroup() const;
    QvXmlGroup* FindTopGroupByName(std::string_view name) const;
    QvXmlGroup* FindTopGroupByValInPath(std::string_view path) const;
    // Gives each top-level group a copy of each of the other's top-level groups whose name it lacks.
    void MergeDefault(const QvXmlConf& thatConf);

    XmlGroupList groupList = NewArray<Ref<QvXmlGroup>>();
};

}  // namespace Morvane
