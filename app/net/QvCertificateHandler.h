// The client's own judge of servers' certificates. It holds them to the standard rules.
#pragma once

#include "core/Platform.h"
#include "platform/web/CertificateHandler.h"

namespace Morvane {

class QvCertificateHandler final : public CertificateHandler {
public:
    static void Describe(Class<QvCertificateHandler>& type);

    bool ValidateCertificate(const std::vector<uint8_t>& certificateData) override {
        return PassesStandardValidation(certificateData);
    }
};

}  // namespace Morvane
