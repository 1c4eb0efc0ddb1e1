#include "second/device/AndroidSdkBridge.h"

#include <climits>

#include "platform/base/Text.h"

namespace Zelkin {

int AndroidSdkBridge::GetSdkFromId() {
    const std::optional<int64_t> id = ParseInteger(mAjo.Call<std::string>("getFromId"));
    if (!id || *id < INT_MIN || *id > INT_MAX) return 0;
    return static_cast<int>(*id);
}

}  // namespace Zelkin
