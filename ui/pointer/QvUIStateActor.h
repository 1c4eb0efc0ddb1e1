// Shows one of a list of sprites on an image or a sprite renderer.
#pragma once

#include "core/Platform.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Behaviour.h"

namespace Morvane {

class QvUIStateActor final : public Behaviour {
public:
    static void Describe(Class<QvUIStateActor>& type);

    void Start() override { SetState(m_state); }
    // An index out of range is stored, but changes no sprite.
    void SetState(int index);
    // Leaves any other kind of component alone.
    void SetComponent(Component* com, Sprite* sp);

    std::vector<Ref<Sprite>> m_stateList;
    int m_state = 0;
    Handle<Component> m_target;
};

}  // namespace Morvane
