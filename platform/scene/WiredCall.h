// A listener that a scene file gives an event: a described method of an object, called by its name.
#pragma once

#include "platform/scene/Object.h"
#include "platform/types/Callback.h"
#include "platform/types/ClassInfo.h"

namespace Orvid {

class WiredCall final : public Callable {
public:
    // With a fixed argument the method gets that; otherwise the event's own arguments, or none if it takes none.
    // Throws when the target has no such method.
    WiredCall(Object& target, std::string method, Value fixedArgument);

    void Invoke(std::span<const Argument> arguments, const Type* resultType, void* result) override;

    Handle<Object> target;
    std::string method;
    Value fixedArgument;
};

}  // namespace Orvid
