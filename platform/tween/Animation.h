// What single tweens and sequences share: timing, easing, callbacks and their end. Tweens.h makes them.
//
//   move = Tweens::Move(transform, goal, 0.5f)->SetEase(Ease::OutSine)->OnComplete([this] { Arrive(); });
//   Tweens::Kill(move);
//
// An animation plays from its making until it completes, is killed, or loses its target. After that it is inactive: it
// has let go of its callbacks, and nothing that is called on it has any effect. An error in a setter or a callback is
// logged and kills it. A callback may kill or make any animation, its own too.
#pragma once

#include <optional>

#include "platform/base/Curve.h"
#include "platform/scene/Object.h"
#include "platform/tween/Ease.h"
#include "platform/types/Callback.h"

namespace Tween {

enum class LoopType {
    Restart,
    Yoyo,  // Every second loop runs backwards.
};

class Animation : public Orvid::Entity {
public:
    using Action = Orvid::Callback<void()>;
    using Chain = Orvid::Ref<Animation>;

    static constexpr int Forever = -1;

    static void Describe(Orvid::Class<Animation>& type);

    // These two throw for an animation that is part of a sequence.
    Chain SetDelay(float seconds);
    Chain SetLoops(int count, LoopType type = LoopType::Restart);

    Chain SetEase(Ease value);
    // The curve's times from 0 to its last key are stretched over the duration.
    Chain SetEase(const Orvid::Curve& value);
    Chain SetUnscaledTime(bool value = true);
    // It ends quietly once the target is destroyed. Give one whenever a callback captures an object's `this`.
    Chain SetTarget(Orvid::Object& value);
    // Called after each step, the last one too.
    Chain OnUpdate(Action action);
    // Called after the last loop, when a top-level animation is already inactive.
    Chain OnComplete(Action action);

    // A part of a sequence follows the sequence's clock, whatever these two say.
    Chain Pause();
    Chain Play();
    // Stops it where it is, without completion.
    virtual void Kill();

    bool IsActive() const { return isActive; }
    bool IsPlaying() const { return isActive && !isPaused; }
    bool IsComplete() const { return position >= PlayTime(); }
    // Of one loop.
    float Duration() const { return static_cast<float>(duration); }

protected:
    // The time of an animation that has not begun, which differs from 0 for one without duration.
    static constexpr double Unplayed = -1;

    // A rewind restores values and calls no callback.
    enum class Pass { Play, Rewind };
    enum class TargetState { None, Gone, Alive };

    explicit Animation(float seconds) : duration(NonNegative(seconds)) {}

    static double NonNegative(float seconds) { return seconds > 0 ? seconds : 0; }
    // Sets the values for a time within one loop.
    virtual void Show(double time, Pass pass) = 0;
    virtual TargetState StateOfTarget() const;
    // From 0 to 1 over one loop, or beyond where the ease overshoots.
    float EasedProgress(double time) const;
    void RequireUnnested() const;

    double duration;
    Ease ease = Ease::Unset;
    std::optional<Orvid::Curve> curve;

private:
    friend class Sequence;
    friend class Tweens;

    double PlayTime() const;
    void Advance();
    // Goes to a time since the end of the delay, in either direction.
    void Seek(double time, Pass pass);
    void ShowAcrossLoops(Pass pass);
    bool RunsBackwards(double loopIndex) const;
    void Complete();

    double delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::optional<Orvid::Handle<Orvid::Object>> target;
    Action onUpdate, onComplete;

    double elapsed = 0;
    double position = Unplayed;
    double loop = 0;  // Whole, but it may outgrow any integer.
    int nestingHeight = 0;
    bool usesUnscaledTime = false;
    bool isActive = true;
    bool isPaused = false;
    bool isNested = false;
};

}  // namespace Tween
