// Puts every renderer under its object into a window's place in the drawing order.
#pragma once

#include <map>

#include "core/Platform.h"
#include "platform/scene/Behaviour.h"

namespace Morvane {

class QvUISorting final : public Behaviour {
public:
    static void Describe(Class<QvUISorting>& type);

    // These four show with the next UpdateSorting.
    void SetLayerName(std::string name) { mSortLayerName = std::move(name); }
    void SetParentOrder(int order) { mParentOrder = order; }
    void SetInitOrder(int order) { mInitOrder = order; }
    // Whether the renderers that were there at waking keep their own orders, on top of the common one.
    void SetCheckInitValue(bool bCheck) { mIsCheckInitValue = bCheck; }
    // Does nothing before it has woken.
    void UpdateSorting();

    int mInitOrder = 1;
    int mCurrentOrder = 0;
    int mParentOrder = 0;
    std::string mSortLayerName = "UIWnd";

private:
    void Awake() override;
    void OnEnable() override { UpdateSorting(); }
    void Start() override { UpdateSorting(); }
    void InitSorting();

    // By the renderer's instance id.
    std::map<int, int> mInitSortingMap;
    bool mIsInitSorting = false;
    bool mIsCheckInitValue = false;
};

}  // namespace Morvane
