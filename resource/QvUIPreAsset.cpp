/*
 * Keeps names and materials in two lists matched by position, which stored data and scripts can
 * also fill directly.
 */
#include "resource/QvUIPreAsset.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvUIPreAsset, "Morvane.QvUIPreAsset");

void QvUIPreAsset::Describe(Class<QvUIPreAsset>& type) {
    type.Base<Behaviour>()
        .Field("matNameList", &QvUIPreAsset::matNameList, Stored | Scripted)
        .Field("matList", &QvUIPreAsset::matList, Stored | Scripted)
        .Method("Clear", &QvUIPreAsset::Clear)
        .Method("AddMaterial", &QvUIPreAsset::AddMaterial)
        .Method("FindMaterial", &QvUIPreAsset::FindMaterial);
}

void QvUIPreAsset::Clear() {
    matNameList.clear();
    matList.clear();
}

// Equal names are not merged: the later one is kept but stays hidden behind the first.
void QvUIPreAsset::AddMaterial(const std::string& name, Material* mat) {
    matNameList.push_back(name);
    matList.emplace_back(mat);
}

Ref<Material> QvUIPreAsset::FindMaterial(const std::string& name) const {
    // An unknown name gives the size of the list, which the next line turns into null. With three
    // names but two materials, the third name gives null as well.
    const size_t index = std::ranges::find(matNameList, name) - matNameList.begin();
    return index < matNameList.size() && index < matList.size() ? matList[index] : nullptr;
}

}  // namespace Morvane
