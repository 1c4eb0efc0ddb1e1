// Fades everything at and below its object, and decides whether that takes input.
#pragma once

#include "platform/ui/UIBehaviour.h"

namespace Orvid::UI {

class CanvasGroup final : public UIBehaviour {
public:
    static void Describe(Class<CanvasGroup>& type);

    // What the groups at and above the object leave.
    static float AlphaFrom(const SceneObject* object);
    static bool AllowsInteraction(const SceneObject& object) { return Allows(&object, &CanvasGroup::interactable); }
    static bool AllowsRaycasts(const SceneObject& object) { return Allows(&object, &CanvasGroup::blocksRaycasts); }
    // What the object's own group makes of the alpha that comes from above.
    static float AlphaAt(const SceneObject& object, float fromAbove);

    float alpha = 1;

private:
    static bool Allows(const SceneObject* object, bool CanvasGroup::*flag);

    void OnEnable() override { Announce(); }
    void OnDisable() override { Announce(); }
    template <bool CanvasGroup::*Flag>
    void SetFlag(bool value);
    void Announce();

    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace Orvid::UI
