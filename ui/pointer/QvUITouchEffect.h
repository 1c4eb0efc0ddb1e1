// Shows a pooled effect at each new touch or mouse press, and a trail under the pointer while it is held.
// Positions are screen points. The last one to wake is the instance.
#pragma once

#include "core/QvSimplePool.h"
#include "platform/render/Camera.h"
#include "platform/render/TrailRenderer.h"
#include "platform/types/Callback.h"

namespace Morvane {

class QvUITouchEffect final : public Behaviour {
public:
    using OnTouchDelegate = Callback<void()>;

    static void Describe(Class<QvUITouchEffect>& type);

    // Plays the instance's effect at the touch, when there is exactly one.
    static void DoPlayTouchEffect();

    void PlayTouchEffect(Vector3 toPosition);
    // Stops the particles of the effects that are out, and shows or hides those.
    void ShowTouchEffect(bool b);
    void StartDragEffect(Vector3 toPosition);
    void MoveDragEffect(Vector3 toPosition);
    void CancelDragEffect();
    void UpdateDragTrailList();
    void ClearDragTail();

    void SetEnableTouchEffect(bool value);
    void SetDragObject(SceneObject* value);
    void SetEnableDrag(bool value);

    Handle<Camera> uiCamera;
    // Seconds until an effect goes back to the pool.
    float effectWaitTime = 0;
    bool isDragActive = false;
    // Called for each new touch or press, whether effects are on or not.
    OnTouchDelegate TouchDelegate;
    Handle<QvSimplePool> effectPool;

private:
    void Awake() override { gInstance = this; }
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

    void FollowTouch();
    void FollowMouse();
    void Begin(Vector3 position);
    bool CanPlay() const { return uiCamera && effectPool && enableTouchEffect; }
    bool CanDrag() const { return CanPlay() && enableDrag && dragObject; }
    void Place(SceneObject& object, Vector3 screenPoint) const;
    Task ReturnLater(Handle<SceneObject> effect);

    static inline Handle<QvUITouchEffect> gInstance;

    bool enableTouchEffect = true;
    std::vector<Handle<SceneObject>> effectList;
    Handle<SceneObject> dragObject;
    bool enableDrag = false;
    std::vector<Handle<TrailRenderer>> dragTrailList;
};

}  // namespace Morvane
