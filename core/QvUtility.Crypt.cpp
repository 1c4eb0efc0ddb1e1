// Base64, signatures, and the files that are scrambled with a key.
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "core/Attempt.h"
#include "core/Hex.h"
#include "core/QvFileUtil.h"
#include "core/QvMd5.h"
#include "core/QvUtility.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"

namespace Morvane {
namespace {

constexpr int XorEncoding = 1;
// A keyword file starts with an MD5 digest of 32 hexadecimal digits. Four more bytes, which the
// decoder does not look at, complete the header, and the scrambled text starts at byte 36.
constexpr size_t KeywordDigestSize = 32, KeywordHeaderSize = 36;
constexpr size_t Base64GroupBytes = 3, Base64GroupDigits = 4;
constexpr std::string_view Base64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

const uint8_t* BytesOf(std::string_view text) {
    return reinterpret_cast<const uint8_t*>(text.data());
}

// The number of '=' at the end. OpenSSL would accept one anywhere, and decode it as a zero.
size_t CheckBase64(std::string_view text) {
    // Everything from the first character that is no digit: "=" for "QUI=". When all are digits,
    // find_first_not_of gives npos, which min turns into the text's end.
    const std::string_view padding = text.substr(std::min(text.find_first_not_of(Base64Digits), text.size()));
    // Only nothing, "=" and "==" are prefixes of "==", so "=A" and "===" are refused. The empty
    // text passes.
    if (text.size() % Base64GroupDigits != 0 || !std::string_view("==").starts_with(padding)) {
        throw Error("the text is not Base64");
    }
    return padding.size();
}

// Every step-th byte meets the next unit of the key.
void Scramble(std::span<uint8_t> bytes, std::string_view cryptKey, size_t step = 1) {
    // The key counts in UTF-16 units, of which the cast below keeps the low byte: U+00E9 acts as
    // the one byte 0xE9, not as its two UTF-8 bytes.
    const std::u16string key = ToUtf16(cryptKey);
    // The remainder below would divide by zero. Empty data needs no key.
    if (key.empty() && !bytes.empty()) throw Error("the key is empty");
    // With step 3 the bytes 0, 3 and 6 meet the key's units 0, 1 and 2, and the others stay as
    // they are. XOR undoes itself, so the same call encodes and decodes. The step must not be 0,
    // or the loop would not end.
    for (size_t i = 0; i * step < bytes.size(); ++i) bytes[i * step] ^= static_cast<uint8_t>(key[i % key.size()]);
}

// For the readers, which report a failure by their result alone.
bool Quietly(const std::function<bool()>& read) {
    try {
        return read();
    } catch (const std::exception&) {
        return false;
    }
}

std::string FillPlaceholders(std::string_view format, std::string_view ak, int64_t timestamp, int expiration) {
    try {
        // Measures the result without building it, so that a format with a huge width is checked
        // before memory is taken for it.
        CheckCount(static_cast<int64_t>(fmt::formatted_size(fmt::runtime(format), ak, timestamp, expiration)));
        return fmt::format(fmt::runtime(format), ak, timestamp, expiration);
    } catch (const fmt::format_error& error) {
        throw Error("the key format \"{}\" is malformed: {}", format, error.what());
    }
}

}  // namespace

std::string QvUtility::GetCryptRandomString() {
    int32_t number = 0;
    if (RAND_bytes(reinterpret_cast<uint8_t*>(&number), sizeof number) != 1)
        throw Error("no random bytes are available");
    // The number is signed, so the text may start with a minus.
    return std::to_string(number);
}

std::string QvUtility::Base64Encode(std::string_view content) {
    // Room for the digits and the zero that OpenSSL writes after them: 5 bytes need (1 + 1) * 4 +
    // 1 = 9. The returned length leaves the zero out, so the resize drops it with any spare group.
    std::vector<uint8_t> digits((content.size() / Base64GroupBytes + 1) * Base64GroupDigits + 1);
    digits.resize(EVP_EncodeBlock(digits.data(), BytesOf(content), static_cast<int>(content.size())));
    return std::string(ViewOf(digits));
}

std::string QvUtility::Base64EncodeBytes(const Bytes& conentbytes) {
    return Base64Encode(ViewOf(*conentbytes));
}

std::string QvUtility::Base64Decode(std::string_view content) {
    return ToValidUtf8(ViewOf(*Base64DecodeToBytes(content)));
}

std::string QvUtility::Base64Decode(const Bytes& bytes) {
    return Base64Decode(ViewOf(*bytes));
}

Bytes QvUtility::Base64DecodeToBytes(std::string_view content) {
    std::string digits(content);
    // Lets Base64 that was wrapped into lines pass the length check.
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    const size_t padding = CheckBase64(digits);
    std::vector<uint8_t> bytes(digits.size() / Base64GroupDigits * Base64GroupBytes);
    EVP_DecodeBlock(bytes.data(), BytesOf(digits), static_cast<int>(digits.size()));
    // OpenSSL writes three bytes for each group and counts padding as zeros: "QUI=" gives 'A', 'B'
    // and 0, of which the last is cut here.
    bytes.resize(bytes.size() - padding);
    return NewArray(std::move(bytes));
}

Bytes QvUtility::XOREncode(std::string_view content, std::string_view cryptKey) {
    Bytes bytes = NewBytes(content);
    Scramble(*bytes, cryptKey);
    return bytes;
}

std::string QvUtility::XORDecode(const Bytes& content, std::string_view cryptKey) {
    // Works inside the caller's array, which holds the decoded bytes afterwards; a second call on
    // the same array would scramble them again.
    Scramble(*content, cryptKey);
    return ToValidUtf8(ViewOf(*content));
}

std::string QvUtility::Sha256HMAC(const OptionalText& key, const OptionalText& content) {
    const std::string& secret = RequireText(key);
    const std::string& message = RequireText(content);
    std::vector<uint8_t> digest(EVP_MD_get_size(EVP_sha256()));
    if (!HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()), BytesOf(message), message.size(),
              digest.data(), nullptr)) {
        throw Error("HMAC-SHA-256 is not available");
    }
    // The 32 bytes become 64 hexadecimal digits.
    return ToHex(ViewOf(digest));
}

std::string QvUtility::GetSha256Sign(const OptionalText& keyFormat, std::string_view ak, const OptionalText& sk,
                                     const OptionalText& data, int expiration, int64_t timestamp) {
    // Signs in two stages: `sk` signs the filled-in format, and that result signs the data. The
    // second key is the hexadecimal text, not the raw digest. In the format {0} is `ak`, {1} the
    // time stamp and {2} the expiration.
    const std::string signingKey = Sha256HMAC(sk, FillPlaceholders(RequireText(keyFormat), ak, timestamp, expiration));
    return Sha256HMAC(signingKey, data);
}

bool QvUtility::WriteFileWithEndocde(std::string_view filepath, const OptionalText& content, int encodeType,
                                     std::string_view cryptKey) {
    const auto write = [&] {
        // Called inside the lambda, so that its error goes through Attempt like those of encoding
        // and writing.
        const std::string& text = RequireText(content);
        // Every type but 1 means Base64; ReadFileWithEndocde makes the same choice, so a file must
        // be read with the type it was written with.
        const Bytes encoded = encodeType == XorEncoding ? XOREncode(text, cryptKey) : NewBytes(Base64Encode(text));
        WriteFile(filepath, ViewOf(*encoded));
    };
    return Attempt(write, CallTrace("QvUtility.WriteFileWithEndocde"));
}

bool QvUtility::ReadFileWithEndocde(std::string_view filepath, int decodeType, std::string_view cryptKey,
                                    std::string& result) {
    // Assigned again only after a complete decode, so a failure leaves it empty.
    result.clear();
    return QvFileUtil::FileExists(filepath) && Quietly([&] {
               result = decodeType == XorEncoding ? XORDecode(QvFileUtil::FileReadBytes(filepath), cryptKey)
                                                  : Base64Decode(QvFileUtil::FileReadText(filepath));
               return true;
           });
}

bool QvUtility::DecodeCryptKeyword(const Bytes& bytesEncode, std::string_view cryptKey, bool bCheckMd5, bool bDecode,
                                   std::string& result) {
    result.clear();
    // Demands at least one byte after the header, and a modulus that the remainder below can
    // divide by.
    if (!bytesEncode || bytesEncode->size() <= KeywordHeaderSize || KeywordStepModulus <= 0) return false;
    const std::span<uint8_t> textPart = std::span(*bytesEncode).subspan(KeywordHeaderSize);
    // The text's length sets the spacing: with a modulus of 10, 1003 bytes give 3, so every third
    // byte is unscrambled. A remainder of 0 is refused, as Scramble could not advance.
    const size_t step = textPart.size() % KeywordStepModulus;
    return step != 0 && Quietly([&] {
               // Changes the caller's array in place. The header lies before textPart and is not
               // touched.
               Scramble(textPart, cryptKey, step);
               const std::string_view image = ViewOf(*bytesEncode);
               result = ToValidUtf8(image.substr(KeywordHeaderSize));
               // The digest covers the unscrambled text before any Base64 decoding, so this check
               // has to come before the next step.
               if (bCheckMd5 && !EqualsIgnoreCase(image.substr(0, KeywordDigestSize), QvMd5::md5FromString(result)))
                   return false;
               if (bDecode) result = Base64Decode(result);
               return true;
           });
}

bool QvUtility::ReadCryptKeyWordFile(std::string_view path, std::string_view cryptKey, bool bCheckMd5, bool bDecode,
                                     std::string& result) {
    // Cleared here as well, since reading the file can throw before DecodeCryptKeyword is entered.
    // The outer Quietly is there for that read.
    result.clear();
    return Quietly(
        [&] { return DecodeCryptKeyword(QvFileUtil::FileReadBytes(path), cryptKey, bCheckMd5, bDecode, result); });
}

}  // namespace Morvane
