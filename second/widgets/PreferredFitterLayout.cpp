/*
 * Looks up the rich text on its own object once, on waking, and from then on compares the wanted
 * width with the rectangle's after each frame's updates, so a changed text needs no call.
 */
#include "second/widgets/PreferredFitterLayout.h"

#include "platform/types/Class.h"

using namespace Orvid;

ORVID_CLASS(PreferredFitterLayout, "PreferredFitterLayout");

void PreferredFitterLayout::Describe(Class<PreferredFitterLayout>& type) {
    constexpr Use Both = Stored | Scripted;
    type.Base<Behaviour>()
        .Field("bVertical", &PreferredFitterLayout::bVertical, Both)
        .Field("eRttf", &PreferredFitterLayout::eRttf, Both)
        .Field("delta", &PreferredFitterLayout::delta, Both)
        .Field("rt", &PreferredFitterLayout::rt);
}

void PreferredFitterLayout::Awake() {
    rt = GetComponent<Zelkin::Utility::RichText>();
}

void PreferredFitterLayout::LateUpdate() {
    if (!eRttf || bVertical || !rt) return;
    const float width = rt->PreferredWidth() + delta.x;
    // A text 120 wide with a delta.x of 10 gives 130; an unchanged width isn't written again.
    if (eRttf->Size().x != width) eRttf->SetSizeWithCurrentAnchors(0, width);
}
