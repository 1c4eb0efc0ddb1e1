#include "app/shell/QvBaseManager.h"

#include "app/shell/QvMain.h"
#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvBaseManager, "Morvane.QvBaseManager");

void QvBaseManager::Describe(Class<QvBaseManager>& type) {
    type.Field("isOnUpdate", &QvBaseManager::isOnUpdate).Method("StartCoroutine", &QvBaseManager::StartCoroutine);
}

Task QvBaseManager::StartCoroutine(Task task) {
    return QvMain::gInstance->StartCoroutine(std::move(task));
}

}  // namespace Morvane
