#include "app/net/QvWebRet.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvWebRet, "Morvane.QvWebRet");

void QvWebRet::Describe(Class<QvWebRet>& type) {
    type.Constructor<>()
        .Constant("ok", ok)
        .Constant("Loading", Loading)
        .Constant("PakVersionFull", PakVersionFull)
        .Constant("PakForceUpdate", PakForceUpdate)
        .Constant("Error", Error)
        .Constant("Timeout", Timeout)
        .Constant("FileException", FileException)
        .Constant("LowVersion", LowVersion)
        .Constant("HighVersion", HighVersion);
}

}  // namespace Morvane
