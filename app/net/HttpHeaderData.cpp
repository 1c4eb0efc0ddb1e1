#include "app/net/HttpHeaderData.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(HttpHeaderData, "Morvane.HttpHeaderData");

void HttpHeaderData::Describe(Class<HttpHeaderData>& type) {
    type.Constructor<>()
        .Field("mHeaderDic", &HttpHeaderData::mHeaderDic)
        .Method("AddHeader", &HttpHeaderData::AddHeader)
        .Method("GetHeaderDic", &HttpHeaderData::GetHeaderDic);
}

}  // namespace Morvane
