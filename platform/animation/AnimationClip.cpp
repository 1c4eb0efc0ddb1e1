/*
 * Poses an object tree from keyed curves and finds the events that a stretch of playing time
 * passes. Sample evaluates the curves at a local time and writes the values to transforms, active
 * flags or component variables found by name. LocalTime maps playing time, which may run past the
 * end, to the local time that Sample takes. EventsBetween works on playing times instead, so that
 * it can see a loop's restart. Both rest on Length, and the events are kept sorted by AddEvent.
 */
#include "platform/animation/AnimationClip.h"

#include "platform/base/Error.h"
#include "platform/base/Math.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

constexpr Use Both = Stored | Scripted;

void Describe(Class<AnimationEvent>& type) {
    type.Constructor<>()
        .Field("time", &AnimationEvent::time, Both)
        .Field("functionName", &AnimationEvent::functionName, Both)
        .Field("floatParameter", &AnimationEvent::floatParameter, Both);
}

void Describe(Class<AnimatedProperty>& type) {
    type.Constructor<>()
        .Field("path", &AnimatedProperty::path, Both)
        .Field("type", &AnimatedProperty::type, Both)
        .Field("property", &AnimatedProperty::property, Both)
        .Field("curve", &AnimatedProperty::curve, Both);
}

// Sets one axis of a transform's vector; false for a name that is none of them.
bool SetTransformAxis(Transform& transform, std::string_view property, float value) {
    // Exactly one character must follow the last dot, and 'x', 'y' and 'z' become 0, 1 and 2:
    // "localScale.y" gives axis 1 of "localScale".
    const size_t dot = property.rfind('.');
    if (dot == std::string_view::npos || dot + 2 != property.size()) return false;
    const int axis = property.back() - 'x';
    if (axis < 0 || axis > 2) return false;
    const std::string_view vector = property.substr(0, dot);
    // Works on a copy of the whole vector, so the two other axes keep their present values.
    const auto with = [&](Vector3 v) {
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
        return v;
    };
    if (vector == "localPosition") return transform.SetLocalPosition(with(transform.LocalPosition())), true;
    if (vector == "localScale") return transform.SetLocalScale(with(transform.LocalScale())), true;
    if (vector == "localEulerAngles") return transform.SetLocalEulerAngles(with(transform.LocalEulerAngles())), true;
    return false;
}

// Curves give floats, so a bool counts as on above 0.5. Variables of other types, static ones and
// those that cannot be written are left alone.
void SetNumber(Component& component, std::string_view property, float value) {
    const Variable* variable = component.GetClass().FindVariable(property);
    if (!variable || variable->isStatic || !variable->CanWrite()) return;
    const Type& type = variable->WriteType();
    // The size matters because Set is given the address of a four-byte float.
    if (type.kind == Kind::Float && type.size == sizeof(float)) {
        variable->Set(static_cast<Entity*>(&component), &value);
    } else if (type.kind == Kind::Bool) {
        bool isOn = value > 0.5f;
        variable->Set(static_cast<Entity*>(&component), &isOn);
    }
}

void Apply(SceneObject& root, const AnimatedProperty& animated, float time) {
    Transform* transform = animated.path.empty() ? &root.GetTransform() : root.GetTransform().Find(animated.path);
    if (!transform) return;
    const float value = animated.curve.Evaluate(time);
    if (animated.type == "Orvid.Transform") {
        // "active" belongs to the object rather than its transform, so it is handled before the
        // axes.
        if (animated.property == "active") return transform->Owner().SetActive(value > 0.5f);
        SetTransformAxis(*transform, animated.property, value);
        return;
    }
    const ClassInfo* type = ClassInfo::Find(animated.type);
    // The type comes from the clip's data as a name, which may be unknown or name a class that is
    // no component.
    if (!type || !type->IsA(ClassOf<Component>())) return;
    if (Component* component = transform->Owner().GetComponent(*type)) SetNumber(*component, animated.property, value);
}

}  // namespace

ORVID_CLASS_WITH(AnimationEvent, "Orvid.AnimationEvent", Describe);
ORVID_CLASS_WITH(AnimatedProperty, "Orvid.AnimatedProperty", Describe);
ORVID_CLASS(AnimationClip, "Orvid.AnimationClip");

void AnimationClip::Describe(Class<AnimationClip>& type) {
    type.Base<Asset>()
        .Field("length", &AnimationClip::length, Stored)
        .Field("isLooping", &AnimationClip::isLooping, Both)
        .Field("curves", &AnimationClip::curves, Stored)
        .Property(
            "events", &AnimationClip::Events,
            [](AnimationClip& self, std::vector<AnimationEvent> value) {
                // Stored events also go through AddEvent, so they are sorted and checked whatever
                // order they were saved in.
                self.events.clear();
                for (AnimationEvent& event : value) self.AddEvent(std::move(event));
            },
            Stored)
        .Property("length", &AnimationClip::Length)
        .Method("AddEvent", &AnimationClip::AddEvent);
}

float AnimationClip::Length() const {
    // A stored length wins even when keys or events lie beyond it. Without one, a last key at 1.5
    // and an event at 2 give 2; a clip with neither gives 0.
    if (length > 0) return length;
    float last = 0;
    for (const AnimatedProperty& animated : curves) {
        if (!animated.curve.Keys().empty()) last = std::max(last, animated.curve.Keys().back().time);
    }
    for (const AnimationEvent& event : events) last = std::max(last, event.time);
    return last;
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // NaN has no place in an order, and the search below relies on the events being sorted.
    if (!std::isfinite(event.time)) throw Error("An event's time must be a number, not {}", event.time);
    // upper_bound places an event after those with the same time, so these fire in the order they
    // were added.
    const auto after = std::ranges::upper_bound(events, event.time, {}, &AnimationEvent::time);
    events.insert(after, std::move(event));
}

float AnimationClip::LocalTime(double playingTime) const {
    const double end = Length();
    // Written as a negation so that NaN also gives the start.
    if (!(playingTime > 0)) return 0;
    // With a length of 2, playing time 5 gives 2 here and 1 in a looping clip. A length of 0 must
    // not reach fmod, which would return NaN.
    if (!isLooping || end <= 0) return static_cast<float>(std::min(playingTime, end));
    return static_cast<float>(std::fmod(playingTime, end));
}

void AnimationClip::Sample(SceneObject& root, float localTime) const {
    for (const AnimatedProperty& animated : curves) {
        // Checked again before each property, as setting the previous one may have destroyed the
        // root.
        if (root.IsDestroyed()) return;
        Apply(root, animated, localTime);
    }
}

std::vector<AnimationEvent> AnimationClip::EventsBetween(double from, double to, bool fromStart) const {
    std::vector<AnimationEvent> passed;
    const double end = Length();
    if (events.empty() || !(to >= from) || !std::isfinite(to)) return passed;
    // Takes times after `low` up to and including `high`. Calls that follow on from each other
    // thus report an event on their shared border once; `withLow` adds those at `low` itself.
    const auto take = [&](double low, double high, bool withLow) {
        for (const AnimationEvent& event : events) {
            if ((event.time > low || (withLow && event.time == low)) && event.time <= high) passed.push_back(event);
        }
    };
    if (!isLooping || end <= 0) {
        take(from, std::min(to, end), fromStart);
        return passed;
    }
    // Round by round, in local times.
    double round = std::floor(from / end);
    // With a length of 2, going from 1.5 to 4.5 takes 1.5 to 2, then 0 to 2, then 0 to 0.5. Rounds
    // after the first include their start, so an event at 0 fires at each restart. The limit
    // bounds the work when a long step meets a very short clip.
    for (int rounds = 0; rounds < MaxRounds && round * end <= to; ++rounds, round += 1) {
        const double start = round * end;
        const bool isFirst = rounds == 0;
        take(isFirst ? from - start : 0, std::min(to - start, end), isFirst ? fromStart : true);
    }
    return passed;
}

}  // namespace Orvid
