/*
 * Publishes the event codes and both disconnect enums under their Zelkin names; each constant
 * takes its value from the header, so a code changed there needs no edit here.
 */
#include "second/net/Protocal.h"

#include "platform/types/Class.h"

namespace Zelkin {

ORVID_CLASS(Protocal, "Zelkin.Protocal");
ORVID_ENUM(DisType, "Zelkin.DisType", Exception, Disconnect);
ORVID_ENUM(DisTypeSocial, "Zelkin.DisTypeSocial", Exception, Disconnect);

void Protocal::Describe(Class<Protocal>& type) {
    type.Constant("Connect", Connect)
        .Constant("Exception", Exception)
        .Constant("Disconnect", Disconnect)
        .Constant("Message", Message)
        .Constant("SendError", SendError)
        .Constant("SConnect", SConnect)
        .Constant("SException", SException)
        .Constant("SDisconnect", SDisconnect)
        .Constant("SMessage", SMessage)
        .Constant("SNeedNetMac", SNeedNetMac);
}

}  // namespace Zelkin
