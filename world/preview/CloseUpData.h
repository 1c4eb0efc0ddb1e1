// A close-up as its author leaves it: the animation that a portrait and its skeletal background play, and the list of
// actions through which their containers scale and slide.
#pragma once

#include "core/Platform.h"
#include "platform/assets/DataAssets.h"
#include "platform/base/Vector.h"
#include "platform/tween/Ease.h"

namespace Morvane {

// The ease of a close-up's tween: the tween library's, by the same number.
using CloseUpEaseType = Tween::Ease;

// One action. Positions are in grid units: (x, y) is the anchored position (-50 x, -50 y).
struct CloseUpActionData {
    static void Describe(Class<CloseUpActionData>& type);

    void CopyFrom(const CloseUpActionData& from) { *this = from; }

    float scale = 0;  // Both containers reach it, uniformly.
    float scaleTime = 0;
    CloseUpEaseType scaleEase = CloseUpEaseType::Linear;
    Vector2 initPos;  // Where both containers jump when the action starts.
    Vector2 movePos;  // Where they slide to.
    float moveTime = 0;
    CloseUpEaseType moveEase = CloseUpEaseType::Linear;
    float bolraPlaySpeed = 1;  // Of both skeletal animations, during the action.
};

class CloseUpData final : public DataAsset {
public:
    static void Describe(Class<CloseUpData>& type);

    void CopyFrom(const CloseUpData& from);

    std::string id;
    std::string ani;                            // What the portrait and the background play.
    std::vector<CloseUpActionData> actionList;  // In play order.
};

}  // namespace Morvane
