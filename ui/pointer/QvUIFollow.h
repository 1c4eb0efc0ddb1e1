// Pins its object to another's world position, before and after the other updates.
#pragma once

#include "core/Platform.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace Morvane {

class QvUIFollow final : public Behaviour {
public:
    static void Describe(Class<QvUIFollow>& type);

    void SetFollow(Transform* target, Vector3 offset);

    Handle<Transform> m_target;
    Vector3 m_offset;

private:
    void Update() override { Follow(); }
    void LateUpdate() override { Follow(); }
    void Follow();
};

}  // namespace Morvane
