#include "app/net/QvCertificateHandler.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvCertificateHandler, "Morvane.QvCertificateHandler");

void QvCertificateHandler::Describe(Class<QvCertificateHandler>& type) {
    type.Base<CertificateHandler>().Constructor<>();
}

}  // namespace Morvane
