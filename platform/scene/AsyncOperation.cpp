/*
 * Turns a request's completion into one notification: the flag is set first, so listeners already
 * see it as done.
 */
#include "platform/scene/AsyncOperation.h"

#include "platform/types/Class.h"

namespace Orvid {

ORVID_CLASS(AsyncOperation, "Orvid.AsyncOperation");

void AsyncOperation::Describe(Class<AsyncOperation>& type) {
    type.Property("isDone", &AsyncOperation::IsDone)
        .Property("progress", &AsyncOperation::Progress)
        .Field("completed", &AsyncOperation::completed);
}

void AsyncOperation::Complete() {
    if (std::exchange(isDone, true)) return;
    // A listener may drop the last other reference.
    const AnyRef held(this);
    completed.RaiseGuarded(*this);
    completed.Clear();
}

}  // namespace Orvid
