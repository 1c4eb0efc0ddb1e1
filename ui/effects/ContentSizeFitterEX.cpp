/*
 * Hooks into the base fitter's resize notification to pass its own size, plus a margin, to a
 * second rectangle. SetNewDelta runs the same path, so a new margin applies at once.
 */
#include "ui/effects/ContentSizeFitterEX.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(ContentSizeFitterEX, "Morvane.ContentSizeFitterEX");

void ContentSizeFitterEX::Describe(Class<ContentSizeFitterEX>& type) {
    type.Base<UI::ContentSizeFitter>()
        .Field("mPTrans", &ContentSizeFitterEX::mPTrans, Stored)
        .Field("mDelta", &ContentSizeFitterEX::mDelta, Stored)
        .Field("mOffset", &ContentSizeFitterEX::mOffset, Stored);
}

void ContentSizeFitterEX::SetNewDelta(Vector2 delta) {
    mDelta = delta;
    OnRectTransformDimensionsChange();
}

void ContentSizeFitterEX::OnRectTransformDimensionsChange() {
    ContentSizeFitter::OnRectTransformDimensionsChange();
    UI::Rect& own = GetRect();
    const Vector2 target = own.SizeDelta() + mDelta;
    // With an own size of (100, 40) and a margin of (20, 10) the target is (120, 50). A repeated
    // notification with that size stops here, so the offset is not subtracted again.
    if (!mPTrans || mPTrans->SizeDelta().IsExactly(target)) return;
    mPTrans->SetSizeDelta(target);
    if (mOffset != Vector3()) own.SetLocalPosition(own.LocalPosition() - mOffset);
}

}  // namespace Morvane
