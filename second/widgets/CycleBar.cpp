#include "second/widgets/CycleBar.h"

#include "platform/types/Class.h"

using namespace Orvid;

ORVID_CLASS(CycleBar, "CycleBar");

void CycleBar::Describe(Class<CycleBar>& type) {
    type.Base<Behaviour>()
        .Field("bar", &CycleBar::bar, Stored | Scripted)
        .Field("point", &CycleBar::point, Stored | Scripted)
        .Field("fillAmount", &CycleBar::fillAmount, Stored | Scripted);
}

void CycleBar::Update() {
    if (!bar || bar->FillAmount() == fillAmount) return;
    bar->SetFillAmount(fillAmount);
    if (bar->GetFillMethod() != UI::Image::FillMethod::Radial360 || !point) return;
    // The image keeps the fill within [0, 1], so the marker never turns past a full round.
    const float fill = bar->FillAmount();
    point->SetLocalRotation(Quaternion::Euler(Vector3(0, 0, bar->FillsClockwise() ? fill * -360 : fill * 360)));
}
