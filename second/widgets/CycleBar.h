// A ring that fills to the share a script sets, with a marker that turns to the end of the fill.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/ui/Image.h"
#include "second/Platform.h"

class CycleBar final : public Orvid::Behaviour {
public:
    static void Describe(Orvid::Class<CycleBar>& type);

    Orvid::Handle<Orvid::UI::Image> bar;
    Orvid::Handle<Orvid::Transform> point;
    float fillAmount = 0;

private:
    void Update() override;
};
