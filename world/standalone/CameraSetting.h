// Fits the main camera to a pixel-perfect size on its first frame, and reports the sizes before and after.
#pragma once

#include "platform/scene/Behaviour.h"

class CameraSetting final : public Orvid::Behaviour {
public:
    static void Describe(Orvid::Class<CameraSetting>& type);

private:
    void Start() override;
};
