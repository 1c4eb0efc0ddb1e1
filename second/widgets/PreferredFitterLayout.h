// Keeps a rectangle as wide as the rich text beside it wants to be, plus a margin, after every frame's updates.
// It has no vertical behaviour: with `bVertical` set it does nothing.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/ui/Rect.h"
#include "second/widgets/RichText.h"

class PreferredFitterLayout final : public Orvid::Behaviour {
public:
    static void Describe(Orvid::Class<PreferredFitterLayout>& type);

    bool bVertical = false;
    Orvid::Handle<Orvid::UI::Rect> eRttf;
    Orvid::Vector2 delta;  // x is the extra width.
    Orvid::Handle<Zelkin::Utility::RichText> rt;

private:
    void Awake() override;
    void LateUpdate() override;
};
