/*
 * Repeats the Cull and SetClipRect calls it receives on a list of other graphics. AddFunc fills
 * that list; each call then runs the base class, the receivers and the listeners, in that order.
 * Both calls share one flag, which is set while Forward runs.
 */
#include "ui/effects/UIClipProxy.h"

#include "platform/base/ScopeExit.h"
#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(UIClipProxy, "UIClipProxy");

void UIClipProxy::Describe(Class<UIClipProxy>& type) {
    type.Base<UI::MaskableGraphic>()
        .Field("_manualMaskables", &UIClipProxy::_manualMaskables, Stored)
        .Field("onCull", &UIClipProxy::onCull, Stored | Scripted)
        .Field("onSetClipRect", &UIClipProxy::onSetClipRect, Stored | Scripted)
        .Method("AddFunc", &UIClipProxy::AddFunc);
}

void UIClipProxy::AddFunc() {
    _maskableList = _manualMaskables;
    if (!_maskableList.empty()) return;
    for (MaskableGraphic* graphic : GetComponents<MaskableGraphic>(Among::Children))
        _maskableList.emplace_back(graphic);
}

void UIClipProxy::Cull(Rectangle clipRect, bool validRect) {
    // A call that comes back from a receiver is dropped whole, base call and event included.
    if (isForwarding) return;
    MaskableGraphic::Cull(clipRect, validRect);
    Forward(&MaskableGraphic::Cull, clipRect, validRect);
    onCull(clipRect, validRect);
}

void UIClipProxy::SetClipRect(Rectangle value, bool validRect) {
    if (isForwarding) return;
    MaskableGraphic::SetClipRect(value, validRect);
    Forward(&MaskableGraphic::SetClipRect, value, validRect);
    onSetClipRect(value, validRect);
}

void UIClipProxy::Forward(void (UI::MaskableGraphic::*call)(Rectangle, bool), Rectangle rect, bool validRect) {
    isForwarding = true;
    // Clears the flag on an exception too; left set, it would silence both calls from then on.
    const ScopeExit finish([this] { isForwarding = false; });
    for (const Handle<MaskableGraphic>& graphic : Graphics(_maskableList)) {
        // The search through the children can list this graphic itself.
        if (graphic && graphic != this) (graphic.Get()->*call)(rect, validRect);
    }
}

}  // namespace Morvane
