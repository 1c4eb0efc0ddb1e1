/*
 * Copies the target's position plus an offset to its own transform on each update; a script sets
 * both through SetFollow or the fields.
 */
#include "ui/pointer/QvUIFollow.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvUIFollow, "Morvane.QvUIFollow");

void QvUIFollow::Describe(Class<QvUIFollow>& type) {
    type.Base<Behaviour>()
        .Field("m_target", &QvUIFollow::m_target, Stored | Scripted)
        .Field("m_offset", &QvUIFollow::m_offset, Stored | Scripted)
        .Method("SetFollow", &QvUIFollow::SetFollow);
}

void QvUIFollow::SetFollow(Transform* target, Vector3 offset) {
    m_target = target;
    m_offset = offset;
}

void QvUIFollow::Follow() {
    // The offset is along the world's axes and does not turn with the target. Without a target the
    // object stays where it is.
    if (m_target) GetTransform().SetPosition(m_target->Position() + m_offset);
}

}  // namespace Morvane
