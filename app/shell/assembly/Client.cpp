/*
 * Judges how far start-up has come from the state of the shell's classes, and keeps no state of
 * its own.
 */
#include "app/shell/assembly/Client.h"

#include "app/lua/QvLuaManager.h"
#include "app/shell/QvGameManager.h"
#include "app/shell/QvMain.h"
#include "app/shell/QvMgrCenter.h"

namespace Morvane {

bool Client::IsPresent() {
    return QvMain::IsInitialize;
}

Ref<Varnu::LuaState> Client::StartedLuaState() {
    const Ref<QvLuaManager>& manager = QvMgrCenter::LuaMgr;
    return manager && manager->HasRunMain() ? manager->State() : nullptr;
}

bool Client::HasStartupStopped() {
    if (!IsPresent() || StartedLuaState()) return false;
    if (!QvMain::gInstance || !QvMgrCenter::GameMgr || QvMgrCenter::GameMgr->IsInitOk()) return true;
    const bool isWaiting =
        QvMain::gInstance->HasCoroutines() || (QvMgrCenter::ResLooper && QvMgrCenter::ResLooper->HasCoroutines());
    // Start begins the sequence in the first frame, so an absence of coroutines before then does
    // not mean failure.
    return QvMain::gInstance->HasHadFirstFrame() && !isWaiting;
}

}  // namespace Morvane
