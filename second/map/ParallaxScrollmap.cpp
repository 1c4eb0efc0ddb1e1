/*
 * Moves the map's content and slides its background layers along with it. Awake measures each
 * layer's travel against the largest background and listens to the pinch zoom. OnScaleChanged
 * turns the zoom into a ratio for each axis, and OnScrollValueChanged clamps the content and
 * passes the scroll value to the layers, which multiply travel by ratio. The ratios start at 0, so
 * layers stay centred on their moving axes until a scale change or a script sets them. MoveTo runs
 * separately, as a coroutine that drives the content's position over time.
 */
#include "second/map/ParallaxScrollmap.h"

#include "platform/base/Math.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Zelkin {

namespace {

// A map no larger than its view has nothing to share out: what would be infinite or NaN is 0.
float FiniteOrZero(float value) {
    return std::isfinite(value) ? value : 0;
}

}  // namespace

ORVID_CLASS(ParallaxMoveable, "Zelkin.ParallaxMoveable");
ORVID_CLASS(ParallaxScrollmap, "Zelkin.ParallaxScrollmap");

void ParallaxMoveable::Describe(Class<ParallaxMoveable>& type) {
    using Self = ParallaxMoveable;
    type.Constructor<>()
        .Field("RectTransform", &Self::RectTransform, Stored | Scripted)
        .Field("Horizontal", &Self::Horizontal, Stored | Scripted)
        .Field("Vertical", &Self::Vertical, Stored | Scripted)
        .Property(
            "RatioX", [](const Self& self) { return self.ratioX; }, [](Self& self, float v) { self.ratioX = v; })
        .Property(
            "RatioY", [](const Self& self) { return self.ratioY; }, [](Self& self, float v) { self.ratioY = v; })
        .Property(
            "Speed", [](const Self& self) { return self.speed; }, &Self::SetSpeed)
        .Method("Move", &Self::Move);
}

void ParallaxMoveable::SetSpeed(Vector2 backgroundSize) {
    if (!RectTransform) return;
    // A background 2000 wide and a layer 1600 wide leave 400 of travel.
    speed = backgroundSize - RectTransform->Size();
}

void ParallaxMoveable::Move(float valx, float valy) const {
    if (!RectTransform) return;
    Vector2 position = RectTransform->AnchoredPosition();
    // A scroll value of 0.5 is the centre and gives no offset. At value 1, with 400 of travel and
    // a ratio of 0.5, the layer sits at 100. An axis that is switched off keeps its present
    // position.
    if (Horizontal) position.x = (valx - 0.5f) * speed.x * ratioX;
    if (Vertical) position.y = (valy - 0.5f) * speed.y * ratioY;
    RectTransform->SetAnchoredPosition(position);
}

void ParallaxScrollmap::Describe(Class<ParallaxScrollmap>& type) {
    using Self = ParallaxScrollmap;
    type.Base<Behaviour>()
        .Field("moveables", &Self::moveables, Stored | Scripted)
        .Field("zoom", &Self::zoom, Stored | Scripted)
        .Field("scrollRect", &Self::scrollRect, Stored | Scripted)
        .Field("mapBgMaxRect", &Self::mapBgMaxRect, Stored | Scripted)
        .Field("scale", &Self::scale, Stored | Scripted)
        .Property("ElasticSize", [](const Self&) { return ElasticSize; })
        .Method("MoveTo", &Self::MoveTo)
        .Method("OnScrollValueChanged", &Self::OnScrollValueChanged)
        .Method("OnScaleChanged", &Self::OnScaleChanged);
}

void ParallaxScrollmap::Awake() {
    if (auto* pinch = GetComponent<PinchZoom>(Among::Children)) {
        pinch->onScaleChanged.Add(*this, [this](float value) { OnScaleChanged(value); });
    }
    if (!mapBgMaxRect) return;
    const Vector2 size = mapBgMaxRect->Size();
    // Measured once, here: a later change in the size of the background or a layer needs SetSpeed
    // again.
    for (const Ref<ParallaxMoveable>& layer : moveables) {
        if (layer) layer->SetSpeed(size);
    }
}

UI::Rect* ParallaxScrollmap::Content() const {
    return scrollRect ? scrollRect->m_Content.Get() : nullptr;
}

Vector2 ParallaxScrollmap::HalfOverhang() {
    const UI::Rect* content = Content();
    if (!content) return {};
    // Negative on an axis where the content is smaller than the viewport.
    return (content->Size() - scrollRect->ViewRect().Size()) * 0.5f;
}

void ParallaxScrollmap::OnScaleChanged(float value) {
    scale = value;
    const Vector2 h = HalfOverhang();
    Vector2 ratio;
    for (const int axis : {0, 1}) {
        // As the overhang shrinks to nothing the share falls to 0, which is what a map as large as its view gets.
        const float k = ElasticSize[axis] * scale / h[axis] * 0.5f;
        // The ratio equals 0.5 / (k + 0.5), and k is also the margin that scrolling allows past 0
        // and 1. At the fullest pull the value is 0.5 + k from the centre, so the two cancel and
        // the layer moves by exactly half its travel. With an overhang of 200 and scale 1, k is
        // 0.25 and the ratio about 0.67. A k of -0.5 would divide by zero, which the outer check
        // turns into 0.
        ratio[axis] = std::isfinite(k) ? FiniteOrZero(1 - k / (k + 0.5f)) : 0;
    }
    for (const Ref<ParallaxMoveable>& layer : moveables) {
        if (!layer) continue;
        layer->ratioX = ratio.x;
        layer->ratioY = ratio.y;
    }
}

void ParallaxScrollmap::OnScrollValueChanged(Vector2 value) {
    UI::Rect* content = Content();
    if (!content) return;
    const Vector2 h = HalfOverhang();
    Vector2 position = content->AnchoredPosition();
    for (const int axis : {0, 1}) {
        const float e = ElasticSize[axis] * scale;
        // Content smaller than the viewport crosses the bounds: below the lower one it takes that one.
        position[axis] = Clamp(position[axis], -h[axis] - e, h[axis] + e);
        const float margin = FiniteOrZero(e / h[axis] * 0.5f);
        // The same numbers give a margin of 0.25, so the value runs from -0.25 to 1.25.
        value[axis] = Clamp(value[axis], -margin, 1 + margin);
    }
    content->SetAnchoredPosition(position);
    for (const Ref<ParallaxMoveable>& layer : moveables) {
        if (layer) layer->Move(value.x, value.y);
    }
}

void ParallaxScrollmap::MoveTo(Vector3 to, float time, Varnu::LuaFunction update, Varnu::LuaFunction complete) {
    // A move stopped here doesn't call its complete function, which runs only on arrival.
    if (move) StopCoroutine(move);
    move = {};
    move = StartCoroutine(Move(to, time, std::move(update), std::move(complete)));
}

Task ParallaxScrollmap::Move(Vector3 to, float time, Varnu::LuaFunction update, Varnu::LuaFunction complete) {
    UI::Rect* content = Content();
    if (!content) co_return;
    // The content may be destroyed between frames, so the handle is tested on each step; if it is
    // gone the move ends without calling complete.
    const Handle<UI::Rect> target = content;
    const Vector3 from = content->AnchoredPosition3D();
    const Vector3 dir = (to - from).Normalized();
    const float speed = time > 0 ? (to - from).Magnitude() / time : 0;
    // No time, or so little that the speed has no finite value: the move arrives on its first step.
    const bool atOnce = !(time > 0) || !std::isfinite(speed);
    const double start = Time::Now();
    while (true) {
        if (!target) co_return;
        const float t = static_cast<float>(Time::Now() - start);
        if (atOnce || t > time) {
            // Set to the exact target, as the time has passed and the formula below would
            // overshoot. This last step calls complete but not update.
            target->SetAnchoredPosition3D(to);
            if (complete) complete.Call();
            co_return;
        }
        // Worked out from the start, not from the last step, so errors don't add up. A move of 300
        // in 2 seconds has speed 150 and has gone 75 after half a second.
        target->SetAnchoredPosition3D(from + dir * (t * speed));
        if (update) update.Call();
        co_await Wait::NextFrame();
    }
}

}  // namespace Zelkin
