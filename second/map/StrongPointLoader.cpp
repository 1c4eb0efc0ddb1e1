/*
 * Three scene components that register their fields and methods with the type system. The loader
 * does its work on two paths: each update matches mount points to child objects and copies the
 * children's local placement into them, while an explicit call asks the scene's fog manager to
 * clear the fog. The position helper reads and writes straight through its transform and keeps no
 * state. The rotator gathers frame time in a field and, once enough has passed, moves and turns
 * its object by one step.
 */
#include "second/map/StrongPointLoader.h"

#include "platform/base/Error.h"
#include "platform/base/Math.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"
#include "second/map/FogOfWarManager.h"

namespace Zelkin {

namespace {

// Seconds that a strong point takes to clear the fog around it.
constexpr float RevealTime = 0.5f;

// Angles read from 0 up to 360.
float WrapDegrees(float degrees) {
    return Repeat(degrees, 360);
}

}  // namespace

ORVID_CLASS(StrongPointLoader, "Zelkin.StrongPointLoader");
ORVID_CLASS(PosHelper, "Zelkin.PosHelper");
ORVID_CLASS(RotateRound, "Zelkin.RotateRound");

void StrongPointLoader::Describe(Class<StrongPointLoader>& type) {
    using Self = StrongPointLoader;
    type.Base<Behaviour>()
        .Field("prefab", &Self::prefab, Stored | Scripted)
        .Field("mountPoints", &Self::mountPoints, Stored | Scripted)
        .Field("outsideRadius", &Self::outsideRadius, Stored | Scripted)
        .Field("insideRadius", &Self::insideRadius, Stored | Scripted)
        .Field("defaultRaduis", &Self::defaultRaduis, Stored | Scripted)
        .Field("layerOrder", &Self::layerOrder, Stored | Scripted)
        .Field("gizmos", &Self::gizmos, Stored | Scripted)
        .StaticMethod("Get", &Self::Get)
        .Method("Unfog", &Self::Unfog)
        .Method("Refresh", &Self::Refresh);
}

StrongPointLoader& StrongPointLoader::Get(SceneObject* go) {
    return Require(go).GetOrAddComponent<StrongPointLoader>();
}

void StrongPointLoader::Update() {
    if (!mountPoints) return;
    // The loop walks a copy of the list, so a change to the list during the pass cannot invalidate
    // the iteration.
    for (const Ref<MountPoint>& point : std::vector(mountPoints->items)) {
        if (!point) continue;
        // A point bound in this pass gets its position and scale in the next one. A point without
        // a matching child is looked up again on each update.
        if (!point->transform) {
            if (SceneObject* child = ChildNamed(GetTransform(), point->name)) point->transform = &child->GetTransform();
            continue;
        }
        point->position = point->transform->LocalPosition();
        point->scale = point->transform->LocalScale();
    }
}

void StrongPointLoader::Unfog() {
    const std::vector<Handle<Component>> managers = SceneObject::FindComponents(ClassOf<FogOfWarManager>());
    // With several managers in the scene the first one found is used.
    if (managers.empty()) throw Error("there is no fog manager to clear the fog around {}", Name());
    auto& manager = static_cast<FogOfWarManager&>(*managers.front());
    manager.RevealFog(manager.GetFogPos(GetTransform()), outsideRadius, RevealTime, 0, false);
}

void PosHelper::Describe(Class<PosHelper>& type) {
    using Self = PosHelper;
    type.Base<Behaviour>()
        .Method("GetLPosX", &Self::GetLPosX)
        .Method("GetLPosY", &Self::GetLPosY)
        .Method("GetLPosZ", &Self::GetLPosZ)
        .Method("SetLPos", Overload<float, float>(&Self::SetLPos))
        .Method("SetLPos", Overload<float, float, float>(&Self::SetLPos))
        .Method("SetLPosInvalid", &Self::SetLPosInvalid);
}

void RotateRound::Describe(Class<RotateRound>& type) {
    using Self = RotateRound;
    type.Base<Behaviour>()
        .Field("dir", &Self::dir, Stored | Scripted)
        .Field("speed", &Self::speed, Stored | Scripted)
        .Field("stepAngle", &Self::stepAngle, Stored | Scripted)
        .Field("timeC", &Self::timeC, Stored | Scripted)
        .Field("angleScale", &Self::angleScale, Stored | Scripted)
        .Field("angleYS", &Self::angleYS, Stored | Scripted)
        .Field("angleYE", &Self::angleYE, Stored | Scripted)
        .Field("cStepA", &Self::cStepA, Scripted);
}

void RotateRound::Update() {
    Transform& transform = GetTransform();
    const Vector3 e = transform.LocalEulerAngles();
    const float yaw = WrapDegrees(e.y);
    // Both bounds are strict. With the defaults a yaw of 300 gives a step of 1, while 100, and 240
    // itself, give 10.
    const float step = angleYS < yaw && yaw < angleYE ? stepAngle : stepAngle * angleScale;
    cStepA = step;
    timeC += Time::DeltaTime();
    // At most one step is taken per update, and time beyond the threshold is dropped by the reset.
    // At speed 100 the threshold is 10 ms, so a 16 ms frame gives one step.
    if (!(timeC * speed > 1)) return;
    timeC = 0;
    // Turning the local position swings the object round its parent's origin. The yaw then grows
    // by the same angle, while the other two angles keep the values read at the start.
    transform.SetLocalPosition(Quaternion::AngleAxis(step, dir) * transform.LocalPosition());
    transform.SetLocalEulerAngles({e.x, WrapDegrees(yaw + step), e.z});
}

}  // namespace Zelkin
