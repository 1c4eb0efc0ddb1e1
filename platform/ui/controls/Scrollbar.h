// The platform's scrollbar, which a ScrollView drives.
#pragma once

#include "platform/ui/controls/ScrollbarBase.h"

namespace Orvid::UI {

class Scrollbar : public ScrollbarBase {
public:
    static void Describe(Class<Scrollbar>& type);
};

}  // namespace Orvid::UI
