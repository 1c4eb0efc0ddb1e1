/*
 * Moves an animation's clock and turns its time into values and callbacks. Advance adds the frame
 * time for a top-level animation, while a sequence calls Seek on its parts directly; both then go
 * through ShowAcrossLoops, which reduces the time to one loop for the subclass's Show. The last
 * position and loop are kept, so that a step in either direction is judged against them.
 */
#include "platform/tween/Animation.h"

#include "platform/base/Error.h"
#include "platform/base/Math.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Tween {

using namespace Orvid;

namespace {

// A duration such as 0.1f lies a little above the sum of the frame times that it stands for.
constexpr double TimeTolerance = 1e-6;

}  // namespace

ORVID_ENUM(LoopType, "Tween.LoopType", Restart, Yoyo);
ORVID_CLASS(Animation, "Tween.Animation");

void Animation::Describe(Class<Animation>& type) {
    type.Method("SetDelay", &Animation::SetDelay)
        .Method("SetLoops", &Animation::SetLoops, Defaults(LoopType::Restart))
        .Method("SetEase", Overload<Ease>(&Animation::SetEase))
        .Method("SetEase", Overload<const Curve&>(&Animation::SetEase))
        .Method("SetUnscaledTime", &Animation::SetUnscaledTime, Defaults(true))
        .Method("SetTarget", &Animation::SetTarget)
        .Method("OnUpdate", &Animation::OnUpdate)
        .Method("OnComplete", &Animation::OnComplete)
        .Method("Pause", &Animation::Pause)
        .Method("Play", &Animation::Play)
        .Method("Kill", &Animation::Kill)
        .Method("IsActive", &Animation::IsActive)
        .Method("IsPlaying", &Animation::IsPlaying)
        .Method("IsComplete", &Animation::IsComplete)
        .Method("Duration", &Animation::Duration);
}

Animation::Chain Animation::SetDelay(float seconds) {
    // The sequence has already worked the delay into this part's start and would not notice a new
    // one.
    RequireUnnested();
    delay = NonNegative(seconds);
    return this;
}

Animation::Chain Animation::SetLoops(int count, LoopType type) {
    RequireUnnested();
    loops = count < 0 ? Forever : std::max(count, 1);
    loopType = type;
    return this;
}

Animation::Chain Animation::SetEase(Ease value) {
    // Unset keeps the ease chosen before, but a curve is dropped either way, since EasedProgress
    // prefers it.
    if (value != Ease::Unset) ease = value;
    curve.reset();
    return this;
}

Animation::Chain Animation::SetEase(const Curve& value) {
    curve = value;
    return this;
}

Animation::Chain Animation::SetUnscaledTime(bool value) {
    usesUnscaledTime = value;
    return this;
}

Animation::Chain Animation::SetTarget(Object& value) {
    target = value;
    return this;
}

Animation::Chain Animation::OnUpdate(Action action) {
    if (isActive) onUpdate = std::move(action);
    return this;
}

Animation::Chain Animation::OnComplete(Action action) {
    if (isActive) onComplete = std::move(action);
    return this;
}

Animation::Chain Animation::Pause() {
    isPaused = true;
    return this;
}

Animation::Chain Animation::Play() {
    isPaused = false;
    return this;
}

void Animation::Kill() {
    isActive = false;
    onUpdate = onComplete = nullptr;
}

Animation::TargetState Animation::StateOfTarget() const {
    if (!target) return TargetState::None;
    return *target ? TargetState::Alive : TargetState::Gone;
}

float Animation::EasedProgress(double time) const {
    // Comparing first spares a duration of 0 the division: it gives 0 before the start and 1 from
    // then on.
    const float progress = time < 0 ? 0 : time >= duration ? 1 : static_cast<float>(time / duration);
    if (!curve || curve->Keys().empty()) return Evaluate(ease, progress);
    return curve->Evaluate(progress * curve->Keys().back().time);
}

void Animation::RequireUnnested() const {
    if (isNested && isActive) throw Error("the timing of a tween cannot change once it is part of a sequence");
}

double Animation::PlayTime() const {
    // Without this, an endless animation without duration would never complete.
    if (duration == 0) return 0;
    return loops == Forever ? Infinity : duration * loops;
}

void Animation::Advance() {
    if (StateOfTarget() == TargetState::Gone) Kill();
    if (!IsPlaying() || isNested) return;
    elapsed += usesUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // During the delay this is negative, which Seek takes as Unplayed; that is also the first
    // position, so nothing is shown or called.
    Seek(elapsed - delay, Pass::Play);
}

void Animation::Seek(double time, Pass pass) {
    if (time >= PlayTime() - TimeTolerance) {
        time = PlayTime();
    } else if (time < 0) {
        time = Unplayed;
    }
    // A sequence keeps seeking parts that are over. They stay at PlayTime and return here, so they
    // complete only once until rewound.
    if (time == position) return;
    position = time;

    if (StateOfTarget() == TargetState::Gone) return Kill();
    ShowAcrossLoops(pass);
    if (pass == Pass::Rewind) return;
    if (StateOfTarget() != TargetState::Gone) onUpdate();
    // Asked again, since the update callback may have destroyed the target.
    if (StateOfTarget() != TargetState::Gone && IsComplete()) Complete();
}

// Loops that lie wholly within one step are skipped.
void Animation::ShowAcrossLoops(Pass pass) {
    if (duration == 0) return Show(position, pass);

    const double lastLoop = loops == Forever ? Infinity : loops - 1.0;
    // At the very end the division gives one loop too many: with 3 loops of 2 seconds, 6 / 2 = 3
    // is held to 2, the last.
    const double newLoop = Clamp(std::floor(position / duration), 0.0, lastLoop);
    const auto edgeOf = [this](double loopIndex, bool atEnd) {
        // The start is Unplayed and not 0, so that a sequence's parts at time 0 are rewound too
        // and can play again.
        return atEnd == RunsBackwards(loopIndex) ? Unplayed : duration;
    };
    if (newLoop != loop) {
        const bool goesOn = newLoop > loop;
        // From 0.9 to 1.2 in restarting loops of 1 second, this shows 1, then silently Unplayed,
        // and 0.2 follows below.
        Show(edgeOf(loop, goesOn), pass);
        Show(edgeOf(newLoop, !goesOn), Pass::Rewind);
        loop = newLoop;
    }
    if (IsComplete()) return Show(edgeOf(loop, true), pass);
    // Only the first loop may pass on Unplayed; in later ones rounding could give a negative time
    // that would read the same.
    const double time = loop == 0 ? position : std::max(position - loop * duration, 0.0);
    Show(RunsBackwards(loop) ? duration - time : time, pass);
}

bool Animation::RunsBackwards(double loopIndex) const {
    return loopType == LoopType::Yoyo && std::fmod(loopIndex, 2) == 1;
}

void Animation::Complete() {
    // Copied because Kill clears onComplete.
    const Action action = onComplete;
    if (!isNested) Kill();  // A sequence that loops plays its parts again.
    action();
}

}  // namespace Tween
