// Finds the stage's UI objects that the skill preview needs: the parent of speech bubbles and the UI camera. Each is
// looked up once, and again when the one found has gone.
#pragma once

#include "core/Singleton.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace Morvane {

class SkillUIManager final : public Singleton<SkillUIManager> {
public:
    static constexpr const char* BubbleRootPath = "RootUI/UICanvas/UIFight/UIBubbleStick";
    static constexpr const char* UICameraPath = "RootUI/UICamera";

    // Null when the stage has none.
    Transform* GetBubbleRoot();
    static Camera* GetSceneCamera() { return Camera::Main(); }
    Camera* GetUICamera();

    Handle<Transform> mBubbleRoot;
    Handle<Camera> mUICamera;
};

}  // namespace Morvane
