/*
 * Each getter searches by path only while its handle is empty, then returns what the handle holds.
 */
#include "world/preview/SkillUIManager.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Morvane {

Transform* SkillUIManager::GetBubbleRoot() {
    if (!mBubbleRoot) {
        if (SceneObject* root = SceneObject::Find(BubbleRootPath)) mBubbleRoot = &root->GetTransform();
    }
    return mBubbleRoot.Get();
}

Camera* SkillUIManager::GetUICamera() {
    if (!mUICamera) {
        // An object without a Camera leaves the handle empty, so the next call searches again.
        if (SceneObject* camera = SceneObject::Find(UICameraPath)) mUICamera = camera->GetComponent<Camera>();
    }
    return mUICamera.Get();
}

}  // namespace Morvane
