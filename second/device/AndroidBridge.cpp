#include "second/device/AndroidBridge.h"

#include "platform/base/Math.h"
#include "platform/base/Text.h"

namespace Zelkin {
void AndroidBridge::InitDevice() {
    mAjo.Call("getInstance");
}

void AndroidBridge::InitVoice(const std::string& goName, const std::string& initCallback) {
    DefaultBridge::InitVoice(goName, initCallback);
    mAjo.Call("init", goName, initCallback);
}

int AndroidBridge::StartRecord(const std::string& endFuncName) {
    return mAjo.Call<int>("audioRecorderOnStart", mDataPath, endFuncName);
}

int AndroidBridge::StartPlay(const std::string& endFuncName) {
    return mAjo.Call<int>("audioPlayerOnStart", mDataPath, endFuncName);
}

void AndroidBridge::GenerateDataPath(const std::string& fileName) {
    mDataPath = InVoiceFolder(ReplaceAll(fileName, VoiceExtension, "") + VoiceExtension);
}

void AndroidBridge::CreateWebView() {
    mAjo.Call("initWebView");
    SetWebViewVisibility(true);
}

void AndroidBridge::SetWebViewMargins(float left, float top, float right, float bottom) {
    mAjo.Call("setWebViewMargins", TruncateToInt(left), TruncateToInt(top), TruncateToInt(right),
              TruncateToInt(bottom));
}

void AndroidBridge::ShowDialog(const std::string& title, const std::string& content, const std::string& positiveBtnText,
                               const std::string& negativeBtnText, const std::string& callBack) {
    mAjo.Call("showDialog", title, content, positiveBtnText, negativeBtnText, callBack);
}

void AndroidBridge::ShowDialog4Location(const std::string& title, const std::string& content,
                                        const std::string& positiveBtnText, const std::string& negativeBtnText,
                                        const std::string& callBack, int location) {
    mAjo.Call("showDialog4Location", title, content, positiveBtnText, negativeBtnText, callBack, location);
}

std::string AndroidBridge::ReadApkFileBase64(const std::string& path) {
    return mAjo.Call<std::string>("readAllBytes", path);
}

std::string AndroidBridge::ReadApkFileString(const std::string& path) {
    return mAjo.Call<std::string>("readAllLine", path);
}

}  // namespace Zelkin
