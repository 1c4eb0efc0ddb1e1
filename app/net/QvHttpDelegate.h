// The callbacks of the HTTP client. Each gets the URL as the script gave it, a code of QvWebRet, and the answer's text
// or the error's.
#pragma once

#include "core/Platform.h"

namespace Morvane {

struct QvHttpDelegate {
    template <class... Further>
    using Report = Callback<void(const std::string& url, int webRet, const std::string& result, Further...)>;

    using OnHttpGetUrl = Report<>;
    using OnHttpPostUrl = Report<>;
    using OnHttpDownFile = Report<float /*progress*/, Bytes>;
    using OnHttpDownStream = Report<Bytes>;
    using OnWWWLoadFile = Report<Bytes>;
};

}  // namespace Morvane
