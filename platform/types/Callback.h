// Callbacks and events that C++ code and scripts can both supply.
#pragma once

#include "platform/types/Type.h"

namespace Orvid {

// What a callback calls: a C++ function, a script function, or a method wired in a scene file.
class Callable : public Entity {
public:
    // `resultType` is null when no result is wanted. The callable may be freed before this returns.
    virtual void Invoke(std::span<const Argument> arguments, const Type* resultType, void* result);
    // For a callable that takes numbers more cheaply than through Invoke: a call whose arguments are each an int or a
    // float, and that wants no result. Called only when TakesNumbers(). It too may free the callable before it returns.
    virtual void InvokeWithNumbers(std::span<const double> numbers);
    virtual bool IsSameAs(const Callable& other) const { return this == &other; }

    // A C++ function is called directly, not through Invoke, and fits only its own signature.
    bool IsNative() const { return isNative; }
    bool TakesNumbers() const { return takesNumbers; }

protected:
    bool isNative = false;
    bool takesNumbers = false;
};

bool AreSame(const Ref<Callable>& left, const Ref<Callable>& right);

namespace Detail {

// Calls with each value by its own type; gives the result as R.
template <class R, class... A>
R InvokeCallable(Callable& callable, const A&... values) {
    return WithStored(
        [&](std::span<const Argument> arguments) {
            if constexpr (std::is_void_v<R>) {
                callable.Invoke(arguments, nullptr, nullptr);
            } else {
                R result{};
                callable.Invoke(arguments, &typeOf<R>, &result);
                return result;
            }
        },
        PassingOf<A>::In(values)...);
}

}  // namespace Detail

template <class Function>
class Callback;

// A single handler. Calling an empty one, or one whose Lua state has closed, does nothing and gives R().
// It may be replaced or destroyed by its own call.
template <class R, class... A>
class Callback<R(A...)> : public Ref<Callable> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class F>
    requires(!std::is_base_of_v<AnyRef, F> && std::is_invocable_r_v<R, F&, A...>) Callback(F function) {
        Adopt(new Holder<F>(std::move(function)));
    }
    // From a Varnu::LuaFunction. Releasing that empties this too.
    template <class F>
    requires requires { F::IsScriptFunction; }
    Callback(const F& function) : Ref<Callable>(function) {}

    R operator()(A... arguments) const { return Call(Get(), arguments...); }

    static R Call(Callable* callable, A... arguments) {
        if (!callable) return R();
        if constexpr (isOfNumbers) {
            if (callable->TakesNumbers()) {
                const double numbers[sizeof...(A) + 1] = {static_cast<double>(arguments)...};
                return callable->InvokeWithNumbers(std::span(numbers, sizeof...(A)));
            }
        }
        if (!callable->IsNative()) return Detail::InvokeCallable<R>(*callable, arguments...);
        const AnyRef held(callable);
        return static_cast<Native*>(callable)->Call(arguments...);
    }

    static constexpr Type OwnType() {
        Type type = Detail::Basic<AnyRef>(Kind::Callback);
        type.signature = Detail::SignatureOf<Callback, std::nullptr_t, R, A...>();
        return type;
    }

private:
    static constexpr bool isOfNumbers = std::is_void_v<R> && (Detail::isPlainNumber<std::remove_cvref_t<A>> && ...);

    struct Native : Callable {
        Native() { isNative = true; }
        virtual R Call(A... arguments) = 0;
    };

    template <class F>
    struct Holder final : Native {
        explicit Holder(F function) : function(std::move(function)) {}
        R Call(A... arguments) override { return static_cast<R>(function(arguments...)); }

        F function;
    };
};

// The untyped part of Event.
class AnyEvent {
public:
    struct Listener {
        Ref<Callable> callable;
        AnyHandle owner;
        bool hasOwner = false;

        bool IsAlive() const { return callable && (!hasOwner || owner); }
    };

    AnyEvent() = default;
    // A copy is the same event: that is how a script holds one.
    AnyEvent(const AnyEvent& other) : listeners(other.Share()) {}
    AnyEvent& operator=(const AnyEvent& other);

    // The same listener may be added again, and is then called again.
    void AddCallable(const Ref<Callable>& callable, const Entity* owner = nullptr);
    // Removes the last one added that is the same.
    void Remove(const Ref<Callable>& callable);
    // Removes all that were added for this owner.
    void RemoveOwnedBy(const Entity& owner);
    void Clear();

    bool HasListeners() const;
    std::vector<Listener> Snapshot() const;

    friend bool operator==(const AnyEvent& a, const AnyEvent& b) { return a.Share() == b.Share(); }

protected:
    // Those added during the walk are left out and those removed are not, unless their owner was destroyed.
    void ForEach(bool logsErrors, const std::function<void(Callable*)>& call) const;

private:
    const Array<Listener>& Share() const;

    mutable Array<Listener> listeners;
};

// Any number of listeners, called in the order of their adding. A listener may change or destroy the event.
template <class... A>
class Event : public AnyEvent {
public:
    using Handler = Callback<void(A...)>;

    void Add(const Handler& handler) { AddCallable(handler); }
    // The listener goes when its owner is destroyed, so it may capture the owner's `this`.
    void Add(const Entity& owner, const Handler& handler) { AddCallable(handler, &owner); }

    // An error in a listener ends the round and reaches the caller.
    void operator()(A... arguments) const { Raise(false, arguments...); }
    // An error in a listener is logged, and the next listener runs.
    void RaiseGuarded(A... arguments) const { Raise(true, arguments...); }

    static constexpr Type OwnType() {
        Type type = Detail::Basic<AnyEvent>(Kind::Event);
        type.signature = Detail::SignatureOf<Event, std::nullptr_t, void, A...>();
        return type;
    }

private:
    void Raise(bool logsErrors, A... arguments) const {
        if (HasListeners()) ForEach(logsErrors, [&](Callable* callable) { Handler::Call(callable, arguments...); });
    }
};

}  // namespace Orvid
