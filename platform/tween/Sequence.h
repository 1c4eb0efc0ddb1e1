// A timeline of tweens, waits, callbacks and other sequences, played as one animation. Tweens::NewSequence makes one.
#pragma once

#include "platform/tween/Animation.h"

namespace Tween {

// Besides losing a target of its own, a sequence ends when its parts had targets and all of those are gone.
class Sequence final : public Animation {
public:
    static void Describe(Orvid::Class<Sequence>& type);

    Sequence() : Animation(0) {}

    // The part's delay and loops count into its length. Throws for a part that has begun or is in a sequence already.
    Orvid::Ref<Sequence> Append(const Orvid::Ref<Animation>& part);
    Orvid::Ref<Sequence> Insert(float atSeconds, const Orvid::Ref<Animation>& part);
    Orvid::Ref<Sequence> AppendInterval(float seconds);
    // Called in each loop that passes it going forwards.
    Orvid::Ref<Sequence> AppendCallback(Action action);
    Orvid::Ref<Sequence> InsertCallback(float atSeconds, Action action);

    void Kill() override;

private:
    // Sequences are played by recursion.
    static constexpr int MaxNesting = 64;

    struct Entry {
        double start;
        Orvid::Ref<Animation> part;
    };

    Orvid::Ref<Sequence> Place(double start, Animation& part);
    void Show(double time, Pass pass) override;
    TargetState StateOfTarget() const override;

    std::vector<Entry> entries;  // By their starts.
    double shownTime = Unplayed;
};

}  // namespace Tween
