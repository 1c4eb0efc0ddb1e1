// The preview's own clock, in seconds. It runs only while the preview advances it, by the frames' time, and starts
// again from 0 with every skill.
#pragma once

#include "core/Singleton.h"

namespace Morvane {

class PublicTime final : public Singleton<PublicTime> {
public:
    // Adds the frame time and returns the new time.
    float UpdateTime(float frameTime) { return currentTime += frameTime; }
    float GetTime() const { return currentTime; }
    void ResetTime() { currentTime = 0; }

    float currentTime = 0;
};

}  // namespace Morvane
