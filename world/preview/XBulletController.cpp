/*
 * Moves its object straight toward the target, scaling each step by the frame's time so that the
 * speed does not depend on the frame rate.
 */
#include "world/preview/XBulletController.h"

#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(XBulletController, "Morvane.XBulletController");

void XBulletController::Describe(Class<XBulletController>& type) {
    type.Base<Behaviour>()
        .Field("bulletTime", &XBulletController::bulletTime, Stored | Scripted)
        .Field("targetPos", &XBulletController::targetPos, Stored | Scripted)
        .Field("startPos", &XBulletController::startPos, Scripted);
}

void XBulletController::Update() {
    Transform& transform = GetTransform();
    // At speed 5, a frame of 0.02 seconds moves it 0.1 units; a nearer target is reached exactly,
    // not overshot.
    transform.SetPosition(Vector3::MoveTowards(transform.Position(), targetPos, bulletTime * Time::DeltaTime()));
}

}  // namespace Morvane
