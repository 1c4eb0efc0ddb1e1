#include "app/lua/QvLuaInvokeUtil.h"

#include "app/lua/QvLuaManager.h"

namespace Morvane {

void QvLuaInvokeUtil::Start(Task task) {
    if (QvLuaManager::gInstance) QvLuaManager::gInstance->StartCoroutine(std::move(task));
}

}  // namespace Morvane
