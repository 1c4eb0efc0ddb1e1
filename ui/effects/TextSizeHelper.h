// Sizes and places a background for the label on its object, whenever the label's preferred size changes.
#pragma once

#include "core/Platform.h"
#include "platform/text/Text.h"

namespace Morvane {

class TextSizeHelper final : public Behaviour {
public:
    static void Describe(Class<TextSizeHelper>& type);

    Handle<UI::Rect> mPTrans;
    Vector2 mDelta;
    Vector3 mOffset;

private:
    void Awake() override { text = GetComponent<Vexo::Text>(); }
    void LateUpdate() override;

    Handle<Vexo::Text> text;
    float oldW = 0, oldH = 0;
};

}  // namespace Morvane
