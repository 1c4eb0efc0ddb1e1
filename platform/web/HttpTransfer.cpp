/*
 * Carries out one HTTP request on a libcurl handle and turns the outcome into a response. The
 * constructor sets the options; while the transfer runs, libcurl calls back through Receive with
 * header lines and body pieces, and through OnConnected before a request is sent. The callbacks
 * work inside Attempt, which keeps an exception's message in the response so that the transfer can
 * be aborted. Finish comes last: it checks the body, settles the error and sets isDone.
 */
#include "platform/web/HttpTransfer.h"

#include <dlfcn.h>
#include <openssl/ssl.h>

#include "platform/base/Error.h"
#include "platform/base/Math.h"
#include "platform/base/Text.h"
#include "platform/web/Url.h"

namespace Orvid {
namespace {

constexpr const char* WebProtocols = "http,https";
constexpr long MaxRedirects = 32;
constexpr long ReceiveBufferSize = 256 << 10;
// 2147483 seconds, the most whose milliseconds still fit an int.
constexpr int LongestTimeout = std::numeric_limits<int>::max() / 1000;
// An announced length is only the server's claim; beyond this the body grows as it comes.
constexpr uint64_t LargestReservation = 256 << 20;
// Answers that have no body whatever their head says.
constexpr long NoContent = 204, NotModified = 304;

// From the TLS library that the transfer library loaded for the connection: the program does not load it at its start,
// where nothing else needs it.
STACK_OF(X509) * PeerChainOf(const SSL* connection) {
    static const auto chainOf = [] {
        void* library = dlopen("libssl.so.3", RTLD_NOW | RTLD_NOLOAD);
        void* found = library ? dlsym(library, "SSL_get_peer_cert_chain") : nullptr;
        if (!found) throw Error("the TLS library is not loaded");
        return reinterpret_cast<decltype(&SSL_get_peer_cert_chain)>(found);
    }();
    return chainOf(connection);
}

std::vector<ServerIdentity::Certificate> ChainOf(const SSL* connection) {
    std::vector<ServerIdentity::Certificate> chain;
    const STACK_OF(X509)* offered = PeerChainOf(connection);
    // A null stack counts as -1, so the chain stays empty, and CertificateHandler::Accepts refuses
    // that.
    for (int i = 0; i < sk_X509_num(offered); ++i) {
        const X509* certificate = sk_X509_value(offered, i);
        // The first call only measures. A certificate that cannot be encoded leaves an empty
        // entry, so the others keep their places.
        uint8_t* cursor = chain.emplace_back(std::max(i2d_X509(certificate, nullptr), 0)).data();
        if (cursor) i2d_X509(certificate, &cursor);
    }
    return chain;
}

}  // namespace

template <class T>
void HttpTransfer::Set(CURLoption option, T value) {
    // easy_setopt is variadic and cannot convert to what an option expects, so callers must pass
    // the exact type, such as 1L for a long.
    const CURLcode code = Curl::Get().easy_setopt(Handle(), option, value);
    if (code != CURLE_OK) throw Error("cannot set up a web request: {}", Curl::Get().easy_strerror(code));
}

template <class Step>
bool HttpTransfer::Attempt(Step step) {
    // Exceptions must not pass through libcurl's C frames, so they end here as text.
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        response.error = error.what();
        return false;
    }
}

template <void (HttpTransfer::*Receiver)(std::string_view)>
size_t HttpTransfer::Receive(char* bytes, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    // Returning fewer bytes than were offered makes libcurl stop with an error.
    return transfer.Attempt([&] { (transfer.*Receiver)({bytes, size * count}); }) ? size * count : 0;
}

int HttpTransfer::OnConnected(void* self, char*, char*, int, int) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    return transfer.Attempt([&] { transfer.CheckServer(); }) ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
}

// libcurl keeps pointers to this object, its error buffer and its request body, so it must not
// move while the handle is in use.
HttpTransfer::HttpTransfer(HttpRequest request, int timeoutSeconds, Ref<CertificateHandler> certificateHandler)
    : request(std::move(request)), certificateHandler(std::move(certificateHandler)) {
    SetUpRoute(timeoutSeconds);
    SetUpTrust();
    SetUpMessage();
    Set(CURLOPT_ERRORBUFFER, errorBuffer);
    Set(CURLOPT_BUFFERSIZE, ReceiveBufferSize);
    Set(CURLOPT_HEADERFUNCTION, &Receive<&HttpTransfer::OnHeaderLine>);
    Set(CURLOPT_HEADERDATA, this);
    Set(CURLOPT_WRITEFUNCTION, &Receive<&HttpTransfer::OnBodyPiece>);
    Set(CURLOPT_WRITEDATA, this);
}

void HttpTransfer::SetUpRoute(int timeoutSeconds) {
    Set(CURLOPT_URL, request.url.c_str());
    // Set for redirects too, so that a server cannot lead the request to another scheme such as
    // file.
    Set(CURLOPT_PROTOCOLS_STR, WebProtocols);
    Set(CURLOPT_REDIR_PROTOCOLS_STR, WebProtocols);
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, MaxRedirects);
    // 0 means no limit, and negative values become 0.
    Set(CURLOPT_TIMEOUT, long{Clamp(timeoutSeconds, 0, LongestTimeout)});
    Set(CURLOPT_NOSIGNAL, 1L);
    // An abandoned name look-up is not waited for: that would hold up every other transfer.
    Set(CURLOPT_QUICK_EXIT, 1L);
    // The environment's proxy cannot reach this machine's own addresses.
    if (Url::IsLoopback(request.url)) Set(CURLOPT_NOPROXY, Url::HostOf(request.url).c_str());
}

void HttpTransfer::SetUpTrust() {
    Set(CURLOPT_SSL_VERIFYPEER, 1L);
    Set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!trustStore.file.empty()) {
        Set(CURLOPT_CAINFO, trustStore.file.c_str());
        // Otherwise the default directory could still add its authorities to those of the file.
        Set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    if (!certificateHandler) return;
    Set(CURLOPT_SSL_SESSIONID_CACHE, 0L);  // A resumed session shows no chain.
    Set(CURLOPT_PREREQFUNCTION, &OnConnected);
    Set(CURLOPT_PREREQDATA, this);
}

void HttpTransfer::SetUpMessage() {
    // To libcurl "Name;" is a header without a value, and "Name:" withholds one that it would add by itself.
    for (const auto& [name, value] : request.headers) {
        AddHeaderLine(Trim(value).empty() ? name + ";" : name + ": " + value);
    }
    if (request.body) {
        // libcurl would otherwise label the body as a form and, through Expect, might hold a large
        // one back until the server agrees.
        AddHeaderLine("Content-Type:");
        AddHeaderLine("Expect:");
        // With the size given, the body may contain zero bytes. libcurl does not copy it.
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
        Set(CURLOPT_POSTFIELDS, request.body->data());
    }
    Set(CURLOPT_HTTPHEADER, headerLines.get());
}

void HttpTransfer::AddHeaderLine(const std::string& line) {
    curl_slist* first = Curl::Get().slist_append(headerLines.get(), line.c_str());
    if (!first) throw std::bad_alloc();
    // Later calls return the same head; resetting to it would free the list in use.
    if (!headerLines) headerLines.reset(first);
}

void HttpTransfer::OnHeaderLine(std::string_view line) {
    if (line.starts_with("HTTP/")) {
        // Each answer has its own head, so a redirect's Content-Length of 154 must be forgotten
        // before the final answer's 5000, or ReadLength would refuse the two.
        statusLine = Trim(line);
        announcedLength.reset();
        isChunked = false;
        return;
    }
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return;
    const std::string_view name = Trim(line.substr(0, colon)), value = Trim(line.substr(colon + 1));
    if (EqualsIgnoreCase(name, "Content-Length")) ReadLength(value);
    if (EqualsIgnoreCase(name, "Transfer-Encoding")) isChunked = ToLower(value).find("chunked") != std::string::npos;
}

// A length that cannot be read, or two that differ, leave the end of the body unknown: the answer cannot be trusted.
void HttpTransfer::ReadLength(std::string_view value) {
    // Signs and lists such as "5, 5" fail here; the same length sent twice passes below.
    const bool isDigits = !value.empty() && std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; });
    const std::optional<int64_t> length = isDigits ? ParseInteger(value) : std::nullopt;
    if (!length || (announcedLength && *announcedLength != static_cast<uint64_t>(*length))) {
        throw Error("the answer from {} has the unreadable Content-Length \"{}\"", Url::HostOf(request.url), value);
    }
    announcedLength = static_cast<uint64_t>(*length);
}

void HttpTransfer::OnBodyPiece(std::string_view piece) {
    received += piece.size();
    // False for an unknown length too, as an empty optional compares less than any value; this
    // also rules out dividing by zero.
    if (announcedLength > 0u) {
        const float share = static_cast<float>(received) / static_cast<float>(*announcedLength);
        progress.store(Clamp01(share), std::memory_order_relaxed);
    }
    if (!request.bodyFile.empty()) {
        if (!bodyFile) bodyFile.emplace(request.bodyFile);
        return bodyFile->Write(piece);
    }
    std::vector<uint8_t>& body = response.body;
    // Checked before storing: with a limit of 100 and 80 held, a piece of 30 makes 110 and is
    // refused, leaving 80.
    if (received > static_cast<uint64_t>(request.bodyLimit)) {
        isOverLimit = true;
        throw Error("the body from {} is larger than the limit of {} bytes", Url::HostOf(request.url),
                    request.bodyLimit);
    }
    const auto reservation =
        std::min<uint64_t>({announcedLength.value_or(0), LargestReservation, static_cast<uint64_t>(request.bodyLimit)});
    body.reserve(static_cast<size_t>(reservation));
    const auto* first = reinterpret_cast<const uint8_t*>(piece.data());
    body.insert(body.end(), first, first + piece.size());
}

void HttpTransfer::CheckBody() {
    const bool hasNoBody = response.status == NoContent || response.status == NotModified;
    if (announcedLength && !isChunked && !hasNoBody && received < *announcedLength) {
        throw Error("the answer from {} ended after {} of its {} bytes", Url::HostOf(request.url), received,
                    *announcedLength);
    }
    // A body that came with an error status is not committed to the file.
    if (request.bodyFile.empty() || !response.error.empty()) return;
    // An empty body brought no piece that would have opened the file.
    if (!bodyFile) bodyFile.emplace(request.bodyFile);
    bodyFile->Commit();
}

void HttpTransfer::CheckServer() const {
    const curl_tlssessioninfo* session = nullptr;
    const char* url = nullptr;
    Curl::Get().easy_getinfo(Handle(), CURLINFO_TLS_SSL_PTR, &session);
    // After redirects this names the host now connected, not the one first requested.
    Curl::Get().easy_getinfo(Handle(), CURLINFO_EFFECTIVE_URL, &url);
    if (!session || !session->internals) return;  // Plain HTTP.

    const ServerIdentity server{Url::HostOf(url), ChainOf(static_cast<const SSL*>(session->internals)), trustStore};
    if (!certificateHandler->Accepts(server)) throw Error("the certificate of \"{}\" was refused", server.host);
}

void HttpTransfer::Finish(CURLcode outcome) {
    if (outcome == CURLE_OK) {
        long status = 0;
        Curl::Get().easy_getinfo(Handle(), CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        if (status >= HttpResponse::FirstErrorStatus) response.error = statusLine;
        // A failed check drops the status and body, keeping only the message that Attempt stored.
        if (!Attempt([&] { CheckBody(); })) response = {.error = response.error};
    } else {
        // DescribeFailure reads the old response before this replaces it; isOverLimit survives
        // because it is a member of its own.
        response = {.error = DescribeFailure(outcome), .isOverLimit = isOverLimit};
    }
    bodyFile.reset();
    // Last, because a waiter may use the response and the file as soon as this is set.
    isDone = true;
    isDone.notify_all();
}

std::string HttpTransfer::DescribeFailure(CURLcode outcome) const {
    // A message from a callback comes first, since libcurl itself knows only that it was stopped.
    if (!response.error.empty()) return response.error;
    if (outcome == CURLE_OPERATION_TIMEDOUT) return "Request timeout";
    return errorBuffer[0] != '\0' ? errorBuffer : Curl::Get().easy_strerror(outcome);
}

}  // namespace Orvid
