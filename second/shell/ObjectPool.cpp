#include "second/shell/ObjectPool.h"

#include "platform/types/Class.h"

namespace Zelkin {

template <class T>
void ObjectPool<T>::Describe(Class<ObjectPool>& type) {
    type.template Constructor<Action, Action>(Defaults(Action(), Action()))
        .Method("Get", &ObjectPool::Get)
        .Method("Release", &ObjectPool::Release)
        .Property("countActive", &ObjectPool::countActive)
        .Property("countInactive", &ObjectPool::countInactive)
        .Field("countAll", &ObjectPool::countAll);
}

using ValuePool = ObjectPool<Value>;
ORVID_CLASS(ValuePool, "Zelkin.ObjectPool");

}  // namespace Zelkin
