// Sounds for tests.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/base/Math.h"

namespace Testing {

// A sine of 600 Hz at half of the full scale.
inline Orvid::Sound Tone(float seconds) {
    constexpr int Rate = 24'000, Period = Rate / 600;
    Orvid::Sound sound{.frequency = Rate};
    for (int i = 0; i < seconds * Rate; ++i) {
        sound.samples.push_back(static_cast<int16_t>(16384 * std::sin(2 * Orvid::Pi * (i % Period) / Period)));
    }
    return sound;
}

inline Orvid::Ref<Orvid::AudioClip> ToneClip(float seconds) {
    return Orvid::New<Orvid::AudioClip>(Tone(seconds));
}

}  // namespace Testing
