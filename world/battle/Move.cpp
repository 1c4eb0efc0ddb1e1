#include "world/battle/Move.h"

#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(Move, "Morvane.Move");

void Move::Describe(Class<Move>& type) {
    type.Base<Behaviour>()
        .Field("pointEnd", &Move::pointEnd, Stored | Scripted)
        .Field("time", &Move::time, Stored | Scripted)
        .Method("Init", &Move::Init);
}

void Move::Init(Vector3 PointEnd, float Time) {
    pointEnd = PointEnd;
    time = Time;
    distance = Vector3::Distance(GetTransform().Position(), pointEnd);
    isActive = true;
}

void Move::Update() {
    if (!isActive) return;
    Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    // A move of no time, or of no number, lands at once.
    const float step = time > 0 ? distance / time * Time::DeltaTime() : std::numeric_limits<float>::infinity();
    // The end point's own depth counts in the distance left.
    const Vector3 point = Vector3::MoveTowards({position.x, position.y, 0}, pointEnd, step);
    transform.SetPosition({point.x, point.y, point.y});
}

}  // namespace Morvane
