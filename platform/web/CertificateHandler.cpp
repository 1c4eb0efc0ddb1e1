/*
 * Runs a full OpenSSL check of a server's certificate for handlers that want it. Accepts first
 * keeps the server's identity, then asks ValidateCertificate, which may call
 * PassesStandardValidation to check the bytes against the kept host, chain and trust store. The
 * mutex guards that identity and is recursive because the two calls can nest on one thread.
 */
#include "platform/web/CertificateHandler.h"

#include <openssl/err.h>
#include <openssl/x509v3.h>

#include <cstdlib>

#include "platform/base/ScopeExit.h"
#include "platform/base/Statics.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

struct RunTrustStore : TrustStore {
    RunTrustStore() {
        // An unset variable leaves the name empty, which Open takes as the system's default
        // authorities.
        if (const char* named = std::getenv(X509_get_default_cert_file_env())) file = named;
    }
};

Owned<X509> Parse(const ServerIdentity::Certificate& der) {
    // d2i_X509 moves the pointer it is given, so it gets a copy.
    const uint8_t* cursor = der.data();
    return {der.empty() ? nullptr : d2i_X509(nullptr, &cursor, static_cast<long>(der.size())), X509_free};
}

Owned<STACK_OF(X509)> ParseAll(const std::vector<ServerIdentity::Certificate>& chain) {
    Owned<STACK_OF(X509)> stack(sk_X509_new_null(), [](STACK_OF(X509) * all) { sk_X509_pop_free(all, X509_free); });
    for (const auto& der : chain) {
        // Unreadable links are skipped; release hands a link to the stack, which frees it.
        if (Owned<X509> link = Parse(der)) sk_X509_push(stack.get(), link.release());
    }
    return stack;
}

// One that cannot be read stays empty, and so trusts nobody.
Owned<X509_STORE> Open(const TrustStore& trusted) {
    Owned<X509_STORE> store(X509_STORE_new(), X509_STORE_free);
    if (trusted.file.empty()) {
        X509_STORE_set_default_paths(store.get());
    } else {
        X509_STORE_load_file(store.get(), trusted.file.c_str());
    }
    return store;
}

bool RequireHost(X509_VERIFY_PARAM* rules, const std::string& host) {
    X509_VERIFY_PARAM_set_hostflags(rules, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    // Tries the host as an address first; a name fails there and is then matched as a DNS name.
    return X509_VERIFY_PARAM_set1_ip_asc(rules, host.c_str()) == 1 ||
           X509_VERIFY_PARAM_set1_host(rules, host.data(), host.size()) == 1;
}

}  // namespace

ORVID_CLASS(CertificateHandler, "Orvid.CertificateHandler");

TrustStore& TrustStore::Current() {
    return Global<RunTrustStore>();
}

void CertificateHandler::Describe(Class<CertificateHandler>& type) {
    type.Method("ValidateCertificate",
                [](CertificateHandler& self, const Bytes& data) { return self.ValidateCertificate(*data); });
}

bool CertificateHandler::Accepts(const ServerIdentity& server) {
    const std::lock_guard lock(mutex);
    lastServer = server;
    // Without a chain the answer is no, and the handler is not asked.
    return !server.chain.empty() && ValidateCertificate(server.chain.front());
}

bool CertificateHandler::PassesStandardValidation(const std::vector<uint8_t>& certificateData) const {
    const std::lock_guard lock(mutex);
    // Complaints left on this thread would be taken for those of its next connection.
    const ScopeExit forgetComplaints([] { ERR_clear_error(); });
    const Owned<X509> certificate = Parse(certificateData);
    if (!certificate || lastServer.host.empty()) return false;

    const Owned<X509_STORE> store = Open(lastServer.trustStore);
    const Owned<STACK_OF(X509)> links = ParseAll(lastServer.chain);
    // Borrows the store, certificate and links, so it is declared last and freed first.
    const Owned<X509_STORE_CTX> check(X509_STORE_CTX_new(), X509_STORE_CTX_free);
    // A step that fails refuses the certificate. X509_verify_cert runs last because it needs the
    // purpose and the host set before.
    return X509_STORE_CTX_init(check.get(), store.get(), certificate.get(), links.get()) == 1 &&
           X509_STORE_CTX_set_default(check.get(), "ssl_server") == 1 &&
           RequireHost(X509_STORE_CTX_get0_param(check.get()), lastServer.host) && X509_verify_cert(check.get()) == 1;
}

}  // namespace Orvid
