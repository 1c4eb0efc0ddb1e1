#include "app/shell/QvOpRet.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvOpRet, "Morvane.QvOpRet");

void QvOpRet::Describe(Class<QvOpRet>& type) {
    type.Constructor<>()
        .Constant("ok", ok)
        .Constant("Executed", Executed)
        .Constant("Progress", Progress)
        .Constant("Error", Error)
        .Constant("TimeOut", TimeOut);
}

}  // namespace Morvane
