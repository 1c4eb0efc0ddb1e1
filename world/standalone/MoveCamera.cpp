/*
 * Drags its own object sideways from finger input and lets it coast, within bounds taken from a
 * background sprite. Start resolves the camera and background and measures both widths; Update
 * turns the speed into a step, tests it against those widths and then slows it. The camera in
 * eyeCamera is used for reading the finger, while the object that moves is the one holding this
 * component.
 */
#include "world/standalone/MoveCamera.h"

#include "platform/device/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"
#include "world/standalone/FingerDrag.h"

using namespace Orvid;

namespace {

constexpr const char* BackgroundName = "bg";

}  // namespace

ORVID_CLASS(MoveCamera, "MoveCamera");

void MoveCamera::Describe(Class<MoveCamera>& type) {
    using Self = MoveCamera;
    type.Base<Behaviour>()
        .Field("deceleration", &Self::deceleration, Stored)
        .Field("minVec3", &Self::minVec3, Stored)
        .Field("maxVec3", &Self::maxVec3, Stored)
        .Field("beginP", &Self::beginP, Stored)
        .Field("endP", &Self::endP, Stored)
        .Field("speed", &Self::speed, Stored)
        .Field("eyeCamera", &Self::eyeCamera, Stored)
        .Field("isUpdateTouch", &Self::isUpdateTouch, Stored)
        .Field("obj", &Self::obj, Stored)
        .Field("render", &Self::render, Stored)
        .Field("width", &Self::width, Stored)
        .Field("center", &Self::center, Stored);
}

// The background given in the scene is measured as the one found by name.
void MoveCamera::Start() {
    if (!eyeCamera) eyeCamera = Camera::Main();
    if (!obj) obj = SceneObject::Find(BackgroundName);
    if (obj) render = obj->GetComponent<SpriteRenderer>();
    if (render && render->sprite) center = render->sprite->LocalRect().width;
    const Camera* main = Camera::Main();
    // The view width comes from the main camera even when eyeCamera is another one; a zero screen
    // height leaves width as it was.
    if (main && Screen::Height() > 0)
        width = main->orthographicSize * static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

void MoveCamera::Update() {
    if (!eyeCamera) return;
    FingerDrag::Read(*eyeCamera, isUpdateTouch, beginP, endP, speed);
    if (speed == Vector3()) return;
    Transform& self = GetTransform();
    Vector3 position = self.Position();
    const float target = position.x - speed.x;
    // Each direction tests only the edge it heads for, so an object already outside can still
    // return. With center 20 and width 5 the bounds are -5 and 5: a step from 4.8 to 5.3 is
    // dropped whole, leaving 4.8.
    const bool intoLeft = target < position.x && target > width - center * 0.5f;
    const bool intoRight = target > position.x && target < center * 0.5f - width;
    if (intoLeft || intoRight) {
        position.x = target;
        self.SetPosition(position);
    }
    // Slowing also runs after a refused step, so a push against an edge dies out.
    speed.x = FingerDrag::Coast(speed.x, deceleration.x * Time::DeltaTime());
    beginP = endP;
    if (speed.x == 0 && speed.y == 0) speed = {};
}
