// The run's sound output, on OpenAL. It is opened when the first clip plays.
//
// A headless application, and one that finds no sound device, mixes into memory instead: in each frame as much as the
// frame's unscaled time lasts, so clips end on time there too.
#pragma once

#include <AL/alc.h>

#include <memory>
#include <span>
#include <vector>

namespace Orvid {

class AudioMixer {
public:
    static constexpr int SampleRate = 48'000, Channels = 2;
    // How many clips can play or be paused at once.
    static constexpr int MaxVoices = 1024;

    // Throws when not even mixing into memory is possible.
    static const std::shared_ptr<AudioMixer>& Open();
    // What the last frame mixed into memory, left and right in turn; of a very long frame, its end.
    static std::span<const float> LastMix();

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;
    ~AudioMixer();

    void Advance(double seconds);

private:
    bool OpenSoundDevice();
    bool OpenMemoryDevice();
    bool Use(ALCdevice* opened, std::vector<int> attributes);

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool mixesIntoMemory = false;
    double framesOwed = 0;
    std::vector<float> lastMix;
};

}  // namespace Orvid
