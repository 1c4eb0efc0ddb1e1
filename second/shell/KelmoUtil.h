// Starts tweens for the scripts, each with an optional delay and ease, and with Lua functions called on every update
// and once on completion. Every tween has as its target the component that it changes, so DoKill finds it.
//
// A tween's functions are released when it completes and when it is killed: a script's function is never kept
// alive by a tween that has ended. Ease codes are the places in Tween.Ease: 0 leaves the default ease, 1 is linear.
#pragma once

#include "platform/render/Material.h"
#include "platform/script/LuaReference.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/controls/Slider.h"

namespace Zelkin {

class KelmoUtil final : public Orvid::Entity {
public:
    using Tweener = Orvid::Ref<Tween::Animation>;
    using Function = Varnu::LuaFunction;
    using Ease = Tween::Ease;
    using Vector2 = Orvid::Vector2;
    using Vector3 = Orvid::Vector3;
    using Color = Orvid::Color;

    static void Describe(Orvid::Class<KelmoUtil>& type);

    static Tweener DoLocalMoveTo(Orvid::SceneObject& obj, Vector3 posE, float delta, float delay, Ease uEase,
                                 Function finishFunc, Function updateFunc);
    static Tweener DoMoveTo(Orvid::SceneObject& obj, Vector3 posE, float delta, float delay, Function finishFunc,
                            Function updateFunc);
    // A curve through the points with that many pieces between each two, or straight lines for a resolution of 0.
    static Tweener DoLocalPathTo(Orvid::SceneObject& obj, std::vector<Vector3> tPath, float delta, float delay,
                                 Ease uEase, int resulution, Function finishFunc, Function updateFunc);
    static Tweener DoPathTo(Orvid::SceneObject& obj, std::vector<Vector3> tPath, float delta, float delay,
                            Function finishFunc, Function updateFunc);
    // Straight lines through nSegment points of the curve, the start point left out: the object goes from wherever it
    // is to the first of them.
    static Tweener DoLocalBezier(Orvid::SceneObject& obj, Vector3 sPos, Vector3 mPos, Vector3 ePos, int nSegment,
                                 float delta, float delay, Ease uEase, Function finishFunc, Function updateFunc);
    static Tweener DoBezier(Orvid::SceneObject& obj, Vector3 sPos, Vector3 mPos, Vector3 ePos, int nSegment,
                            float delta, float delay, Function finishFunc, Function updateFunc);
    static Vector3 Calculate3PhaseBezier(float t, Vector3 sPos, Vector3 mPos, Vector3 ePos);
    // The points of that curve at 1/n, 2/n ... 1.
    static std::vector<Vector3> BezierPath(Vector3 sPos, Vector3 mPos, Vector3 ePos, int nSegment);

    static Tweener DoLocalRotate(Orvid::SceneObject& obj, Vector3 eAngle, float delta, float delay, Ease uEase,
                                 Function finishFunc, Function updateFunc);
    static Tweener DoRotate(Orvid::SceneObject& obj, Vector3 eAngle, float delta, float delay, Function finishFunc,
                            Function updateFunc);
    static Tweener DoScale(Orvid::SceneObject& obj, Vector3 endVal, float duration, float delay, Ease uEase,
                           Function finishFunc, Function updateFunc);

    // The main colour of a material, or the colour of a graphic.
    static Tweener DoColor(Orvid::Material& mat, Color endVal, float duration, float delay, Ease uEase,
                           Function finishFunc, Function updateFunc);
    static Tweener DoColor(Orvid::UI::Graphic& gph, Color endVal, float duration, float delay, Ease uEase,
                           Function finishFunc, Function updateFunc);
    static Tweener DoFade(Orvid::UI::Graphic& gph, float endVal, float duration, float delay, Ease uEase,
                          Function finishFunc, Function updateFunc);
    // The text of a text helper is the text component on its object.
    static Tweener DoColorText(Orvid::Component& textHelper, Color endVal, float duration, float delay, Ease uEase,
                               Function finishFunc, Function updateFunc);
    static Tweener DoFadeText(Orvid::Component& textHelper, float endVal, float duration, float delay, Ease uEase,
                              Function finishFunc, Function updateFunc);
    static Tweener DOFillAmount(Orvid::UI::Image& gph, float endVal, float duration, float delay, Ease uEase,
                                Function finishFunc, Function updateFunc);
    static Tweener DOAnchorPos3D(Orvid::UI::Rect& obj, Vector3 posE, float duration, float delay, Ease uEase,
                                 Function finishFunc, Function updateFunc);
    static Tweener DOSizeDelta(Orvid::UI::Rect& obj, Vector2 posE, float duration, float delay, Ease uEase,
                               Function finishFunc, Function updateFunc);
    // Stops the slider's running tweens without completing them, and starts again from sVal.
    static Tweener DOSliderValue(Orvid::UI::Slider& slider, float sVal, float eVal, float delta, float delay,
                                 Ease uEase, Function finishFunc, Function updateFunc);
    static Tweener DOCanvasGroupFade(Orvid::UI::CanvasGroup& group, float eVal, float duration, float delay, Ease uEase,
                                     Function finishFunc, Function updateFunc);
    // Types the text into the text component on the helper's object, as rich text, at an even pace.
    static Tweener DoText(Orvid::Component& txt, std::string text, float duration, float delay, Function finishFunc,
                          Function updateFunc);
    static Tweener DoShakePosition(Orvid::Transform& node, Vector3 strenth, float duration, int vibrato,
                                   Function finishFunc, Function updateFunc);

    static void DoKill(Orvid::Object& cpt, bool complete);
    // Kills it without completing, and without calling any of its functions.
    static void TweenerKill(const Tweener& tw);
    // Completion calls finishFunc once and releases both; every update calls updateFunc.
    static void DealEvent(Tween::Animation& tw, Function finishFunc, Function updateFunc);
};

}  // namespace Zelkin
