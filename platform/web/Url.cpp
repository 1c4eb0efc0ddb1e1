/*
 * Turns URLs into the forms that requests, forms and file readers need, leaving parsing and
 * percent-encoding to libcurl. Web addresses are parsed, then escaped byte by byte after the host;
 * file paths are escaped whole and get their slashes back. Malformed input throws an Error, and no
 * state is kept between calls.
 */
#include "platform/web/Url.h"

#include <arpa/inet.h>

#include <filesystem>
#include <memory>

#include "platform/base/Error.h"
#include "platform/base/Text.h"
#include "platform/web/Curl.h"

namespace Orvid::Url {
namespace {

constexpr std::string_view FileScheme = "file://", ArchiveScheme = "jar:";

using CurlText = std::unique_ptr<char, CurlFree>;

std::string PartOf(const std::string& url, CURLUPart part) {
    const Curl& curl = Curl::Get();
    const std::unique_ptr<CURLU, CurlUrlCleanup> parsed(curl.url());
    constexpr unsigned Leniency = CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE;
    char* text = nullptr;
    CURLUcode code = curl.url_set(parsed.get(), CURLUPART_URL, url.c_str(), Leniency);
    if (code == CURLUE_OK) code = curl.url_get(parsed.get(), part, &text, 0);
    if (code != CURLUE_OK) throw Error("invalid URL \"{}\": {}", url, curl.url_strerror(code));
    // The return value copies the text before the temporary CurlText frees libcurl's buffer.
    return CurlText(text).get();
}

std::string Escape(std::string_view text) {
    if (text.empty()) return {};  // A length of 0 would mean "up to the terminator".
    const CurlText escaped(Curl::Get().easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
    if (!escaped) throw Error("a text of {} bytes is too long for a URL", text.size());
    return escaped.get();
}

std::string Unescape(const std::string& text) {
    int length = 0;
    const CurlText plain(Curl::Get().easy_unescape(nullptr, text.c_str(), static_cast<int>(text.size()), &length));
    return {plain.get(), static_cast<size_t>(length)};
}

void RefuseZeroBytes(const std::string& url) {
    if (url.find('\0') != std::string::npos) throw Error("invalid URL: it holds a zero byte");
}

}  // namespace

bool IsLocal(std::string_view url) {
    return url.starts_with(FileScheme) || url.starts_with(ArchiveScheme);
}

std::string Normalize(const std::string& url) {
    // libcurl reads the URL as a C string, so it would silently drop whatever follows a zero byte.
    RefuseZeroBytes(url);
    const std::string whole = PartOf(url, CURLUPART_URL);
    // An international host name stays as it is, for the resolver's own encoding.
    const size_t pathStart = whole.find('/', whole.find("//") + 2);
    std::string normalized = whole.substr(0, pathStart);
    for (const char& byte : std::string_view(whole).substr(normalized.size())) {
        // "%" counts as plain, so escapes already present are not escaped twice: "/a b%20c"
        // becomes "/a%20b%20c".
        const bool isPlain = byte > ' ' && byte <= '~';
        normalized += isPlain ? std::string(1, byte) : Escape({&byte, 1});
    }
    return normalized;
}

std::string HostOf(const std::string& url) {
    const std::string host = PartOf(url, CURLUPART_HOST);
    // An IPv6 host comes in brackets: "[::1]" becomes "::1", the form that IsLoopback compares
    // with.
    return host.starts_with('[') ? host.substr(1, host.size() - 2) : host;
}

bool IsLoopback(const std::string& url) {
    const std::string host = HostOf(url);
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) == 1) return ntohl(address.s_addr) >> 24 == IN_LOOPBACKNET;
    return host == "::1" || EqualsIgnoreCase(host, "localhost");
}

std::string EncodeForm(const NamedTexts& fields) {
    std::string form;
    for (const auto& [name, value] : fields) form += (form.empty() ? "" : "&") + Escape(name) + "=" + Escape(value);
    // Escape has turned a literal "+" into "%2B" and "%" into "%25", so each "%20" left here was a
    // space: "a b+c" becomes "a+b%2Bc".
    return ReplaceAll(form, "%20", "+");
}

std::string FromFilePath(std::string_view path) {
    const std::string absolute = std::filesystem::absolute(path).string();
    return std::string(FileScheme) + ReplaceAll(Escape(absolute), "%2F", "/");
}

std::string ToFilePath(const std::string& localUrl) {
    std::string path = localUrl.starts_with(FileScheme) ? Unescape(localUrl.substr(FileScheme.size())) : localUrl;
    // Checked after unescaping, since "%00" turns into a zero byte only then.
    RefuseZeroBytes(path);
    return path;
}

}  // namespace Orvid::Url
