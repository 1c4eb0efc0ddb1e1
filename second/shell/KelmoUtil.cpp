/*
 * Gives scripts one static call for each kind of tween, such as a move, a path, a fade or typed
 * text. Such a call builds the tween with Tweens and passes it through Dress, which sets the delay
 * and ease and has DealEvent attach the two script functions. The tween is returned, so that a
 * script can stop it with TweenerKill, while DoKill finds tweens by their target. Values without a
 * ready-made tween go through ValueOf, ColorOf, AlphaOf or a pair of closures, which hold handles
 * to what they change.
 */
#include "second/shell/KelmoUtil.h"

#include "core/QvBezier.h"
#include "platform/base/Error.h"
#include "platform/base/ScopeExit.h"
#include "platform/text/Text.h"
#include "platform/types/Class.h"

namespace Zelkin {

using namespace Orvid;
using Tween::Tweens;

namespace {

// Far more than a curve on a screen needs; it keeps a script's number from filling the memory.
constexpr int MaxSegments = 10000;
constexpr int WorldPathResolution = 10;

// The common tail: delay, ease, then the functions.
KelmoUtil::Tweener Dress(const KelmoUtil::Tweener& tween, float delay, Tween::Ease ease,
                         const KelmoUtil::Function& finishFunc, const KelmoUtil::Function& updateFunc) {
    // A delay of zero or less is never passed on, so the tween keeps the one it was made with.
    if (delay > 0) tween->SetDelay(delay);
    // Set in every case; callers without an ease parameter pass Ease::Unset, or Linear for typed
    // text.
    tween->SetEase(ease);
    KelmoUtil::DealEvent(*tween, finishFunc, updateFunc);
    return tween;
}

Vexo::Text& TextOf(const Component& helper) {
    Vexo::Text* text = helper.GetComponent<Vexo::Text>();
    // Throwing here lets callers use the result as a reference, and stops them before any tween
    // has been made.
    if (!text) throw Error(fmt::format("{} has no text component", helper.Name()));
    return *text;
}

// A tween of one value of a component, read at its first step, with the component as its target.
template <class C, class V>
KelmoUtil::Tweener ValueOf(C& target, V (C::*get)() const, void (C::*set)(V), V to, float duration) {
    // The closures run long after this call has returned, so they hold a handle and not the
    // reference, which could dangle once the component is destroyed.
    const Handle<C> held = target;
    // The unary star binds tighter than the member-pointer operator, so this dereferences the
    // handle first and then calls the getter on the component.
    const Tweens::Getter<V> read = [held, get] { return (*held.*get)(); };
    return Tweens::To(read, to, duration, [held, set](V value) { (*held.*set)(value); })->SetTarget(target);
}

KelmoUtil::Tweener ColorOf(UI::Graphic& graphic, Color to, float duration) {
    return ValueOf(graphic, &UI::Graphic::GetColor, &UI::Graphic::SetColor, to, duration);
}

KelmoUtil::Tweener AlphaOf(UI::Graphic& graphic, float to, float duration) {
    const Handle<UI::Graphic> held = graphic;
    // The colour is read afresh at each step and only its alpha replaced, so a colour change made
    // meanwhile is kept. A graphic at (1, 0.5, 0, 1) that gets alpha 0.25 becomes (1, 0.5, 0,
    // 0.25).
    const auto setAlpha = [held](float alpha) {
        Color color = held->GetColor();
        color.a = alpha;
        held->SetColor(color);
    };
    return Tweens::To([held] { return held->GetColor().a; }, to, duration, setAlpha)->SetTarget(graphic);
}

}  // namespace

ORVID_CLASS(KelmoUtil, "Zelkin.KelmoUtil");

void KelmoUtil::Describe(Class<KelmoUtil>& type) {
    // DoColor is registered twice under one name, for materials and for graphics; Overload names
    // the parameter types to pick the right C++ function for each. A changed signature must be
    // changed there as well.
    type.StaticMethod("DoLocalMoveTo", &DoLocalMoveTo)
        .StaticMethod("DoMoveTo", &DoMoveTo)
        .StaticMethod("DoLocalPathTo", &DoLocalPathTo)
        .StaticMethod("DoPathTo", &DoPathTo)
        .StaticMethod("DoLocalBezier", &DoLocalBezier)
        .StaticMethod("DoBezier", &DoBezier)
        .StaticMethod("Calculate3PhaseBezier", &Calculate3PhaseBezier)
        .StaticMethod("DoLocalRotate", &DoLocalRotate)
        .StaticMethod("DoRotate", &DoRotate)
        .StaticMethod("DoScale", &DoScale)
        .StaticMethod("DoColor", Overload<Material&, Color, float, float, Ease, Function, Function>(&DoColor))
        .StaticMethod("DoColor", Overload<UI::Graphic&, Color, float, float, Ease, Function, Function>(&DoColor))
        .StaticMethod("DoColorText", &DoColorText)
        .StaticMethod("DoFade", &DoFade)
        .StaticMethod("DoFadeText", &DoFadeText)
        .StaticMethod("DOFillAmount", &DOFillAmount)
        .StaticMethod("DOAnchorPos3D", &DOAnchorPos3D)
        .StaticMethod("DOSizeDelta", &DOSizeDelta)
        .StaticMethod("DOSliderValue", &DOSliderValue)
        .StaticMethod("DOCanvasGroupFade", &DOCanvasGroupFade)
        .StaticMethod("DoText", &DoText)
        .StaticMethod("DoShakePosition", &DoShakePosition)
        .StaticMethod("DoKill", &DoKill)
        .StaticMethod("TweenerKill", &TweenerKill)
        .StaticMethod("DealEvent", &DealEvent);
}

KelmoUtil::Tweener KelmoUtil::DoLocalMoveTo(SceneObject& obj, Vector3 posE, float delta, float delay, Ease uEase,
                                            Function finishFunc, Function updateFunc) {
    return Dress(Tweens::LocalMove(obj.GetTransform(), posE, delta), delay, uEase, finishFunc, updateFunc);
}

KelmoUtil::Tweener KelmoUtil::DoMoveTo(SceneObject& obj, Vector3 posE, float delta, float delay, Function finishFunc,
                                       Function updateFunc) {
    // World moves take no ease from the caller, unlike the local ones, so Ease::Unset goes to
    // Dress.
    return Dress(Tweens::Move(obj.GetTransform(), posE, delta), delay, Ease::Unset, finishFunc, updateFunc);
}

KelmoUtil::Tweener KelmoUtil::DoLocalPathTo(SceneObject& obj, std::vector<Vector3> tPath, float delta, float delay,
                                            Ease uEase, int resulution, Function finishFunc, Function updateFunc) {
    // The resolution also chooses the shape: 0 gives straight lines between the points, and any
    // other value a Catmull-Rom curve through them.
    const auto type = resulution != 0 ? Tween::PathType::CatmullRom : Tween::PathType::Linear;
    return Dress(Tweens::LocalMovePath(obj.GetTransform(), std::move(tPath), delta, type, resulution), delay, uEase,
                 finishFunc, updateFunc);
}

KelmoUtil::Tweener KelmoUtil::DoPathTo(SceneObject& obj, std::vector<Vector3> tPath, float delta, float delay,
                                       Function finishFunc, Function updateFunc) {
    // Unlike DoLocalPathTo, this one offers neither a resolution nor an ease; the path is linear
    // whatever the points are.
    return Dress(
        Tweens::MovePath(obj.GetTransform(), std::move(tPath), delta, Tween::PathType::Linear, WorldPathResolution),
        delay, Ease::Unset, finishFunc, updateFunc);
}

KelmoUtil::Tweener KelmoUtil::DoLocalBezier(SceneObject& obj, Vector3 sPos, Vector3 mPos, Vector3 ePos, int nSegment,
                                            float delta, float delay, Ease uEase, Function finishFunc,
                                            Function updateFunc) {
    // The curve is turned into waypoints before the tween starts, so a higher nSegment gives a
    // smoother path and a longer list, not a longer duration.
    return Dress(Tweens::LocalMovePath(obj.GetTransform(), BezierPath(sPos, mPos, ePos, nSegment), delta), delay, uEase,
                 finishFunc, updateFunc);
}

KelmoUtil::Tweener KelmoUtil::DoBezier(SceneObject& obj, Vector3 sPos, Vector3 mPos, Vector3 ePos, int nSegment,
                                       float delta, float delay, Function finishFunc, Function updateFunc) {
    return Dress(Tweens::MovePath(obj.GetTransform(), BezierPath(sPos, mPos, ePos, nSegment), delta), delay,
                 Ease::Unset, finishFunc, updateFunc);
}

Vector3 KelmoUtil::Calculate3PhaseBezier(float t, Vector3 sPos, Vector3 mPos, Vector3 ePos) {
    // The parameter t comes first in this function but last in GetPoint.
    return Morvane::QvBezier::GetPoint(sPos, mPos, ePos, t);
}

std::vector<Vector3> KelmoUtil::BezierPath(Vector3 sPos, Vector3 mPos, Vector3 ePos, int nSegment) {
    // Zero and negative counts become 1, which yields the single point at t = 1; a count of 50000
    // is cut to 10000.
    const int count = std::clamp(nSegment, 1, MaxSegments);
    std::vector<Vector3> points;
    // Starts at 1, so the point at t = 0 is left out and sPos only shapes the curve. With nSegment
    // 4 the points lie at t = 0.25, 0.5, 0.75 and 1.
    for (int k = 1; k <= count; ++k) {
        // Both operands are cast because an integer division would give 0 for every k below count.
        // At k = count the quotient is exactly 1.
        points.push_back(Calculate3PhaseBezier(static_cast<float>(k) / static_cast<float>(count), sPos, mPos, ePos));
    }
    return points;
}

KelmoUtil::Tweener KelmoUtil::DoLocalRotate(SceneObject& obj, Vector3 eAngle, float delta, float delay, Ease uEase,
                                            Function finishFunc, Function updateFunc) {
    return Dress(Tweens::LocalRotate(obj.GetTransform(), eAngle, delta), delay, uEase, finishFunc, updateFunc);
}

KelmoUtil::Tweener KelmoUtil::DoRotate(SceneObject& obj, Vector3 eAngle, float delta, float delay, Function finishFunc,
                                       Function updateFunc) {
    return Dress(Tweens::Rotate(obj.GetTransform(), eAngle, delta), delay, Ease::Unset, finishFunc, updateFunc);
}

KelmoUtil::Tweener KelmoUtil::DoScale(SceneObject& obj, Vector3 endVal, float duration, float delay, Ease uEase,
                                      Function finishFunc, Function updateFunc) {
    return Dress(Tweens::Scale(obj.GetTransform(), endVal, duration), delay, uEase, finishFunc, updateFunc);
}

KelmoUtil::Tweener KelmoUtil::DoColor(Material& mat, Color endVal, float duration, float delay, Ease uEase,
                                      Function finishFunc, Function updateFunc) {
    const Handle<Material> held = mat;
    // ValueOf cannot serve here, as a material's colour is read and written by property name. The
    // same name must be used in both closures, or the tween would start from one property and
    // change another.
    const auto get = [held] { return held->GetColor(Material::ColorName); };
    const auto set = [held](Color value) { held->SetColor(Material::ColorName, value); };
    return Dress(Tweens::To(get, endVal, duration, set)->SetTarget(mat), delay, uEase, finishFunc, updateFunc);
}

KelmoUtil::Tweener KelmoUtil::DoColor(UI::Graphic& gph, Color endVal, float duration, float delay, Ease uEase,
                                      Function finishFunc, Function updateFunc) {
    return Dress(ColorOf(gph, endVal, duration), delay, uEase, finishFunc, updateFunc);
}

KelmoUtil::Tweener KelmoUtil::DoFade(UI::Graphic& gph, float endVal, float duration, float delay, Ease uEase,
                                     Function finishFunc, Function updateFunc) {
    return Dress(AlphaOf(gph, endVal, duration), delay, uEase, finishFunc, updateFunc);
}

KelmoUtil::Tweener KelmoUtil::DoColorText(Component& textHelper, Color endVal, float duration, float delay, Ease uEase,
                                          Function finishFunc, Function updateFunc) {
    // The tween's target is the text component found by TextOf and not textHelper, so DoKill has
    // to be given that text to stop it. DoFadeText works the same way.
    return Dress(ColorOf(TextOf(textHelper), endVal, duration), delay, uEase, finishFunc, updateFunc);
}

KelmoUtil::Tweener KelmoUtil::DoFadeText(Component& textHelper, float endVal, float duration, float delay, Ease uEase,
                                         Function finishFunc, Function updateFunc) {
    return Dress(AlphaOf(TextOf(textHelper), endVal, duration), delay, uEase, finishFunc, updateFunc);
}

KelmoUtil::Tweener KelmoUtil::DOFillAmount(UI::Image& gph, float endVal, float duration, float delay, Ease uEase,
                                           Function finishFunc, Function updateFunc) {
    return Dress(ValueOf(gph, &UI::Image::FillAmount, &UI::Image::SetFillAmount, endVal, duration), delay, uEase,
                 finishFunc, updateFunc);
}

KelmoUtil::Tweener KelmoUtil::DOAnchorPos3D(UI::Rect& obj, Vector3 posE, float duration, float delay, Ease uEase,
                                            Function finishFunc, Function updateFunc) {
    return Dress(ValueOf(obj, &UI::Rect::AnchoredPosition3D, &UI::Rect::SetAnchoredPosition3D, posE, duration), delay,
                 uEase, finishFunc, updateFunc);
}

KelmoUtil::Tweener KelmoUtil::DOSizeDelta(UI::Rect& obj, Vector2 posE, float duration, float delay, Ease uEase,
                                          Function finishFunc, Function updateFunc) {
    return Dress(ValueOf(obj, &UI::Rect::SizeDelta, &UI::Rect::SetSizeDelta, posE, duration), delay, uEase, finishFunc,
                 updateFunc);
}

KelmoUtil::Tweener KelmoUtil::DOSliderValue(UI::Slider& slider, float sVal, float eVal, float delta, float delay,
                                            Ease uEase, Function finishFunc, Function updateFunc) {
    // Must come before the new tween is made, or it would be killed too. Earlier tweens of this
    // slider are dropped without completing, as they would go on writing over the new value.
    Tweens::KillTarget(slider, false);
    // The tween reads its start value from the slider, so sVal has to be set there first. A slider
    // at 0.7 called with sVal 0 and eVal 1 is put at 0 at once, even when there is a delay, and
    // then runs to 1.
    slider.SetValue(sVal);
    return Dress(ValueOf(slider, &UI::Slider::GetValue, &UI::Slider::SetValue, eVal, delta), delay, uEase, finishFunc,
                 updateFunc);
}

KelmoUtil::Tweener KelmoUtil::DOCanvasGroupFade(UI::CanvasGroup& group, float eVal, float duration, float delay,
                                                Ease uEase, Function finishFunc, Function updateFunc) {
    const Handle<UI::CanvasGroup> held = group;
    // The group's alpha is a plain member without a getter or setter, so closures take the place
    // of ValueOf's member pointers.
    const auto set = [held](float value) { held->alpha = value; };
    return Dress(Tweens::To([held] { return held->alpha; }, eVal, duration, set)->SetTarget(group), delay, uEase,
                 finishFunc, updateFunc);
}

KelmoUtil::Tweener KelmoUtil::DoText(Component& txt, std::string text, float duration, float delay, Function finishFunc,
                                     Function updateFunc) {
    Vexo::Text& target = TextOf(txt);
    // Switched on before any text is typed, and left on after the tween ends.
    target.SetRichText(true);
    const Handle<Vexo::Text> held = target;
    const auto set = [held](std::string value) { held->SetText(value); };
    // The ease is fixed to linear, which keeps the typing at an even pace. The target is the text
    // component, not the txt that was passed in.
    return Dress(Tweens::Type(std::move(text), duration, set)->SetTarget(target), delay, Ease::Linear, finishFunc,
                 updateFunc);
}

KelmoUtil::Tweener KelmoUtil::DoShakePosition(Transform& node, Vector3 strenth, float duration, int vibrato,
                                              Function finishFunc, Function updateFunc) {
    // A shake takes no delay or ease from the caller: the 0 makes Dress skip SetDelay.
    return Dress(Tweens::ShakePosition(node, duration, strenth, vibrato, 90, false, true), 0, Ease::Unset, finishFunc,
                 updateFunc);
}

void KelmoUtil::DoKill(Object& cpt, bool complete) {
    // Acts on all tweens that have this very object as target; with complete false they stop where
    // they are.
    Tweens::KillTarget(cpt, complete);
}

void KelmoUtil::TweenerKill(const Tweener& tw) {
    if (!tw) return;
    // Both callbacks come off before the kill, so neither script function can be called by it. A
    // null tween is ignored above, which lets scripts pass one they never started.
    tw->OnComplete(nullptr)->OnUpdate(nullptr);
    tw->Kill();
}

// A tween that ends without completing lets go of both functions with its callbacks.
void KelmoUtil::DealEvent(Tween::Animation& tw, Function finishFunc, Function updateFunc) {
    // Set even when finishFunc is empty, because completion is also where updateFunc is disposed
    // of.
    tw.OnComplete([finishFunc, updateFunc] {
        // Made before the call so that both functions are released even if finishFunc throws, and
        // only after it has run.
        const ScopeExit release([&] {
            finishFunc.Dispose();
            updateFunc.Dispose();
        });
        if (finishFunc) finishFunc.Call();
    });
    // Without an update function no callback is attached, which spares the tween an empty call at
    // each step.
    if (updateFunc) {
        tw.OnUpdate([updateFunc] {
            // Tested again at each step, since the function may have been disposed of after the
            // callback was attached.
            if (updateFunc) updateFunc.Call();
        });
    }
}

}  // namespace Zelkin
