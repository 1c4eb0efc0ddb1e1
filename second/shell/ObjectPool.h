// A stack of released elements, with an optional action on each get and release. It never makes elements: getting
// from an empty pool is an error. Scripts know the pool of any values as Zelkin.ObjectPool.
#pragma once

#include "platform/base/Console.h"
#include "platform/base/Math.h"
#include "second/Platform.h"

namespace Zelkin {

template <class T>
class ObjectPool final : public Entity {
public:
    using Action = Callback<void(T)>;

    static void Describe(Class<ObjectPool>& type);

    ObjectPool() = default;
    ObjectPool(Action actionOnGet, Action actionOnRelease)
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

    T Get() {
        if (m_Stack.empty()) throw Error("the pool is empty: its stack has no element");
        T element = std::move(m_Stack.back());
        m_Stack.pop_back();
        m_ActionOnGet(element);
        return element;
    }

    // An element that is on top already is pushed again, after an error is logged.
    void Release(const T& element) {
        if (!m_Stack.empty() && m_Stack.back() == element)
            Console::LogError("Internal error. Trying to destroy object that is already released to pool.");
        m_ActionOnRelease(element);
        m_Stack.push_back(element);
    }

    int countInactive() const { return static_cast<int>(m_Stack.size()); }
    // Stops at the ends of an int, however far below them the owner's count lies.
    int countActive() const {
        constexpr int Lowest = std::numeric_limits<int>::min(), Highest = std::numeric_limits<int>::max();
        return ClampToInt(static_cast<double>(countAll) - static_cast<double>(m_Stack.size()), Lowest, Highest);
    }

    // The owner's count; the pool never changes it.
    int countAll = 0;

private:
    std::vector<T> m_Stack;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
};

}  // namespace Zelkin
