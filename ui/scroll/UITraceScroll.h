// A scroller for long strips with a parallax background. It moves no rectangle: it keeps a position on one axis, within
// the length of the content layer, and its two layers follow that.
#pragma once

#include "core/Platform.h"
#include "platform/ui/controls/ScrollerBase.h"

namespace Morvane {

class UITraceView;

class UITraceScroll : public UI::ScrollerBase {
public:
    static void Describe(Class<UITraceScroll>& type);

    int MainAxis() const { return IsHorizontal ? UI::HorizontalAxis : UI::VerticalAxis; }
    float ViewLength() { return ViewRect().Size()[MainAxis()]; }
    Vector2 CurrentPosition() const { return m_currentPos; }
    int GetConstrainCount() const { return 1; }
    // Clamps it to the limits as of the last refresh, and puts it on the main axis.
    void EnsureInRectangle(Vector2& position);

    // Due after a change of a layer's count or sizes. Mode 0 keeps the position; any other goes to entry `custom`.
    void DoRefreshToTarget(int mode, int custom);
    void RefreshToTarget() { DoRefreshToTarget(refreshMode, refreshCustom); }

    void OnBeginDrag(UI::PointerEventData& eventData) override;
    void OnDrag(UI::PointerEventData& eventData) override;
    void LateUpdate() override;

    Vector2 m_currentPos;
    // x is where the strip starts and y where it ends, whichever the axis.
    Vector2 m_size;
    bool IsHorizontal = false;
    Handle<UITraceView> m_ContentView, m_BackgroundView;
    int refreshMode = 0, refreshCustom = 0;

private:
    void ReCalcSize();
    Vector2 CalcItemPos(int idx) const;
    void Glide(float deltaTime);
    void MoveTo(Vector2 position);
    void UpdateViews();
};

}  // namespace Morvane
