// The phone's host for the device and SDK bridges where no phone runs, on a StandInHost that records every call.
// It answers as the host does: the token after "init", a recording's end when it stops, a playback's end at once, the
// picked picture, and the SDK's results, each as a message to the object that the bridge named. What a user decides
// (a dialog's button, the SDK's exit view, an account switch) is left for the caller to answer.
//
// Its folder holds what the user has: the first picture in name order is the one picked, and "voice.amr" is what a
// recording records. Package files are read from the package's assets.
#pragma once

#include "platform/device/StandInHost.h"
#include "second/Platform.h"

namespace Zelkin {

class BridgeStandIn {
public:
    static constexpr const char* Token = "stand-in-token";
    static constexpr const char* LoginJson = R"({"uid":"stand-in","token":"stand-in-token"})";
    static constexpr const char* RecordedFile = "voice.amr";

    static void Serve(StandInHost& host);
    // Below the temporary cache folder.
    static std::string Folder();
};

}  // namespace Zelkin
