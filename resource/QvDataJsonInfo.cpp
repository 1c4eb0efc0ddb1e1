#include "resource/QvDataJsonInfo.h"

#include <nlohmann/json.hpp>

#include "core/AppConst.h"
#include "platform/scene/SceneFile.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

using Json = nlohmann::ordered_json;

// The records hold nothing but texts, integers and lists of records.
Json JsonOf(const Type& type, void* data) {
    if (type.kind == Kind::Text) return *static_cast<std::string*>(data);
    if (type.kind == Kind::Integer) return LoadInteger(type, data);
    if (type.kind == Kind::List) {
        Json list = Json::array();
        for (size_t i = 0; void* element = type.container->find(data, &i); ++i)
            list.push_back(JsonOf(*type.element, element));
        return list;
    }
    Entity& record = Require(LoadEntity(type, data));
    Json object = Json::object();
    for (const Variable* field : record.GetClass().storedVariables) {
        object[field->name] = JsonOf(*field->type, field->Address(&record));
    }
    return object;
}

}  // namespace

ORVID_CLASS(QvDataJsonZipInfo, "Morvane.QvDataJsonZipInfo");
ORVID_CLASS(QvDataJsonFileInfo, "Morvane.QvDataJsonFileInfo");
ORVID_CLASS(QvDataJsonHeader, "Morvane.QvDataJsonHeader");
ORVID_CLASS(QvDataJsonInfo, "Morvane.QvDataJsonInfo");
ORVID_CLASS(QvDataJsonFileUpdateInfo, "Morvane.QvDataJsonFileUpdateInfo");
ORVID_CLASS(QvDataJsonUpdateInfo, "Morvane.QvDataJsonUpdateInfo");

void QvDataJsonZipInfo::Describe(Class<QvDataJsonZipInfo>& type) {
    type.Field("name", &QvDataJsonZipInfo::name, Stored | Scripted)
        .Field("data", &QvDataJsonZipInfo::data, Stored | Scripted)
        .Field("size", &QvDataJsonZipInfo::size, Stored | Scripted)
        .Field("lang", &QvDataJsonZipInfo::lang, Stored | Scripted)
        .Field("partId", &QvDataJsonZipInfo::partId, Stored | Scripted)
        .Field("partValue", &QvDataJsonZipInfo::partValue, Stored | Scripted)
        .Field("fileCount", &QvDataJsonZipInfo::fileCount, Stored | Scripted);
}

void QvDataJsonFileInfo::Describe(Class<QvDataJsonFileInfo>& type) {
    type.Field("name", &QvDataJsonFileInfo::name, Stored | Scripted)
        .Field("data", &QvDataJsonFileInfo::data, Stored | Scripted)
        .Field("hash", &QvDataJsonFileInfo::hash, Stored | Scripted)
        .Field("size", &QvDataJsonFileInfo::size, Stored | Scripted)
        .Field("lang", &QvDataJsonFileInfo::lang, Stored | Scripted)
        .Field("index", &QvDataJsonFileInfo::index, Stored | Scripted)
        .Field("partId", &QvDataJsonFileInfo::partId, Stored | Scripted)
        .Field("partValue", &QvDataJsonFileInfo::partValue, Stored | Scripted)
        .Field("groupId", &QvDataJsonFileInfo::groupId, Stored | Scripted);
}

void QvDataJsonHeader::Describe(Class<QvDataJsonHeader>& type) {
    type.Field("appVer", &QvDataJsonHeader::appVer, Stored | Scripted)
        .Field("resVer", &QvDataJsonHeader::resVer, Stored | Scripted)
        .Field("resKey", &QvDataJsonHeader::resKey, Stored | Scripted)
        .Field("resTime", &QvDataJsonHeader::resTime, Stored | Scripted)
        .Field("restart", &QvDataJsonHeader::restart, Stored | Scripted)
        .Field("fileCount", &QvDataJsonHeader::fileCount, Stored | Scripted)
        .Field("firstCount", &QvDataJsonHeader::firstCount, Stored | Scripted)
        .Field("dataTotalSize", &QvDataJsonHeader::dataTotalSize, Stored | Scripted);
}

void QvDataJsonInfo::Describe(Class<QvDataJsonInfo>& type) {
    type.Base<QvDataJsonHeader>()
        .Field("partId", &QvDataJsonInfo::partId, Stored | Scripted)
        .Field("partValue", &QvDataJsonInfo::partValue, Stored | Scripted)
        .Field("targetValue", &QvDataJsonInfo::targetValue, Stored | Scripted)
        .Field("updateType", &QvDataJsonInfo::updateType, Stored | Scripted)
        .Field("zips", &QvDataJsonInfo::zips, Stored | Scripted)
        .Field("files", &QvDataJsonInfo::files, Stored | Scripted)
        .Field("extracts", &QvDataJsonInfo::extracts, Stored | Scripted);
}

void QvDataJsonFileUpdateInfo::Describe(Class<QvDataJsonFileUpdateInfo>& type) {
    type.Field("file", &QvDataJsonFileUpdateInfo::file, Stored | Scripted)
        .Field("name", &QvDataJsonFileUpdateInfo::name, Stored | Scripted)
        .Field("data", &QvDataJsonFileUpdateInfo::data, Stored | Scripted)
        .Field("hash", &QvDataJsonFileUpdateInfo::hash, Stored | Scripted)
        .Field("size", &QvDataJsonFileUpdateInfo::size, Stored | Scripted);
}

void QvDataJsonUpdateInfo::Describe(Class<QvDataJsonUpdateInfo>& type) {
    type.Base<QvDataJsonHeader>().Field("files", &QvDataJsonUpdateInfo::files, Stored | Scripted);
}

std::string QvDataJsonHeader::ToJson() const {
    AnyRef self(this);
    return JsonOf(typeOf<Ref<QvDataJsonHeader>>, &self).dump(-1, ' ', false, Json::error_handler_t::replace);
}

Ref<QvDataJsonInfo> QvDataJsonInfo::Parse(std::string_view text) {
    Ref<QvDataJsonInfo> info = New<QvDataJsonInfo>();
    FillFromJson(*info, {text, AppConst::DataJsonFullName}, UnknownKeys::Ignore);
    return info;
}

}  // namespace Morvane
