/*
 * Passes the scripts' requests on to the device bridge and carries the host's later answers back
 * to them. A request that ends later keeps its script function in a member and gives the bridge
 * the name of a method here; the host's message to that method then calls the kept function.
 * Picture answers also pass through decoding and shrinking, which leave the Base64 text, the mark
 * and the byte count in fields for the call. With no script function waiting for a dialog's
 * answer, the exit button ends the application.
 */
#include "second/device/BridgeBehaviour.h"

#include "core/QvUtility.h"
#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/base/ScopeExit.h"
#include "platform/device/Input.h"
#include "platform/scene/Application.h"
#include "platform/types/Class.h"
#include "second/device/AndroidBridge.h"
#include "second/device/CallOnce.h"
#include "second/device/SdkBridgeBehaviour.h"

namespace Zelkin {
namespace {

// Serves as label and as answer: ShowDialogCallback compares the pressed button's text with this
// constant, so the dialog's button and that test must keep using the same text.
constexpr const char* ExitButtonText = "退出游戏";
constexpr const char* ExitDialogContent = "是否要退出游戏？";
constexpr const char* CancelButtonText = "取消";
// Marks a picture that came as Base64 text, whatever its bytes are.
constexpr const char* Base64PictureMark = ".jpg";

}  // namespace

ORVID_CLASS(BridgeBehaviour, "Zelkin.BridgeBehaviour");

// The host's messages find their method by the names given here, so the names of the answering
// methods must equal the constants in the header, such as RecordFinishedMethod. Defaults lets a
// caller leave out the last argument.
void BridgeBehaviour::Describe(Class<BridgeBehaviour>& type) {
    type.Base<Behaviour>()
        .Method("StartRecord", &BridgeBehaviour::StartRecord)
        .Method("StopRecord", &BridgeBehaviour::StopRecord)
        .Method("CancelRecord", &BridgeBehaviour::CancelRecord)
        .Method("StartPlay", &BridgeBehaviour::StartPlay)
        .Method("StopPlay", &BridgeBehaviour::StopPlay)
        .Method("CancelPlay", &BridgeBehaviour::CancelPlay)
        .Method("PausePlay", &BridgeBehaviour::PausePlay)
        .Method("ResumePlay", &BridgeBehaviour::ResumePlay)
        .Method("Logger", &BridgeBehaviour::Logger)
        .Method("ToAmrBeforeUpload", &BridgeBehaviour::ToAmrBeforeUpload)
        .Method("ToWavAfterDownload", &BridgeBehaviour::ToWavAfterDownload)
        .Method("ReadVoiceFile", &BridgeBehaviour::ReadVoiceFile, Defaults(Value()))
        .Method("WriteBytesFile", &BridgeBehaviour::WriteBytesFile)
        .Method("DeleteVoiceFile", &BridgeBehaviour::DeleteVoiceFile)
        .Method("CheckVoiceFile", &BridgeBehaviour::CheckVoiceFile)
        .Method("GetVoiceVolume", &BridgeBehaviour::GetVoiceVolume)
        .Method("RegisterLocalNotification", &BridgeBehaviour::RegisterLocalNotification)
        .Method("RegisterRepeatLocalNotification", &BridgeBehaviour::RegisterRepeatLocalNotification)
        .Method("CancelLocalNotification", &BridgeBehaviour::CancelLocalNotification)
        .Method("CancelLocalNotifications", &BridgeBehaviour::CancelLocalNotifications)
        .Method("ShowDialog", &BridgeBehaviour::ShowDialog, Defaults(Value()))
        .Method("SelectImage", &BridgeBehaviour::SelectImage)
        .Method("LoadByIO", &BridgeBehaviour::LoadByIO)
        .Method("LoadByBase64", &BridgeBehaviour::LoadByBase64)
        .Method("CompressTexture", &BridgeBehaviour::CompressTexture)
        .Method("GetNetworkReachability", &BridgeBehaviour::GetNetworkReachability)
        .Method("CopyText", &BridgeBehaviour::CopyText)
        .Method("HasRecorderPermission", &BridgeBehaviour::HasRecorderPermission)
        .Method("HasSelectImagePermission", &BridgeBehaviour::HasSelectImagePermission)
        .Method("GotoSetting", &BridgeBehaviour::GotoSetting)
        .Method("GetAppVersion", &BridgeBehaviour::GetAppVersion)
        .Method("GetChannelRefId", &BridgeBehaviour::GetChannelRefId)
        .Method("GetMacAddress", &BridgeBehaviour::GetMacAddress)
        .Method("GetNetworkType", &BridgeBehaviour::GetNetworkType)
        .Method("GetBatteryLv", &BridgeBehaviour::GetBatteryLv)
        .Method("IsCharging", &BridgeBehaviour::IsCharging)
        .Method("GetScreenData", &BridgeBehaviour::GetScreenData)
        .Method("ReadApkFileBase64", &BridgeBehaviour::ReadApkFileBase64)
        .Method("ReadApkFileString", &BridgeBehaviour::ReadApkFileString)
        .Method("GetManufacture", &BridgeBehaviour::GetManufacture)
        .Method("GetSystemVersion", &BridgeBehaviour::GetSystemVersion)
        .Method("JoinChatGroup", &BridgeBehaviour::JoinChatGroup)
        .Method("GetGameName", &BridgeBehaviour::GetGameName)
        .Method("IsLoginAni", &BridgeBehaviour::IsLoginAni)
        .Method("GetIpAddress", &BridgeBehaviour::GetIpAddress)
        .Method("GetToken", &BridgeBehaviour::GetToken)
        .Method("InitCall", &BridgeBehaviour::InitCall)
        .Method("OnRecordFinished", &BridgeBehaviour::OnRecordFinished, Defaults(""))
        .Method("OnPlayFinished", &BridgeBehaviour::OnPlayFinished, Defaults(""))
        .Method("DeviceLog", &BridgeBehaviour::DeviceLog, Defaults(""))
        .Method("ShowDialogCallback", &BridgeBehaviour::ShowDialogCallback)
        .Method("OnSelectFinish", &BridgeBehaviour::OnSelectFinish)
        .Field("bCancel", &BridgeBehaviour::bCancel)
        .Field("imgBase64Data", &BridgeBehaviour::imgBase64Data)
        .Field("firstTwoBytes", &BridgeBehaviour::firstTwoBytes)
        .Field("imgLength", &BridgeBehaviour::imgLength)
        .Field("imgQuality", &BridgeBehaviour::imgQuality)
        .Field("qualityLevel", &BridgeBehaviour::qualityLevel)
        .Field("mToken", &BridgeBehaviour::mToken)
        .Field("voiceLen", &BridgeBehaviour::voiceLen)
        .Field("voiceBase64", &BridgeBehaviour::voiceBase64);
}

// A bridge exists from construction on, so a call made before Start still finds one and mBridge is
// never null.
BridgeBehaviour::BridgeBehaviour() : mBridge(std::make_unique<DefaultBridge>()) {}

BridgeBehaviour::~BridgeBehaviour() = default;

// The object's own name goes along with the method name, so that the host's answer comes back to
// InitCall on this component.
void BridgeBehaviour::Start() {
    mBridge = std::make_unique<AndroidBridge>();
    mBridge->InitDevice();
    mBridge->InitVoice(Owner().Name(), InitCallMethod);
}

void BridgeBehaviour::Update() {
    if (Application::Platform() != RuntimePlatform::Android || !Input::GetKeyDown(KeyCode::Escape)) return;
    if (SdkBridgeBehaviour* sdk = SdkBridge(); sdk && sdk->IsExitView()) return sdk->ShowExitView();
    // Asks the bridge directly and sets no script function; the answer arrives in
    // ShowDialogCallback like that of a script's dialog.
    mBridge->ShowDialog(ExitButtonText, ExitDialogContent, ExitButtonText, CancelButtonText, DialogMethod);
}

SdkBridgeBehaviour* BridgeBehaviour::SdkBridge() const {
    return Owner().GetComponent<SdkBridgeBehaviour>();
}

void BridgeBehaviour::OnApplicationPause(bool isPaused) {
    if (!isPaused) mBridge->StopRecord();
}

int BridgeBehaviour::StartRecord(const std::string& fileName, Function finishMethod) {
    mRecordEndFunc = std::move(finishMethod);
    // Clears what an earlier CancelRecord left, or OnRecordFinished would drop the end of this
    // recording too.
    bCancel = false;
    mBridge->GenerateDataPath(fileName);
    // GetDataPath gives the path that GenerateDataPath has just made, so the order matters. An
    // existing file is left as it is; a missing one is created empty before the recorder starts.
    if (!IsFile(mBridge->GetDataPath())) WriteFile(mBridge->GetDataPath(), "");
    return mBridge->StartRecord(RecordFinishedMethod);
}

void BridgeBehaviour::CancelRecord() {
    // Set before the stop, because the stop is what brings the finish message, and
    // OnRecordFinished must already see the flag by then.
    bCancel = true;
    mBridge->StopRecord();
}

int BridgeBehaviour::StartPlay(const std::string& fileName, Function finishMethod) {
    mPlayEndFunc = std::move(finishMethod);
    mBridge->GenerateDataPath(fileName);
    return mBridge->StartPlay(PlayFinishedMethod);
}

std::string BridgeBehaviour::ReadVoiceFile(Function func) {
    std::string bytes = mBridge->ReadVoiceFile();
    // Both fields are filled before the call and stay readable by scripts afterwards. The length
    // counts the raw bytes, not the Base64 characters: 3 bytes give a voiceLen of 3 and a text of
    // 4 characters.
    voiceLen = static_cast<int>(bytes.size());
    voiceBase64 = Morvane::QvUtility::Base64Encode(bytes);
    if (func) func.Call(voiceLen, voiceBase64);
    return bytes;
}

void BridgeBehaviour::ShowDialog(const std::string& title, const std::string& content,
                                 const std::string& positiveBtnText, const std::string& negativeBtnText,
                                 Function callback) {
    if (callback) mDialogFunc = std::move(callback);
    mBridge->ShowDialog(title, content, positiveBtnText, negativeBtnText, DialogMethod);
}

void BridgeBehaviour::SelectImage(Function func, UI::Image* target) {
    // Every pick starts again from 100, so its first encoding is at 50. Without this, a picture
    // would begin at the low quality where the last one ended.
    qualityLevel = 100;
    mSelectFinishFunc = std::move(func);
    image = target;
    mBridge->SelectImage(SelectFinishedMethod);
}

// Android answers with a file path and iPhone with Base64 text, so the platform decides how the
// argument is read. Elsewhere neither loader runs, and the function gets the fields as they stand.
// With no function waiting, the answer is ignored and the image stays unchanged.
void BridgeBehaviour::OnSelectFinish(const std::string& pathOrBase64) {
    const Function function = mSelectFinishFunc;  // Held while it runs: it may pick the next picture.
    if (!function) return;
    Ref<Sprite> picked;
    if (Application::Platform() == RuntimePlatform::Android) picked = LoadByIO(pathOrBase64);
    if (Application::Platform() == RuntimePlatform::IPhone) picked = LoadByBase64(pathOrBase64);
    // The image may be absent or gone by the time the user has picked; the function still gets the
    // data.
    if (picked && image) image->SetSprite(picked.Get());
    // The mark stays readable during the call, and is never kept for the next picture, even when the call raises.
    const ScopeExit forgetting([this] { firstTwoBytes.clear(); });
    function.Call(imgBase64Data, firstTwoBytes, imgLength);
}

Ref<Sprite> BridgeBehaviour::LoadByIO(const std::string& path) {
    const std::string bytes = ReadFile(path);
    // Replaced, not added to: each picture has its own mark.
    firstTwoBytes.clear();
    // A PNG file starts with the bytes 0x89 0x50 and gives "13780"; a JPEG file starts with 0xFF
    // 0xD8 and gives "255216". The cast keeps bytes above 127 from turning negative where char is
    // signed. A file shorter than two bytes gives a shorter mark.
    for (size_t at = 0; at < std::min<size_t>(bytes.size(), 2); ++at)
        firstTwoBytes += std::to_string(static_cast<unsigned char>(bytes[at]));
    return ShowShrunk(bytes);
}

Ref<Sprite> BridgeBehaviour::LoadByBase64(const std::string& base64) {
    const Bytes bytes = Morvane::QvUtility::Base64DecodeToBytes(base64);
    firstTwoBytes = Base64PictureMark;
    return ShowShrunk(ViewOf(*bytes));
}

Ref<Sprite> BridgeBehaviour::ShowShrunk(std::string_view bytes) {
    const Ref<Texture2D> texture = New<Texture2D>(1, 1);
    // Throws before imgLength and imgBase64Data are touched, so they never describe a picture that
    // failed to load here.
    if (!texture->LoadImage(bytes)) throw Error("the picked file holds no picture");
    const std::string shrunk = CompressTexture(*texture);
    // Loads the JPEG back, so the sprite shows the same reduced picture that the script receives
    // as text.
    texture->LoadImage(shrunk);
    imgLength = static_cast<int>(std::min<size_t>(shrunk.size(), INT_MAX));
    imgBase64Data = Morvane::QvUtility::Base64Encode(shrunk);
    return New<Sprite>(*texture);
}

// Halves before encoding, so from 100 the tries are 50, 25, 12, 6, 3, 1 and 0. The level stays in
// qualityLevel: a further call without a SelectImage between goes on from there, and at 0 it
// encodes once and returns. The size is cut to whole KiB before the comparison: with a limit of
// 200, 205823 bytes count as 200 and fit, while 205824 count as 201 and lead to another round.
std::string BridgeBehaviour::CompressTexture(const Texture2D& tex) {
    constexpr size_t KiB = 1024;
    std::string encoded;
    do {
        qualityLevel /= 2;
        encoded = tex.EncodeToJPG(qualityLevel);
    } while (static_cast<float>(encoded.size() / KiB) > imgQuality && qualityLevel > 0);
    return encoded;
}

void BridgeBehaviour::GetToken(Function func) {
    if (!mToken.empty()) {
        if (func) func.Call(mToken);
        return;
    }
    // One function waits at a time: a second call before the token arrives replaces the first
    // function.
    mGetTokenFunc = std::move(func);
}

void BridgeBehaviour::InitCall(const std::string& token) {
    // Stored before the call, so a GetToken made inside the function is answered at once, unless
    // the token is empty. The waiting function is not cleared, and a later InitCall calls it
    // again.
    mToken = token;
    // Held while it runs: the function may hand over its successor.
    if (const Function function = mGetTokenFunc) function.Call(mToken);
}

void BridgeBehaviour::OnRecordFinished(const std::string&) {
    if (bCancel) return;
    // The path is asked of the bridge when the message arrives, not remembered from StartRecord.
    if (const Function function = mRecordEndFunc) function.Call(mBridge->GetDataPath());
}

void BridgeBehaviour::OnPlayFinished(const std::string&) {
    // The local copy keeps the function alive while it runs, since it may call StartPlay and so
    // replace mPlayEndFunc.
    if (const Function function = mPlayEndFunc) function.Call();
}

void BridgeBehaviour::ShowDialogCallback(const std::string& buttonText) {
    // A waiting script function takes the answer whatever the button, so even the exit text does
    // not quit in that case.
    if (mDialogFunc) {
        CallOnce(mDialogFunc, buttonText);
        return;
    }
    if (buttonText != ExitButtonText) return;
    // The SDK hears of the exit before the application is told to quit. An object without the SDK
    // component just quits.
    if (SdkBridgeBehaviour* sdk = SdkBridge()) sdk->OnExit();
    Application::Quit();
}

}  // namespace Zelkin
