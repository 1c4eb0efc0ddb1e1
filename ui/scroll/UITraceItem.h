// Sits on every item that a trace layer draws, and passes drags on to the scroller.
#pragma once

#include "ui/scroll/DragForwarder.h"
#include "ui/scroll/UITraceScroll.h"

namespace Morvane {

class UITraceItem : public DragForwarder {
public:
    static void Describe(Class<UITraceItem>& type);

    bool IsValidtraceScroll() const { return IsViewRunning(); }

    Handle<UITraceScroll> traceScroll;
    int dataPos = 0;

private:
    Behaviour* View() const override { return traceScroll.Get(); }
};

}  // namespace Morvane
