/*
 * Turns a two-finger gesture into a scale and spreads that scale to the transform, the scroll
 * content, the marker elements and the listeners. Update changes `scale` by pinch or spring, and
 * whatever changed it, scripts included, the difference from prevScale triggers the announcement
 * and the new local scale. Instances share a static count that decides which of them handles
 * input.
 */
#include "second/widgets/PinchZoom.h"

#include "platform/device/Input.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"
#include "platform/ui/Rect.h"

namespace Zelkin {

namespace {

// A read-write property over a field, under the field's name with a capital first letter.
template <auto Field>
void PropertyOf(Class<PinchZoom>& type, const char* name) {
    // The setter writes just the field. A new "Scale" therefore shows when an acting instance's
    // Update next compares it with prevScale.
    type.Property(
        name, [](const PinchZoom& self) { return self.*Field; },
        [](PinchZoom& self, std::remove_cvref_t<decltype(std::declval<PinchZoom&>().*Field)> value) {
            self.*Field = value;
        });
}

}  // namespace

int PinchZoom::count = 0;

ORVID_CLASS(PinchZoom, "Zelkin.PinchZoom");
ORVID_CLASS(CustomScaleElement, "Zelkin.CustomScaleElement");

void PinchZoom::Describe(Class<PinchZoom>& type) {
    type.Base<Behaviour>()
        .StaticField("count", &PinchZoom::count)
        .Field("off", &PinchZoom::off, Stored | Scripted)
        .Field("max", &PinchZoom::max, Stored | Scripted)
        .Field("min", &PinchZoom::min, Stored | Scripted)
        .Field("scale", &PinchZoom::scale, Stored | Scripted)
        .Field("prevScale", &PinchZoom::prevScale, Stored | Scripted)
        .Field("scaleFactor", &PinchZoom::scaleFactor, Stored | Scripted)
        .Field("scaleSpeed", &PinchZoom::scaleSpeed, Stored | Scripted)
        .Field("autoScale", &PinchZoom::autoScale, Stored | Scripted)
        .Field("onScaleChanged", &PinchZoom::onScaleChanged)
        .Field("luaOnValueChanged", &PinchZoom::luaOnValueChanged)
        .Field("_zooming", &PinchZoom::_zooming)
        .Field("id", &PinchZoom::id)
        .Property("zooming", &PinchZoom::zooming);
    PropertyOf<&PinchZoom::off>(type, "Off");
    PropertyOf<&PinchZoom::max>(type, "Max");
    PropertyOf<&PinchZoom::min>(type, "Min");
    PropertyOf<&PinchZoom::scale>(type, "Scale");
    PropertyOf<&PinchZoom::prevScale>(type, "PrevScale");
    PropertyOf<&PinchZoom::scaleFactor>(type, "ScaleFactor");
    PropertyOf<&PinchZoom::scaleSpeed>(type, "ScaleSpeed");
    PropertyOf<&PinchZoom::autoScale>(type, "AutoScale");
}

void PinchZoom::OnEnable() {
    id = ++count;
}

void PinchZoom::OnDisable() {
    --count;
}

void PinchZoom::Start() {
    prevScale = GetTransform().LocalScale().x;
    scrollRect = GetComponent<UI::ScrollViewBase>(Among::Parents);
    OnScaleChanged();
}

void PinchZoom::Update() {
    // With two instances enabled in turn, the ids are 1 and 2 and the count is 2, so the first
    // returns here. When the second is disabled, the count falls to 1 and the first acts again.
    if (id < count) return;
    const std::vector<Touch>& touches = Input::Touches();
    if (touches.size() == 2) {
        if (!_zooming) StartZooming();
        const Touch& a = touches[0];
        const Touch& b = touches[1];
        // Both distances come from the same frame's touches, the earlier one by taking away each
        // finger's movement, so no distance has to be kept between frames or gestures.
        zoom(Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition),
             Vector2::Distance(a.position, b.position));
    } else {
        _zooming = false;
        if (autoScale) SpringBack();
    }
    if (scale == prevScale) return;
    // Comes before prevScale is updated, because the content is moved by the ratio of the new
    // scale to the old.
    OnScaleChanged();
    GetTransform().SetLocalScale(Vector3(scale, scale, scale));
    prevScale = scale;
}

void PinchZoom::StartZooming() {
    _zooming = true;
    // They stay off: the scripts switch them back on when they want them.
    for (UI::ScrollViewBase* view : GetComponents<UI::ScrollViewBase>(Among::Parents)) {
        view->m_Horizontal = false;
        view->m_Vertical = false;
    }
}

// Fingers going from 200 to 220 apart give d = 20, which at scaleFactor 0.01 adds 0.2 inside the
// limits. Past a limit, and only when moving further out, `a` cuts the change down; the way back
// runs at full speed.
void PinchZoom::zoom(float prevDist, float curDist) {
    const float d = curDist - prevDist;
    float a = 1;
    if (d < 0 && scale <= min) {
        // With the default values the share is 0.026 at `min` and 0.006 at the furthest stretch
        // below it. The branch for `max` goes from 0.06 down to 0.01 in the same way.
        a = 1.3f * off.y - (min - scale);
    } else if (d > 0 && scale >= max) {
        a = (max - scale) + 3 * off.y;
    }
    scale += a * d * scaleFactor;
    // The lower bound first, and it holds where scripts have crossed the limits.
    if (scale < min - off.y) {
        scale = min - off.y;
    } else if (scale > max + off.x) {
        scale = max + off.x;
    }
}

void PinchZoom::SpringBack() {
    // Held between 0 and 1 so that a long frame lands on the limit instead of beyond it. From 0.48
    // with `min` 0.5, a t of 0.1 gives 0.482, so the return slows down as it nears the limit.
    float t = Time::DeltaTime() * scaleSpeed;
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    if (scale > max) scale += (max - scale) * t;
    if (scale < min) scale += (min - scale) * t;
}

void PinchZoom::OnScaleChanged() {
    const float span = max - min;
    for (CustomScaleElement* element : GetComponents<CustomScaleElement>(Among::Children)) {
        // Scale 0.75 between 0.5 and 1 gives the factor 0.5. A stretched scale of 1.05 gives 1.1,
        // so elements may get values slightly outside 0 to 1. Equal limits are skipped, as they
        // would divide by zero.
        if (element->IsActiveAndEnabled() && span != 0) element->SetScale((scale - min) / span);
    }
    if (scrollRect && scrollRect->m_Content && prevScale != 0) {
        UI::Rect& content = *scrollRect->m_Content;
        // The offset grows with the map: going from scale 0.5 to 1 turns an offset of 100 into
        // 200. A prevScale of 0 is excluded above because it is the divisor.
        content.SetAnchoredPosition(content.AnchoredPosition() * (scale / prevScale));
    }
    onScaleChanged(scale);
    if (const Varnu::LuaFunction function = luaOnValueChanged) function.Call(scale);
}

void PinchZoom::OnDestroy() {
    luaOnValueChanged.Dispose();
}

void CustomScaleElement::Describe(Class<CustomScaleElement>& type) {
    type.Base<Behaviour>()
        .Field("min", &CustomScaleElement::min, Stored | Scripted)
        .Field("max", &CustomScaleElement::max, Stored | Scripted)
        .Field("factor", &CustomScaleElement::factor, Stored | Scripted)
        .Method("SetScale", &CustomScaleElement::SetScale)
        .StaticMethod("Get", &CustomScaleElement::Get);
}

// Adds the component when the object has none, so repeated calls for one object give the same
// element.
CustomScaleElement& CustomScaleElement::Get(SceneObject* object) {
    SceneObject& owner = Require(object);
    if (auto* found = owner.GetComponent<CustomScaleElement>()) return *found;
    return owner.AddComponent<CustomScaleElement>();
}

void CustomScaleElement::SetScale(float value) {
    if (value == factor) return;
    // With the default limits, factor 0.5 gives 1.25 - 0.5 * 0.5 = 1. Only x and y are scaled; z
    // is set to 1.
    const float s = min + (max - min) * value;
    GetTransform().SetLocalScale(Vector3(s, s, 1));
    factor = value;
}

}  // namespace Zelkin
