// The component on "BridgeObj" through which scripts reach the phone's services. It owns the device bridge and takes
// the host's answers, which arrive as messages naming one of its methods with one text argument.
//
// It holds a DefaultBridge until it starts, and an AndroidBridge from then on on every platform: where no host runs,
// the host's calls give nothing and the bridge's own steps (the voice folder, the voice file's name) still happen.
#pragma once

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Behaviour.h"
#include "platform/script/LuaReference.h"
#include "platform/ui/Image.h"
#include "second/device/DefaultBridge.h"
#include "second/shell/DeviceBridge.h"

namespace Zelkin {

class SdkBridgeBehaviour;

class BridgeBehaviour final : public Behaviour, public DeviceBridge {
public:
    using Function = Varnu::LuaFunction;

    static constexpr const char* InitCallMethod = "InitCall";
    static constexpr const char* RecordFinishedMethod = "OnRecordFinished";
    static constexpr const char* PlayFinishedMethod = "OnPlayFinished";
    static constexpr const char* LogMethod = "DeviceLog";
    static constexpr const char* DialogMethod = "ShowDialogCallback";
    static constexpr const char* SelectFinishedMethod = "OnSelectFinish";

    static void Describe(Class<BridgeBehaviour>& type);

    BridgeBehaviour();
    ~BridgeBehaviour() override;

    // Voice.
    int StartRecord(const std::string& fileName, Function finishMethod);
    void StopRecord() { mBridge->StopRecord(); }
    void CancelRecord();
    int StartPlay(const std::string& fileName, Function finishMethod);
    void StopPlay() { mBridge->StopPlay(); }
    void CancelPlay() { mBridge->CancelPlay(); }
    void PausePlay() { mBridge->PausePlay(); }
    void ResumePlay() { mBridge->ResumePlay(); }
    void Logger(const std::string& str) { mBridge->Logger(str, LogMethod); }
    void ToAmrBeforeUpload() { mBridge->Wav2Amr(); }
    void ToWavAfterDownload() { mBridge->Amr2Wav(); }
    // Also hands (byte count, Base64 text) to func when one is given.
    std::string ReadVoiceFile(Function func);
    void WriteBytesFile(const std::string& tData, const std::string& fileName) {
        mBridge->WriteBytesFile(tData, fileName);
    }
    void DeleteVoiceFile() { mBridge->DeleteVoiceFile(); }
    bool CheckVoiceFile(const std::string& filename) const { return mBridge->CheckVoiceFile(filename); }
    int GetVoiceVolume() { return mBridge->GetVoiceVolume(); }

    // Notifications; delays in milliseconds.
    void RegisterLocalNotification(int index, const std::string& title, const std::string& message, int64_t delayMs) {
        mBridge->RegisterLocalNotification(index, title, message, delayMs);
    }
    void RegisterRepeatLocalNotification(int index, const std::string& title, const std::string& message,
                                         int64_t delayMs, int64_t repeatTime) {
        mBridge->RegisterRepeatLocalNotification(index, title, message, delayMs, repeatTime);
    }
    void CancelLocalNotification(int index) { mBridge->CancelLocalNotification(index); }
    void CancelLocalNotifications() { mBridge->CancelLocalNotifications(); }

    // Dialogs: the answer goes to callback, once; without one, the exit button quits.
    void ShowDialog(const std::string& title, const std::string& content, const std::string& positiveBtnText,
                    const std::string& negativeBtnText, Function callback);

    // Pictures: the host lets the user pick one, and "OnSelectFinish" shows it, shrunk, on the image and hands
    // (Base64 text, mark of the file's type, byte count) to func.
    void SelectImage(Function func, UI::Image* target);
    // The picture of the file or the text, shrunk; the mark is the file's first two bytes in decimal, or ".jpg" for
    // the text. Both throw when there is no picture.
    Ref<Sprite> LoadByIO(const std::string& path);
    Ref<Sprite> LoadByBase64(const std::string& base64);

    // The picture as JPEG, halving the quality from the last one until it fits imgQuality KiB; at quality 0 it
    // stops, whatever the size.
    std::string CompressTexture(const Texture2D& tex);

    // Facts and services.
    int GetNetworkReachability() const { return DefaultBridge::ReachabilityCode(); }
    void CopyText(const std::string& text) override { mBridge->CopyStringData(text); }
    bool HasRecorderPermission() { return mBridge->HasRecorderPermission(); }
    bool HasSelectImagePermission() { return mBridge->HasSelectImagePermission(); }
    void GotoSetting() { mBridge->GoToSetting(); }
    std::string GetAppVersion() { return mBridge->GetAppVersion(); }
    std::string GetChannelRefId() { return mBridge->GetChannelRefId(); }
    virtual std::string GetMacAddress() { return mBridge->GetMacAddress(); }
    virtual int GetNetworkType() { return mBridge->GetNetworkType(); }
    virtual float GetBatteryLv() { return mBridge->GetBatteryLv(); }
    virtual bool IsCharging() { return mBridge->IsCharging(); }
    virtual std::string GetScreenData() { return mBridge->GetScreenData(); }
    std::string ReadApkFileBase64(const std::string& path) override { return mBridge->ReadApkFileBase64(path); }
    std::string ReadApkFileString(const std::string& path) { return mBridge->ReadApkFileString(path); }
    std::string GetManufacture() { return mBridge->GetManufacture(); }
    std::string GetSystemVersion() { return mBridge->GetSystemVersion(); }
    bool JoinChatGroup(const std::string& key) { return mBridge->JoinChatGroup(key); }
    std::string GetGameName() { return mBridge->GetGameName(); }
    bool IsLoginAni() { return mBridge->IsLoginAni(); }
    std::string GetIpAddress() const { return ""; }
    // At once when the token is known; else when "InitCall" brings it.
    void GetToken(Function func);

    // The host's answers.
    void InitCall(const std::string& token);
    void OnRecordFinished(const std::string& ignored);
    void OnPlayFinished(const std::string& ignored);
    void DeviceLog(const std::string&) {}
    void ShowDialogCallback(const std::string& buttonText);
    void OnSelectFinish(const std::string& pathOrBase64);

    DefaultBridge& Bridge() const { return *mBridge; }
    int QualityLevel() const { return qualityLevel; }
    void SetImageQuality(float kib) { imgQuality = kib; }

private:
    void Start() override;
    // The back key on a phone: the SDK's exit view where it has one, else the exit dialog, once for each press.
    void Update() override;
    void OnApplicationPause(bool isPaused) override;
    SdkBridgeBehaviour* SdkBridge() const;
    Ref<Sprite> ShowShrunk(std::string_view bytes);

    bool bCancel = false;
    Function mRecordEndFunc, mPlayEndFunc, mSelectFinishFunc, mDialogFunc, mGetTokenFunc;
    Handle<UI::Image> image;
    std::string imgBase64Data;
    std::string firstTwoBytes;
    int imgLength = 0;
    std::unique_ptr<DefaultBridge> mBridge;
    float imgQuality = 200;
    int qualityLevel = 100;
    std::string mToken;
    int voiceLen = 0;
    std::string voiceBase64;
};

}  // namespace Zelkin
