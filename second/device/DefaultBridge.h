// The device bridge: the phone's native services for the framework's scripts. DefaultBridge answers with fixed values
// where there is no host; it keeps the voice folder and the current voice file, which both bridges share.
#pragma once

#include <cstdint>
#include <string>

#include "second/Platform.h"

namespace Zelkin {

class IBridge {
public:
    virtual ~IBridge() = default;

    virtual void InitDevice() = 0;
    virtual void InitVoice(const std::string& goName, const std::string& initCallback) = 0;
    virtual int StartRecord(const std::string& endFuncName) = 0;
    virtual void StopRecord() = 0;
    virtual void CancelRecord() = 0;
    virtual int StartPlay(const std::string& endFuncName) = 0;
    virtual void StopPlay() = 0;
    virtual void CancelPlay() = 0;
    virtual void PausePlay() = 0;
    virtual void ResumePlay() = 0;
    virtual void Logger(const std::string& strShow, const std::string& callfuncName) = 0;
    virtual void Wav2Amr() = 0;
    virtual void Amr2Wav() = 0;
    virtual void CreateWebView() = 0;
    virtual void SetWebViewMargins(float left, float top, float right, float bottom) = 0;
    virtual void SetWebViewVisibility(bool bVisi) = 0;
    virtual void LoadUrl(const std::string& url) = 0;
    virtual void DestroyWebView() = 0;
    virtual int GetVoiceVolume() = 0;
    virtual std::string GetManufacture() = 0;
    virtual std::string GetSystemVersion() = 0;
};

class DefaultBridge : public IBridge {
public:
    static constexpr const char* VoiceFolderName = "voice";
    static constexpr const char* VoiceExtension = ".amr";

    void InitDevice() override {}
    // Sets the voice folder below the persistent data folder, and makes it when missing.
    void InitVoice(const std::string& goName, const std::string& initCallback) override;
    int StartRecord(const std::string&) override { return 0; }
    void StopRecord() override {}
    void CancelRecord() override {}
    int StartPlay(const std::string&) override { return 0; }
    void StopPlay() override {}
    void CancelPlay() override {}
    void PausePlay() override {}
    void ResumePlay() override {}
    void Logger(const std::string&, const std::string&) override {}
    void Wav2Amr() override {}
    void Amr2Wav() override {}
    // The current voice file becomes folder/fileName.amr, whatever the name already ends in.
    virtual void GenerateDataPath(const std::string& fileName);
    void CreateWebView() override {}
    void SetWebViewMargins(float, float, float, float) override {}
    void SetWebViewVisibility(bool) override {}
    void LoadUrl(const std::string&) override {}
    virtual float GetBatteryLv() { return 1; }
    virtual bool IsCharging() { return false; }
    void DestroyWebView() override {}
    int GetVoiceVolume() override { return 0; }
    // Delays and the repeat interval are milliseconds.
    virtual void RegisterLocalNotification(int, const std::string&, const std::string&, int64_t) {}
    virtual void RegisterRepeatLocalNotification(int, const std::string&, const std::string&, int64_t, int64_t) {}
    virtual void CancelLocalNotification(int) {}
    virtual void CancelLocalNotifications() {}
    virtual void SelectImage(const std::string&) {}
    virtual void CopyStringData(const std::string&) {}
    virtual bool HasRecorderPermission() { return false; }
    virtual bool HasSelectImagePermission() { return false; }
    virtual void GoToSetting() {}
    virtual void ShowDialog(const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::string&) {}
    virtual void ShowDialog4Location(const std::string&, const std::string&, const std::string&, const std::string&,
                                     const std::string&, int) {}
    virtual std::string GetAppVersion() { return ""; }
    virtual std::string GetChannelRefId() { return ""; }
    virtual std::string GetMacAddress() { return "0"; }
    virtual int GetNetworkType() { return ReachabilityCode(); }
    // The engine's reachability: 0 none, 1 mobile data, 2 a local network.
    static int ReachabilityCode();
    virtual std::string GetScreenData() { return ""; }
    virtual std::string ReadApkFileBase64(const std::string&) { return ""; }
    virtual std::string ReadApkFileString(const std::string&) { return ""; }
    std::string GetManufacture() override { return "facture_PC"; }
    std::string GetSystemVersion() override { return "SystemVersion_PC"; }
    virtual bool JoinChatGroup(const std::string&) { return false; }
    virtual bool IsLoginAni() { return true; }
    virtual std::string GetGameName();

    // A file of that name in the voice folder.
    bool CheckVoiceFile(const std::string& fileName) const;
    const std::string& GetDataPath() const { return mDataPath; }
    // The whole current voice file; a ".wav" name reads the ".amr" file beside it. Throws when it is missing.
    std::string ReadVoiceFile() const;
    // The current voice file becomes folder/fileName, and holds the bytes.
    void WriteBytesFile(const std::string& tData, const std::string& fileName);
    // Empties the voice folder; the folder itself stays.
    void DeleteVoiceFile();

protected:
    static std::string VoiceFolder();
    // A path in the voice folder, also before InitVoice has named it: voice files never land anywhere else.
    std::string InVoiceFolder(const std::string& fileName) const;

    std::string mFolderPath;
    std::string mDataPath;
};

}  // namespace Zelkin
