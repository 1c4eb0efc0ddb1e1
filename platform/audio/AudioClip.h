// A sound as an asset: a ".wav" or ".ogg" file, decoded whole when it is loaded.
#pragma once

#include <memory>

#include "platform/assets/Asset.h"
#include "platform/audio/Sound.h"

namespace Orvid {

class SoundBuffer;

class AudioClip final : public Asset {
public:
    static void Describe(Class<AudioClip>& type);

    explicit AudioClip(Sound sound);

    int Channels() const { return sound.channels; }
    int Frequency() const { return sound.frequency; }
    // Of each channel.
    int Samples() const { return samples; }
    // In seconds.
    float Length() const { return static_cast<float>(samples) / static_cast<float>(Frequency()); }

    // The samples move to the mixer when this is first called.
    const std::shared_ptr<SoundBuffer>& Buffer();

private:
    void TearDown() override;

    Sound sound;
    int samples;
    std::shared_ptr<SoundBuffer> buffer;
};

}  // namespace Orvid
