// Single files: writing, reading, moving and deleting.
#include "core/QvFileUtil.h"

#include <unicode/unistr.h>

#include "core/Attempt.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/render/RenderTexture.h"

namespace Morvane {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

constexpr const char* CompanionExtension = ".meta";

struct Encoding {
    std::string_view mark;
    const char* name;
};

constexpr Encoding Utf8{"\xEF\xBB\xBF", "UTF-8"}, Utf16{"\xFF\xFE", "UTF-16LE"};
// UTF-32 comes first: its mark begins like that of UTF-16.
constexpr Encoding MarkedEncodings[] = {
    {"\xFF\xFE\0\0"sv, "UTF-32LE"}, {"\0\0\xFE\xFF"sv, "UTF-32BE"}, Utf16, {"\xFE\xFF", "UTF-16BE"}, Utf8,
};

std::string Decode(std::string_view bytes) {
    for (const Encoding& encoding : MarkedEncodings) {
        if (!bytes.starts_with(encoding.mark)) continue;
        bytes.remove_prefix(encoding.mark.size());
        std::string text;
        return icu::UnicodeString(bytes.data(), static_cast<int32_t>(bytes.size()), encoding.name).toUTF8String(text);
    }
    return ToValidUtf8(bytes);
}

std::string EncodeUtf16(std::string_view text) {
    std::string bytes(Utf16.mark);
    for (const char16_t unit : ToUtf16(ToValidUtf8(text)))
        bytes += {static_cast<char>(unit), static_cast<char>(unit >> 8)};
    return bytes;
}

void Copy(std::string_view from, std::string_view to, bool mayReplace) {
    if (!IsFile(from)) throw Error("there is no file \"{}\"", from);
    if (!mayReplace && fs::exists(to)) throw Error("\"{}\" already exists", to);
    WriteFile(to, ReadFile(from));
}

void Move(std::string_view from, std::string_view to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error == std::errc::cross_device_link) {
        Copy(from, to, true);
        fs::remove(from);
    } else if (error) {
        throw Error("cannot move \"{}\" to \"{}\": {}", from, to, error.message());
    }
}

void DeleteIfFile(const fs::path& path) {
    if (IsFile(path)) fs::remove(path);
}

void DeleteCompanion(std::string_view path) {
    DeleteIfFile(std::string(path) + CompanionExtension);
}

}  // namespace

bool QvFileUtil::FileWriteText(std::string_view filepath, std::string_view contents, bool bBom) {
    return Attempt([&] { WriteFile(filepath, std::string(bBom ? Utf8.mark : "").append(contents)); }, " | ", filepath);
}

bool QvFileUtil::FileWriteUnicode(std::string_view filepath, std::string_view contents) {
    return Attempt([&] { WriteFile(filepath, EncodeUtf16(contents)); }, CallTrace("QvFileUtil.FileWriteUnicode"));
}

bool QvFileUtil::FileAppendText(std::string_view filepath, std::string_view contents, bool bBom) {
    if (GetFileSize(filepath) == 0) return FileWriteText(filepath, contents, bBom);
    return Attempt([&] { AppendToFile(filepath, contents); }, " | ", filepath);
}

bool QvFileUtil::FileAppendUnicode(std::string_view filepath, std::string_view contents) {
    const size_t skipped = GetFileSize(filepath) > 0 ? Utf16.mark.size() : 0;
    return FileAppendText(filepath, EncodeUtf16(contents).substr(skipped), false);
}

bool QvFileUtil::FileWriteBytes(std::string_view filepath, const Bytes& bytes) {
    return Attempt([&] { WriteFile(filepath, ViewOf(*bytes)); }, CallTrace("QvFileUtil.FileWriteBytes"));
}

bool QvFileUtil::FileCopy(std::string_view srcPath, std::string_view destPath, bool bOverWrite) {
    return Attempt([&] { Copy(srcPath, destPath, bOverWrite); }, " | ", srcPath, " -> ", destPath);
}

bool QvFileUtil::SaveRenderTextureToPNG(RenderTexture& rt, std::string_view filePath) {
    return FileWriteBytes(filePath, NewBytes(rt.Read().EncodePng()));
}

bool QvFileUtil::FileMove(std::string_view s1, std::string_view s2) {
    if (!FileExists(s1)) return false;
    const bool replaces = FileExists(s2);
    if (replaces && fs::equivalent(s1, s2)) return true;
    DirectoryCreate(fs::path(s2).parent_path().string());
    Move(s1, s2);
    if (replaces) DeleteCompanion(s2);
    return true;
}

void QvFileUtil::FileDelete(std::string_view filePath) {
    DeleteIfFile(filePath);
    DeleteCompanion(filePath);
}

std::string QvFileUtil::FileReadText(std::string_view filepath) {
    return FileExists(filepath) ? Decode(ReadFile(filepath)) : "";
}

Bytes QvFileUtil::FileReadBytes(std::string_view filepath) {
    return FileExists(filepath) ? NewBytes(ReadFile(filepath)) : nullptr;
}

bool QvFileUtil::FileExists(std::string_view filePath) {
    return IsFile(filePath);
}

int64_t QvFileUtil::GetFileSize(std::string_view filePath) {
    return FileExists(filePath) ? static_cast<int64_t>(fs::file_size(filePath)) : 0;
}

}  // namespace Morvane
