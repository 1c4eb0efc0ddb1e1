/*
 * Each frame reads the first touch, or the mouse when there is none, and turns it into a press, a
 * move or a release. A press plays an effect from the pool, starts the trail and calls the
 * script's delegate. An effect stays in effectList while it is out, until a coroutine gives it
 * back after effectWaitTime. The trail is one object that is shown, moved and hidden, and its
 * trail renderers are kept in a list for clearing.
 */
#include "ui/pointer/QvUITouchEffect.h"

#include "platform/device/Input.h"
#include "platform/render/ParticleSystem.h"
#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvUITouchEffect, "Morvane.QvUITouchEffect");

void QvUITouchEffect::Describe(Class<QvUITouchEffect>& type) {
    using Self = QvUITouchEffect;
    // The properties go through their setters, because a change must also reach the effects that
    // are out, the trail list or the trail object. CancelDragEffect takes a position from scripts
    // and ignores it.
    type.Base<Behaviour>()
        .StaticField("Instance", &gInstance, Scripted | ReadOnly)
        .Field("uiCamera", &Self::uiCamera, Stored | Scripted)
        .Field("effectWaitTime", &Self::effectWaitTime, Stored | Scripted)
        .Field("isDragActive", &Self::isDragActive)
        .Field("TouchDelegate", &Self::TouchDelegate)
        .Field("effectPool", &Self::effectPool, Stored | Scripted)
        .Property(
            "enableTouchEffect", [](Self& self) { return self.enableTouchEffect; }, &Self::SetEnableTouchEffect,
            Stored | Scripted)
        .Property(
            "dragObject", [](Self& self) { return self.dragObject; }, &Self::SetDragObject, Stored | Scripted)
        .Property(
            "enableDrag", [](Self& self) { return self.enableDrag; }, &Self::SetEnableDrag, Stored | Scripted)
        .StaticMethod("DoPlayTouchEffect", &DoPlayTouchEffect)
        .Method("PlayTouchEffect", &Self::PlayTouchEffect)
        .Method("StartDragEffect", &Self::StartDragEffect)
        .Method("MoveDragEffect", &Self::MoveDragEffect)
        .Method("CancelDragEffect", [](Self& self, Vector3 /*pos*/) { self.CancelDragEffect(); })
        .Method("ShowTouchEffect", &Self::ShowTouchEffect)
        .Method("UpdateDragTrailList", &Self::UpdateDragTrailList)
        .Method("ClearDragTail", &Self::ClearDragTail);
}

void QvUITouchEffect::DoPlayTouchEffect() {
    if (gInstance && Input::TouchCount() == 1) gInstance->PlayTouchEffect(Vector3(Input::GetTouch(0).position));
}

void QvUITouchEffect::PlayTouchEffect(Vector3 toPosition) {
    if (!CanPlay()) return;
    const Handle<SceneObject> effect = effectPool->GetObjectFromPool(false);
    if (!effect) return;
    // Placed before it is activated, so that it does not appear where it was last used.
    Place(*effect, toPosition);
    effect->SetActive(true);
    effectList.push_back(effect);
    StartCoroutine(ReturnLater(effect));
}

// Takes the handle by value, since the coroutine outlives the call that started it. Pool and
// effect may both go during the wait, so each is tested again afterwards; an effect that is gone
// still leaves the list.
Task QvUITouchEffect::ReturnLater(Handle<SceneObject> effect) {
    co_await Wait::Seconds(effectWaitTime);
    if (!effectPool) co_return;
    std::erase(effectList, effect);
    if (effect) effectPool->ReturnObjectToPool(effect->GetTransform());
}

void QvUITouchEffect::ShowTouchEffect(bool b) {
    // Loops over a copy, because code that runs on activation could play another effect, and a
    // change to effectList would break the loop.
    for (const Handle<SceneObject>& effect : std::vector(effectList)) {
        if (!effect) continue;
        for (ParticleSystem* particles : effect->GetComponents<ParticleSystem>(Among::Children, true))
            particles->Stop();
        effect->SetActive(b);
    }
}

void QvUITouchEffect::StartDragEffect(Vector3 toPosition) {
    if (!CanDrag()) return;
    dragObject->SetActive(true);
    isDragActive = true;
    MoveDragEffect(toPosition);
    // No streak from where it was before.
    ClearDragTail();
}

// Does not look at isDragActive, so a call without a start moves the object but does not show it.
void QvUITouchEffect::MoveDragEffect(Vector3 toPosition) {
    if (CanDrag()) Place(*dragObject, toPosition);
}

// Asks for less than CanDrag, so the trail can still be hidden once touch effects are off or the
// camera or pool is gone.
void QvUITouchEffect::CancelDragEffect() {
    if (!enableDrag || !dragObject) return;
    isDragActive = false;
    dragObject->SetActive(false);
}

// The list is a snapshot: trail renderers added under the object later are not cleared until this
// runs again.
void QvUITouchEffect::UpdateDragTrailList() {
    if (!dragObject) return;
    const std::vector<TrailRenderer*> trails = dragObject->GetComponents<TrailRenderer>(Among::Children, true);
    dragTrailList.assign(trails.begin(), trails.end());
}

void QvUITouchEffect::ClearDragTail() {
    for (const Handle<TrailRenderer>& trail : dragTrailList) {
        if (trail) trail->Clear();
    }
}

void QvUITouchEffect::SetEnableTouchEffect(bool value) {
    enableTouchEffect = value;
    ShowTouchEffect(value);
}

void QvUITouchEffect::SetDragObject(SceneObject* value) {
    dragObject = value;
    UpdateDragTrailList();
}

// Turning it on shows nothing yet; the next StartDragEffect does that.
void QvUITouchEffect::SetEnableDrag(bool value) {
    enableDrag = value;
    if (!value && dragObject) dragObject->SetActive(false);
}

void QvUITouchEffect::Update() {
    Input::TouchCount() > 0 ? FollowTouch() : FollowMouse();
}

void QvUITouchEffect::FollowTouch() {
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) return Begin(Vector3(touch.position));
    if (touch.phase == TouchPhase::Moved) return MoveDragEffect(Vector3(touch.position));
    // A finger that rests loses its trail too.
    if (touch.IsOver() || isDragActive) CancelDragEffect();
}

void QvUITouchEffect::FollowMouse() {
    const Vector3 position(Input::MousePosition());
    // On the frame of the press the button also counts as held, so Begin is followed by a move to
    // the same point, which changes nothing.
    if (Input::GetMouseButtonDown(MouseButton::Left)) Begin(position);
    if (Input::GetMouseButton(MouseButton::Left)) return MoveDragEffect(position);
    // isDragActive also ends a trail that a touch left behind, when no release of the mouse button
    // will come.
    if (Input::GetMouseButtonUp(MouseButton::Left) || isDragActive) CancelDragEffect();
}

// The two effects check their own conditions, and the delegate comes last, when they are already
// in place.
void QvUITouchEffect::Begin(Vector3 position) {
    PlayTouchEffect(position);
    StartDragEffect(position);
    TouchDelegate();
}

// Uses uiCamera without a test, so callers must have passed CanPlay or CanDrag.
void QvUITouchEffect::Place(SceneObject& object, Vector3 screenPoint) const {
    object.GetTransform().SetPosition(uiCamera->ScreenToWorldPoint(screenPoint));
}

// The release may happen while another window has the focus and never be seen here.
void QvUITouchEffect::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) CancelDragEffect();
}

void QvUITouchEffect::OnDestroy() {
    effectList.clear();
    if (effectPool) effectPool->ClearPool();
    // If A wakes and then B, B is the instance, and destroying A must not clear it.
    if (gInstance == this) gInstance = nullptr;
}

}  // namespace Morvane
