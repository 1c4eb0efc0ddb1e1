/*
 * Moves a camera sideways from finger input and keeps it within a range centred on x = 0. Start
 * derives the sizes and decides whether the map is wide enough to move at all. Update then reads
 * the finger, applies the spring, applies the drag and writes the position once, so both steps
 * work on the same local x.
 */
#include "world/standalone/MapSetting.h"

#include "platform/base/Math.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"
#include "world/standalone/FingerDrag.h"

using namespace Orvid;

namespace {

constexpr float PixelsPerUnitTimesTwo = 200;
constexpr float EdgeAllowance = 2;
constexpr float Slowing = 5;  // World units a frame, each second.

}  // namespace

ORVID_CLASS(MapSetting, "MapSetting");

void MapSetting::Describe(Class<MapSetting>& type) {
    using Self = MapSetting;
    type.Base<Behaviour>()
        .Field("beginP", &Self::beginP, Stored)
        .Field("endP", &Self::endP, Stored)
        .Field("isUpdateTouch", &Self::isUpdateTouch, Stored)
        .Field("speed", &Self::speed, Stored)
        .Field("springback", &Self::springback, Stored)
        .Field("distance", &Self::distance, Stored)
        .Field("limit", &Self::limit, Stored)
        .Field("time", &Self::time, Stored)
        .Field("width", &Self::width, Stored)
        .Field("height", &Self::height, Stored)
        .Field("center", &Self::center, Stored)
        .Field("width_c", &Self::width_c, Stored)
        .Field("isMove", &Self::isMove, Stored)
        .Field("eyeCamera", &Self::eyeCamera, Stored);
}

void MapSetting::Start() {
    if (!eyeCamera) eyeCamera = Camera::Main();
    if (!eyeCamera) return;
    center = eyeCamera->Aspect() * eyeCamera->orthographicSize;
    width_c = width / PixelsPerUnitTimesTwo;
    isMove = center < width_c;
    if (!springback) distance = 0;
    limit = EdgeAllowance;
}

void MapSetting::Update() {
    if (!isMove || !eyeCamera) return;
    FingerDrag::Read(*eyeCamera, isUpdateTouch, beginP, endP, speed);
    Transform& camera = eyeCamera->GetTransform();
    // Start's test center < width_c is what keeps lo below hi; center 5 and width_c 9 give -2 to
    // 2.
    const float lo = center * 0.5f - width_c * 0.5f, hi = width_c * 0.5f - center * 0.5f;
    Vector3 position = camera.Position();
    if (springback) position.x = SpringBack(position.x, lo, hi);
    if (speed != Vector3()) {
        position.x = Dragged(position.x, lo, hi);
        speed.x = FingerDrag::Coast(speed.x, Slowing * Time::DeltaTime());
        beginP = endP;
        // Clearing the whole vector lets the test above skip the drag once the x motion has died
        // out.
        if (speed.x == 0) speed = {};
    }
    camera.SetPosition(position);
}

float MapSetting::SpringBack(float x, float lo, float hi) {
    // The pull grows with the frames spent outside: at distance 5 and 0.02 s a frame it is 0.1,
    // then 0.2, then 0.3. The min and max below stop it exactly at the edge.
    const float pull = Time::DeltaTime() * distance * static_cast<float>(time);
    if (x < lo) {
        time = time < INT_MAX ? time + 1 : time;
        return std::min(x + pull, lo);
    }
    if (x > hi) {
        time = time < INT_MAX ? time + 1 : time;
        return std::max(x - pull, hi);
    }
    // Back inside, so the next excursion starts with the weakest pull again.
    time = 1;
    return x;
}

// Where the drag takes the camera: only inward once it is beyond an edge.
float MapSetting::Dragged(float x, float lo, float hi) const {
    // The camera moves against the finger. With lo = -2, x = -1.5 and speed.x = 1 the target is
    // -2.5: without springback it is clamped to -2, otherwise it stays within limit and is pulled
    // toward -2.
    float target = x - speed.x;
    const bool movesLeft = target<x, movesRight = target> x;
    if (!((movesLeft && x > lo) || (movesRight && x < hi))) target = x;
    if (!springback) return Clamp(target, lo, hi);
    target = Clamp(target, lo - limit, hi + limit);
    const float pull = distance * Time::DeltaTime();
    if (target < lo) return std::min(target + pull, lo);
    if (target > hi) return std::max(target - pull, hi);
    return target;
}
