// The headers that the scripts give a raw POST.
#pragma once

#include "core/OrderedMap.h"
#include "core/Platform.h"

namespace Morvane {

class HttpHeaderData final : public Entity {
public:
    // Names to values; they are sent in this order.
    using Headers = OrderedMap<std::string, std::string>;

    static void Describe(Class<HttpHeaderData>& type);

    void AddHeader(const std::string& key, const std::string& value) { (*mHeaderDic)[key] = value; }
    Ref<Shared<Headers>> GetHeaderDic() const { return mHeaderDic; }

    Ref<Shared<Headers>> mHeaderDic = New<Shared<Headers>>();
};

}  // namespace Morvane
