/*
 * Describes the table of named objects and atlas names, so that both are stored with the template
 * and reach scripts as fields or through the two getters.
 */
#include "ui/screen/QvUIElementRoot.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvUIVarData, "Morvane.QvUIVarData");
ORVID_CLASS(QvUIElementRoot, "Morvane.QvUIElementRoot");

void QvUIVarData::Describe(Class<QvUIVarData>& type) {
    // objValue goes through its accessors, which wrap and unwrap the private Value.
    type.Constructor<>()
        .Field("name", &QvUIVarData::name, Stored | Scripted)
        .Property("objValue", &QvUIVarData::ObjValue, &QvUIVarData::SetObjValue, Stored | Scripted);
}

void QvUIElementRoot::Describe(Class<QvUIElementRoot>& type) {
    type.Base<Behaviour>()
        .Field("varDatas", &QvUIElementRoot::varDatas, Stored | Scripted)
        .Field("atlas", &QvUIElementRoot::atlas, Stored | Scripted)
        .Method("GetVarArray", &QvUIElementRoot::GetVarArray)
        .Method("GetAtlasList", &QvUIElementRoot::GetAtlasList);
}

}  // namespace Morvane
