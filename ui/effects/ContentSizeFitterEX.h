// A content size fitter that also keeps a second rectangle at its own size plus a margin.
#pragma once

#include "core/Platform.h"
#include "platform/ui/layout/ContentSizeFitter.h"

namespace Morvane {

class ContentSizeFitterEX final : public UI::ContentSizeFitter {
public:
    static void Describe(Class<ContentSizeFitterEX>& type);

    void SetNewDelta(Vector2 delta);
    void OnRectTransformDimensionsChange() override;

    Handle<UI::Rect> mPTrans;
    Vector2 mDelta;
    // Taken off the own position at every resize of mPTrans. It adds up, and templates are tuned to that.
    Vector3 mOffset;
};

}  // namespace Morvane
