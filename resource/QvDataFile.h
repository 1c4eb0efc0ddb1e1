// In the data mode each bundle is a data file, named by a digest and stored in a form that its bundle name decides:
//
//   contains "lua_"     every byte XORed with the name's key
//   contains "video_"   as it is
//   any other           behind a header and padding, at the name's offset
#pragma once

#include "core/Platform.h"
#include "resource/DataDisguise.h"

namespace Morvane {

class QvDataFile {
public:
    static constexpr std::string_view mStreamEncryptFileKey = "lua_";
    static constexpr std::string_view mVidioFileKey = "video_";
    static constexpr std::string_view OffsetEncryptHeadKey = DataDisguise::OffsetHeader;
    // The folder of the data files that are not in the offset form.
    static constexpr std::string_view QuickFolder = "g";

    static bool IsStreamEncrypt(std::string_view bundleName);
    static bool IsVidioFile(std::string_view bundleName);
    static bool IsOffsetForm(std::string_view bundleName) {
        return !IsStreamEncrypt(bundleName) && !IsVidioFile(bundleName);
    }

    // The data file's path below a data folder.
    static std::string BundleName2DataName(std::string_view bundleName);
    static uint8_t BundleName2EncryptKey(std::string_view bundleName);
    static size_t GetEncryptOffset(std::string_view bundleName);

    // In the update folder, and not still being extracted.
    static bool IsBundleInLocal(std::string_view bundleName);
    static std::string GetDataLocalPath(std::string_view bundleName);
    // In the package, by its manifest. Without one, every bundle is.
    static bool IsBundleInApk(std::string_view bundleName);
    static std::string GetDataApkPath(std::string_view bundleName);
    // Empty when it is in neither place.
    static std::string GetDataExistsPath(std::string_view bundleName);

    static std::string EncryptByOffset(std::string_view bundleName, std::string_view bundleBytes);
    // Writes the data file of a bundle file and gives its length. A missing or empty bundle gives 0 and a warning, and
    // leaves an older data file as it is.
    static size_t BuildDataFile(const std::string& bundlePath, const std::string& dataPath);
};

// Another disguise, for tools outside the client: a header, the masked start of the name, then the bundle.
class AbAssetUtil {
public:
    static constexpr std::string_view _abHeaderBytes = DataDisguise::AbHeader;
    static constexpr size_t _abHeaderLen = _abHeaderBytes.size();

    static size_t GetAbOffset(std::string_view fileName);
    static std::string EncodeAbBytes(std::string_view abName, std::string_view srcBytes);
};

}  // namespace Morvane
