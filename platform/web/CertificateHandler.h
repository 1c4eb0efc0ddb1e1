// A further judge of a server's certificate. It is asked after the platform's own checks have passed and before the
// request is written, so it can refuse a server but never let a bad one through.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/types/Shared.h"

namespace Orvid {

// The authorities that servers are checked against: the system's, unless a file of PEM certificates replaces them.
struct TrustStore {
    // The run's own, which begins with the file that SSL_CERT_FILE names. Main thread only.
    static TrustStore& Current();

    std::string file;
};

struct ServerIdentity {
    using Certificate = std::vector<uint8_t>;  // In DER.

    std::string host;                // The name or address that was asked for.
    std::vector<Certificate> chain;  // As the server sent it, its own certificate first.
    TrustStore trustStore;
};

class CertificateHandler : public Entity {
public:
    static void Describe(Class<CertificateHandler>& type);

    // Called on the thread of the transfers.
    bool Accepts(const ServerIdentity& server);
    virtual bool ValidateCertificate(const std::vector<uint8_t>& certificateData) = 0;

protected:
    // Whether the certificate leads to a trusted authority, with every link within its time, and names the host that
    // was asked for. False before any server was met.
    bool PassesStandardValidation(const std::vector<uint8_t>& certificateData) const;

private:
    mutable std::recursive_mutex mutex;
    ServerIdentity lastServer;
};

}  // namespace Orvid
