// What the items of list views and grid views have in common. Scripts may write every field.
#pragma once

#include "core/Platform.h"
#include "platform/scene/Behaviour.h"
#include "platform/types/Value.h"
#include "platform/ui/Rect.h"

namespace Orvid::UI {
class CanvasGroup;
}

namespace Kavrin {

class LoopItem : public Behaviour {
public:
    static void Describe(Class<LoopItem>& type);

    UI::Rect& CachedRectTransform() const;
    // Added on first use.
    UI::CanvasGroup& CachedCanvasGroup() const;

    int mItemIndex = -1;
    // New with every fetch from a pool.
    int mItemId = -1;
    // Names the pool that it goes back to.
    std::string mItemPrefabName;
    // The view's update in which it was fetched.
    int mItemCreatedCheckFrameCount = 0;

    // For the view's owner.
    bool mIsInitHandlerCalled = false;
    Value mUserObjectData;
    int mUserIntData1 = 0, mUserIntData2 = 0;
    std::optional<std::string> mUserStringData1, mUserStringData2;

protected:
    LoopItem() = default;

private:
    mutable Handle<UI::Rect> mCachedRectTransform;
    mutable Handle<UI::CanvasGroup> mCanvasGroup;
};

}  // namespace Kavrin
