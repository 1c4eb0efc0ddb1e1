/*
 * Keeps one scene object that carries the touch tracker, and lets scripts switch that tracker or
 * ask the event system what lies under a point. Initialize must run before the tracker can be
 * reached; until then, and after OnDispose, switching it does nothing. The static functions find
 * the manager through gInstance, while the raycasts need only a current event system.
 */
#include "ui/touch/QvTouchManager.h"

#include "platform/device/OnScreenKeyboard.h"
#include "platform/types/Class.h"
#include "platform/ui/events/EventSystem.h"

namespace Morvane {
namespace {

constexpr const char* TouchObjectName = "[Touch]";

}  // namespace

ORVID_CLASS(QvTouchManager, "Morvane.QvTouchManager");

void QvTouchManager::Describe(Class<QvTouchManager>& type) {
    type.Base<QvBaseManager>()
        .Constructor<>()
        .StaticField("Instance", &gInstance, Scripted | ReadOnly)
        .Field("mSimpleTouch", &QvTouchManager::mSimpleTouch)
        .Method("Initialize", &QvTouchManager::Initialize)
        .Method("OnUpdate", &QvTouchManager::OnUpdate)
        .Method("OnDispose", &QvTouchManager::OnDispose)
        .Method("OnEnableSimpleTouch", &QvTouchManager::OnEnableSimpleTouch)
        .StaticMethod("EnableSimpleTouch", &EnableSimpleTouch)
        .StaticMethod("GetSimpleTouch", &GetSimpleTouch)
        .StaticMethod("EventSystemRaycastAll", &EventSystemRaycastAll)
        .StaticMethod("EventSystemRaycastGameObject", &EventSystemRaycastGameObject)
        .StaticMethod("IsPointerOverGameObject", &IsPointerOverGameObject)
        .StaticMethod("GetTouchScreenKeyboradArea", &OnScreenKeyboard::Area);
}

// An object that already bears the name is adopted, so a repeated call ends with the same object
// and tracker instead of a second pair.
void QvTouchManager::Initialize() {
    mTouchGo = SceneObject::Find(TouchObjectName);
    if (!mTouchGo) mTouchGo = SceneObject::Create(TouchObjectName);
    mTouchGo->DontDestroyOnLoad();
    if (!mSimpleTouch) mSimpleTouch = mTouchGo->GetOrAddComponent<QvSimpleTouch>();
}

void QvTouchManager::OnDispose() {
    mSimpleTouch = nullptr;
    // The member is emptied before the destruction begins, so code that runs during it no longer
    // finds the object here.
    Object::DestroyImmediate(std::exchange(mTouchGo, nullptr).Get());
    gInstance = nullptr;
}

void QvTouchManager::OnEnableSimpleTouch(bool bEnable) {
    if (mSimpleTouch) mSimpleTouch->SetEnabled(bEnable);
}

void QvTouchManager::EnableSimpleTouch(bool bEnable) {
    // The local copy makes the test and the call use the same manager, even if gInstance is
    // cleared in between.
    if (const Ref<QvTouchManager> manager = gInstance) manager->OnEnableSimpleTouch(bEnable);
}

std::vector<UI::RaycastResult> QvTouchManager::EventSystemRaycastAll(Vector2 pos) {
    const UI::EventSystem* system = UI::EventSystem::Current();
    if (!system) return {};
    const Ref<UI::PointerEventData> pointer = New<UI::PointerEventData>();
    pointer->position = pos;
    return system->RaycastAll(*pointer);
}

SceneObject* QvTouchManager::EventSystemRaycastGameObject(Vector2 pos) {
    const std::vector<UI::RaycastResult> hits = EventSystemRaycastAll(pos);
    // Relies on the order of the hits: with a label in front of a panel, the label is the answer.
    return hits.empty() ? nullptr : hits.front().sceneObject.Get();
}

bool QvTouchManager::IsPointerOverGameObject() {
    const UI::EventSystem* system = UI::EventSystem::Current();
    return system && system->IsPointerOverObject();
}

}  // namespace Morvane
