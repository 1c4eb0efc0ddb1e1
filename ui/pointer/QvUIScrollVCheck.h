// Tells a script when the scroll view on its object starts and stops moving.
#pragma once

#include "core/Platform.h"
#include "platform/ui/controls/ScrollView.h"

namespace Morvane {

class QvUIScrollVCheck final : public Behaviour {
public:
    static void Describe(Class<QvUIScrollVCheck>& type);

    // The least speed that counts as moving.
    float mCheckVeclocity = 1;
    Callback<void()> mOnStartScroll, mOnEndScroll;

private:
    void Awake() override { mTarget = GetComponent<UI::ScrollView>(); }
    void Update() override;

    bool mVelocityState = false;
    Handle<UI::ScrollView> mTarget;
};

}  // namespace Morvane
