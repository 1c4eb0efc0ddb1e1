// The base of the requests that read files off the main thread and finish on it, at the start of a later frame.
//
// On a stepped clock a frame waits for the reading, so that a run takes the same number of frames every time.
#pragma once

#include <future>

#include "platform/scene/AsyncOperation.h"

namespace Orvid {

class LoadRequest : public AsyncOperation {
public:
    // Gives each request whose reading has ended a turn. The frame loop calls this.
    static void AdvanceAll();

    // Waits for the reading and finishes now what a later frame would.
    void FinishNow();

protected:
    // Requests are read for one at a time, in the order of their beginning. `read` must touch no entity but to fill in
    // plain fields of this one, which is kept until the request is done.
    void Begin(std::function<void()> read = {});
    // Once in each frame after the reading, until it gives true or throws. Not called when the reading threw.
    virtual bool Finish() = 0;

private:
    bool Advance();

    // Gives the message of the reading's error, if there was one.
    std::future<std::optional<std::string>> reading;
};

}  // namespace Orvid
