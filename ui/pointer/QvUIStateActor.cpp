/*
 * Keeps a state number and shows the sprite at that place in the list on the target. Start applies
 * the stored number, so a state set earlier is shown again then.
 */
#include "ui/pointer/QvUIStateActor.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/types/Class.h"
#include "platform/ui/Image.h"

namespace Morvane {

ORVID_CLASS(QvUIStateActor, "Morvane.QvUIStateActor");

void QvUIStateActor::Describe(Class<QvUIStateActor>& type) {
    using Self = QvUIStateActor;
    type.Base<Behaviour>()
        .Field("m_stateList", &Self::m_stateList, Stored | Scripted)
        .Field("m_state", &Self::m_state, Stored | Scripted)
        .Field("m_target", &Self::m_target, Stored | Scripted)
        .Method("Start", &Self::Start)
        .Method("SetState", &Self::SetState)
        .Method("SetComponent", &Self::SetComponent);
}

void QvUIStateActor::SetState(int index) {
    m_state = index;
    // std::ssize is signed, so the comparison with an int needs no conversion.
    if (index >= 0 && index < std::ssize(m_stateList)) SetComponent(m_target.Get(), m_stateList[index].Get());
}

// A null component fails both casts, so nothing happens. A null sprite is passed on as it is.
void QvUIStateActor::SetComponent(Component* com, Sprite* sp) {
    if (auto* image = dynamic_cast<UI::Image*>(com)) image->SetSprite(sp);
    if (auto* renderer = dynamic_cast<SpriteRenderer*>(com)) renderer->sprite = sp;
}

}  // namespace Morvane
