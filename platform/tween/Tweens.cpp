/*
 * Builds the animations that change a value over time and keeps the running ones in one list,
 * Running, which holds a reference to each. The factories pass each new animation to Run, which
 * adds it to that list; Step advances the list once a frame, then drops what has ended or become
 * part of a sequence. A ValueTween turns time into a value for its setter. Rotations, paths,
 * shakes and typed text are ValueTweens of a progress from 0 to 1 whose setter works out the rest.
 */
#include "platform/tween/Tweens.h"

#include "platform/base/Console.h"
#include "platform/base/Math.h"
#include "platform/base/Random.h"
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
        // Taken at creation, so a later change of defaultEase leaves this tween as it is.
        ease = Tweens::defaultEase;
    }

    void Kill() override {
        Animation::Kill();
        // Lets go of the callback and what it captures. A setter may kill its own tween, as a
        // Callback may be emptied during its own call.
        set = nullptr;
    }

private:
    void Show(double time, Pass) override {
        // The target is checked before readStart and set run, since both may reach into it.
        if (!IsActive() || StateOfTarget() == TargetState::Gone) return;
        // Read once and kept, so that later loops start from the same value and not from where the
        // last one ended.
        if (!from) from = readStart();
        // At exactly 1 the setter gets `to` itself, free of rounding. Otherwise the lerp is
        // unclamped, so an eased progress outside 0 to 1 carries the value past its ends.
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
    // The lambdas follow this handle without a check of their own: ValueTween::Show gives up
    // before calling them once its target, the same transform, is gone.
    const Handle<Transform> held = transform;
    const auto read = [held, get] { return (*held.*get)(); };
    const auto write = [held, set](Vector3 value) { (*held.*set)(value); };
    return Run(New<ValueTween<Vector3>>(read, to, duration, write))->SetTarget(transform);
}

// A tween of its own progress, from 0 to 1, whose course is laid out at its first step from the values then.
Ref<Animation> Unfolding(Object& target, float duration, std::function<std::function<void(float)>()> layOut) {
    // Shared by the copies of `show`, which as a const lambda could not fill a plain member. Once
    // filled, it serves later loops too.
    auto course = std::make_shared<std::function<void(float)>>();
    const auto show = [layOut = std::move(layOut), course](float progress) {
        if (!*course) *course = layOut();
        (*course)(progress);
    };
    return Run(New<ValueTween<float>>([] { return 0.0f; }, 1.0f, duration, show))->SetTarget(target);
}

// From 350 to 10, -340 + 180 is -160, which wraps to 200; less 180 that is a turn of 20. The
// result lies from -180 up to but not including 180, so exactly half a turn goes backwards.
float ShortWay(float from, float to) {
    return Repeat(to - from + 180, 360) - 180;
}

Ref<Animation> RotationOf(Transform& transform, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3),
                          Vector3 to, float duration) {
    const Handle<Transform> held = transform;
    return Unfolding(transform, duration, [held, get, set, to]() -> std::function<void(float)> {
        const Vector3 from = (*held.*get)();
        const Vector3 turn(ShortWay(from.x, to.x), ShortWay(from.y, to.y), ShortWay(from.z, to.z));
        // Ends on `to` as given: from 350 to 10, the sum would end at 370.
        return
            [held, set, from, turn, to](float progress) { (*held.*set)(progress == 1 ? to : from + turn * progress); };
    });
}

Ref<Animation> PathOf(Transform& transform, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3),
                      std::vector<Vector3> points, float duration, PathType type, int resolution) {
    const Handle<Transform> held = transform;
    // Runs once for each tween, because Unfolding keeps the course. It moves `points` away, so a
    // second run could not build the path again.
    return Unfolding(transform, duration, [=]() mutable -> std::function<void(float)> {
        points.insert(points.begin(), (*held.*get)());
        return [held, set, path = Path(std::move(points), type, resolution)](float progress) {
            (*held.*set)(path.At(progress));
        };
    });
}

// The offsets that a shake passes through, the last being none.
std::vector<Vector3> ShakeOffsets(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // With vibrato 10 over 0.5 seconds there are 5 offsets: four random ones and the closing zero.
    // The lower limit leaves at least one move out and one back; the upper one bounds the memory
    // used.
    const int count = ClampToInt(static_cast<float>(vibrato) * duration, 2, 10000);
    std::vector<Vector3> offsets;
    float angle = Random::Range(0.0f, 360.0f), depthAngle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < count - 1; ++i) {
        if (i > 0) {
            // With randomness 0 both angles turn by 180, which flips the sign of each component,
            // so the shake runs to and fro along one line.
            angle += 180 + Random::Range(-randomness, randomness);
            depthAngle += 180 + Random::Range(-randomness, randomness);
        }
        // When fading, the first four of 5 offsets reach 1, 0.8, 0.6 and 0.4 of the strength.
        const float reach = fadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1;
        const float radians = angle * DegreesToRadians, depthRadians = depthAngle * DegreesToRadians;
        offsets.push_back(Vector3::Scale(strength, {std::cos(radians), std::sin(radians), std::cos(depthRadians)}) *
                          reach);
    }
    offsets.emplace_back();
    return offsets;
}

Vector3 Snapped(Vector3 value) {
    return {std::round(value.x), std::round(value.y), std::round(value.z)};
}

// Tags count only in rich text, and are kept whole wherever they lie.
std::string Typed(const std::string& text, size_t shownCharacters, bool richText) {
    std::string shown;
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A '<' with no '>' after it is an ordinary character.
        const size_t tagEnd = richText && text[i] == '<' ? text.find('>', i) : std::string::npos;
        if (tagEnd != std::string::npos) {
            // Comes before the limit is looked at, so a closing tag behind the last shown
            // character is still there.
            shown.append(text, i, tagEnd + 1 - i);
            i = tagEnd;
            continue;
        }
        // In UTF-8 the bytes after a character's first have 10 as their top bits. They are not
        // counted, and are shown or left out together with that first byte.
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter) ++characters;
        if (characters <= shownCharacters) shown += text[i];
    }
    return shown;
}

// Must skip tags and count characters just as Typed does, or the full count that Type passes at
// the end would not match the text.
size_t CharacterCount(const std::string& text, bool richText) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t tagEnd = richText && text[i] == '<' ? text.find('>', i) : std::string::npos;
        if (tagEnd != std::string::npos) {
            i = tagEnd;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

}  // namespace

ORVID_CLASS(Tweens, "Tween.Tweens");

// Scripts reach Between directly for To. The Defaults repeat the default arguments in the header,
// which a function pointer does not carry, so change both together.
void Tweens::Describe(Class<Tweens>& type) {
    type.StaticField("defaultEase", &defaultEase)
        .StaticMethod("To", &Between<float>)
        .StaticMethod("To", &Between<Vector3>)
        .StaticMethod("To", &Between<Color>)
        .StaticMethod("Move", &Move)
        .StaticMethod("LocalMove", &LocalMove)
        .StaticMethod("Scale", &Scale)
        .StaticMethod("Rotate", &Rotate)
        .StaticMethod("LocalRotate", &LocalRotate)
        .StaticMethod("MovePath", &MovePath, Defaults(PathType::Linear, 10))
        .StaticMethod("LocalMovePath", &LocalMovePath, Defaults(PathType::Linear, 10))
        .StaticMethod("ShakePosition", &ShakePosition, Defaults(10, 90.0f, false, true))
        .StaticMethod("Type", &Type, Defaults(true))
        .StaticMethod("KillTarget", &KillTarget, Defaults(false))
        .StaticMethod("NewSequence", &NewSequence)
        .StaticMethod("Kill", &Kill)
        .StaticMethod("KillAll", &KillAll);
}

// None of the To functions sets a target, so KillTarget passes over these tweens until the caller
// gives them one.
Ref<Animation> Tweens::To(float from, float to, float duration, Setter<float> set) {
    return Between(from, to, duration, std::move(set));
}

Ref<Animation> Tweens::To(Vector3 from, Vector3 to, float duration, Setter<Vector3> set) {
    return Between(from, to, duration, std::move(set));
}

Ref<Animation> Tweens::To(Color from, Color to, float duration, Setter<Color> set) {
    return Between(from, to, duration, std::move(set));
}

Ref<Animation> Tweens::To(Getter<float> get, float to, float duration, Setter<float> set) {
    return Run(New<ValueTween<float>>(std::move(get), to, duration, std::move(set)));
}

Ref<Animation> Tweens::To(Getter<Vector2> get, Vector2 to, float duration, Setter<Vector2> set) {
    return Run(New<ValueTween<Vector2>>(std::move(get), to, duration, std::move(set)));
}

Ref<Animation> Tweens::To(Getter<Vector3> get, Vector3 to, float duration, Setter<Vector3> set) {
    return Run(New<ValueTween<Vector3>>(std::move(get), to, duration, std::move(set)));
}

Ref<Animation> Tweens::To(Getter<Color> get, Color to, float duration, Setter<Color> set) {
    return Run(New<ValueTween<Color>>(std::move(get), to, duration, std::move(set)));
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

Ref<Animation> Tweens::Rotate(Transform& transform, Vector3 to, float duration) {
    return RotationOf(transform, &Transform::EulerAngles, &Transform::SetEulerAngles, to, duration);
}

Ref<Animation> Tweens::LocalRotate(Transform& transform, Vector3 to, float duration) {
    return RotationOf(transform, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, to, duration);
}

Ref<Animation> Tweens::MovePath(Transform& transform, std::vector<Vector3> points, float duration, PathType type,
                                int resolution) {
    return PathOf(transform, &Transform::Position, &Transform::SetPosition, std::move(points), duration, type,
                  resolution);
}

Ref<Animation> Tweens::LocalMovePath(Transform& transform, std::vector<Vector3> points, float duration, PathType type,
                                     int resolution) {
    return PathOf(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, std::move(points), duration, type,
                  resolution);
}

Ref<Animation> Tweens::ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato,
                                     float randomness, bool snapping, bool fadeOut) {
    const Handle<Transform> held = transform;
    const auto layOut = [=]() -> std::function<void(float)> {
        // Each step adds its offset to this start and not to the current position, so the offsets
        // do not pile up.
        const Vector3 start = held->LocalPosition();
        return [=, offsets = ShakeOffsets(duration, strength, vibrato, randomness, fadeOut)](float progress) {
            // Of 5 offsets, a progress of 0.5 gives 2.5: index 2, halfway from offsets[1] to
            // offsets[2]. The clamp keeps a negative progress out of the cast to an unsigned type,
            // and the min keeps progress 1 inside the list.
            const float along = Clamp01(progress) * static_cast<float>(offsets.size());
            const size_t index = std::min(static_cast<size_t>(along), offsets.size() - 1);
            const Vector3 from = index == 0 ? Vector3() : offsets[index - 1];
            const Vector3 offset = progress >= 1 ? Vector3() : LerpUnclamped(from, offsets[index], along - index);
            held->SetLocalPosition(snapping ? Snapped(start + offset) : start + offset);
        };
    };
    // Replaces the default ease, so that the moves take equal time.
    return Unfolding(transform, duration, layOut)->SetEase(Ease::Linear);
}

Ref<Animation> Tweens::Type(std::string text, float duration, Setter<std::string> set, bool richText) {
    const size_t count = CharacterCount(text, richText);
    // Empty until the first call, so that even 0 characters reach the setter once. After that the
    // setter runs just when the number changes.
    auto shown = std::make_shared<std::optional<size_t>>();
    const auto show = [=](float progress) {
        // Of 5 characters, a progress of 0.5 shows 2. At the end the count is used outright, so
        // rounding cannot lose the last one.
        const size_t characters = progress >= 1 ? count : static_cast<size_t>(Clamp01(progress) * count);
        if (*shown == characters) return;
        *shown = characters;
        set(Typed(text, characters, richText));
    };
    return Run(New<ValueTween<float>>([] { return 0.0f; }, 1.0f, duration, show));
}

Ref<Sequence> Tweens::NewSequence() {
    return Run(New<Sequence>());
}

void Tweens::Kill(const Ref<Animation>& animation) {
    if (animation) animation->Kill();
}

void Tweens::KillAll() {
    // The list is emptied before the first Kill, so an animation made meanwhile goes into the new
    // list and does not disturb this loop.
    for (const Ref<Animation>& animation : std::exchange(Global<Running>().animations, {})) animation->Kill();
}

int Tweens::KillTarget(const Object& target, bool complete) {
    int count = 0;
    // Walks a copy, because completion callbacks may add to the list. isActive is read at each
    // turn, so one that an earlier callback killed is not counted.
    for (const Ref<Animation>& animation : std::vector(Global<Running>().animations)) {
        if (!animation->isActive || animation->isNested || !animation->target || *animation->target != &target) {
            continue;
        }
        ++count;
        // An animation that loops forever has no finite PlayTime, and so no end to go to.
        if (complete && std::isfinite(animation->PlayTime())) {
            if (!Guarded([&] { animation->Seek(animation->PlayTime(), Animation::Pass::Play); })) animation->Kill();
        }
        animation->Kill();
    }
    return count;
}

// Those that a callback makes take their first step in the next frame.
void Tweens::Step() {
    std::vector<Ref<Animation>>& animations = Global<Running>().animations;
    for (const Ref<Animation>& animation : std::vector(animations)) {
        // An error ends just the animation that raised it; the rest still step.
        if (!Guarded([&] { animation->Advance(); })) animation->Kill();
    }
    // Erased after the walk, by the flags as they stand then, so an animation put into a sequence
    // during this step goes as well.
    std::erase_if(animations,
                  [](const Ref<Animation>& animation) { return !animation->isActive || animation->isNested; });
}

}  // namespace Tween
