/*
 * Works out how groups along the hierarchy combine. Alpha is multiplied from the top down, while
 * the flags are looked up from the object upwards. Alpha is a plain field, but changing a flag on
 * a running group notifies the running UI behaviours among its children.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/base/Console.h"
#include "platform/types/Class.h"

namespace Orvid::UI {

ORVID_CLASS(CanvasGroup, "Orvid.UI.CanvasGroup");

template <bool CanvasGroup::*Flag>
void CanvasGroup::SetFlag(bool value) {
    if (Change(this->*Flag, value) && IsActiveAndEnabled()) Announce();
}

void CanvasGroup::Describe(Class<CanvasGroup>& type) {
    using Self = CanvasGroup;
    type.Base<UIBehaviour>()
        .Field("alpha", &Self::alpha, Stored | Scripted)
        .Property(
            "interactable", [](Self& self) { return self.interactable; }, &Self::SetFlag<&Self::interactable>,
            Stored | Scripted)
        .Property(
            "blocksRaycasts", [](Self& self) { return self.blocksRaycasts; }, &Self::SetFlag<&Self::blocksRaycasts>,
            Stored | Scripted)
        .Property(
            "ignoreParentGroups", [](Self& self) { return self.ignoreParentGroups; },
            &Self::SetFlag<&Self::ignoreParentGroups>, Stored | Scripted);
}

float CanvasGroup::AlphaFrom(const SceneObject* object) {
    return object ? AlphaAt(*object, AlphaFrom(object->Parent())) : 1;
}

float CanvasGroup::AlphaAt(const SceneObject& object, float fromAbove) {
    const CanvasGroup* group = RunningComponent<CanvasGroup>(object);
    // Alphas of 0.5 above and 0.5 here give 0.25, or 0.5 if this group ignores its parents. An
    // object without a running group passes the value on.
    return group ? Clamp01(group->alpha) * (group->ignoreParentGroups ? 1 : fromAbove) : fromAbove;
}

bool CanvasGroup::Allows(const SceneObject* object, bool CanvasGroup::*flag) {
    for (; object; object = object->Parent()) {
        const CanvasGroup* group = RunningComponent<CanvasGroup>(*object);
        // A group that refuses ends the search, and so does one that ignores its parents. One that
        // merely permits leaves the answer to the groups above.
        if (group && (!(group->*flag) || group->ignoreParentGroups)) return group->*flag;
    }
    return true;
}

void CanvasGroup::Announce() {
    for (UIBehaviour* behaviour : GetComponents<UIBehaviour>(Among::Children)) {
        // Asked just before each call, since an earlier behaviour's reaction may have disabled
        // this one.
        if (behaviour->IsActiveAndEnabled()) Guarded([&] { behaviour->OnCanvasGroupChanged(); });
    }
}

}  // namespace Orvid::UI
