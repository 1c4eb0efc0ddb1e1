#include "ui/effects/TextSizeHelper.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(TextSizeHelper, "Morvane.TextSizeHelper");

void TextSizeHelper::Describe(Class<TextSizeHelper>& type) {
    type.Base<Behaviour>()
        .Field("mPTrans", &TextSizeHelper::mPTrans, Stored)
        .Field("mDelta", &TextSizeHelper::mDelta, Stored)
        .Field("mOffset", &TextSizeHelper::mOffset, Stored);
}

void TextSizeHelper::LateUpdate() {
    if (!mPTrans) return;
    const float width = text->PreferredWidth();
    const float height = text->PreferredHeight();
    if (width == oldW && height == oldH) return;
    oldW = width;
    oldH = height;

    // The label's own rectangle is the most that it can be wide, and the least that it is high.
    const UI::Rect& own = text->GetRect();
    UI::Rect& background = *mPTrans;
    background.SetSizeDelta(Vector2(std::min(width, own.Size().x), std::max(height, own.Size().y)) + mDelta);
    background.SetLocalPosition(own.LocalPosition() + mOffset);
}

}  // namespace Morvane
