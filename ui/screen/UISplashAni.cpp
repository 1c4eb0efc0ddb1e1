/*
 * Moves a scale up and down between two limits at a fixed speed and applies it evenly to all axes,
 * while StartAni has it switched on.
 */
#include "ui/screen/UISplashAni.h"

#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(UISplashAni, "Morvane.UISplashAni");

void UISplashAni::Describe(Class<UISplashAni>& type) {
    // As the whole state is stored, a template can start already running, in mid-pulse or with
    // other limits.
    type.Base<Behaviour>()
        .Field("_isAni", &UISplashAni::_isAni, Stored)
        .Field("_scale", &UISplashAni::_scale, Stored)
        .Field("_maxScale", &UISplashAni::_maxScale, Stored)
        .Field("_minScale", &UISplashAni::_minScale, Stored)
        .Field("_aniType", &UISplashAni::_aniType, Stored)
        .Field("_scaleSpeed", &UISplashAni::_scaleSpeed, Stored)
        .Field("_scaleV3", &UISplashAni::_scaleV3, Stored);
}

void UISplashAni::Update() {
    if (!_isAni) return;
    const bool isGrowing = _aniType == Growing;
    _scale += (isGrowing ? _scaleSpeed : -_scaleSpeed) * Time::DeltaTime();
    // With the defaults the scale grows from 1 to 1.2 in two seconds, then shrinks to 0.8 in four.
    // Setting it to the limit drops the overshoot of a long frame.
    if (isGrowing ? _scale > _maxScale : _scale < _minScale) {
        _scale = isGrowing ? _maxScale : _minScale;
        _aniType = isGrowing ? Shrinking : Growing;
    }
    _scaleV3 = Vector3::One() * _scale;
    GetTransform().SetLocalScale(_scaleV3);
}

}  // namespace Morvane
