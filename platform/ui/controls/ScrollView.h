// The platform's scroll view.
#pragma once

#include "platform/ui/controls/ScrollViewBase.h"

namespace Orvid::UI {

class ScrollView : public ScrollViewBase {
public:
    static void Describe(Class<ScrollView>& type);
};

}  // namespace Orvid::UI
