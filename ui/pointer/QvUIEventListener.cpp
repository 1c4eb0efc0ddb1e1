/*
 * Describes the listener to scripts: its callbacks as fields that they can fill, and Get as the
 * static way to obtain one for an object.
 */
#include "ui/pointer/QvUIEventListener.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvUIEventListener, "Morvane.QvUIEventListener");

// Scripts reach the handlers through the base's description.
void QvUIEventListener::Describe(Class<QvUIEventListener>& type) {
    using Self = QvUIEventListener;
    // Each callback is listed under its member's name, so a new one needs an entry here as well as
    // its override.
    type.Base<UI::EventTrigger>()
        .Field("onBeginDrag", &Self::onBeginDrag)
        .Field("onCancel", &Self::onCancel)
        .Field("onDeselect", &Self::onDeselect)
        .Field("onDrag", &Self::onDrag)
        .Field("onDrop", &Self::onDrop)
        .Field("onEndDrag", &Self::onEndDrag)
        .Field("onInitializePotentialDrag", &Self::onInitializePotentialDrag)
        .Field("onMove", &Self::onMove)
        .Field("onSelect", &Self::onSelect)
        .Field("onSubmit", &Self::onSubmit)
        .StaticMethod("Get", &Get);
}

}  // namespace Morvane
