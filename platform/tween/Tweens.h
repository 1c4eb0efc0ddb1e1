// Makes and kills animations, and steps them once in each frame: after the updates and tasks, before the late updates.
#pragma once

#include "platform/base/Color.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Sequence.h"

namespace Tween {

class Tweens {
public:
    template <class T>
    using Setter = Orvid::Callback<void(T)>;

    static void Describe(Orvid::Class<Tweens>& type);

    // The ease of tweens made from now on. Sequences are not eased unless told to.
    static inline Ease defaultEase = Ease::OutQuad;

    // A tween whose duration is not above 0 completes in its first step.
    static Orvid::Ref<Animation> To(float from, float to, float duration, Setter<float> set);
    static Orvid::Ref<Animation> To(Orvid::Vector3 from, Orvid::Vector3 to, float duration, Setter<Orvid::Vector3> set);
    static Orvid::Ref<Animation> To(Orvid::Color from, Orvid::Color to, float duration, Setter<Orvid::Color> set);

    // These start from the value that the transform has at their first step, and have it as their target.
    static Orvid::Ref<Animation> Move(Orvid::Transform& transform, Orvid::Vector3 to, float duration);
    static Orvid::Ref<Animation> LocalMove(Orvid::Transform& transform, Orvid::Vector3 to, float duration);
    static Orvid::Ref<Animation> Scale(Orvid::Transform& transform, Orvid::Vector3 to, float duration);

    static Orvid::Ref<Sequence> NewSequence();

    // Without completion. Ignores null.
    static void Kill(const Orvid::Ref<Animation>& animation);
    static void KillAll();

    static void Step();
};

}  // namespace Tween
