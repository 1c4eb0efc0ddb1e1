/*
 * Plays other animations on one timeline by seeking each to the sequence's time less its own
 * start. Place takes a part in, sorted by start, and marks it nested, after which Advance leaves
 * it alone and Show moves it. Callbacks are parts too, without duration, so order and rewinds
 * treat them alike.
 */
#include "platform/tween/Sequence.h"

#include "platform/base/Error.h"
#include "platform/base/Math.h"
#include "platform/types/Class.h"

namespace Tween {

using namespace Orvid;

namespace {

// A callback's place on the timeline: an animation without duration that only completes.
class Cue final : public Animation {
public:
    explicit Cue(Action action) : Animation(0) { OnComplete(std::move(action)); }

private:
    void Show(double, Pass) override {}
};

}  // namespace

ORVID_CLASS(Sequence, "Tween.Sequence");

void Sequence::Describe(Class<Sequence>& type) {
    type.Base<Animation>()
        .Method("Append", &Sequence::Append)
        .Method("Insert", &Sequence::Insert)
        .Method("AppendInterval", &Sequence::AppendInterval)
        .Method("AppendCallback", &Sequence::AppendCallback)
        .Method("InsertCallback", &Sequence::InsertCallback);
}

Ref<Sequence> Sequence::Append(const Ref<Animation>& part) {
    return Place(duration, *part);
}

Ref<Sequence> Sequence::Insert(float atSeconds, const Ref<Animation>& part) {
    return Place(NonNegative(atSeconds), *part);
}

Ref<Sequence> Sequence::AppendInterval(float seconds) {
    RequireUnnested();
    if (isActive) duration += NonNegative(seconds);
    return this;
}

Ref<Sequence> Sequence::AppendCallback(Action action) {
    return Append(New<Cue>(std::move(action)));
}

Ref<Sequence> Sequence::InsertCallback(float atSeconds, Action action) {
    return Insert(atSeconds, New<Cue>(std::move(action)));
}

Ref<Sequence> Sequence::Place(double start, Animation& part) {
    RequireUnnested();
    if (&part == this || part.isNested || part.position != Unplayed) {
        throw Error("a sequence takes only tweens that have not begun and are in no other sequence");
    }
    if (part.nestingHeight >= MaxNesting) throw Error("sequences cannot be nested more than {} deep", MaxNesting);
    if (!isActive) {
        // It would otherwise play on its own, as this sequence will not drive it.
        part.Kill();
        return this;
    }

    part.isNested = true;
    nestingHeight = std::max(nestingHeight, part.nestingHeight + 1);
    // With a duration of 1, appending a 2 second part delayed by 0.5 gives a start of 1.5 and a
    // duration of 3.5.
    start += part.delay;
    // Parts with equal starts keep the order in which they were added.
    entries.insert(std::ranges::upper_bound(entries, start, {}, &Entry::start), {start, part});
    duration = std::max(duration, start + part.PlayTime());
    return this;
}

void Sequence::Kill() {
    Animation::Kill();
    for (const Entry& entry : std::exchange(entries, {})) entry.part->Kill();
}

void Sequence::Show(double time, Pass pass) {
    const bool isEased = (ease != Ease::Unset || curve) && time > 0 && time < duration;
    // Overshoot is held in, as a time below 0 would unplay the parts.
    if (isEased) time = Clamp01(EasedProgress(time)) * duration;

    // A copy, since a part's callback may kill this sequence and so empty the list.
    std::vector<Entry> inOrder = entries;
    // Going back, the earliest part comes last, so its value stands where several set the same
    // one.
    if (time < std::exchange(shownTime, time)) std::ranges::reverse(inOrder);
    for (const auto& [start, part] : inOrder) {
        if (target && !*target) return;
        if (part->isActive) part->Seek(time - start, pass);
    }
}

Animation::TargetState Sequence::StateOfTarget() const {
    TargetState state = Animation::StateOfTarget();
    if (state != TargetState::None) return state;
    // Relies on the order None, Gone, Alive: one living target keeps the sequence going, and it is
    // gone only when none is left.
    for (const Entry& entry : entries) state = std::max(state, entry.part->StateOfTarget());
    return state;
}

}  // namespace Tween
