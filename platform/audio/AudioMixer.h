// The run's sound output, on OpenAL. It is opened when the first clip plays.
//
// A headless application, and one that finds no sound device, mixes into memory instead: in each frame as much as the
// frame's unscaled time lasts, so clips end on time there too.
//
// The mixer's library takes room for a few hundred voices whenever it can play, and grows it as more play at once.
// Once no voice has been held for QuietSeconds, the mixer gives that room back (the sounds handed to it stay) and takes
// it again when the next voice or sound comes.
#pragma once

#include <AL/alc.h>

#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace Orvid {

class AudioMixer {
public:
    static constexpr int SampleRate = 48'000, Channels = 2;
    // How many clips can play or be paused at once.
    static constexpr int MaxVoices = 1024;
    static constexpr double QuietSeconds = 5;

    // Throws when not even mixing into memory is possible.
    static const std::shared_ptr<AudioMixer>& Open();
    // For a run that will be headless, before its threads start: mixing into memory needs none of the library's
    // outputs, so it starts only its null output, unless the user chose its outputs.
    static void PrepareHeadless();
    // What the last frame mixed into memory, left and right in turn; of a very long frame, its end.
    static std::span<const float> LastMix();
    // Whether the run's mixer holds room for voices now.
    static bool IsAwake();

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;
    ~AudioMixer();

    // The mixer's library may be called while the lock is held: the mixer neither sleeps nor wakes meanwhile, on any
    // thread. Throws when the mixer cannot wake; it never does while a voice is held.
    [[nodiscard]] std::unique_lock<std::mutex> Wake();
    // Under Wake's lock: a voice keeps the mixer awake from its making to its deletion.
    void HoldVoice() { ++voices; }
    void LetGoOfVoice() { --voices; }

    void Advance(double seconds);

private:
    bool OpenSoundDevice();
    bool OpenMemoryDevice();
    bool Use(ALCdevice* opened, std::vector<int> attributes);
    bool MakeContext();
    void SleepOnceQuiet(double seconds);

    std::mutex lock;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<int> contextAttributes;
    int voices = 0;
    double quietSeconds = 0;
    bool mixesIntoMemory = false;
    double framesOwed = 0;
    std::vector<float> lastMix;
};

}  // namespace Orvid
