// Follows one pointer, the first touch or else the left mouse button, and raises events with its screen position.
// It works only while there is an event system.
#pragma once

#include "core/Platform.h"
#include "platform/base/Vector.h"
#include "platform/scene/Behaviour.h"
#include "platform/types/Callback.h"

namespace Morvane {

class QvSimpleTouch final : public Behaviour {
public:
    static void Describe(Class<QvSimpleTouch>& type);

    // Disabling cancels with the start position, and losing the focus with the zero vector.
    Event<Vector3> on_TouchStart, on_TouchMove, on_TouchEnd, on_TouchCancel;

private:
    void Update() override;
    void OnDisable() override { Stop(on_TouchCancel, std::exchange(startPosition, {})); }
    void OnApplicationFocus(bool hasFocus) override;

    void FollowTouch();
    void FollowMouse();
    void Begin(Vector3 position);
    void Move(Vector3 position);
    void Stop(const Event<Vector3>& event, Vector3 position);

    bool isTouchStart = false;
    Vector3 startPosition, lastPosition;
};

}  // namespace Morvane
