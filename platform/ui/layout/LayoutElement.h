// Gives its rectangle's wanted sizes by hand, or takes the rectangle out of its parent's layout.
#pragma once

#include "platform/ui/layout/LayoutBehaviour.h"

namespace Orvid::UI {

// The setters go through SetSetting, so only a change on an active, enabled element marks the
// layout. A negative size leaves the answer to the object's other sources.
class LayoutElement : public LayoutBehaviour, public LayoutSource {
public:
    static void Describe(Class<LayoutElement>& type);

    // Read by LayoutGroup::Members, which leaves the rectangle out when a running element on it
    // says true.
    bool IgnoreLayout() const { return ignoreLayout; }
    void SetIgnoreLayout(bool value) { SetSetting(ignoreLayout, value); }
    float MinWidth() override { return min.x; }
    void SetMinWidth(float value) { SetSetting(min.x, value); }
    float MinHeight() override { return min.y; }
    void SetMinHeight(float value) { SetSetting(min.y, value); }
    float PreferredWidth() override { return preferred.x; }
    void SetPreferredWidth(float value) { SetSetting(preferred.x, value); }
    float PreferredHeight() override { return preferred.y; }
    void SetPreferredHeight(float value) { SetSetting(preferred.y, value); }
    float FlexibleWidth() override { return flexible.x; }
    void SetFlexibleWidth(float value) { SetSetting(flexible.x, value); }
    float FlexibleHeight() override { return flexible.y; }
    void SetFlexibleHeight(float value) { SetSetting(flexible.y, value); }
    int LayoutPriority() override { return priority; }
    void SetLayoutPriority(int value) { SetSetting(priority, value); }

private:
    bool ignoreLayout = false;
    Vector2 min{-1, -1};
    Vector2 preferred{-1, -1};
    Vector2 flexible{-1, -1};
    // Above the 0 that LayoutSource gives by default, so an element's 200 wins over a group's
    // measured 150 on the same object, while its -1 lets the 150 stand.
    int priority = 1;
};

}  // namespace Orvid::UI
