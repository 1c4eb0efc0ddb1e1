// A component whose settings, presence and place all bear on a layout, and that marks it whenever they change.
#pragma once

#include "platform/ui/UIBehaviour.h"
#include "platform/ui/layout/Layout.h"

namespace Orvid::UI {

class LayoutBehaviour : public UIBehaviour {
public:
    void OnEnable() override { MarkLayout(); }
    void OnDisable() override { MarkLayout(); }
    void OnTransformParentChanged() override { MarkLayout(); }

protected:
    LayoutBehaviour() = default;

    void MarkLayout() { Layout::MarkForRebuild(GetRect()); }
    template <class T>
    void SetSetting(T& field, const std::type_identity_t<T>& value) {
        if (Change(field, value) && IsActiveAndEnabled()) MarkLayout();
    }
};

}  // namespace Orvid::UI
