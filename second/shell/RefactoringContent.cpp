#include "second/shell/RefactoringContent.h"

#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/types/Class.h"
#include "second/shell/AppConst.h"

namespace Zelkin {

ORVID_CLASS(AssetsEncrypt, "Zelkin.AssetsEncrypt");
ORVID_CLASS(RefactoringContent, "Zelkin.RefactoringContent");

void AssetsEncrypt::Describe(Class<AssetsEncrypt>& type) {
    type.StaticMethod("encode", &encode).StaticMethod("decode", &decode);
}

void AssetsEncrypt::encode(const std::string& sPath, const std::string& ePath) {
    std::filesystem::copy_file(sPath, ePath, std::filesystem::copy_options::none);
}

void RefactoringContent::Describe(Class<RefactoringContent>& type) {
    type.StaticMethod("RefactoringA", &RefactoringA).StaticMethod("RefactoringB", &RefactoringB);
}

void RefactoringContent::Scramble(std::span<uint8_t> data) {
    if (AppConst::ContentFactor.empty())
        throw Error("the content scrambler has no factor in {}", AppConst::SettingsFile);
    const std::u16string key = ToUtf16(std::to_string(data.size()) + AppConst::ContentFactor);
    for (size_t i = 0; i < data.size(); ++i) data[i] ^= static_cast<uint8_t>(key[i % key.size()] & 0xFF);
}

void RefactoringContent::RefactoringA(const std::string& sPath, const std::string& ePath) {
    std::string content = ReadFile(sPath);
    Scramble({reinterpret_cast<uint8_t*>(content.data()), content.size()});
    WriteFile(ePath, content);
}

Bytes RefactoringContent::RefactoringB(const Bytes& bytes) {
    if (bytes) Scramble(*bytes);
    return bytes;
}

}  // namespace Zelkin
