/*
 * Computes one bullet's path in a single pass. The step's offsets shift both points first, the
 * flight time is taken from the shifted points, and only then is an off-screen end pushed
 * outwards. The track number decides the flags and, for the arced tracks, the control point; other
 * tracks stay straight.
 */
#include "world/preview/BulletPath.h"

#include "world/preview/PlayNum.h"

namespace Morvane {
namespace {

constexpr int OffScreen = 6;
constexpr int KeepsRotation = 100;  // Tracks from 100 on keep the bullet's rotation.
constexpr float ForwardPull = 2.0f / 3;
constexpr float PastTheEdge = 1.5f;
constexpr float OffScreenDepth = 2.5f;
constexpr float ArcStep = 0.1f;

}  // namespace

BulletPath PlanBullet(const EffectAction& step, Vector3 startPoint, Vector3 endPoint, int index,
                      const RandomRange& random) {
    BulletPath path;
    path.start = {startPoint.x + step.effOffsetStart.x, startPoint.y + step.effOffsetStart.y, 0};
    // The end's x offset is subtracted while its y offset is added: an end at x 5 with offset 1
    // becomes 4.
    const Vector3 plainEnd{endPoint.x - step.effOffsetEnd.x, endPoint.y + step.effOffsetEnd.y, endPoint.z};
    path.flightTime = BulletFlightTime(Vector3::Distance(path.start, plainEnd), step.moveSpeed);
    path.end = plainEnd;
    if (step.effTarget == OffScreen) {
        // The flight time is already set, so the longer way is flown faster: from x 0 to 4, the
        // end moves to 4 + 1.5 * 4 = 10.
        path.end = {plainEnd.x + PastTheEdge * (plainEnd.x - path.start.x),
                    plainEnd.y + PastTheEdge * (plainEnd.y - path.start.y), OffScreenDepth * endPoint.z};
    }
    path.turnsAlongPath = step.bulletTrack < KeepsRotation;
    path.grows = step.bulletTrack == 3 || step.bulletTrack == 103;

    const Vector3 span = path.end - path.start;
    switch (step.bulletTrack) {
        case 1:
        case 101:
            path.isJump = true;
            // A level span of 6 puts the control point 4 along and 6 above the start.
            path.control = {path.start.x + ForwardPull * span.x,
                            path.start.y + span.y / 2 + Vector3::Distance(path.start, path.end), 0};
            break;
        case 2:
        case 102: {
            // Neighbouring bullets arc on opposite sides.
            const int side = index % 2 == 0 ? random(-15, -1) : random(0, 14);
            path.isJump = true;
            // Even indices bend by -1.5 to -0.1 units, odd ones by 0 to 1.4, measured from half
            // the rise.
            path.control = {path.start.x + ForwardPull * span.x,
                            path.start.y + span.y / 2 + static_cast<float>(side) * ArcStep, 0};
            break;
        }
        case 4:
        case 104:
            path.isJump = true;
            path.control = {path.start.x + span.x / 2, path.start.y, 0};
            break;
        default: break;
    }
    return path;
}

}  // namespace Morvane
