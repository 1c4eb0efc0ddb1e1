// Gives a flat scene's object a depth from its height, and a uniform scale that shrinks linearly with that depth.
#pragma once

#include "core/Platform.h"
#include "platform/base/Vector.h"
#include "platform/scene/Behaviour.h"

class QvI2DObjectScaler final : public Orvid::Behaviour {
public:
    static void Describe(Orvid::Class<QvI2DObjectScaler>& type);

    // The scale at `fromZ` and at `toZ`; never below 0 beyond.
    float fromZ = -2, toZ = 2, fromScale = 1, toScale = 0.5f;
    float mLineK = 0, mLineB = 0;
    Orvid::Vector3 mCurScale = Orvid::Vector3::One();
    float mCurLineZ = 0;
    Orvid::Vector3 mCurPos;

protected:
    void Start() override;
    void Update() override;

private:
    void ScaleForDepth(float z);
};
