// The client's label.
#pragma once

#include "core/Platform.h"
#include "platform/text/Text.h"

namespace Morvane {

class QvUIText : public Vexo::Text {
public:
    static void Describe(Class<QvUIText>& type);

    // On the shared material, and so for every label that is drawn with it.
    void SetOutlineColor(Color color);
};

}  // namespace Morvane
