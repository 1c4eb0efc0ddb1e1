#include "app/net/QvNetRet.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvNetRet, "Morvane.QvNetRet");

void QvNetRet::Describe(Class<QvNetRet>& type) {
    type.Constructor<>()
        .Constant("ok", ok)
        .Constant("Connected", Connected)
        .Constant("Message", Message)
        .Constant("Error", Error)
        .Constant("DoDisConnect", DoDisConnect)
        .Constant("HostInvalid", HostInvalid)
        .Constant("ConnectException", ConnectException)
        .Constant("ConnectTimeout", ConnectTimeout)
        .Constant("ConnectFailed", ConnectFailed)
        .Constant("OnConnectException", OnConnectException)
        .Constant("ReadException", ReadException)
        .Constant("OnReadException", OnReadException)
        .Constant("ReadWrongSize", ReadWrongSize)
        .Constant("WriteException", WriteException)
        .Constant("OnWriteException", OnWriteException);
}

}  // namespace Morvane
