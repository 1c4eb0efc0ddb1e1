// A request that completes in a later frame. A task can wait for one.
#pragma once

#include "platform/types/Callback.h"

namespace Orvid {

class AsyncOperation : public Entity {
public:
    static void Describe(Class<AsyncOperation>& type);

    bool IsDone() const { return isDone; }
    // From 0 to 1.
    virtual float Progress() const { return isDone ? 1.0f : 0.0f; }

    Event<AsyncOperation&> completed;

protected:
    AsyncOperation() = default;

    // On the main thread. Only the first call counts.
    void Complete();

private:
    bool isDone = false;
};

}  // namespace Orvid
