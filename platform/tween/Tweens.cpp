#include "platform/tween/Tweens.h"

#include "platform/base/Console.h"
#include "platform/base/Statics.h"
#include "platform/scene/Engine.h"
#include "platform/types/Class.h"

namespace Tween {

using namespace Orvid;

namespace {

struct Running {
    // Killing breaks the cycle between an animation and a callback that holds it.
    ~Running() {
        for (const Ref<Animation>& animation : animations) animation->Kill();
    }

    std::vector<Ref<Animation>> animations;
};

const FrameStep step(Phase::Tweens, Tweens::Step);

template <class T>
class ValueTween final : public Animation {
public:
    ValueTween(std::function<T()> readStart, T to, float seconds, Tweens::Setter<T> set)
        : Animation(seconds), readStart(std::move(readStart)), to(to), set(std::move(set)) {
        ease = Tweens::defaultEase;
    }

    void Kill() override {
        Animation::Kill();
        set = nullptr;
    }

private:
    void Show(double time, Pass) override {
        if (!IsActive() || StateOfTarget() == TargetState::Gone) return;
        if (!from) from = readStart();
        const float progress = EasedProgress(time);
        set(progress == 1 ? to : LerpUnclamped(*from, to, progress));
    }

    std::function<T()> readStart;
    std::optional<T> from;
    T to;
    Tweens::Setter<T> set;
};

template <class T>
Ref<T> Run(Ref<T> animation) {
    Global<Running>().animations.emplace_back(animation);
    return animation;
}

template <class T>
Ref<Animation> Between(T from, T to, float duration, Tweens::Setter<T> set) {
    return Run(New<ValueTween<T>>([from] { return from; }, to, duration, std::move(set)));
}

Ref<Animation> OfTransform(Transform& transform, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3),
                           Vector3 to, float duration) {
    const Handle<Transform> held = transform;
    const auto read = [held, get] { return (*held.*get)(); };
    const auto write = [held, set](Vector3 value) { (*held.*set)(value); };
    return Run(New<ValueTween<Vector3>>(read, to, duration, write))->SetTarget(transform);
}

}  // namespace

ORVID_CLASS(Tweens, "Tween.Tweens");

void Tweens::Describe(Class<Tweens>& type) {
    type.StaticField("defaultEase", &defaultEase)
        .StaticMethod("To", &Between<float>)
        .StaticMethod("To", &Between<Vector3>)
        .StaticMethod("To", &Between<Color>)
        .StaticMethod("Move", &Move)
        .StaticMethod("LocalMove", &LocalMove)
        .StaticMethod("Scale", &Scale)
        .StaticMethod("NewSequence", &NewSequence)
        .StaticMethod("Kill", &Kill)
        .StaticMethod("KillAll", &KillAll);
}

Ref<Animation> Tweens::To(float from, float to, float duration, Setter<float> set) {
    return Between(from, to, duration, std::move(set));
}

Ref<Animation> Tweens::To(Vector3 from, Vector3 to, float duration, Setter<Vector3> set) {
    return Between(from, to, duration, std::move(set));
}

Ref<Animation> Tweens::To(Color from, Color to, float duration, Setter<Color> set) {
    return Between(from, to, duration, std::move(set));
}

Ref<Animation> Tweens::Move(Transform& transform, Vector3 to, float duration) {
    return OfTransform(transform, &Transform::Position, &Transform::SetPosition, to, duration);
}

Ref<Animation> Tweens::LocalMove(Transform& transform, Vector3 to, float duration) {
    return OfTransform(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, to, duration);
}

Ref<Animation> Tweens::Scale(Transform& transform, Vector3 to, float duration) {
    return OfTransform(transform, &Transform::LocalScale, &Transform::SetLocalScale, to, duration);
}

Ref<Sequence> Tweens::NewSequence() {
    return Run(New<Sequence>());
}

void Tweens::Kill(const Ref<Animation>& animation) {
    if (animation) animation->Kill();
}

void Tweens::KillAll() {
    for (const Ref<Animation>& animation : std::exchange(Global<Running>().animations, {})) animation->Kill();
}

// Those that a callback makes take their first step in the next frame.
void Tweens::Step() {
    std::vector<Ref<Animation>>& animations = Global<Running>().animations;
    for (const Ref<Animation>& animation : std::vector(animations)) {
        if (!Guarded([&] { animation->Advance(); })) animation->Kill();
    }
    std::erase_if(animations,
                  [](const Ref<Animation>& animation) { return !animation->isActive || animation->isNested; });
}

}  // namespace Tween
