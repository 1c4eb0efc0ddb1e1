// Owns the object that carries the single-pointer tracker, and answers the scripts' questions about what lies under a
// pointer. Without a manager or an event system, the static functions do nothing and find nothing.
#pragma once

#include "app/shell/QvBaseManager.h"
#include "platform/ui/events/EventData.h"
#include "ui/touch/QvSimpleTouch.h"

namespace Morvane {

class QvTouchManager final : public QvBaseManager {
public:
    static void Describe(Class<QvTouchManager>& type);

    QvTouchManager() { gInstance = this; }

    void Initialize() override;
    void OnUpdate(float /*deltaTime*/) override {}
    void OnDispose() override;
    void OnEnableSimpleTouch(bool bEnable);

    static void EnableSimpleTouch(bool bEnable);
    static QvSimpleTouch* GetSimpleTouch() { return gInstance ? gInstance->mSimpleTouch.Get() : nullptr; }
    // The foremost first.
    static std::vector<UI::RaycastResult> EventSystemRaycastAll(Vector2 pos);
    static SceneObject* EventSystemRaycastGameObject(Vector2 pos);
    // The first touch, or else the mouse.
    static bool IsPointerOverGameObject();

    Handle<QvSimpleTouch> mSimpleTouch;

private:
    static inline Ref<QvTouchManager> gInstance;

    Handle<SceneObject> mTouchGo;
};

}  // namespace Morvane
