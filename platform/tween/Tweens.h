// Makes and kills animations, and steps them once in each frame: after the updates and tasks, before the late updates.
#pragma once

#include "platform/base/Color.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Path.h"
#include "platform/tween/Sequence.h"

namespace Tween {

class Tweens {
public:
    template <class T>
    using Setter = Orvid::Callback<void(T)>;
    template <class T>
    using Getter = std::function<T()>;

    static void Describe(Orvid::Class<Tweens>& type);

    // The ease of tweens made from now on. Sequences are not eased unless told to.
    static inline Ease defaultEase = Ease::OutQuad;

    // A tween whose duration is not above 0 completes in its first step.
    static Orvid::Ref<Animation> To(float from, float to, float duration, Setter<float> set);
    static Orvid::Ref<Animation> To(Orvid::Vector3 from, Orvid::Vector3 to, float duration, Setter<Orvid::Vector3> set);
    static Orvid::Ref<Animation> To(Orvid::Color from, Orvid::Color to, float duration, Setter<Orvid::Color> set);
    // These start from what `get` gives at their first step.
    static Orvid::Ref<Animation> To(Getter<float> get, float to, float duration, Setter<float> set);
    static Orvid::Ref<Animation> To(Getter<Orvid::Vector2> get, Orvid::Vector2 to, float duration,
                                    Setter<Orvid::Vector2> set);
    static Orvid::Ref<Animation> To(Getter<Orvid::Vector3> get, Orvid::Vector3 to, float duration,
                                    Setter<Orvid::Vector3> set);
    static Orvid::Ref<Animation> To(Getter<Orvid::Color> get, Orvid::Color to, float duration,
                                    Setter<Orvid::Color> set);

    // These start from the value that the transform has at their first step, and have it as their target.
    static Orvid::Ref<Animation> Move(Orvid::Transform& transform, Orvid::Vector3 to, float duration);
    static Orvid::Ref<Animation> LocalMove(Orvid::Transform& transform, Orvid::Vector3 to, float duration);
    static Orvid::Ref<Animation> Scale(Orvid::Transform& transform, Orvid::Vector3 to, float duration);
    // Euler angles, each turning the short way round: never by more than half a turn.
    static Orvid::Ref<Animation> Rotate(Orvid::Transform& transform, Orvid::Vector3 to, float duration);
    static Orvid::Ref<Animation> LocalRotate(Orvid::Transform& transform, Orvid::Vector3 to, float duration);
    // From where the transform is at the first step through the points, at an even speed.
    static Orvid::Ref<Animation> MovePath(Orvid::Transform& transform, std::vector<Orvid::Vector3> points,
                                          float duration, PathType type = PathType::Linear, int resolution = 10);
    static Orvid::Ref<Animation> LocalMovePath(Orvid::Transform& transform, std::vector<Orvid::Vector3> points,
                                               float duration, PathType type = PathType::Linear, int resolution = 10);
    // Moves the local position to and fro about where it was, `vibrato` times a second, and back there at the end.
    // Each move leaves at the opposite direction of the last one, turned by up to `randomness` degrees either way.
    static Orvid::Ref<Animation> ShakePosition(Orvid::Transform& transform, float duration, Orvid::Vector3 strength,
                                               int vibrato = 10, float randomness = 90, bool snapping = false,
                                               bool fadeOut = true);
    // Types the text in, a character at a time. In rich text the tags take no time and are all there from the start,
    // so that what shows is always well formed.
    static Orvid::Ref<Animation> Type(std::string text, float duration, Setter<std::string> set, bool richText = true);

    static Orvid::Ref<Sequence> NewSequence();

    // Without completion. Ignores null.
    static void Kill(const Orvid::Ref<Animation>& animation);
    static void KillAll();
    // Every playing animation made with this target (not the parts of sequences). With `complete` each one first goes
    // to its end, which calls its completion; one that loops forever just stops. Gives their number.
    static int KillTarget(const Orvid::Object& target, bool complete = false);

    static void Step();
};

}  // namespace Tween
