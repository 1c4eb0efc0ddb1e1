// An invisible graphic under a rectangular mask. It passes the mask's calls on to other graphics, and to listeners.
#pragma once

#include "core/Platform.h"
#include "platform/ui/MaskableGraphic.h"

namespace Morvane {

class UIClipProxy final : public UI::MaskableGraphic {
public:
    using ClippableEvent = Event<Rectangle, bool>;

    static void Describe(Class<UIClipProxy>& type);

    // Takes the receivers anew: the manual ones, or without any the active graphics at and below its object.
    void AddFunc();
    void Cull(Rectangle clipRect, bool validRect) override;
    void SetClipRect(Rectangle value, bool validRect) override;

    ClippableEvent onCull, onSetClipRect;

private:
    using Graphics = std::vector<Handle<UI::MaskableGraphic>>;

    void Awake() override { AddFunc(); }
    void OnPopulateMesh(MeshData&) override {}
    void Forward(void (UI::MaskableGraphic::*call)(Rectangle, bool), Rectangle rect, bool validRect);

    Graphics _manualMaskables, _maskableList;
    // Ends the round between proxies that list each other.
    bool isForwarding = false;
};

}  // namespace Morvane
