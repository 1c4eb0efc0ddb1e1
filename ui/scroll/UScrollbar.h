// The client's scrollbars, which a UScrollRect drives.
#pragma once

#include "core/Platform.h"
#include "platform/ui/controls/ScrollbarBase.h"

namespace Morvane {

class UScrollbar : public UI::ScrollbarBase {
public:
    using Direction = UI::TrackDirection;

    static void Describe(Class<UScrollbar>& type);
};

// A press anywhere brings the handle under the pointer at once. It never pages.
class QvUIScrollBar : public UScrollbar {
public:
    static void Describe(Class<QvUIScrollBar>& type);

    void OnPointerDown(UI::PointerEventData& eventData) override;
};

}  // namespace Morvane
