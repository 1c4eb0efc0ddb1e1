/*
 * Splits element names into group fields, and searches, copies and merges the resulting trees. The
 * name and value searches recurse through FirstAnswer, and those of a configuration start there,
 * so one helper settles the order of siblings and what an absent list means. The pointers they
 * return do not own the group.
 */
#include "core/xml/QvXmlGroup.h"

#include "core/xml/QvXml.h"
#include "platform/base/Text.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

template <class Search, class... Arguments>
QvXmlGroup* FirstAnswer(const XmlGroupList& groups, Search search, Arguments... arguments) {
    if (!groups) return nullptr;
    const auto answers = [&](const Ref<QvXmlGroup>& group) { return std::invoke(search, *group, arguments...); };
    const auto found = std::ranges::find_if(*groups, answers);
    // Gives the group that was asked, not the pointer its search returned.
    return found == groups->end() ? nullptr : found->Get();
}

}  // namespace

ORVID_CLASS(QvXmlGroup, "Morvane.QvXmlGroup");

// Scripts cannot make one, but they can read those that the readers give back.
void QvXmlGroup::Describe(Class<QvXmlGroup>& type) {
    constexpr Use Shown = Scripted | ReadOnly;
    type.Field("xpath", &QvXmlGroup::xpath, Shown)
        .Field("strName", &QvXmlGroup::strName, Shown)
        .Field("strKey", &QvXmlGroup::strKey, Shown)
        .Field("strVal", &QvXmlGroup::strVal, Shown)
        .Field("childGroup", &QvXmlGroup::childGroup, Shown)
        .Field("isDefault", &QvXmlGroup::isDefault, Shown);
}

void QvXmlGroup::Create(std::string path, std::string name, OptionalText val) {
    xpath = std::move(path);
    strName = std::move(name);
    strVal = std::move(val);
    isDefault = strName.find(QvXml::XML_NAME_FIELD_DEFAULT) != std::string::npos;
    // Splits at the first separator: with an underscore, item_7 gives the key 7 and a_b_c gives
    // b_c. A name without one leaves strKey as it was.
    const size_t split = strName.find(QvXml::XML_NAME_FIELD_SPLIT);
    if (split != std::string::npos) strKey = strName.substr(split + QvXml::XML_NAME_FIELD_SPLIT.size());
}

Ref<QvXmlGroup> QvXmlGroup::DeepCopy() const {
    Ref<QvXmlGroup> copy = New<QvXmlGroup>(*this);
    if (!childGroup) return copy;
    // The copied field still refers to this group's list, so it is replaced before children are
    // added, or they would land in the original.
    copy->childGroup = NewArray<Ref<QvXmlGroup>>();
    for (const Ref<QvXmlGroup>& child : *childGroup) copy->childGroup->push_back(child->DeepCopy());
    return copy;
}

QvXmlGroup* QvXmlGroup::FindGroupByName(std::string_view name) {
    return FindChildByName(name) ? this : nullptr;
}

QvXmlGroup* QvXmlGroup::FindChildByName(std::string_view name) {
    // If a holds b and b holds c, a search for c from a gives b here, but a from FindGroupByName.
    return EqualsIgnoreCase(strName, name) ? this : FirstAnswer(childGroup, &QvXmlGroup::FindGroupByName, name);
}

QvXmlGroup* QvXmlGroup::FindGroupByValInPath(std::string_view path) {
    if (isDefault) return nullptr;
    // The value hero matches Art/Hero/x.png. A leaf answers by its value alone, even when children
    // were read below it.
    if (strVal) return ToLower(path).find(ToLower(*strVal)) != std::string::npos ? this : nullptr;
    return FirstAnswer(childGroup, &QvXmlGroup::FindGroupByValInPath, path) ? this : nullptr;
}

QvXmlGroup* QvXmlConf::FindDefaultGroup() const {
    return FirstAnswer(groupList, &QvXmlGroup::FindDefaultGroup);
}

QvXmlGroup* QvXmlConf::FindTopGroupByName(std::string_view name) const {
    return FirstAnswer(groupList, &QvXmlGroup::FindGroupByName, name);
}

QvXmlGroup* QvXmlConf::FindTopGroupByValInPath(std::string_view path) const {
    return FirstAnswer(groupList, &QvXmlGroup::FindGroupByValInPath, path);
}

void QvXmlConf::MergeDefault(const QvXmlConf& thatConf) {
    for (const Ref<QvXmlGroup>& offered : *thatConf.groupList) {
        for (const Ref<QvXmlGroup>& top : *groupList) {
            // Looks through the whole subtree, including copies added earlier in this call. If an
            // offered A holds B, a B offered later is skipped wherever A was copied.
            if (top->FindGroupByName(offered->strName)) continue;
            if (!top->childGroup) top->childGroup = NewArray<Ref<QvXmlGroup>>();
            top->childGroup->push_back(offered->DeepCopy());
        }
    }
}

}  // namespace Morvane
