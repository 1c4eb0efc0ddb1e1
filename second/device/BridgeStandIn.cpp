/*
 * Plays the phone's part by registering an answer for each host call it serves. Some calls get
 * their value straight back; others are answered by a message to the object that "init" or
 * "onSDKInit" named, with the method name taken from the call's own arguments. The handlers share
 * one Served, which remembers those objects and the recording in progress. Pictures and a voice
 * recording come from a folder under the temporary cache, so putting files there changes what the
 * game receives.
 */
#include "second/device/BridgeStandIn.h"

#include <algorithm>
#include <filesystem>

#include "core/QvUtility.h"
#include "platform/assets/ZipArchive.h"
#include "platform/base/Files.h"
#include "platform/device/Clipboard.h"
#include "platform/scene/Application.h"
#include "second/device/DefaultBridge.h"
#include "second/shell/DeviceBridge.h"

namespace Zelkin {
namespace {

// A recording where the folder has no voice of its own: the header of an empty AMR file.
constexpr std::string_view EmptyAmr = "#!AMR\n";
constexpr const char* PaymentResult = "success";
constexpr const char* BindResult = "true";
constexpr const char* AttestationResult = "1";

// Each handler that needs this state holds it by shared_ptr, so it lives as long as they do; the
// host is only referenced and must outlive it. Serve fills the first two members by position, so
// their order matters.
struct Served {
    StandInHost& host;
    std::string folder;
    // The objects named by "init" and "onSDKInit".
    std::string deviceObject = DeviceBridge::ObjectName, sdkObject = DeviceBridge::ObjectName;
    // The method to call when the recording ends; empty while none is running.
    std::string recordEnd;

    // A missing argument or one that is not text reads as empty. The static string lets that case
    // return a reference too.
    const std::string& Text(const HostCall& call, size_t index) const {
        static const std::string none;
        if (index >= call.arguments.size()) return none;
        const auto* text = std::get_if<std::string>(&call.arguments[index]);
        return text ? *text : none;
    }

    // A directory is listed in no fixed order, so the smallest path is taken to make the pick
    // repeatable: of "b.png" and "a.jpg" it is "a.jpg". Extensions are compared by case, so ".JPG"
    // is passed over. No picture gives an empty text.
    std::string PickedPicture() const {
        std::vector<std::string> pictures;
        if (std::filesystem::is_directory(folder)) {
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                const std::string extension = entry.path().extension().string();
                if (extension == ".png" || extension == ".jpg" || extension == ".jpeg")
                    pictures.push_back(entry.path().string());
            }
        }
        return pictures.empty() ? "" : *std::ranges::min_element(pictures);
    }

    std::string PackageFile(const std::string& path) const {
        return ReadLocation(Application::StreamingAssetsPath() + "/" + path);
    }
};

using Handler = StandInHost::Handler;

// Answers with a message to the object, naming the method that the call's argument at `method` gives.
void AnswerWithMessage(const std::shared_ptr<Served>& served, const char* call, size_t method,
                       std::function<std::string(const HostCall&)> text, bool isSdk) {
    served->host.AnswerWith(call, [served, method, text = std::move(text), isSdk](const HostCall& made) -> HostValue {
        // Chosen when the call is made, not when the answer is registered, because the init calls
        // may change the names later.
        const std::string& object = isSdk ? served->sdkObject : served->deviceObject;
        served->host.PostMessage(object, served->Text(made, method), text(made));
        return {};
    });
}

void ServeDevice(const std::shared_ptr<Served>& served) {
    StandInHost& host = served->host;
    host.AnswerWith("init", [served](const HostCall& call) -> HostValue {
        // Stored first, so that the token already goes to the object this call names.
        served->deviceObject = served->Text(call, 0);
        served->host.PostMessage(served->deviceObject, served->Text(call, 1), BridgeStandIn::Token);
        return {};
    });
    host.AnswerWith("audioRecorderOnStart", [served](const HostCall& call) -> HostValue {
        const std::string own = served->folder + "/" + BridgeStandIn::RecordedFile;
        // The whole voice file is written at the start; stopping only brings the finish message.
        WriteFile(served->Text(call, 0), IsFile(own) ? ReadFile(own) : std::string(EmptyAmr));
        served->recordEnd = served->Text(call, 1);
        return 0;
    });
    host.AnswerWith("audioRecorderOnStop", [served](const HostCall&) -> HostValue {
        // The exchange empties recordEnd, so a recording ends once. A stop with nothing running
        // posts nothing, which matters because BridgeBehaviour also asks for a stop when the
        // application resumes.
        if (!served->recordEnd.empty())
            served->host.PostMessage(served->deviceObject, std::exchange(served->recordEnd, {}), "");
        return {};
    });
    host.AnswerWith("audioPlayerOnStart", [served](const HostCall& call) -> HostValue {
        // Nothing is played, so the finish message is posted during the start call itself.
        served->host.PostMessage(served->deviceObject, served->Text(call, 1), "");
        return 0;
    });
    AnswerWithMessage(
        served, "selectImage", 0, [served](const HostCall&) { return served->PickedPicture(); }, false);
    host.AnswerWith("copyStringData", [served](const HostCall& call) -> HostValue {
        Clipboard::SetText(served->Text(call, 0));
        return {};
    });
    host.AnswerWith("readAllBytes", [served](const HostCall& call) -> HostValue {
        // Base64 here, while "readAllLine" returns the same kind of file as it is.
        return Morvane::QvUtility::Base64Encode(served->PackageFile(served->Text(call, 0)));
    });
    host.AnswerWith("readAllLine",
                    [served](const HostCall& call) -> HostValue { return served->PackageFile(served->Text(call, 0)); });
    host.Answer("getBatteryLvl", 0.5f);
    host.Answer("isCharging", true);
    host.Answer("getVoiceLvl", 3);
    host.AnswerWith("getNetworkState", [](const HostCall&) -> HostValue { return DefaultBridge::ReachabilityCode(); });
    host.Answer("getManufacture", "stand-in");
    host.Answer("getSystemVersion", "stand-in 1");
    host.Answer("getMacAddress", "02:00:00:00:00:00");
    host.Answer("hasRecorderPermission", true);
    host.Answer("hasSelectImagePermission", true);
    host.Answer("isLoginAni", false);
    host.Answer("joinChatGroup", true);
}

void ServeSdk(const std::shared_ptr<Served>& served) {
    served->host.AnswerWith("onSDKInit", [served](const HostCall& call) -> HostValue {
        served->sdkObject = served->Text(call, 0);
        served->host.PostMessage(served->sdkObject, served->Text(call, 1), "{}");
        return {};
    });
    // Captures the pointer, not the characters, so the text must outlive the handlers, as the
    // constants do.
    const auto fixed = [](const char* text) { return [text](const HostCall&) { return std::string(text); }; };
    AnswerWithMessage(served, "onLogin", 0, fixed(BridgeStandIn::LoginJson), true);
    // A payment names its method in the second argument, the other calls here in the first.
    AnswerWithMessage(served, "onPayment", 1, fixed(PaymentResult), true);
    AnswerWithMessage(served, "showBindPhoneView", 0, fixed(BindResult), true);
    AnswerWithMessage(served, "checkBindPhone", 0, fixed(BindResult), true);
    AnswerWithMessage(served, "realNameAttestation", 0, fixed(AttestationResult), true);
    served->host.Answer("getFromId", "0");
}

}  // namespace

std::string BridgeStandIn::Folder() {
    return Application::TemporaryCachePath() + "/host";
}

void BridgeStandIn::Serve(StandInHost& host) {
    // Made up front, so there is a place to put files before the first call.
    std::filesystem::create_directories(Folder());
    const auto served = std::make_shared<Served>(host, Folder());
    ServeDevice(served);
    ServeSdk(served);
}

}  // namespace Zelkin
