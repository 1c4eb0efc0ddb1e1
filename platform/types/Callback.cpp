/*
 * Gives callables their fallbacks and keeps an event's listeners in an array that copies of the
 * event share. Share makes the array on first need; ForEach walks a snapshot, so listeners may
 * change the event as they run.
 */
#include "platform/types/Callback.h"

#include <algorithm>

#include "platform/base/Console.h"
#include "platform/base/Error.h"

namespace Orvid {

void Callable::Invoke(std::span<const Argument>, const Type*, void*) {
    throw Error("a native callback can be called only with its own signature");
}

void Callable::InvokeWithNumbers(std::span<const double>) {
    throw Error("this callback takes no numbers without their types");
}

bool AreSame(const Ref<Callable>& left, const Ref<Callable>& right) {
    return left == right || (left && right && left->IsSameAs(*right));
}

AnyEvent& AnyEvent::operator=(const AnyEvent& other) {
    listeners = other.Share();
    return *this;
}

void AnyEvent::AddCallable(const Ref<Callable>& callable, const Entity* owner) {
    if (!callable) return;
    // Listeners whose owner is gone are cleared out here, which keeps them from piling up.
    std::erase_if(*Share(), [](const Listener& listener) { return !listener.IsAlive(); });
    listeners->push_back({callable, AnyHandle(owner), owner != nullptr});
}

void AnyEvent::Remove(const Ref<Callable>& callable) {
    std::vector<Listener>& all = *Share();
    const auto found = std::find_if(all.rbegin(), all.rend(),
                                    [&](const Listener& listener) { return AreSame(listener.callable, callable); });
    // A reverse iterator's base() lies one past its element, hence the next. Removing A from A, B,
    // A leaves A, B.
    if (found != all.rend()) all.erase(std::next(found).base());
}

void AnyEvent::RemoveOwnedBy(const Entity& owner) {
    std::erase_if(*Share(), [&](const Listener& listener) { return listener.owner == &owner; });
}

void AnyEvent::Clear() {
    if (listeners) listeners->clear();
}

bool AnyEvent::HasListeners() const {
    return listeners && std::ranges::any_of(*listeners, &Listener::IsAlive);
}

std::vector<AnyEvent::Listener> AnyEvent::Snapshot() const {
    return listeners ? std::vector<Listener>(*listeners) : std::vector<Listener>();
}

void AnyEvent::ForEach(bool logsErrors, const std::function<void(Callable*)>& call) const {
    for (const Listener& listener : Snapshot()) {
        // Tested just before the call, as an earlier listener may have destroyed this one's owner.
        if (!listener.IsAlive()) continue;
        // Keeps the owner from being freed in the middle of the call.
        const AnyRef heldOwner(listener.owner.GetEntity());
        if (logsErrors) {
            Guarded([&] { call(listener.callable.Get()); });
        } else {
            call(listener.callable.Get());
        }
    }
}

const Array<AnyEvent::Listener>& AnyEvent::Share() const {
    // Made even for a comparison, or two unused events would both be null and count as equal.
    if (!listeners) listeners = NewArray<Listener>();
    return listeners;
}

}  // namespace Orvid
