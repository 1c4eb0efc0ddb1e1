/*
 * Checks the method name against the target's class when the listener is made, and picks an
 * overload by argument count again at each event.
 */
#include "platform/scene/WiredCall.h"

#include "platform/base/Error.h"

namespace Orvid {

WiredCall::WiredCall(Object& target, std::string method, Value fixedArgument)
    : target(target), method(std::move(method)), fixedArgument(std::move(fixedArgument)) {
    if (target.GetClass().Overloads(this->method).empty()) {
        throw Error("{} has no method \"{}\"", target.GetClass().name, this->method);
    }
}

void WiredCall::Invoke(std::span<const Argument> arguments, const Type*, void*) {
    if (!target) return;
    const Argument fixed = fixedArgument.Content();
    // The span points at the local `fixed`, which therefore has to live until the call below
    // returns.
    if (fixed.type) arguments = {&fixed, 1};
    const std::vector<const Function*> overloads = target->GetClass().Overloads(method);
    // The full count goes first, then zero: with two arguments, a two-argument overload wins over
    // one that takes none.
    for (const size_t count : {arguments.size(), size_t{0}}) {
        const auto found =
            std::ranges::find_if(overloads, [&](const Function* overload) { return overload->Takes(count); });
        if (found == overloads.end()) continue;
        (*found)->Call(target.GetEntity(), arguments.first(count));
        return;
    }
    throw Error("{}.{} does not take the arguments of its event", target->GetClass().name, method);
}

}  // namespace Orvid
